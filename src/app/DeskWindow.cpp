#include "app/DeskWindow.h"

#include "music/Musik.h"
#include "platform/errors/ErrorBox.h"
#include "settings/DeskPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace trelvan {
namespace {

const QString kKeeperName = QStringLiteral("trelvanDeskPlaceKeeper");

// Stores the desk's place each time the operator closes it; a desk that was
// never shown has no place of its own to keep.
class PlaceKeeper final : public QObject {
public:
    explicit PlaceKeeper(TfrmMusik& desk) : QObject(&desk), desk_(desk) {
        setObjectName(kKeeperName);
        desk.installEventFilter(this);
    }

    bool shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &desk_)
            return false;
        if (event->type() == QEvent::Show)
            shown_ = true;
        if (event->type() == QEvent::Close)
            runHandler([this] { storeDeskPlace(desk_); });
        return false;
    }

private:
    TfrmMusik& desk_;
    bool shown_ = false;
};

} // namespace

void attachDeskToMainWindow(TfrmMusik& desk, QWidget& mainWindow) {
    desk.setParent(&mainWindow, desk.windowFlags() | Qt::Tool);
    // A place on a screen that is gone (a second screen unplugged) is not
    // used: the desk opens in the middle of the screen as without one.
    if (const std::optional<QRect> place = readDeskPlace();
        place && QGuiApplication::screenAt(place->center()))
        desk.placeAt(*place);
    new PlaceKeeper(desk);
}

void storeDeskPlace(const TfrmMusik& desk) {
    const auto* keeper = desk.findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly);
    if (keeper && static_cast<const PlaceKeeper*>(keeper)->shown())
        writeDeskPlace(desk.frameGeometry());
}

} // namespace trelvan
