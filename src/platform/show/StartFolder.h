#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace trelvan {

// The name of the show folder made in the user's home.
inline const QString kHomeShowFolderName = QStringLiteral("Trelvan-Control");

// What start-up knows when it chooses the program folder.
struct StartPlaces {
    QString executableFolder; // the folder of the executable
    QString homeFolder;       // the user's home
    QString chosenFolder;     // the show folder chosen last in the program, or empty
};

// The program folder to start on, with a trailing separator: the folder of
// `--folder DIR`; else the show folder chosen last, while it exists; else the
// executable's folder when the user may write there (a portable
// installation); else the show folder in the user's home.
QString chooseStartFolder(const QStringList& arguments, const StartPlaces& places);

// Where an installed or a built program finds the demo show, best first.
QStringList demoShowCandidates(const QString& executableFolder);

// The program folder of this start, the home show folder prepared when it is
// the one chosen. `problem` holds a German message when that failed; the
// executable's folder is used then.
struct StartFolder {
    QString folder;
    std::optional<QString> problem;
};
StartFolder startFolder(const QStringList& arguments, const QString& executablePath);

// The show folder chosen last in the program. It is kept in the user's
// configuration folder, the one thing stored outside a show folder.
QString chosenShowFolder();
// Stores `folder` as the one chosen; throws EFCreateError when it cannot be stored.
void rememberChosenShowFolder(const QString& folder);
// The file that holds the choice.
QString chosenShowFolderFile();

// The operator's message about a show folder in which no file can be made (a
// read-only folder or medium): cues and lists play from working copies made
// there, and the show's settings are kept there. Nothing when it is writable.
std::optional<QString> readOnlyShowFolderMessage(const QString& folder);

} // namespace trelvan
