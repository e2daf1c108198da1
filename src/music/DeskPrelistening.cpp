// The desk's pre-listening: a "Vorh." button beside each cue, "Vorhören" in
// each list's pop-up menu and the strip with what is heard, all shown only
// while the options name an output for it.
#include "music/Musik.h"
#include "music/PrelistenBar.h"
#include "platform/errors/ErrorBox.h"
#include "platform/media/Players.h"

#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace trelvan {

namespace {

// Between the two lists, where the desk has room.
const QRect kPrelistenBarFrame{17, 258, 583, 52};

// "Vorhören" in a list's menu: its selected entry, nothing without one.
void prelistenSelected(PrelistenBar& bar, const ListControls& list) {
    const int row = list.selectedRow();
    if (row >= 0)
        bar.prelisten(list.entry(row));
}

} // namespace

void TfrmMusik::buildPrelistening() {
    prelistenBar = new PrelistenBar(GroupBox1, makeMediaPlayer, routingOutputsNow);
    prelistenBar->setGeometry(kPrelistenBarFrame);
    for (CueControls& cue : cues) {
        cue.prelisten = new QToolButton(cue.controlsPanel);
        cue.prelisten->setText(QStringLiteral("Vorh."));
        cue.prelisten->setToolTip(
            QStringLiteral("Vorhören: spielt den Titel auf der Ausgabe Vorhören (Kopfhörer)"));
        cue.prelisten->setGeometry(QRect(cue.play->pos() - QPoint(52, -1), QSize(48, 23)));
        connect(cue.prelisten, &QToolButton::clicked, this, [this, &cue] {
            runHandler([this, &cue] { prelistenBar->prelisten(CuePath[cue.index]); });
        });
    }
    Vorhoeren1 = new QAction(QStringLiteral("Vorhören"), this);
    Vorhoeren2 = new QAction(QStringLiteral("Vorhören"), this);
    for (auto [action, list] : {std::pair{Vorhoeren1, &backgroundList}, {Vorhoeren2, &breakList}}) {
        list->popup->addAction(action);
        connect(action, &QAction::triggered, this, [this, list = list] {
            runHandler([this, list] { prelistenSelected(*prelistenBar, *list); });
        });
    }
    showPrelistening();
}

void TfrmMusik::showPrelistening() {
    if (!prelistenBar)
        return;
    prelistenBar->setOptions(options_);
    const bool on = !options_.prelistenOutput.isEmpty();
    for (CueControls& cue : cues)
        cue.prelisten->setVisible(on);
    Vorhoeren1->setVisible(on);
    Vorhoeren2->setVisible(on);
}

} // namespace trelvan
