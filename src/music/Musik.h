#pragma once

#include "music/CuePlayers.h"
#include "music/FollowingSongMark.h"
#include "music/ListControls.h"
#include "music/MusicDesk.h"
#include "music/rules/ListLowering.h"
#include "music/rules/ListPlayer.h"
#include "platform/dialogs/Dialogs.h"
#include "settings/Options.h"
#include "settings/Settings.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

namespace trelvan {

struct DeskRules;
class DeskTitles;
class DeskInput;
class KeyReleaseFilter;
class LevelMeter;
class LevelMeters;
class LoudnessCache;
class MusicLog;
class Player;
class PrelistenBar;
struct CueLayout;

// The music desk: four show cues on one player and the two endless playlists
// (background and break music) on a second one. Created once, hidden; closing
// it only hides it, so music goes on playing.
class TfrmMusik : public QWidget, public MusicDesk {
    Q_OBJECT
public:
    // The desk on two given players (not owned): MediaPlayer1 plays the cues,
    // MediaPlayer2 the lists.
    TfrmMusik(Player& cuePlayer, Player& listPlayer, QWidget* parent = nullptr);
    ~TfrmMusik() override;

    // Puts the desk's frame at `frame`, where the operator left it, in place
    // of the centring at its first showing.
    void placeAt(const QRect& frame);

    // The hint entry each list shows until it has been filled.
    static QString hintEntry() {
        return QStringLiteral("hier rechts klicken um Musik auszuwählen");
    }
    // The count label's caption until a list has been restored or edited.
    static QString initialCountText() { return QStringLiteral("Ges.: 0"); }

    // --- components ------------------------------------------------------
    QGroupBox* GroupBox2 = nullptr; // "Einzeltitel": the cues
    QGroupBox* GroupBox1 = nullptr; // "Dauerbeschallung": the lists

    QFrame* Panel10 = nullptr;
    QFrame* PanelEroeffnung = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edtEroeffnung = nullptr;
    QToolButton* btnAuswahlEroeffnung = nullptr;
    QPushButton* btnPlayEroeffnung = nullptr;
    QPushButton* btnStopEroeffnung = nullptr;
    QLabel* Label11 = nullptr;
    QProgressBar* ProgressBar3 = nullptr;

    QFrame* Panel11 = nullptr;
    QFrame* PanelEinritt = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* edtEinritt = nullptr;
    QToolButton* btnAuswahlEinritt = nullptr;
    QPushButton* btnPlayEinritt = nullptr;
    QPushButton* btnStopEinritt = nullptr;
    QLabel* Label12 = nullptr;
    QProgressBar* ProgressBar4 = nullptr;

    QFrame* Panel12 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* edtSieferfanfare = nullptr;
    QToolButton* btnAuswahlSieger = nullptr;
    QPushButton* btnPlaySieger = nullptr;
    QPushButton* btnStopSiegerf = nullptr;
    QLabel* Label13 = nullptr;
    QProgressBar* ProgressBar5 = nullptr;

    QFrame* Panel13 = nullptr;
    QFrame* PanelEhrenrunde = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* edtEhrenrunde = nullptr;
    QToolButton* btnAuswahlEhrenrunde = nullptr;
    QPushButton* btnPlayEhrenrunde = nullptr;
    QPushButton* btnStopEhrenrunde = nullptr;
    QLabel* Label14 = nullptr;
    QProgressBar* ProgressBar6 = nullptr;

    Player& MediaPlayer1; // the cue player
    QSlider* TrackBarPlayer1 = nullptr;
    QLabel* Label15 = nullptr;
    LevelMeter* cueLevelMeter = nullptr; // with the option: what the cue player sends out

    QFrame* Panel3 = nullptr;
    QLabel* Label6 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* btnMediaPlayer2Start = nullptr;
    QPushButton* btnMediaplayer2Stop = nullptr;
    QFrame* Panel5 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label16 = nullptr;

    QFrame* Panel4 = nullptr;
    QLabel* Label7 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QPushButton* btnMediaPlayer2PausenMusikStart = nullptr;
    QPushButton* btnMediaPlayer2PausenMusikStop = nullptr;
    QFrame* Panel6 = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label17 = nullptr;

    QFrame* Panel7 = nullptr;
    QSlider* TrackBarPlayer2 = nullptr;
    QLabel* Label5 = nullptr;
    LevelMeter* listLevelMeter = nullptr; // likewise for the lists
    Player& MediaPlayer2;                 // the continuous-sound player

    FileDialogRequest openDialogEroeffnung;
    FileDialogRequest OpenDialogEinritt;
    FileDialogRequest openDialogsieger;
    FileDialogRequest OpenDialogEhrenrunde;
    FileDialogRequest OpenDialogHintergrund;
    FileDialogRequest OpenDialogPause;
    FileDialogRequest SaveDialog1;
    FileDialogRequest OpenDialog1;

    QMenu* PopupHintergrundMusik = nullptr;
    QAction* PlayListerstellen1 = nullptr;
    QAction* andiePlayListanfgen1 = nullptr;
    QAction* SongausPlayListelschen1 = nullptr;
    QAction* mischen = nullptr;
    QAction* Listspeichernunter1 = nullptr;
    QAction* Listeladen1 = nullptr;

    QMenu* PopupMenuPausenMusik = nullptr;
    QAction* PausenMusikladen1 = nullptr;
    QAction* anPlayList2anfgen = nullptr;
    QAction* SongausPlayListloeschen1 = nullptr;
    QAction* Playlistmischen1 = nullptr;
    QAction* Listespeichernunter1 = nullptr;
    QAction* Listeladen2 = nullptr;

    QAction* Vorhoeren1 = nullptr; // "Vorhören" in each list's pop-up menu
    QAction* Vorhoeren2 = nullptr;
    // With an output for it: what the operator pre-listens (DeskPrelistening.cpp).
    PrelistenBar* prelistenBar = nullptr;
    QTimer* Timer1 = nullptr; // display of the playing cue
    QTimer* Timer2 = nullptr; // display of the playing list

    // The twins, in the order opening, entry, winner, lap of honour.
    std::array<CueControls, kCueCount> cues;
    ListControls backgroundList;
    ListControls breakList;

    // --- fields ----------------------------------------------------------
    std::array<QString, kCueCount> CuePath; // full path of each cue's file
    CueTrims CueTrimDb{};                   // each cue's level, shown beside it
    QString BackgroundListFile;             // working file of the background list
    QString BreakListFile;                  // working file of the break list
    int DragStartIndex = -1;                // entry where the last drag began

private:
    // The desk's rules on its two players (music/DeskRules.h).
    std::unique_ptr<DeskRules> rules_;

public:
    // The list player's state; the names below are its fields.
    ListPlayerState& listPlayerState;
    bool& ListPlaying;
    int& NextSongIndex;
    SongList*& ActiveList;

    // --- operations ------------------------------------------------------
    // Writes the music section of the settings file (all eight keys).
    void SaveMusicSettings() override;
    // The song count under a list: "<count> Songs".
    QString SpielZeit1(int count) const;
    // Sets a list's count label to the count text, keeping its right edge.
    void showSongCount(ListControls& list, int count);
    // Writes a list to its working file in the program folder.
    void SaveWorkingList(ListControls& list);
    // The background list for the break list and the other way round.
    ListControls& otherList(ListControls& list);
    // The widgets of one of the two lists the list player plays.
    ListControls& listControlsOf(const SongList& songs);
    // Marks the entry of the playing list that the end of its song will play
    // and prepares it on the player to follow without a gap
    // (ContinuousPlayers.cpp); called after every change of the lists or of
    // what plays. No list has a mark while none plays.
    void markFollowingSong();
    void showFollowingSongMark();
    void prepareFollowingSong();

    // --- window ----------------------------------------------------------
    void FormActivate();
    void FormClose();
    void TrackBarPlayer1Change();
    void TrackBarPlayer2Change();
    void showVolumeLevels();

    // --- cues ------------------------------------------------------------
    void btnAuswahlEroeffnungClick();
    void btnAuswahlEinrittClick();
    void btnAuswahlSiegerClick();
    void btnAuswahlEhrenrundeClick();
    void btnPlayEroeffnungClick();
    void btnPlayEinrittClick();
    void btnPlaySiegerClick();
    void btnPlayEhrenrundeClick();
    void btnStopEroeffnungClick(); // all four Stop buttons
    void edtEroeffnungDblClick();
    void edtEinrittDblClick();
    void edtSieferfanfareDblClick();
    void edtEhrenrundeDblClick();
    void MediaPlayer1Notify();
    // Marks each cue whose chosen file is missing (red field, hint with its path).
    void showMissingCueFiles();
    // A song file dropped on a cue's field: chosen as through its "...".
    void chooseDroppedCueFile(CueControls& cue, const QString& path);
    // A cue's level field changed: stored at once, and heard at once when
    // that cue plays.
    void cueTrimChanged(CueControls& cue);
    void Timer1Timer();
    // No cue plays / `cue` plays: buttons, bars, colours and the lowering of the lists.
    void showCuesIdle();
    void showCuePlaying(CueControls& cue);

    // --- lists: ContinuousPlayers.cpp, ListEditing.cpp, PlaylistMenus.cpp --
    void btnMediaPlayer2StartClick();
    void btnMediaPlayer2PausenMusikStartClick();
    void btnMediaplayer2StopClick(); // both list Stop buttons
    void ListBox1DblClick();
    void ListBox2DblClick();
    // Starts `list` at the entry in `row` from `positionMs` on, as its Play
    // would from the entry's start (ContinuousPlayers.cpp).
    void resumeList(ListControls& list, int row, qint64 positionMs);
    // The cue that plays (0 .. 3), -1 when none.
    int playingCueIndex() const;
    void MediaPlayer2Notify();
    // The prepared song follows on the player: the list shows it.
    void MediaPlayer2NextStarted();
    void Timer2Timer();
    // Drag and drop between and within the lists. `sender` / `source` is the
    // list the drag began in (any other object for foreign drags); positions
    // are in the list's viewport coordinates, as QListWidget::itemAt takes them.
    void ListBox1StartDrag(QObject* sender);
    void ListBox1DragOver(QObject* source, const QPoint& position, bool& accept);
    void ListBox1DragDrop(QObject* source, const QPoint& position);
    void ListBox2StartDrag(QObject* sender);
    void ListBox2DragOver(QObject* source, const QPoint& position, bool& accept);
    void ListBox2DragDrop(QObject* source, const QPoint& position);
    void PlayListerstellen1Click();
    void andiePlayListanfgen1Click();
    void SongausPlayListelschen1Click();
    void mischenClick();
    void PausenMusikladen1Click();
    void anPlayList2anfgenClick();
    void SongausPlayListloeschen1Click();
    void Playlistmischen1Click();
    void Listspeichernunter1Click();
    void Listeladen1Click();
    void Listespeichernunter1Click();
    void Listeladen2Click();

    // --- options, levels and the songs' files (Musik.cpp) ------------------
    // The fade times and whether Stop fades; read with the settings at start.
    const Options& options() const { return options_; }
    // Also sets the players' outputs for their next songs and their meters.
    void setOptions(const Options& options) override;
    PlayerLevel cueLevel() const override;
    PlayerLevel listLevel() const override;
    DeskView deskView() const override;
    // The level in dB that brings the song at `path` to the common loudness:
    // 0 while matching is off or the song is not measured yet (it then is,
    // in the background, for its next play).
    double matchingGainDb(const QString& path);
    // The measured loudness of the songs, kept in the program folder.
    LoudnessCache& loudness() { return *loudness_; }
    // The songs' titles and lengths, read in the background (DeskTitles.h).
    DeskTitles& titles() { return *titles_; }
    // The log of the songs heard, kept with the option on (MusicLog.h).
    MusicLog& musicLog() { return *musicLog_; }
    // The program folder the show's settings were stored in (aExePath).
    const QString& madeInFolder() const { return madeInFolder_; }

    // --- live controls: LiveControls.cpp ---------------------------------
    // Escape: the cue and the list that play fade out over the options' time
    // (or `fadeMs`) and then stop as their Stop buttons stop them. A player
    // whose fade already runs (of stop all or of Stop) is stopped at once.
    void stopAll();
    void stopAll(qint64 fadeMs);
    // Runs the command of a key released in the desk or the main window (see
    // LiveKeys.h); false when the key has none.
    bool liveKeyReleased(int key, Qt::KeyboardModifiers modifiers) override;
    void runLiveCommand(LiveCommand command) override;
    // The door the desk's keys and buttons give their commands through, so
    // that they act as the same command given any other way; unset, they act
    // here directly.
    std::function<void(LiveCommand)> giveCommand;
    void giveDeskCommand(LiveCommand command);
    // True while a fade (of stop all or of Stop) runs on either player.
    bool isFadingOut() const;

    // --- music under announcements: Lowering.cpp ---------------------------
    // An announcement starts or has ended: with the option, the list's music
    // is lowered by the options' decibels with a short ramp, and raised again.
    void announcementPlays(bool playing) override;
    void showDesk() override;
    // The list player's volume: the volume bar's, lowered while an
    // announcement or (with the option) a cue plays. The bar never moves.
    int listVolume() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The layout (MusikLayout.cpp).
    void buildWindow();
    void buildCues();
    void buildCue(CueControls& cue, const CueLayout& layout);
    void buildVolumeBars();
    void buildLists();
    void buildMenus();
    void buildPrelistening();
    void showPrelistening();
    void buildDialogs();
    // Wiring, settings and the restore of the lists (Musik.cpp).
    void connectHandlers();
    void applyOutputs();
    void applyMeters();
    void connectList(ListControls& list);
    void readSettings();
    void restoreList(ListControls& list);

    void chooseCue(CueControls& cue);
    void playCue(CueControls& cue);
    void restartCue(CueControls& cue);
    void stopCues();
    void stopList(); // the list player's Stop, at once

    // Live controls (LiveControls.cpp).
    void buildLiveControls();
    void keyPlayCue(CueControls& cue);
    void toggleList(ListControls& list);
    void stopCueOrFade();
    void stopListOrFade();

    // Music under announcements and cues (Lowering.cpp).
    void setLowered(LoweringReason reason, bool on);

    bool shownBefore_ = false;
    LevelMeters* levelMeters_ = nullptr;
    // The mouse, keys and drags on the lists and cue fields (DeskInput.cpp).
    std::unique_ptr<DeskInput> input_;
    std::unique_ptr<LoudnessCache> loudness_;
    std::unique_ptr<MusicLog> musicLog_;
    std::unique_ptr<DeskTitles> titles_;
    Options options_;
    // The program folder the show was stored in (aExePath): where its stored paths lay.
    QString madeInFolder_;
    std::unique_ptr<KeyReleaseFilter> liveKeys_;
    FollowingSongMark followingSongMark_;
};

extern TfrmMusik* frmMusik;

} // namespace trelvan
