#include "platform/widgets/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace trelvan {
namespace {

const QString kKeeperName = QStringLiteral("trelvanFrameKeeper");

QSize decorationSize(const QWidget* window) {
    return window->frameGeometry().size() - window->size();
}

// Sizes the client again whenever the frame the window system draws around
// it changes size.
class FrameKeeper final : public QObject {
public:
    FrameKeeper(QWidget* window, const QRect& outer) : QObject(window), window_(window) {
        setObjectName(kKeeperName);
        setOuter(outer);
        window->installEventFilter(this);
    }

    void setOuter(const QRect& outer) {
        outer_ = withinScreenWidth(outer);
        applied_ = decorationSize(window_);
        window_->move(outer_.topLeft()); // a window's position is its frame's
        clientSize_ = outer_.size() - applied_;
        window_->resize(clientSize_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched != window_)
            return false;
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange)
            followFrame();
        // On X11 the window manager reports the frame a moment after the
        // window is mapped, without an event of its own: look again then.
        if (type == QEvent::Show)
            for (int delay : {0, 100, 300})
                QTimer::singleShot(delay, this, [this] { followFrame(); });
        return false;
    }

private:
    // A window placed for a wide screen is moved left on a narrow one, so that
    // its right-hand controls can be reached. The screen is the one the
    // rectangle lies on, so that a window placed on a second screen stays there.
    QRect withinScreenWidth(QRect outer) const {
        const QScreen* screen = QGuiApplication::screenAt(outer.center());
        if (!screen)
            screen = window_->screen();
        if (screen) {
            const QRect room = screen->availableGeometry();
            if (outer.right() > room.right())
                outer.moveLeft(std::max(room.left(), room.right() + 1 - outer.width()));
        }
        return outer;
    }

    void followFrame() {
        if (window_->windowState() != Qt::WindowNoState || !window_->isVisible())
            return;
        // Sized since by someone else (the operator, the program): theirs.
        if (window_->size() != clientSize_)
            return;
        if (decorationSize(window_) != applied_)
            setOuter(outer_);
    }

    QWidget* window_;
    QRect outer_;
    QSize applied_;    // the frame's share of the outer size last allowed for
    QSize clientSize_; // the client size last given
};

} // namespace

void setFrameGeometry(QWidget* window, const QRect& outer) {
    if (auto* keeper = window->findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly))
        static_cast<FrameKeeper*>(keeper)->setOuter(outer);
    else
        new FrameKeeper(window, outer);
}

} // namespace trelvan
