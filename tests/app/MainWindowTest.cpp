#include "FakeDialogs.h"
#include "RecordingPlayer.h"
#include "SoundFiles.h"
#include "TempProgramFolder.h"
#include "app/Info.h"
#include "app/Main.h"
#include "app/Scaling.h"
#include "music/Musik.h"
#include "platform/show/StartFolder.h"
#include "platform/widgets/Colours.h"
#include "platform/widgets/Screen.h"
#include "support/CountingAnnouncer.h"
#include "support/RealPlayerDesk.h"
#include "testcaller/Announcer.h"
#include "testcaller/Aufgabe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace trelvan;
using namespace trelvan::test;

namespace {

// A program folder with test G/T: a plain-text document and pictures 0 to 3.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override { setScreenHeightOverride(800); }
    void TearDown() override {
        window.reset();
        setScreenHeightOverride(0);
    }

    void chooseTest() {
        folder.write("trelvan-control.INI",
                     "[Einstellungen]\r\naAufgabePath=G\\T\\\r\naAufgabe=T\r\n");
        folder.write("G/T/T.rtf", "Titel\n1\tEinreiten\n2\tHalten\n3\tGrüßen\n");
        for (int n = 0; n <= 3; ++n) {
            QImage picture(2, 2, QImage::Format_RGB32);
            picture.fill(Qt::white);
            picture.save(folder.file(QString("G/T/%1.bmp").arg(n)), "BMP");
        }
    }

    void create() { window = std::make_unique<TfrmMain>(announcer); }

    static void send(QWidget* receiver, QEvent::Type type, int key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(receiver, &event);
    }

    // A key pressed and let go in the main window (auto-repeat: a release of a
    // held key, whose press came before).
    void release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 bool autoRepeat = false) {
        if (!autoRepeat)
            send(window->edtNrLektion, QEvent::KeyPress, key, modifiers);
        send(window->edtNrLektion, QEvent::KeyRelease, key, modifiers, autoRepeat);
    }

    TempProgramFolder folder;
    FakeDialogs dialogs;
    CountingAnnouncer announcer;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(MainWindow, LayoutAndCaptions) {
    chooseTest();
    create();
    EXPECT_EQ(window->windowTitle(), "Trelvan-Control");
    EXPECT_EQ(window->btnAufgabeBegin->text(), "Aufgabe beginn (Enter)");
    EXPECT_EQ(window->btnNaechesteL->text(), "nächste Lektion (Leertaste)");
    EXPECT_EQ(window->btnWiederholen->text(),
              "&wiederhole letzte Lektion (Strg + Leertaste\n oder F2)");
    EXPECT_EQ(window->btnWiederholenAb->text(), "wiederholen ab &Lektion: (F1)");
    EXPECT_EQ(window->btnWiederholenAb->geometry(), QRect(352, 400, 217, 41));
    EXPECT_EQ(window->RichEdit1->geometry(), QRect(603, 0, 558, 675));
    EXPECT_EQ(window->edtNrLektion->text(), "0");
    EXPECT_TRUE(window->RichEdit1->isReadOnly());
    EXPECT_EQ(window->btnNaechesteL->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window->Label1->palette().color(QPalette::Window), colours::kActiveCaption);
    EXPECT_EQ(window->ShowOrdneroeffnen1->text(), "&Show-Ordner öffnen…");
    EXPECT_EQ(window->Datei1->actions(),
              (QList<QAction*>{window->ShowOrdneroeffnen1, window->Musikfolgeexportieren1,
                               window->Beenden1}));
    EXPECT_EQ(window->Beenden1->text(), "&Beenden");
    EXPECT_EQ(window->Aufgabe1->text(), "Aufgabe");
    EXPECT_EQ(window->Musik1->text(), "Musik");
    EXPECT_EQ(window->Info1->text(), "Info");
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMaximized));
    // The highlight stays visible without the focus.
    EXPECT_EQ(window->RichEdit1->palette().color(QPalette::Inactive, QPalette::Highlight),
              window->RichEdit1->palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_F(MainWindow, ScalesByTheScreenHeight) {
    struct Case {
        int height;
        QRect button;
        int buttonPoints;
    };
    const Case cases[] = {
        {800, QRect(352, 224, 249, 41), 9},
        {1024, QRect(451, 287, 318, 52), 12},
        {768, QRect(338, 215, 239, 39), 9},
    };
    chooseTest();
    for (const Case& c : cases) {
        setScreenHeightOverride(c.height);
        TfrmMain scaled(announcer);
        EXPECT_EQ(scaled.btnAufgabeBegin->geometry(), c.button) << c.height;
        EXPECT_EQ(scaled.btnAufgabeBegin->font().pointSize(), c.buttonPoints) << c.height;
        // Edges scale, not sizes: the number field keeps overlapping its
        // button by exactly the design's one pixel.
        EXPECT_EQ(scaled.btnWiederholenAb->geometry().right(), scaled.edtNrLektion->x())
            << c.height;
    }
}

// Fonts scale by whole points, controls by pixels: at some heights the font
// would grow more than its button and the caption (with its underlined
// mnemonic letter) be cut at both ends.
TEST_F(MainWindow, EveryCommandCaptionFitsItsButtonAtEveryScreenHeight) {
    chooseTest();
    for (int height : {768, 800, 1024, 1080}) {
        setScreenHeightOverride(height);
        TfrmMain scaled(announcer);
        for (QToolButton* button : {scaled.btnAufgabeBegin, scaled.btnNaechesteL,
                                    scaled.btnWiederholen, scaled.btnWiederholenAb}) {
            const QFontMetrics metrics(button->font());
            const QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
            EXPECT_LE(text.width(), button->width())
                << height << " " << button->text().toStdString();
            EXPECT_LE(text.height(), button->height())
                << height << " " << button->text().toStdString();
            for (const QString& line : button->text().remove('&').split('\n'))
                EXPECT_LE(metrics.horizontalAdvance(line), button->width()) << height;
        }
        // Only as much smaller as needed: never below the design's size scaled
        // down by more than two points.
        EXPECT_GE(scaled.btnWiederholen->font().pointSize(), scalePointSizeByScreen(9, height) - 2)
            << height;
    }
}

// The window starts maximised; left normal, it lies whole on the screen with
// its title bar within reach.
TEST_F(MainWindow, TheNormalWindowLiesOnTheScreen) {
    create();
    window->show();
    window->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    EXPECT_EQ(window->frameGeometry().topLeft(), screen.topLeft());
}

TEST_F(MainWindow, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(scaleRounded(5, 1, 2), 3);
    EXPECT_EQ(scaleRounded(-5, 1, 2), -3);
    EXPECT_EQ(scaleRounded(4, 1, 2), 2);
    EXPECT_EQ(scaleRectByScreen(QRect(-4, -4, 10, 10), 1200), QRect(-6, -6, 15, 15));
}

TEST_F(MainWindow, DocumentViewIsCutAtTheRightEdgeOfANarrowWindow) {
    chooseTest();
    setScreenHeightOverride(1024);
    create();
    window->setWindowState(Qt::WindowNoState);
    window->resize(1280, 990);
    window->show();
    QApplication::processEvents();
    const int clientWidth = window->client->width();
    EXPECT_EQ(window->RichEdit1->geometry().right() + 1, clientWidth);
    EXPECT_EQ(window->RichEdit1->x(), 772) << "its position stays as scaled";
    // A wide window gets the full scaled width back.
    window->resize(1900, 990);
    QApplication::processEvents();
    EXPECT_EQ(window->RichEdit1->width(), 714);
}

TEST_F(MainWindow, StartWithoutSettingsReportsNoTestOnce) {
    create();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Keine Aufgabe gewählt!");
    EXPECT_EQ(dialogs.messages[0].caption, "Information");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(window->RichEdit1->toPlainText().isEmpty());
    EXPECT_EQ(window->TestFolderPath, "");
}

// A settings file that exists but cannot be read (here a folder or a FIFO in
// its place; root reads any file) is named once at start, before the missing
// test is reported; it is not replaced by a fresh one.
TEST_F(MainWindow, UnreadableSettingsFileIsReportedOnceAtStart) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        QDir().rmdir(folder.settingsFile());
        if (fifo)
            folder.makeFifo("trelvan-control.INI");
        else
            folder.makeFolder("trelvan-control.INI");
        dialogs.messages.clear();
        create();
        ASSERT_EQ(dialogs.messages.size(), 2u);
        EXPECT_EQ(dialogs.messages[0].text,
                  QString("Datei %1 kann nicht geöffnet werden.").arg(folder.settingsFile()));
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(dialogs.messages[1].text, "Keine Aufgabe gewählt!");
        window.reset();
        EXPECT_FALSE(QFileInfo(folder.settingsFile()).isFile());
    }
}

TEST_F(MainWindow, StaleTemporariesOfTheSettingsFileAreRemovedAtStart) {
    chooseTest();
    folder.write(".trelvan-control.INI.Qw3rT9", "cut off");
    folder.write(".trelvan-control.INI.Qw3rT9~", "someone else's");
    create();
    EXPECT_FALSE(QFileInfo::exists(folder.file(".trelvan-control.INI.Qw3rT9")));
    EXPECT_TRUE(QFileInfo::exists(folder.file(".trelvan-control.INI.Qw3rT9~")));
}

// A document that cannot be a test document is refused with the error box
// and the window goes on with an empty view; one that is no regular file
// (a FIFO would block the start for ever) counts as no test.
TEST_F(MainWindow, OversizedOrNonRegularDocumentsAreRefused) {
    chooseTest();
    folder.write("G/T/T.rtf", QByteArray(16 * 1024 * 1024 + 1, 'x'));
    create();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QString("Datei %1 ist zu groß (mehr als 16 MB) und wird nicht gelesen.")
                  .arg(folder.file("G/T/T.rtf")));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(window->RichEdit1->toPlainText().isEmpty());

    window.reset();
    dialogs.messages.clear();
    QFile::remove(folder.file("G/T/T.rtf"));
    folder.makeFifo("G/T/T.rtf");
    create();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Keine Aufgabe gewählt!");
    EXPECT_TRUE(window->RichEdit1->toPlainText().isEmpty());
}

TEST_F(MainWindow, LoadsTheChosenTestsDocument) {
    chooseTest();
    create();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(window->TestFolderPath, "G/T/") << "a stored Windows path keeps its test";
    EXPECT_EQ(window->TestName, "T");
    EXPECT_TRUE(window->RichEdit1->toPlainText().contains("1\tEinreiten"));
    EXPECT_TRUE(window->RichEdit1->toPlainText().contains("Grüßen"));
}

// A press in the chooser sends the media to the pressed test at once; closed
// with Escape, the document must not stay the old test's.
TEST_F(MainWindow, ThePressedTestsDocumentStandsBesideItsMediaAfterEscape) {
    chooseTest();
    folder.write("L/L1/L1.rtf", "Aufgabe L 1\n1\tTrab\n");
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.save(folder.file("L/L1/0.bmp"), "BMP");
    create();
    window->show();
    ASSERT_TRUE(window->RichEdit1->toPlainText().contains("Einreiten"));

    TfrmAufgabe chooser(*window, window.get());
    chooser.show();
    chooser.FormActivate();
    chooser.TreeView1->expandAll();
    const QTreeWidgetItem* l1 = chooser.TreeView1->findItems("L1", Qt::MatchRecursive).value(0);
    ASSERT_NE(l1, nullptr);
    QTest::mouseClick(chooser.TreeView1->viewport(), Qt::LeftButton, {},
                      chooser.TreeView1->visualItemRect(l1).center());
    QTest::keyClick(&chooser, Qt::Key_Escape);
    ASSERT_FALSE(chooser.isVisible());

    EXPECT_TRUE(window->RichEdit1->toPlainText().contains("Aufgabe L 1"));
    window->activateWindow();
    release(Qt::Key_Return);
    EXPECT_EQ(announcer.paths.value(0), folder.file("L/L1/0.wav"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// A show on a read-only medium: the start says so (elsewhere), and the test
// caller goes on as on any show.
TEST_F(MainWindow, TheTestCallerWorksInAShowFolderThatTakesNoFiles) {
    chooseTest();
    const QFile::Permissions writable = QFile::permissions(folder.path());
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(readOnlyShowFolderMessage(folder.path()).has_value());
    create();
    window->show();
    release(Qt::Key_Return);
    release(Qt::Key_Space);
    EXPECT_EQ(announcer.played, (QStringList{"0.wav", "1.wav"}));
    EXPECT_EQ(window->edtNrLektion->text(), "2");
    EXPECT_EQ(window->Label1->palette().color(QPalette::Window), colours::kActiveCaption);

    EXPECT_TRUE(dialogs.messages.empty());

    // The chooser says that the choice cannot be stored, and closes.
    TfrmAufgabe chooser(*window, window.get());
    chooser.show();
    chooser.FormActivate();
    QTest::keyClick(&chooser, Qt::Key_Escape);
    EXPECT_FALSE(chooser.isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("kann nicht geschrieben werden"));
    window->activateWindow();
    release(Qt::Key_Space);
    EXPECT_EQ(announcer.played.last(), "2.wav");
    QFile::setPermissions(folder.path(), writable);
}

TEST_F(MainWindow, KeysGiveCommandsOnRelease) {
    chooseTest();
    create();
    window->show();
    release(Qt::Key_Return);
    EXPECT_EQ(announcer.played, QStringList{"0.wav"});
    // A held Space: auto-repeated releases, then the real one: one step.
    for (int i = 0; i < 5; ++i)
        release(Qt::Key_Space, Qt::NoModifier, true);
    release(Qt::Key_Space);
    EXPECT_EQ(announcer.played, (QStringList{"0.wav", "1.wav"}));
    release(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(announcer.played.last(), "2.wav") << "Shift+Space steps on";
    release(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(announcer.played.last(), "2.wav") << "Ctrl+Space repeats";
    release(Qt::Key_F2);
    EXPECT_EQ(announcer.played.last(), "2.wav");
    EXPECT_EQ(announcer.played.size(), 5);
    release(Qt::Key_A, Qt::ControlModifier);
    release(Qt::Key_X);
    EXPECT_EQ(announcer.played.size(), 5) << "other keys give nothing";

    window->edtNrLektion->setText("1");
    release(Qt::Key_F1);
    EXPECT_EQ(announcer.played.last(), "1.wav");
    EXPECT_EQ(window->edtNrLektion->text(), "2");
    EXPECT_EQ(window->movementCounter(), 1);
}

// The Enter that closes a message box or the about box is pressed there; its
// release then reaches the main window, and must not begin the test.
TEST_F(MainWindow, AReleaseWithoutItsPressInTheWindowGivesNoCommand) {
    chooseTest();
    create();
    window->show();
    QWidget box;
    box.show();
    send(&box, QEvent::KeyPress, Qt::Key_Return);
    send(window->edtNrLektion, QEvent::KeyRelease, Qt::Key_Return);
    send(&box, QEvent::KeyPress, Qt::Key_Space);
    send(window->edtNrLektion, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_TRUE(announcer.played.isEmpty());

    // Auto-repeat that continued in the window after the box closed counts.
    send(window->edtNrLektion, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, true);
    send(window->edtNrLektion, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(announcer.played, QStringList{"0.wav"});
    // One press, one command: a second release of the same press gives nothing.
    release(Qt::Key_Space);
    send(window->edtNrLektion, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(announcer.played, (QStringList{"0.wav", "1.wav"}));

    // Through the native window, as the window system delivers keys.
    window->activateWindow();
    window->edtNrLektion->setFocus();
    QTest::keyClick(window->windowHandle(), Qt::Key_Space);
    EXPECT_EQ(announcer.played, (QStringList{"0.wav", "1.wav", "2.wav"}));

    // A press whose release was lost while another window was active is forgotten.
    send(window->edtNrLektion, QEvent::KeyPress, Qt::Key_Return);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window.get(), &deactivate);
    send(window->edtNrLektion, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(announcer.played.size(), 3);
}

// The lamp is red while a command runs and after a command that an error
// ended; any command that ends normally puts it out, whatever came before.
TEST_F(MainWindow, TheBusyLampAfterEveryWayACommandEnds) {
    enum class Command { Begin, Next, Repeat, RepeatFrom };
    struct Case {
        const char* name;
        Command command;
        int counter;        // before the command
        const char* field;  // typed for repeat-from
        const char* broken; // a picture written as no bitmap, or removed ("-0.bmp")
        bool lampStaysRed;
    };
    const Case cases[] = {
        {"begin", Command::Begin, 2, "", nullptr, false},
        {"next", Command::Next, 0, "", nullptr, false},
        {"next after the last movement: the end message", Command::Next, 3, "", nullptr, false},
        {"repeat", Command::Repeat, 1, "", nullptr, false},
        {"repeat without a picture plays nothing", Command::Repeat, 7, "", nullptr, false},
        {"repeat-from", Command::RepeatFrom, 0, "2", nullptr, false},
        {"repeat-from a negative number: the end message", Command::RepeatFrom, 1, "-3", nullptr,
         false},
        {"begin without 0.bmp", Command::Begin, 2, "", "-0.bmp", true},
        {"begin with a broken 0.bmp", Command::Begin, 2, "", "0.bmp", true},
        {"next with a broken picture", Command::Next, 0, "", "1.bmp", true},
        {"repeat with a broken picture", Command::Repeat, 2, "", "2.bmp", true},
        {"repeat-from a broken picture", Command::RepeatFrom, 0, "3", "3.bmp", true},
    };
    chooseTest();
    create();
    window->show();
    const auto lamp = [this] { return window->Label1->palette().color(QPalette::Window); };
    announcer.lamp = window->Label1;
    const auto run = [this](Command command) {
        switch (command) {
        case Command::Begin:
            window->btnAufgabeBegin->click();
            break;
        case Command::Next:
            window->btnNaechesteL->click();
            break;
        case Command::Repeat:
            window->btnWiederholen->click();
            break;
        case Command::RepeatFrom:
            window->btnWiederholenAb->click();
            break;
        }
    };
    const QByteArray goodPicture = folder.read("G/T/0.bmp");
    const auto restorePictures = [&] {
        for (int n = 0; n <= 3; ++n)
            folder.write(QString("G/T/%1.bmp").arg(n), goodPicture);
        QFile::remove(folder.file("G/T/7.bmp"));
    };
    for (const Case& c : cases) {
        // Each case starts after an error, so that a normal end must put the
        // lamp out: repeat-from a broken picture leaves the counter at it.
        const QString start = QString("G/T/%1.bmp").arg(c.counter);
        folder.write(start, "kein Bild");
        window->edtNrLektion->setText(QString::number(c.counter));
        window->btnWiederholenAb->click();
        ASSERT_EQ(window->movementCounter(), c.counter) << c.name;
        ASSERT_EQ(lamp(), colours::kRed) << c.name;
        restorePictures();

        if (c.broken && c.broken[0] == '-')
            QFile::remove(folder.file(QString("G/T/") + (c.broken + 1)));
        else if (c.broken)
            folder.write(QString("G/T/") + c.broken, "kein Bild");
        window->edtNrLektion->setText(c.field);
        announcer.lamps.clear();
        run(c.command);

        EXPECT_EQ(lamp(), c.lampStaysRed ? colours::kRed : colours::kActiveCaption) << c.name;
        EXPECT_FALSE(announcer.lamps.isEmpty() && c.lampStaysRed) << c.name;
        for (const QColor& during : announcer.lamps)
            EXPECT_EQ(during, colours::kRed) << "while announcing: " << c.name;
        restorePictures();
    }
    // After the last error, a normal command puts the lamp out.
    window->btnAufgabeBegin->click();
    EXPECT_EQ(lamp(), colours::kActiveCaption);
}

// Alt+W and Alt+L, the mnemonics of the two repeat buttons, give the buttons'
// commands once each (the key filter adds none on their release). A mnemonic
// clicks its button animated, so the command comes a moment later.
TEST_F(MainWindow, ButtonsAndMnemonicsGiveTheSameCommands) {
    chooseTest();
    create();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto pressMnemonic = [this](Qt::Key letter) {
        const qsizetype before = announcer.played.size();
        QTest::keyClick(window->edtNrLektion, letter, Qt::AltModifier);
        EXPECT_TRUE(waitUntil([&] { return announcer.played.size() > before; }, 2000))
            << "Alt+" << char(letter);
        QTest::qWait(150); // time for a second command, which must not come
    };

    window->btnNaechesteL->click();
    window->btnWiederholen->click();
    pressMnemonic(Qt::Key_W);
    window->edtNrLektion->setText("3");
    window->btnWiederholenAb->click();
    window->edtNrLektion->setText("2");
    pressMnemonic(Qt::Key_L);
    EXPECT_EQ(announcer.played, (QStringList{"1.wav", "1.wav", "1.wav", "3.wav", "2.wav"}));
}

// "Show-Ordner öffnen…" starts the program anew on the chosen folder, keeps
// the choice for the next start and closes this window; a cancel changes nothing.
TEST_F(MainWindow, ShowFolderMenuRestartsOnTheChosenFolderAndKeepsTheChoice) {
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(chosenShowFolderFile());
    create();
    QStringList started;
    window->startOnShowFolder = [&started](const QString& chosen) { started << chosen; };
    window->show();

    dialogs.answerOpenFolder(std::nullopt);
    window->ShowOrdneroeffnen1->trigger();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(chosenShowFolder(), "");
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Show-Ordner öffnen");
    EXPECT_EQ(dialogs.fileRequests[0].initialFolder, folder.path());

    dialogs.answerOpenFolder("/srv/Turnier Ostern");
    window->ShowOrdneroeffnen1->trigger();
    EXPECT_EQ(started, QStringList{"/srv/Turnier Ostern"});
    EXPECT_EQ(chosenShowFolder(), "/srv/Turnier Ostern");
    EXPECT_FALSE(window->isVisible());
    QFile::remove(chosenShowFolderFile());
    QStandardPaths::setTestModeEnabled(false);
}

// A test folder copied from a PC where names ignore letter case: the chosen
// test, its document and every movement's media are found.
TEST_F(MainWindow, TestWithUpperCaseNamesIsCalledWhole) {
    folder.write("trelvan-control.INI",
                 "[Einstellungen]\r\naExePath=C:\\Show\\\r\naAufgabePath=dressur e\\E5\\\r\n"
                 "aAufgabe=E5\r\n");
    folder.write("Dressur E/E5/E5.RTF", "Titel\n1\tEinreiten\n2\tHalten\n");
    for (int n = 0; n <= 2; ++n) {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.save(folder.file(QString("Dressur E/E5/%1.BMP").arg(n)), "BMP");
        folder.write(QString("Dressur E/E5/%1.WAV").arg(n), "");
    }
    create();
    EXPECT_EQ(window->TestFolderPath, "Dressur E/E5/");
    EXPECT_TRUE(window->RichEdit1->toPlainText().contains("Einreiten"));
    window->btnAufgabeBegin->click();
    window->btnNaechesteL->click();
    window->btnNaechesteL->click();
    EXPECT_EQ(announcer.played, (QStringList{"0.WAV", "1.WAV", "2.WAV"}));
}

TEST_F(MainWindow, MusicMenuShowsTheDeskWithItsCaption) {
    create();
    RealPlayerDesk real;
    TfrmMusik& desk = real.desk;
    frmMusik = &desk;
    window->Musik1->trigger();
    EXPECT_TRUE(desk.isVisible());
    EXPECT_EQ(desk.windowTitle(), "Trelvan-MP3 Player");
    frmMusik = nullptr;
}

// The music desk's keys work from the main window too, beside the test
// caller's keys and without stepping the test; a release whose press the
// window did not receive (the Escape that closed a dialog) gives nothing.
TEST_F(MainWindow, MusicKeysWorkFromTheMainWindow) {
    chooseTest();
    folder.write("songs/cue.mp3", "cue");
    create();
    RecordingPlayer cuePlayer;
    RecordingPlayer listPlayer;
    TfrmMusik desk(cuePlayer, listPlayer);
    frmMusik = &desk;
    desk.CuePath[0] = folder.file("songs/cue.mp3");

    send(window->edtNrLektion, QEvent::KeyRelease, Qt::Key_F5);
    EXPECT_FALSE(cuePlayer.isPlaying());
    release(Qt::Key_F5);
    EXPECT_TRUE(cuePlayer.isPlaying());
    EXPECT_TRUE(QFileInfo::exists(folder.file("xc1.mp3")));
    send(window->edtNrLektion, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_EQ(cuePlayer.rampTarget(), -1);
    release(Qt::Key_Escape);
    EXPECT_EQ(cuePlayer.rampTarget(), 0);
    EXPECT_TRUE(desk.isFadingOut());
    release(Qt::Key_Escape); // a second Escape stops at once
    EXPECT_FALSE(cuePlayer.isOpen());
    EXPECT_FALSE(QFileInfo::exists(folder.file("xc1.mp3")));
    EXPECT_TRUE(announcer.played.isEmpty());
    EXPECT_EQ(window->edtNrLektion->text(), "0");

    release(Qt::Key_Return); // the test caller's keys stay its own
    EXPECT_EQ(announcer.played.size(), 1);
    EXPECT_FALSE(cuePlayer.isOpen());
    frmMusik = nullptr;
}

// With the option, a presenter's clicker steps the test from the main window
// and from the desk, a held page key gives one step, and its screen button
// fades the music out; without the option its keys give nothing.
TEST_F(MainWindow, AClickersKeysGiveCommandsInBothWindowsWithTheOption) {
    chooseTest();
    folder.write("songs/cue.mp3", "cue");
    create();
    window->show();
    RecordingPlayer cuePlayer;
    RecordingPlayer listPlayer;
    TfrmMusik desk(cuePlayer, listPlayer);
    frmMusik = &desk;
    desk.show();
    window->takeClickerKeysIn(&desk);
    const auto clickIn = [](QWidget* receiver, int key) {
        send(receiver, QEvent::KeyPress, key);
        send(receiver, QEvent::KeyRelease, key);
    };
    release(Qt::Key_Return);
    release(Qt::Key_PageDown);
    clickIn(desk.edtEinritt, Qt::Key_PageDown);
    EXPECT_EQ(announcer.played, QStringList{"0.wav"}) << "off: nothing";

    window->setClickerKeys(true);
    release(Qt::Key_PageDown);
    EXPECT_EQ(announcer.played.last(), "1.wav");
    send(desk.edtEinritt, QEvent::KeyPress, Qt::Key_PageDown);
    for (int i = 0; i < 3; ++i)
        send(desk.edtEinritt, QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier, true);
    send(desk.edtEinritt, QEvent::KeyRelease, Qt::Key_PageDown);
    EXPECT_EQ(announcer.played.last(), "2.wav") << "from the desk, once";
    clickIn(desk.edtEinritt, Qt::Key_PageUp);
    EXPECT_EQ(announcer.played, (QStringList{"0.wav", "1.wav", "2.wav", "2.wav"}));

    desk.CuePath[0] = folder.file("songs/cue.mp3");
    desk.btnPlayEroeffnung->click();
    ASSERT_TRUE(cuePlayer.isPlaying());
    clickIn(desk.edtEinritt, Qt::Key_B);
    EXPECT_TRUE(desk.isFadingOut());
    frmMusik = nullptr;
}

TEST(AboutBox, LayoutAndOk) {
    TfrmInfo info;
    EXPECT_EQ(info.windowTitle(), "Info");
    EXPECT_EQ(info.size(), QSize(298, 261));
    EXPECT_EQ(info.ProductName->text(), "Trelvan- Control");
    EXPECT_EQ(info.Version->text(), "Version: 1.0");
    EXPECT_EQ(info.OKButton->geometry(), QRect(111, 228, 75, 25));
    EXPECT_TRUE(info.OKButton->isDefault());
    // Every line of the panel is seen whole.
    for (const QLabel* line : info.Panel1->findChildren<QLabel*>())
        EXPECT_TRUE(info.Panel1->contentsRect().contains(line->geometry()))
            << line->text().toStdString();
    info.show();
    info.OKButton->click();
    EXPECT_FALSE(info.isVisible());
    EXPECT_EQ(info.result(), QDialog::Accepted);
}

} // namespace
