#include "testcaller/TestDocument.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/errors/ErrorBox.h"
#include "platform/files/FileRead.h"
#include "platform/rtf/RtfReader.h"

#include <QTextDocument>
#include <QTextEdit>

namespace trelvan {
namespace {

// The document is built apart from the view and handed over whole: built
// inside the view, every paragraph would be laid out on its own as it arrives,
// which makes a long test take seconds to appear.
void showDocument(const QByteArray& bytes, QTextEdit* view) {
    auto* document = new QTextDocument(view);
    document->setDefaultFont(view->font());
    rtf::loadDocument(bytes, *document);
    // The view deletes its own first document itself; earlier ones of ours are
    // deleted here.
    QTextDocument* previous = view->document();
    const bool ours = previous->parent() == view;
    view->setDocument(document);
    if (ours)
        delete previous;
}

} // namespace

TestDocumentText readTestDocumentText(const QString& path) {
    const FileContent content = readRegularFile(path, kMaxTestDocumentBytes);
    if (content.problem != ReadProblem::None)
        return {QString(), content.problem};
    QTextDocument document;
    rtf::loadDocument(content.bytes, document);
    return {document.toPlainText(), ReadProblem::None};
}

void loadTestDocumentInto(const TestSelection& test, QTextEdit* view) {
    view->clear();
    const QString path = test.documentPath();
    const FileContent content = readRegularFile(path, kMaxTestDocumentBytes);
    switch (content.problem) {
    case ReadProblem::None:
        showDocument(content.bytes, view);
        return;
    case ReadProblem::TooLarge:
        // Reading it would freeze the program; the choice stays stored, so
        // every later start says the same instead of hanging again.
        showErrorBox(EFileTooLarge(path, kMaxTestDocumentBytes).message(), view->window());
        return;
    case ReadProblem::Unreadable:
        dialogs().message(QStringLiteral("Keine Aufgabe gewählt!"), QStringLiteral("Information"),
                          MessageIcon::Information, view->window());
        return;
    }
}

} // namespace trelvan
