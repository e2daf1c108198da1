#pragma once

#include <QString>
#include <array>

namespace trelvan {

// The sections and keys of the settings file.
namespace settingsKeys {
inline const QString kEinstellungen = QStringLiteral("Einstellungen");
inline const QString kExePath = QStringLiteral("aExePath");
inline const QString kAufgabePath = QStringLiteral("aAufgabePath");
inline const QString kAufgabe = QStringLiteral("aAufgabe");

inline const QString kMusik = QStringLiteral("Musik");
// The four cues in the order of the music desk: opening, entry, winner, lap of honour.
inline const std::array<QString, 4> kCues = {QStringLiteral("Eroeffnung"),
                                             QStringLiteral("Einritt"), QStringLiteral("Sieger"),
                                             QStringLiteral("Ehrenrunde")};
// Each cue's level in dB beside its file: the cue's key with "Pegel" appended.
inline const QString kPegelSuffix = QStringLiteral("Pegel");
inline const QString kVolumen2 = QStringLiteral("Volumen2");
inline const QString kVolumen1 = QStringLiteral("Volumen1");
inline const QString kHintergrundFileName = QStringLiteral("HintergrundFileName");
inline const QString kPausenFileName = QStringLiteral("PausenFileName");
} // namespace settingsKeys

inline constexpr int kDefaultVolume = 100;
// A cue's level on top of the shared cue volume: -20 .. +6 dB, 0 unless set.
inline constexpr int kMinCueTrimDb = -20;
inline constexpr int kMaxCueTrimDb = 6;
using CueTrims = std::array<int, 4>; // dB, in the order of settingsKeys::kCues

// The test the test caller shows; both empty when none is chosen.
struct ChosenTest {
    QString testFolderPath; // "group/test/", relative to the program folder
    QString testName;       // the test folder's name
    QString madeInFolder;   // aExePath: the program folder the choice was stored in
};

// The music desk's section as stored; volumes are not clamped here.
struct MusicSettings {
    std::array<QString, 4> cuePaths; // in the order of settingsKeys::kCues
    int listVolume = kDefaultVolume; // Volumen2: the continuous-sound player
    int cueVolume = kDefaultVolume;  // Volumen1: the cue player
    QString backgroundListFile;      // HintergrundFileName
    QString breakListFile;           // PausenFileName
    // aExePath of "Einstellungen": the program folder the show was stored in,
    // which tells where the stored paths lay. Read, never written with the desk.
    QString madeInFolder;

    friend bool operator==(const MusicSettings&, const MusicSettings&) = default;
};

// The four accesses to the settings file (settingsFilePath()). Each reads the
// file once; reads never fail. Each write replaces the file once, atomically:
// when any of its keys cannot be written, EIniWriteError is thrown and the file
// stays as it was.

// A backslash in the stored folder path counts as the separator, so a settings
// file brought over from a Windows installation keeps its chosen test.
ChosenTest readChosenTest();
// Writes "aExePath", "aAufgabePath", "aAufgabe", in this order.
void writeChosenTest(const QString& exeFolder, const QString& testFolderPath,
                     const QString& testName);

MusicSettings readMusicSettings();
// Writes all eight keys of "Musik" in the order they are read.
void writeMusicSettings(const MusicSettings& settings);

// The cues' levels; a missing key, or one that is no number or out of range, is 0 dB.
CueTrims readCueTrims();
// Writes the four level keys in one atomic replacement of the file.
void writeCueTrims(const CueTrims& trims);

// Throws EFOpenError (or EFileTooLarge) when the settings file exists but
// cannot be read: its values then fall back to their defaults, and the
// operator must know why.
void checkSettingsFileReadable();

} // namespace trelvan
