/*
 * Implements the Dialogs interface with Qt's message boxes, input dialog and widget-based file
 * dialogs. dialogs() returns one static QtDialogs unless setDialogs has installed a replacement,
 * which is returned until nullptr is installed again. Every file dialog passes through
 * prepareFileDialog before it runs, and the single-path ones read their result through
 * firstChosen.
 */
#include "platform/dialogs/Dialogs.h"

#include "platform/widgets/FileDetailsInGerman.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>

namespace trelvan {
namespace {

// Any value not listed, None included, leaves the switch and gets NoIcon.
QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The widget-based dialog everywhere, so that it speaks the program's German
// (Qt's own translations) on every desktop; big enough, and its columns wide
// enough, for size, type and date to be read whole, in German figures.
void prepareFileDialog(QFileDialog& dialog) {
    // The proxy model and the "treeView" lookup below only take effect in the widget-based dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The proxy is parented to the dialog, which deletes it.
    dialog.setProxyModel(new FileDetailsInGerman(&dialog));
    const QScreen* screen =
        dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // A margin of 40 by 60 pixels is kept: on an 800x480 area the 860x520 wish becomes
        // 760x420.
        const QSize room = screen->availableGeometry().size() - QSize(40, 60);
        dialog.resize(QSize(860, 520).boundedTo(room));
    }
    // Skipped when no such child exists; the name column takes the spare width, the others fit
    // their contents.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

// A cancelled dialog and an accepted one without a selection both give nothing.
std::optional<QString> firstChosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

class QtDialogs final : public Dialogs {
public:
    void message(const QString& text, const QString& caption, MessageIcon icon,
                 QWidget* parent) override {
        QMessageBox box(toQtIcon(icon), caption, text, QMessageBox::Ok, parent);
        box.exec();
    }

    bool askYesNo(const QString& text, const QString& caption, QWidget* parent) override {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        // Enter answers Yes.
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }

    std::optional<QString> openFile(const FileDialogRequest& request) override {
        QFileDialog dialog(request.parent, request.title, request.initialFolder, request.filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        prepareFileDialog(dialog);
        return firstChosen(dialog);
    }

    QStringList openFiles(const FileDialogRequest& request) override {
        QFileDialog dialog(request.parent, request.title, request.initialFolder, request.filter);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        prepareFileDialog(dialog);
        // A cancelled dialog yields an empty list, which callers read as cancelled.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    }

    std::optional<QString> saveFile(const FileDialogRequest& request) override {
        QFileDialog dialog(request.parent, request.title, request.initialFolder, request.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Replacing an existing list is what the operator asked for: no question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!request.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(request.defaultSuffix);
        prepareFileDialog(dialog);
        return firstChosen(dialog);
    }

    std::optional<QString> openFolder(const FileDialogRequest& request) override {
        QFileDialog dialog(request.parent, request.title, request.initialFolder);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        prepareFileDialog(dialog);
        return firstChosen(dialog);
    }

    std::optional<QString> chooseItem(const QString& title, const QString& label,
                                      const QStringList& items, QWidget* parent) override {
        bool chosen = false;
        // Index 0 preselects the first item, and false keeps the list uneditable, so typed text is
        // never returned.
        const QString item = QInputDialog::getItem(parent, title, label, items, 0, false, &chosen);
        if (!chosen)
            return std::nullopt;
        return item;
    }
};

// The replacement from setDialogs, not owned; nullptr selects the built-in QtDialogs.
Dialogs* installed = nullptr;

} // namespace

Dialogs& dialogs() {
    // Made on the first call and kept for the rest of the run, even while a replacement is
    // installed.
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

void setDialogs(Dialogs* replacement) {
    installed = replacement;
}

} // namespace trelvan
