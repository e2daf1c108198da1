#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace trelvan {

// Movement numbers above this are no movements but other numbers of the text.
inline constexpr int kLargestMovement = 999;

// One "<number><TAB>" of a document's text that is no part of a longer number.
struct NumberMark {
    int number;
    qsizetype position;
};

QList<NumberMark> numberMarks(const QString& text);

// The document's last movement: the highest number whose predecessor, or the
// one before it, is there too, so a stray "60<TAB>" in a note does not count.
int lastDocumentMovement(const QSet<int>& numbers);
int lastDocumentMovement(const QString& text);

} // namespace trelvan
