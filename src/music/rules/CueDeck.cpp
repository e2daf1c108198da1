#include "music/rules/CueDeck.h"
#include "platform/errors/Exceptions.h"
#include "platform/media/Player.h"

#include <QCoreApplication>

namespace trelvan {

CueDeck::CueDeck(Player& player, CueFiles& files, CueDisplay& display)
    : player_(player), files_(files), display_(display) {}

void CueDeck::play(int cue) {
    const QString chosen = files_.chosenFile(cue);
    // A copy that cannot be written throws: nothing plays and the error box says why.
    const bool copied = files_.makeWorkingCopy(chosen, cue);
    // Errors name the chosen file: the operator cannot act on the copy's name.
    player_.setWorkingCopy(files_.workingCopy(cue), chosen);
    if (!copied) {
        // A chosen file that has gone (a USB stick pulled) is said at once: a
        // cue that silently does nothing leaves the arena waiting.
        if (!chosen.isEmpty()) {
            display_.showMissingFiles();
            throw EFOpenError(chosen);
        }
        return; // no file chosen: nothing plays, nothing is said
    }
    const quint64 session = ++session_;

    playingMatchDb_ = files_.matchingGainDb(chosen);
    player_.setTrimDb(files_.trimDb(cue) + playingMatchDb_);
    display_.applyVolume(); // the cue's first sound already at the bar's level
    player_.open();         // throws with the media system's text; the display stays idle
    player_.play();
    display_.applyVolume();
    display_.showPosition();
    QCoreApplication::processEvents();
    // A very short cue may have ended, or another one started, while events
    // went through; then this cue must not be shown as playing.
    if (session != session_ || !player_.isOpen())
        return;
    playing_ = cue;
    display_.showPlaying(cue);
}

void CueDeck::stop() {
    ++session_;
    if (player_.isOpen())
        player_.stop();
    player_.close();
    showIdle();
    files_.removeWorkingCopies();
}

void CueDeck::restart(int cue) {
    stop();
    // A notice of the play just cut off is handled here, before the new play:
    // handled after it, its reset would silence the new cue.
    QCoreApplication::processEvents();
    play(cue);
}

void CueDeck::notice() {
    // A play that failed (its output gone while it played) is said once the
    // deck is idle again, so the operator can start the next cue at once.
    const QString failure = player_.error() > 0 ? player_.errorMessage() : QString();
    ++session_;
    showIdle();
    player_.close();
    QCoreApplication::processEvents();
    files_.removeWorkingCopies();
    QCoreApplication::processEvents();
    if (!failure.isEmpty())
        display_.tellError(failure);
}

void CueDeck::trimChanged(int cue) {
    if (playing_ == cue)
        player_.setTrimDb(files_.trimDb(cue) + playingMatchDb_);
}

void CueDeck::showIdle() {
    playing_ = -1;
    display_.showIdle();
}

} // namespace trelvan
