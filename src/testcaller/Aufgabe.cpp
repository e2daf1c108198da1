#include "testcaller/Aufgabe.h"

#include "platform/errors/ErrorBox.h"
#include "platform/show/ProgramFolder.h"
#include "platform/widgets/WidgetLook.h"
#include "platform/widgets/WindowFrame.h"
#include "settings/Settings.h"
#include "testcaller/TestFolders.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace trelvan {

TfrmAufgabe* frmAufgabe = nullptr;

namespace {

QPixmap drawFolderImage() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x80, 0x60, 0x00));
    painter.setBrush(QColor(0xFF, 0xD8, 0x40));
    painter.drawRect(1, 2, 6, 3);
    painter.drawRect(1, 4, 13, 9);
    return pixmap;
}

QPixmap drawSheetImage(const QColor& paper) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(paper);
    painter.drawRect(3, 1, 10, 13);
    for (int y = 4; y <= 11; y += 3) {
        painter.drawPoint(5, y);
        painter.drawPoint(8, y);
        painter.drawPoint(11, y);
    }
    return pixmap;
}

} // namespace

TfrmAufgabe::TfrmAufgabe(TestHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setWindowTitle(QStringLiteral("Trelvan-Control    Aufgabe wählen"));
    setFrameGeometry(this, QRect(213, 46, 443, 557)); // outer size, frame included
    applyWindowLook(this);

    ImageList1[0] = QIcon(drawFolderImage());
    ImageList1[1] = QIcon(drawSheetImage(Qt::white));
    ImageList1[2] = QIcon(drawSheetImage(Qt::red));
    // A test node shows the white sheet, and the red one while selected.
    testIcon_.addPixmap(drawSheetImage(Qt::white), QIcon::Normal);
    testIcon_.addPixmap(drawSheetImage(Qt::red), QIcon::Selected);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setGeometry(344, 24, 75, 25);
    connect(btnOk, &QPushButton::clicked, this, [this] { runHandler([this] { btnOkClick(); }); });

    btnPruefen = new QPushButton(QStringLiteral("Prüfen"), this);
    btnPruefen->setGeometry(344, 56, 75, 25);
    btnPruefen->hide();
    connect(btnPruefen, &QPushButton::clicked, this, [this] {
        runHandler([this] {
            if (checkHandler_)
                checkHandler_(pressedFolder());
        });
    });

    TreeView1 = new QTreeWidget(this);
    TreeView1->setGeometry(0, 0, 313, 529);
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    TreeView1->setIconSize(QSize(16, 16));
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->viewport()->installEventFilter(this);
    setTabOrder(btnOk, TreeView1);
}

bool TfrmAufgabe::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        runHandler([this] { FormActivate(); });
    return QDialog::event(event);
}

// The tree reaches down to the window's bottom edge, whatever height the
// window system's frame leaves for the client.
void TfrmAufgabe::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (TreeView1)
        TreeView1->resize(TreeView1->width(), height());
}

void TfrmAufgabe::setCheckHandler(std::function<void(const QString&)> handler) {
    checkHandler_ = std::move(handler);
    btnPruefen->setVisible(bool(checkHandler_));
}

QString TfrmAufgabe::pressedFolder() const {
    if (!rememberedNode_ || rememberedNode_->text(0) == promptText())
        return {};
    if (!rememberedNode_->parent())
        return rememberedNode_->text(0) + QLatin1Char('/');
    return rememberedNode_->parent()->text(0) + QLatin1Char('/') + rememberedNode_->text(0) +
           QLatin1Char('/');
}

void TfrmAufgabe::FormActivate() {
    // Drawn once when the whole tree stands, not at every node.
    TreeView1->setUpdatesEnabled(false);
    fillTree();
    TreeView1->setUpdatesEnabled(true);
}

void TfrmAufgabe::fillTree() {
    TreeView1->clear();
    // The nodes of the old filling are gone: a press on empty space must not
    // fall back on one of them.
    rememberedNode_ = nullptr;

    QList<QTreeWidgetItem*> nodes{new QTreeWidgetItem(QStringList{promptText()})};
    nodes.front()->setIcon(0, ImageList1[0]);
    for (const QString& group : listTestGroups(programFolder()))
        nodes.append(groupNode(group));
    TreeView1->addTopLevelItems(nodes);
}

QTreeWidgetItem* TfrmAufgabe::groupNode(const QString& name) const {
    auto* group = new QTreeWidgetItem(QStringList{name});
    group->setIcon(0, ImageList1[0]);
    QList<QTreeWidgetItem*> children;
    for (const QString& test : listTestsOfGroup(programFolder() + name + QLatin1Char('/'))) {
        auto* node = new QTreeWidgetItem(QStringList{test});
        node->setIcon(0, testIcon_);
        children.append(node);
    }
    group->addChildren(children);
    return group;
}

void TfrmAufgabe::TreeView1MouseDown(const QPoint& position) {
    TestSelection& test = host_.chosenTest();
    test.TestFolderPath.clear();
    test.TestName.clear();
    if (QTreeWidgetItem* pressed = TreeView1->itemAt(position))
        rememberedNode_ = pressed;
    if (rememberedNode_ && rememberedNode_->parent()) {
        const QString group = rememberedNode_->parent()->text(0);
        const QString name = rememberedNode_->text(0);
        test.TestFolderPath = group + QLatin1Char('/') + name + QLatin1Char('/');
        test.TestName = name;
    }
}

void TfrmAufgabe::TreeView1DblClick() {
    if (rememberedNode_ && rememberedNode_->parent())
        btnOk->click();
}

void TfrmAufgabe::btnOkClick() {
    host_.LoadTestDocument();
    close();
}

void TfrmAufgabe::FormClose() {
    const TestSelection& test = host_.chosenTest();
    writeChosenTest(programFolder(), test.TestFolderPath, test.TestName);
}

// Every way of closing ends here: OK, the close box, Escape.
void TfrmAufgabe::done(int result) {
    // The chooser closes even when the settings cannot be written; the
    // operator has been told.
    runHandler([this] { FormClose(); });
    runHandler([this] { showChosenDocument(); });
    QDialog::done(result);
}

// A press has already sent the movement media to the chosen test's folder;
// the document beside them must be that test's too, or the operator reads
// one test while the rider hears another.
void TfrmAufgabe::showChosenDocument() {
    if (host_.chosenTest() != host_.shownTest())
        host_.LoadTestDocument();
}

bool TfrmAufgabe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TreeView1->viewport()) {
        // Any button chooses; the second press of a double-click too.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            runHandler([this, mouse] { TreeView1MouseDown(mouse->position().toPoint()); });
        }
        if (event->type() == QEvent::MouseButtonDblClick)
            runHandler([this] { TreeView1DblClick(); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace trelvan
