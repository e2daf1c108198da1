// The music desk as a tool window of the main window, opened where the
// operator left it.
#include "app/DeskWindow.h"
#include "FakeDialogs.h"
#include "RecordingPlayer.h"
#include "TempProgramFolder.h"
#include "music/Musik.h"
#include "settings/DeskPlace.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace trelvan;
using namespace trelvan::test;

namespace {

class DeskWindow : public ::testing::Test {
protected:
    // A desk attached to the main window, as the start makes it; owned by it.
    TfrmMusik& attachDesk() {
        auto* desk = new TfrmMusik(cuePlayer, listPlayer);
        attachDeskToMainWindow(*desk, mainWindow);
        return *desk;
    }
    QByteArray settings() const { return folder.read("trelvan-control.INI"); }

    TempProgramFolder folder;
    FakeDialogs dialogs;
    RecordingPlayer cuePlayer;
    RecordingPlayer listPlayer;
    QMainWindow mainWindow;
};

// A tool window of the main window stays in front of it; it is no window of
// its own on the task bar.
TEST_F(DeskWindow, TheDeskStaysInFrontOfTheMainWindow) {
    mainWindow.showMaximized();
    TfrmMusik& desk = attachDesk();
    desk.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desk));
    EXPECT_EQ(desk.parentWidget(), &mainWindow);
    EXPECT_EQ(desk.windowType(), Qt::Tool);
    ASSERT_NE(desk.windowHandle(), nullptr);
    EXPECT_EQ(desk.windowHandle()->transientParent(), mainWindow.windowHandle());
    EXPECT_NE(desk.font(), mainWindow.font()) << "the desk keeps its own font";
}

// Closed, the desk's place is stored; the next start opens it there. Until it
// has been shown, nothing is stored and the desk opens as it always did.
TEST_F(DeskWindow, ThePlaceIsKeptFromOneStartToTheNext) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        TfrmMusik& desk = attachDesk();
        storeDeskPlace(desk);
        EXPECT_FALSE(settings().contains("MusikFenster")) << "never shown";
        desk.show();
        const QRect moved(screen.left() + 20, screen.top() + 30, 700, 500);
        desk.placeAt(moved);
        QApplication::processEvents();
        desk.close();
        EXPECT_TRUE(settings().contains(
            "[Optionen]\r\nMusikFenster=" + QByteArray::number(desk.frameGeometry().x()) + ","))
            << settings().constData();
        EXPECT_EQ(readDeskPlace(), desk.frameGeometry());
        delete &desk;
    }
    const std::optional<QRect> stored = readDeskPlace();
    ASSERT_TRUE(stored);
    TfrmMusik& next = attachDesk();
    next.show();
    QApplication::processEvents();
    EXPECT_EQ(next.frameGeometry(), *stored);
}

TEST_F(DeskWindow, AnUnusablePlaceGivesTheCentredDesk) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QByteArray value;
        bool readable;
    };
    const Case cases[] = {
        {"on a screen that is gone", QByteArray::number(screen.right() + 2000) + ",10,945,702",
         true},
        {"too small", "10,10,50,40", false},
        {"not four numbers", "10,10,945", false},
        {"no number", "links,10,945,702", false},
    };
    const auto shownPlace = [this] {
        TfrmMusik& desk = attachDesk();
        desk.show();
        QApplication::processEvents();
        const QRect place = desk.frameGeometry();
        delete &desk;
        return place;
    };
    const QRect asEver = shownPlace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("trelvan-control.INI", "[Optionen]\r\nMusikFenster=" + c.value + "\r\n");
        EXPECT_EQ(readDeskPlace().has_value(), c.readable);
        EXPECT_EQ(shownPlace(), asEver);
    }
}

} // namespace
