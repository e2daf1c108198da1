/*
 * Loads and saves the program's options in the "Optionen" section of the settings file, driven by
 * one table that pairs each key with a member pointer of Options. readOptions asks IniFile for
 * every key in one read, with an empty default, and applies each text to a default-constructed
 * Options through a visitor. writeOptions turns each field into text through a second visitor and
 * stores all of them in one atomic write. The table's order fixes both the request order and the
 * index used to match values back.
 */
#include "settings/Options.h"

#include "platform/IntText.h"
#include "platform/show/ProgramFolder.h"
#include "settings/IniFile.h"

#include <variant>
#include <vector>

namespace trelvan {

using namespace optionKeys;

namespace {

// A number option and the values it takes; others give its default.
using NumberField = int Options::*;
using SwitchField = bool Options::*;
using TextField = QString Options::*;

struct NumberOption {
    NumberField field;
    int min;
    int max;
};
using OptionField = std::variant<NumberOption, SwitchField, TextField>;

struct OptionKey {
    // A reference, so each entry names the key constant itself rather than a copy of it.
    const QString& key;
    OptionField field;
};

// Every option with its key, in the order the settings file lists them. A new
// option is one line here.
const std::vector<OptionKey>& optionTable() {
    // Built once, on the first call; readOptions walks this same vector twice, so values.at(i) and
    // table[i] always name the same option.
    static const std::vector<OptionKey> table = {
        {kAusblendenAlle, NumberOption{&Options::stopAllFadeMs, 0, kMaxFadeMs}},
        {kAusblendenBeiStop, &Options::fadeOnStop},
        {kAusblendenStop, NumberOption{&Options::stopFadeMs, 0, kMaxFadeMs}},
        {kAbsenkenBeiAnsage, &Options::lowerForAnnouncements},
        {kAbsenkenBeiEinzeltitel, &Options::lowerForCues},
        {kAbsenkenUm, NumberOption{&Options::loweringDb, kMinLoweringDb, kMaxLoweringDb}},
        {kAusgabeAnsagen, &Options::announcementOutput},
        {kAusgabeEinzeltitel, &Options::cueOutput},
        {kAusgabeListen, &Options::listOutput},
        {kLautstaerkeAnsagen,
         NumberOption{&Options::announcementVolumePercent, 0, kMaxAnnouncementVolumePercent}},
        {kLautheitAngleichen, &Options::matchLoudness},
        {kEscBrichtAnsageAb, &Options::escapeEndsAnnouncement},
        {kAusgabeAnsagenBezeichnung, &Options::announcementOutputDescription},
        {kAusgabeEinzeltitelBezeichnung, &Options::cueOutputDescription},
        {kAusgabeListenBezeichnung, &Options::listOutputDescription},
        {kPegelanzeige, &Options::showMeters},
        {kMusikfolgeProtokollieren, &Options::logMusic},
        {kPresenterTasten, &Options::clickerKeys},
        {kOscSteuerung, &Options::oscControl},
        {kOscPort, NumberOption{&Options::oscPort, kMinOscPort, kMaxOscPort}},
        {kOscImNetz, &Options::oscLocalNetwork},
        {kMidiSteuerung, &Options::midiControl},
        {kMidiBelegung, &Options::midiMapping},
        {kAusgabeVorhoeren, &Options::prelistenOutput},
        {kAusgabeVorhoerenBezeichnung, &Options::prelistenOutputDescription},
        {kFernbedienung, &Options::remote},
        {kFernbedienungImNetz, &Options::remoteInNetwork},
        {kFernbedienungPort, NumberOption{&Options::remotePort, kMinRemotePort, kMaxRemotePort}},
        {kFernbedienungPIN, &Options::remotePin},
        {kTitelStattDateiname, &Options::showTitles},
        {kZeitGespieltZeigen, &Options::showElapsed},
    };
    return table;
}

// Sets one option from its stored text; a text that is not one of its values
// leaves the default.
struct ReadValue {
    Options& options;
    const QString& text;

    void operator()(const NumberOption& number) const {
        // A number outside the range is dropped, not clamped: with a range of 0 to 10, a stored 11
        // leaves the default, as does a text that is no number.
        const std::optional<int> value = parseInteger(text);
        if (value && *value >= number.min && *value <= number.max)
            options.*number.field = *value;
    }
    void operator()(SwitchField field) const {
        const std::optional<int> value = parseInteger(text);
        // Only 0 or 1 count; a stored 2 leaves the default rather than reading as true.
        if (value && (*value == 0 || *value == 1))
            options.*field = *value == 1;
    }
    // A hand-quoted value such as "\" x \"" reads from IniFile as " x " and is stored here as "x".
    void operator()(TextField field) const { options.*field = text.trimmed(); }
};

// The text an option is stored as: numbers in decimals, switches as 0 or 1.
struct StoredText {
    const Options& options;

    QString operator()(const NumberOption& number) const {
        // Written as it stands, with no range check, so a field set outside its range is read back
        // later as the default.
        return QString::number(options.*number.field);
    }
    QString operator()(SwitchField field) const {
        // The same two texts ReadValue accepts for a switch.
        return options.*field ? QStringLiteral("1") : QStringLiteral("0");
    }
    QString operator()(TextField field) const { return options.*field; }
};

} // namespace

Options readOptions() {
    QList<IniFile::Value> reads;
    for (const OptionKey& option : optionTable())
        reads.append({kOptionen, option.key, QString()});
    // A missing file or key gives an empty text; numbers and switches then keep their default, but
    // a text option becomes empty.
    const QStringList values = IniFile(settingsFilePath()).readStrings(reads);
    Options options;
    // Relies on readStrings returning one value per request, in the order asked.
    for (qsizetype i = 0; i < reads.size(); ++i)
        std::visit(ReadValue{options, values.at(i)},
                   optionTable()[static_cast<std::size_t>(i)].field);
    return options;
}

void writeOptions(const Options& options) {
    QList<IniFile::Value> writes;
    for (const OptionKey& option : optionTable())
        writes.append({kOptionen, option.key, std::visit(StoredText{options}, option.field)});
    // Throws EIniWriteError when the file cannot be written, and then nothing is changed.
    IniFile(settingsFilePath()).writeStrings(writes);
}

} // namespace trelvan
