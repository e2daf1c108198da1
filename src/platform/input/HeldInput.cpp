#include "platform/input/HeldInput.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>

namespace trelvan {

HeldInput::HeldInput(QWidget* window, Passes passes) : window_(window), passes_(std::move(passes)) {
    QCoreApplication::instance()->installEventFilter(this);
}

HeldInput::~HeldInput() {
    QCoreApplication::instance()->removeEventFilter(this);
    for (Held& held : held_) {
        if (!held.receiver)
            continue;
        const auto* key = held.event->type() == QEvent::KeyPress
                              ? static_cast<const QKeyEvent*>(held.event.get())
                              : nullptr;
        if (key && clickMnemonic(*key))
            continue;
        // Posted, not sent: the command that held the input ends first, then
        // the window takes its input in order, as from the window system.
        QCoreApplication::postEvent(held.receiver, held.event.release());
    }
}

bool HeldInput::isHeldKind(const QEvent& event) const {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return !passes_ || !passes_(static_cast<const QKeyEvent&>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
    if (!window_)
        return false;
    // A key is offered as a shortcut to the focused control before it is
    // pressed: taken here, no mnemonic or menu acts now, and the key press
    // itself comes to be held.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window_ &&
            (!passes_ || !passes_(static_cast<const QKeyEvent&>(*event)))) {
            event->accept();
            return true;
        }
        return false;
    }
    // Input reaches the window's native window first, which hands it to the
    // control under the mouse or with the focus; held there, it is handed on
    // the same way afterwards.
    if (watched != window_->windowHandle() || !isHeldKind(*event))
        return false;
    held_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

bool HeldInput::clickMnemonic(const QKeyEvent& key) const {
    if (!window_ || !(key.modifiers() & Qt::AltModifier))
        return false;
    const QKeySequence pressed(key.keyCombination());
    for (QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
        // Only the window's own: a tool window it holds has its own input.
        if (button->window() == window_ && button->isVisible() && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == pressed) {
            button->animateClick();
            return true;
        }
    }
    return false;
}

} // namespace trelvan
