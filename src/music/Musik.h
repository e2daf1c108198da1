#pragma once

#include "music/CuePlayers.h"
#include "platform/Dialogs.h"
#include "settings/Options.h"
#include "settings/Settings.h"

#include <QPersistentModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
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

class LiveKeyFilter;
class LoudnessCache;
class MusicLog;
class Player;
struct CueLayout;

// The widgets of one continuous-sound list (background or break music). The
// two lists share their handlers; each is told which list by one of these.
// A list as it was before a change: what Ctrl+Z brings back.
struct ListSnapshot {
    QStringList entries;
    int selected = -1;
};

struct ListControls {
    QListWidget* list = nullptr;
    QPushButton* play = nullptr;
    QPushButton* stop = nullptr;
    QFrame* panel = nullptr; // status strip: blue, red while the list plays
    QProgressBar* progress = nullptr;
    QLabel* time = nullptr;
    QLabel* count = nullptr;
    QMenu* popup = nullptr;
    FileDialogRequest* songDialog = nullptr;
    QString workingFileName;             // "hintergrund.ls" or "pausen.ls"
    QString* workingFileField = nullptr; // BackgroundListFile or BreakListFile
    std::vector<ListSnapshot> undoSteps; // the latest last
};

// An entry of the playing list whose copy waits on the player to follow the
// song that plays without a gap.
struct PreparedSong {
    int row = -1;
    QString entry;
};

// The state of the list player (MediaPlayer2): whether a list plays and
// steps on at the end of its song, which list, and which entry follows.
struct ListPlayerState {
    bool playing = false;
    bool fadingOut = false; // stop all or Stop: the list stops when its fade has run
    int nextSongIndex = 0;
    ListControls* activeList = nullptr;    // none until a list has been started
    std::optional<PreparedSong> prepared;  // queued on the player
    std::optional<PreparedSong> switching; // taken by the player, not yet heard
};

// The music desk: four show cues on one player and the two endless playlists
// (background and break music) on a second one. Created once, hidden; closing
// it only hides it, so music goes on playing.
class TfrmMusik : public QWidget {
    Q_OBJECT
public:
    // The desk on two given players (not owned): MediaPlayer1 plays the cues,
    // MediaPlayer2 the lists.
    TfrmMusik(Player& cuePlayer, Player& listPlayer, QWidget* parent = nullptr);
    // The desk with its own two GStreamer players.
    explicit TfrmMusik(QWidget* parent = nullptr);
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
    Player& MediaPlayer2; // the continuous-sound player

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
    // The list player's state has one owner; the names below are its fields.
    ListPlayerState listPlayerState;
    bool& ListPlaying = listPlayerState.playing;
    int& NextSongIndex = listPlayerState.nextSongIndex;
    ListControls*& ActiveList = listPlayerState.activeList;

    // --- operations ------------------------------------------------------
    // Writes the music section of the settings file (all eight keys).
    void SaveMusicSettings();
    // The song count under a list: "<count> Songs".
    QString SpielZeit1(int count) const;
    // Sets a list's count label to the count text, keeping its right edge.
    void showSongCount(ListControls& list, int count);
    // Writes a list to its working file in the program folder.
    void SaveWorkingList(ListControls& list);
    // The background list for the break list and the other way round.
    ListControls& otherList(ListControls& list);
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
    // A cue's level field changed: stored at once, and heard at once when
    // that cue plays.
    void cueTrimChanged(CueControls& cue);
    void Timer1Timer();

    // --- lists: ContinuousPlayers.cpp, ListEditing.cpp, PlaylistMenus.cpp --
    void btnMediaPlayer2StartClick();
    void btnMediaPlayer2PausenMusikStartClick();
    void btnMediaplayer2StopClick(); // both list Stop buttons
    void ListBox1DblClick();
    void ListBox2DblClick();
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

    // --- live controls: LiveControls.cpp ---------------------------------
    // The fade times and whether Stop fades; read with the settings at start.
    const Options& options() const { return options_; }
    // Also sets the players' outputs for their next songs.
    void setOptions(const Options& options);
    // The level in dB that brings the song at `path` to the common loudness:
    // 0 while matching is off or the song is not measured yet (it then is,
    // in the background, for its next play).
    double matchingGainDb(const QString& path);
    // The measured loudness of the songs, kept in the program folder.
    LoudnessCache& loudness() { return *loudness_; }
    // The log of the songs heard, kept with the option on (MusicLog.h).
    MusicLog& musicLog() { return *musicLog_; }
    // The program folder the show's settings were stored in (aExePath).
    const QString& madeInFolder() const { return madeInFolder_; }

    // --- keys, undo and file drops of the lists (ListEditing.cpp) ----------
    // Keeps the list as it is before a change of it, for Ctrl+Z.
    void rememberListForUndo(ListControls& list);
    // Ctrl+Z: the list as it was before its last change, written to its
    // working file; nothing when no change is left to take back.
    void undoListChange(ListControls& list);
    // Song files dropped from the file manager, appended as "an Play List
    // anfügen" appends them.
    void appendDroppedSongs(ListControls& list, const QStringList& paths);
    // A song file dropped on a cue's field: chosen as through its "...".
    void chooseDroppedCueFile(CueControls& cue, const QString& path);
    // Escape: the cue and the list that play fade out over the options' time
    // (or `fadeMs`) and then stop as their Stop buttons stop them. A player
    // whose fade already runs (of stop all or of Stop) is stopped at once.
    void stopAll();
    void stopAll(qint64 fadeMs);
    // Runs the command of a key released in the desk or the main window (see
    // LiveKeys.h); false when the key has none.
    bool liveKeyReleased(int key, Qt::KeyboardModifiers modifiers);
    // True while a fade (of stop all or of Stop) runs on either player.
    bool isFadingOut() const;

    // --- music under announcements: Lowering.cpp ---------------------------
    // An announcement starts or has ended: with the option, the list's music
    // is lowered by the options' decibels with a short ramp, and raised again.
    void announcementPlays(bool playing);
    // The list player's volume: the volume bar's, lowered while an
    // announcement or (with the option) a cue plays. The bar never moves.
    int listVolume() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The layout (MusikLayout.cpp).
    void buildWindow();
    void buildCues();
    void buildCue(CueControls& cue, const CueLayout& layout);
    void buildVolumeBars();
    void buildLists();
    void buildMenus();
    void buildDialogs();
    // Wiring, settings and the restore of the lists (Musik.cpp).
    void connectHandlers();
    void applyOutputs();
    void connectList(ListControls& list);
    void readSettings();
    void restoreList(ListControls& list);

    void chooseCue(CueControls& cue);
    void playCue(CueControls& cue);
    void restartCue(CueControls& cue);
    void stopCues();
    void stopList(); // the list player's Stop, at once
    void showCuesIdle();
    void showCuePlaying(CueControls& cue);

    // Live controls (LiveControls.cpp).
    void buildLiveControls();
    void keyPlayCue(CueControls& cue);
    void toggleList(ListControls& list);
    void stopCueOrFade();
    void stopListOrFade();
    bool isCueFading() const;
    bool isListFading() const;
    bool fadeOutCue(qint64 fadeMs);
    bool fadeOutList(qint64 fadeMs);

    // Music under announcements and cues (Lowering.cpp).
    enum LoweringReason : unsigned { kLowerForAnnouncement = 1, kLowerForCue = 2 };
    void setLowered(LoweringReason reason, bool on);
    unsigned loweredFor_ = 0; // the reasons that hold the list's music down now

    // Drag plumbing (ListEditing.cpp): the lists' own handlers decide what a drag does.
    ListControls* listOfViewport(const QObject* watched);
    bool listViewportEvent(QListWidget* list, QEvent* event);
    void startListDrag(QListWidget* list, int pressedRow);
    void listStartDrag(QListWidget* list, QObject* sender);
    void listDragOver(QListWidget* list, QObject* source, const QPoint& position, bool& accept);
    void listDragDrop(QListWidget* list, QObject* source, const QPoint& position);
    // Delete and Ctrl+Z on a list; files dragged from elsewhere onto a list
    // or a cue's field (ListDrops.cpp).
    ListControls* listOfWidget(const QObject* watched);
    bool listKeyEvent(ListControls& list, QEvent* event);
    bool listFileDropEvent(ListControls& list, QEvent* event);
    bool cueFileDropEvent(CueControls& cue, QEvent* event);

    // The players of the convenience constructor; empty when they were given.
    std::unique_ptr<Player> ownedCuePlayer_;
    std::unique_ptr<Player> ownedListPlayer_;
    bool shownBefore_ = false;
    QPoint dragPressPosition_;
    QListWidget* dragPressList_ = nullptr;
    // Bumped by every start, stop and end of a cue: a Play whose cue has been
    // stopped or replaced while it let events through must not paint its cue red.
    quint64 cueSession_ = 0;
    CueControls* playingCue_ = nullptr; // the cue shown as playing, none when idle
    double playingCueMatchDb_ = 0.0;    // its loudness matching, beside its trim
    std::unique_ptr<LoudnessCache> loudness_;
    std::unique_ptr<MusicLog> musicLog_;
    Options options_;
    // The program folder the show was stored in (aExePath): where its stored paths lay.
    QString madeInFolder_;
    // Fades of stop all and of Stop: each player's fade ends in its Stop when
    // its timer runs out; the cue's only if no other cue command came in between.
    QTimer* cueFadeTimer_ = nullptr;
    QTimer* listFadeTimer_ = nullptr;
    quint64 cueFadeSession_ = 0;
    std::unique_ptr<LiveKeyFilter> liveKeys_;
    // The entry marked as the following song, and its list.
    QListWidget* followingSongList_ = nullptr;
    QPersistentModelIndex followingSongMark_;
};

extern TfrmMusik* frmMusik;

} // namespace trelvan
