// The music desk window: its construction and wiring, its settings,
// activation and closing, the volumes and the restore of both lists. The
// layout is in MusikLayout.cpp, the cues in CuePlayers.cpp, the list player in
// ContinuousPlayers.cpp, editing and dragging the lists in ListEditing.cpp and
// their files in PlaylistMenus.cpp.
#include "music/Musik.h"
#include "music/DeskInput.h"
#include "music/DeskRules.h"
#include "music/DeskTitles.h"
#include "music/ListOperations.h"
#include "music/PlayerDisplay.h"
#include "platform/files/FileCopy.h"

#include "music/LiveKeys.h"
#include "music/MusicLog.h"
#include "music/PlaylistFile.h"
#include "platform/errors/ErrorBox.h"
#include "platform/errors/Exceptions.h"
#include "platform/files/AtomicFile.h"
#include "platform/input/KeyPresses.h"
#include "platform/media/LoudnessCache.h"
#include "platform/media/Player.h"
#include "platform/media/SongTagCache.h"
#include "platform/show/ProgramFolder.h"
#include "platform/show/StoredPaths.h"
#include "platform/widgets/HintPause.h"
#include "platform/widgets/LevelMeter.h"
#include "platform/widgets/WindowFrame.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace trelvan {

TfrmMusik* frmMusik = nullptr;

MusicDesk* musicDesk() {
    return frmMusik;
}

void TfrmMusik::showDesk() {
    show();
    raise();
    activateWindow();
    setWindowTitle(QStringLiteral("Trelvan-MP3 Player"));
}

namespace {
const QString kLoudnessCacheName = QStringLiteral("lautheit.cache");
const QString kSongTagCacheName = QStringLiteral("titel.cache");
} // namespace

TfrmMusik::TfrmMusik(Player& cuePlayer, Player& listPlayer, QWidget* parent)
    : QWidget(parent, Qt::Window), MediaPlayer1(cuePlayer), MediaPlayer2(listPlayer),
      rules_(std::make_unique<DeskRules>(*this)), listPlayerState(rules_->listPlayer.state()),
      ListPlaying(listPlayerState.playing), NextSongIndex(listPlayerState.nextSongIndex),
      ActiveList(listPlayerState.activeList), input_(std::make_unique<DeskInput>(*this)),
      loudness_(std::make_unique<LoudnessCache>(programFolder() + kLoudnessCacheName)),
      musicLog_(std::make_unique<MusicLog>(this)),
      titles_(std::make_unique<DeskTitles>(*this, programFolder() + kSongTagCacheName)) {
    buildWindow();
    buildDialogs();
    buildCues();
    buildVolumeBars();
    buildLists();
    buildMenus();
    buildPrelistening();
    connectHandlers();
    buildLiveControls();

    readSettings();
    restoreList(backgroundList);
    restoreList(breakList);
    ListPlaying = false;
    setHintHidePause(4500);
    SaveDialog1.initialFolder = programFolder();
    OpenDialog1.initialFolder = programFolder();
}

TfrmMusik::~TfrmMusik() {
    // No notice may reach a window that is half gone.
    MediaPlayer1.disconnect(this);
    MediaPlayer2.disconnect(this);
    // The songs that still play at the end of the run were heard too.
    musicLog_->endAll();
    MediaPlayer2.cancelNext();
    removeFile(listStagedCopy());
}

void TfrmMusik::connectHandlers() {
    // Every handler runs inside runHandler: an error ends it and is shown in
    // the application's error box, and the desk goes on.
    auto bind = [this](auto* sender, auto signal, void (TfrmMusik::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { runHandler([this, handler] { (this->*handler)(); }); });
    };

    using T = TfrmMusik;
    const std::array<void (T::*)(), kCueCount> choose = {
        &T::btnAuswahlEroeffnungClick, &T::btnAuswahlEinrittClick, &T::btnAuswahlSiegerClick,
        &T::btnAuswahlEhrenrundeClick};
    // The buttons that play and stop give their commands as the keys do, so
    // that every way of giving one acts alike.
    auto bindCommand = [this](QAbstractButton* button, LiveCommand command) {
        connect(button, &QAbstractButton::clicked, this,
                [this, command] { giveDeskCommand(command); });
    };
    for (int i = 0; i < kCueCount; ++i) {
        bind(cues[i].choose, &QToolButton::clicked, choose[i]);
        bindCommand(cues[i].play, cueCommand(LiveCommand::PlayCue1, i));
        bindCommand(cues[i].stop, LiveCommand::StopCue);
        CueControls* cue = &cues[i];
        cue->edit->installEventFilter(input_.get());
        connect(cue->trim, &QSpinBox::valueChanged, this,
                [this, cue] { runHandler([this, cue] { cueTrimChanged(*cue); }); });
    }
    bind(&MediaPlayer1, &Player::notify, &T::MediaPlayer1Notify);
    bind(Timer1, &QTimer::timeout, &T::Timer1Timer);
    bind(TrackBarPlayer1, &QSlider::valueChanged, &T::TrackBarPlayer1Change);
    bind(TrackBarPlayer2, &QSlider::valueChanged, &T::TrackBarPlayer2Change);

    bindCommand(btnMediaPlayer2Start, LiveCommand::StartBackgroundList);
    bindCommand(btnMediaPlayer2PausenMusikStart, LiveCommand::StartBreakList);
    bindCommand(btnMediaplayer2Stop, LiveCommand::StopList);
    bindCommand(btnMediaPlayer2PausenMusikStop, LiveCommand::StopList);
    bind(&MediaPlayer2, &Player::notify, &T::MediaPlayer2Notify);
    bind(&MediaPlayer2, &Player::nextStarted, &T::MediaPlayer2NextStarted);
    bind(Timer2, &QTimer::timeout, &T::Timer2Timer);
    connect(&titles_->tags(), &SongTagCache::songsRead, this, [this] { titles_->showAll(); });

    const std::pair<QAction*, void (T::*)()> menuEntries[] = {
        {PlayListerstellen1, &T::PlayListerstellen1Click},
        {andiePlayListanfgen1, &T::andiePlayListanfgen1Click},
        {SongausPlayListelschen1, &T::SongausPlayListelschen1Click},
        {mischen, &T::mischenClick},
        {Listspeichernunter1, &T::Listspeichernunter1Click},
        {Listeladen1, &T::Listeladen1Click},
        {PausenMusikladen1, &T::PausenMusikladen1Click},
        {anPlayList2anfgen, &T::anPlayList2anfgenClick},
        {SongausPlayListloeschen1, &T::SongausPlayListloeschen1Click},
        {Playlistmischen1, &T::Playlistmischen1Click},
        {Listespeichernunter1, &T::Listespeichernunter1Click},
        {Listeladen2, &T::Listeladen2Click},
    };
    for (const auto& [action, handler] : menuEntries)
        bind(action, &QAction::triggered, handler);

    connectList(backgroundList);
    connectList(breakList);
}

void TfrmMusik::connectList(ListControls& list) {
    connect(list.list, &QListWidget::customContextMenuRequested, this,
            [&list](const QPoint& position) {
                list.popup->popup(list.list->viewport()->mapToGlobal(position));
            });
    list.list->viewport()->installEventFilter(input_.get());
    list.list->installEventFilter(input_.get()); // Delete and Ctrl+Z
}

// --- settings ------------------------------------------------------------

void TfrmMusik::readSettings() {
    const MusicSettings settings = readMusicSettings();
    // A show brought from another folder or PC finds its files in this one.
    madeInFolder_ = settings.madeInFolder;
    for (int i = 0; i < kCueCount; ++i)
        CuePath[i] = readablePath(settings.cuePaths[i], madeInFolder_);
    // The slider clamps to 0..1000 and reports a change only when the clamped
    // value differs from its position, which runs the volume handler then.
    TrackBarPlayer2->setValue(settings.listVolume);
    TrackBarPlayer1->setValue(settings.cueVolume);
    showVolumeLevels();
    BackgroundListFile = readablePath(settings.backgroundListFile, madeInFolder_);
    BreakListFile = readablePath(settings.breakListFile, madeInFolder_);
    CueTrimDb = readCueTrims();
    for (CueControls& cue : cues) {
        const QSignalBlocker quiet(cue.trim); // reading is no change to store
        cue.trim->setValue(CueTrimDb[cue.index]);
    }
    options_ = readOptions();
    musicLog_->setEnabled(options_.logMusic);
    applyOutputs();
    applyMeters();
    showPrelistening();
    titles_->apply();
}

void TfrmMusik::setOptions(const Options& options) {
    options_ = options;
    musicLog_->setEnabled(options_.logMusic);
    applyOutputs();
    applyMeters();
    showPrelistening();
    titles_->apply();
}

// With the option, both players measure what they send out and the desk
// shows it beside their volume bars.
void TfrmMusik::applyMeters() {
    if (!levelMeters_) {
        levelMeters_ = new LevelMeters(this);
        levelMeters_->add(
            cueLevelMeter, [this] { return MediaPlayer1.meterReading(); },
            [this] { return rules_->cueDeck.playingCue() >= 0; });
        levelMeters_->add(
            listLevelMeter, [this] { return MediaPlayer2.meterReading(); },
            [this] { return ListPlaying; });
    }
    MediaPlayer1.setMetering(options_.showMeters);
    MediaPlayer2.setMetering(options_.showMeters);
    cueLevelMeter->setVisible(options_.showMeters);
    listLevelMeter->setVisible(options_.showMeters);
    levelMeters_->setRunning(options_.showMeters);
}

PlayerLevel TfrmMusik::cueLevel() const {
    return {MediaPlayer1.meterReading(), rules_->cueDeck.playingCue() >= 0};
}

PlayerLevel TfrmMusik::listLevel() const {
    return {MediaPlayer2.meterReading(), ListPlaying};
}

DeskView TfrmMusik::deskView() const {
    DeskView view;
    const int playing = rules_->cueDeck.playingCue();
    for (int i = 0; i < kCueCount; ++i) {
        CueView& cue = view.cues.at(static_cast<std::size_t>(i));
        cue.title = CuePath.at(static_cast<std::size_t>(i)).isEmpty()
                        ? QString()
                        : QFileInfo(CuePath.at(static_cast<std::size_t>(i))).fileName();
        cue.playing = i == playing;
        if (cue.playing)
            cue.remainingMs = std::max<qint64>(0, MediaPlayer1.length() - MediaPlayer1.position());
    }
    view.listPlaying = ListPlaying;
    view.breakListPlays = ListPlaying && ActiveList == &breakList;
    return view;
}

// The players open their next songs on the chosen outputs.
void TfrmMusik::applyOutputs() {
    MediaPlayer1.setOutput(options_.cueOutput);
    MediaPlayer2.setOutput(options_.listOutput);
}

double TfrmMusik::matchingGainDb(const QString& path) {
    if (!options_.matchLoudness)
        return 0.0;
    return loudness_->gainDb(path).value_or(0.0);
}

void TfrmMusik::restoreList(ListControls& list) {
    // Writes of the working file cut off by a killed program leave their
    // temporary files behind; nothing else would ever remove them.
    removeStaleTemporaries(programFolder() + list.workingFileName);
    const QString path = *list.workingFileField;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QStringList entries;
    try {
        entries = readPlaylist(path);
    } catch (const Exception& error) {
        // An unreadable working file costs this list, not the show: the list
        // keeps its hint entry, the file stays as it is, the program goes on.
        showErrorBox(error.message(), this);
        return;
    }
    entries = readablePaths(entries, madeInFolder_);
    list.list->clear();
    list.list->addItems(entries);
    showSongCount(list, static_cast<int>(entries.size()));
    if (!entries.isEmpty())
        list.list->setCurrentRow(0);
}

void TfrmMusik::SaveMusicSettings() {
    MusicSettings settings;
    for (int i = 0; i < kCueCount; ++i)
        settings.cuePaths[i] = CuePath[i];
    settings.listVolume = TrackBarPlayer2->value();
    settings.cueVolume = TrackBarPlayer1->value();
    settings.backgroundListFile = BackgroundListFile;
    settings.breakListFile = BreakListFile;
    writeMusicSettings(settings);
}

// --- window --------------------------------------------------------------

void TfrmMusik::FormActivate() {
    for (int i = 0; i < kCueCount; ++i)
        cues[i].dialog->initialFolder = folderPart(CuePath[i]);
    for (CueControls& cue : cues)
        titles_->showCueFile(cue);
    showMissingCueFiles();
}

void TfrmMusik::FormClose() {
    SaveMusicSettings();
}

void TfrmMusik::TrackBarPlayer1Change() {
    MediaPlayer1.setVolume(TrackBarPlayer1->value());
    showVolumeLevels();
}

void TfrmMusik::TrackBarPlayer2Change() {
    MediaPlayer2.setVolume(listVolume());
    showVolumeLevels();
}

// The bars' hints say what a position means in dB, so a level can be set
// again on another day or told to the sound engineer.
void TfrmMusik::showVolumeLevels() {
    const auto withLevel = [](const QString& hint, const QSlider* bar) {
        return hint + QStringLiteral(" (") + volumeLevelText(bar->value()) + QLatin1Char(')');
    };
    TrackBarPlayer1->setToolTip(
        withLevel(QStringLiteral("Lautstärke der Einzeltitel"), TrackBarPlayer1));
    TrackBarPlayer2->setToolTip(withLevel(
        QStringLiteral("Lautstärke regeln für Hintergrund- und Pausenmusik"), TrackBarPlayer2));
}

bool TfrmMusik::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        runHandler([this] { FormActivate(); });
    return QWidget::event(event);
}

void TfrmMusik::closeEvent(QCloseEvent* event) {
    // Closing only hides the desk: players, timers and lists go on.
    runHandler([this] { FormClose(); });
    event->accept();
}

void TfrmMusik::placeAt(const QRect& frame) {
    setFrameGeometry(this, frame);
    shownBefore_ = true;
}

void TfrmMusik::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

} // namespace trelvan
