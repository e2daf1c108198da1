/*
 * Saves where the show stands and brings it back at the next start. currentShowPlace reads the
 * test and counter from the main window and, when a desk exists, the playing list entry, its
 * position and any playing cue. offerToComeBack reads the kept place, asks (or skips asking),
 * restores the test first and then resumes the list at its entry and position.
 */
#include "app/ShowComeback.h"

#include "app/Main.h"
#include "music/Musik.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/errors/ErrorBox.h"
#include "platform/media/Player.h"

#include <QFile>
#include <QListWidget>

namespace trelvan {
namespace {

// PlayingList::None, like any value not handled, yields null, so nothing resumes.
ListControls* listOf(TfrmMusik& desk, PlayingList list) {
    switch (list) {
    case PlayingList::Background:
        return &desk.backgroundList;
    case PlayingList::Break:
        return &desk.breakList;
    case PlayingList::None:
        break;
    }
    return nullptr;
}

// Compares identity with the desk's two lists; any other list counts as None.
PlayingList kindOf(const TfrmMusik& desk, const SongList* list) {
    if (list == static_cast<const SongList*>(&desk.backgroundList))
        return PlayingList::Background;
    if (list == static_cast<const SongList*>(&desk.breakList))
        return PlayingList::Break;
    return PlayingList::None;
}

void addListPlace(const TfrmMusik& desk, ShowPlace& place) {
    if (!desk.listPlayerState.playing || !desk.listPlayerState.activeList)
        return;
    const SongList* list = desk.listPlayerState.activeList;
    // nextSongIndex is one past the playing entry: nextSongIndex 3 means row 2 plays. Out of range
    // (e.g. 0) adds no list place.
    const int row = desk.listPlayerState.nextSongIndex - 1;
    if (row < 0 || row >= list->size())
        return;
    place.list = kindOf(desk, list);
    place.entryRow = row;
    place.entryText = list->entry(row);
    place.songPositionMs = desk.MediaPlayer2.position();
}

void addCuePlace(const TfrmMusik& desk, ShowPlace& place) {
    place.cue = desk.playingCueIndex();
    // A negative index means no cue plays, and then no cue position is taken.
    if (place.cue >= 0)
        place.cuePositionMs = desk.MediaPlayer1.position();
}

// The kept entry where it stood, else where it has moved to in the list;
// -1 when the list no longer holds it.
int rowOfKeptEntry(const QListWidget* list, const ShowPlace& place) {
    // The kept row wins only when its text still matches; otherwise the first row with that text
    // is chosen, so among duplicates the topmost wins.
    if (place.entryRow >= 0 && place.entryRow < list->count() &&
        list->item(place.entryRow)->text() == place.entryText)
        return place.entryRow;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == place.entryText)
            return row;
    return -1;
}

void resumeKeptList(TfrmMusik& desk, const ShowPlace& place) {
    ListControls* list = listOf(desk, place.list);
    if (!list)
        return;
    const int row = rowOfKeptEntry(list->list, place);
    if (row >= 0)
        desk.resumeList(*list, row, place.songPositionMs);
}

} // namespace

// Without a desk only the test, its name and the counter are filled.
ShowPlace currentShowPlace(const TfrmMain& main, const TfrmMusik* desk) {
    ShowPlace place;
    place.testFolderPath = main.test.TestFolderPath;
    place.testName = main.test.TestName;
    place.movementCounter = main.movementCounter();
    if (desk) {
        addListPlace(*desk, place);
        addCuePlace(*desk, place);
    }
    return place;
}

QString comeBackCaption() {
    return QStringLiteral("Show fortsetzen");
}

QString comeBackQuestion() {
    return QStringLiteral("Die Show wurde nicht regulär beendet. Dort weitermachen, wo sie stand?");
}

ShowPlace offerToComeBack(TfrmMain& main, TfrmMusik* desk, const QString& placeFile,
                          Asking asking) {
    const std::optional<ShowPlace> kept = readShowPlace(placeFile);
    // Deferred in a lambda so the question is asked only when a place was read, thanks to the
    // short-circuit below.
    const auto wanted = [&] {
        return asking == Asking::ComeBackWithoutAsking ||
               dialogs().askYesNo(comeBackQuestion(), comeBackCaption(), &main);
    };
    if (!kept || !wanted()) {
        // A file that is no place of ours is replaced by the next write.
        if (kept)
            QFile::remove(placeFile);
        return currentShowPlace(main, desk);
    }
    // The test comes back before the list resumes; the kept cue is not restarted.
    main.comeBackTo(TestSelection{kept->testFolderPath, kept->testName}, kept->movementCounter);
    // A song that cannot be played leaves the desk idle and says why; the
    // test is back all the same.
    if (desk)
        runHandler([&] { resumeKeptList(*desk, *kept); });
    // Returns the kept place even when the list could not resume.
    return *kept;
}

} // namespace trelvan
