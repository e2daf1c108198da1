// Start-up of the main window, the chooser's filling and the program's memory,
// each against a floor measured in the same run.
#include "Bench.h"
#include "BenchSupport.h"

#include "app/Info.h"
#include "app/Main.h"
#include "music/Musik.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/Folders.h"
#include "platform/media/Player.h"
#include "platform/media/Players.h"
#include "platform/show/ProgramFolder.h"
#include "testcaller/Announcer.h"
#include "testcaller/Aufgabe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <memory>

namespace trelvan::bench {
namespace {

// With 5 runs, medianMs returns the third-fastest time.
constexpr int kRuns = 5;

// A test document of 5,000 movements, about 1 MB of RTF.
QByteArray bigDocument() {
    // Begins with an RTF header and a bold title; numbered movement lines are then appended.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                     "\\f0\\fs20 {\\b Dressurpr\\'fcfung Gro\\'dfer Preis}\\par\n";
    // The size is checked before each line is added, so the text ends slightly above 1,000,000
    // bytes before the closing brace.
    for (int n = 1; rtf.size() < 1000000; ++n)
        rtf += QByteArray::number(n) +
               "\\tab A-K-E\\tab Arbeitstrab, bei X Schritt, im Mittelschritt "
               "die ganze Bahn wechseln und bei C halten\\par\n";
    return rtf + "}";
}

// Child: a minimal Qt window program, shown, then ended. It shows one line of
// text, so the font system starts up as in any real window.
int minimalWindow(const QStringList&) {
    QMainWindow window;
    window.resize(1280, 780);
    window.setCentralWidget(new QLabel(QStringLiteral("Trelvan-Control")));
    window.show();
    // Lets the show be processed before returning; main returns this value as the exit code of the
    // child process.
    QCoreApplication::processEvents();
    return 0;
}

// Child: the program's start-up as main() does it, on the given folder, ended
// as soon as the main window is shown.
int programStart(const QStringList& arguments) {
    QuietDialogs quiet;
    setDialogs(&quiet);
    // arguments.value(0) yields an empty string when no folder is passed.
    setProgramFolder(arguments.value(0));
    setExecutableFileName(QStringLiteral("trelvan-control"));
    frmMain = new TfrmMain(systemAnnouncer());
    frmAufgabe = new TfrmAufgabe(*frmMain, frmMain);
    frmInfo = new TfrmInfo(frmMain);
    // The players are declared before frmMusik is deleted, so they outlive the desk that is built
    // on references to them.
    const std::unique_ptr<Player> cuePlayer = makeMediaPlayer();
    const std::unique_ptr<Player> listPlayer = makeMediaPlayer();
    frmMusik = new TfrmMusik(*cuePlayer, *listPlayer);
    frmMain->show();
    QCoreApplication::processEvents();
    delete frmMusik;
    delete frmMain;
    // The quiet dialogs go out of scope at return, so the global pointer is cleared first.
    setDialogs(nullptr);
    return 0;
}

// Each run starts a fresh process of this executable, so the time includes process start and Qt's
// own start-up. The platform is set to offscreen explicitly for the child, and each run is bounded
// at 60 s.
double childMs(const QStringList& arguments) {
    return medianMs(kRuns, [&] {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{QStringLiteral("--child")} + arguments);
        child.waitForFinished(60000);
    });
}

std::vector<Figure> startupFigures() {
    QTemporaryDir dir;
    // Builds a program folder whose INI points aAufgabePath and aAufgabe at G/T/T.rtf, so the
    // program's start loads the 1 MB document. The folder is removed when dir leaves scope, after
    // both children have run.
    QDir(dir.path()).mkpath(QStringLiteral("G/T"));
    QFile document(dir.filePath(QStringLiteral("G/T/T.rtf")));
    document.open(QIODevice::WriteOnly);
    document.write(bigDocument());
    document.close();
    QFile ini(dir.filePath(QStringLiteral("trelvan-control.INI")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Einstellungen]\r\naAufgabePath=G/T/\r\naAufgabe=T\r\n");
    ini.close();

    Figure figure;
    figure.name = QStringLiteral("start-up to the main window shown (1 MB document)");
    // The floor child is measured first, then the program start on the same folder.
    figure.floor = childMs({QStringLiteral("minimal-window")});
    figure.measured = childMs({QStringLiteral("program-start"), dir.path()});
    figure.unit = QStringLiteral("ms");
    figure.budget = 1.5;
    figure.note = QStringLiteral(
        "whole processes, offscreen: the four windows built and the main window shown, against "
        "a minimal Qt window program. Reading 1 MB of RTF at the reader's 20 MB/s budget alone "
        "takes longer than half the floor, so 1.5x cannot be met with this document; the next "
        "figure shows the start-up without it.");
    std::vector<Figure> figures{figure};

    const QString demo = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-show");
    // The demo-show figure is added only when that folder exists next to the executable; it reuses
    // the floor already measured.
    if (QDir(demo).exists()) {
        Figure demoStart;
        demoStart.name = QStringLiteral("start-up to the main window shown (demo show)");
        demoStart.floor = figure.floor;
        demoStart.measured = childMs({QStringLiteral("program-start"), demo});
        demoStart.unit = QStringLiteral("ms");
        demoStart.budget = 1.5;
        demoStart.note = QStringLiteral("the same on the demo show's short test document");
        figures.push_back(demoStart);
    }
    return figures;
}

std::vector<Figure> chooserFigures() {
    QTemporaryDir dir;
    // 200 groups × 50 tests give 10,000 test folders.
    for (int g = 0; g < 200; ++g)
        for (int t = 0; t < 50; ++t)
            QDir(dir.path()).mkpath(QStringLiteral("Gruppe %1/Aufgabe %2").arg(g).arg(t));

    const std::string root = dir.path().toStdString();
    const auto listing = [&] {
        std::size_t count = 0;
        for (const auto& group : std::filesystem::directory_iterator(root))
            for (const auto& test : std::filesystem::directory_iterator(group.path()))
                count += test.is_directory() ? 1 : 0;
        // An empty count would mean the floor timed nothing, so the run is stopped.
        if (count == 0)
            qFatal("no folders listed");
    };

    // A minimal TestHost lets the chooser be built without the main window; loading a document
    // does nothing here.
    struct Host final : TestHost {
        TestSelection selection;
        TestSelection& chosenTest() override { return selection; }
        void LoadTestDocument() override {}
        const TestSelection& shownTest() const override { return selection; }
    } host;
    // The previous program folder is restored afterwards, so later benchmarks see it unchanged.
    const QString oldFolder = programFolder();
    setProgramFolder(dir.path());
    TfrmAufgabe chooser(host);

    // Alternately, after a warm-up of each, so both meet the same caches.
    listing();
    chooser.FormActivate();
    std::vector<double> floors;
    std::vector<double> fills;
    // Fifteen alternating single runs of each; after sorting, index 7 is the median of 15.
    for (int run = 0; run < 3 * kRuns; ++run) {
        floors.push_back(medianMs(1, listing));
        fills.push_back(medianMs(1, [&] { chooser.FormActivate(); }));
    }
    std::sort(floors.begin(), floors.end());
    std::sort(fills.begin(), fills.end());
    const double floor = floors[floors.size() / 2];
    const double measured = fills[fills.size() / 2];
    setProgramFolder(oldFolder);

    Figure figure;
    figure.name = QStringLiteral("chooser fill, 200 groups x 50 tests");
    figure.measured = measured;
    figure.floor = floor;
    figure.unit = QStringLiteral("ms");
    figure.budget = 3;
    figure.note = QStringLiteral("floor: listing the same folders with std::filesystem");
    return {figure};
}

// Resident memory of the real program started on the demo show, offscreen.
std::vector<Figure> memoryFigures() {
    const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/trelvan-control");
    const QString demo = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-show");
    Figure figure;
    figure.name = QStringLiteral("memory after start with the demo (RSS)");
    figure.unit = QStringLiteral("MB");
    figure.absoluteLimit = 80;
    // When skipped, measured stays 0, which is not above the limit of 80, so the figure is
    // reported without being marked MISSED.
    if (!QFile::exists(exe) || !QDir(demo).exists()) {
        figure.note = QStringLiteral("not measured: program or demo show not built");
        return {figure};
    }
    QTemporaryDir copy;
    // The demo is copied so that the program's run does not change the built show.
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), demo, copy.filePath("show")});
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(exe, {QStringLiteral("--folder"), copy.filePath("show")});
    program.waitForStarted();
    QThread::msleep(2500);
    QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
    double rssMb = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                rssMb = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    program.kill();
    program.waitForFinished();
    figure.measured = rssMb;
    figure.note = QStringLiteral("the real program, offscreen, 2.5 s after its start");
    return {figure};
}

} // namespace

// Registers the child modes the start-up figures launch, and the three benchmarks under their
// names.
TRELVAN_BENCH_CHILD("minimal-window", minimalWindow);
TRELVAN_BENCH_CHILD("program-start", programStart);
TRELVAN_BENCH("app/startup", startupFigures);
TRELVAN_BENCH("app/chooser", chooserFigures);
TRELVAN_BENCH("app/memory", memoryFigures);

} // namespace trelvan::bench
