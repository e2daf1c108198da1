/*
 * Finds the "<number><TAB>" marks of a document's text and derives from them the document's last
 * movement.
 */
#include "authoring/DocumentNumbers.h"

#include <QRegularExpression>

namespace trelvan {

QList<NumberMark> numberMarks(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("(?<![0-9])([0-9]{1,3})\\t"));
    QList<NumberMark> marks;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        marks.append({match.captured(1).toInt(), match.capturedStart()});
    }
    return marks;
}

int lastDocumentMovement(const QSet<int>& numbers) {
    int last = 0;
    for (const int n : numbers) {
        // For {1, 2, 3, 5, 60}, 5 counts because 3 is there, while 60 does not because neither 58
        // nor 59 is, so the result is 5.
        if (n <= kLargestMovement && n > last &&
            (n <= 2 || numbers.contains(n - 1) || numbers.contains(n - 2)))
            last = n;
    }
    return last;
}

int lastDocumentMovement(const QString& text) {
    QSet<int> numbers;
    for (const NumberMark& mark : numberMarks(text))
        numbers.insert(mark.number);
    return lastDocumentMovement(numbers);
}

} // namespace trelvan
