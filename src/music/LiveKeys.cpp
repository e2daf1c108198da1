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
    : presses_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

LiveKeyFilter::~LiveKeyFilter() {
    qApp->removeEventFilter(this);
}

bool LiveKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (presses_.see(watched, event)) {
    case WindowKeyPresses::Seen::AutoRepeat: {
        // A held key of ours gives one command, at its real release.
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        return liveCommandForKey(keyEvent->key(), keyEvent->modifiers()) != LiveCommand::None;
    }
    case WindowKeyPresses::Seen::Release:
        return onRelease(static_cast<QKeyEvent*>(event));
    case WindowKeyPresses::Seen::Nothing:
        break;
    }
    return false;
}

bool LiveKeyFilter::onRelease(QKeyEvent* keyEvent) {
    if (!handler_(keyEvent->key(), keyEvent->modifiers()))
        return false;
    keyEvent->accept();
    return true;
}

} // namespace trelvan
