/*
 * Implements the scripted dialogs: each call is recorded first, then answered from the front of
 * its own queue. File dialogs share takeScripted, which records the request and reports whether an
 * answer was queued. An empty queue returns cancel and fails the test, unless
 * allowUnscriptedCancel was called. In the queues, a null QString is the stored form of a scripted
 * cancel.
 */
#include "FakeDialogs.h"

#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

// A null path stands for a scripted cancel.
std::optional<QString> fileOrCancel(const QString& path) {
    // Only a null QString means cancel; an empty but non-null string is returned as a chosen path.
    if (path.isNull())
        return std::nullopt;
    return path;
}

} // namespace

FakeDialogs::FakeDialogs() {
    // The fake is the installed dialogs object for its whole lifetime; the destructor sets null,
    // not whatever was installed before.
    setDialogs(this);
}
FakeDialogs::~FakeDialogs() {
    setDialogs(nullptr);
}

void FakeDialogs::answerSaveFile(const std::optional<QString>& path) {
    // nullopt becomes a null QString, which fileOrCancel turns back into nullopt when the answer
    // is taken.
    saveAnswers.push_back(path.value_or(QString()));
}

void FakeDialogs::answerChooseItem(const std::optional<QString>& item) {
    itemAnswers.push_back(item.value_or(QString()));
}

void FakeDialogs::message(const QString& text, const QString& caption, MessageIcon icon, QWidget*) {
    messages.push_back({text, caption, icon});
}

bool FakeDialogs::askYesNo(const QString& text, const QString& caption, QWidget*) {
    // The question is recorded before the queue is checked, so questions also holds unscripted
    // ones; the icon is MessageIcon::None because askYesNo receives none.
    questions.push_back({text, caption, MessageIcon::None});
    if (yesNoAnswers.empty()) {
        ADD_FAILURE() << "unscripted question \"" << qPrintable(text) << "\" answered No";
        return false;
    }
    const bool yes = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return yes;
}

bool FakeDialogs::takeScripted(bool scripted, const FileDialogRequest& request, const char* kind) {
    // The request is recorded before the check, so fileRequests also lists cancelled and
    // unscripted dialogs.
    fileRequests.push_back(request);
    if (!scripted && !unscriptedCancelAllowed_)
        ADD_FAILURE() << "unscripted " << kind << " dialog \"" << qPrintable(request.title)
                      << "\" answered with cancel";
    return scripted;
}

std::optional<QString> FakeDialogs::openFile(const FileDialogRequest& request) {
    if (!takeScripted(!openAnswers.empty(), request, "open"))
        return std::nullopt;
    const QString answer = openAnswers.front();
    openAnswers.pop_front();
    return fileOrCancel(answer);
}

QStringList FakeDialogs::openFiles(const FileDialogRequest& request) {
    // An unscripted multi-file dialog returns an empty list as its cancel.
    if (!takeScripted(!openManyAnswers.empty(), request, "open (several files)"))
        return {};
    auto answer = openManyAnswers.front();
    openManyAnswers.pop_front();
    return answer;
}

std::optional<QString> FakeDialogs::saveFile(const FileDialogRequest& request) {
    if (!takeScripted(!saveAnswers.empty(), request, "save"))
        return std::nullopt;
    const QString answer = saveAnswers.front();
    saveAnswers.pop_front();
    return fileOrCancel(answer);
}

std::optional<QString> FakeDialogs::openFolder(const FileDialogRequest& request) {
    if (!takeScripted(!folderAnswers.empty(), request, "folder"))
        return std::nullopt;
    const QString answer = folderAnswers.front();
    folderAnswers.pop_front();
    return fileOrCancel(answer);
}

std::optional<QString> FakeDialogs::chooseItem(const QString& title, const QString&,
                                               const QStringList& items, QWidget*) {
    // Choices are kept apart from fileRequests and bypass takeScripted, though the same
    // allowUnscriptedCancel switch silences their failure.
    itemChoices.push_back(items);
    if (itemAnswers.empty()) {
        if (!unscriptedCancelAllowed_)
            ADD_FAILURE() << "unscripted choice \"" << qPrintable(title)
                          << "\" answered with cancel";
        return std::nullopt;
    }
    const QString answer = itemAnswers.front();
    itemAnswers.pop_front();
    return fileOrCancel(answer);
}

} // namespace trelvan::test
