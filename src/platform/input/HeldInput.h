#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QKeyEvent;
class QWidget;

namespace trelvan {

// While it lives, the operator's input to one window (keys, mouse buttons,
// the wheel, its close box) is held back, and afterwards handed to the window
// in the order it came, as if it had waited in the window system: the window
// behaves as if it were busy, while the rest of the program runs. Keys for
// which `passes` says true act at once. A held Alt+letter that is the
// mnemonic of one of the window's buttons clicks it when it is handed on.
class HeldInput final : public QObject {
public:
    using Passes = std::function<bool(const QKeyEvent&)>;

    HeldInput(QWidget* window, Passes passes);
    ~HeldInput() override; // hands the held input on
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    bool isHeldKind(const QEvent& event) const;
    bool clickMnemonic(const QKeyEvent& key) const;

    QPointer<QWidget> window_;
    Passes passes_;
    std::vector<Held> held_;
};

} // namespace trelvan
