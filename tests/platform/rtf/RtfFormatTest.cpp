// Formatting that reaches the document: character and paragraph formats,
// tab stops, tables and pictures.
#include "RtfTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

namespace trelvan::rtf::test {
namespace {

// The character format of the character at `position` (0-based).
QTextCharFormat formatAt(const QTextDocument& document, int position) {
    // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor
    // goes one past `position`. The const_cast is needed only because QTextCursor takes a
    // non-const document, and this helper only reads the format.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Walks the blocks in document order and returns the first one whose text begins with `prefix`, or
// an invalid block when none does. If a prefix occurs twice, only the earlier block is found.
QTextBlock blockStartingWith(const QTextDocument& document, const QString& prefix) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().startsWith(prefix))
            return block;
    return {};
}

// The font table makes \f0 Arial and \f1 Times New Roman. The colour table opens with an empty
// entry, so \cf1 is red and \highlight2 is blue. \fs counts half points, so \fs28 gives 14 points.
TEST(RtfFormat, CharacterFormatsArrive) {
    QTextDocument document;
    loadDocument(
        R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
        R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        R"(\f1\fs28\b Titel\b0\par\plain N{\i I}{\ul U}{\strike S}{\cf1 R}{\highlight2 H}x\super 2\nosupersub\par})",
        document);
    const QString text = document.toPlainText();
    // Control words yield no characters: the plain text holds only the letters and the two
    // paragraph ends.
    ASSERT_EQ(text, QStringLiteral("Titel\nNIUSRHx2\n"));

    const QTextCharFormat title = formatAt(document, 0);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(title.fontPointSize(), 14.0);
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});

    // \plain goes back to the default font \deff (0 when not given) at 12 points.
    const QTextCharFormat normal = formatAt(document, int(text.indexOf(u'N')));
    EXPECT_EQ(normal.fontWeight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(normal.fontPointSize(), 12.0);
    EXPECT_EQ(normal.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_FALSE(normal.fontItalic());

    // Each of these letters occurs once in the text, so indexOf finds exactly the character whose
    // own group or run set the property being checked.
    EXPECT_TRUE(formatAt(document, int(text.indexOf(u'I'))).fontItalic());
    EXPECT_TRUE(formatAt(document, int(text.indexOf(u'U'))).fontUnderline());
    EXPECT_TRUE(formatAt(document, int(text.indexOf(u'S'))).fontStrikeOut());
    EXPECT_EQ(formatAt(document, int(text.indexOf(u'R'))).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(document, int(text.indexOf(u'H'))).background().color(), QColor(0, 0, 255));
    EXPECT_FALSE(formatAt(document, int(text.indexOf(u'x'))).fontItalic()); // group ended
    // \super raises only the "2". \nosupersub follows it, so it changes nothing for the "2".
    EXPECT_EQ(formatAt(document, int(text.indexOf(u'2'))).verticalAlignment(),
              QTextCharFormat::AlignSuperScript);
}

// Twips become pixels at 15 per pixel (1440 twips per 96-px inch): 720 → 48, -360 → -24, 240 → 16,
// 120 → 8.
TEST(RtfFormat, ParagraphFormatsAndTabStopsArrive) {
    QTextDocument document;
    loadDocument(R"({\rtf1\deftab709\pard\qc\li1440\ri720\fi-360\sb240\sa120 Mitte\par)"
                 R"(\pard\tx567\tqr\tx5670\tx2835\sl-360 1\tab A\tab 10\par)"
                 R"(\pard\qr\sl360\slmult1 Rechts\par\pard\qj Block\par Links\par})",
                 document);

    const QTextBlockFormat centre =
        blockStartingWith(document, QStringLiteral("Mitte")).blockFormat();
    EXPECT_EQ(centre.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(centre.leftMargin(), 96.0); // 1440 twips = 1 inch = 96 px
    EXPECT_DOUBLE_EQ(centre.rightMargin(), 48.0);
    EXPECT_DOUBLE_EQ(centre.textIndent(), -24.0);
    EXPECT_DOUBLE_EQ(centre.topMargin(), 16.0);
    EXPECT_DOUBLE_EQ(centre.bottomMargin(), 8.0);

    // Tab stops in ascending order whatever order the writer gave them in.
    const QTextBlockFormat movement =
        blockStartingWith(document, QStringLiteral("1\t")).blockFormat();
    // The stops are written as 567, 5670 and 2835 twips and must come out sorted as 37.8, 189 and
    // 378 px. \tqr qualifies only the \tx after it, which makes the 378-px stop the right tab.
    const QList<QTextOption::Tab> tabs = movement.tabPositions();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_DOUBLE_EQ(tabs[0].position, 37.8);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_DOUBLE_EQ(tabs[1].position, 189.0);
    EXPECT_DOUBLE_EQ(tabs[2].position, 378.0);
    EXPECT_EQ(tabs[2].type, QTextOption::RightTab);
    // A negative \sl is an exact line height: 360 twips become a fixed 24 px.
    EXPECT_EQ(movement.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    EXPECT_DOUBLE_EQ(movement.lineHeight(), 24.0);
    EXPECT_EQ(movement.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft); // \pard reset

    const QTextBlockFormat right =
        blockStartingWith(document, QStringLiteral("Rechts")).blockFormat();
    EXPECT_EQ(right.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // \sl360 with \slmult1 counts in single lines of 240 twips: 360 / 240 = 1.5, stored as 150
    // percent.
    EXPECT_EQ(right.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    EXPECT_DOUBLE_EQ(right.lineHeight(), 150.0);
    EXPECT_EQ(blockStartingWith(document, QStringLiteral("Block")).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignJustify);
    // Properties of a paragraph stay for the next until \pard.
    EXPECT_EQ(blockStartingWith(document, QStringLiteral("Links")).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignJustify);

    // \deftab709 becomes the document's default tab distance, 709 / 15 ≈ 47.27 px.
    EXPECT_NEAR(document.defaultTextOption().tabStopDistance(), 709 / 15.0, 1e-9);
}

// Where the view draws the character at `offset` of the block starting
// with `prefix`, in pixels from its left edge.
double xOf(QTextDocument& document, const QString& prefix, int offset) {
    // A 2000-px width keeps each short test paragraph on one line, so every offset is measured on
    // that line.
    document.setTextWidth(2000);
    // Asking for the size forces a layout. Without it the block's layout has no lines, and xOf
    // would return -1.
    document.size(); // lays the document out
    const QTextBlock block = blockStartingWith(document, prefix);
    EXPECT_TRUE(block.isValid()) << qPrintable(prefix);
    const QTextLine line = block.layout()->lineForTextPosition(offset);
    // -1 fails every caller's check, since all expected columns are at or right of 0.
    return line.isValid() ? line.cursorToX(offset) : -1;
}

struct IndentCase {
    const char* name;
    const char* properties;
    double left;  // px
    double first; // px, from `left`
};

// Worked case two: \li720 is 48 px and \fi-1417 is -94.5 px, so the first line would start at
// -46.5. The indent becomes -48 instead, putting it at 0. With \li-720 the left margin is raised
// to 0, and \fi360 stays 24.
TEST(RtfFormat, FirstLineNeverStartsLeftOfTheView) {
    // 1417 twips = 94.5 px. The following lines keep their indent; the first
    // line's hanging indent shrinks so that it starts at the view's edge.
    const IndentCase cases[] = {
        {"hanging indent without left indent", R"(\fi-1417)", 0, 0},
        {"hanging indent deeper than the left indent", R"(\fi-1417\li720)", 48, -48},
        {"hanging indent within the left indent", R"(\fi-360\li720)", 48, -24},
        {"negative left indent", R"(\li-720\fi360)", 0, 24},
        {"negative left indent and hanging indent", R"(\li-720\fi-360)", 0, 0},
    };
    for (const IndentCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        // Each case's properties follow \pard and precede a paragraph shaped like a movement line:
        // "7", tab, "A", tab, "Text".
        loadDocument(QByteArray(R"({\rtf1\pard)") + c.properties + " 7\\tab A\\tab Text\\par}",
                     document);
        const QTextBlockFormat format = blockStartingWith(document, "7\t").blockFormat();
        EXPECT_DOUBLE_EQ(format.leftMargin(), c.left);
        EXPECT_DOUBLE_EQ(format.textIndent(), c.first);
        // Offset 0 is the "7", the first character of the first line.
        EXPECT_GE(xOf(document, "7\t", 0), 0.0);
    }
}

struct TabCase {
    const char* name;
    const char* properties;
    double columnA; // px from the view's edge where "A" stands
    double columnB; // where "Text" stands
};

// Case five: \li1417 starts the line at 94.5 px, so the 709-twip stop (47.3 px) lies behind it.
// "A" then goes to 2835 twips (189 px) and "Text" to 4252 twips (283.47 px). Case six: the first
// line starts at 1417 − 709 = 708 twips (47.2 px), and its first tab goes to the 94.5-px left
// indent.
TEST(RtfFormat, TabStopsStandWhereThePageMarginPutsThem) {
    // \tx counts from the page's left margin, whatever the paragraph's
    // indents: 1417 twips = 94.5 px, 2835 twips = 189 px.
    const TabCase cases[] = {
        {"no indent", R"(\tx1417\tx2835)", 94.5, 189},
        {"left indent", R"(\li709\tx1417\tx2835)", 94.5, 189},
        {"hanging indent", R"(\fi-1417\li1417\tx1417\tx2835)", 94.5, 189},
        {"hanging indent without left indent", R"(\fi-1417\tx1417\tx2835)", 94.5, 189},
        {"stop left of the line's start is passed over", R"(\li1417\tx709\tx2835\tx4252)", 189,
         283.45},
        // The hanging indent is a stop of its own, before the next \tx.
        {"hanging indent as a stop", R"(\fi-709\li1417\tx2835)", 94.5, 189},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        loadDocument(QByteArray(R"({\rtf1\pard)") + c.properties + " 7\\tab A\\tab Text\\par}",
                     document);
        // Offsets 2 and 4 are "A" and "Text" in "7\tA\tText".
        EXPECT_NEAR(xOf(document, "7\t", 2), c.columnA, 0.5);
        EXPECT_NEAR(xOf(document, "7\t", 4), c.columnB, 0.5);
    }
}

// \qc comes after the text but before \par, and it still centres the paragraph.
TEST(RtfFormat, ParagraphTakesThePropertiesInForceAtItsEnd) {
    QTextDocument document;
    loadDocument(R"({\rtf1 Text\qc\par})", document);
    EXPECT_EQ(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

// Two rows with the same cell boundaries, one directly after the other, must come out as a single
// 2×2 table. The paragraphs before and after stay outside it.
TEST(RtfFormat, TableRowsBecomeOneTable) {
    QTextDocument document;
    loadDocument(R"({\rtf1 Vorher\par\trowd\cellx1440\cellx4320\pard\intbl 1\cell A\par B\cell\row)"
                 R"(\trowd\cellx1440\cellx4320\pard\intbl 2\cell\cell\row\pard Nachher\par})",
                 document);
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    ASSERT_EQ(frames.size(), 1);
    auto* table = qobject_cast<QTextTable*>(frames.first());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // Selects from the cell's first to its last cursor position. selectedText renders a paragraph
    // break as U+2029, hence the separator between "A" and "B".
    auto cellText = [table](int row, int column) {
        QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
        cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(),
                           QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), QStringLiteral("1"));
    EXPECT_EQ(cellText(0, 1), QStringLiteral("A") + QChar(QChar::ParagraphSeparator) + "B");
    EXPECT_EQ(cellText(1, 0), QStringLiteral("2"));
    EXPECT_EQ(cellText(1, 1), QString());
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // \cellx gives each cell's right edge: 1440 twips → 96 px, and 4320 − 1440 = 2880 twips → 192
    // px.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 96.0);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 192.0);

    const QString text = document.toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Vorher\n"))) << qPrintable(text);
    EXPECT_TRUE(text.endsWith(QStringLiteral("Nachher\n"))) << qPrintable(text);
}

// Only the first row carries \trowd and \cellx; the 4999 rows after it reuse that layout. Only the
// row count is asserted, so a slow reader shows up as run time, not as a failed expectation.
TEST(RtfFormat, LargeTableIsReadInLinearTime) {
    // Growing a QTextTable row by row takes seconds for a few thousand rows.
    QByteArray rtf = "{\\rtf1\\trowd\\cellx1000\\cellx2000";
    for (int row = 0; row < 5000; ++row)
        rtf += "\\pard\\intbl " + QByteArray::number(row) + "\\cell Lektion\\cell\\row\n";
    rtf += "}";
    QTextDocument document;
    loadDocument(rtf, document);
    // value(0) yields a null pointer when there is no child frame, so a missing table fails the
    // assertion instead of crashing the cast.
    auto* table = qobject_cast<QTextTable*>(document.rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 5000);
}

// Encodes a 4×2 red image in `format` and writes its hex inside \*\shppict. A \nonshppict
// alternative holding a metafile follows it. \picwgoal1440 and \pichgoal720 ask for a display size
// of 96 × 48 px.
QByteArray pictureRtf(const QByteArray& format, const QByteArray& keyword) {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format.constData());
    return "{\\rtf1 a{\\*\\shppict{\\pict\\" + keyword +
           "\\picw4\\pich2\\picwgoal1440\\pichgoal720\n" + data.toHex() +
           "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b}";
}

// Exactly one object character between "a" and "b" shows that the \nonshppict copy was not added
// as well. The image resource keeps its 4×2 pixels, while the format carries the goal size.
TEST(RtfFormat, PngAndJpegPicturesAreShownAtTheirGoalSize) {
    for (const auto& [format, keyword] :
         {std::pair<QByteArray, QByteArray>{"PNG", "pngblip"}, {"JPEG", "jpegblip"}}) {
        SCOPED_TRACE(format.constData());
        QTextDocument document;
        loadDocument(pictureRtf(format, keyword), document);
        EXPECT_EQ(document.toPlainText(),
                  QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter) + "b");
        const QTextCharFormat character = formatAt(document, 1);
        ASSERT_TRUE(character.isImageFormat());
        const QTextImageFormat image = character.toImageFormat();
        EXPECT_DOUBLE_EQ(image.width(), 96.0);
        EXPECT_DOUBLE_EQ(image.height(), 48.0);
        const QVariant resource =
            document.resource(QTextDocument::ImageResource, QUrl(image.name()));
        EXPECT_EQ(resource.value<QImage>().size(), QSize(4, 2));
    }
}

TEST(RtfFormat, PictureOfADrawingShapeIsShownOnce) {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray picture =
        "{\\pict\\pngblip\\picw4\\pich2\\picwgoal1440\\pichgoal720\n" + png.toHex() + "}";
    // The shape carries the picture in its pib property. This string leaves the \shp group open,
    // and each `rest` closes it.
    const QByteArray shape =
        "{\\shp{\\*\\shpinst\\shpleft0\\shpright1440{\\sp{\\sn shapeType}{\\sv 75}}"
        "{\\sp{\\sn pib}{\\sv " +
        picture + "}}}";
    // Without a result, and with a result that holds the same picture again.
    for (const QByteArray& rest :
         {QByteArray("}"), "{\\shprslt{\\*\\do\\dobxcolumn}" + picture + "}}"}) {
        QTextDocument document;
        loadDocument("{\\rtf1 a" + shape + rest + "b}", document);
        // Both cases yield one object character: a \shprslt holding the same picture is not shown
        // a second time.
        EXPECT_EQ(document.toPlainText(),
                  QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter) + "b");
        const QTextCharFormat character = formatAt(document, 1);
        ASSERT_TRUE(character.isImageFormat());
        EXPECT_DOUBLE_EQ(character.toImageFormat().width(), 96.0);
    }
}

TEST(RtfFormat, BrokenPictureIsLeftOut) {
    QByteArray rtf = pictureRtf("PNG", "pngblip");
    // QByteArray::toHex writes lowercase, so the PNG's first bytes appear as this text.
    // Overwriting them leaves data that yields no picture and no character.
    rtf.replace("89504e47", "00504e47"); // no PNG signature any more
    EXPECT_EQ(plainTextOf(rtf), QStringLiteral("ab"));
}

} // namespace
} // namespace trelvan::rtf::test
