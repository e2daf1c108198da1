/*
 * Turns player values into what the desk shows: a clamped progress-bar value, a volume level in
 * dB, the song count, the remaining time and a time label whose width follows its text.
 */
#include "music/PlayerDisplay.h"

#include "platform/media/Volume.h"

#include <QLabel>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>

namespace trelvan {

int progressValue(qint64 milliseconds) {
    return static_cast<int>(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max()));
}

QString volumeLevelText(int volume) {
    if (volume <= 0)
        return QStringLiteral("stumm");
    // Rounded to whole dB and shown with a true minus sign, for example −27.6 rounds to −28 and
    // shows "−28 dB"; a value that rounds to 0 shows "0 dB".
    const long decibels = std::lround(decibelsForVolume(volume));
    if (decibels == 0)
        return QStringLiteral("0 dB");
    return QStringLiteral("\u2212%1 dB").arg(-decibels);
}

QString songCountText(int count) {
    return QString::number(count) + QStringLiteral(" Songs");
}

QString remainingTimeText(qint64 lengthMs, qint64 positionMs) {
    qint64 remaining = lengthMs / 1000 - positionMs / 1000;
    if (remaining < 0)
        remaining = 0;
    return QStringLiteral("%1:%2 min.")
        .arg(remaining / 60)
        .arg(remaining % 60, 2, 10, QLatin1Char('0'));
}

void setTimeText(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(label->fontMetrics().horizontalAdvance(text), label->height());
}

} // namespace trelvan
