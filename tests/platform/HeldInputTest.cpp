// Input held back while a window is busy: handed on afterwards in order, as
// from the window system, with the keys that pass acting at once.
#include "platform/input/HeldInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>

namespace trelvan {
namespace {

class HeldInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        button = new QPushButton(QStringLiteral("&Weiter"), &window);
        layout->addWidget(field);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return field->hasFocus(); }));
    }

    // Through the window system's door, as the operator's keys come.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    QWidget window;
    QLineEdit* field = nullptr;
    QPushButton* button = nullptr;
    int clicks = 0;
};

TEST_F(HeldInputTest, HeldInputIsHandedOnInOrderAndPassingKeysActAtOnce) {
    QList<int> passedKeys;
    std::optional<HeldInput> hold;
    hold.emplace(&window, [&](const QKeyEvent& event) {
        if (event.key() != Qt::Key_F5)
            return false;
        if (event.type() == QEvent::KeyRelease)
            passedKeys << event.key();
        return true;
    });
    key(Qt::Key_1);
    key(Qt::Key_F5);
    key(Qt::Key_2);
    key(Qt::Key_W, Qt::AltModifier); // the button's mnemonic
    const QPoint onButton = button->mapTo(&window, button->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, onButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(passedKeys, QList<int>{Qt::Key_F5}) << "a passing key acts at once";

    hold.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 2; }, 2000)) << clicks;
    EXPECT_EQ(field->text(), QStringLiteral("12"));

    field->setFocus(); // the click gave the button the focus
    key(Qt::Key_3);    // nothing held any more
    EXPECT_EQ(field->text(), QStringLiteral("123"));
}

// The close box given while the window is busy closes it afterwards.
TEST_F(HeldInputTest, CloseIsHeldToo) {
    std::optional<HeldInput> hold;
    hold.emplace(&window, nullptr);
    window.windowHandle()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    hold.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 2000));
}

} // namespace
} // namespace trelvan
