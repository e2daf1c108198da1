/*
 * Reads and writes where the music desk stood, as one comma-separated entry under the options
 * section of the settings file, through IniFile, so each call reads the file afresh and a write
 * replaces it. The reader turns the text back into a rectangle, in the order the writer stores it,
 * and gives nothing for malformed or too small input.
 */
#include "settings/DeskPlace.h"

#include "platform/IntText.h"
#include "platform/show/ProgramFolder.h"
#include "settings/IniFile.h"
#include "settings/Options.h"

namespace trelvan {
namespace {

const QString kMusikFenster = QStringLiteral("MusikFenster");

} // namespace

std::optional<QRect> readDeskPlace() {
    const QString text = IniFile(settingsFilePath())
                             .readStrings({{optionKeys::kOptionen, kMusikFenster, QString()}})
                             .value(0);
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = parseInteger(parts.at(i));
        if (!value)
            return std::nullopt;
        numbers[i] = *value;
    }
    const QRect frame(numbers[0], numbers[1], numbers[2], numbers[3]);
    // For example "10,20,199,300" parses fine but its width of 199 is below the minimum, so
    // nothing is returned.
    if (frame.width() < kMinDeskWidth || frame.height() < kMinDeskHeight)
        return std::nullopt;
    return frame;
}

void writeDeskPlace(const QRect& frame) {
    const QString text = QStringLiteral("%1,%2,%3,%4")
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(frame.width())
                             .arg(frame.height());
    IniFile(settingsFilePath()).writeStrings({{optionKeys::kOptionen, kMusikFenster, text}});
}

} // namespace trelvan
