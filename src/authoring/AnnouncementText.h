#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace trelvan {

// The abbreviations of test sheets and what is spoken for them. An expansion
// ending in "-" joins the following word ("Arb. Trab" -> "Arbeitstrab").
class AbbreviationTable {
public:
    // The common abbreviations of test sheets.
    static AbbreviationTable standard();

    // Adds or replaces entries from lines "Abk. = Langform"; blank lines and
    // lines beginning with "#" are skipped. Returns the lines it could not read.
    QStringList addLines(const QString& text);

    // The expansion of a word, or an empty text when it is no abbreviation.
    QString expansionOf(const QString& word) const;

private:
    QList<QPair<QString, QString>> entries_;
};

// The file in the program folder that extends the table.
QString abbreviationFileName();

// Movement k's text in the document's plain text: the block after "k<TAB>"
// up to the next movement, as the highlight marks it. Empty when the
// document has no "k<TAB>".
QString movementText(const QString& documentText, int k);

// The text spoken for a movement: arena letters and letter sequences spoken
// as letters, abbreviations expanded, columns and lines read as pauses.
QString spokenText(const QString& movement, const AbbreviationTable& abbreviations);

// What movement 0 speaks: the test's name, its letters apart from its digits
// ("E5" -> "Aufgabe E 5").
QString spokenTestName(const QString& testName);

} // namespace trelvan
