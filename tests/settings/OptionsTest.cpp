/*
 * Checks readOptions and writeOptions against the settings file in a temporary program folder. The
 * small builders below each change a default-constructed Options only in the fields one case is
 * about. Whole-struct comparisons therefore pin every other field to its default. The read test
 * feeds one file per case and expects any key that is missing, unparsable or out of range to fall
 * back on its own. The write test checks how the section is merged into an existing file and how
 * it is created in a fresh one, then reads the result back.
 */
#include "settings/Options.h"

#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace trelvan {
namespace {

using test::TempProgramFolder;

// The outputs case passes an empty list output here, which matches an AusgabeListen key stored
// with no value.
Options withSound(const QString& announcements, const QString& cues, const QString& lists,
                  int announcementVolume) {
    Options options;
    options.announcementOutput = announcements;
    options.cueOutput = cues;
    options.listOutput = lists;
    options.announcementVolumePercent = announcementVolume;
    return options;
}

Options matchingLoudness() {
    Options options;
    options.matchLoudness = true;
    return options;
}

Options takingClickerKeys() {
    Options options;
    options.clickerKeys = true;
    return options;
}

// The case with port 80 passes kDefaultOscPort and false, so a rejected port falls back while
// OSCSteuerung=1 from the same section is still taken.
Options takingOsc(int port, bool localNetwork) {
    Options options;
    options.oscControl = true;
    options.oscPort = port;
    options.oscLocalNetwork = localNetwork;
    return options;
}

Options takingMidi(const QString& mapping) {
    Options options;
    options.midiControl = true;
    options.midiMapping = mapping;
    return options;
}

// These values match the remote page case, where the stored PIN has spaces around it, so equality
// shows the read trims them.
Options offeringTheRemotePage() {
    Options options;
    options.remote = true;
    options.remoteInNetwork = true;
    options.remotePort = 9000;
    options.remotePin = QStringLiteral("abc234");
    return options;
}

Options showingMeters() {
    Options options;
    options.showMeters = true;
    return options;
}

Options escapeEndingAnnouncements() {
    Options options;
    options.escapeEndsAnnouncement = true;
    return options;
}

Options showingTitlesAndElapsed() {
    Options options;
    options.showTitles = true;
    options.showElapsed = true;
    return options;
}

Options loggingMusic() {
    Options options;
    options.logMusic = true;
    return options;
}

// Every option alone: a missing file or section, stored values, and values
// that are no number, out of range or not a switch, each of which gives
// that option's default.
TEST(OptionsTest, ReadGivesStoredValuesOrDefaults) {
    struct Case {
        const char* name;
        QByteArray file; // empty: no settings file
        Options expected;
    };
    // Value-initialised Options are the reference for every fallback case, so those cases pass
    // only if each rejected key leaves its field exactly at the default.
    const Options defaults;
    // The cases fix these bounds: fade times accept 0 and 10000 but not -1 or 10001, and
    // AbsenkenUm keeps 20 but drops 0 and 41. LautstaerkeAnsagen keeps 40 but drops 101, OSCPort
    // drops 80 and 65536, FernbedienungPort drops 80 and 65535, and switches take only 0 or 1,
    // never 2 or ja. Section and key names match in any case, values lose surrounding quotes and
    // spaces, and 99999999999 does not wrap into range.
    const Case cases[] = {
        {"no file", {}, defaults},
        {"no section", "[Musik]\r\nVolumen1=300\r\n", defaults},
        {"stored",
         "[Optionen]\r\nAusblendenAlle=2500\r\nAusblendenBeiStop=1\r\nAusblendenStop=400\r\n",
         {2500, true, 400}},
        {"case of names and quotes",
         "[optionen]\r\nausblendenalle=\"0\"\r\nAUSBLENDENBEISTOP=1\r\nAusblendenStop=10000\r\n",
         {0, true, 10000}},
        {"no numbers",
         "[Optionen]\r\nAusblendenAlle=1 s\r\nAusblendenBeiStop=ja\r\nAusblendenStop=\r\n",
         defaults},
        {"out of range",
         "[Optionen]\r\nAusblendenAlle=-1\r\nAusblendenBeiStop=2\r\nAusblendenStop=10001\r\n",
         defaults},
        {"beyond 32 bits", "[Optionen]\r\nAusblendenAlle=99999999999\r\n", defaults},
        {"lowering stored",
         "[Optionen]\r\nAbsenkenBeiAnsage=1\r\nAbsenkenBeiEinzeltitel=1\r\nAbsenkenUm=20\r\n",
         {kDefaultStopAllFadeMs, false, kDefaultStopFadeMs, true, true, 20}},
        {"lowering out of range",
         "[Optionen]\r\nAbsenkenBeiAnsage=ja\r\nAbsenkenBeiEinzeltitel=2\r\nAbsenkenUm=41\r\n",
         defaults},
        {"no lowering by 0 dB", "[Optionen]\r\nAbsenkenUm=0\r\n", defaults},
        {"outputs and announcement volume stored",
         "[Optionen]\r\nAusgabeAnsagen=pulsesink:zone2\r\nAusgabeEinzeltitel= alsasink:hw:1 \r\n"
         "AusgabeListen=\r\nLautstaerkeAnsagen=40\r\n",
         withSound(QStringLiteral("pulsesink:zone2"), QStringLiteral("alsasink:hw:1"), {}, 40)},
        {"announcement volume out of range", "[Optionen]\r\nLautstaerkeAnsagen=101\r\n", defaults},
        {"announcement volume no number", "[Optionen]\r\nLautstaerkeAnsagen=laut\r\n", defaults},
        {"loudness matching on", "[Optionen]\r\nLautheitAngleichen=1\r\n", matchingLoudness()},
        {"loudness matching no switch", "[Optionen]\r\nLautheitAngleichen=ja\r\n", defaults},
        {"escape ends announcements", "[Optionen]\r\nEscBrichtAnsageAb=1\r\n",
         escapeEndingAnnouncements()},
        {"escape ends announcements no switch", "[Optionen]\r\nEscBrichtAnsageAb=2\r\n", defaults},
        {"meters shown", "[Optionen]\r\nPegelanzeige=1\r\n", showingMeters()},
        {"meters no switch", "[Optionen]\r\nPegelanzeige=ja\r\n", defaults},
        {"music log on", "[Optionen]\r\nMusikfolgeProtokollieren=1\r\n", loggingMusic()},
        {"music log no switch", "[Optionen]\r\nMusikfolgeProtokollieren=ja\r\n", defaults},
        {"clicker keys", "[Optionen]\r\nPresenterTasten=1\r\n", takingClickerKeys()},
        {"clicker keys no switch", "[Optionen]\r\nPresenterTasten=2\r\n", defaults},
        {"osc", "[Optionen]\r\nOSCSteuerung=1\r\nOSCPort=8001\r\nOSCImNetz=1\r\n",
         takingOsc(8001, true)},
        {"osc port of the system", "[Optionen]\r\nOSCSteuerung=1\r\nOSCPort=80\r\n",
         takingOsc(kDefaultOscPort, false)},
        {"osc port beyond 16 bits", "[Optionen]\r\nOSCPort=65536\r\n", defaults},
        {"midi", "[Optionen]\r\nMIDISteuerung=1\r\nMIDIBelegung= next=n1.60 \r\n",
         takingMidi(QStringLiteral("next=n1.60"))},
        {"remote page",
         "[Optionen]\r\nFernbedienung=1\r\nFernbedienungImNetz=1\r\n"
         "FernbedienungPort=9000\r\nFernbedienungPIN= abc234 \r\n",
         offeringTheRemotePage()},
        // No port below 1024 (privileged) nor the last one (the live state takes the one above).
        {"remote port out of range", "[Optionen]\r\nFernbedienungPort=80\r\n", defaults},
        {"remote port at the top", "[Optionen]\r\nFernbedienungPort=65535\r\n", defaults},
        {"titles and elapsed time shown",
         "[Optionen]\r\nTitelStattDateiname=1\r\nZeitGespieltZeigen=1\r\n",
         showingTitlesAndElapsed()},
        {"titles and elapsed time no switch",
         "[Optionen]\r\nTitelStattDateiname=ja\r\nZeitGespieltZeigen=2\r\n", defaults},
        {"switch off",
         "[Optionen]\r\nAusblendenBeiStop=0\r\nAusblendenStop=0\r\n",
         {kDefaultStopAllFadeMs, false, 0}},
    };
    // Each case gets its own TempProgramFolder, created and destroyed within the iteration, so no
    // file from an earlier case reaches a later one; SCOPED_TRACE tags any failure with the case
    // name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        // For the no file case nothing is written, so readOptions must cope with an absent
        // settings file, not just an empty section.
        if (!c.file.isEmpty())
            folder.write("trelvan-control.INI", c.file);
        // readOptions takes no path and finds the file through the folder alive in this iteration.
        EXPECT_EQ(readOptions(), c.expected);
    }
}

// One write sets the three keys in a section of their own and keeps every
// other line, unknown keys of the section included; it reads back as written.
TEST(OptionsTest, WriteKeepsTheRestOfTheFileAndReadsBack) {
    // The starting file has a comment line, a section before and after Optionen, an existing key
    // with an old value, and a key no read case covers.
    TempProgramFolder folder;
    folder.write("trelvan-control.INI",
                 "; Notiz\r\n[Musik]\r\nVolumen1=300\r\n[Optionen]\r\nAusblendenStop=7\r\n"
                 "Zukunft=x\r\n[Fremd]\r\na=b\r\n");
    // Only the first three fields are set, which the read cases tie to AusblendenAlle,
    // AusblendenBeiStop and AusblendenStop; the rest keep their defaults.
    const Options written{2500, true, 400};
    writeOptions(written);
    // The expected text shows the merge: AusblendenStop is rewritten where it stood and Zukunft
    // stays after it. Every key not yet present is appended in a fixed order after the section's
    // last line and before [Fremd]. Keys at their default are written too, and the Bezeichnung and
    // Vorhoeren keys are written empty.
    EXPECT_EQ(
        folder.read("trelvan-control.INI"),
        "; Notiz\r\n[Musik]\r\nVolumen1=300\r\n[Optionen]\r\nAusblendenStop=400\r\n"
        "Zukunft=x\r\nAusblendenAlle=2500\r\nAusblendenBeiStop=1\r\nAbsenkenBeiAnsage=0\r\n"
        "AbsenkenBeiEinzeltitel=0\r\nAbsenkenUm=12\r\nAusgabeAnsagen=\r\n"
        "AusgabeEinzeltitel=\r\nAusgabeListen=\r\nLautstaerkeAnsagen=100\r\n"
        "LautheitAngleichen=0\r\nEscBrichtAnsageAb=0\r\nAusgabeAnsagenBezeichnung=\r\n"
        "AusgabeEinzeltitelBezeichnung=\r\nAusgabeListenBezeichnung=\r\nPegelanzeige=0\r\n"
        "MusikfolgeProtokollieren=0\r\nPresenterTasten=0\r\nOSCSteuerung=0\r\nOSCPort=9000\r\n"
        "OSCImNetz=0\r\nMIDISteuerung=0\r\nMIDIBelegung=\r\nAusgabeVorhoeren=\r\n"
        "AusgabeVorhoerenBezeichnung=\r\n"
        "Fernbedienung=0\r\nFernbedienungImNetz=0\r\nFernbedienungPort=8470\r\nFernbedienungPIN="
        "\r\n"
        "TitelStattDateiname=0\r\nZeitGespieltZeigen=0\r\n"
        "[Fremd]\r\na=b\r\n");
    // Reading back gives the written value, so the foreign Zukunft line and the neighbouring
    // sections do not disturb parsing.
    EXPECT_EQ(readOptions(), written);

    // A second folder is made while the first still exists, and the expectations show writeOptions
    // then targets this newest one. With no file there, it creates one holding only the Optionen
    // section, with no blank line before it.
    TempProgramFolder fresh;
    writeOptions(Options{});
    EXPECT_EQ(fresh.read("trelvan-control.INI"),
              "[Optionen]\r\nAusblendenAlle=1000\r\nAusblendenBeiStop=0\r\nAusblendenStop=1000\r\n"
              "AbsenkenBeiAnsage=0\r\nAbsenkenBeiEinzeltitel=0\r\nAbsenkenUm=12\r\n"
              "AusgabeAnsagen=\r\nAusgabeEinzeltitel=\r\nAusgabeListen=\r\n"
              "LautstaerkeAnsagen=100\r\nLautheitAngleichen=0\r\nEscBrichtAnsageAb=0\r\n"
              "AusgabeAnsagenBezeichnung=\r\nAusgabeEinzeltitelBezeichnung=\r\n"
              "AusgabeListenBezeichnung=\r\nPegelanzeige=0\r\nMusikfolgeProtokollieren="
              "0\r\nPresenterTasten=0\r\nOSCSteuerung=0\r\nOSCPort=9000\r\nOSCImNetz=0\r\n"
              "MIDISteuerung=0\r\nMIDIBelegung=\r\nAusgabeVorhoeren="
              "\r\nAusgabeVorhoerenBezeichnung=\r\n"
              "Fernbedienung=0\r\nFernbedienungImNetz=0\r\nFernbedienungPort="
              "8470\r\nFernbedienungPIN=\r\n"
              "TitelStattDateiname=0\r\nZeitGespieltZeigen=0\r\n");
    // Every default survives a write and a read, so each default value lies inside the range the
    // reader accepts.
    EXPECT_EQ(readOptions(), Options{});
}

} // namespace
} // namespace trelvan
