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
    : presses_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    switch (presses_.see(watched, event)) {
    case WindowKeyPresses::Seen::AutoRepeat:
        event->accept(); // a held key gives one command, at its real release
        return true;
    case WindowKeyPresses::Seen::Release:
        return handleRelease(static_cast<QKeyEvent*>(event));
    case WindowKeyPresses::Seen::Nothing:
        break;
    }
    return false;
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
