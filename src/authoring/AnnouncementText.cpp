/*
 * Prepares the German text that an announcement is spoken from. movementText cuts movement k's
 * block out of the document's plain text and drops what follows it and its mark column. spokenText
 * turns breaks and columns into commas and splits the result at blanks. It then expands each word
 * found in an AbbreviationTable, spells out arena letter sequences and glues an expansion ending
 * in "-" to the next word. The table keeps one entry per abbreviation, and lines added after
 * standard() override it.
 */
#include "authoring/AnnouncementText.h"

#include "testcaller/MovementSearch.h"

#include <QRegularExpression>

namespace trelvan {
namespace {

// A pause between the parts of a sequence of arena letters.
const QString kLetterPause = QStringLiteral(" – ");

// Punctuation that ends a word without being part of it.
const QString kTrailing = QStringLiteral(",;:!?)");

// Matches two or more capital letters joined by hyphens or dashes, such as "A-K" or "H–X–F"; a
// lone "A" does not match and is spoken as written.
bool isLetterSequence(const QString& word) {
    static const QRegularExpression sequence(QStringLiteral("^[A-Z](?:[-–][A-Z])+$"));
    return sequence.match(word).hasMatch();
}

// Keeps only the letters, so "H–X–F" becomes "H – X – F" and each letter is spoken apart.
QString spokenLetters(const QString& sequence) {
    QStringList letters;
    for (const QChar c : sequence) {
        if (c.isLetter())
            letters.append(QString(c));
    }
    return letters.join(kLetterPause);
}

// Columns, line breaks and brackets are pauses; runs of blanks are one.
QString withPauses(QString text) {
    // Breaks become ", " before blanks are collapsed, and commas are merged last, so "Schritt", a
    // tab, a line break and "A" end up as "Schritt, A" rather than a run of commas.
    static const QRegularExpression breaks(
        QStringLiteral("\\s*[\\t\\n\\r\\x{2028}\\x{2029}]+\\s*"));
    text.replace(breaks, QStringLiteral(", "));
    text.replace(QLatin1Char('('), QStringLiteral(", "));
    text.replace(QLatin1Char('&'), QStringLiteral(" und "));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    text.replace(blanks, QStringLiteral(" "));
    // Merges a comma with the blanks and commas before it, so "A , , B" gives "A, B".
    static const QRegularExpression doubledCommas(QStringLiteral("(?:\\s*,)+"));
    text.replace(doubledCommas, QStringLiteral(","));
    return text.trimmed();
}

struct Word {
    QString body;
    QString trailing; // punctuation after it
};

// Only the punctuation in kTrailing is stripped; a final "." stays in the body, which lets
// abbreviations such as "Arb." still match the table.
Word splitWord(const QString& token) {
    qsizetype end = token.size();
    while (end > 0 && kTrailing.contains(token.at(end - 1)))
        --end;
    return {token.left(end), token.mid(end)};
}

} // namespace

AbbreviationTable AbbreviationTable::standard() {
    AbbreviationTable table;
    table.addLines(QStringLiteral("Arb. = Arbeits-\n"
                                  "Mittelt. = Mitteltrab\n"
                                  "Mittels. = Mittelschritt\n"
                                  "Mittelg. = Mittelgalopp\n"
                                  "Arbeitst. = Arbeitstrab\n"
                                  "Arbeitsg. = Arbeitsgalopp\n"
                                  "Gal. = Galopp\n"
                                  "Schr. = Schritt\n"
                                  "Tr. = Trab\n"
                                  "li. = links\n"
                                  "re. = rechts\n"
                                  "Hd. = Hand\n"
                                  "Handw. = Handwechsel\n"
                                  "ggf. = gegebenenfalls\n"
                                  "bzw. = beziehungsweise\n"
                                  "z.B. = zum Beispiel\n"
                                  "ca. = circa\n"
                                  "u. = und\n"
                                  "zw. = zwischen\n"
                                  "Kl. = Klasse\n"
                                  "m = Meter\n"));
    return table;
}

QStringList AbbreviationTable::addLines(const QString& text) {
    QStringList unread;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A line like "a = b = c" splits at the first "=", giving the expansion "b = c"; without
        // any "=" the index is -1 and the line is returned as unread.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString word = line.left(equals).trimmed();
        const QString expansion = line.mid(equals + 1).trimmed();
        if (equals < 0 || word.isEmpty() || expansion.isEmpty()) {
            unread.append(line);
            continue;
        }
        const auto same = [&word](const QPair<QString, QString>& e) { return e.first == word; };
        // Removing any earlier entry first keeps each word once, so the later line wins.
        entries_.removeIf(same);
        entries_.append({word, expansion});
    }
    return unread;
}

// The comparison is exact and case-sensitive: "arb." does not find "Arb.".
QString AbbreviationTable::expansionOf(const QString& word) const {
    for (const auto& entry : entries_) {
        if (entry.first == word)
            return entry.second;
    }
    return {};
}

QString abbreviationFileName() {
    return QStringLiteral("Abkuerzungen.txt");
}

QString movementText(const QString& documentText, int k) {
    const MovementBlock block = findMovementBlock(documentText, k, k + 1);
    if (!block.found())
        return {};
    // The text starts after the "k<TAB>" marker itself, so the number is not spoken.
    const qsizetype textStart = block.start + movementMarker(k).size();
    QString text = documentText.mid(textStart, block.end - textStart);
    // A blank line ends the movement: what follows the last one (the marks,
    // the notes) is no part of it.
    if (const qsizetype blank = text.indexOf(QStringLiteral("\n\n")); blank >= 0)
        text.truncate(blank);
    // A last column of a bare number is the movement's mark, not its text.
    static const QRegularExpression markColumn(QStringLiteral("\\t *[0-9]+ *(?=\\n|$)"));
    // For a line "Schritt<TAB> 10" followed by more text, the tab and the 10 are removed and the
    // line break stays.
    text.remove(markColumn);
    return text.trimmed();
}

QString spokenText(const QString& movement, const AbbreviationTable& abbreviations) {
    const QStringList tokens = withPauses(movement).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList spoken;
    bool joinNext = false;
    for (const QString& token : tokens) {
        Word word = splitWord(token);
        if (const QString expansion = abbreviations.expansionOf(word.body); !expansion.isEmpty())
            word.body = expansion;
        else if (isLetterSequence(word.body))
            word.body = spokenLetters(word.body);
        // Worked example "Arb. Trab": "Arb." expands to "Arbeits-" and is appended. Because it
        // ends in "-" with no trailing punctuation, it loses the hyphen and sets joinNext. "Trab"
        // is then lowercased onto it, giving "Arbeitstrab".
        if (joinNext && !spoken.isEmpty())
            spoken.last() += word.body.toLower() + word.trailing;
        else
            spoken.append(word.body + word.trailing);
        joinNext = word.trailing.isEmpty() && word.body.endsWith(QLatin1Char('-'));
        if (joinNext)
            spoken.last().chop(1);
    }
    return spoken.join(QLatin1Char(' '));
}

QString spokenTestName(const QString& testName) {
    // Inserts a blank at each change between letters and digits, so "A10b" becomes "Aufgabe A 10
    // b".
    static const QRegularExpression boundary(
        QStringLiteral("(?<=[A-Za-z])(?=[0-9])|(?<=[0-9])(?=[A-Za-z])"));
    QString name = testName;
    name.replace(boundary, QStringLiteral(" "));
    return QStringLiteral("Aufgabe ") + name;
}

} // namespace trelvan
