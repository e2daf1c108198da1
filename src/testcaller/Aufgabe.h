#pragma once

#include "testcaller/TestSelection.h"

#include <QDialog>
#include <QIcon>
#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace trelvan {

// The test chooser: the groups and tests of the program folder as a tree. A
// press on a test chooses it at once; OK or a double-click on a test loads its
// document; every closing stores the choice in the settings file and leaves
// the main window showing the chosen test's document.
class TfrmAufgabe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAufgabe(TestHost& host, QWidget* parent = nullptr);

    QPushButton* btnOk = nullptr;
    // "Prüfen": shown once a check handler is set (the checker lies above
    // this layer).
    QPushButton* btnPruefen = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    // The three 16 × 16 images: folder, sheet, chosen sheet.
    QIcon ImageList1[3];

    // The first node of the root level, the prompt.
    static QString promptText() { return QStringLiteral("Bitte eine Aufgabe auswählen"); }

    // The handler gets the pressed group ("G/") or test ("G/T/"), relative
    // to the program folder, or an empty text when none is pressed.
    void setCheckHandler(std::function<void(const QString&)> handler);
    QString pressedFolder() const;

    void FormActivate();
    void TreeView1MouseDown(const QPoint& position);
    void TreeView1DblClick();
    void btnOkClick();
    void FormClose();
    // Loads the chosen test's document unless the main window shows it.
    void showChosenDocument();
    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTree();
    QTreeWidgetItem* groupNode(const QString& name) const;

    TestHost& host_;
    QTreeWidgetItem* rememberedNode_ = nullptr;
    QIcon testIcon_;
    std::function<void(const QString&)> checkHandler_;
};

extern TfrmAufgabe* frmAufgabe;

} // namespace trelvan
