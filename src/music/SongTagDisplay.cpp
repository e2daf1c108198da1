// The desk's titles and lengths: with the options, list entries and cue
// fields show the songs' tags, the counts the lists' lengths, and the bars
// the time played and the time to the list's end. The entries stay paths;
// only what is drawn changes, so playing, saving and dragging are untouched.
#include "music/FollowingSongMark.h"
#include "music/Musik.h"
#include "music/PlayerDisplay.h"
#include "music/SongTitles.h"
#include "platform/media/SongTagCache.h"
#include "platform/show/ProgramFolder.h"
#include "platform/widgets/WidgetLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace trelvan {
namespace {

QStringList entriesOf(const QListWidget* list) {
    QStringList entries;
    entries.reserve(list->count());
    for (int row = 0; row < list->count(); ++row)
        entries.append(list->item(row)->text());
    return entries;
}

} // namespace

QString TfrmMusik::entryText(const QString& entry) const {
    if (!options_.showTitles)
        return entry;
    return songTitleText(entry, songTags_->known(entry));
}

std::optional<qint64> TfrmMusik::entryLengthMs(const QString& entry) const {
    if (songTags_->isNoSong(entry))
        return 0; // the list steps over it
    const std::optional<SongTags> tags = songTags_->known(entry);
    if (!tags || tags->durationMs < 0)
        return std::nullopt;
    return tags->durationMs;
}

void TfrmMusik::applyTitles() {
    for (ListControls* list : {&backgroundList, &breakList}) {
        auto* delegate = static_cast<FollowingSongDelegate*>(list->list->itemDelegate());
        if (options_.showTitles)
            delegate->setEntryText([this](const QString& entry) { return entryText(entry); });
        else
            delegate->setEntryText({});
        if (wantsSongTags())
            requestSongTags(*list);
    }
    requestCueTags();
    showSongTags();
    showMissingCueFiles(); // the cues' hints
}

void TfrmMusik::requestSongTags(const ListControls& list) {
    if (wantsSongTags())
        songTags_->request(entriesOf(list.list));
}

void TfrmMusik::requestCueTags() {
    if (!wantsSongTags())
        return;
    QStringList paths;
    for (const QString& path : CuePath)
        if (!path.isEmpty())
            paths.append(path);
    songTags_->request(paths);
}

void TfrmMusik::showSongTags() {
    for (ListControls* list : {&backgroundList, &breakList}) {
        list->list->viewport()->update();
        // A list keeps its first caption until it has been restored or edited.
        if (list->count->text() != initialCountText())
            showCountText(*list);
    }
    // Without titles, the fields are filled when the desk is activated, as ever.
    for (CueControls& cue : cues)
        if (options_.showTitles || !cue.edit->text().isEmpty())
            showCueFile(cue);
}

void TfrmMusik::showCountText(ListControls& list) {
    const int count = list.list->count();
    const QString text =
        options_.showTitles
            ? songCountWithLengthText(
                  count,
                  lengthOfEntries(list, 0, [this](const QString& e) { return entryLengthMs(e); }))
            : SpielZeit1(count);
    setTextKeepingRightEdge(list.count, text);
}

void TfrmMusik::showCueFile(CueControls& cue) {
    const QString& path = CuePath[cue.index];
    cue.edit->setText(options_.showTitles && !path.isEmpty() ? entryText(path)
                                                             : fileNamePart(path));
    cue.edit->setCursorPosition(0); // a long title shows its start
}

void TfrmMusik::showElapsedCue(qint64 positionMs) {
    for (CueControls& cue : cues) {
        cue.elapsed->setVisible(options_.showElapsed && !cue.time->isHidden());
        cue.elapsed->setText(elapsedTimeText(positionMs));
    }
}

void TfrmMusik::showElapsedList(qint64 lengthMs, qint64 positionMs) {
    QString text;
    if (options_.showElapsed && ActiveList) {
        // The rest of this song, then the entries after it to the list's end.
        ListLength untilEnd = lengthOfEntries(
            *ActiveList, NextSongIndex, [this](const QString& e) { return entryLengthMs(e); });
        untilEnd.ms += std::max<qint64>(lengthMs / 1000 - positionMs / 1000, 0) * 1000;
        text = listEndText(untilEnd) + QStringLiteral(" \u00b7 ") + elapsedTimeText(positionMs);
    }
    for (ListControls* list : {&backgroundList, &breakList}) {
        list->elapsed->setVisible(options_.showElapsed && !list->time->isHidden());
        list->elapsed->setText(text);
    }
}

} // namespace trelvan
