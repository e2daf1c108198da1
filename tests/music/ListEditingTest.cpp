// Editing the lists: new list, append, delete, shuffle, and dragging entries
// within a list and from one list into the other.
#include "ListFixture.h"

#include "SoundFiles.h"
#include "music/ListEditor.h"
#include "music/ListRules.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace trelvan::test {
namespace {

class ListEditingTest : public ListFixture {
protected:
    void TearDown() override { setShuffleSeedSource({}); }

    // Songs named "0".."n-1", so an order reads as old indexes.
    static QStringList numbered(int count, const QString& prefix = QStringLiteral("/m/")) {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << prefix + QString::number(i);
        return list;
    }
    static QStringList order(std::initializer_list<int> indexes) {
        QStringList result;
        for (int i : indexes)
            result << QStringLiteral("/m/") + QString::number(i);
        return result;
    }

    // A point on the entry at `row`; below the last entry for row < 0.
    static QPoint pointOn(const QListWidget* list, int row) {
        if (row >= 0)
            return list->visualItemRect(list->item(row)).center();
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        return {last.center().x(), last.bottom() + 4};
    }

    // Marks both working files, so that a write shows.
    void markWorkingFiles() {
        folder.write(QStringLiteral("hintergrund.ls"), "untouched");
        folder.write(QStringLiteral("pausen.ls"), "untouched");
    }
};

TEST_F(ListEditingTest, NewListReplacesTheEntriesAndAppendKeepsThem) {
    TfrmMusik& d = makeDesk(); // both lists show the hint entry
    const QStringList three = {QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3"),
                               QStringLiteral("/m/c.mp3")};
    dialogs.answerOpenFiles(three);
    d.PlayListerstellen1->trigger();
    EXPECT_EQ(entries(d.backgroundList), three);
    EXPECT_EQ(selected(d.backgroundList), 0);
    EXPECT_EQ(d.Label16->text(), QStringLiteral("3 Songs"));
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), playlistBytes(three));
    EXPECT_EQ(d.BackgroundListFile, folder.file(QStringLiteral("hintergrund.ls")));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title,
              QStringLiteral("Musik auswählen (zur Mehrfachauswahl Strg- oder Shift Taste gedrückt "
                             "halten)"));

    // Append on the break list keeps its hint entry first and writes it.
    const QStringList two = {QStringLiteral("/m/p.mp3"), QStringLiteral("/m/q.mp3")};
    dialogs.answerOpenFiles(two);
    d.anPlayList2anfgen->trigger();
    const QStringList withHint = QStringList{TfrmMusik::hintEntry()} + two;
    EXPECT_EQ(entries(d.breakList), withHint);
    EXPECT_EQ(selected(d.breakList), 0);
    EXPECT_EQ(d.Label17->text(), QStringLiteral("3 Songs"));
    EXPECT_EQ(folder.read(QStringLiteral("pausen.ls")), playlistBytes(withHint));
    // The other list is not touched.
    EXPECT_EQ(entries(d.backgroundList), three);
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), playlistBytes(three));
}

// A chosen file whose name holds a line break cannot stand in the list file:
// it is left out and named in the error box, the other files are taken in.
TEST_F(ListEditingTest, FileNamesWithLineBreaksAreRefused) {
    TfrmMusik& d = makeDesk();
    const QString broken = QStringLiteral("/m/zwei\nZeilen.mp3");
    const QString message =
        QStringLiteral("Dateinamen mit Zeilenumbruch können nicht in die Liste aufgenommen "
                       "werden: %1.")
            .arg(broken);

    dialogs.answerOpenFiles({QStringLiteral("/m/a.mp3"), broken});
    d.PlayListerstellen1->trigger();
    EXPECT_EQ(entries(d.backgroundList), QStringList{QStringLiteral("/m/a.mp3")});
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), QByteArray("/m/a.mp3\r\n"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, message);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);

    // Nothing else chosen: the list stays as it was.
    dialogs.answerOpenFiles({broken});
    d.PlayListerstellen1->trigger();
    dialogs.answerOpenFiles({broken});
    d.andiePlayListanfgen1->trigger();
    EXPECT_EQ(entries(d.backgroundList), QStringList{QStringLiteral("/m/a.mp3")});
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), QByteArray("/m/a.mp3\r\n"));
    EXPECT_EQ(dialogs.messages.size(), 3u);
}

TEST_F(ListEditingTest, CancelledSongDialogsChangeNothing) {
    TfrmMusik& d = deskWithLists({QStringLiteral("/m/a.mp3")}, {QStringLiteral("/m/b.mp3")});
    markWorkingFiles();
    for (QAction* action :
         {d.PlayListerstellen1, d.andiePlayListanfgen1, d.PausenMusikladen1, d.anPlayList2anfgen}) {
        dialogs.answerOpenFiles({});
        action->trigger();
    }
    EXPECT_EQ(entries(d.backgroundList), QStringList{QStringLiteral("/m/a.mp3")});
    EXPECT_EQ(entries(d.breakList), QStringList{QStringLiteral("/m/b.mp3")});
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), QByteArray("untouched"));
    EXPECT_EQ(folder.read(QStringLiteral("pausen.ls")), QByteArray("untouched"));
    EXPECT_EQ(dialogs.fileRequests.size(), 4u);
}

TEST_F(ListEditingTest, DeleteRemovesTheSelectedEntry) {
    struct Case {
        const char* name;
        QStringList before;
        int select;
        QStringList after;
        int selectedAfter;
    };
    const Case cases[] = {
        {"middle entry", numbered(3), 1, order({0, 2}), 0},
        {"only entry", numbered(1), 0, {}, -1},
        {"nothing selected: nothing removed, still written", numbered(3), -1, numbered(3), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMusik& d = deskWithLists({}, c.before);
        markWorkingFiles();
        d.ListBox2->clearSelection();
        selectEntry(d.ListBox2, c.select);
        d.SongausPlayListloeschen1->trigger();
        EXPECT_EQ(entries(d.breakList), c.after);
        EXPECT_EQ(selected(d.breakList), c.selectedAfter);
        EXPECT_EQ(d.Label17->text(), QStringLiteral("%1 Songs").arg(c.after.size()));
        EXPECT_EQ(folder.read(QStringLiteral("pausen.ls")), playlistBytes(c.after));
        EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), QByteArray("untouched"));
    }
}

TEST_F(ListEditingTest, ShuffleUsesTheSeedSelectsTheFirstAndSaves) {
    setShuffleSeedSource([] { return 1718000000u; });
    const QStringList songs = numbered(7);
    QStringList expected = songs;
    shuffleEntries(expected, 1718000000u);
    ASSERT_NE(expected, songs);

    TfrmMusik& d = deskWithLists(songs);
    d.showSongCount(d.backgroundList, 99); // the shuffle leaves the count alone
    selectEntry(d.ListBox1, 4);
    d.mischen->trigger();
    EXPECT_EQ(entries(d.backgroundList), expected);
    EXPECT_EQ(selected(d.backgroundList), 0);
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), playlistBytes(expected));
    EXPECT_EQ(d.Label16->text(), QStringLiteral("99 Songs"));
}

TEST_F(ListEditingTest, ShuffleWithTheClockGivesAPermutation) {
    const QStringList songs = numbered(50);
    TfrmMusik& d = deskWithLists({}, songs);
    d.Playlistmischen1->trigger();
    QStringList shuffled = entries(d.breakList);
    EXPECT_EQ(folder.read(QStringLiteral("pausen.ls")), playlistBytes(shuffled));
    shuffled.sort();
    QStringList sorted = songs;
    sorted.sort();
    EXPECT_EQ(shuffled, sorted);

    // Short lists stay as they are, and are written all the same.
    for (const QStringList& list : {QStringList{}, numbered(1)}) {
        TfrmMusik& e = deskWithLists({}, list);
        markWorkingFiles();
        e.Playlistmischen1->trigger();
        EXPECT_EQ(entries(e.breakList), list);
        EXPECT_EQ(selected(e.breakList), list.isEmpty() ? -1 : 0);
        EXPECT_EQ(folder.read(QStringLiteral("pausen.ls")), playlistBytes(list));
    }
}

TEST_F(ListEditingTest, DragOverAcceptsListEntriesAndMarksTheDropPlace) {
    TfrmMusik& d = deskWithLists(numbered(3), numbered(3, QStringLiteral("/p/")));
    QObject stranger;
    struct Case {
        const char* name;
        QObject* source;
        bool accepted;
    };
    const Case cases[] = {
        {"own list", d.ListBox1, true},
        {"other list", d.ListBox2, true},
        {"something else", &stranger, false},
        {"from another program", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectEntry(d.ListBox1, 0);
        bool accept = !c.accepted;
        d.ListBox1DragOver(c.source, pointOn(d.ListBox1, 2), accept);
        EXPECT_EQ(accept, c.accepted);
        EXPECT_EQ(selected(d.backgroundList), 2);
        // Below the last entry the selection stays.
        d.ListBox1DragOver(c.source, pointOn(d.ListBox1, -1), accept);
        EXPECT_EQ(selected(d.backgroundList), 2);
    }
}

// The mouse as a hand moves it over a list: press, moves of a few pixels with
// the button held, release, each a mouse event sent to the list's viewport.
// The moves go on until the drag begins: then the entry it carries and the
// selection at that moment are noted and the drag is cancelled. A drag may
// run an event loop of its own, so the moves come from a timer.
class HeldMouse {
public:
    struct AtDragStart {
        int dragStartIndex = -2; // -2: no drag began
        int selected = -2;
    };

    HeldMouse(TfrmMusik& desk, QListWidget* list) : desk_(desk), list_(list) {}

    AtDragStart pressAndMove(QPoint from, QPoint step, int maxSteps) {
        desk_.DragStartIndex = kNoDrag;
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        const int selectedAfterPress = selectedIndex(list_);
        AtDragStart seen;
        QPoint at = from;
        int steps = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (seen.dragStartIndex == -2 && desk_.DragStartIndex != kNoDrag) {
                seen = {desk_.DragStartIndex, selectedIndex(list_)};
                QDrag::cancel();
            } else if (seen.dragStartIndex == -2 && steps < maxSteps) {
                at += step;
                ++steps;
                send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            }
        });
        timer.start(5);
        waitUntil([&] { return seen.dragStartIndex != -2 || steps == maxSteps; }, 5000);
        timer.stop();
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(selectedAfterPress, list_->row(list_->itemAt(from))) << "the press selects";
        return seen;
    }

private:
    static constexpr int kNoDrag = -100;

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* viewport = list_->viewport();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    TfrmMusik& desk_;
    QListWidget* list_;
};

// The drag carries the pressed entry also when the mouse goes straight up or
// down from near the entry's edge, where its first moves already lie over
// the neighbouring entry; until the drag begins the selection stays on it.
TEST_F(ListEditingTest, AMouseDragCarriesThePressedEntry) {
    struct Case {
        const char* name;
        int pressed;
        int yInRow; // from the entry's top edge; negative: from its bottom edge
        QPoint step;
    };
    const Case cases[] = {
        {"straight up from the top edge", 3, 1, {0, -2}},
        {"straight down from the bottom edge", 1, -1, {0, 2}},
        {"straight up from the middle", 2, 6, {0, -2}},
        {"sideways", 2, 1, {3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMusik& d = deskWithLists(numbered(5));
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        const QRect row = d.ListBox1->visualItemRect(d.ListBox1->item(c.pressed));
        const QPoint press(row.center().x(),
                           c.yInRow >= 0 ? row.top() + c.yInRow : row.bottom() + 1 + c.yInRow);
        const HeldMouse::AtDragStart seen =
            HeldMouse(d, d.ListBox1).pressAndMove(press, c.step, 20);
        EXPECT_EQ(seen.dragStartIndex, c.pressed);
        EXPECT_EQ(seen.selected, c.pressed);
        EXPECT_EQ(entries(d.backgroundList), numbered(5)) << "a cancelled drag changes nothing";
    }
}

// Within a list the dragged entry trades places with the one it is dropped
// on. A changed list is written to its working file and its count set.
TEST_F(ListEditingTest, DropWithinAListExchangesTwoEntries) {
    struct Case {
        const char* name;
        int from;
        int onto; // -1: below the last entry
        QStringList after;
        int selectedAfter;
    };
    const Case cases[] = {
        {"first onto fourth", 0, 3, order({3, 1, 2, 0, 4}), 3},
        {"below the last", 1, -1, order({0, 4, 2, 3, 1}), 4},
        {"the last below the last", 4, -1, numbered(5), 4},
        {"onto itself", 2, 2, numbered(5), 2},
        {"drag began without a selection", -1, 3, numbered(5), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMusik& d = deskWithLists(numbered(5));
        markWorkingFiles();
        d.ListBox1->clearSelection();
        selectEntry(d.ListBox1, c.from);
        d.ListBox1StartDrag(d.ListBox1);
        EXPECT_EQ(d.DragStartIndex, c.from);
        bool accept = false;
        d.ListBox1DragOver(d.ListBox1, pointOn(d.ListBox1, c.onto), accept);
        d.ListBox1DragDrop(d.ListBox1, pointOn(d.ListBox1, c.onto));

        EXPECT_EQ(entries(d.backgroundList), c.after);
        EXPECT_EQ(selected(d.backgroundList), c.selectedAfter);
        if (c.after != numbered(5)) {
            EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), playlistBytes(c.after));
            EXPECT_EQ(d.Label16->text(), QStringLiteral("5 Songs"));
        } else {
            EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), QByteArray("untouched"));
        }
        EXPECT_EQ(folder.read(QStringLiteral("pausen.ls")), QByteArray("untouched"));
    }
}

// Between the lists the entry is copied; the source list is not changed and
// not written. The target's count shows its true number at once.
TEST_F(ListEditingTest, DropFromTheOtherListCopiesTheEntry) {
    struct Case {
        const char* name;
        int from; // in the break list
        int onto; // in the background list, -1: below the last entry
        QStringList after;
        int selectedAfter;
    };
    const QString p = QStringLiteral("/p/");
    const QString m = QStringLiteral("/m/");
    const Case cases[] = {
        {"onto the first", 2, 0, QStringList{p + "2"} + numbered(4), 0},
        {"onto the third", 0, 2, QStringList{m + "0", m + "1", p + "0", m + "2", m + "3"}, 2},
        {"below the last", 1, -1, numbered(4) + QStringList{p + "1"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMusik& d = deskWithLists(numbered(4), numbered(3, p));
        markWorkingFiles();
        selectEntry(d.ListBox2, c.from);
        d.ListBox2StartDrag(d.ListBox2);
        d.ListBox1StartDrag(d.ListBox2); // another list's drag is not this list's
        EXPECT_EQ(d.DragStartIndex, c.from);
        d.ListBox1DragDrop(d.ListBox2, pointOn(d.ListBox1, c.onto));

        EXPECT_EQ(entries(d.backgroundList), c.after);
        EXPECT_EQ(selected(d.backgroundList), c.selectedAfter);
        EXPECT_EQ(d.Label16->text(), QStringLiteral("5 Songs"));
        EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), playlistBytes(c.after));
        EXPECT_EQ(entries(d.breakList), numbered(3, p));
        EXPECT_EQ(folder.read(QStringLiteral("pausen.ls")), QByteArray("untouched"));
    }
}

TEST_F(ListEditingTest, DropsThatChangeNothing) {
    TfrmMusik& d = deskWithLists(numbered(2), {});
    markWorkingFiles();
    QObject stranger;
    // A drop from elsewhere, and a copy from a list whose drag had no selection.
    d.ListBox2DragDrop(&stranger, QPoint(5, 5));
    d.ListBox2DragDrop(nullptr, QPoint(5, 5));
    d.DragStartIndex = -1;
    d.ListBox2DragDrop(d.ListBox1, QPoint(5, 5));
    EXPECT_TRUE(entries(d.breakList).isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("pausen.ls")), QByteArray("untouched"));

    // A copy into the empty list lands below its (absent) last entry.
    selectEntry(d.ListBox1, 1);
    d.ListBox1StartDrag(d.ListBox1);
    d.ListBox2DragDrop(d.ListBox1, QPoint(5, 5));
    EXPECT_EQ(entries(d.breakList), QStringList{QStringLiteral("/m/1")});
    EXPECT_EQ(d.Label17->text(), QStringLiteral("1 Songs"));
    EXPECT_EQ(folder.read(QStringLiteral("pausen.ls")), QByteArray("/m/1\r\n"));
}

// The Delete key on a list removes its selected song as the menu entry does.
TEST_F(ListEditingTest, TheDeleteKeyRemovesTheSelectedSong) {
    TfrmMusik& d = deskWithLists(numbered(3), numbered(2, QStringLiteral("/p/")));
    selectEntry(d.ListBox1, 1);
    QTest::keyClick(d.ListBox1, Qt::Key_Delete);
    EXPECT_EQ(entries(d.backgroundList), order({0, 2}));
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), playlistBytes(order({0, 2})));
    EXPECT_EQ(d.Label16->text(), QStringLiteral("2 Songs"));
    QTest::keyClick(d.ListBox1, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(entries(d.backgroundList).size(), 2) << "Shift+Delete is not the key";

    selectEntry(d.ListBox2, 0);
    QTest::keyClick(d.ListBox2, Qt::Key_Delete);
    EXPECT_EQ(entries(d.breakList), QStringList{"/p/1"});
    EXPECT_EQ(entries(d.backgroundList).size(), 2) << "only the list that has the key";
}

// Ctrl+Z takes back the last change of a list, whichever made it: entries,
// selection, count and working file are as before the change.
TEST_F(ListEditingTest, CtrlZTakesBackEveryKindOfListChange) {
    const QString a = song(QStringLiteral("a.mp3"));
    const QString b = song(QStringLiteral("b.flac"));
    folder.write(QStringLiteral("liste.lst"), playlistBytes({a, b}));
    struct Case {
        const char* name;
        std::function<void(TfrmMusik&)> change;
    };
    const Case cases[] = {
        {"new list",
         [&](TfrmMusik& d) {
             dialogs.answerOpenFiles({a});
             d.PlayListerstellen1->trigger();
         }},
        {"append",
         [&](TfrmMusik& d) {
             dialogs.answerOpenFiles({a, b});
             d.andiePlayListanfgen1->trigger();
         }},
        {"delete by the menu", [](TfrmMusik& d) { d.SongausPlayListelschen1->trigger(); }},
        {"delete by the key", [](TfrmMusik& d) { QTest::keyClick(d.ListBox1, Qt::Key_Delete); }},
        {"shuffle",
         [](TfrmMusik& d) {
             setShuffleSeedSource([] { return 7u; });
             d.mischen->trigger();
         }},
        {"load",
         [&](TfrmMusik& d) {
             dialogs.answerOpenFile(folder.file(QStringLiteral("liste.lst")));
             d.Listeladen1->trigger();
         }},
        {"drop within the list",
         [](TfrmMusik& d) {
             d.ListBox1StartDrag(d.ListBox1); // the selected entry, 2
             d.ListBox1DragDrop(d.ListBox1, pointOn(d.ListBox1, 4));
         }},
        {"drop from the other list",
         [](TfrmMusik& d) {
             selectEntry(d.ListBox2, 1);
             d.ListBox2StartDrag(d.ListBox2);
             d.ListBox1DragDrop(d.ListBox2, pointOn(d.ListBox1, 1));
         }},
        {"drop from the file manager",
         [&](TfrmMusik& d) { ListEditor(d).appendPaths(d.backgroundList, {b}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMusik& d = deskWithLists(numbered(5), numbered(2, QStringLiteral("/p/")));
        selectEntry(d.ListBox1, 2);
        const QByteArray workingFile = folder.read(QStringLiteral("hintergrund.ls"));
        c.change(d);
        ASSERT_NE(entries(d.backgroundList), numbered(5)) << "the change changed nothing";
        QTest::keyClick(d.ListBox1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(entries(d.backgroundList), numbered(5));
        EXPECT_EQ(selected(d.backgroundList), 2);
        EXPECT_EQ(d.Label16->text(), QStringLiteral("5 Songs"));
        EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), workingFile);
        EXPECT_EQ(entries(d.breakList), numbered(2, QStringLiteral("/p/")));
    }
}

// Several changes are taken back one after the other, each list its own;
// with none left, Ctrl+Z changes nothing and writes nothing.
TEST_F(ListEditingTest, CtrlZGoesBackStepByStepInEachList) {
    TfrmMusik& d = deskWithLists(numbered(4), numbered(2, QStringLiteral("/p/")));
    selectEntry(d.ListBox1, 0);
    QTest::keyClick(d.ListBox1, Qt::Key_Delete);
    selectEntry(d.ListBox1, 0);
    QTest::keyClick(d.ListBox1, Qt::Key_Delete);
    selectEntry(d.ListBox2, 0);
    QTest::keyClick(d.ListBox2, Qt::Key_Delete);
    EXPECT_EQ(entries(d.backgroundList), order({2, 3}));

    QTest::keyClick(d.ListBox1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(entries(d.backgroundList), order({1, 2, 3}));
    EXPECT_EQ(entries(d.breakList), QStringList{"/p/1"}) << "the other list keeps its change";
    QTest::keyClick(d.ListBox1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(entries(d.backgroundList), numbered(4));

    markWorkingFiles();
    QTest::keyClick(d.ListBox1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(entries(d.backgroundList), numbered(4));
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), QByteArray("untouched"));
    QTest::keyClick(d.ListBox2, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(entries(d.breakList), numbered(2, QStringLiteral("/p/")));
}

// What the file manager drags: file URLs (and, from some, text).
QMimeData* fileDrag(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// Sends a drag from another program (no source widget) over `target` and
// drops it there; true when the drop was accepted.
bool dropFromFileManager(QWidget* target, QPoint at, QMimeData* data) {
    const std::unique_ptr<QMimeData> owned(data);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Songs dragged from the file manager are appended as "anfügen" appends;
// other files and folders are passed over, and a drag of nothing playable is
// refused.
TEST_F(ListEditingTest, SongsFromTheFileManagerAreAppended) {
    const QString mp3 = song(QStringLiteral("a.mp3"));
    const QString wav = song(QStringLiteral("b.WAV"));
    const QString flac = song(QStringLiteral("c.flac"));
    const QString ogg = song(QStringLiteral("d.ogg"));
    const QString m4a = song(QStringLiteral("e.m4a"));
    const QString text = song(QStringLiteral("notiz.txt"));
    TfrmMusik& d = deskWithLists(numbered(2));
    QWidget* viewport = d.ListBox1->viewport();

    EXPECT_TRUE(dropFromFileManager(
        viewport, pointOn(d.ListBox1, 0),
        fileDrag({mp3, text, wav, folder.file(QStringLiteral("songs")), flac, ogg, m4a})));
    const QStringList expected = numbered(2) + QStringList{mp3, wav, flac, ogg, m4a};
    EXPECT_EQ(entries(d.backgroundList), expected);
    EXPECT_EQ(selected(d.backgroundList), 0);
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), playlistBytes(expected));
    EXPECT_EQ(d.Label16->text(), QStringLiteral("7 Songs"));

    EXPECT_FALSE(dropFromFileManager(viewport, pointOn(d.ListBox1, 0), fileDrag({text})));
    EXPECT_FALSE(dropFromFileManager(viewport, pointOn(d.ListBox1, 0),
                                     fileDrag({missing(QStringLiteral("weg.mp3"))})));
    EXPECT_EQ(entries(d.backgroundList), expected);
}

// A song file dropped on a cue's field is chosen for that cue and stored at
// once, as a choice through "..." is; text dropped there changes nothing.
TEST_F(ListEditingTest, ASongDroppedOnACueFieldIsChosen) {
    const QString flac = song(QStringLiteral("fanfare.flac"));
    const QString text = song(QStringLiteral("notiz.txt"));
    TfrmMusik& d = makeDesk();
    QLineEdit* field = d.cues[2].edit;
    EXPECT_TRUE(dropFromFileManager(field, field->rect().center(), fileDrag({text, flac})));
    EXPECT_EQ(d.CuePath[2], flac);
    EXPECT_EQ(field->text(), QStringLiteral("fanfare.flac"));
    EXPECT_TRUE(
        folder.read(QStringLiteral("trelvan-control.INI")).contains("Sieger=" + flac.toUtf8()));

    auto* words = new QMimeData;
    words->setText(QStringLiteral("irgendwas"));
    EXPECT_FALSE(dropFromFileManager(field, field->rect().center(), words));
    EXPECT_FALSE(dropFromFileManager(field, field->rect().center(), fileDrag({text})));
    EXPECT_EQ(field->text(), QStringLiteral("fanfare.flac"));
    EXPECT_EQ(d.CuePath[2], flac);
}

} // namespace
} // namespace trelvan::test
