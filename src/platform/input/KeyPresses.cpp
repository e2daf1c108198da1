#include "platform/input/KeyPresses.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace trelvan {

WindowKeyPresses::Seen WindowKeyPresses::see(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    case QEvent::WindowDeactivate:
        // A key let go in another window is never seen here: forget them all.
        if (watched == window_)
            pressedHere_.clear();
        return Seen::Nothing;
    default:
        return Seen::Nothing;
    }
    // A key event passes the native window (a QWindow) before the focused
    // control; only the controls' sightings count.
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return Seen::Nothing;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const bool inWindow = widget->window() == window_;
    if (event->type() == QEvent::KeyPress) {
        if (inWindow)
            pressedHere_.insert(keyEvent->key());
        return Seen::Nothing;
    }
    // X11 repeats a held key as release/press pairs marked auto-repeat.
    if (keyEvent->isAutoRepeat())
        return inWindow ? Seen::AutoRepeat : Seen::Nothing;
    // A release travels up the parents and passes here for each: only its
    // first sight in the window, with the press recorded, counts.
    const bool pressedInWindow = pressedHere_.remove(keyEvent->key());
    return inWindow && pressedInWindow ? Seen::Release : Seen::Nothing;
}

KeyReleaseFilter::KeyReleaseFilter(QWidget* window, KeyTest handler, KeyTest takesRepeatsOf)
    : presses_(window), handler_(std::move(handler)), takesRepeatsOf_(std::move(takesRepeatsOf)) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyReleaseFilter::~KeyReleaseFilter() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyReleaseFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (presses_.see(watched, event)) {
    case WindowKeyPresses::Seen::AutoRepeat:
        if (!takesRepeat(*static_cast<QKeyEvent*>(event)))
            return false;
        event->accept();
        return true;
    case WindowKeyPresses::Seen::Release:
        return handleRelease(static_cast<QKeyEvent*>(event));
    case WindowKeyPresses::Seen::Nothing:
        break;
    }
    return false;
}

bool KeyReleaseFilter::takesRepeat(const QKeyEvent& keyEvent) const {
    return !takesRepeatsOf_ || takesRepeatsOf_(keyEvent.key(), keyEvent.modifiers());
}

bool KeyReleaseFilter::handleRelease(QKeyEvent* keyEvent) {
    if (!handler_(keyEvent->key(), keyEvent->modifiers()))
        return false;
    // Accepted, so the release does not travel on to the parent controls.
    keyEvent->accept();
    return true;
}

} // namespace trelvan
