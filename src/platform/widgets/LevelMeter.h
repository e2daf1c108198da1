#pragma once

#include "platform/media/LevelTap.h"

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace trelvan {

// What a meter shows: the mean level as a bar, the peak as a line, the
// highest peak of the last moments as a second line, and whether the player
// has been playing in silence for too long.
struct MeterState {
    double rmsDb = kMeterFloorDb;
    double peakDb = kMeterFloorDb;
    double heldPeakDb = kMeterFloorDb;
    bool silentTooLong = false;
};

// Turns a player's readings into what its meter shows. A reading that has
// not been renewed for a moment counts as silence (the player stopped or
// stalls); a peak is held for a while so the eye can catch it; a player that
// plays but sends only silence for 2 s is flagged (a broken output, a silent
// file).
class MeterBallistics {
public:
    static constexpr qint64 kStaleMs = 250;
    static constexpr qint64 kPeakHoldMs = 1500;
    static constexpr qint64 kSilenceAlarmMs = 2000;
    // Below this a player counts as silent: far under any music or speech.
    static constexpr double kSilenceDb = -70.0;

    // `playing`: the player has something to play now.
    MeterState update(const MeterReading& reading, bool playing, qint64 nowMs);

private:
    std::uint64_t lastCount_ = 0;
    qint64 renewedAtMs_ = -1;
    double heldPeakDb_ = kMeterFloorDb;
    qint64 heldAtMs_ = 0;
    qint64 silentSinceMs_ = -1;
};

// A horizontal level meter from -60 to 0 dBFS: green, yellow from -18 dB, red
// from -6 dB; its frame is red while the player plays in silence.
class LevelMeter : public QWidget {
public:
    static constexpr double kLowestShownDb = -60.0;
    static constexpr double kYellowFromDb = -18.0;
    static constexpr double kRedFromDb = -6.0;

    explicit LevelMeter(QWidget* parent = nullptr);

    void showState(const MeterState& state);
    const MeterState& state() const { return state_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MeterState state_;
};

// Feeds meters from their players about 25 times a second while running;
// stopped, the meters show silence and no timer runs.
class LevelMeters : public QObject {
public:
    using Reading = std::function<MeterReading()>;
    using Playing = std::function<bool()>;

    explicit LevelMeters(QObject* parent = nullptr);

    void add(LevelMeter* meter, Reading reading, Playing playing);
    void setRunning(bool running);
    bool isRunning() const { return timer_.isActive(); }
    // One look at every player, as the timer takes it.
    void refresh(qint64 nowMs);

private:
    struct Feed {
        LevelMeter* meter;
        Reading reading;
        Playing playing;
        MeterBallistics ballistics;
    };
    std::vector<Feed> feeds_;
    QTimer timer_;
};

} // namespace trelvan
