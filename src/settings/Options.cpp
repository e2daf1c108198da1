#include "settings/Options.h"

#include "platform/IntText.h"
#include "platform/ProgramFolder.h"
#include "settings/IniFile.h"

namespace trelvan {

using namespace optionKeys;

namespace {

int fadeMsOr(const QString& text, int fallback) {
    const std::optional<int> value = parseInteger(text);
    return value && *value >= 0 && *value <= kMaxFadeMs ? *value : fallback;
}

bool switchOr(const QString& text, bool fallback) {
    const std::optional<int> value = parseInteger(text);
    return value && (*value == 0 || *value == 1) ? *value == 1 : fallback;
}

} // namespace

Options readOptions() {
    const QStringList values = IniFile(settingsFilePath())
                                   .readStrings({{kOptionen, kAusblendenAlle, QString()},
                                                 {kOptionen, kAusblendenBeiStop, QString()},
                                                 {kOptionen, kAusblendenStop, QString()}});
    const Options defaults;
    Options options;
    options.stopAllFadeMs = fadeMsOr(values.at(0), defaults.stopAllFadeMs);
    options.fadeOnStop = switchOr(values.at(1), defaults.fadeOnStop);
    options.stopFadeMs = fadeMsOr(values.at(2), defaults.stopFadeMs);
    return options;
}

void writeOptions(const Options& options) {
    IniFile(settingsFilePath())
        .writeStrings({{kOptionen, kAusblendenAlle, QString::number(options.stopAllFadeMs)},
                       {kOptionen, kAusblendenBeiStop,
                        options.fadeOnStop ? QStringLiteral("1") : QStringLiteral("0")},
                       {kOptionen, kAusblendenStop, QString::number(options.stopFadeMs)}});
}

} // namespace trelvan
