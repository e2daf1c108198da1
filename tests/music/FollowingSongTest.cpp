// The mark of the entry that follows the current song: where it stands after
// Play, at the end of a song, past missing songs and after every edit of the
// playing list, that it is exactly what the step then plays, that no list is
// marked while none plays, and how a marked entry is drawn.
#include "ListFixture.h"

#include "music/FollowingSongMark.h"
#include "music/ListRules.h"

#include <QFileInfo>
#include <QStyleOptionViewItem>
#include <QTest>

#include <functional>

namespace trelvan::test {
namespace {

class FollowingSongTest : public ListFixture {
protected:
    void TearDown() override { setShuffleSeedSource({}); }

    // The rows of a list that carry the mark (more than one would be a stale mark).
    static QList<int> markedRows(const ListControls& list) {
        QList<int> rows;
        for (int row = 0; row < list.list->count(); ++row) {
            if (list.list->item(row)->data(kFollowingSongRole).toBool())
                rows << row;
        }
        return rows;
    }

    // `row` of `list` is marked and nothing else in either list.
    static void expectMark(const TfrmMusik& d, const ListControls& list, int row) {
        const ListControls& other = &list == &d.backgroundList ? d.breakList : d.backgroundList;
        EXPECT_EQ(markedRows(list), QList<int>{row});
        EXPECT_TRUE(markedRows(other).isEmpty());
    }

    static void expectNoMark(const TfrmMusik& d) {
        EXPECT_TRUE(markedRows(d.backgroundList).isEmpty());
        EXPECT_TRUE(markedRows(d.breakList).isEmpty());
    }

    void playBackground(TfrmMusik& d, int row) {
        selectEntry(d.ListBox1, row);
        d.btnMediaPlayer2Start->click();
    }

    // Ends the song that plays and checks that the step played the entry that
    // was marked (each song file holds its own name).
    void expectStepPlaysTheMarkedEntry(const ListControls& list) {
        const QList<int> marked = markedRows(list);
        ASSERT_EQ(marked.size(), 1);
        const QString entry = list.list->item(marked.first())->text();
        listPlayer.finishPlay();
        EXPECT_EQ(folder.read(QStringLiteral("temp.mp3")), QFileInfo(entry).fileName().toUtf8());
        EXPECT_EQ(selected(list), marked.first());
    }

    static QPoint pointOn(const QListWidget* list, int row) {
        return list->visualItemRect(list->item(row)).center();
    }
};

TEST_F(FollowingSongTest, PlayMarksTheNextEntryAndEachStepMovesTheMarkRoundTheList) {
    const QStringList songs = {song("a.mp3"), song("b.mp3"), song("c.mp3")};
    TfrmMusik& d = deskWithLists(songs);
    expectNoMark(d);
    playBackground(d, 1);
    expectMark(d, d.backgroundList, 2);
    for (int expected : {0, 1, 2, 0}) {
        SCOPED_TRACE(expected);
        expectStepPlaysTheMarkedEntry(d.backgroundList);
        expectMark(d, d.backgroundList, expected);
    }
    EXPECT_EQ(entries(d.backgroundList), songs); // the texts stay the paths
}

TEST_F(FollowingSongTest, AListOfOneSongMarksThatSong) {
    TfrmMusik& d = deskWithLists({song("only.mp3")});
    playBackground(d, 0);
    expectMark(d, d.backgroundList, 0);
    expectStepPlaysTheMarkedEntry(d.backgroundList);
    expectMark(d, d.backgroundList, 0);
}

// Missing songs, the hint entry, a folder and an entry naming the working copy
// (the step replaces that copy first) are passed over by the mark exactly as
// by the step, also round the end of the list.
TEST_F(FollowingSongTest, TheMarkPassesOverWhatTheStepSkips) {
    const QStringList entries = {song("a.mp3"), missing("b.mp3"), TfrmMusik::hintEntry(), temp(),
                                 song("d.mp3"), folder.path(),    missing("e.mp3")};
    TfrmMusik& d = deskWithLists(entries);
    playBackground(d, 0);
    expectMark(d, d.backgroundList, 4);
    for (int expected : {0, 4, 0}) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(QFileInfo::exists(temp()) || expected == 0);
        expectStepPlaysTheMarkedEntry(d.backgroundList);
        expectMark(d, d.backgroundList, expected);
    }
    // A song that goes missing while another plays: the step skips it, and
    // the mark after the step follows.
    QFile::remove(song("d.mp3"));
    listPlayer.finishPlay();
    EXPECT_EQ(folder.read(QStringLiteral("temp.mp3")), QByteArray("a.mp3"));
    expectMark(d, d.backgroundList, 0);
}

// Only the list that plays is marked; a stopped list, a list stopped by the
// end of its songs, and the list that gave way to the other have no mark.
TEST_F(FollowingSongTest, OnlyThePlayingListIsMarked) {
    const QStringList background = {song("a.mp3"), song("b.mp3")};
    const QStringList breakMusic = {song("p.mp3"), song("q.mp3"), song("r.mp3")};
    TfrmMusik& d = deskWithLists(background, breakMusic);
    playBackground(d, 0);
    expectMark(d, d.backgroundList, 1);

    // A double-click switches to the break list, and the mark with it.
    const QPoint point = pointOn(d.ListBox2, 1);
    QTest::mouseClick(d.ListBox2->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(d.ListBox2->viewport(), Qt::LeftButton, {}, point);
    expectMark(d, d.breakList, 2);

    // A failed play starts the list again at its selected entry.
    listPlayer.failPlay(noAudioOutput());
    expectMark(d, d.breakList, 2);

    d.btnMediaPlayer2PausenMusikStop->click();
    expectNoMark(d);

    // Edits of a stopped list mark nothing.
    selectEntry(d.ListBox2, 0);
    d.SongausPlayListloeschen1->trigger();
    setShuffleSeedSource([] { return 7u; });
    d.Playlistmischen1->trigger();
    expectNoMark(d);

    // The songs of the playing list are gone: the music stops, and no mark is left.
    playBackground(d, 0);
    expectMark(d, d.backgroundList, 1);
    for (const QString& path : background)
        QFile::remove(path);
    dialogs.messages.clear();
    listPlayer.finishPlay();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    expectDisplay(d, nullptr);
    expectNoMark(d);
}

// Every edit of the playing list moves the mark to what the step will then
// play; the song that plays is not interrupted.
TEST_F(FollowingSongTest, EditsOfThePlayingListMoveTheMark) {
    struct Case {
        const char* name;
        std::function<void(TfrmMusik&)> edit;
        int markedAfter;
    };
    // The background list a, b, c, d, e plays b, so c is marked.
    const Case cases[] = {
        {"delete an entry before the next",
         [](TfrmMusik& d) {
             selectEntry(d.ListBox1, 0);
             d.SongausPlayListelschen1->trigger();
         },
         2}, // b, c, d, e: index 2 is now d
        {"delete the last entries",
         [](TfrmMusik& d) {
             for (int i = 0; i < 3; ++i) {
                 selectEntry(d.ListBox1, 2);
                 d.SongausPlayListelschen1->trigger();
             }
         },
         0}, // a, b: the index lies past the end, so the first follows
        {"shuffle",
         [](TfrmMusik& d) {
             setShuffleSeedSource([] { return 3u; });
             d.mischen->trigger();
         },
         2},
        {"drag a missing entry onto the next",
         [this](TfrmMusik& d) {
             QFile::remove(folder.file(QStringLiteral("songs/a.mp3")));
             selectEntry(d.ListBox1, 0);
             d.ListBox1StartDrag(d.ListBox1);
             d.ListBox1DragDrop(d.ListBox1, pointOn(d.ListBox1, 2));
         },
         3}, // c, b, a (missing), d, e
        {"copy an entry from the break list before the next",
         [this](TfrmMusik& d) {
             selectEntry(d.ListBox2, 0);
             d.ListBox2StartDrag(d.ListBox2);
             d.ListBox1DragDrop(d.ListBox2, pointOn(d.ListBox1, 2));
         },
         2}, // a, b, p, c, d, e
        {"append to a list whose next song is missing",
         [this](TfrmMusik& d) {
             for (const char* name : {"c.mp3", "d.mp3", "e.mp3", "a.mp3"})
                 QFile::remove(folder.file(QStringLiteral("songs/") + QLatin1String(name)));
             dialogs.answerOpenFiles({song("f.mp3")});
             d.andiePlayListanfgen1->trigger();
         },
         5},
        {"load a list",
         [this](TfrmMusik& d) {
             const QStringList loaded = {song("x.mp3"), song("y.mp3"), missing("z.mp3"),
                                         song("w.mp3")};
             folder.write(QStringLiteral("show.lst"), playlistBytes(loaded));
             dialogs.answerOpenFile(folder.file(QStringLiteral("show.lst")));
             d.Listeladen1->trigger();
         },
         3},
        {"new list",
         [this](TfrmMusik& d) {
             dialogs.answerOpenFiles({song("n.mp3")});
             d.PlayListerstellen1->trigger();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMusik& d = deskWithLists(
            {song("a.mp3"), song("b.mp3"), song("c.mp3"), song("d.mp3"), song("e.mp3")},
            {song("p.mp3")});
        playBackground(d, 1);
        listPlayer.calls.clear();
        c.edit(d);
        EXPECT_FALSE(listPlayer.calls.contains(QStringLiteral("stop")));
        EXPECT_TRUE(listPlayer.isPlaying());
        expectMark(d, d.backgroundList, c.markedAfter);
        expectStepPlaysTheMarkedEntry(d.backgroundList);
    }
}

// The entry's text stays its path; the drawing puts the marker before it and
// sets it in italics.
TEST_F(FollowingSongTest, TheMarkedEntryIsDrawnItalicAfterTheMarker) {
    const QStringList songs = {song("a.mp3"), song("b.mp3")};
    TfrmMusik& d = deskWithLists(songs);
    playBackground(d, 0);
    auto* delegate = dynamic_cast<FollowingSongDelegate*>(d.ListBox1->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        const bool marked = row == 1;
        QStyleOptionViewItem option;
        option.initFrom(d.ListBox1);
        option.font = d.ListBox1->font();
        delegate->initStyleOption(&option, d.ListBox1->model()->index(row, 0));
        EXPECT_EQ(option.text, (marked ? QStringLiteral("\u25B8 ") : QString()) + songs[row]);
        EXPECT_EQ(option.font.italic(), marked);
        EXPECT_TRUE(option.font.bold()); // the list's own font otherwise
        EXPECT_EQ(d.ListBox1->item(row)->text(), songs[row]);
    }
}

} // namespace
} // namespace trelvan::test
