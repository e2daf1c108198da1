#pragma once

#include "platform/files/FileRead.h"
#include "testcaller/TestSelection.h"

#include <QtGlobal>

class QTextEdit;

namespace trelvan {

// The largest test document read; real ones stay well under 1 MB, and laying
// out a document of a hundred megabytes would freeze the program for minutes.
inline constexpr qint64 kMaxTestDocumentBytes = 16 * 1024 * 1024;

// Loads the chosen test's document into the view: rich text, or plain text
// when the file is not rich text. A document larger than kMaxTestDocumentBytes
// is refused with the error box saying so. On any other failure (a missing or
// unreadable file, or one that is no regular file) the operator is told
// "Keine Aufgabe gewählt!". The view is empty after a failure. Never throws.
void loadTestDocumentInto(const TestSelection& test, QTextEdit* view);

// The plain text of a test document as the view shows it (RTF, or the bytes as
// plain text), for the tools that read a test without a window.
struct TestDocumentText {
    QString text;
    ReadProblem problem = ReadProblem::None;
};
TestDocumentText readTestDocumentText(const QString& path);

} // namespace trelvan
