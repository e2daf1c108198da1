// The four show cues on the cue player: choosing a cue's file, playing it
// from its working copy, stopping, restarting and the display of the cue that
// plays.
#include "music/CuePlayers.h"
#include "music/PlayerDisplay.h"
#include "platform/FileCopy.h"
#include "platform/WidgetLook.h"

#include "music/MusicLog.h"
#include "music/Musik.h"
#include "platform/Colours.h"
#include "platform/Exceptions.h"
#include "platform/ProgramFolder.h"
#include "platform/media/Player.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace trelvan {

QString cueWorkingCopy(int cueIndex) {
    return programFolder() + QStringLiteral("xc%1.mp3").arg(cueIndex + 1);
}

bool makeCueWorkingCopy(const QString& source, int cueIndex) {
    return copyReplacing(source, cueWorkingCopy(cueIndex));
}

void deleteCueWorkingCopies() {
    for (int i = 0; i < kCueCount; ++i)
        removeFile(cueWorkingCopy(i));
}

// --- the named handlers, one per cue ---------------------------------------

void TfrmMusik::btnAuswahlEroeffnungClick() {
    chooseCue(cues[0]);
}
void TfrmMusik::btnAuswahlEinrittClick() {
    chooseCue(cues[1]);
}
void TfrmMusik::btnAuswahlSiegerClick() {
    chooseCue(cues[2]);
}
void TfrmMusik::btnAuswahlEhrenrundeClick() {
    chooseCue(cues[3]);
}

void TfrmMusik::btnPlayEroeffnungClick() {
    playCue(cues[0]);
}
void TfrmMusik::btnPlayEinrittClick() {
    playCue(cues[1]);
}
void TfrmMusik::btnPlaySiegerClick() {
    playCue(cues[2]);
}
void TfrmMusik::btnPlayEhrenrundeClick() {
    playCue(cues[3]);
}

void TfrmMusik::btnStopEroeffnungClick() {
    stopCueOrFade();
}

void TfrmMusik::edtEroeffnungDblClick() {
    restartCue(cues[0]);
}
void TfrmMusik::edtEinrittDblClick() {
    restartCue(cues[1]);
}
void TfrmMusik::edtSieferfanfareDblClick() {
    restartCue(cues[2]);
}
void TfrmMusik::edtEhrenrundeDblClick() {
    restartCue(cues[3]);
}

// --- the shared implementation --------------------------------------------

void TfrmMusik::chooseCue(CueControls& cue) {
    const std::optional<QString> chosen = dialogs().openFile(*cue.dialog);
    if (!chosen)
        return;
    // A cue that plays goes on with its copy; the new file plays from the next Play.
    CuePath[cue.index] = *chosen;
    cue.edit->setText(fileNamePart(*chosen));
    showMissingCueFiles();
    SaveMusicSettings();
}

void TfrmMusik::playCue(CueControls& cue) {
    // A copy that cannot be written throws: nothing plays and the error box says why.
    const bool copied = makeCueWorkingCopy(CuePath[cue.index], cue.index);
    // Errors name the chosen file: the operator cannot act on the copy's name.
    MediaPlayer1.setWorkingCopy(cueWorkingCopy(cue.index), CuePath[cue.index]);
    if (!copied) {
        // A chosen file that has gone (a USB stick pulled) is said at once:
        // a cue that silently does nothing leaves the arena waiting.
        if (!CuePath[cue.index].isEmpty()) {
            showMissingCueFiles();
            throw EFOpenError(CuePath[cue.index]);
        }
        return; // no file chosen: nothing plays, nothing is said
    }
    const quint64 session = ++cueSession_;

    playingCueMatchDb_ = matchingGainDb(CuePath[cue.index]);
    MediaPlayer1.setTrimDb(CueTrimDb[cue.index] + playingCueMatchDb_);
    TrackBarPlayer1Change(); // the cue's first sound already at the bar's level
    MediaPlayer1.open();     // throws with the media system's text; the display stays idle
    MediaPlayer1.play();
    TrackBarPlayer1Change();
    Timer1Timer();
    QCoreApplication::processEvents();
    // A very short cue may have ended, or another one started, while events
    // went through; then this cue must not be shown as playing.
    if (session != cueSession_ || !MediaPlayer1.isOpen())
        return;

    for (CueControls& each : cues)
        each.play->setEnabled(false);
    cue.stop->setEnabled(true);
    cue.progress->show();
    cue.progress->setMaximum(progressValue(MediaPlayer1.trackLength()));
    cue.progress->setValue(progressValue(MediaPlayer1.position()));
    Timer1->start();
    showCuePlaying(cue);
}

void TfrmMusik::stopCues() {
    ++cueSession_;
    if (MediaPlayer1.isOpen())
        MediaPlayer1.stop();
    MediaPlayer1.close();
    showCuesIdle();
    deleteCueWorkingCopies();
}

void TfrmMusik::restartCue(CueControls& cue) {
    stopCues();
    // A notice of the play just cut off is handled here, before the new play:
    // handled after it, its reset would silence the new cue.
    QCoreApplication::processEvents();
    playCue(cue);
}

// A cue whose chosen file is not there is marked before its Play is
// needed: its field red, the hint naming the path looked for.
void TfrmMusik::showMissingCueFiles() {
    for (CueControls& cue : cues) {
        const QString& path = CuePath[cue.index];
        const bool missing = !path.isEmpty() && !QFileInfo(path).isFile();
        cue.edit->setStyleSheet(
            missing ? QStringLiteral("QLineEdit { background: %1; }").arg(colours::kRed.name())
                    : QString());
        cue.edit->setToolTip(missing ? QStringLiteral("Datei nicht gefunden: ") + path : QString());
    }
}

void TfrmMusik::MediaPlayer1Notify() {
    // A play that failed (its output gone while it played) is said once the
    // desk is idle again, so the operator can start the next cue at once.
    const QString failure = MediaPlayer1.error() > 0 ? MediaPlayer1.errorMessage() : QString();
    ++cueSession_;
    showCuesIdle();
    MediaPlayer1.close();
    QCoreApplication::processEvents();
    deleteCueWorkingCopies();
    QCoreApplication::processEvents();
    if (!failure.isEmpty())
        dialogs().message(failure, QStringLiteral("Fehler"), MessageIcon::None, this);
}

void TfrmMusik::cueTrimChanged(CueControls& cue) {
    CueTrimDb[cue.index] = cue.trim->value();
    writeCueTrims(CueTrimDb);
    if (playingCue_ == &cue)
        MediaPlayer1.setTrimDb(CueTrimDb[cue.index] + playingCueMatchDb_);
}

void TfrmMusik::Timer1Timer() {
    // The media layer may only estimate the length of a stream without a
    // length header when it opens it, and learn it while playing.
    if (playingCue_ && MediaPlayer1.trackLength() > 0)
        playingCue_->progress->setMaximum(progressValue(MediaPlayer1.trackLength()));
    const qint64 position = MediaPlayer1.position();
    for (CueControls& cue : cues)
        cue.progress->setValue(progressValue(position));
    const QString text = remainingTimeText(MediaPlayer1.length(), position);
    for (CueControls& cue : cues)
        setTimeText(cue.time, text);
}

void TfrmMusik::showCuesIdle() {
    musicLog_->ended(MusicLog::Channel::Cue);
    playingCue_ = nullptr;
    setLowered(kLowerForCue, false);
    Timer1->stop();
    for (CueControls& cue : cues) {
        cue.play->setEnabled(true);
        cue.stop->setEnabled(false);
        cue.progress->hide();
        cue.progress->setValue(0);
        cue.time->hide();
        setBackground(cue.framePanel, colours::kBlue);
    }
}

void TfrmMusik::showCuePlaying(CueControls& playing) {
    // Logged by the file the operator chose, not by its working copy.
    musicLog_->started(MusicLog::Channel::Cue, CuePath[playing.index]);
    playingCue_ = &playing;
    setLowered(kLowerForCue, options_.lowerForCues);
    for (CueControls& cue : cues) {
        const bool isPlaying = &cue == &playing;
        cue.time->setVisible(isPlaying);
        setBackground(cue.framePanel, isPlaying ? colours::kRed : colours::kBlue);
    }
}

} // namespace trelvan
