/*
 * Finds the tests a check covers, runs the folder check on each and turns the results into a
 * German report and a process exit code. testsToCheck and scopeOfFolder map a path to a program
 * folder and a relative part "G/", "G/T/" or empty. checkTests calls checkTest once per selection,
 * in order. formatReport and reportExitCode both read the resulting list.
 */
#include "authoring/CheckReport.h"

#include "platform/show/ProgramFolder.h"
#include "testcaller/TestFolders.h"

#include <QDir>
#include <QFileInfo>

namespace trelvan {
namespace {

// Builds a selection from the relative folder "G/T/" and the test's name "T".
TestSelection selectionOf(const QString& group, const QString& test) {
    return {group + QLatin1Char('/') + test + QLatin1Char('/'), test};
}

void appendTestsOfGroup(const QString& group, QList<TestSelection>& tests) {
    for (const QString& test : listTestsOfGroup(programFolder() + group + QLatin1Char('/')))
        tests.append(selectionOf(group, test));
}

// A folder T counts as a test when it holds "T.rtf", "0.bmp" or "1.bmp"; any one is enough.
bool isTestFolder(const QDir& folder) {
    const QString name = folder.dirName();
    return folder.exists(name + QStringLiteral(".rtf")) || folder.exists(QStringLiteral("0.bmp")) ||
           folder.exists(QStringLiteral("1.bmp"));
}

// True as soon as one listed subfolder passes isTestFolder.
bool isGroupFolder(const QDir& folder) {
    for (const QString& test : listTestsOfGroup(folder.path() + QLatin1Char('/'))) {
        if (isTestFolder(QDir(folder.filePath(test))))
            return true;
    }
    return false;
}

// The singular is used only for exactly 1, so 0 gives "0 Lektionen".
QString countText(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

QString formatTest(const TestCheck& check) {
    QString block = QStringLiteral("Aufgabe %1: %2 im Dokument, %3\n")
                        .arg(check.name, countText(check.documentMovements, "Lektion", "Lektionen"),
                             check.lastMovement > 0
                                 ? QStringLiteral("endet nach Lektion %1").arg(check.lastMovement)
                                 : QStringLiteral("keine Lektion mit Bild"));
    for (const Finding& finding : check.findings) {
        block += finding.severity == Severity::Error ? QStringLiteral("  Fehler:  ")
                                                     : QStringLiteral("  Warnung: ");
        block += finding.text + QLatin1Char('\n');
    }
    if (check.findings.isEmpty())
        block += QStringLiteral("  in Ordnung\n");
    return block;
}

} // namespace

QList<TestSelection> testsToCheck(const QString& relative) {
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QList<TestSelection> tests;
    // Parts past the second are ignored: "G/T/X" checks test T of group G.
    if (parts.size() >= 2) {
        tests.append(selectionOf(parts[0], parts[1]));
    } else if (parts.size() == 1) {
        appendTestsOfGroup(parts[0], tests);
    } else {
        for (const QString& group : listTestGroups(programFolder()))
            appendTestsOfGroup(group, tests);
    }
    return tests;
}

QList<TestCheck> checkTests(const QList<TestSelection>& tests) {
    QList<TestCheck> checks;
    for (const TestSelection& test : tests)
        checks.append(checkTest(test));
    return checks;
}

QString formatReport(const QList<TestCheck>& checks) {
    QString report;
    int withErrors = 0;
    int withWarningsOnly = 0;
    for (const TestCheck& check : checks) {
        report += formatTest(check) + QLatin1Char('\n');
        // Each test counts once: one with errors and warnings goes under errors only. For example,
        // three tests, one with an error and a warning and one with only a warning, give 1, 1 and
        // 1 in order.
        if (check.count(Severity::Error) > 0)
            ++withErrors;
        else if (check.count(Severity::Warning) > 0)
            ++withWarningsOnly;
    }
    // No tests gives only the one-line message, without a summary.
    if (checks.isEmpty())
        return QStringLiteral("Keine Aufgabe gefunden.\n");
    report += QStringLiteral("Geprüft: %1; %2 mit Fehlern, %3 nur mit Warnungen, %4 in Ordnung.\n")
                  .arg(countText(int(checks.size()), "Aufgabe", "Aufgaben"))
                  .arg(withErrors)
                  .arg(withWarningsOnly)
                  .arg(int(checks.size()) - withErrors - withWarningsOnly);
    return report;
}

int reportExitCode(const QList<TestCheck>& checks) {
    if (checks.isEmpty())
        return 1;
    bool warnings = false;
    for (const TestCheck& check : checks) {
        // An error returns 1 at once, so it wins over warnings seen in earlier tests.
        if (check.count(Severity::Error) > 0)
            return 1;
        warnings = warnings || check.count(Severity::Warning) > 0;
    }
    return warnings ? 2 : 0;
}

CheckScope scopeOfFolder(const QString& folder) {
    const QDir dir(QFileInfo(folder).absoluteFilePath());
    // For ".../Prog/Dressur/E5" holding "E5.rtf", the program folder is ".../Prog/", two levels
    // up, and the relative part is "Dressur/E5/".
    if (isTestFolder(dir)) {
        QDir programDir = dir;
        programDir.cdUp();
        const QString group = programDir.dirName();
        programDir.cdUp();
        return {withTrailingSeparator(programDir.path()),
                group + QLatin1Char('/') + dir.dirName() + QLatin1Char('/')};
    }
    if (isGroupFolder(dir)) {
        QDir programDir = dir;
        programDir.cdUp();
        return {withTrailingSeparator(programDir.path()), dir.dirName() + QLatin1Char('/')};
    }
    // Anything that is neither a test nor a group is the program folder itself, with an empty
    // relative part covering every test.
    return {withTrailingSeparator(dir.path()), QString()};
}

} // namespace trelvan
