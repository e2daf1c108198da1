/*
 * Polls the current place on a timer and hands only changed places to a LatestFileWriter. held_ is
 * the place last handed over, or none when the file may not hold it, so unchanged looks write
 * nothing.
 */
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
    writer_.flush();
    // Flushed before the remove, so a write still pending cannot put the file back afterwards.
    QFile::remove(path_);
}

void ShowPlaceKeeper::look() {
    ++looks_;
    // A folder that takes no files loses only the place, never the show;
    // the next look writes it again.
    if (writer_.takeFailure())
        held_.reset();
    const ShowPlace place = currentPlace_();
    if (held_ && place == *held_)
        return;
    const bool onlyMoved = held_ && place.withoutPositions() == held_->withoutPositions();
    // With the default timing, a song that only plays on is written on about every fourth look: at
    // 250, 500 and 750 ms less than 1000 ms have passed.
    if (onlyMoved && sinceWrite_.elapsed() < timing_.positionWriteMs)
        return;
    writer_.write(showPlaceText(place));
    held_ = place;
    sinceWrite_.start();
}

} // namespace trelvan
