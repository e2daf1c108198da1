#include "platform/widgets/WindowFrame.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace trelvan;

namespace {

// The outer rectangle is the frame's: once the window system has put its
// frame around the shown window, the client is what is left inside.
TEST(WindowFrame, TheFrameGetsTheOuterRectangle) {
    QWidget window;
    const QRect outer(40, 30, 443, 557);
    setFrameGeometry(&window, outer);
    window.show();
    QApplication::processEvents();
    const QSize decoration = window.frameGeometry().size() - window.size();
    ASSERT_FALSE(decoration.isEmpty()) << "the window system draws no frame here";
    EXPECT_EQ(window.frameGeometry(), outer);
    EXPECT_EQ(window.size(), outer.size() - decoration);

    // A size the operator gives the window by hand stays.
    window.resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(300, 200));

    // A new outer rectangle replaces the old one.
    setFrameGeometry(&window, QRect(10, 20, 500, 400));
    QApplication::processEvents();
    EXPECT_EQ(window.frameGeometry(), QRect(10, 20, 500, 400));
}

// A window placed for a wide screen (the music desk at x = 256, 945 wide) is
// moved left on a narrow one, so that its right-hand controls stay reachable.
TEST(WindowFrame, AWindowPastTheScreensRightEdgeIsMovedLeft) {
    QWidget window;
    const QRect room = window.screen()->availableGeometry();
    setFrameGeometry(&window, QRect(room.right() - 100, 20, 400, 300));
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().right(), room.right());
    EXPECT_EQ(window.frameGeometry().size(), QSize(400, 300));
    EXPECT_EQ(window.frameGeometry().top(), 20);
}

} // namespace
