#include "RtfProperties.h"

#include <QFont>
#include <QList>
#include <QTextOption>
#include <algorithm>

namespace trelvan::rtf {
namespace {

QColor colourAt(const std::vector<QColor>& colours, int index) {
    if (index <= 0 || std::size_t(index) >= colours.size())
        return {};
    return colours[std::size_t(index)];
}

QTextOption::TabType tabType(std::uint8_t kind) {
    switch (kind) {
    case 1:
        return QTextOption::RightTab;
    case 2:
        return QTextOption::CenterTab;
    case 3:
        return QTextOption::DelimiterTab;
    default:
        return QTextOption::LeftTab;
    }
}

struct Indents {
    int left = 0;
    int first = 0; // from `left`
};

// The view has no page margin to draw into: neither the first line nor the
// following ones may start left of its edge. The following lines keep their
// indent; the first line's hanging indent shrinks as far as needed.
Indents visibleIndents(const ParaProps& props) {
    const int left = std::max(props.leftIndent, 0);
    return Indents{left, std::max(props.firstIndent, -left)};
}

QTextOption::Tab tabAt(int twips, std::uint8_t kind) {
    QTextOption::Tab tab(twipsToPixels(twips), tabType(kind));
    if (kind == 3)
        tab.delimiter = QLatin1Char(',');
    return tab;
}

// Tab stops are measured from the page's left margin; the view measures them
// from where the line starts. They are placed for the first line, where the
// movement number and its TAB stand. A hanging indent is a stop of its own, so
// the TAB after a list number goes to where the following lines begin.
QList<QTextOption::Tab> tabPositions(const ParaProps& props, const Indents& indents) {
    const int lineStart = indents.left + indents.first;
    const int hanging = indents.first < 0 ? indents.left : -1;
    QList<QTextOption::Tab> tabs;
    tabs.reserve(props.tabCount + 1);
    bool hangingPlaced = hanging < 0;
    for (int i = 0; i < props.tabCount; ++i) {
        const TabStop& stop = props.tabs[std::size_t(i)];
        if (!hangingPlaced && hanging <= stop.twips) {
            if (hanging < stop.twips)
                tabs.append(tabAt(hanging - lineStart, 0));
            hangingPlaced = true;
        }
        if (stop.twips > lineStart) // stops left of the line's start are never reached
            tabs.append(tabAt(stop.twips - lineStart, stop.kind));
    }
    if (!hangingPlaced)
        tabs.append(tabAt(hanging - lineStart, 0));
    return tabs;
}

} // namespace

int clampTwips(int twips) {
    return std::clamp(twips, -31680, 31680);
}

QTextBlockFormat blockFormat(const ParaProps& props) {
    QTextBlockFormat format;
    switch (props.alignment) {
    case 1:
        format.setAlignment(Qt::AlignRight);
        break;
    case 2:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case 3:
        format.setAlignment(Qt::AlignJustify);
        break;
    default:
        format.setAlignment(Qt::AlignLeft);
        break;
    }
    const Indents indents = visibleIndents(props);
    if (indents.left != 0)
        format.setLeftMargin(twipsToPixels(indents.left));
    if (indents.first != 0)
        format.setTextIndent(twipsToPixels(indents.first));
    if (props.rightIndent != 0)
        format.setRightMargin(twipsToPixels(props.rightIndent));
    if (props.spaceBefore != 0)
        format.setTopMargin(twipsToPixels(props.spaceBefore));
    if (props.spaceAfter != 0)
        format.setBottomMargin(twipsToPixels(props.spaceAfter));
    if (props.lineSpacing != 0) {
        if (props.lineMultiple && props.lineSpacing > 0)
            format.setLineHeight(props.lineSpacing * 100.0 / 240.0,
                                 QTextBlockFormat::ProportionalHeight);
        else if (props.lineSpacing > 0)
            format.setLineHeight(twipsToPixels(props.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(twipsToPixels(-double(props.lineSpacing)),
                                 QTextBlockFormat::FixedHeight);
    }
    const QList<QTextOption::Tab> tabs = tabPositions(props, indents);
    if (!tabs.isEmpty())
        format.setTabPositions(tabs);
    return format;
}

QTextCharFormat charFormat(const CharProps& props, const FontEntry* font,
                           const std::vector<QColor>& colours) {
    QTextCharFormat format;
    if (font != nullptr && !font->family.isEmpty()) {
        format.setFontFamilies(QStringList{font->family});
        format.setFontStyleHint(QFont::StyleHint(font->styleHint));
    }
    format.setFontPointSize(props.halfPoints / 2.0);
    format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(props.italic);
    format.setFontUnderline(props.underline);
    format.setFontStrikeOut(props.strike);
    if (props.vertical > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (props.vertical < 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    const QColor foreground = colourAt(colours, props.foreground);
    if (foreground.isValid())
        format.setForeground(foreground);
    const QColor background = colourAt(colours, props.background);
    if (background.isValid())
        format.setBackground(background);
    return format;
}

} // namespace trelvan::rtf
