/*
 * Adjusts a widget's look through its palette and font: each function copies the palette or font,
 * changes part of it and sets it back, so every other role and setting stays as it was.
 */
#include "platform/WidgetLook.h"

#include "platform/Colours.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace trelvan {

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill a plain widget does not paint its Window colour, so the new colour would
    // not show.
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
        // A button that would do nothing must look it: the caption is greyed
        // whatever the colour of the enabled one.
        palette.setColor(QPalette::Disabled, role, colours::kGrayText);
    }
    widget->setPalette(palette);
}

void shrinkFontToWidth(QLabel* label, int width) {
    QFont font = label->font();
    // Stops at 6 points even when the text still does not fit; a 12-point caption tries 11, 10 and
    // so on.
    while (font.pointSize() > 6 && QFontMetrics(font).horizontalAdvance(label->text()) > width) {
        font.setPointSize(font.pointSize() - 1);
    }
    label->setFont(font);
}

} // namespace trelvan
