#include "music/LiveKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace trelvan {

LiveCommand liveCommandForKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return LiveCommand::None;
    switch (key) {
    case Qt::Key_F5:
        return LiveCommand::PlayCue1;
    case Qt::Key_F6:
        return LiveCommand::PlayCue2;
    case Qt::Key_F7:
        return LiveCommand::PlayCue3;
    case Qt::Key_F8:
        return LiveCommand::PlayCue4;
    case Qt::Key_F9:
        return LiveCommand::StopCue;
    case Qt::Key_F11:
        return LiveCommand::ToggleBackgroundList;
    case Qt::Key_F12:
        return LiveCommand::ToggleBreakList;
    case Qt::Key_Escape:
        return LiveCommand::StopAll;
    default:
        return LiveCommand::None;
    }
}

LiveKeyFilter::LiveKeyFilter(QWidget* window, Handler handler)
    : window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

LiveKeyFilter::~LiveKeyFilter() {
    qApp->removeEventFilter(this);
}

bool LiveKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        // A key let go in another window is never seen here: forget them all.
        if (watched == window_)
            pressedHere_.clear();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // Only the controls' sightings count, not the native window's (a QWindow).
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (keyEvent->isAutoRepeat())
        return liveCommandForKey(keyEvent->key(), keyEvent->modifiers()) != LiveCommand::None;
    if (event->type() == QEvent::KeyPress) {
        pressedHere_.insert(keyEvent->key());
        return false;
    }
    return onRelease(keyEvent);
}

bool LiveKeyFilter::onRelease(QKeyEvent* keyEvent) {
    // A release travels up the parents and passes here for each: only its
    // first sight, with the press recorded, may give a command.
    if (!pressedHere_.remove(keyEvent->key()))
        return false;
    if (!handler_(keyEvent->key(), keyEvent->modifiers()))
        return false;
    keyEvent->accept();
    return true;
}

} // namespace trelvan
