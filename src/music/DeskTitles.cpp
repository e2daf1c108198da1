/*
 * Turns cached song tags into what the desk draws: entry texts, list counts with lengths, cue
 * field texts, and the elapsed and remaining times. apply() points each list's delegate at
 * entryText, queues tag reads and redraws through showAll(). Every result depends on the
 * showTitles and showElapsed options, which are read afresh on each call.
 */
#include "music/DeskTitles.h"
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

DeskTitles::DeskTitles(TfrmMusik& desk, const QString& cacheFile)
    : desk_(desk), tags_(std::make_unique<SongTagCache>(cacheFile)) {}

DeskTitles::~DeskTitles() = default;

bool DeskTitles::wanted() const {
    return desk_.options().showTitles || desk_.options().showElapsed;
}

QString DeskTitles::entryText(const QString& entry) const {
    if (!desk_.options().showTitles)
        return entry;
    return songTitleText(entry, tags_->known(entry));
}

// A no-song entry counts as 0 before its tags are looked at; unread tags or a negative duration
// give none.
std::optional<qint64> DeskTitles::entryLengthMs(const QString& entry) const {
    if (tags_->isNoSong(entry))
        return 0; // the list steps over it
    const std::optional<SongTags> tags = tags_->known(entry);
    if (!tags || tags->durationMs < 0)
        return std::nullopt;
    return tags->durationMs;
}

void DeskTitles::apply() {
    for (ListControls* list : {&desk_.backgroundList, &desk_.breakList}) {
        // The cast presumes each list widget's delegate is a FollowingSongDelegate; an empty
        // function makes it draw the path unchanged.
        auto* delegate = static_cast<FollowingSongDelegate*>(list->list->itemDelegate());
        if (desk_.options().showTitles)
            delegate->setEntryText([this](const QString& entry) { return entryText(entry); });
        else
            delegate->setEntryText({});
        requestListTags(*list);
    }
    requestCueTags();
    showAll();
    desk_.showMissingCueFiles(); // the cues' hints
}

void DeskTitles::requestListTags(const ListControls& list) {
    if (wanted())
        tags_->request(entriesOf(list.list));
}

void DeskTitles::requestCueTags() {
    if (!wanted())
        return;
    QStringList paths;
    for (const QString& path : desk_.CuePath)
        if (!path.isEmpty())
            paths.append(path);
    tags_->request(paths);
}

void DeskTitles::showAll() {
    for (ListControls* list : {&desk_.backgroundList, &desk_.breakList}) {
        // Forces a repaint, so the delegate draws the entries with the tags read so far.
        list->list->viewport()->update();
        // A list keeps its first caption until it has been restored or edited.
        if (list->count->text() != TfrmMusik::initialCountText())
            showCount(*list);
    }
    // Without titles, the fields are filled when the desk is activated, as ever.
    for (CueControls& cue : desk_.cues)
        if (desk_.options().showTitles || !cue.edit->text().isEmpty())
            showCueFile(cue);
}

// With titles, the count includes the summed length of all entries from row 0; without them, it is
// the plain song count.
void DeskTitles::showCount(ListControls& list) {
    const int count = list.list->count();
    const QString text =
        desk_.options().showTitles
            ? songCountWithLengthText(
                  count,
                  lengthOfEntries(list, 0, [this](const QString& e) { return entryLengthMs(e); }))
            : desk_.SpielZeit1(count);
    setTextKeepingRightEdge(list.count, text);
}

void DeskTitles::showCueFile(CueControls& cue) {
    const QString& path = desk_.CuePath[cue.index];
    // An empty path skips the title lookup and goes through fileNamePart.
    cue.edit->setText(desk_.options().showTitles && !path.isEmpty() ? entryText(path)
                                                                    : fileNamePart(path));
    cue.edit->setCursorPosition(0); // a long title shows its start
}

void DeskTitles::showElapsedCue(qint64 positionMs) {
    const bool shown = desk_.options().showElapsed;
    for (CueControls& cue : desk_.cues) {
        // The elapsed label shows only beside a visible time label, though its text is set either
        // way.
        cue.elapsed->setVisible(shown && !cue.time->isHidden());
        cue.elapsed->setText(elapsedTimeText(positionMs));
    }
}

void DeskTitles::showElapsedList(qint64 lengthMs, qint64 positionMs) {
    const bool shown = desk_.options().showElapsed;
    QString text;
    // With the option off or without an active list, both lists get an empty text.
    if (shown && desk_.ActiveList) {
        // The rest of this song, then the entries after it to the list's end.
        ListLength untilEnd =
            lengthOfEntries(*desk_.ActiveList, desk_.NextSongIndex,
                            [this](const QString& e) { return entryLengthMs(e); });
        // The rest of the current song in whole seconds, never negative: length 185400 ms at
        // position 60900 ms gives 185 − 60 = 125 s, added as 125000 ms.
        untilEnd.ms += std::max<qint64>(lengthMs / 1000 - positionMs / 1000, 0) * 1000;
        text = listEndText(untilEnd) + QStringLiteral(" \u00b7 ") + elapsedTimeText(positionMs);
    }
    for (ListControls* list : {&desk_.backgroundList, &desk_.breakList}) {
        list->elapsed->setVisible(shown && !list->time->isHidden());
        list->elapsed->setText(text);
    }
}

} // namespace trelvan
