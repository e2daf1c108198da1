#include "app/ShowPlaceKeeper.h"

#include <QFile>

namespace trelvan {

ShowPlaceKeeper::ShowPlaceKeeper(QString path, std::function<ShowPlace()> currentPlace,
                                 Timing timing)
    : path_(std::move(path)), currentPlace_(std::move(currentPlace)), timing_(timing) {
    lookTimer_.setInterval(timing_.lookMs);
    connect(&lookTimer_, &QTimer::timeout, this, &ShowPlaceKeeper::look);
}

void ShowPlaceKeeper::start(const ShowPlace& held) {
    held_ = held;
    sinceWrite_.start();
    lookTimer_.start();
}

void ShowPlaceKeeper::finish() {
    lookTimer_.stop();
    QFile::remove(path_);
}

void ShowPlaceKeeper::look() {
    ++looks_;
    const ShowPlace place = currentPlace_();
    if (place == held_)
        return;
    const bool onlyMoved = place.withoutPositions() == held_.withoutPositions();
    if (onlyMoved && sinceWrite_.elapsed() < timing_.positionWriteMs)
        return;
    // A folder that takes no files loses only the place, never the show;
    // the next look tries again.
    if (!writeShowPlace(path_, place))
        return;
    held_ = place;
    sinceWrite_.start();
    ++writes_;
}

} // namespace trelvan
