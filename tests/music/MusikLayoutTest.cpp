// The music desk's window as the operator sees it after construction.
#include "MusikFixture.h"
#include "music/PlayerDisplay.h"

#include "platform/widgets/Colours.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

namespace trelvan::test {
namespace {

using MusikLayoutTest = MusikFixture;

// Colours are read from the widget's own palette rather than from drawn pixels: Window is the
// fill, ButtonText a button's caption and WindowText a label's text, each compared below with a
// constant from the colours namespace.
QColor background(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}
QColor buttonText(const QWidget* widget) {
    return widget->palette().color(QPalette::ButtonText);
}
QColor labelText(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

// The entries the operator sees.
QStringList captions(const QMenu* menu) {
    // Only visible actions are listed, in the menu's own order, so the popup test compares the
    // whole sequence the operator sees and an action hidden in the menu is left out.
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (action->isVisible())
            texts << action->text();
    return texts;
}

// Each row names a widget, the parent it must have and its geometry, which is x, y, width and
// height in that parent's coordinates, so a widget moved to another panel fails on both checks.
TEST_F(MusikLayoutTest, WidgetsLieWhereTheDesignPutsThem) {
    TfrmMusik& d = makeDesk();
    // The name feeds SCOPED_TRACE, so a failing row is reported by widget name instead of only by
    // its values.
    struct Placement {
        const char* name;
        QWidget* widget;
        QWidget* parent;
        QRect geometry;
    };
    // Several rows sit inside panels rather than the group boxes, for example edtSieferfanfare in
    // Panel1 at 8, 42, so their coordinates are relative to that panel and not to the desk.
    const Placement placements[] = {
        {"GroupBox2", d.GroupBox2, &d, {8, 8, 297, 657}},
        {"GroupBox1", d.GroupBox1, &d, {312, 8, 617, 657}},
        {"Panel10", d.Panel10, d.GroupBox2, {8, 24, 281, 112}},
        {"PanelEroeffnung", d.PanelEroeffnung, d.GroupBox2, {8, 21, 281, 97}},
        {"edtSieferfanfare", d.edtSieferfanfare, d.Panel1, {8, 42, 241, 21}},
        {"btnAuswahlSieger", d.btnAuswahlSieger, d.Panel1, {248, 43, 25, 21}},
        {"btnPlayEhrenrunde", d.btnPlayEhrenrunde, d.PanelEhrenrunde, {59, 72, 75, 25}},
        {"btnStopSiegerf", d.btnStopSiegerf, d.Panel1, {135, 73, 75, 25}},
        {"ProgressBar4", d.ProgressBar4, d.Panel11, {61, 99, 148, 10}},
        {"Label14", d.Label14, d.Panel13, {216, 106, 3, 13}},
        {"TrackBarPlayer1", d.TrackBarPlayer1, d.GroupBox2, {8, 576, 281, 33}},
        {"Panel3", d.Panel3, d.GroupBox1, {16, 48, 585, 145}},
        {"ListBox1", d.ListBox1, d.GroupBox1, {24, 74, 569, 82}},
        {"ListBox2", d.ListBox2, d.Panel4, {11, 30, 566, 82}},
        {"btnMediaplayer2Stop", d.btnMediaplayer2Stop, d.GroupBox1, {308, 163, 75, 25}},
        {"btnMediaPlayer2PausenMusikStart",
         d.btnMediaPlayer2PausenMusikStart,
         d.Panel4,
         {215, 116, 75, 25}},
        {"ProgressBar2", d.ProgressBar2, d.Panel6, {213, 10, 148, 10}},
        {"Panel7", d.Panel7, d.GroupBox1, {32, 568, 537, 33}},
        {"TrackBarPlayer2", d.TrackBarPlayer2, d.GroupBox1, {24, 560, 553, 45}},
        {"Label5", d.Label5, d.GroupBox1, {30, 611, 545, 29}},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        // An assertion here ends the whole test before a null widget is dereferenced by the checks
        // after it.
        ASSERT_NE(p.widget, nullptr);
        EXPECT_EQ(p.widget->parentWidget(), p.parent);
        // QRect equality compares all four values; a row of 8, 8, 297, 657 means the left edge at
        // 8 and the right edge at 304.
        EXPECT_EQ(p.widget->geometry(), p.geometry);
    }
    // The song counts keep the right edge of their 34 × 13 design box and
    // grow to the left until "Ges.: 0" fits whole.
    for (QLabel* count : {d.Label16, d.Label17}) {
        // The text is measured in the label's own font, so the checks hold whichever font the
        // system substitutes.
        const QSize text = count->fontMetrics().size(Qt::TextSingleLine, count->text());
        // QRect::right() is x + width - 1, so a 34 wide box starting at 548 has right() 581; a
        // label widened to 50 keeps 581 and starts at 532.
        EXPECT_EQ(count->geometry().right(), 548 + 34 - 1);
        EXPECT_GE(count->width(), text.width());
        EXPECT_GE(count->height(), text.height());
        // Short text never shrinks the label below its 34 point design width.
        EXPECT_GE(count->width(), 34);
    }
    // The two counts sit at the design heights of their own panels, 6 and 7.
    EXPECT_EQ(d.Label16->y(), 6);
    EXPECT_EQ(d.Label17->y(), 7);
    // Labels sized to their text keep their design position.
    EXPECT_EQ(d.Label1->pos(), QPoint(61, 4));
    EXPECT_EQ(d.Label15->pos(), QPoint(32, 616));
    EXPECT_EQ(d.Label7->pos(), QPoint(197, 1));
    // Label7 belongs to Panel4 and its position is relative to that panel.
    EXPECT_EQ(d.Label7->parentWidget(), d.Panel4);
}

// The design's 945 × 702 is the window's outer size; as client size it would
// leave a blue strip under the two boxes.
TEST_F(MusikLayoutTest, TheOuterSizeIsTheFrames) {
    // The window is shown and events are processed so that the platform adds its frame;
    // frameGeometry() then covers title bar and borders.
    TfrmMusik& d = makeDesk();
    d.show();
    QApplication::processEvents();
    // (The test screen is smaller than the desk; it moves the window.)
    EXPECT_EQ(d.frameGeometry().size(), QSize(945, 702));
    // The client height must be below 702; a desk sized 945 × 702 as client area would fail this
    // line.
    EXPECT_LT(d.height(), 702);
    // The desk is hidden again so it ends the test in the state it was built in.
    d.hide();
}

// Everything here is read right after construction, before the desk is shown or activated.
TEST_F(MusikLayoutTest, CaptionsColoursHintsAndStartStates) {
    TfrmMusik& d = makeDesk();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("MP3 Player"));
    EXPECT_EQ(d.size(), QSize(945, 702));
    // The desk is its own top-level window and not modal, so the rest of the program stays usable
    // while it is open.
    EXPECT_TRUE(d.windowFlags() & Qt::Window);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(background(&d), colours::kHighlight);
    EXPECT_EQ(background(d.GroupBox1), colours::kActiveCaption);
    EXPECT_EQ(d.GroupBox2->title(), QStringLiteral("Einzeltitel"));
    EXPECT_EQ(d.GroupBox1->title(), QStringLiteral("Dauerbeschallung"));
    EXPECT_EQ(labelText(d.GroupBox2), colours::kBlue);

    // Cue rows: titles, buttons, the red opening row, the hidden playing display.
    const QStringList titles = {d.Label1->text(), d.Label3->text(), d.Label2->text(),
                                d.Label4->text()};
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Eröffnungsmusik"), QStringLiteral("Einritt"),
                                   QStringLiteral("Siegerfanfare"), QStringLiteral("Ehrenrunde")}));
    EXPECT_TRUE(d.Label3->font().bold());
    EXPECT_EQ(d.Label3->font().pointSize(), 14);
    EXPECT_EQ(d.Label3->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(buttonText(d.btnPlayEroeffnung), colours::kRed);
    EXPECT_EQ(buttonText(d.btnPlayEinritt), colours::kWindowText);
    EXPECT_EQ(buttonText(d.btnAuswahlEroeffnung), colours::kRed);
    EXPECT_EQ(buttonText(d.btnAuswahlEhrenrunde), colours::kBlue);
    EXPECT_EQ(d.btnAuswahlEinritt->text(), QStringLiteral("..."));
    EXPECT_TRUE(d.btnAuswahlEinritt->toolTip().isEmpty());
    // The hotkey in each Play hint is 5 + cue index: index 0 gives F5 and index 3 gives F8, while
    // every Stop hint names F9.
    for (const CueControls& cue : d.cues) {
        SCOPED_TRACE(cue.index);
        EXPECT_EQ(cue.play->text(), QStringLiteral("Play"));
        EXPECT_TRUE(cue.play->font().bold());
        EXPECT_EQ(cue.play->toolTip(),
                  QStringLiteral("spielt dem im Player angegebenen Song (F%1)").arg(5 + cue.index));
        EXPECT_TRUE(cue.play->isEnabled());
        EXPECT_EQ(cue.stop->text(), QStringLiteral("Stop"));
        EXPECT_EQ(cue.stop->toolTip(),
                  QStringLiteral("stoppt den Song (F9, Esc: alle Musik ausblenden)"));
        // Stop starts disabled and Play enabled; Stop is enabled only once its cue plays.
        EXPECT_FALSE(cue.stop->isEnabled());
        EXPECT_TRUE(cue.edit->text().isEmpty());
        // isVisibleTo(&d) asks whether the widget would show with the desk, which works while the
        // desk itself is hidden; isVisible() would be false for every child here.
        EXPECT_FALSE(cue.progress->isVisibleTo(&d));
        EXPECT_EQ(cue.progress->maximum(), 100);
        EXPECT_FALSE(cue.time->isVisibleTo(&d));
        EXPECT_EQ(background(cue.time), colours::kRed);
        EXPECT_EQ(background(cue.framePanel), colours::kBlue);
    }
    EXPECT_EQ(d.Label15->text(), QStringLiteral("-   Volumen  (Einzeltitel) +"));
    EXPECT_EQ(labelText(d.Label15), colours::kWhite);
    EXPECT_FALSE(d.Label15->font().bold());

    // Lists.
    for (QListWidget* list : {d.ListBox1, d.ListBox2}) {
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(),
                  QStringLiteral("hier rechts klicken um Musik auszuwählen"));
        EXPECT_EQ(list->toolTip(),
                  QStringLiteral("Klick rechte Maustaste öffnet Kontextmenue, "
                                 "Doppelklick auf einem Song spielt den Song sofort"));
        EXPECT_EQ(list->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_TRUE(list->font().bold());
    }
    EXPECT_EQ(d.Label6->text(), QStringLiteral("Hintergrund Musik"));
    EXPECT_EQ(d.Label7->text(), QStringLiteral("Pausen Musik"));
    EXPECT_EQ(d.btnMediaPlayer2Start->toolTip(),
              QStringLiteral("spielt dem im Player markierten Song (F11)"));
    EXPECT_EQ(d.btnMediaPlayer2PausenMusikStart->toolTip(),
              QStringLiteral("spielt dem im Player markierten Song (F12)"));
    EXPECT_EQ(d.btnMediaplayer2Stop->toolTip(),
              QStringLiteral("stoppt den Song (F11, Esc: alle Musik ausblenden)"));
    EXPECT_EQ(d.btnMediaPlayer2PausenMusikStop->toolTip(),
              QStringLiteral("stoppt den Song (F12, Esc: alle Musik ausblenden)"));
    EXPECT_EQ(buttonText(d.btnMediaPlayer2PausenMusikStart), colours::kRed);
    EXPECT_TRUE(d.btnMediaPlayer2PausenMusikStart->isEnabled());
    EXPECT_FALSE(d.btnMediaPlayer2PausenMusikStop->isEnabled());
    EXPECT_FALSE(d.btnMediaplayer2Stop->isEnabled());
    // The three strips share the blue of the cue frames.
    for (QFrame* strip : {d.Panel5, d.Panel6, d.Panel7})
        EXPECT_EQ(background(strip), colours::kBlue);
    // The casts give the initializer list one element type, since progress bars and labels are
    // mixed.
    for (QWidget* hidden :
         {static_cast<QWidget*>(d.ProgressBar1), static_cast<QWidget*>(d.Label8),
          static_cast<QWidget*>(d.ProgressBar2), static_cast<QWidget*>(d.Label10)})
        EXPECT_FALSE(hidden->isVisibleTo(&d));
    // The counts start at "Ges.: 0" and are right aligned, so a longer count grows to the left.
    for (QLabel* count : {d.Label16, d.Label17}) {
        EXPECT_EQ(count->text(), QStringLiteral("Ges.: 0"));
        EXPECT_EQ(labelText(count), colours::kWhite);
        EXPECT_TRUE(count->alignment() & Qt::AlignRight);
    }
    // The hint tells the bar's level in dB beside what the bar is for.
    EXPECT_EQ(d.TrackBarPlayer2->toolTip(),
              QStringLiteral("Lautstärke regeln für Hintergrund- und Pausenmusik (") +
                  volumeLevelText(d.TrackBarPlayer2->value()) + QLatin1Char(')'));
    // The first bar's hint is checked only at its end, the level part in brackets.
    EXPECT_TRUE(d.TrackBarPlayer1->toolTip().endsWith(
        QLatin1Char('(') + volumeLevelText(d.TrackBarPlayer1->value()) + QLatin1Char(')')));
    EXPECT_EQ(d.Label5->text(), QStringLiteral("-   Volumen  (Hintergrund- und Pausenmusik) +"));
    // 18 point as designed, made smaller only where the substituted font
    // would cut the caption off.
    EXPECT_LE(d.Label5->font().pointSize(), 18);
    // The caption, measured in the label's actual font, must fit inside the label's width.
    EXPECT_LE(d.Label5->fontMetrics().horizontalAdvance(d.Label5->text()), d.Label5->width());
    // Both bars run from 0 to 1000, which is also the clamp range for the stored volumes.
    for (QSlider* bar : {d.TrackBarPlayer1, d.TrackBarPlayer2}) {
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 1000);
        EXPECT_EQ(bar->tickPosition(), QSlider::TicksBothSides);
        EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    }

    // Timers are set up but idle.
    EXPECT_EQ(d.Timer1->interval(), 500);
    // Both timers carry their intervals already but are not running until something plays.
    EXPECT_EQ(d.Timer2->interval(), 250);
    EXPECT_FALSE(d.Timer1->isActive());
    EXPECT_FALSE(d.Timer2->isActive());
}

// An idle Stop or a Play locked while another cue plays does nothing when
// clicked: its caption is greyed, whatever colour the enabled one has.
TEST_F(MusikLayoutTest, DisabledButtonsLookDisabled) {
    TfrmMusik& d = makeDesk();
    const QList<QAbstractButton*> buttons = d.findChildren<QAbstractButton*>();
    // At least 14 buttons must be found, so an empty search cannot let the loop pass without
    // checking anything.
    ASSERT_GE(buttons.size(), 14);
    for (const QAbstractButton* button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        const QPalette& palette = button->palette();
        // Every button greys its disabled caption with the same colour, which must differ from its
        // active caption colour, red or blue buttons included.
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText), colours::kGrayText);
        EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText),
                  palette.color(QPalette::Active, QPalette::ButtonText));
    }
    // What is drawn differs too, not only the palette.
    d.btnPlayEinritt->setEnabled(true);
    // grab() renders the button into a pixmap; comparing the two images shows that the style
    // really paints with the disabled palette.
    const QImage enabled = d.btnPlayEinritt->grab().toImage();
    // The button is enabled first so the comparison holds whatever state it was built in.
    d.btnPlayEinritt->setEnabled(false);
    EXPECT_NE(d.btnPlayEinritt->grab().toImage(), enabled);
}

// The two menus differ in their wording ("an die" against "an", "löschen" against "loeschen"), and
// the first item starts with a space; the strings are compared exactly as they stand.
TEST_F(MusikLayoutTest, PopupMenusListTheirItemsInOrder) {
    TfrmMusik& d = makeDesk();
    EXPECT_EQ(
        captions(d.PopupHintergrundMusik),
        (QStringList{
            QStringLiteral(" neue Play List erstellen"), QStringLiteral("an die Play List anfügen"),
            QStringLiteral("Song aus Play List löschen"), QStringLiteral("Playlist mischen"),
            QStringLiteral("Liste speichern unter"), QStringLiteral("Liste laden")}));
    EXPECT_EQ(
        captions(d.PopupMenuPausenMusik),
        (QStringList{
            QStringLiteral(" neue Play List erstellen"), QStringLiteral("an Play List anfügen"),
            QStringLiteral("Song aus Play List loeschen"), QStringLiteral("Playlist mischen"),
            QStringLiteral("Liste speichern unter"), QStringLiteral("Liste laden")}));
    // The fourth background entry and the sixth break entry are the very actions the desk keeps as
    // members, so their handlers are reached from the menus.
    EXPECT_EQ(d.PopupHintergrundMusik->actions().at(3), d.mischen);
    EXPECT_EQ(d.PopupMenuPausenMusik->actions().at(5), d.Listeladen2);
    // Each list's controls point at their own popup, which is how a right click on a list finds
    // its menu.
    EXPECT_EQ(d.backgroundList.popup, d.PopupHintergrundMusik);
    EXPECT_EQ(d.breakList.popup, d.PopupMenuPausenMusik);
}

// Dialogs are checked as request records holding title, filter, suffix and folder, without opening
// any dialog.
TEST_F(MusikLayoutTest, DialogsAskWithTheirTitlesFiltersAndFolders) {
    TfrmMusik& d = makeDesk();
    // The four cue dialogs share one title and filter.
    for (const FileDialogRequest* cue : {&d.openDialogEroeffnung, &d.OpenDialogEinritt,
                                         &d.openDialogsieger, &d.OpenDialogEhrenrunde}) {
        EXPECT_EQ(cue->title, QStringLiteral("MP3 öffnen"));
        // The first entry as ever; the second for the other kinds of music.
        EXPECT_EQ(cue->filter,
                  QStringLiteral("musik (*.mp3);;weitere Musik (*.wav *.flac *.ogg *.m4a)"));
    }
    for (const FileDialogRequest* songs : {&d.OpenDialogHintergrund, &d.OpenDialogPause}) {
        EXPECT_EQ(songs->title, QStringLiteral("Musik auswählen (zur Mehrfachauswahl Strg- oder "
                                               "Shift Taste gedrückt halten)"));
        EXPECT_EQ(songs->filter,
                  QStringLiteral("mp3 (*.mp3);;weitere Musik (*.wav *.flac *.ogg *.m4a)"));
        // The song dialogs start with no folder at construction.
        EXPECT_TRUE(songs->initialFolder.isEmpty());
    }
    EXPECT_EQ(d.SaveDialog1.title,
              QStringLiteral("Liste speichern unter:  Name eingeben ohne Dateiendung"));
    EXPECT_EQ(d.SaveDialog1.filter, QStringLiteral("Musiklisten (*.lst)"));
    EXPECT_EQ(d.SaveDialog1.defaultSuffix, QStringLiteral("lst"));
    // The list save and open dialogs start in the fixture's folder.
    EXPECT_EQ(d.SaveDialog1.initialFolder, folder.path());
    EXPECT_TRUE(d.OpenDialog1.title.isEmpty());
    EXPECT_EQ(d.OpenDialog1.filter, QStringLiteral("Musiklisten (*.lst)"));
    EXPECT_EQ(d.OpenDialog1.initialFolder, folder.path());
    // The list controls point at their own dialog and at the desk member that stores their working
    // file name, so a list change writes through to the name saved in the settings.
    EXPECT_EQ(d.backgroundList.songDialog, &d.OpenDialogHintergrund);
    EXPECT_EQ(d.breakList.workingFileField, &d.BreakListFile);
    EXPECT_EQ(d.breakList.workingFileName, QStringLiteral("pausen.ls"));
}

} // namespace
} // namespace trelvan::test
