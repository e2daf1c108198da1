/*
 * Keeps pairs of command name and MIDI trigger, with each name and each trigger present at most
 * once. The pairs are stored as text such as "a=n1.36;b=c2.7". fromText drops parts with an
 * unknown command name or a malformed trigger. commandFor maps a nonzero event to its command.
 */
#include "remote/MidiMapping.h"

#include "remote/RemoteCommands.h"

#include <QRegularExpression>

namespace trelvan {

namespace {

const RemoteCommand* remoteCommandNamed(const QString& name) {
    for (const RemoteCommand& command : remoteCommands())
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

std::optional<MidiTrigger> triggerFromText(const QString& text) {
    // The pattern also admits channel 0, channels up to 99 and numbers up to 999, which the range
    // check below rejects.
    static const QRegularExpression form(QStringLiteral("^([nc])(\\d{1,2})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    MidiTrigger trigger;
    trigger.kind = match.captured(1) == QLatin1String("n") ? MidiTrigger::Kind::Note
                                                           : MidiTrigger::Kind::Controller;
    trigger.channel = match.captured(2).toInt();
    trigger.number = match.captured(3).toInt();
    // Channels must be 1 to 16 and numbers 0 to 127, so c16.127 passes while n17.5 and c1.128 give
    // nullopt.
    if (trigger.channel < 1 || trigger.channel > 16 || trigger.number > 127)
        return std::nullopt;
    return trigger;
}

QString triggerToText(const MidiTrigger& trigger) {
    return QStringLiteral("%1%2.%3")
        .arg(trigger.kind == MidiTrigger::Kind::Note ? QLatin1Char('n') : QLatin1Char('c'))
        .arg(trigger.channel)
        .arg(trigger.number);
}

} // namespace

QString midiTriggerText(const MidiTrigger& trigger) {
    const QString kind =
        trigger.kind == MidiTrigger::Kind::Note ? QStringLiteral("Note") : QStringLiteral("Regler");
    // The shown text puts the number before the channel, unlike the stored form: n10.36 reads as
    // "Note 36, Kanal 10".
    return QStringLiteral("%1 %2, Kanal %3").arg(kind).arg(trigger.number).arg(trigger.channel);
}

MidiMapping MidiMapping::fromText(const QString& text) {
    MidiMapping mapping;
    // Empty parts from doubled or trailing semicolons are skipped. A part without '=' gets an
    // empty trigger text and is dropped.
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.section(QLatin1Char('='), 0, 0).trimmed();
        const std::optional<MidiTrigger> trigger =
            triggerFromText(part.section(QLatin1Char('='), 1).trimmed());
        // Going through assign means a repeated name or trigger in the text keeps only the later
        // part.
        if (remoteCommandNamed(name) && trigger)
            mapping.assign(name, *trigger);
    }
    return mapping;
}

QString MidiMapping::toText() const {
    QStringList parts;
    for (const Entry& entry : entries_)
        parts << entry.commandName + QLatin1Char('=') + triggerToText(entry.trigger);
    return parts.join(QLatin1Char(';'));
}

ShowCommand MidiMapping::commandFor(const MidiEvent& event) const {
    if (event.value == 0)
        return {};
    for (const Entry& entry : entries_)
        if (entry.trigger == event.trigger)
            return remoteCommandNamed(entry.commandName)->command;
    return {};
}

std::optional<MidiTrigger> MidiMapping::triggerOf(const QString& commandName) const {
    for (const Entry& entry : entries_)
        if (entry.commandName == commandName)
            return entry.trigger;
    return std::nullopt;
}

void MidiMapping::assign(const QString& commandName, const MidiTrigger& trigger) {
    // Removes the command's old entry and any entry on the same trigger before appending. The new
    // pair always goes last in toText.
    entries_.removeIf([&](const Entry& entry) {
        return entry.commandName == commandName || entry.trigger == trigger;
    });
    entries_.append({commandName, trigger});
}

void MidiMapping::clear(const QString& commandName) {
    entries_.removeIf([&](const Entry& entry) { return entry.commandName == commandName; });
}

} // namespace trelvan
