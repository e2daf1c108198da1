// The desk with titles in place of paths and with the time played: what the
// lists, counts, cue fields and time labels show, while the entries, the
// working files and the settings keep the paths.
#include "ListFixture.h"
#include "support/SoundFiles.h"

#include "music/FollowingSongMark.h"
#include "music/ListRules.h"
#include "platform/media/SongTagCache.h"
#include "settings/Options.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>

namespace trelvan::test {
namespace {

class SongTitlesDeskTest : public ListFixture {
protected:
    // The desk's cache file with a line for `path` as it is now, so the desk
    // knows its tags at once and never reads the file itself.
    void cacheLine(const QString& path, qint64 durationMs, const QString& title,
                   const QString& artist) {
        const QFileInfo file(path);
        cacheText += QStringLiteral("%1\t%2\t%3\t%4\t%5\t\t%6\n")
                         .arg(file.size())
                         .arg(file.lastModified().toMSecsSinceEpoch())
                         .arg(durationMs)
                         .arg(title, artist, path)
                         .toUtf8();
        folder.write(QStringLiteral("titel.cache"), cacheText);
    }

    // The desk with the lists and the options' lines in the settings file.
    TfrmMusik& deskWith(const QStringList& background, const QByteArray& optionLines) {
        folder.write(QStringLiteral("hintergrund.ls"), playlistBytes(background));
        folder.write(QStringLiteral("trelvan-control.INI"),
                     "[Musik]\r\nHintergrundFileName=" + folder.file("hintergrund.ls").toUtf8() +
                         "\r\n[Optionen]\r\n" + optionLines);
        TfrmMusik& d = makeDesk();
        listPlayer.calls.clear();
        return d;
    }

    // The text a list's row is drawn with.
    static QString shown(const QListWidget* list, int row) {
        auto* delegate = dynamic_cast<FollowingSongDelegate*>(list->itemDelegate());
        QStyleOptionViewItem option;
        option.initFrom(list);
        delegate->initStyleOption(&option, list->model()->index(row, 0));
        return option.text;
    }

    // The hint shown when the mouse rests on a list's row.
    static QString hint(QListWidget* list, int row) {
        auto* delegate = dynamic_cast<FollowingSongDelegate*>(list->itemDelegate());
        const QModelIndex index = list->model()->index(row, 0);
        const QPoint at = list->visualRect(index).center();
        QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QStyleOptionViewItem option;
        option.initFrom(list);
        delegate->helpEvent(&event, list, option, index);
        return QToolTip::text();
    }

    QByteArray cacheText;
};

// With the option the entries show artist, title and length (the file name
// where the tags say nothing), the count the list's length, the cue field its
// title with the path as its hint. Saved lists and settings keep the paths,
// and without the option all is shown as before.
TEST_F(SongTitlesDeskTest, TitlesAreShownWhileThePathsStay) {
    const QStringList songs = {song(QStringLiteral("marsch.mp3")),
                               song(QStringLiteral("walzer.mp3"))};
    cacheLine(songs[0], 185'000, QStringLiteral("Radetzky-Marsch"), QStringLiteral("Kapelle"));
    TfrmMusik& d = deskWith(songs, "TitelStattDateiname=1\r\n");

    EXPECT_EQ(shown(d.ListBox1, 0), QStringLiteral("Kapelle \u2013 Radetzky-Marsch (3:05)"));
    EXPECT_EQ(shown(d.ListBox1, 1), QStringLiteral("walzer.mp3"));
    EXPECT_EQ(entries(d.backgroundList), songs);
    EXPECT_EQ(hint(d.ListBox1, 0), songs[0]) << "the hint names the file behind the title";
    // walzer.mp3 is no sound: once looked at it counts nothing.
    EXPECT_TRUE(waitUntil([&] {
        return d.backgroundList.count->text() == QStringLiteral("2 Songs, 3:05");
    })) << d.backgroundList.count->text().toStdString();

    d.chooseDroppedCueFile(d.cues[0], songs[0]);
    EXPECT_EQ(d.cues[0].edit->text(), QStringLiteral("Kapelle \u2013 Radetzky-Marsch (3:05)"));
    d.showMissingCueFiles();
    EXPECT_EQ(d.cues[0].edit->toolTip(), songs[0]);

    d.SaveWorkingList(d.backgroundList);
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), playlistBytes(songs));
    EXPECT_TRUE(folder.read(QStringLiteral("trelvan-control.INI"))
                    .contains("Eroeffnung=" + songs[0].toUtf8() + "\r\n"));

    d.setOptions(Options{});
    EXPECT_EQ(shown(d.ListBox1, 0), songs[0]);
    EXPECT_EQ(d.backgroundList.count->text(), QStringLiteral("2 Songs"));
    EXPECT_EQ(d.cues[0].edit->text(), QStringLiteral("marsch.mp3"));
    EXPECT_EQ(d.cues[0].edit->toolTip(), QString());
}

// With the option a playing list shows the time played and how long it has
// to its end: the rest of the song and the entries after it, "mind." while
// one of them has no known length. A cue shows its time played.
TEST_F(SongTitlesDeskTest, ElapsedTimeAndTheTimeToTheListsEnd) {
    const QStringList songs = {song(QStringLiteral("a.mp3")), song(QStringLiteral("b.mp3")),
                               song(QStringLiteral("c.mp3"))};
    cacheLine(songs[0], 185'000, QStringLiteral("A"), {});
    cacheLine(songs[1], -1, QStringLiteral("B"), {}); // a file that does not tell its length
    cacheLine(songs[2], 60'000, QStringLiteral("C"), {});
    TfrmMusik& d = deskWith(songs, "ZeitGespieltZeigen=1\r\n");

    const struct {
        int row;
        qint64 positionMs; // of 60 s, the recording player's length
        QString text;
    } cases[] = {
        {0, 42'700, QStringLiteral("Listenende in mind. 1:18 \u00b7 0:42")},
        {1, 0, QStringLiteral("Listenende in 2:00 \u00b7 0:00")},
        {2, 59'000, QStringLiteral("Listenende in 0:01 \u00b7 0:59")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        selectEntry(d.ListBox1, c.row);
        d.btnMediaPlayer2Start->click();
        listPlayer.setPosition(c.positionMs);
        d.Timer2Timer();
        EXPECT_EQ(d.backgroundList.elapsed->text(), c.text);
        EXPECT_TRUE(d.backgroundList.elapsed->isVisibleTo(&d));
        EXPECT_FALSE(d.breakList.elapsed->isVisibleTo(&d));
        EXPECT_EQ(d.backgroundList.time->text(),
                  QStringLiteral("%1:%2 min.")
                      .arg((60 - c.positionMs / 1000) / 60)
                      .arg((60 - c.positionMs / 1000) % 60, 2, 10, QLatin1Char('0')));
        d.btnMediaplayer2Stop->click();
        EXPECT_FALSE(d.backgroundList.elapsed->isVisibleTo(&d));
    }

    d.chooseDroppedCueFile(d.cues[1], songs[0]);
    d.cues[1].play->click();
    cuePlayer.setPosition(61'000);
    d.Timer1Timer();
    EXPECT_EQ(d.cues[1].elapsed->text(), QStringLiteral("1:01"));
    EXPECT_TRUE(d.cues[1].elapsed->isVisibleTo(&d));
    EXPECT_FALSE(d.cues[0].elapsed->isVisibleTo(&d));

    d.setOptions(Options{}); // off: only the remaining time, as ever
    d.Timer1Timer();
    EXPECT_FALSE(d.cues[1].elapsed->isVisibleTo(&d));
}

} // namespace
} // namespace trelvan::test
