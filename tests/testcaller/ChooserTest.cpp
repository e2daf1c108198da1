/*
 * Drives the test chooser window over a temporary program folder and a FakeTestHost, using real
 * mouse and key events on its tree. The fixture members are built in declaration order, so the
 * folder is installed before SetUp makes the chooser. treeLines and node read the tree, and press
 * and pressBelowLastNode click it. The tests cover the filling rules, what a press chooses, what
 * each way of closing loads and shows, and what is written to the settings file.
 */
#include "FakeDialogs.h"
#include "TempProgramFolder.h"
#include "testcaller/Aufgabe.h"

#include "support/FakeTestHost.h"
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace trelvan;
using namespace trelvan::test;

namespace {

class Chooser : public ::testing::Test {
protected:
    // `chooser` is declared last, so it is destroyed before the host, dialogs and folder it was
    // built over.
    void SetUp() override { chooser = std::make_unique<TfrmAufgabe>(host); }

    // The tree as text: one line a node, tests indented.
    QStringList treeLines() const {
        // e.g. a group "G1" holding T1 gives the lines "G1" and "  T1".
        QStringList lines;
        for (int i = 0; i < chooser->TreeView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* group = chooser->TreeView1->topLevelItem(i);
            lines << group->text(0);
            for (int j = 0; j < group->childCount(); ++j)
                lines << "  " + group->child(j)->text(0);
        }
        return lines;
    }

    // Returns the first top-level node with the text `group`, or its child `test` when `test` is
    // given; nullptr when there is no match.
    QTreeWidgetItem* node(const QString& group, const QString& test = QString()) const {
        for (int i = 0; i < chooser->TreeView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* g = chooser->TreeView1->topLevelItem(i);
            if (g->text(0) != group)
                continue;
            if (test.isEmpty())
                return g;
            for (int j = 0; j < g->childCount(); ++j)
                if (g->child(j)->text(0) == test)
                    return g->child(j);
        }
        return nullptr;
    }

    void openAndFill() {
        chooser->show();
        chooser->FormActivate();
        // Expanding gives the tests rows on screen; visualItemRect of a child in a collapsed group
        // is empty, so press would miss it.
        chooser->TreeView1->expandAll();
    }

    void press(QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton) {
        // The point lies inside the row, 2 px from its right edge at its vertical middle. Press
        // and release go to the viewport, which takes the tree's mouse events.
        const QRect row = chooser->TreeView1->visualItemRect(item);
        QTest::mousePress(chooser->TreeView1->viewport(), button, {},
                          QPoint(row.right() - 2, row.center().y()));
        QTest::mouseRelease(chooser->TreeView1->viewport(), button, {},
                            QPoint(row.right() - 2, row.center().y()));
    }

    void pressBelowLastNode() {
        const QPoint empty(10, chooser->TreeView1->viewport()->height() - 3);
        // The row 3 px above the viewport's bottom must be empty; otherwise the click would press
        // a node and the test would prove nothing.
        ASSERT_EQ(chooser->TreeView1->itemAt(empty), nullptr);
        QTest::mouseClick(chooser->TreeView1->viewport(), Qt::LeftButton, {}, empty);
    }

    TempProgramFolder folder;
    FakeDialogs dialogs;
    FakeTestHost host;
    std::unique_ptr<TfrmAufgabe> chooser;
};

// The design's 443 × 557 is the window's outer size; as client size it would
// leave an empty strip under the tree.
TEST_F(Chooser, TheOuterSizeIsTheFramesAndTheTreeFillsTheClient) {
    chooser->show();
    QApplication::processEvents();
    // The frame, title bar included, is exactly the designed 443 × 557 at (213, 46), so the client
    // area is shorter than 557.
    EXPECT_EQ(chooser->frameGeometry(), QRect(213, 46, 443, 557));
    EXPECT_LT(chooser->height(), 557);
    // The tree starts at the client's corner, is 313 wide and takes the client's full height.
    EXPECT_EQ(chooser->TreeView1->geometry(), QRect(0, 0, 313, chooser->height()));
}

TEST_F(Chooser, ListsGroupsAndTestsByTheFillingRules) {
    folder.makeFolder("Dressur E/E5");
    folder.makeFolder("Dressur E/e2");
    folder.makeFolder("Dressur E/Musik");
    folder.makeFolder("Dressur E/.versteckt");
    folder.write("Dressur E/notiz.txt", "x");
    folder.makeFolder("Dressur E/E5/Unterordner");
    folder.makeFolder("alpha/A1");
    folder.makeFolder("Musik/Titel");
    folder.makeFolder("musik/M1");
    folder.makeFolder(".hidden/H1");
    folder.makeFolder("Leer");
    folder.write("hintergrund.ls", "");

    openAndFill();
    // The prompt comes first. Groups and tests are sorted without regard to case. Hidden folders,
    // files, subfolders of tests and "Musik" are left out, while "musik" is kept. An empty group
    // such as "Leer" still appears.
    EXPECT_EQ(treeLines(), (QStringList{"Bitte eine Aufgabe auswählen", "alpha", "  A1",
                                        "Dressur E", "  e2", "  E5", "Leer", "musik", "  M1"}));
    // Groups and the prompt show the folder, tests the sheet.
    EXPECT_FALSE(node("alpha")->icon(0).isNull());
    EXPECT_FALSE(node("alpha", "A1")->icon(0).isNull());
    // Filling selects nothing, so no test is chosen until a press.
    EXPECT_EQ(chooser->TreeView1->selectedItems().size(), 0);
}

TEST_F(Chooser, EmptyProgramFolderGivesThePromptAlone) {
    openAndFill();
    EXPECT_EQ(treeLines(), QStringList{"Bitte eine Aufgabe auswählen"});
}

TEST_F(Chooser, PressesChooseTestsAndOnlyTests) {
    folder.makeFolder("G1/T1");
    folder.makeFolder("G1/T2");
    folder.makeFolder("G2/T3");
    openAndFill();

    // A right-button press chooses as well; the folder path carries a trailing slash.
    press(node("G1", "T2"), Qt::RightButton);
    EXPECT_EQ(host.test.TestFolderPath, "G1/T2/");
    EXPECT_EQ(host.test.TestName, "T2");

    pressBelowLastNode();
    EXPECT_EQ(host.test.TestName, "T2") << "empty space re-derives from the remembered node";

    // A press on a group clears both fields: a group is no test.
    press(node("G2"));
    EXPECT_EQ(host.test.TestFolderPath, "");
    EXPECT_EQ(host.test.TestName, "");

    press(node("G2", "T3"));
    EXPECT_EQ(host.test.TestFolderPath, "G2/T3/");
    EXPECT_EQ(host.loads, 0) << "a press alone loads nothing";
}

TEST_F(Chooser, RefillForgetsTheNodesOfTheOldFilling) {
    folder.makeFolder("G1/T1");
    openAndFill();
    // The node pressed here belongs to the first filling, which the second openAndFill replaces.
    press(node("G1", "T1"));
    openAndFill();
    pressBelowLastNode();
    EXPECT_EQ(host.test.TestName, "") << "no node of the new filling was pressed";
}

TEST_F(Chooser, DoubleClickOnTestLoadsAndCloses) {
    folder.makeFolder("G1/T1");
    openAndFill();
    const QRect groupRow = chooser->TreeView1->visualItemRect(node("G1"));
    // A double-click on a group neither loads nor closes.
    QTest::mouseDClick(chooser->TreeView1->viewport(), Qt::LeftButton, {}, groupRow.center());
    EXPECT_EQ(host.loads, 0);
    EXPECT_TRUE(chooser->isVisible());

    // The double-click may have toggled the group's expansion; expanding again gives T1 a row to
    // click.
    chooser->TreeView1->expandAll();
    const QRect testRow = chooser->TreeView1->visualItemRect(node("G1", "T1"));
    QTest::mouseDClick(chooser->TreeView1->viewport(), Qt::LeftButton, {}, testRow.center());
    EXPECT_EQ(host.loads, 1);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(host.test.TestFolderPath, "G1/T1/");
}

TEST_F(Chooser, EveryClosingWritesTheChoice) {
    folder.makeFolder("G1/T1");
    // A choice set before opening, with no press, is what OK must store and load.
    host.test.TestFolderPath = "Alt/A/";
    host.test.TestName = "A";
    openAndFill();
    chooser->btnOk->click();
    EXPECT_EQ(host.loads, 1) << "OK without a press loads the current test again";
    QByteArray ini = folder.read("trelvan-control.INI");
    EXPECT_TRUE(ini.contains("aExePath=" + folder.path().toUtf8())) << ini.constData();
    EXPECT_TRUE(ini.contains("aAufgabePath=Alt/A/"));
    EXPECT_TRUE(ini.contains("aAufgabe=A"));
    // The keys are written in this order: aExePath, aAufgabePath, aAufgabe.
    EXPECT_LT(ini.indexOf("aExePath"), ini.indexOf("aAufgabePath"));
    EXPECT_LT(ini.indexOf("aAufgabePath"), ini.indexOf("aAufgabe="));

    // Pressing a test, then the close box: stored, and its document shown.
    openAndFill();
    press(node("G1", "T1"));
    chooser->close();
    EXPECT_EQ(host.loads, 2);
    ini = folder.read("trelvan-control.INI");
    EXPECT_TRUE(ini.contains("aAufgabePath=G1/T1/"));

    // A press on a group, then OK: no test, and the empty choice is stored.
    openAndFill();
    press(node("G1"));
    chooser->btnOk->click();
    EXPECT_EQ(host.loads, 3);
    ini = folder.read("trelvan-control.INI");
    // The empty value ends in CRLF, so the file uses CRLF line endings.
    EXPECT_TRUE(ini.contains("aAufgabePath=\r\n")) << ini.constData();
}

// The media follow the pressed test at once; whichever way the chooser
// closes, the document must follow them, loaded once.
TEST_F(Chooser, EveryClosingLeavesTheChosenTestsDocumentShown) {
    folder.makeFolder("G1/T1");
    folder.makeFolder("G1/T2");
    enum class Closing { Escape, CloseBox, Ok, DoubleClick };
    struct Case {
        const char* name;
        Closing closing;
        const char* pressGroup; // nullptr: no press
        const char* pressTest;  // nullptr: the group itself
        int loads;
        const char* shownName;
    };
    // Pressing another test loads it once, whatever the closing. Escape on the test already shown,
    // or the close box without a press, loads nothing. OK reloads even without a press.
    const Case cases[] = {
        {"another test, Escape", Closing::Escape, "G1", "T2", 1, "T2"},
        {"another test, close box", Closing::CloseBox, "G1", "T2", 1, "T2"},
        {"another test, OK", Closing::Ok, "G1", "T2", 1, "T2"},
        {"another test, double-click", Closing::DoubleClick, "G1", "T2", 1, "T2"},
        {"the shown test, Escape", Closing::Escape, "G1", "T1", 0, "T1"},
        {"no press, close box", Closing::CloseBox, nullptr, nullptr, 0, "T1"},
        {"no press, OK loads again", Closing::Ok, nullptr, nullptr, 1, "T1"},
        {"a group, Escape: the empty choice", Closing::Escape, "G1", nullptr, 1, ""},
    };
    for (const Case& c : cases) {
        // Every case starts from T1 both chosen and shown, with no loads, and reuses the same
        // chooser.
        host.test = {"G1/T1/", "T1"};
        host.shown = host.test;
        host.loads = 0;
        openAndFill();
        if (c.pressGroup)
            press(node(c.pressGroup, c.pressTest ? c.pressTest : QString()));
        switch (c.closing) {
        case Closing::Escape:
            QTest::keyClick(chooser.get(), Qt::Key_Escape);
            break;
        case Closing::CloseBox:
            chooser->close();
            break;
        case Closing::Ok:
            chooser->btnOk->click();
            break;
        case Closing::DoubleClick:
            QTest::mouseDClick(
                chooser->TreeView1->viewport(), Qt::LeftButton, {},
                chooser->TreeView1->visualItemRect(node(c.pressGroup, c.pressTest)).center());
            break;
        }
        EXPECT_FALSE(chooser->isVisible()) << c.name;
        EXPECT_EQ(host.loads, c.loads) << c.name;
        EXPECT_EQ(host.shown.TestName, c.shownName) << c.name;
        // Whatever was loaded, the shown test must equal the chosen one when the chooser has
        // closed.
        EXPECT_EQ(host.shown, host.test) << c.name;
    }
}

TEST_F(Chooser, SettingsWriteFailureIsShownAndTheChooserStillCloses) {
    folder.write("trelvan-control.INI", "[Einstellungen]\r\n");
    // Read-only permissions make the write on close fail.
    QFile::setPermissions(folder.settingsFile(), QFile::ReadOwner | QFile::ReadGroup);
    openAndFill();
    chooser->close();
    EXPECT_FALSE(chooser->isVisible());
    // Exactly one message: the failure is reported once, and the close goes on.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "In " + folder.settingsFile() + " kann nicht geschrieben werden.");
}

} // namespace
