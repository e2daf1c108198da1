/*
 * Builds and switches the show's outside controls and wires MIDI pad learning into the options
 * window. The remote page, OSC and MIDI all give commands through one shared WaitingDoor. apply()
 * passes the options to each in turn and gathers their error texts. For learning, the options
 * window calls learnMidiPads, which opens the port, mutes pad commands while the dialog runs, and
 * hands back the new mapping text.
 */
#include "app/RemoteControls.h"

#include "app/Main.h"
#include "app/Optionen.h"
#include "platform/errors/Exceptions.h"
#include "remote/MidiLearnDialog.h"
#include "settings/Options.h"

namespace trelvan {

namespace {

// OSC and MIDI hand their commands to the door the page uses too: a step
// waits while one runs, as the keys do.
CommandTaker takerFor(WaitingDoor& door) {
    // The door is captured by reference, so it must outlive the RemoteControls that holds these
    // takers.
    return [&door](const ShowCommand& command) { door.give(command); };
}

} // namespace

// midiPort_ is declared before midi_, so it is already built when midi_ receives a reference to it
// here.
RemoteControls::RemoteControls(WaitingDoor& door, RemoteShow::ViewOf view,
                               OscControl::StateFor state, QObject* parent)
    : QObject(parent), page_(door, std::move(view)), osc_(takerFor(door), std::move(state)),
      midi_(takerFor(door), midiPort_) {}

// A braced list is evaluated left to right, so the page, OSC and MIDI are switched in that order,
// each even when an earlier one failed; only non-empty texts are kept.
QStringList RemoteControls::apply(const Options& options) {
    QStringList messages;
    for (const QString& message : {page_.apply(options), applyOsc(options), applyMidi(options)})
        if (!message.isEmpty())
            messages << message;
    return messages;
}

// The port stays open while nothing about it changed: a deck's messages in
// flight are not lost to an OK in the options.
QString RemoteControls::applyOsc(const Options& options) {
    if (!options.oscControl) {
        osc_.close();
        return {};
    }
    if (osc_.isListening() && oscPort_ == options.oscPort &&
        oscLocalNetwork_ == options.oscLocalNetwork)
        return {};
    // Port and network are recorded before listening; a failed listen leaves isListening() false,
    // so the next apply tries again.
    oscPort_ = options.oscPort;
    oscLocalNetwork_ = options.oscLocalNetwork;
    return osc_.listen(static_cast<quint16>(options.oscPort), options.oscLocalNetwork);
}

QString RemoteControls::applyMidi(const Options& options) {
    midiOn_ = options.midiControl;
    // The mapping is replaced on every apply, even with MIDI off, so a mapping learned while off
    // is ready when MIDI is switched on.
    midi_.setMapping(MidiMapping::fromText(options.midiMapping));
    midi_.setActive(midiOn_);
    if (!midiOn_) {
        midiPort_.close();
        return {};
    }
    return midiPort_.open();
}

MidiSource* RemoteControls::midiSourceForLearning(QString& why) {
    // Opens the port even with MIDI off; setLearning(false) closes it again in that case.
    why = midiPort_.open();
    return why.isEmpty() ? &midiPort_ : nullptr;
}

void RemoteControls::setLearning(bool learning) {
    // While learning, pads only feed the dialog: midi_ stays inactive until learning ends, and
    // then only if MIDI is on.
    midi_.setActive(midiOn_ && !learning);
    if (!learning && !midiOn_)
        midiPort_.close();
}

} // namespace trelvan

namespace trelvan {

OscShowState oscShowStateOf(const TfrmMain& main) {
    OscShowState state;
    state.movementCounter = main.movementCounter();
    // Without a music desk the two playing flags keep their defaults.
    if (const MusicDesk* desk = musicDesk()) {
        state.cuePlays = desk->cueLevel().playing;
        state.listPlays = desk->listLevel().playing;
    }
    return state;
}

namespace {

// Throws when no MIDI system can be opened; otherwise returns the dialog's mapping as text, or
// nullopt when it is cancelled.
std::optional<QString> learnPads(RemoteControls& remote, const QString& mapping, QWidget* parent) {
    QString why;
    MidiSource* source = remote.midiSourceForLearning(why);
    if (source == nullptr)
        throw Exception(why);
    remote.setLearning(true);
    MidiLearnDialog dialog(MidiMapping::fromText(mapping), *source, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    remote.setLearning(false);
    if (!accepted)
        return std::nullopt;
    return dialog.mapping().toText();
}

} // namespace

void attachRemoteControls(TfrmMain& main, TfrmOptionen& options) {
    // Captures the main window's controls and the options window by reference, so both must
    // outlive the options window's use of learnMidiPads.
    options.learnMidiPads = [&remote = main.remoteControls(), &options](const QString& mapping) {
        return learnPads(remote, mapping, &options);
    };
    // The stored options are applied once here, so anything that could not be switched on is
    // reported at start.
    main.applyRemote(readOptions());
}

} // namespace trelvan
