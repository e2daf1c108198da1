#pragma once

#include <QSet>

class QEvent;
class QObject;
class QWidget;

namespace trelvan {

// Tells, for an application-wide key filter, which key releases belong to one
// window: only a release whose press a control of the window received (or
// that auto-repeat continued there). The Enter or Escape that closes a message
// box on its press is released over the window below it and must give nothing
// there.
class WindowKeyPresses {
public:
    enum class Seen {
        Nothing,    // not a key event of the window, or a release of a press made elsewhere
        AutoRepeat, // a release of a held key, repeated by the window system
        Release,    // the real release of a key pressed in the window: a command may follow
    };

    explicit WindowKeyPresses(QWidget* window) : window_(window) {}

    // Called with every event the filter sees; `watched` is its receiver.
    Seen see(QObject* watched, QEvent* event);

private:
    QWidget* window_;
    QSet<int> pressedHere_; // keys pressed in the window and not yet released
};

} // namespace trelvan
