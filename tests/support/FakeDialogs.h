#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace trelvan::test {

// Scripted dialogs: answers queued by the test, every question recorded.
// Installs itself for its lifetime. A file dialog the test did not script is a
// test failure (answered "cancel"), unless the test allows that explicitly:
// an unexpected question is a fault of the program or of the script.
class FakeDialogs final : public Dialogs {
public:
    struct Message {
        QString text;
        QString caption;
        MessageIcon icon;
    };

    FakeDialogs();
    ~FakeDialogs() override;
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    // Answers for the next file dialogs, in order; nullopt / empty = cancel.
    void answerOpenFile(const std::optional<QString>& path) {
        openAnswers.push_back(path.value_or(QString()));
    }
    void answerOpenFiles(QStringList paths) { openManyAnswers.push_back(std::move(paths)); }
    // Out of line: inlined with a literal nullopt, GCC's sanitizer build warns
    // of an uninitialised string that is never read.
    void answerSaveFile(const std::optional<QString>& path);
    void answerOpenFolder(const std::optional<QString>& path) {
        folderAnswers.push_back(path.value_or(QString()));
    }
    // Answers for the next yes/no questions, in order.
    void answerYesNo(bool yes) { yesNoAnswers.push_back(yes); }
    // Answers for the next choices from a list, in order; nullopt = cancel.
    void answerChooseItem(const std::optional<QString>& item);
    // File dialogs beyond the scripted answers are cancelled without a failure.
    void allowUnscriptedCancel() { unscriptedCancelAllowed_ = true; }

    std::vector<Message> messages;
    std::vector<Message> questions; // the yes/no questions asked
    std::vector<FileDialogRequest> fileRequests;
    // The items each choice offered, in order.
    std::vector<QStringList> itemChoices;

    void message(const QString& text, const QString& caption, MessageIcon icon,
                 QWidget* parent) override;
    // An unscripted question fails the test and is answered No.
    bool askYesNo(const QString& text, const QString& caption, QWidget* parent) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    QStringList openFiles(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<QString> openFolder(const FileDialogRequest& request) override;
    std::optional<QString> chooseItem(const QString& title, const QString& label,
                                      const QStringList& items, QWidget* parent) override;

private:
    // Records the request; an unscripted one fails the test unless allowed.
    bool takeScripted(bool scripted, const FileDialogRequest& request, const char* kind);

    bool unscriptedCancelAllowed_ = false;
    std::deque<QString> openAnswers; // a null path: cancel
    std::deque<QStringList> openManyAnswers;
    std::deque<QString> saveAnswers;
    std::deque<QString> folderAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<QString> itemAnswers;
};

} // namespace trelvan::test
