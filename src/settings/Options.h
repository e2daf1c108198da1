#pragma once

#include <QString>

namespace trelvan {

// The program's own section of the settings file and its keys.
namespace optionKeys {
inline const QString kOptionen = QStringLiteral("Optionen");
inline const QString kAusblendenAlle = QStringLiteral("AusblendenAlle");                 // ms
inline const QString kAusblendenBeiStop = QStringLiteral("AusblendenBeiStop");           // 0 or 1
inline const QString kAusblendenStop = QStringLiteral("AusblendenStop");                 // ms
inline const QString kAbsenkenBeiAnsage = QStringLiteral("AbsenkenBeiAnsage");           // 0 or 1
inline const QString kAbsenkenBeiEinzeltitel = QStringLiteral("AbsenkenBeiEinzeltitel"); // 0/1
inline const QString kAbsenkenUm = QStringLiteral("AbsenkenUm");                         // dB
// Stored output names (AudioOutputs.h), empty: the default output.
inline const QString kAusgabeAnsagen = QStringLiteral("AusgabeAnsagen");
inline const QString kAusgabeEinzeltitel = QStringLiteral("AusgabeEinzeltitel");
inline const QString kAusgabeListen = QStringLiteral("AusgabeListen");
// Beside each: the desktop's name of that output, for messages while it is missing.
inline const QString kAusgabeAnsagenBezeichnung = QStringLiteral("AusgabeAnsagenBezeichnung");
inline const QString kAusgabeEinzeltitelBezeichnung =
    QStringLiteral("AusgabeEinzeltitelBezeichnung");
inline const QString kAusgabeListenBezeichnung = QStringLiteral("AusgabeListenBezeichnung");
// Where the operator pre-listens (headphones); empty: nowhere, no pre-listen.
inline const QString kAusgabeVorhoeren = QStringLiteral("AusgabeVorhoeren");
inline const QString kAusgabeVorhoerenBezeichnung = QStringLiteral("AusgabeVorhoerenBezeichnung");
inline const QString kLautstaerkeAnsagen = QStringLiteral("LautstaerkeAnsagen"); // %
inline const QString kLautheitAngleichen = QStringLiteral("LautheitAngleichen"); // 0 or 1
inline const QString kEscBrichtAnsageAb = QStringLiteral("EscBrichtAnsageAb");   // 0 or 1
inline const QString kPegelanzeige = QStringLiteral("Pegelanzeige");             // 0 or 1
inline const QString kMusikfolgeProtokollieren = QStringLiteral("MusikfolgeProtokollieren"); // 0/1
inline const QString kPresenterTasten = QStringLiteral("PresenterTasten"); // 0 or 1
inline const QString kOscSteuerung = QStringLiteral("OSCSteuerung");       // 0 or 1
inline const QString kOscPort = QStringLiteral("OSCPort");                 // UDP port
inline const QString kOscImNetz = QStringLiteral("OSCImNetz");             // 0 or 1
inline const QString kMidiSteuerung = QStringLiteral("MIDISteuerung");     // 0 or 1
inline const QString kMidiBelegung = QStringLiteral("MIDIBelegung");       // MidiMapping's text
inline const QString kFernbedienung = QStringLiteral("Fernbedienung");     // 0 or 1
inline const QString kFernbedienungImNetz = QStringLiteral("FernbedienungImNetz"); // 0 or 1
inline const QString kFernbedienungPort = QStringLiteral("FernbedienungPort");
inline const QString kFernbedienungPIN = QStringLiteral("FernbedienungPIN");
inline const QString kTitelStattDateiname = QStringLiteral("TitelStattDateiname"); // 0 or 1
inline const QString kZeitGespieltZeigen = QStringLiteral("ZeitGespieltZeigen");   // 0 or 1
} // namespace optionKeys

// Fade times are 0 (no fade) .. 10 s: a longer fade keeps the arena waiting.
inline constexpr int kMaxFadeMs = 10000;
inline constexpr int kDefaultStopAllFadeMs = 1000;
inline constexpr int kDefaultStopFadeMs = 1000;
// The list's music under announcements: 1 .. 40 dB lower; 12 dB makes speech
// clear over music without the music seeming to stop.
inline constexpr int kMinLoweringDb = 1;
inline constexpr int kMaxLoweringDb = 40;
inline constexpr int kDefaultLoweringDb = 12;
// The announcements' volume in percent of the volume scale; full as ever.
inline constexpr int kMaxAnnouncementVolumePercent = 100;

// OSC listens on a port of its own choosing beside the ones button decks
// send from; ports below 1024 are the system's.
inline constexpr int kMinOscPort = 1024;
inline constexpr int kMaxOscPort = 65535;
inline constexpr int kDefaultOscPort = 9000;
// The remote page's port; the live state uses the one above it. Below 1024
// needs privileges the program does not have.
inline constexpr int kMinRemotePort = 1024;
inline constexpr int kMaxRemotePort = 65534;
inline constexpr int kDefaultRemotePort = 8470;

// The options of the program; the defaults are its behaviour without them.
struct Options {
    int stopAllFadeMs = kDefaultStopAllFadeMs; // Escape fades all music out over this
    bool fadeOnStop = false;                   // the Stop buttons fade out first
    int stopFadeMs = kDefaultStopFadeMs;       // ... over this
    bool lowerForAnnouncements = false;        // the list's music is lowered while one plays
    bool lowerForCues = false;                 // ... and while a cue plays
    int loweringDb = kDefaultLoweringDb;       // by this much
    QString announcementOutput{};              // where each player plays; empty: default
    QString cueOutput{};
    QString listOutput{};
    QString announcementOutputDescription{}; // the desktop's names of the three
    QString cueOutputDescription{};
    QString listOutputDescription{};
    QString prelistenOutput{}; // the operator's own output for pre-listening; empty: none
    QString prelistenOutputDescription{};
    int announcementVolumePercent = kMaxAnnouncementVolumePercent;
    bool matchLoudness = false;          // cues and list songs play at one common loudness
    bool escapeEndsAnnouncement = false; // Escape also ends the announcement that plays
    bool showMeters = false;             // level meters of what each player sends out
    bool logMusic = false;               // every song heard goes to the day's music log
    bool clickerKeys = false;            // a presenter's clicker steps the test, stops all
    bool oscControl = false;             // commands over OSC (UDP) ...
    int oscPort = kDefaultOscPort;       // ... on this port,
    bool oscLocalNetwork = false;        // ... also from the local network, not this PC alone
    bool midiControl = false;            // commands from MIDI controllers ...
    QString midiMapping{};               // ... by these notes and controllers
    bool remote = false;                 // the remote page for a phone is offered
    bool remoteInNetwork = false;        // ... to the local network, not only this PC
    int remotePort = kDefaultRemotePort;
    QString remotePin{};      // made when the remote page is first switched on
    bool showTitles = false;  // lists and cues show tags and lengths, not paths
    bool showElapsed = false; // the time played too, and a list's time to its end

    friend bool operator==(const Options&, const Options&) = default;
};

// Reads "Optionen" in one read of the settings file; never fails. A missing
// section or key, and a value that is no number or out of range, gives that
// option's default.
Options readOptions();
// Writes the keys in one atomic replacement of the settings file; every
// other line stays. Throws EIniWriteError, the file unchanged, when it cannot.
void writeOptions(const Options& options);

} // namespace trelvan
