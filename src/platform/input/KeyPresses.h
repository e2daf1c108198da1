#pragma once

#include <QObject>
#include <QSet>
#include <Qt>
#include <functional>

class QEvent;
class QKeyEvent;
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

// Shows every key released in one window to a handler before the focused
// control sees it, provided the window also received the key's press (see
// WindowKeyPresses). A release the handler took (returned true) goes no
// further. Auto-repeated releases of a held key that `takesRepeatsOf` names
// (every key when it is not given) are swallowed unseen, so a held key gives
// one command, at its real release.
class KeyReleaseFilter : public QObject {
public:
    using KeyTest = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

    KeyReleaseFilter(QWidget* window, KeyTest handler, KeyTest takesRepeatsOf = {});
    ~KeyReleaseFilter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takesRepeat(const QKeyEvent& keyEvent) const;
    bool handleRelease(QKeyEvent* keyEvent);

    WindowKeyPresses presses_;
    KeyTest handler_;
    KeyTest takesRepeatsOf_;
};

} // namespace trelvan
