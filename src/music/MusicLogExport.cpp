/*
 * Exports one show day's music log: it offers the days that have a log in the program folder, in
 * reverse of the order musicLogDays gives them, asks for a target file and copies that day's log
 * there. Cancelling either dialog, or choosing the log itself as target, ends it without a copy.
 */
#include "music/MusicLogExport.h"

#include "music/MusicLog.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FileCopy.h"
#include "platform/show/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace trelvan {
namespace {

const QString kTitle = QStringLiteral("Musikfolge exportieren");
const QString kDayFormat = QStringLiteral("dd.MM.yyyy");

// True when both paths name one file: copying a file onto itself would
// remove it first.
bool sameFile(const QString& one, const QString& other) {
    // canonicalFilePath is empty for a path that does not exist yet, so a new target never counts
    // as the same file.
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

} // namespace

void exportMusicLog(QWidget* parent) {
    QList<QDate> days = musicLogDays(programFolder());
    if (days.isEmpty()) {
        dialogs().message(QStringLiteral("In diesem Show-Ordner wurde noch keine Musikfolge "
                                         "protokolliert."),
                          kTitle, MessageIcon::Information, parent);
        return;
    }
    std::reverse(days.begin(), days.end()); // the show that just ended first
    QStringList items;
    for (const QDate& day : days)
        items << day.toString(kDayFormat);
    const std::optional<QString> item =
        dialogs().chooseItem(kTitle, QStringLiteral("Musikfolge vom:"), items, parent);
    // indexOf would give -1 for a text not offered, and at(-1) is out of range.
    if (!item || !items.contains(*item))
        return;
    // items was built from days in the same order, so the row of the text is the row of its date.
    const QDate day = days.at(items.indexOf(*item));

    const QString source = programFolder() + musicLogFileName(day);
    // Suggests the log's own file name in the home folder.
    const FileDialogRequest request{kTitle, QStringLiteral("Musikfolge (*.csv)"),
                                    QDir::home().filePath(musicLogFileName(day)),
                                    QStringLiteral("csv"), parent};
    const std::optional<QString> target = dialogs().saveFile(request);
    if (!target || target->isEmpty() || sameFile(source, *target))
        return;
    copyReplacing(source, *target);
}

} // namespace trelvan
