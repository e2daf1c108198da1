/*
 * Turns periodic level readings into what a horizontal meter draws. LevelMeters' timer asks each
 * feed for a reading and whether its player plays. That feed's MeterBallistics folds both into a
 * MeterState, and the LevelMeter repaints only when that state differs. Stopping resets every
 * feed's ballistics and blanks its meter.
 */
#include "platform/widgets/LevelMeter.h"

#include <QDateTime>
#include <QPainter>
#include <algorithm>

namespace trelvan {

// A new reading count, or the first call (renewedAtMs_ still -1), restarts the stale clock. Once
// kStaleMs passes without a new count, the state keeps its floor defaults.
MeterState MeterBallistics::update(const MeterReading& reading, bool playing, qint64 nowMs) {
    if (reading.count != lastCount_ || renewedAtMs_ < 0) {
        lastCount_ = reading.count;
        renewedAtMs_ = nowMs;
    }
    MeterState state;
    if (nowMs - renewedAtMs_ <= kStaleMs) {
        state.rmsDb = reading.rmsDb;
        state.peakDb = reading.peakDb;
    }
    // A higher or equal peak replaces the held one, but a lower one only after kPeakHoldMs. With
    // -10 dB held at 1000 ms, a -20 dB peak takes over at 2600 ms but not at 2000.
    if (state.peakDb >= heldPeakDb_ || nowMs - heldAtMs_ > kPeakHoldMs) {
        heldPeakDb_ = state.peakDb;
        heldAtMs_ = nowMs;
    }
    state.heldPeakDb = heldPeakDb_;

    // The silence clock starts at the first quiet update while playing, and a louder peak or not
    // playing clears it.
    if (!playing || state.peakDb > kSilenceDb)
        silentSinceMs_ = -1;
    else if (silentSinceMs_ < 0)
        silentSinceMs_ = nowMs;
    state.silentTooLong = silentSinceMs_ >= 0 && nowMs - silentSinceMs_ >= kSilenceAlarmMs;
    return state;
}

LevelMeter::LevelMeter(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(40, 6);
}

void LevelMeter::showState(const MeterState& state) {
    // The timer calls this every 40 ms even when nothing moved, so a repaint is asked for only on
    // a visible change.
    const bool changed = state.rmsDb != state_.rmsDb || state.peakDb != state_.peakDb ||
                         state.heldPeakDb != state_.heldPeakDb ||
                         state.silentTooLong != state_.silentTooLong;
    state_ = state;
    if (changed)
        update();
}

namespace {

// The x of `db` on a meter of `width` pixels.
int xOf(double db, int width) {
    // Maps the level linearly from kLowestShownDb..0 onto 0..width, rounded to nearest: -18 dB on
    // 200 px gives 42/60 = 0.7, so x is 140.
    const double share =
        (std::clamp(db, LevelMeter::kLowestShownDb, 0.0) - LevelMeter::kLowestShownDb) /
        -LevelMeter::kLowestShownDb;
    return static_cast<int>(share * width + 0.5);
}

} // namespace

void LevelMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect();
    painter.fillRect(frame, QColor(0x20, 0x20, 0x20));
    const QRect inside = frame.adjusted(2, 2, -2, -2);
    const int width = inside.width();

    // The bar in its three zones, each drawn up to the mean level.
    const int level = xOf(state_.rmsDb, width);
    const struct {
        double fromDb;
        double toDb;
        QColor colour;
    } zones[] = {{kLowestShownDb, kYellowFromDb, QColor(0x20, 0xC0, 0x20)},
                 {kYellowFromDb, kRedFromDb, QColor(0xE0, 0xD0, 0x20)},
                 {kRedFromDb, 0.0, QColor(0xF0, 0x20, 0x20)}};
    for (const auto& zone : zones) {
        const int from = xOf(zone.fromDb, width);
        // Each zone stops at the mean. At -12 dB on 200 px (x 160), green fills 0..140, yellow
        // 140..160, and red (from 180) gets nothing.
        const int to = std::min(xOf(zone.toDb, width), level);
        if (to > from)
            painter.fillRect(QRect(inside.left() + from, inside.top(), to - from, inside.height()),
                             zone.colour);
    }
    // The peak and the held peak as thin lines; nothing at silence.
    painter.setPen(Qt::white);
    for (const double db : {state_.peakDb, state_.heldPeakDb}) {
        if (db > kLowestShownDb) {
            // 0 dB maps to width, one past the last column, so the line is pulled back inside.
            const int x = inside.left() + std::min(xOf(db, width), width - 1);
            painter.drawLine(x, inside.top(), x, inside.bottom());
        }
    }
    painter.setPen(
        QPen(state_.silentTooLong ? QColor(0xFF, 0x00, 0x00) : QColor(0x80, 0x80, 0x80), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(1, 1, -1, -1));
}

LevelMeters::LevelMeters(QObject* parent) : QObject(parent) {
    timer_.setInterval(40);
    connect(&timer_, &QTimer::timeout, this,
            [this] { refresh(QDateTime::currentMSecsSinceEpoch()); });
}

void LevelMeters::add(LevelMeter* meter, Reading reading, Playing playing) {
    feeds_.push_back({meter, std::move(reading), std::move(playing), {}});
}

void LevelMeters::setRunning(bool running) {
    if (running) {
        timer_.start();
        return;
    }
    // Fresh ballistics carry no old held peak or silence clock into the next start.
    timer_.stop();
    for (Feed& feed : feeds_) {
        feed.ballistics = {};
        feed.meter->showState({});
    }
}

void LevelMeters::refresh(qint64 nowMs) {
    for (Feed& feed : feeds_)
        feed.meter->showState(feed.ballistics.update(feed.reading(), feed.playing(), nowMs));
}

} // namespace trelvan
