// The desk's side of the cue deck (music/rules/CueDeck): choosing a cue's
// file, the cues' files and working copies, and the display of the cue that
// plays. Play, Stop, the double-click and the player's notice hand over to it.
#include "music/CuePlayers.h"
#include "music/PlayerDisplay.h"
#include "platform/files/FileCopy.h"
#include "platform/widgets/WidgetLook.h"

#include "music/DeskRules.h"
#include "music/DeskTitles.h"
#include "music/MusicLog.h"
#include "music/Musik.h"
#include "platform/errors/Exceptions.h"
#include "platform/media/Player.h"
#include "platform/show/ProgramFolder.h"
#include "platform/widgets/Colours.h"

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

namespace {

// The cues' chosen files, levels and working copies.
class DeskCueFiles final : public CueFiles {
public:
    explicit DeskCueFiles(TfrmMusik& desk) : d(desk) {}

    QString chosenFile(int cue) const override { return d.CuePath[cue]; }
    double trimDb(int cue) const override { return d.CueTrimDb[cue]; }
    double matchingGainDb(const QString& path) override { return d.matchingGainDb(path); }
    QString workingCopy(int cue) const override { return cueWorkingCopy(cue); }
    bool makeWorkingCopy(const QString& source, int cue) override {
        return makeCueWorkingCopy(source, cue);
    }
    void removeWorkingCopies() override { deleteCueWorkingCopies(); }

private:
    TfrmMusik& d;
};

// The cues' buttons, bars and colours.
class DeskCueDisplay final : public CueDisplay {
public:
    explicit DeskCueDisplay(TfrmMusik& desk) : d(desk) {}

    void applyVolume() override { d.TrackBarPlayer1Change(); }
    void showPosition() override { d.Timer1Timer(); }
    void showMissingFiles() override { d.showMissingCueFiles(); }

    void showPlaying(int index) override {
        CueControls& cue = d.cues[index];
        for (CueControls& each : d.cues)
            each.play->setEnabled(false);
        cue.stop->setEnabled(true);
        cue.progress->show();
        cue.progress->setMaximum(progressValue(d.MediaPlayer1.trackLength()));
        cue.progress->setValue(progressValue(d.MediaPlayer1.position()));
        d.Timer1->start();
        d.showCuePlaying(cue);
    }

    void showIdle() override { d.showCuesIdle(); }

    void tellError(const QString& text) override {
        dialogs().message(text, QStringLiteral("Fehler"), MessageIcon::None, &d);
    }

private:
    TfrmMusik& d;
};

} // namespace

std::unique_ptr<CueFiles> deskCueFiles(TfrmMusik& desk) {
    return std::make_unique<DeskCueFiles>(desk);
}

std::unique_ptr<CueDisplay> deskCueDisplay(TfrmMusik& desk) {
    return std::make_unique<DeskCueDisplay>(desk);
}

int TfrmMusik::playingCueIndex() const {
    return rules_->cueDeck.playingCue();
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
    titles_->requestCueTags();
    titles_->showCueFile(cue);
    showMissingCueFiles();
    SaveMusicSettings();
}

void TfrmMusik::playCue(CueControls& cue) {
    rules_->cueDeck.play(cue.index);
}

void TfrmMusik::stopCues() {
    rules_->cueDeck.stop();
}

void TfrmMusik::restartCue(CueControls& cue) {
    rules_->cueDeck.restart(cue.index);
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
        // With titles shown, the hint names the file behind the title.
        const QString hint = options_.showTitles ? path : QString();
        cue.edit->setToolTip(missing ? QStringLiteral("Datei nicht gefunden: ") + path : hint);
    }
}

void TfrmMusik::MediaPlayer1Notify() {
    rules_->cueDeck.notice();
}

void TfrmMusik::cueTrimChanged(CueControls& cue) {
    CueTrimDb[cue.index] = cue.trim->value();
    writeCueTrims(CueTrimDb);
    rules_->cueDeck.trimChanged(cue.index);
}

void TfrmMusik::Timer1Timer() {
    // The media layer may only estimate the length of a stream without a
    // length header when it opens it, and learn it while playing.
    const int playing = rules_->cueDeck.playingCue();
    if (playing >= 0 && MediaPlayer1.trackLength() > 0)
        cues[playing].progress->setMaximum(progressValue(MediaPlayer1.trackLength()));
    const qint64 position = MediaPlayer1.position();
    for (CueControls& cue : cues)
        cue.progress->setValue(progressValue(position));
    const QString text = remainingTimeText(MediaPlayer1.length(), position);
    for (CueControls& cue : cues)
        setTimeText(cue.time, text);
    titles_->showElapsedCue(position);
}

void TfrmMusik::showCuesIdle() {
    musicLog_->ended(MusicLog::Channel::Cue);
    setLowered(kLowerForCue, false);
    Timer1->stop();
    for (CueControls& cue : cues) {
        cue.play->setEnabled(true);
        cue.stop->setEnabled(false);
        cue.progress->hide();
        cue.progress->setValue(0);
        cue.time->hide();
        cue.elapsed->hide();
        setBackground(cue.framePanel, colours::kBlue);
    }
}

void TfrmMusik::showCuePlaying(CueControls& playing) {
    // Logged by the file the operator chose, not by its working copy.
    musicLog_->started(MusicLog::Channel::Cue, CuePath[playing.index]);
    setLowered(kLowerForCue, options_.lowerForCues);
    for (CueControls& cue : cues) {
        const bool isPlaying = &cue == &playing;
        cue.time->setVisible(isPlaying);
        setBackground(cue.framePanel, isPlaying ? colours::kRed : colours::kBlue);
    }
}

// As a choice through "...": the cue that plays goes on with its copy, the
// new file plays from the next Play, and the choice is stored at once.
void TfrmMusik::chooseDroppedCueFile(CueControls& cue, const QString& path) {
    CuePath[cue.index] = path;
    titles_->requestCueTags();
    titles_->showCueFile(cue);
    SaveMusicSettings();
}

} // namespace trelvan
