#include "testcaller/KeyCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace trelvan {

StepCommand commandForReleasedKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::ControlModifier))
        return key == Qt::Key_Space ? StepCommand::Repeat : StepCommand::None;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return StepCommand::Begin;
    case Qt::Key_Space:
        return StepCommand::Next;
    case Qt::Key_F1:
        return StepCommand::RepeatFrom;
    case Qt::Key_F2:
        return StepCommand::Repeat;
    default:
        return StepCommand::None;
    }
}

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    case QEvent::WindowDeactivate:
        // A key let go in another window is never seen here: forget them all.
        if (watched == window_)
            pressedHere_.clear();
        return false;
    default:
        return false;
    }
    // A key event passes the native window (a QWindow) before the focused
    // control; only the controls' sightings count.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const bool inWindow = widget->window() == window_;
    if (event->type() == QEvent::KeyPress) {
        if (inWindow)
            pressedHere_.insert(keyEvent->key());
        return false;
    }
    if (keyEvent->isAutoRepeat())
        // X11 repeats a held key as release/press pairs marked auto-repeat.
        return inWindow ? (keyEvent->accept(), true) : false;
    // A release travels up the parents and passes here for each: only its
    // first sight in the window (with the press recorded) may give a command.
    const bool pressedInWindow = pressedHere_.remove(keyEvent->key());
    if (!inWindow || !pressedInWindow)
        return false;
    return handleRelease(keyEvent);
}

bool KeyPreview::handleRelease(QKeyEvent* keyEvent) {
    int key = keyEvent->key();
    handler_(key, keyEvent->modifiers());
    if (key != 0)
        return false;
    // Accepted, so the release does not travel on to the parent controls.
    keyEvent->accept();
    return true;
}

} // namespace trelvan
