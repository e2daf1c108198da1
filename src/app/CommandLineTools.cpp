/*
 * Runs the author's tools without a window: --check prints a report on tests, and
 * --make-announcements makes one test's announcements. asksForCommandLineTool reads the raw argv
 * before any Qt application exists. runCommandLineTool then picks the offscreen platform, builds
 * the application and runs one tool; --make-announcements wins when both options are given. Each
 * tool sets the program folder from its scope before it reads tests. A program Exception prints
 * its message and any other std::exception a general line; both end with exit code 1.
 */
#include "app/CommandLineTools.h"

#include "authoring/AnnouncementMaker.h"
#include "authoring/CheckReport.h"
#include "platform/errors/Exceptions.h"
#include "platform/show/ProgramFolder.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstring>

namespace trelvan {
namespace {

const QString kCheck = QStringLiteral("--check");
const QString kMakeAnnouncements = QStringLiteral("--make-announcements");
const QString kOverwrite = QStringLiteral("--overwrite");
const QString kVoice = QStringLiteral("--voice");

// The argument after `option` unless it is another option; empty otherwise.
QString valueAfter(const QStringList& arguments, const QString& option) {
    // Only the first occurrence counts. For "--check --voice x" the value after --check starts
    // with "--", so it is empty and the check falls back to the default scope.
    const qsizetype at = arguments.indexOf(option);
    if (at < 0 || at + 1 >= arguments.size() || arguments[at + 1].startsWith(QStringLiteral("--")))
        return {};
    return arguments[at + 1];
}

void print(const QString& text) {
    // The stream flushes when it is destroyed at the end of each call; print adds no line break,
    // printError adds one.
    QTextStream out(stdout);
    out << text;
}

void printError(const QString& text) {
    QTextStream out(stderr);
    out << text << '\n';
}

// The program folder that --check without a folder covers: --folder's or the
// executable's, as at a normal start.
CheckScope defaultScope(const QStringList& arguments) {
    return {programFolderFromArguments(arguments, QCoreApplication::applicationFilePath()),
            QString()};
}

int runCheck(const QStringList& arguments) {
    const QString folder = valueAfter(arguments, kCheck);
    // Without a folder the scope's relative part is empty, which covers every test of the program
    // folder.
    const CheckScope scope = folder.isEmpty() ? defaultScope(arguments) : scopeOfFolder(folder);
    setProgramFolder(scope.programFolder);
    const QList<TestCheck> checks = checkTests(testsToCheck(scope.relative));
    // No test found gives exit code 1; otherwise reportExitCode decides between 0, 1 and 2.
    if (checks.isEmpty()) {
        printError(QStringLiteral("Keine Aufgabe gefunden in %1")
                       .arg(scope.programFolder + scope.relative));
        return 1;
    }
    print(formatReport(checks));
    return reportExitCode(checks);
}

// A better voice is worth a hint when the author did not choose one.
void suggestMbrolaVoice(const AnnouncementOptions& options) {
    if (!options.voice.isEmpty())
        return;
    const QStringList voices = SpeechSynthesizer::germanMbrolaVoices();
    if (!voices.isEmpty())
        print(QStringLiteral("Natürlicher klingt die MBROLA-Stimme „%1“: %2 %1\n")
                  .arg(voices.first(), kVoice));
}

int runMakeAnnouncements(const QStringList& arguments) {
    const QString folder = valueAfter(arguments, kMakeAnnouncements);
    const CheckScope scope = scopeOfFolder(folder);
    // A single test's relative path has exactly two slashes ("G/T/"); this is checked before the
    // program folder is set.
    if (folder.isEmpty() || scope.relative.count(QLatin1Char('/')) != 2) {
        printError(QStringLiteral("Bitte den Ordner einer Aufgabe angeben (mit ihrem Dokument): "
                                  "%1 ORDNER [%2]")
                       .arg(kMakeAnnouncements, kOverwrite));
        return 1;
    }
    setProgramFolder(scope.programFolder);
    // The voice is empty when --voice is missing or is followed by another option.
    const AnnouncementOptions options{arguments.contains(kOverwrite),
                                      valueAfter(arguments, kVoice)};
    suggestMbrolaVoice(options);
    const AnnouncementRun run = makeAnnouncements(testsToCheck(scope.relative).front(), options);
    print(run.report());
    // A single failed announcement makes the whole run exit with 1.
    return run.failed > 0 ? 1 : 0;
}

} // namespace

bool asksForCommandLineTool(int argc, char** argv) {
    // The loop starts at 1 to skip the program's name; only exact matches count, so "--check=DIR"
    // is not taken as a tool.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0 ||
            std::strcmp(argv[i], "--make-announcements") == 0)
            return true;
    }
    return false;
}

int runCommandLineTool(int argc, char** argv) {
    // The tools open no window; documents and pictures still need the
    // platform's fonts and images, which the offscreen platform provides.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    try {
        if (arguments.contains(kMakeAnnouncements))
            return runMakeAnnouncements(arguments);
        return runCheck(arguments);
    } catch (const Exception& failure) {
        printError(failure.message());
    } catch (const std::exception&) {
        printError(QStringLiteral("Unerwarteter Fehler; nichts wurde fertig geprüft."));
    }
    return 1;
}

} // namespace trelvan
