#include "settings/Options.h"

#include "platform/IntText.h"
#include "platform/show/ProgramFolder.h"
#include "settings/IniFile.h"

namespace trelvan {

using namespace optionKeys;

namespace {

int fadeMsOr(const QString& text, int fallback) {
    const std::optional<int> value = parseInteger(text);
    return value && *value >= 0 && *value <= kMaxFadeMs ? *value : fallback;
}

int decibelsOr(const QString& text, int fallback) {
    const std::optional<int> value = parseInteger(text);
    return value && *value >= kMinLoweringDb && *value <= kMaxLoweringDb ? *value : fallback;
}

int percentOr(const QString& text, int fallback) {
    const std::optional<int> value = parseInteger(text);
    return value && *value >= 0 && *value <= kMaxAnnouncementVolumePercent ? *value : fallback;
}

int portOr(const QString& text, int fallback) {
    const std::optional<int> value = parseInteger(text);
    return value && *value >= kMinOscPort && *value <= kMaxOscPort ? *value : fallback;
}

int remotePortOr(const QString& text, int fallback) {
    const std::optional<int> value = parseInteger(text);
    return value && *value >= kMinRemotePort && *value <= kMaxRemotePort ? *value : fallback;
}

QString switchText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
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
                                                 {kOptionen, kAusblendenStop, QString()},
                                                 {kOptionen, kAbsenkenBeiAnsage, QString()},
                                                 {kOptionen, kAbsenkenBeiEinzeltitel, QString()},
                                                 {kOptionen, kAbsenkenUm, QString()},
                                                 {kOptionen, kAusgabeAnsagen, QString()},
                                                 {kOptionen, kAusgabeEinzeltitel, QString()},
                                                 {kOptionen, kAusgabeListen, QString()},
                                                 {kOptionen, kLautstaerkeAnsagen, QString()},
                                                 {kOptionen, kLautheitAngleichen, QString()},
                                                 {kOptionen, kEscBrichtAnsageAb, QString()},
                                                 {kOptionen, kAusgabeAnsagenBezeichnung, {}},
                                                 {kOptionen, kAusgabeEinzeltitelBezeichnung, {}},
                                                 {kOptionen, kAusgabeListenBezeichnung, {}},
                                                 {kOptionen, kPegelanzeige, {}},
                                                 {kOptionen, kMusikfolgeProtokollieren, {}},
                                                 {kOptionen, kPresenterTasten, {}},
                                                 {kOptionen, kOscSteuerung, {}},
                                                 {kOptionen, kOscPort, {}},
                                                 {kOptionen, kOscImNetz, {}},
                                                 {kOptionen, kMidiSteuerung, {}},
                                                 {kOptionen, kMidiBelegung, {}},
                                                 {kOptionen, kAusgabeVorhoeren, {}},
                                                 {kOptionen, kAusgabeVorhoerenBezeichnung, {}},
                                                 {kOptionen, kFernbedienung, {}},
                                                 {kOptionen, kFernbedienungImNetz, {}},
                                                 {kOptionen, kFernbedienungPort, {}},
                                                 {kOptionen, kFernbedienungPIN, {}},
                                                 {kOptionen, kTitelStattDateiname, {}},
                                                 {kOptionen, kZeitGespieltZeigen, {}}});
    const Options defaults;
    Options options;
    options.stopAllFadeMs = fadeMsOr(values.at(0), defaults.stopAllFadeMs);
    options.fadeOnStop = switchOr(values.at(1), defaults.fadeOnStop);
    options.stopFadeMs = fadeMsOr(values.at(2), defaults.stopFadeMs);
    options.lowerForAnnouncements = switchOr(values.at(3), defaults.lowerForAnnouncements);
    options.lowerForCues = switchOr(values.at(4), defaults.lowerForCues);
    options.loweringDb = decibelsOr(values.at(5), defaults.loweringDb);
    options.announcementOutput = values.at(6).trimmed();
    options.cueOutput = values.at(7).trimmed();
    options.listOutput = values.at(8).trimmed();
    options.announcementVolumePercent = percentOr(values.at(9), defaults.announcementVolumePercent);
    options.matchLoudness = switchOr(values.at(10), defaults.matchLoudness);
    options.escapeEndsAnnouncement = switchOr(values.at(11), defaults.escapeEndsAnnouncement);
    options.announcementOutputDescription = values.at(12).trimmed();
    options.cueOutputDescription = values.at(13).trimmed();
    options.listOutputDescription = values.at(14).trimmed();
    options.showMeters = switchOr(values.at(15), defaults.showMeters);
    options.logMusic = switchOr(values.at(16), defaults.logMusic);
    options.clickerKeys = switchOr(values.at(17), defaults.clickerKeys);
    options.oscControl = switchOr(values.at(18), defaults.oscControl);
    options.oscPort = portOr(values.at(19), defaults.oscPort);
    options.oscLocalNetwork = switchOr(values.at(20), defaults.oscLocalNetwork);
    options.midiControl = switchOr(values.at(21), defaults.midiControl);
    options.midiMapping = values.at(22).trimmed();
    options.prelistenOutput = values.at(23).trimmed();
    options.prelistenOutputDescription = values.at(24).trimmed();
    options.remote = switchOr(values.at(25), defaults.remote);
    options.remoteInNetwork = switchOr(values.at(26), defaults.remoteInNetwork);
    options.remotePort = remotePortOr(values.at(27), defaults.remotePort);
    options.remotePin = values.at(28).trimmed();
    options.showTitles = switchOr(values.at(29), defaults.showTitles);
    options.showElapsed = switchOr(values.at(30), defaults.showElapsed);
    return options;
}

void writeOptions(const Options& options) {
    IniFile(settingsFilePath())
        .writeStrings(
            {{kOptionen, kAusblendenAlle, QString::number(options.stopAllFadeMs)},
             {kOptionen, kAusblendenBeiStop, switchText(options.fadeOnStop)},
             {kOptionen, kAusblendenStop, QString::number(options.stopFadeMs)},
             {kOptionen, kAbsenkenBeiAnsage, switchText(options.lowerForAnnouncements)},
             {kOptionen, kAbsenkenBeiEinzeltitel, switchText(options.lowerForCues)},
             {kOptionen, kAbsenkenUm, QString::number(options.loweringDb)},
             {kOptionen, kAusgabeAnsagen, options.announcementOutput},
             {kOptionen, kAusgabeEinzeltitel, options.cueOutput},
             {kOptionen, kAusgabeListen, options.listOutput},
             {kOptionen, kLautstaerkeAnsagen, QString::number(options.announcementVolumePercent)},
             {kOptionen, kLautheitAngleichen, switchText(options.matchLoudness)},
             {kOptionen, kEscBrichtAnsageAb, switchText(options.escapeEndsAnnouncement)},
             {kOptionen, kAusgabeAnsagenBezeichnung, options.announcementOutputDescription},
             {kOptionen, kAusgabeEinzeltitelBezeichnung, options.cueOutputDescription},
             {kOptionen, kAusgabeListenBezeichnung, options.listOutputDescription},
             {kOptionen, kPegelanzeige, switchText(options.showMeters)},
             {kOptionen, kMusikfolgeProtokollieren, switchText(options.logMusic)},
             {kOptionen, kPresenterTasten, switchText(options.clickerKeys)},
             {kOptionen, kOscSteuerung, switchText(options.oscControl)},
             {kOptionen, kOscPort, QString::number(options.oscPort)},
             {kOptionen, kOscImNetz, switchText(options.oscLocalNetwork)},
             {kOptionen, kMidiSteuerung, switchText(options.midiControl)},
             {kOptionen, kMidiBelegung, options.midiMapping},
             {kOptionen, kAusgabeVorhoeren, options.prelistenOutput},
             {kOptionen, kAusgabeVorhoerenBezeichnung, options.prelistenOutputDescription},
             {kOptionen, kFernbedienung, switchText(options.remote)},
             {kOptionen, kFernbedienungImNetz, switchText(options.remoteInNetwork)},
             {kOptionen, kFernbedienungPort, QString::number(options.remotePort)},
             {kOptionen, kFernbedienungPIN, options.remotePin},
             {kOptionen, kTitelStattDateiname, switchText(options.showTitles)},
             {kOptionen, kZeitGespieltZeigen, switchText(options.showElapsed)}});
}

} // namespace trelvan
