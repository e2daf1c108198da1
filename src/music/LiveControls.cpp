// Live controls over the two players: stop all with a fade (Escape), Stop
// with a fade when the options ask for it, and the desk's keys, which work
// from the desk and, forwarded, from the main window.
#include "music/LiveKeys.h"
#include "music/Musik.h"
#include "platform/ErrorBox.h"
#include "platform/media/Player.h"
#include "platform/media/SoundPlayer.h"

#include <QPushButton>
#include <QTimer>

namespace trelvan {
namespace {

// The ramp ends when the fade time has passed; the Stop comes a little later,
// so that a late timer never cuts off the last, quietest part of the fade.
constexpr qint64 kStopAfterFadeMs = 100;

const QString kStopAllHint = QStringLiteral("Esc: alle Musik ausblenden");

// A button's hint with its keys behind it: "stoppt den Song (F9, Esc: ...)".
void addKeysToHint(QPushButton* button, const QString& keys) {
    button->setToolTip(button->toolTip() + QStringLiteral(" (") + keys + QLatin1Char(')'));
}

} // namespace

void TfrmMusik::buildLiveControls() {
    for (CueControls& cue : cues) {
        addKeysToHint(cue.play, QStringLiteral("F%1").arg(5 + cue.index));
        addKeysToHint(cue.stop, QStringLiteral("F9, ") + kStopAllHint);
    }
    addKeysToHint(btnMediaPlayer2Start, QStringLiteral("F11"));
    addKeysToHint(btnMediaplayer2Stop, QStringLiteral("F11, ") + kStopAllHint);
    addKeysToHint(btnMediaPlayer2PausenMusikStart, QStringLiteral("F12"));
    addKeysToHint(btnMediaPlayer2PausenMusikStop, QStringLiteral("F12, ") + kStopAllHint);

    cueFadeTimer_ = new QTimer(this);
    cueFadeTimer_->setSingleShot(true);
    listFadeTimer_ = new QTimer(this);
    listFadeTimer_->setSingleShot(true);
    connect(cueFadeTimer_, &QTimer::timeout, this, [this] {
        // A cue started, restarted, stopped or ended meanwhile is not this fade's.
        if (cueDeck_.session() == cueFadeSession_)
            runHandler([this] { stopCues(); });
    });
    connect(listFadeTimer_, &QTimer::timeout, this, [this] {
        // Play, a double-click or Stop of a list in between ended the fade.
        if (listPlayerState.fadingOut)
            runHandler([this] { stopList(); });
    });
    liveKeys_ =
        std::make_unique<LiveKeyFilter>(this, [this](int key, Qt::KeyboardModifiers modifiers) {
            return liveKeyReleased(key, modifiers);
        });
}

bool TfrmMusik::liveKeyReleased(int key, Qt::KeyboardModifiers modifiers) {
    const LiveCommand command = liveCommandForKey(key, modifiers);
    runHandler([this, command] {
        switch (command) {
        case LiveCommand::PlayCue1:
        case LiveCommand::PlayCue2:
        case LiveCommand::PlayCue3:
        case LiveCommand::PlayCue4:
            keyPlayCue(cues[static_cast<int>(command) - static_cast<int>(LiveCommand::PlayCue1)]);
            break;
        case LiveCommand::StopCue:
            btnStopEroeffnungClick();
            break;
        case LiveCommand::ToggleBackgroundList:
            toggleList(backgroundList);
            break;
        case LiveCommand::ToggleBreakList:
            toggleList(breakList);
            break;
        case LiveCommand::StopAll:
            // With the option, the announcement stops too, and its command
            // goes on as after the announcement's end.
            if (options_.escapeEndsAnnouncement)
                endPlayingSound();
            stopAll();
            break;
        case LiveCommand::None:
            break;
        }
    });
    return command != LiveCommand::None;
}

// As the cue's Play button; while another cue plays (the Play buttons are
// then disabled) as a double-click on the cue's name: it takes over at once.
void TfrmMusik::keyPlayCue(CueControls& cue) {
    if (cue.play->isEnabled())
        playCue(cue);
    else
        restartCue(cue);
}

// One key for each list: its Stop while it plays; otherwise its Play, or,
// while the other list plays, a double-click on its selected entry.
void TfrmMusik::toggleList(ListControls& list) {
    if (list.stop->isEnabled())
        btnMediaplayer2StopClick();
    else if (otherList(list).stop->isEnabled())
        (&list == &backgroundList) ? ListBox1DblClick() : ListBox2DblClick();
    else
        (&list == &backgroundList) ? btnMediaPlayer2StartClick()
                                   : btnMediaPlayer2PausenMusikStartClick();
}

bool TfrmMusik::isCueFading() const {
    return cueFadeTimer_->isActive() && cueDeck_.session() == cueFadeSession_;
}

bool TfrmMusik::isListFading() const {
    return listFadeTimer_->isActive() && listPlayerState.fadingOut;
}

bool TfrmMusik::isFadingOut() const {
    return isCueFading() || isListFading();
}

void TfrmMusik::stopAll() {
    stopAll(options_.stopAllFadeMs);
}

// Each player on its own: a Stop's fade that runs when Escape comes ends at
// once, and music that plays unfaded still gets its fade.
void TfrmMusik::stopAll(qint64 fadeMs) {
    if (isCueFading())
        stopCues();
    else
        fadeOutCue(fadeMs);
    if (isListFading())
        stopList();
    else
        fadeOutList(fadeMs);
}

// The cue's Stop (button, F9): with the option, the cue fades out first; a
// second Stop during that fade stops it at once.
void TfrmMusik::stopCueOrFade() {
    if (!options_.fadeOnStop || isCueFading() || !fadeOutCue(options_.stopFadeMs))
        stopCues();
}

// The lists' Stop (buttons, F11/F12 on the playing list), as the cue's.
void TfrmMusik::stopListOrFade() {
    if (!options_.fadeOnStop || isListFading() || !fadeOutList(options_.stopFadeMs))
        stopList();
}

// False when no cue plays. A fade of no time is a Stop at once.
bool TfrmMusik::fadeOutCue(qint64 fadeMs) {
    if (cueDeck_.playingCue() < 0 || !MediaPlayer1.isOpen())
        return false;
    if (fadeMs <= 0) {
        stopCues();
        return true;
    }
    MediaPlayer1.rampVolume(0, fadeMs);
    cueFadeSession_ = cueDeck_.session();
    cueFadeTimer_->start(static_cast<int>(fadeMs + kStopAfterFadeMs));
    return true;
}

// False when no list plays. A fade of no time is a Stop at once.
bool TfrmMusik::fadeOutList(qint64 fadeMs) {
    if (!listPlayerState.playing || !MediaPlayer2.isOpen())
        return false;
    if (fadeMs <= 0) {
        stopList();
        return true;
    }
    MediaPlayer2.rampVolume(0, fadeMs);
    listPlayerState.fadingOut = true;
    prepareFollowingSong(); // a fading song is the last one
    listFadeTimer_->start(static_cast<int>(fadeMs + kStopAfterFadeMs));
    return true;
}

} // namespace trelvan
