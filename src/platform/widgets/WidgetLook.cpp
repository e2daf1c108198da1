/*
 * Gives widgets the program's shared look through palettes, fonts and window flags, and fits text
 * into fixed room. Text fitting measures with QFontMetrics and shrinks the font by whole points
 * down to a floor.
 */
#include "platform/widgets/WidgetLook.h"

#include "platform/widgets/Colours.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <algorithm>

namespace trelvan {

void applyWindowLook(QWidget* window) {
    setBackground(window, colours::kActiveCaption);
    setTextColour(window, colours::kWindowText);
    window->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

void makeFixedSizeDialog(QDialog* dialog, const QSize& size) {
    dialog->setFixedSize(size);
    // Setting window flags hides a shown widget in Qt, so this belongs before the dialog is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

QLabel* placeLabel(QWidget* parent, int left, int top, const QString& text) {
    auto* created = new QLabel(text, parent);
    created->move(left, top);
    created->adjustSize();
    return created;
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill the Window colour would not be painted by the widget itself.
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        // Active and inactive share the colour, so text does not change when the window loses
        // focus.
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
        // A button that would do nothing must look it: the caption is greyed
        // whatever the colour of the enabled one.
        palette.setColor(QPalette::Disabled, role, colours::kGrayText);
    }
    widget->setPalette(palette);
}

namespace {

constexpr int kSmallestPointSize = 6;

QSize textSize(const QFont& font, const QString& text) {
    // TextShowMnemonic treats '&' as a marker rather than a character, and lines are measured
    // together.
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text);
}

bool fits(const QSize& size, const QSize& space) {
    return size.width() <= space.width() && size.height() <= space.height();
}

} // namespace

void shrinkFontToFit(QWidget* widget, const QString& text, const QSize& space) {
    QFont font = widget->font();
    // pointSize() is -1 for a font set in pixels.
    if (font.pointSize() <= 0)
        return; // a pixel-sized font is not ours to change
    // Stops at 6 points even if the text still overflows. A 10-point caption that fits at 7 ends
    // there after three steps.
    while (font.pointSize() > kSmallestPointSize && !fits(textSize(font, text), space))
        font.setPointSize(font.pointSize() - 1);
    widget->setFont(font);
}

void shrinkFontToWidth(QLabel* label, int width) {
    // An unbounded height leaves only the width to decide.
    shrinkFontToFit(label, label->text(), QSize(width, QWIDGETSIZE_MAX));
}

void setTextKeepingRightEdge(QLabel* label, const QString& text) {
    // Measured in the current font, so the new left edge is the old right edge minus the needed
    // width, and the height only grows.
    const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, text);
    const int right = label->x() + label->width();
    label->setText(text);
    label->setGeometry(right - needed.width(), label->y(), needed.width(),
                       std::max(label->height(), needed.height()));
}

} // namespace trelvan
