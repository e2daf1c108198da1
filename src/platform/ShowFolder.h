#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace trelvan {

// --- the show folder the program starts on --------------------------------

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

// Creates the show folder `folder` when it does not exist yet, filled with a
// copy of the first demo show of `demoCandidates` that exists; the copy's
// stored paths name the new folder. An empty folder when no demo is found.
// Returns the German message for the operator when the folder cannot be made.
std::optional<QString> prepareShowFolder(const QString& folder, const QStringList& demoCandidates);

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

// --- stored paths of a show that has moved --------------------------------

// A stored path in this system's notation: backslashes become "/" and a drive
// letter ("C:") is dropped.
QString portablePath(const QString& stored);

// The file or folder `relative` below `base`, each part of its path matched
// without regard to letter case where the exact name does not exist (the exact
// name wins). Nothing when there is no such entry.
std::optional<QString> findIgnoringCase(const QString& base, const QString& relative);

// The path to use for `stored`, a path kept in the show's files: the stored
// path when it exists; else the same file below `currentFolder` by its path
// relative to `madeInFolder` (the program folder the show was saved in); else
// the file of that name in the same sub-folder of `currentFolder`, or directly
// in it. Nothing when the file is found nowhere.
std::optional<QString> resolveStoredPath(const QString& stored, const QString& madeInFolder,
                                         const QString& currentFolder);

// Resolves the stored paths of one show (see resolveStoredPath); each folder
// is listed once, so a list of thousands of songs is resolved at once.
class StoredPathResolver {
public:
    StoredPathResolver(const QString& madeInFolder, const QString& currentFolder);
    std::optional<QString> resolve(const QString& stored);
    std::optional<QString> findIgnoringCase(const QString& base, const QString& relative);

private:
    struct Listing {
        QSet<QString> names;
        QHash<QString, QString> byFoldedName;
    };
    const Listing& listing(const QString& folder);
    std::optional<QString> entryIgnoringCase(const QString& folder, const QString& name);

    QString madeInFolder_;
    QString currentFolder_;
    QHash<QString, Listing> listings_;
};

// The paths to read for `stored` below the program folder (see
// resolveStoredPath): an empty path stays empty, and a path found nowhere
// stays as stored and is counted for the operator's message.
QStringList readablePaths(const QStringList& stored, const QString& madeInFolder);
QString readablePath(const QString& stored, const QString& madeInFolder);
// The same without counting: for a list the operator loads by hand.
QStringList foundOrStoredPaths(const QStringList& stored, const QString& madeInFolder);

// The same for the chosen test's folder `stored`, kept relative to the
// program folder ("group/test/"): the folder path to use, relative to the
// program folder where it lies there; counted and kept as stored when no
// such folder is found.
QString readableTestFolder(const QString& stored, const QString& madeInFolder);

// The operator's message about the stored entries found nowhere, once per
// run: nothing when none were missing or the message was taken before.
std::optional<QString> takeMissingEntriesMessage();
// The count so far; for tests.
int missingEntryCount();
void resetMissingEntries();

// The operator's message about a show folder in which no file can be made (a
// read-only folder or medium): cues and lists play from working copies made
// there, and the show's settings are kept there. Nothing when it is writable.
std::optional<QString> readOnlyShowFolderMessage(const QString& folder);

// --- a test's media and document ------------------------------------------

// The path of the file `name` in `folder` (which ends in a separator): the
// exact name when it exists, else a name that differs only in letter case,
// else the exact name.
QString fileInFolder(const QString& folder, const QString& name);

} // namespace trelvan
