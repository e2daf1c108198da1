// The chooser's "Prüfen" button and the report window it opens.

#include "app/CheckWindow.h"
#include "FakeDialogs.h"
#include "TempProgramFolder.h"
#include "authoring/WaveFile.h"
#include "testcaller/Aufgabe.h"

#include "support/FakeTestHost.h"
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace trelvan;
using namespace trelvan::test;

namespace {

// The fixture is a program folder with group G, holding test T (two movements, pictures 0 to 2,
// announcements 0 and 1 only) and test U (only a document), plus the chooser with the check window
// attached.
class CheckWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // G/T lacks announcement 2; G/U is only a document.
        folder.write("G/T/T.rtf", "1\tA\tEinreiten\n2\tC\tLinke Hand\n");
        QImage picture(350, 650, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (const char* n : {"0", "1", "2"}) {
            picture.save(folder.file(QStringLiteral("G/T/%1.bmp").arg(n)), "BMP");
            // Announcements are written for 0 and 1 only, so the missing 2.wav is the error the
            // reports must name.
            if (QByteArray(n) != "2")
                folder.write(QStringLiteral("G/T/%1.wav").arg(n),
                             monoPcmWave(std::vector<qint16>(11025, 500), 22050));
        }
        folder.write("G/U/U.rtf", "1\tA\tEinreiten\n");
        chooser = std::make_unique<TfrmAufgabe>(host);
        attachCheckWindow(*chooser);
        chooser->show();
        chooser->FormActivate();
        // expandAll makes the test rows visible, so visualItemRect gives a row that can be
        // clicked.
        chooser->TreeView1->expandAll();
    }

    // Presses a node of the tree as the operator does, then "Prüfen".
    TfrmPruefen* check(const QString& group, const QString& test = QString()) {
        // Without a test name, the group's own row is pressed.
        QTreeWidgetItem* item = chooser->TreeView1->findItems(group, Qt::MatchExactly).value(0);
        for (int i = 0; item && !test.isEmpty() && i < item->childCount(); ++i) {
            if (item->child(i)->text(0) == test)
                item = item->child(i);
        }
        const QRect row = chooser->TreeView1->visualItemRect(item);
        QTest::mouseClick(chooser->TreeView1->viewport(), Qt::LeftButton, {}, row.center());
        chooser->btnPruefen->click();
        // Returns the newest check window among the chooser's children, or null when the button
        // opened none.
        const auto windows = chooser->findChildren<TfrmPruefen*>();
        return windows.isEmpty() ? nullptr : windows.last();
    }

    TempProgramFolder folder;
    FakeDialogs dialogs;
    FakeTestHost host;
    std::unique_ptr<TfrmAufgabe> chooser;
};

TEST_F(CheckWindow, ReportsThePressedTestInAReadOnlyWindow) {
    ASSERT_TRUE(chooser->btnPruefen->isVisible());
    TfrmPruefen* window = check("G", "T");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->memBericht->isReadOnly());
    const QString report = window->memBericht->toPlainText();
    // Only the pressed test is reported, so U is absent, and the announcement button is enabled
    // for a single test.
    EXPECT_TRUE(report.startsWith("Aufgabe G/T: 2 Lektionen im Dokument, endet nach Lektion 2"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("Fehler:  Ansage „2.wav“ fehlt")) << report.toStdString();
    EXPECT_FALSE(report.contains("G/U"));
    EXPECT_TRUE(window->btnAnsagen->isEnabled());
}

TEST_F(CheckWindow, ReportsEveryTestOfThePressedGroupAndMakesNoAnnouncementsForIt) {
    TfrmPruefen* window = check("G");
    ASSERT_NE(window, nullptr);
    const QString report = window->memBericht->toPlainText();
    EXPECT_TRUE(report.contains("Aufgabe G/T:") && report.contains("Aufgabe G/U:"))
        << report.toStdString();
    // Both tests count as failing: T lacks 2.wav and U has only its document. For a group, the
    // announcement button stays disabled.
    EXPECT_TRUE(report.endsWith("Geprüft: 2 Aufgaben; 2 mit Fehlern, 0 nur mit Warnungen, 0 in "
                                "Ordnung.\n"))
        << report.toStdString();
    EXPECT_FALSE(window->btnAnsagen->isEnabled());
}

TEST_F(CheckWindow, MakesTheMissingAnnouncementAndChecksAgain) {
    TfrmPruefen* window = check("G", "T");
    ASSERT_NE(window, nullptr);
    // Making announcements writes 2.wav from the document's line for movement 2 and checks the
    // test again, which then passes.
    window->btnAnsagen->click();
    const QString report = window->memBericht->toPlainText();
    EXPECT_TRUE(report.contains("„2.wav“ geschrieben: C, Linke Hand")) << report.toStdString();
    EXPECT_TRUE(report.contains("Aufgabe G/T: 2 Lektionen im Dokument, endet nach Lektion 2\n"
                                "  in Ordnung"))
        << report.toStdString();
    // The file is really written into the test folder, not only reported.
    EXPECT_TRUE(QFile::exists(folder.file("G/T/2.wav")));
}

} // namespace
