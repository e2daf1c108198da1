/*
 * Keeps a process-wide record of stored show entries that could not be found. noteMissingEntry
 * counts each entry and keeps the first ten stored paths. takeMissingEntriesMessage turns that
 * record into one German message, at most once until resetMissingEntries clears the count, the
 * names and the taken flag. The state lives in function-local statics created on first use.
 */
#include "platform/show/MissingEntries.h"

#include "platform/show/ProgramFolder.h"

#include <QStringList>

namespace trelvan {

namespace {

int& missingCount() {
    static int count = 0;
    return count;
}

// The first entries found nowhere, by their stored path, for the message.
constexpr int kMissingNamesShown = 10;
QStringList& missingNames() {
    static QStringList names;
    return names;
}

// The list under the message: one stored path a line, and how many more.
QString missingNamesText() {
    QString text;
    for (const QString& name : missingNames())
        text += QStringLiteral("\n") + name;
    // Entries noted beyond the names kept are only counted. For example, with 13 noted and 10
    // kept, the text ends in "und 3 weitere".
    const int more = missingCount() - static_cast<int>(missingNames().size());
    if (more == 1)
        text += QStringLiteral("\nund 1 weiterer");
    else if (more > 1)
        text += QStringLiteral("\nund %1 weitere").arg(more);
    return text;
}

bool& missingMessageTaken() {
    static bool taken = false;
    return taken;
}

} // namespace

void noteMissingEntry(const QString& stored) {
    ++missingCount();
    if (missingNames().size() < kMissingNamesShown)
        missingNames().append(stored);
}

std::optional<QString> takeMissingEntriesMessage() {
    if (missingCount() == 0 || missingMessageTaken())
        return std::nullopt;
    // The flag is set before the message is built. Entries noted afterwards still raise the count
    // but are not reported until a reset.
    missingMessageTaken() = true;
    const QString where = QStringLiteral(" weder am gespeicherten Ort noch im Show-Ordner %1 "
                                         "gefunden.")
                              .arg(programFolder());
    // A single entry gets the singular sentence without a number. Any higher count gets the plural
    // with the count.
    if (missingCount() == 1)
        return QStringLiteral("Ein gespeicherter Eintrag der Show (Einzeltitel, Liste, Listentitel "
                              "oder Aufgabe) wurde") +
               where + missingNamesText();
    return QStringLiteral("%1 gespeicherte Einträge der Show (Einzeltitel, Listen, Listentitel "
                          "oder Aufgabe) wurden")
               .arg(missingCount()) +
           where + missingNamesText();
}

int missingEntryCount() {
    return missingCount();
}

void resetMissingEntries() {
    missingCount() = 0;
    missingNames().clear();
    missingMessageTaken() = false;
}

} // namespace trelvan
