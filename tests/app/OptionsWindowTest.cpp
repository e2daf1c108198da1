// The options window and its menu entry: what it shows, what OK stores and
// hands to the music desk, and that every other way of closing stores nothing.
#include "FakeDialogs.h"
#include "RecordingPlayer.h"
#include "TempProgramFolder.h"
#include "app/Main.h"
#include "app/Optionen.h"
#include "app/RemoteControls.h"
#include "app/ShowLevels.h"
#include "music/Musik.h"
#include "platform/widgets/LevelMeter.h"
#include "platform/widgets/Screen.h"
#include "remote/RemoteServer.h"
#include "testcaller/Announcer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace trelvan;
using namespace trelvan::test;

namespace {

class SilentAnnouncer final : public Announcer {
public:
    void playToEnd(const QString&) override {}
};

const QString kSettings = QStringLiteral("trelvan-control.INI");
const QByteArray kStored = "[Musik]\r\nVolumen1=300\r\n[Optionen]\r\nAusblendenAlle=2500\r\n"
                           "Zukunft=x\r\n";

// The main window with its options window and a music desk on recording players.
class OptionsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setScreenHeightOverride(800);
        main = std::make_unique<TfrmMain>(announcer);
        options = std::make_unique<TfrmOptionen>(main.get());
        frmOptionen = options.get();
        dialogs.messages.clear(); // the main window's note that no test is chosen
    }
    void TearDown() override {
        frmOptionen = nullptr;
        frmMusik = nullptr;
        options.reset();
        desk.reset();
        main.reset();
        setScreenHeightOverride(0);
    }

    TfrmMusik& makeDesk() {
        desk = std::make_unique<TfrmMusik>(cuePlayer, listPlayer);
        frmMusik = desk.get();
        return *desk;
    }

    // Opens the window from the menu and runs `act` while it is open.
    void openFromMenu(const std::function<void(TfrmOptionen&)>& act) {
        bool acted = false;
        QTimer::singleShot(0, options.get(), [&] {
            acted = true;
            act(*options);
            if (options->isVisible()) // the case left it open: it is done with it now
                options->reject();
        });
        main->Optionen1->trigger();
        EXPECT_TRUE(acted);
        EXPECT_FALSE(options->isVisible());
    }

    static void fill(TfrmOptionen& window) {
        window.edtAusblendenAlle->setValue(3000);
        window.chkAusblendenBeiStop->setChecked(true);
        window.edtAusblendenStop->setValue(500);
        window.chkAbsenkenBeiAnsage->setChecked(true);
        window.edtAbsenkenUm->setValue(20);
    }

    TempProgramFolder folder;
    FakeDialogs dialogs;
    SilentAnnouncer announcer;
    RecordingPlayer cuePlayer;
    RecordingPlayer listPlayer;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmOptionen> options;
    std::unique_ptr<TfrmMusik> desk;
};

TEST_F(OptionsWindow, MenuEntryFollowsAufgabeAndTheWindowHasItsFields) {
    const QList<QAction*> entries = main->Einstellungen1->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), "Aufgabe");
    EXPECT_EQ(entries[1], main->Optionen1);
    EXPECT_EQ(entries[1]->text(), "Optionen…");

    TfrmOptionen& window = *options;
    EXPECT_EQ(window.windowTitle(), "Optionen");
    EXPECT_EQ(window.font().family(), "MS Sans Serif");
    EXPECT_EQ(window.font().pointSize(), 8);
    EXPECT_EQ(window.btnOk->text(), "OK");
    EXPECT_TRUE(window.btnOk->isDefault());
    EXPECT_EQ(window.btnAbbrechen->text(), "Abbrechen");
    for (QSpinBox* field : {window.edtAusblendenAlle, window.edtAusblendenStop}) {
        EXPECT_EQ(field->minimum(), 0);
        EXPECT_EQ(field->maximum(), 10000);
    }
    // Every control lies whole inside the window.
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_TRUE(window.rect().contains(control->geometry()));
    }
}

// The window shows the stored options (defaults where none are stored); the
// time of Stop's fade can be set only while Stop fades. OK stores all three
// in one write, keeps the rest of the file and hands them to the desk.
TEST_F(OptionsWindow, OkStoresTheFieldsAndTheDeskUsesThem) {
    folder.write(kSettings, kStored);
    TfrmMusik& d = makeDesk();
    EXPECT_EQ(d.options(), (Options{2500, false, 1000}));
    openFromMenu([](TfrmOptionen& window) {
        EXPECT_EQ(window.edtAusblendenAlle->value(), 2500);
        EXPECT_FALSE(window.chkAusblendenBeiStop->isChecked());
        EXPECT_EQ(window.edtAusblendenStop->value(), 1000);
        EXPECT_FALSE(window.edtAusblendenStop->isEnabled());
        EXPECT_FALSE(window.edtAbsenkenUm->isEnabled()) << "nothing is lowered yet";
        fill(window);
        EXPECT_TRUE(window.edtAbsenkenUm->isEnabled());
        EXPECT_TRUE(window.edtAusblendenStop->isEnabled());
        window.btnOk->click();
    });
    EXPECT_EQ(folder.read(kSettings),
              "[Musik]\r\nVolumen1=300\r\n[Optionen]\r\nAusblendenAlle=3000\r\nZukunft=x\r\n"
              "AusblendenBeiStop=1\r\nAusblendenStop=500\r\nAbsenkenBeiAnsage=1\r\n"
              "AbsenkenBeiEinzeltitel=0\r\nAbsenkenUm=20\r\nAusgabeAnsagen=\r\n"
              "AusgabeEinzeltitel=\r\nAusgabeListen=\r\nLautstaerkeAnsagen=100\r\n"
              "LautheitAngleichen=0\r\nEscBrichtAnsageAb=0\r\nAusgabeAnsagenBezeichnung=\r\n"
              "AusgabeEinzeltitelBezeichnung=\r\nAusgabeListenBezeichnung=\r\nPegelanzeige=0\r\n"
              "MusikfolgeProtokollieren=0\r\nPresenterTasten=0\r\nOSCSteuerung=0\r\n"
              "OSCPort=9000\r\nOSCImNetz=0\r\nMIDISteuerung=0\r\nMIDIBelegung=\r\nAusgabeVorhoeren="
              "\r\nAusgabeVorhoerenBezeichnung=\r\n"
              "Fernbedienung=0\r\nFernbedienungImNetz=0\r\nFernbedienungPort="
              "8470\r\nFernbedienungPIN=\r\n"
              "TitelStattDateiname=0\r\nZeitGespieltZeigen=0\r\n");
    EXPECT_EQ(readOptions(), (Options{3000, true, 500, true, false, 20}));
    EXPECT_EQ(d.options(), (Options{3000, true, 500, true, false, 20}));
    EXPECT_TRUE(dialogs.messages.empty());
}

// The meters' option shows the players' meters on the desk and the main
// window at once, and their players measure; off, all are hidden again.
TEST_F(OptionsWindow, MetersShowOnTheDeskAndTheMainWindowWithTheirOption) {
    TfrmMusik& d = makeDesk();
    const auto metersShown = [&] {
        return std::vector{main->showLevels->isVisibleTo(main.get()),
                           d.cueLevelMeter->isVisibleTo(&d), d.listLevelMeter->isVisibleTo(&d)};
    };
    EXPECT_EQ(metersShown(), std::vector({false, false, false}));
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        openFromMenu([on](TfrmOptionen& window) {
            window.chkPegelanzeige->setChecked(on);
            window.btnOk->click();
        });
        EXPECT_EQ(metersShown(), std::vector({on, on, on}));
        EXPECT_EQ(readOptions().showMeters, on);
        EXPECT_EQ(d.options().showMeters, on);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// Switched on, the remote page gets a PIN and shows its address with it, as
// text and as a QR code; "Neue PIN" makes another. OK stores them and the
// page is served at once; switched off again, it is not.
TEST_F(OptionsWindow, TheRemotePageGetsAPinAndItsAddressAndRunsAfterOk) {
    QTcpServer probe; // a port free now
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    probe.close();
    QString pin;
    openFromMenu([&](TfrmOptionen& window) {
        EXPECT_FALSE(window.chkFernbedienung->isChecked());
        EXPECT_TRUE(window.edtFernbedienungPIN->text().isEmpty());
        EXPECT_FALSE(window.edtFernbedienungPort->isEnabled());
        EXPECT_TRUE(window.imgQrCode->pixmap().isNull());

        window.chkFernbedienung->setChecked(true);
        window.edtFernbedienungPort->setValue(port);
        pin = window.edtFernbedienungPIN->text();
        EXPECT_EQ(pin.size(), 12);
        EXPECT_TRUE(window.lblAdresse->text().contains(
            QStringLiteral("http://127.0.0.1:%1/?pin=%2").arg(port).arg(pin)));
        EXPECT_FALSE(window.imgQrCode->pixmap().isNull());

        window.btnNeuePIN->click();
        EXPECT_NE(window.edtFernbedienungPIN->text(), pin);
        pin = window.edtFernbedienungPIN->text();
        EXPECT_TRUE(window.lblAdresse->text().contains(pin));
        window.btnOk->click();
    });
    const Options stored = readOptions();
    EXPECT_TRUE(stored.remote);
    EXPECT_FALSE(stored.remoteInNetwork);
    EXPECT_EQ(stored.remotePort, port);
    EXPECT_EQ(stored.remotePin, pin);
    EXPECT_TRUE(main->remoteControls().page().isRunning());
    EXPECT_EQ(main->remoteControls().page().server().port(), port);

    openFromMenu([](TfrmOptionen& window) {
        window.chkFernbedienung->setChecked(false);
        window.btnOk->click();
    });
    EXPECT_FALSE(main->remoteControls().page().isRunning());
    EXPECT_EQ(readOptions().remotePin, pin) << "kept for the next time it is switched on";
}

// Abbrechen, Escape and the close box store nothing and change nothing:
// neither an existing settings file nor a missing one.
TEST_F(OptionsWindow, EveryOtherWayOfClosingStoresNothing) {
    struct Case {
        const char* name;
        void (*close)(TfrmOptionen&);
    };
    const Case cases[] = {
        {"Abbrechen", [](TfrmOptionen& w) { w.btnAbbrechen->click(); }},
        {"Escape", [](TfrmOptionen& w) { QTest::keyClick(w.edtAusblendenAlle, Qt::Key_Escape); }},
        {"close box", [](TfrmOptionen& w) { w.close(); }},
    };
    for (const bool stored : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (stored ? ", stored" : ", no file"));
            TempProgramFolder show;
            if (stored)
                show.write(kSettings, kStored);
            TfrmMusik& d = makeDesk();
            const Options before = d.options();
            openFromMenu([&](TfrmOptionen& window) {
                fill(window);
                c.close(window);
                EXPECT_FALSE(window.isVisible());
            });
            if (stored)
                EXPECT_EQ(show.read(kSettings), kStored);
            else
                EXPECT_FALSE(QFileInfo::exists(show.settingsFile()));
            EXPECT_EQ(d.options(), before);
        }
    }
}

// Each player's output is chosen from "Standardausgabe" and the outputs there
// are; a stored output that is not there is offered as missing and kept by OK.
// OK stores the names and the announcements' volume and gives the desk's
// players their outputs.
TEST_F(OptionsWindow, OutputsAreChosenFromThoseThereAndStoredByName) {
    folder.write(kSettings, "[Optionen]\r\nAusgabeListen=pulsesink:usb\r\n"
                            "AusgabeListenBezeichnung=USB-Interface\r\n");
    options->listOutputs = [] {
        return QList<AudioOutput>{{"pulsesink:pa", "Pult", "pulsesink device=\"pa\""},
                                  {"pulsesink:zone2", "Zone 2", "pulsesink device=\"zone2\""}};
    };
    TfrmMusik& d = makeDesk();
    openFromMenu([](TfrmOptionen& window) {
        for (QComboBox* list : {window.cbxAusgabeAnsagen, window.cbxAusgabeEinzeltitel}) {
            ASSERT_EQ(list->count(), 3);
            EXPECT_EQ(list->itemText(0), "Standardausgabe");
            EXPECT_EQ(list->currentIndex(), 0);
            EXPECT_EQ(list->itemText(2), "Zone 2");
        }
        // Named as the desktop named it when it was chosen.
        EXPECT_EQ(window.cbxAusgabeListen->currentText(), "USB-Interface (nicht vorhanden)");
        EXPECT_EQ(window.edtLautstaerkeAnsagen->value(), 100);
        EXPECT_FALSE(window.chkLautheitAngleichen->isChecked()) << "off unless set";
        window.chkLautheitAngleichen->setChecked(true);
        EXPECT_FALSE(window.chkEscBrichtAnsageAb->isChecked()) << "off unless set";
        window.chkEscBrichtAnsageAb->setChecked(true);
        EXPECT_FALSE(window.chkMusikfolgeProtokollieren->isChecked()) << "off unless set";
        window.chkMusikfolgeProtokollieren->setChecked(true);
        window.cbxAusgabeAnsagen->setCurrentIndex(2);
        window.cbxAusgabeEinzeltitel->setCurrentIndex(1);
        window.edtLautstaerkeAnsagen->setValue(60);
        window.btnOk->click();
    });
    const Options stored = readOptions();
    EXPECT_EQ(stored.announcementOutput, "pulsesink:zone2");
    EXPECT_EQ(stored.cueOutput, "pulsesink:pa");
    EXPECT_EQ(stored.listOutput, "pulsesink:usb");
    // The desktop's names are kept beside the stored names.
    EXPECT_EQ(stored.announcementOutputDescription, "Zone 2");
    EXPECT_EQ(stored.cueOutputDescription, "Pult");
    EXPECT_EQ(stored.listOutputDescription, "USB-Interface");
    EXPECT_EQ(stored.announcementVolumePercent, 60);
    EXPECT_TRUE(stored.matchLoudness);
    EXPECT_TRUE(stored.escapeEndsAnnouncement);
    EXPECT_TRUE(stored.logMusic);
    EXPECT_EQ(d.options(), stored);
    EXPECT_EQ(cuePlayer.output(), "pulsesink:pa");
    EXPECT_EQ(listPlayer.output(), "pulsesink:usb");
}

// A settings file that cannot be written: the error box says so, the window
// stays open with what was typed, and the desk keeps its options.
TEST_F(OptionsWindow, AFailedWriteKeepsTheWindowOpen) {
    folder.makeFolder(kSettings); // exists, but is no file to read or replace
    TfrmMusik& d = makeDesk();
    openFromMenu([](TfrmOptionen& window) {
        fill(window);
        window.btnOk->click();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.edtAusblendenAlle->value(), 3000);
    });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Trelvan-Control");
    EXPECT_TRUE(dialogs.messages[0].text.contains(folder.settingsFile()));
    EXPECT_EQ(d.options(), Options{});
}

} // namespace
