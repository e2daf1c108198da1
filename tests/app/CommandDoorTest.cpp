/*
 * Checks how keys become show commands and how a CommandDoor delivers them. showCommandForKey and
 * clickerCommandForKey map a key and its modifiers to a step command, a live command or an empty
 * command. The door clicks the button its lookup returns for a step command, or hands a live
 * command to the desk its provider returns. give reports whether anyone took the command.
 */
#include "app/CommandDoor.h"
#include "music/MusicDesk.h"

#include "RecordingShow.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace trelvan {
namespace {

TEST(CommandDoor, EachKeyOfTheMainWindowGivesItsCommand) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        ShowCommand command;
    };
    // An empty command ({}) is expected wherever a key belongs to neither the test caller nor the
    // desk.
    const Case cases[] = {
        {Qt::Key_Return, {}, {StepCommand::Begin, LiveCommand::None}},
        {Qt::Key_Enter, Qt::KeypadModifier, {StepCommand::Begin, LiveCommand::None}},
        {Qt::Key_Space, {}, {StepCommand::Next, LiveCommand::None}},
        {Qt::Key_Space, Qt::ControlModifier, {StepCommand::Repeat, LiveCommand::None}},
        {Qt::Key_F1, {}, {StepCommand::RepeatFrom, LiveCommand::None}},
        {Qt::Key_F2, Qt::ShiftModifier, {StepCommand::Repeat, LiveCommand::None}},
        {Qt::Key_F5, {}, {StepCommand::None, LiveCommand::PlayCue1}},
        {Qt::Key_F8, {}, {StepCommand::None, LiveCommand::PlayCue4}},
        {Qt::Key_F9, {}, {StepCommand::None, LiveCommand::StopCue}},
        {Qt::Key_F11, {}, {StepCommand::None, LiveCommand::ToggleBackgroundList}},
        {Qt::Key_F12, {}, {StepCommand::None, LiveCommand::ToggleBreakList}},
        {Qt::Key_Escape, {}, {StepCommand::None, LiveCommand::StopAll}},
        // Neither window's: the desk's keys count only without Ctrl, Alt or Meta.
        {Qt::Key_F5, Qt::ControlModifier, {}},
        {Qt::Key_Escape, Qt::AltModifier, {}},
        {Qt::Key_Return, Qt::ControlModifier, {}},
        {Qt::Key_F10, {}, {}},
        {Qt::Key_A, {}, {}},
    };
    // The key and modifiers are printed with a failure, since the cases carry no names.
    for (const Case& c : cases) {
        EXPECT_EQ(showCommandForKey(c.key, c.modifiers), c.command)
            << "key " << c.key << " modifiers " << c.modifiers.toInt();
    }
}

// A presenter's clicker: its page keys step the test, its screen button stops
// all music; with any modifier, or its other keys, it gives nothing.
TEST(CommandDoor, EachKeyOfAClickerGivesItsCommand) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        ShowCommand command;
    };
    // Only the bare keys count. Shift on a page key or Ctrl on B gives nothing, as do F5 and
    // Space, which belong to the main window's set.
    const Case cases[] = {
        {Qt::Key_PageDown, {}, {StepCommand::Next, LiveCommand::None}},
        {Qt::Key_PageUp, {}, {StepCommand::Repeat, LiveCommand::None}},
        {Qt::Key_B, {}, {StepCommand::None, LiveCommand::StopAll}},
        {Qt::Key_Period, {}, {StepCommand::None, LiveCommand::StopAll}},
        {Qt::Key_PageDown, Qt::ShiftModifier, {}},
        {Qt::Key_B, Qt::ControlModifier, {}},
        {Qt::Key_F5, {}, {}},
        {Qt::Key_Space, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clickerCommandForKey(c.key, c.modifiers), c.command)
            << "key " << c.key << " modifiers " << c.modifiers.toInt();
    }
}

using test::RecordingDesk;

// The test caller's commands are its buttons' clicks, so a disabled button
// takes none; the desk's go to the desk; nothing is taken without a taker.
TEST(CommandDoor, ACommandReachesItsButtonOrTheDeskAndNothingElse) {
    std::map<StepCommand, QPushButton*> buttons;
    std::map<StepCommand, int> clicks;
    QPushButton begin, next, repeat;
    for (auto [command, button] :
         {std::pair{StepCommand::Begin, &begin}, std::pair{StepCommand::Next, &next},
          std::pair{StepCommand::Repeat, &repeat}}) {
        buttons[command] = button;
        QObject::connect(button, &QPushButton::clicked,
                         [&clicks, command = command] { ++clicks[command]; });
    }
    // Repeat is disabled to show that a disabled button takes no command.
    repeat.setEnabled(false);
    RecordingDesk desk;
    // The provider reads this pointer at each give, so setting it to null later removes the desk.
    MusicDesk* deskNow = &desk;
    CommandDoor door(
        [&](StepCommand command) -> QAbstractButton* {
            const auto found = buttons.find(command);
            return found == buttons.end() ? nullptr : found->second;
        },
        [&] { return deskNow; });

    EXPECT_TRUE(door.give({StepCommand::Begin, LiveCommand::None}));
    EXPECT_TRUE(door.give({StepCommand::Next, LiveCommand::None}));
    EXPECT_TRUE(door.give({StepCommand::Next, LiveCommand::None}));
    EXPECT_FALSE(door.give({StepCommand::Repeat, LiveCommand::None}));     // disabled
    // RepeatFrom has no entry in the map, so the lookup returns null and give returns false.
    EXPECT_FALSE(door.give({StepCommand::RepeatFrom, LiveCommand::None})); // no button
    EXPECT_EQ(clicks[StepCommand::Begin], 1);
    EXPECT_EQ(clicks[StepCommand::Next], 2);
    EXPECT_EQ(clicks[StepCommand::Repeat], 0);

    EXPECT_TRUE(door.give({StepCommand::None, LiveCommand::PlayCue3}));
    EXPECT_TRUE(door.give({StepCommand::None, LiveCommand::StopAll}));
    // An empty command is taken by neither the buttons nor the desk.
    EXPECT_FALSE(door.give({}));
    // The desk receives the live commands in the order they were given.
    EXPECT_EQ(desk.given, (std::vector{LiveCommand::PlayCue3, LiveCommand::StopAll}));

    deskNow = nullptr;
    // Without a desk, a live command is refused and the desk records nothing more.
    EXPECT_FALSE(door.give({StepCommand::None, LiveCommand::StopCue}));
    EXPECT_EQ(desk.given.size(), 2u);
    EXPECT_EQ(clicks[StepCommand::Begin], 1); // a desk's command clicks no button
}

} // namespace
} // namespace trelvan
