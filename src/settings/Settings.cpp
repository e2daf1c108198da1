/*
 * Reads and writes the "Einstellungen" and "Musik" sections of the settings file through IniFile.
 * Each call opens the file at settingsFilePath() once. The music settings and the cue trims each
 * build their key list in one helper, so reading and writing use the same keys in the same order.
 * Reads clear every requested value to an empty default, then take the answers back by position.
 */
#include "settings/Settings.h"

#include "platform/IntText.h"
#include "platform/show/ProgramFolder.h"
#include "settings/IniFile.h"

#include <QDir>

namespace trelvan {

using namespace settingsKeys;

ChosenTest readChosenTest() {
    // The answers come back in request order, so index 0 is the folder path, 1 the test name and 2
    // the program folder, matching ChosenTest's field order.
    const QStringList values = IniFile(settingsFilePath())
                                   .readStrings({{kEinstellungen, kAufgabePath, QString()},
                                                 {kEinstellungen, kAufgabe, QString()},
                                                 {kEinstellungen, kExePath, QString()}});
    ChosenTest test{values.at(0), values.at(1), values.at(2)};
    // Only where '/' is the separator is "Gruppe\Test\" rewritten to "Gruppe/Test/"; the name and
    // the program folder stay as stored.
    if (QDir::separator() == QLatin1Char('/'))
        test.testFolderPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return test;
}

void writeChosenTest(const QString& exeFolder, const QString& testFolderPath,
                     const QString& testName) {
    IniFile(settingsFilePath())
        .writeStrings({{kEinstellungen, kExePath, exeFolder},
                       {kEinstellungen, kAufgabePath, testFolderPath},
                       {kEinstellungen, kAufgabe, testName}});
}

namespace {

// The eight keys of "Musik" in the order they are read and written.
QList<IniFile::Value> musicValues(const MusicSettings& settings) {
    QList<IniFile::Value> values;
    // Cue paths come first, then Volumen2, Volumen1 and the two list files; readMusicSettings
    // takes values back by these positions.
    for (std::size_t i = 0; i < kCues.size(); ++i)
        values.append({kMusik, kCues[i], settings.cuePaths[i]});
    values.append({kMusik, kVolumen2, QString::number(settings.listVolume)});
    values.append({kMusik, kVolumen1, QString::number(settings.cueVolume)});
    values.append({kMusik, kHintergrundFileName, settings.backgroundListFile});
    values.append({kMusik, kPausenFileName, settings.breakListFile});
    return values;
}

} // namespace

MusicSettings readMusicSettings() {
    // Every key is asked with an empty default; the volumes' defaults apply
    // to a missing value as much as to one that is no number.
    QList<IniFile::Value> requests = musicValues(MusicSettings{});
    for (IniFile::Value& request : requests)
        request.value.clear();
    // Appended after the eight "Musik" keys, so aExePath is answer 8, the last one read.
    requests.append({kEinstellungen, kExePath, QString()});
    const QStringList values = IniFile(settingsFilePath()).readStrings(requests);
    MusicSettings settings;
    // The index walks the answers: 0 to 3 are the cues, 4 the list volume, 5 the cue volume, 6 and
    // 7 the list files, 8 the program folder.
    std::size_t at = 0;
    for (QString& cuePath : settings.cuePaths)
        cuePath = values.at(at++);
    settings.listVolume = parseIntegerOr(values.at(at++), kDefaultVolume);
    settings.cueVolume = parseIntegerOr(values.at(at++), kDefaultVolume);
    settings.backgroundListFile = values.at(at++);
    settings.breakListFile = values.at(at++);
    settings.madeInFolder = values.at(at++);
    return settings;
}

void writeMusicSettings(const MusicSettings& settings) {
    IniFile(settingsFilePath()).writeStrings(musicValues(settings));
}

namespace {

QList<IniFile::Value> trimValues(const CueTrims& trims) {
    QList<IniFile::Value> values;
    for (std::size_t i = 0; i < kCues.size(); ++i)
        values.append({kMusik, kCues[i] + kPegelSuffix, QString::number(trims[i])});
    return values;
}

int trimOrZero(const QString& text) {
    const std::optional<int> value = parseInteger(text);
    // The range is inclusive, so "-20" stays -20, while "7" or "abc" gives 0.
    return value && *value >= kMinCueTrimDb && *value <= kMaxCueTrimDb ? *value : 0;
}

} // namespace

CueTrims readCueTrims() {
    // Only the keys are needed; the zero levels are cleared so a missing key reads as empty text.
    QList<IniFile::Value> requests = trimValues(CueTrims{});
    for (IniFile::Value& request : requests)
        request.value.clear();
    const QStringList values = IniFile(settingsFilePath()).readStrings(requests);
    CueTrims trims{};
    for (std::size_t i = 0; i < trims.size(); ++i)
        trims[i] = trimOrZero(values.at(static_cast<qsizetype>(i)));
    return trims;
}

void writeCueTrims(const CueTrims& trims) {
    IniFile(settingsFilePath()).writeStrings(trimValues(trims));
}

void checkSettingsFileReadable() {
    IniFile(settingsFilePath()).checkReadable();
}

} // namespace trelvan
