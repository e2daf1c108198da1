// The music desk's layout: where each control of TfrmMusik lies, with its
// caption, colours, font and hint, and the dialogs' titles and filters.
#include "music/Musik.h"

#include "music/FollowingSongMark.h"
#include "music/ListOperations.h"
#include "music/ListRules.h"
#include "platform/widgets/Colours.h"
#include "platform/widgets/LevelMeter.h"
#include "platform/widgets/WidgetLook.h"
#include "platform/widgets/WindowFrame.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace trelvan {

// Where the widgets of one cue row lie.
struct CueLayout {
    // Shown as the row's title, 14-point bold, on the controls panel.
    QString caption;
    // Geometry in GroupBox2 of the blue panel. It reaches below the controls panel: for the first
    // row the controls end at 21 + 97 = 118 and the frame at 24 + 112 = 136. That leaves an
    // 18-pixel strip, enough for the 10-pixel bar at frame y 96 (GroupBox2 y 120).
    QRect frame;
    // Geometry in GroupBox2 of the panel that holds the title, edit, choose button, play, stop and
    // trim; the points title to stop are relative to this panel.
    QRect controls;
    QPoint title;
    QPoint edit;
    // The whole rectangle of the "..." button, because its size differs by a pixel from row to
    // row.
    QRect choose;
    // Top-left corner of the 75 by 25 play button.
    QPoint play;
    // Top-left corner of the stop button; buildCue also places the trim box 79 pixels right of it
    // and 2 pixels down.
    QPoint stop;
    // Top-left corner of the time label, in the frame panel's coordinates, as is progress.
    QPoint time;
    QPoint progress;
    QColor chooseColour; // the colour of the controls panel's font
    // Text colour of the play button: red only for the first row.
    QColor playColour;
};

namespace {

// The face colour of panels and buttons that keep their default colour.
const QColor kButtonFace{0xF0, 0xF0, 0xF0};
// The family of every font that deskFont makes.
const QString kFontFamily = QStringLiteral("MS Sans Serif");
const QString kCuePlayHint = QStringLiteral("spielt dem im Player angegebenen Song");
const QString kListPlayHint = QStringLiteral("spielt dem im Player markierten Song");
const QString kStopHint = QStringLiteral("stoppt den Song");
const QString kTrimHint =
    QStringLiteral("Pegel dieses Titels in dB, zusätzlich zur Lautstärke der Einzeltitel");
const QString kListHint = QStringLiteral("Klick rechte Maustaste öffnet Kontextmenue, Doppelklick "
                                         "auf einem Song spielt den Song sofort");
// Title shared by the background and break list song dialogs in buildDialogs.
const QString kSongDialogTitle =
    QStringLiteral("Musik auswählen (zur Mehrfachauswahl Strg- oder Shift Taste gedrückt halten)");
// Filter shared by SaveDialog1 and OpenDialog1.
const QString kListFilter = QStringLiteral("Musiklisten (*.lst)");

// One entry per cue row, in the order of cues: buildCues pairs entry i with cues[i] and with the
// i-th dialog. Only the first row has red choose and play text; the other three use blue for the
// choose button.
const std::array<CueLayout, kCueCount> kCueLayouts = {{
    {QStringLiteral("Eröffnungsmusik"),
     {8, 24, 281, 112},
     {8, 21, 281, 97},
     {61, 4},
     {8, 34},
     {248, 35, 25, 20},
     {59, 65},
     {133, 65},
     {213, 95},
     {60, 96},
     colours::kRed,
     colours::kRed},
    {QStringLiteral("Einritt"),
     {8, 160, 281, 113},
     {8, 160, 281, 97},
     {107, 5},
     {8, 36},
     {248, 37, 25, 20},
     {59, 65},
     {133, 65},
     {215, 98},
     {61, 99},
     colours::kBlue,
     colours::kWindowText},
    {QStringLiteral("Siegerfanfare"),
     {8, 296, 281, 121},
     {8, 296, 281, 105},
     {81, 4},
     {8, 42},
     {248, 43, 25, 21},
     {63, 73},
     {135, 73},
     {212, 106},
     {58, 107},
     colours::kBlue,
     colours::kWindowText},
    {QStringLiteral("Ehrenrunde"),
     {8, 440, 281, 121},
     {8, 440, 281, 105},
     {85, 4},
     {8, 40},
     {248, 41, 25, 20},
     {59, 72},
     {133, 72},
     {216, 106},
     {61, 107},
     colours::kBlue,
     colours::kWindowText},
}};

// Point sizes of the design's pixel heights at 96 dpi: 11 px = 8 pt,
// 19 px = 14 pt, 24 px = 18 pt.
QFont deskFont(int points, bool bold = false) {
    QFont font(kFontFamily, points);
    font.setBold(bold);
    return font;
}

// A raised panel filled with the colour. Among siblings a widget created later lies above one
// created earlier, so the creation order of panels and controls decides what covers what.
QFrame* makePanel(QWidget* parent, const QRect& geometry, const QColor& colour) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(geometry);
    setBackground(panel, colour);
    return panel;
}

// A label sized to its text, as the design's auto-sized labels are.
QLabel* makeLabel(QWidget* parent, const QString& text, const QPoint& position, const QFont& font,
                  const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    setTextColour(label, colour);
    label->move(position);
    // Runs after the font and text are set, so the size fits them; a later setGeometry or resize
    // overrides it.
    label->adjustSize();
    return label;
}

// A bold 8-point button with its tooltip; callers set the enabled state.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QRect& geometry,
                        const QColor& colour, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setFont(deskFont(8, true));
    setTextColour(button, colour);
    button->setToolTip(hint);
    return button;
}

// Starts hidden, at 0 in the range 0 to 100 and without text, so the 10-pixel-high bar shows only
// its fill.
QProgressBar* makeProgressBar(QWidget* parent, const QRect& geometry) {
    auto* bar = new QProgressBar(parent);
    bar->setGeometry(geometry);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->hide();
    return bar;
}

// A time label: red background, black text, no caption until a song plays.
QLabel* makeTimeLabel(QWidget* parent, const QRect& geometry, bool redBackground) {
    // No text, and hidden. Only the cue rows pass true; the list time labels get no background of
    // their own and sit on their blue strip.
    auto* label = new QLabel(parent);
    // Callers give it a width of 3; setTimeText widens a label to its text.
    label->setGeometry(geometry);
    label->setFont(deskFont(8));
    setTextColour(label, colours::kWindowText);
    if (redBackground)
        setBackground(label, colours::kRed);
    label->hide();
    return label;
}

// With the option, the time played: right-aligned up to the left of `bar`,
// white on the status strip.
QLabel* makeElapsedLabel(QWidget* parent, const QProgressBar* bar) {
    auto* label = new QLabel(parent);
    // Ends 6 pixels left of the bar and starts 2 pixels higher. For the first cue row, with the
    // bar at (60, 96), the label lies at (2, 94) and is 52 wide and 13 high. The bar's geometry
    // must be set before this runs.
    label->setGeometry(2, bar->y() - 2, bar->x() - 8, 13);
    label->setFont(deskFont(8));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(label, colours::kWhite);
    label->hide();
    return label;
}

QSlider* makeTrackBar(QWidget* parent, const QRect& geometry) {
    // Horizontal, from 0 at the left to 1000, starting at 0; arrow keys move it by 1 and page keys
    // by 2.
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setGeometry(geometry);
    bar->setRange(0, 1000);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(2);
    bar->setTickInterval(1);
    bar->setTickPosition(QSlider::TicksBothSides);
    return bar;
}

QListWidget* makeList(QWidget* parent, const QRect& geometry) {
    // Every list gets single selection, no in-place editing, the hint entry as its first item, a
    // custom context menu and drops.
    auto* list = new QListWidget(parent);
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true); // long lists fill at once
    list->setFont(deskFont(8, true));
    setTextColour(list, colours::kWindowText);
    list->setToolTip(kListHint);
    // The list then emits customContextMenuRequested instead of showing a menu of its own.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->addItem(TfrmMusik::hintEntry());
    list->setAcceptDrops(true);
    // Drag-and-drop events of an item view arrive at its viewport, so that widget must accept
    // drops as well as the list.
    list->viewport()->setAcceptDrops(true);
    // The delegate is parented to the list, so it is deleted with it.
    list->setItemDelegate(new FollowingSongDelegate(list));
    return list;
}

// The widgets and the working file of one list, set in one go.
struct ListWidgets {
    // The field order is the order of the brace lists in buildLists.
    QListWidget* list;
    QPushButton* play;
    QPushButton* stop;
    QFrame* panel;
    QProgressBar* progress;
    QLabel* time;
    QLabel* count;
    QMenu* popup;
    FileDialogRequest* songDialog;
    // The file name that SaveWorkingList appends to programFolder().
    QString workingFileName;
    // The desk member that SaveWorkingList sets to the full path.
    QString* workingFileField;
};

// Copies each field into the list's controls and clears its undo steps, so the list starts with no
// history. buildLists passes the popup as null and buildMenus sets it, so buildMenus must run
// afterwards; elapsed is not part of this set.
void setListWidgets(ListControls& list, const ListWidgets& widgets) {
    list.list = widgets.list;
    list.play = widgets.play;
    list.stop = widgets.stop;
    list.panel = widgets.panel;
    list.progress = widgets.progress;
    list.time = widgets.time;
    list.count = widgets.count;
    list.popup = widgets.popup;
    list.songDialog = widgets.songDialog;
    list.workingFileName = widgets.workingFileName;
    list.workingFileField = widgets.workingFileField;
    list.undoSteps.clear();
}

} // namespace

// The main window with two columns: GroupBox2 on the left for the cue rows and volume, GroupBox1
// on the right for the two lists. Both must exist before buildCues, buildVolumeBars and
// buildLists, which place widgets in them.
void TfrmMusik::buildWindow() {
    setWindowTitle(QStringLiteral("MP3 Player"));
    setFrameGeometry(this, QRect(256, 44, 945, 702)); // outer size, frame included
    setBackground(this, colours::kHighlight);
    setTextColour(this, colours::kWindowText);
    setFont(deskFont(8));

    GroupBox2 = new QGroupBox(QStringLiteral("Einzeltitel"), this);
    GroupBox2->setGeometry(8, 8, 297, 657);
    setTextColour(GroupBox2, colours::kBlue);

    GroupBox1 = new QGroupBox(QStringLiteral("Dauerbeschallung"), this);
    GroupBox1->setGeometry(312, 8, 617, 657);
    setBackground(GroupBox1, colours::kActiveCaption);
    setTextColour(GroupBox1, colours::kBlue);

    // Both timers are only created and given intervals here; neither is started or connected.
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    Timer2 = new QTimer(this);
    Timer2->setInterval(250);
}

// Fills in the dialog requests; nothing is shown. The four cue dialogs come in the same order as
// the array in buildCues.
void TfrmMusik::buildDialogs() {
    for (FileDialogRequest* dialog :
         {&openDialogEroeffnung, &OpenDialogEinritt, &openDialogsieger, &OpenDialogEhrenrunde}) {
        dialog->title = QStringLiteral("MP3 öffnen");
        // ";;" separates filters, so mp3 comes first and the other music filter follows.
        dialog->filter = QStringLiteral("musik (*.mp3);;") + kOtherMusicFilter;
        dialog->parent = this;
    }
    for (FileDialogRequest* dialog : {&OpenDialogHintergrund, &OpenDialogPause}) {
        dialog->title = kSongDialogTitle;
        dialog->filter = QStringLiteral("mp3 (*.mp3);;") + kOtherMusicFilter;
        dialog->parent = this;
    }
    SaveDialog1.title = QStringLiteral("Liste speichern unter:  Name eingeben ohne Dateiendung");
    SaveDialog1.filter = kListFilter;
    // Matches withListExtension in PlaylistMenus, which adds ".lst" to a name without a dot.
    SaveDialog1.defaultSuffix = QStringLiteral("lst");
    SaveDialog1.parent = this;
    // OpenDialog1 gets no title of its own.
    OpenDialog1.filter = kListFilter;
    OpenDialog1.parent = this;
}

// Builds one row inside GroupBox2: the text widgets go on the controls panel, and the time label,
// bar and elapsed label on the frame panel.
void TfrmMusik::buildCue(CueControls& cue, const CueLayout& layout) {
    // The frame panel is created first and so lies under the controls panel;
    // only its bottom strip, with bar and time, is seen.
    cue.framePanel = makePanel(GroupBox2, layout.frame, colours::kBlue);
    cue.controlsPanel = makePanel(GroupBox2, layout.controls, kButtonFace);
    setTextColour(cue.controlsPanel, colours::kWindowText);

    cue.title = makeLabel(cue.controlsPanel, layout.caption, layout.title, deskFont(14, true),
                          colours::kWindowText);

    cue.edit = new QLineEdit(cue.controlsPanel);
    cue.edit->setGeometry(QRect(layout.edit, QSize(241, 21)));
    cue.edit->setFont(deskFont(8));
    setTextColour(cue.edit, colours::kWindowText);

    cue.choose = new QToolButton(cue.controlsPanel);
    cue.choose->setText(QStringLiteral("..."));
    cue.choose->setGeometry(layout.choose);
    cue.choose->setFont(deskFont(8));
    setTextColour(cue.choose, layout.chooseColour);

    cue.play = makeButton(cue.controlsPanel, QStringLiteral("Play"),
                          QRect(layout.play, QSize(75, 25)), layout.playColour, kCuePlayHint);
    cue.stop = makeButton(cue.controlsPanel, QStringLiteral("Stop"),
                          QRect(layout.stop, QSize(75, 25)), colours::kWindowText, kStopHint);
    // Stop starts disabled while Play starts enabled.
    cue.stop->setEnabled(false);

    cue.trim = new QSpinBox(cue.controlsPanel);
    // Stop is 75 wide, so this leaves a 4-pixel gap. In the first row, stop at (133, 65) puts the
    // trim box at (212, 67), ending at 274 inside the 281-wide panel.
    cue.trim->setGeometry(QRect(layout.stop + QPoint(79, 2), QSize(62, 21)));
    cue.trim->setRange(kMinCueTrimDb, kMaxCueTrimDb);
    cue.trim->setSuffix(QStringLiteral(" dB"));
    cue.trim->setAlignment(Qt::AlignRight);
    cue.trim->setFont(deskFont(8));
    cue.trim->setToolTip(kTrimHint);

    cue.time = makeTimeLabel(cue.framePanel, QRect(layout.time, QSize(3, 13)), true);
    cue.progress = makeProgressBar(cue.framePanel, QRect(layout.progress, QSize(148, 10)));
    // Comes after the bar because it reads the bar's geometry.
    cue.elapsed = makeElapsedLabel(cue.framePanel, cue.progress);
}

// buildWindow must have run, since GroupBox2 is the parent of each row.
void TfrmMusik::buildCues() {
    const std::array<FileDialogRequest*, kCueCount> dialogs = {
        &openDialogEroeffnung, &OpenDialogEinritt, &openDialogsieger, &OpenDialogEhrenrunde};
    for (int i = 0; i < kCueCount; ++i) {
        cues[i].index = i;
        cues[i].dialog = dialogs[i];
        buildCue(cues[i], kCueLayouts[i]);
    }
    // Copies a row's widget pointers into the desk's named members, so code that uses the names
    // and code that uses cues[] reach the same widgets.
    auto name = [](const CueControls& cue, QFrame*& frame, QFrame*& controls, QLabel*& title,
                   QLineEdit*& edit, QToolButton*& choose, QPushButton*& play, QPushButton*& stop,
                   QLabel*& time, QProgressBar*& progress) {
        frame = cue.framePanel;
        controls = cue.controlsPanel;
        title = cue.title;
        edit = cue.edit;
        choose = cue.choose;
        play = cue.play;
        stop = cue.stop;
        time = cue.time;
        progress = cue.progress;
    };
    name(cues[0], Panel10, PanelEroeffnung, Label1, edtEroeffnung, btnAuswahlEroeffnung,
         btnPlayEroeffnung, btnStopEroeffnung, Label11, ProgressBar3);
    name(cues[1], Panel11, PanelEinritt, Label3, edtEinritt, btnAuswahlEinritt, btnPlayEinritt,
         btnStopEinritt, Label12, ProgressBar4);
    // The third row's controls panel is bound to Panel1.
    name(cues[2], Panel12, Panel1, Label2, edtSieferfanfare, btnAuswahlSieger, btnPlaySieger,
         btnStopSiegerf, Label13, ProgressBar5);
    name(cues[3], Panel13, PanelEhrenrunde, Label4, edtEhrenrunde, btnAuswahlEhrenrunde,
         btnPlayEhrenrunde, btnStopEhrenrunde, Label14, ProgressBar6);
}

// Puts the cue volume bar and its caption in GroupBox2, the list volume bar and its caption in
// GroupBox1, and a hidden level meter just above each bar.
void TfrmMusik::buildVolumeBars() {
    TrackBarPlayer1 = makeTrackBar(GroupBox2, QRect(8, 576, 281, 33));
    Label15 = makeLabel(GroupBox2, QStringLiteral("-   Volumen  (Einzeltitel) +"), {32, 616},
                        deskFont(14), colours::kWhite);

    // Panel7 lies under the list volume bar.
    Panel7 = makePanel(GroupBox1, QRect(32, 568, 537, 33), colours::kBlue);
    // Its rectangle, x 24 to 577 and y 560 to 605, encloses Panel7's, 8 pixels in on the left,
    // right and top and 4 at the bottom.
    TrackBarPlayer2 = makeTrackBar(GroupBox1, QRect(24, 560, 553, 45));
    TrackBarPlayer2->setToolTip(
        QStringLiteral("Lautstärke regeln für Hintergrund- und Pausenmusik"));
    Label5 = makeLabel(GroupBox1, QStringLiteral("-   Volumen  (Hintergrund- und Pausenmusik) +"),
                       {30, 611}, deskFont(18, true), colours::kWhite);
    // Replaces the text-fitted size from makeLabel with a fixed 545 by 29; the font is then fitted
    // to that width.
    Label5->resize(545, 29);
    shrinkFontToWidth(Label5, Label5->width());

    // Just above each volume bar; shown with the option only.
    cueLevelMeter = new LevelMeter(GroupBox2);
    // The cue meter ends at y 574, 2 pixels above its bar at 576; the list meter ends at 550, 10
    // above its bar at 560.
    cueLevelMeter->setGeometry(16, 563, 265, 11);
    listLevelMeter = new LevelMeter(GroupBox1);
    listLevelMeter->setGeometry(32, 536, 537, 14);
    for (LevelMeter* meter : {cueLevelMeter, listLevelMeter}) {
        meter->setToolTip(QStringLiteral("Pegel am Ausgang (Spitze und Mittel, -60 bis 0 dB)"));
        meter->hide();
    }
}

// Builds the background and break lists, each with a title panel, a list, play and stop buttons
// and a blue status strip holding the bar, time and song count. The background list's widgets are
// children of GroupBox1 laid over Panel3 and created after it, so they lie above it; the break
// list's widgets are children of Panel4.
void TfrmMusik::buildLists() {
    Panel3 = makePanel(GroupBox1, QRect(16, 48, 585, 145), kButtonFace);
    Label6 = makeLabel(Panel3, QStringLiteral("Hintergrund Musik"), {165, 1}, deskFont(14, true),
                       colours::kWindowText);
    ListBox1 = makeList(GroupBox1, QRect(24, 74, 569, 82));
    btnMediaPlayer2Start = makeButton(GroupBox1, QStringLiteral("Play"), QRect(234, 163, 75, 25),
                                      colours::kRed, kListPlayHint);
    btnMediaplayer2Stop = makeButton(GroupBox1, QStringLiteral("Stop"), QRect(308, 163, 75, 25),
                                     colours::kWindowText, kStopHint);
    btnMediaplayer2Stop->setEnabled(false);
    Panel5 = makePanel(GroupBox1, QRect(16, 192, 585, 25), colours::kBlue);
    ProgressBar1 = makeProgressBar(Panel5, QRect(219, 8, 148, 10));
    Label8 = makeTimeLabel(Panel5, QRect(378, 6, 3, 13), false);
    Label16 = makeLabel(Panel5, initialCountText(), {548, 6}, deskFont(8), colours::kWhite);
    // makeLabel sized it to its text; this fixes it at 34 by 13, with the right edge at x 582.
    Label16->setGeometry(548, 6, 34, 13);
    Label16->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextKeepingRightEdge(Label16, initialCountText()); // wider than its 34 pixels

    Panel4 = makePanel(GroupBox1, QRect(16, 328, 585, 145), kButtonFace);
    Label7 = makeLabel(Panel4, QStringLiteral("Pausen Musik"), {197, 1}, deskFont(14, true),
                       colours::kWindowText);
    ListBox2 = makeList(Panel4, QRect(11, 30, 566, 82));
    btnMediaPlayer2PausenMusikStart = makeButton(
        Panel4, QStringLiteral("Play"), QRect(215, 116, 75, 25), colours::kRed, kListPlayHint);
    btnMediaPlayer2PausenMusikStop = makeButton(
        Panel4, QStringLiteral("Stop"), QRect(287, 116, 75, 25), colours::kWindowText, kStopHint);
    btnMediaPlayer2PausenMusikStop->setEnabled(false);
    Panel6 = makePanel(GroupBox1, QRect(16, 472, 585, 25), colours::kBlue);
    ProgressBar2 = makeProgressBar(Panel6, QRect(213, 10, 148, 10));
    Label10 = makeTimeLabel(Panel6, QRect(374, 7, 3, 13), false);
    Label17 = makeLabel(Panel6, initialCountText(), {548, 7}, deskFont(8), colours::kWhite);
    Label17->setGeometry(548, 7, 34, 13);
    Label17->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextKeepingRightEdge(Label17, initialCountText()); // wider than its 34 pixels

    // The brace order follows ListWidgets; popup stays null until buildMenus runs.
    setListWidgets(backgroundList, {ListBox1, btnMediaPlayer2Start, btnMediaplayer2Stop, Panel5,
                                    ProgressBar1, Label8, Label16, nullptr, &OpenDialogHintergrund,
                                    QStringLiteral("hintergrund.ls"), &BackgroundListFile});
    setListWidgets(breakList,
                   {ListBox2, btnMediaPlayer2PausenMusikStart, btnMediaPlayer2PausenMusikStop,
                    Panel6, ProgressBar2, Label10, Label17, nullptr, &OpenDialogPause,
                    QStringLiteral("pausen.ls"), &BreakListFile});
    // Runs after setListWidgets, because it reads panel and progress from the list.
    for (ListControls* list : {&backgroundList, &breakList})
        list->elapsed = makeElapsedLabel(list->panel, list->progress);
}

// Two menus with the same six actions in the same order. buildLists must have run first, since it
// leaves each popup null.
void TfrmMusik::buildMenus() {
    PopupHintergrundMusik = new QMenu(this);
    PlayListerstellen1 =
        PopupHintergrundMusik->addAction(QStringLiteral(" neue Play List erstellen"));
    andiePlayListanfgen1 =
        PopupHintergrundMusik->addAction(QStringLiteral("an die Play List anfügen"));
    SongausPlayListelschen1 =
        PopupHintergrundMusik->addAction(QStringLiteral("Song aus Play List löschen"));
    mischen = PopupHintergrundMusik->addAction(QStringLiteral("Playlist mischen"));
    Listspeichernunter1 = PopupHintergrundMusik->addAction(QStringLiteral("Liste speichern unter"));
    Listeladen1 = PopupHintergrundMusik->addAction(QStringLiteral("Liste laden"));
    backgroundList.popup = PopupHintergrundMusik;

    PopupMenuPausenMusik = new QMenu(this);
    PausenMusikladen1 =
        PopupMenuPausenMusik->addAction(QStringLiteral(" neue Play List erstellen"));
    anPlayList2anfgen = PopupMenuPausenMusik->addAction(QStringLiteral("an Play List anfügen"));
    SongausPlayListloeschen1 =
        PopupMenuPausenMusik->addAction(QStringLiteral("Song aus Play List loeschen"));
    Playlistmischen1 = PopupMenuPausenMusik->addAction(QStringLiteral("Playlist mischen"));
    Listespeichernunter1 = PopupMenuPausenMusik->addAction(QStringLiteral("Liste speichern unter"));
    Listeladen2 = PopupMenuPausenMusik->addAction(QStringLiteral("Liste laden"));
    breakList.popup = PopupMenuPausenMusik;
}
} // namespace trelvan
