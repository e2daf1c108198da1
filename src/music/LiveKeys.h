#pragma once

#include "platform/KeyPresses.h"

#include <QObject>
#include <Qt>
#include <functional>

class QKeyEvent;
class QWidget;

namespace trelvan {

// The music desk's keys, for the operator whose eyes are on the arena. They
// lie apart from the test caller's keys (Enter, Space, Ctrl+Space, F1, F2,
// Alt+W, Alt+L) and type nothing into a field: F5..F8 the four cues in the
// desk's order, F9 stops the cue, F11 and F12 start or stop the background and
// the break list, Escape stops all music with a fade. F10 stays free: many
// desktops open the menu bar with it. With Ctrl, Alt or Meta held no key counts.
enum class LiveCommand {
    None,
    PlayCue1,
    PlayCue2,
    PlayCue3,
    PlayCue4,
    StopCue,
    ToggleBackgroundList,
    ToggleBreakList,
    StopAll,
};

LiveCommand liveCommandForKey(int key, Qt::KeyboardModifiers modifiers);

// Shows each key released in `window` to `handler`, provided the window also
// received the key's press: the Escape that closes a dialog or the chooser on
// its press, and a key pressed in another window, give nothing here. A release
// the handler took (returned true) goes no further; auto-repeated releases of
// such a key are swallowed, so a held key gives one command.
class LiveKeyFilter : public QObject {
public:
    using Handler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

    LiveKeyFilter(QWidget* window, Handler handler);
    ~LiveKeyFilter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onRelease(QKeyEvent* keyEvent);

    WindowKeyPresses presses_;
    Handler handler_;
};

} // namespace trelvan
