// Live controls over the two players: stop all with a fade (Escape), Stop
// with a fade when the options ask for it, and the desk's keys, which work
// from the desk and, forwarded, from the main window.
#include "music/DeskRules.h"
#include "music/LiveKeys.h"
#include "music/Musik.h"
#include "platform/errors/ErrorBox.h"
#include "platform/input/KeyPresses.h"
#include "platform/media/Player.h"
#include "platform/media/SoundPlayer.h"

#include <QPushButton>
#include <QTimer>

namespace trelvan {
namespace {

const QString kStopAllHint = QStringLiteral("Esc: alle Musik ausblenden");

// A button's hint with its keys behind it: "stoppt den Song (F9, Esc: ...)".
void addKeysToHint(QPushButton* button, const QString& keys) {
    button->setToolTip(button->toolTip() + QStringLiteral(" (") + keys + QLatin1Char(')'));
}

// A fade's timer on the clock; its end runs as a handler, so that an error
// of the Stop it brings goes to the error box.
class DeskFadeTimer final : public FadeTimer {
public:
    explicit DeskFadeTimer(std::function<void()> ended) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout,
                         [ended = std::move(ended)] { runHandler(ended); });
    }
    void start(qint64 ms) override { timer_.start(static_cast<int>(ms)); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<FadeTimer> deskFadeTimer(std::function<void()> ended) {
    return std::make_unique<DeskFadeTimer>(std::move(ended));
}

void TfrmMusik::buildLiveControls() {
    for (CueControls& cue : cues) {
        addKeysToHint(cue.play, QStringLiteral("F%1").arg(5 + cue.index));
        addKeysToHint(cue.stop, QStringLiteral("F9, ") + kStopAllHint);
    }
    addKeysToHint(btnMediaPlayer2Start, QStringLiteral("F11"));
    addKeysToHint(btnMediaplayer2Stop, QStringLiteral("F11, ") + kStopAllHint);
    addKeysToHint(btnMediaPlayer2PausenMusikStart, QStringLiteral("F12"));
    addKeysToHint(btnMediaPlayer2PausenMusikStop, QStringLiteral("F12, ") + kStopAllHint);

    // Only the desk's own keys: a held key of ours gives one command, at its
    // real release; other keys repeat in the fields as usual.
    liveKeys_ = std::make_unique<KeyReleaseFilter>(
        this,
        [this](int key, Qt::KeyboardModifiers modifiers) {
            return liveKeyReleased(key, modifiers);
        },
        [](int key, Qt::KeyboardModifiers modifiers) {
            return liveCommandForKey(key, modifiers) != LiveCommand::None;
        });
}

bool TfrmMusik::liveKeyReleased(int key, Qt::KeyboardModifiers modifiers) {
    const LiveCommand command = liveCommandForKey(key, modifiers);
    if (command == LiveCommand::None)
        return false;
    giveDeskCommand(command);
    return true;
}

void TfrmMusik::giveDeskCommand(LiveCommand command) {
    if (giveCommand)
        giveCommand(command);
    else
        runLiveCommand(command);
}

void TfrmMusik::runLiveCommand(LiveCommand command) {
    runHandler([this, command] {
        switch (command) {
        case LiveCommand::PlayCue1:
        case LiveCommand::PlayCue2:
        case LiveCommand::PlayCue3:
        case LiveCommand::PlayCue4:
            keyPlayCue(cues[cueIndex(command, LiveCommand::PlayCue1)]);
            break;
        case LiveCommand::RestartCue1:
        case LiveCommand::RestartCue2:
        case LiveCommand::RestartCue3:
        case LiveCommand::RestartCue4:
            restartCue(cues[cueIndex(command, LiveCommand::RestartCue1)]);
            break;
        case LiveCommand::StopCue:
            btnStopEroeffnungClick();
            break;
        case LiveCommand::StartBackgroundList:
            btnMediaPlayer2StartClick();
            break;
        case LiveCommand::StartBreakList:
            btnMediaPlayer2PausenMusikStartClick();
            break;
        case LiveCommand::StopList:
            btnMediaplayer2StopClick();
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

bool TfrmMusik::isFadingOut() const {
    return rules_->fades.isFadingOut();
}

void TfrmMusik::stopAll() {
    stopAll(options_.stopAllFadeMs);
}

void TfrmMusik::stopAll(qint64 fadeMs) {
    rules_->fades.stopAll(fadeMs);
}

void TfrmMusik::stopCueOrFade() {
    rules_->fades.stopCueOrFade(options_.fadeOnStop, options_.stopFadeMs);
}

void TfrmMusik::stopListOrFade() {
    rules_->fades.stopListOrFade(options_.fadeOnStop, options_.stopFadeMs);
}

} // namespace trelvan
