/*
 * Builds a frame with three labelled level meters, one row per player, and hands each meter to a
 * LevelMeters together with two callbacks: one gives the player's reading and one says whether the
 * player plays. The frame starts hidden. setOn shows it and sets the LevelMeters running, or hides
 * it and stops them.
 */
#include "app/ShowLevels.h"

#include "music/MusicDesk.h"
#include "platform/media/SoundPlayer.h"
#include "platform/widgets/LevelMeter.h"

#include <QGridLayout>
#include <QLabel>

namespace trelvan {
namespace {

// Reads one of the desk's two levels through a member-function pointer. While musicDesk() returns
// null, a default PlayerLevel stands in, so the meter callbacks can be called before the desk
// exists.
PlayerLevel deskLevel(PlayerLevel (MusicDesk::*level)() const) {
    const MusicDesk* desk = musicDesk();
    return desk ? (desk->*level)() : PlayerLevel{};
}

} // namespace

ShowLevels::ShowLevels(QWidget* parent) : QFrame(parent), meters_(new LevelMeters(this)) {
    auto* rows = new QGridLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setVerticalSpacing(2);
    const struct {
        QString name;
        LevelMeters::Reading reading;
        LevelMeters::Playing playing;
    } players[] = {
        {QStringLiteral("Ansage"), [] { return announcementLevels().reading(); }, soundIsPlaying},
        {QStringLiteral("Einzeltitel"), [] { return deskLevel(&MusicDesk::cueLevel).reading; },
         [] { return deskLevel(&MusicDesk::cueLevel).playing; }},
        {QStringLiteral("Listen"), [] { return deskLevel(&MusicDesk::listLevel).reading; },
         [] { return deskLevel(&MusicDesk::listLevel).playing; }},
    };
    int row = 0;
    for (const auto& player : players) {
        auto* name = new QLabel(player.name, this);
        auto* meter = new LevelMeter(this);
        meter->setAccessibleName(QStringLiteral("Pegel ") + player.name);
        rows->addWidget(name, row, 0);
        rows->addWidget(meter, row, 1);
        meters_->add(meter, player.reading, player.playing);
        ++row;
    }
    // Only the meter column stretches, so the names keep their width and the meters take the rest.
    rows->setColumnStretch(1, 1);
    setToolTip(QStringLiteral("Pegel am Ausgang jedes Players (-60 bis 0 dB)"));
    hide();
}

void ShowLevels::setOn(bool on) {
    setVisible(on);
    meters_->setRunning(on);
}

} // namespace trelvan
