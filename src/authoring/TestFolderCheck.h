#pragma once

#include "testcaller/TestSelection.h"

#include <QList>
#include <QString>

namespace trelvan {

// A picture is drawn for this size; others are stretched to it.
inline constexpr int kPictureWidth = 350;
inline constexpr int kPictureHeight = 650;

enum class Severity { Error, Warning };

struct Finding {
    Severity severity;
    QString text; // German, for the author
};

// What the check found in one test folder. It reads the test as the test
// caller does (the same document reader, movement search and media names)
// and never changes a file.
struct TestCheck {
    QString name;              // "Dressur E/E5"
    int documentMovements = 0; // the document's last movement number
    int lastMovement = 0;      // where the test caller ends: the last picture in a row
    QList<Finding> findings;

    int count(Severity severity) const;
};

TestCheck checkTest(const TestSelection& test);

} // namespace trelvan
