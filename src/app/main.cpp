// Start-up: the application, its five windows in their fixed order, and the
// message loop until the main window closes.
#include "app/Main.h"
#include "app/CheckWindow.h"
#include "app/CommandLineTools.h"
#include "app/CrashMark.h"
#include "app/DeskWindow.h"
#include "app/HoldingAnnouncer.h"
#include "app/Info.h"
#include "app/LoweringAnnouncer.h"
#include "app/Optionen.h"
#include "app/RemoteControls.h"
#include "app/ServiceStopped.h"
#include "app/ServiceWatch.h"
#include "app/ShowComeback.h"
#include "app/ShowFolderOwner.h"
#include "app/ShowLevels.h"
#include "app/ShowPlaceKeeper.h"
#include "music/Musik.h"
#include "platform/errors/ErrorBox.h"
#include "platform/files/AtomicFile.h"
#include "platform/media/AudioOutputs.h"
#include "platform/media/Players.h"
#include "platform/show/MissingEntries.h"
#include "platform/show/ProgramFolder.h"
#include "platform/show/StartFolder.h"
#include "testcaller/Announcer.h"
#include "testcaller/Aufgabe.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

using namespace trelvan;

namespace {

// The standard dialogs and buttons speak German like the rest of the
// interface, whatever the machine's locale. Without the translations
// installed they stay in English; the program works the same.
void loadGermanQtTexts(QApplication& application, QTranslator& translator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
}

// A chosen output that is missing is said in the error box once the window
// has its turn: the message may come from inside an open or an announcement.
void showMissingOutputsInErrorBox() {
    setOutputFallbackHandler([](const QString& message) {
        QTimer::singleShot(0, qApp, [message] { showErrorBox(message); });
    });
}

// The announcements' output and volume, and a word at the start about every
// chosen output that is not there (unless the environment sets the output).
void applyStartOptions() {
    const Options options = readOptions();
    rememberOutputDescriptions(options);
    applyAnnouncementOptions(options);
    frmMain->showLevels->setOn(options.showMeters);
    frmMain->setClickerKeys(options.clickerKeys);
    if (audioSinkFromEnvironment())
        return;
    for (const QString& output :
         {options.announcementOutput, options.cueOutput, options.listOutput})
        routeToChosenOutput(output);
}

// Told once the windows stand: a show folder that could not be made or that
// takes no files, and the stored entries of the show that were found nowhere.
void reportStartProblems(const std::optional<QString>& folderProblem) {
    if (folderProblem)
        showErrorBox(*folderProblem);
    else if (const std::optional<QString> readOnly = readOnlyShowFolderMessage(programFolder()))
        showErrorBox(*readOnly);
    if (const std::optional<QString> missing = takeMissingEntriesMessage())
        showErrorBox(*missing);
}

// The main window in front of the operator, asked for by a second start on
// the same show folder.
void bringMainWindowToFront() {
    if (!frmMain)
        return;
    frmMain->setWindowState(frmMain->windowState() & ~Qt::WindowMinimized);
    frmMain->show();
    frmMain->raise();
    frmMain->activateWindow();
}

} // namespace

int main(int argc, char** argv) {
    if (asksForCommandLineTool(argc, argv))
        return runCommandLineTool(argc, argv);
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(kApplicationTitle);
    QTranslator qtTexts;
    loadGermanQtTexts(application, qtTexts);
    if (asksForServiceStoppedNotice(QCoreApplication::arguments())) {
        showServiceStoppedNotice();
        return 0;
    }
    // The music desk may stay open after the main window closed; closing the
    // main window alone ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    std::unique_ptr<ShowFolderOwner> owner;
    // The desk's two players, made here and outliving the desk.
    std::unique_ptr<Player> cuePlayer;
    std::unique_ptr<Player> listPlayer;
    try {
        const StartFolder start =
            startFolder(QCoreApplication::arguments(), QCoreApplication::applicationFilePath());
        setProgramFolder(start.folder);
        setExecutableFileName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());

        // A second start on a show folder that a running copy owns shows that
        // copy and ends before it reads or writes anything of the show.
        // The folder stays owned until the windows are gone.
        owner = std::make_unique<ShowFolderOwner>(programFolder());
        if (owner->claim() == ShowFolderOwner::Claim::OwnedElsewhere) {
            if (!owner->askOwnerToShowItself())
                showErrorBox(ShowFolderOwner::ownedElsewhereMessage(programFolder()));
            return 0;
        }
        owner->listen(bringMainWindowToFront);

        // Announcements tell the music desk, which may lower its list music.
        // While one plays, the test caller's window waits and the desk acts.
        setAnnouncementsLetEventsRun(true);
        static HoldingAnnouncer holding(systemAnnouncer(), [] { return frmMain; });
        static LoweringAnnouncer announcer(holding, [] { return frmMusik; });
        frmMain = new TfrmMain(announcer);
        // The copy started on the next show folder may own this one.
        frmMain->startOnShowFolder = [&owner](const QString& folder) {
            owner->release();
            TfrmMain::restartOnShowFolder(folder);
        };
        frmAufgabe = new TfrmAufgabe(*frmMain, frmMain);
        attachCheckWindow(*frmAufgabe);
        frmInfo = new TfrmInfo(frmMain);
        frmOptionen = new TfrmOptionen(frmMain);
        frmOptionen->listOutputs = [] { return systemAudioOutputs().available(); };
        showMissingOutputsInErrorBox();
        applyStartOptions();
        cuePlayer = makeMediaPlayer();
        listPlayer = makeMediaPlayer();
        frmMusik = new TfrmMusik(*cuePlayer, *listPlayer);
        attachDeskToMainWindow(*frmMusik, *frmMain);
        frmMain->takeClickerKeysIn(frmMusik);
        frmMusik->giveCommand = [](LiveCommand command) {
            frmMain->commandDoor().give({StepCommand::None, command});
        };
        attachRemoteControls(*frmMain, *frmOptionen);
        frmMain->show();
        // Started by the service manager, the program says when it stands
        // and that its window lives; nothing otherwise.
        ServiceWatch serviceWatch;
        serviceWatch.ready();
        QTimer::singleShot(0, frmMain, [problem = start.problem] { reportStartProblems(problem); });
        // The show's place: offered back once the window stands, and kept
        // from then on until a normal quit.
        const QString placeFile = showPlaceFilePath(programFolder());
        removeStaleTemporaries(placeFile);
        ShowPlaceKeeper keeper(placeFile, [] { return currentShowPlace(*frmMain, frmMusik); });
        const Asking asking = takeRecentCrashMark(crashMarkPath(), QDateTime::currentDateTime())
                                  ? Asking::ComeBackWithoutAsking
                                  : Asking::Ask;
        QTimer::singleShot(0, frmMain, [&keeper, placeFile, asking] {
            keeper.start(offerToComeBack(*frmMain, frmMusik, placeFile, asking));
        });
        application.exec();
        serviceWatch.stopping();
        keeper.finish();
        // The music desk's lists and volumes are kept also when the operator
        // quits with the desk still open.
        runHandler([] { frmMusik->SaveMusicSettings(); });
        runHandler([] { storeDeskPlace(*frmMusik); });
    } catch (const Exception& error) {
        showErrorBox(error.message());
    } catch (...) {
        showErrorBox(QString());
    }
    delete frmMusik;
    delete frmMain;
    return 0;
}
