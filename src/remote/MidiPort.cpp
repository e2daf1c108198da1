/*
 * Opens an ALSA sequencer client for input with one writable port, connects every readable,
 * exportable port of other clients to it, and turns incoming note and controller events into
 * MidiEvent signals. open() sets up the client, the port and one QSocketNotifier per poll
 * descriptor. Each notifier wakes readEvents on the event loop, which drains the nonblocking queue
 * through midiEventOf. close() drops the notifiers before it closes the sequencer, and both the
 * destructor and a failed port creation go through it. Calling open() again on an open port only
 * connects the controllers added since.
 */
#include "remote/MidiPort.h"

#include <QSocketNotifier>
#include <alsa/asoundlib.h>
#include <cerrno>

namespace trelvan {

namespace {

// Used as both the client name and the port name, so a patchbay shows the same name for each.
constexpr char kPortName[] = "Trelvan-Control";

// ALSA writes its own complaints to the terminal; the program says what went
// wrong in its message instead.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Why the sequencer cannot be opened, in the operator's words where they are
// known.
QString sequencerProblem(int error) {
    // ALSA returns negative error codes, so the sign is flipped before comparing with errno
    // values; for example, -EACCES becomes EACCES and reads "keine Berechtigung".
    switch (-error) {
    case ENOENT:
    case ENODEV:
        return QStringLiteral("nicht vorhanden");
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung");
    default:
        // Any other code falls back to ALSA's own text, converted from the local 8-bit encoding.
        return QString::fromLocal8Bit(snd_strerror(error));
    }
}

// ALSA channels run 0..15 and are shifted to the 1..16 of MidiTrigger. Every event type not listed
// here gives nothing.
std::optional<MidiEvent> midiEventOf(const snd_seq_event_t& event) {
    switch (event.type) {
    case SND_SEQ_EVENT_NOTEON:
        // A note-on's velocity becomes the value, so a note-on with velocity 0, which many
        // controllers send in place of a note-off, already counts as a release.
        return MidiEvent{
            {MidiTrigger::Kind::Note, event.data.note.channel + 1, event.data.note.note},
            event.data.note.velocity};
    // A note-off always carries value 0, whatever its release velocity, so it is always a release.
    case SND_SEQ_EVENT_NOTEOFF:
        return MidiEvent{
            {MidiTrigger::Kind::Note, event.data.note.channel + 1, event.data.note.note}, 0};
    // param is the controller number and value is its position; a value of 0 is a release and any
    // other value is a press.
    case SND_SEQ_EVENT_CONTROLLER:
        return MidiEvent{{MidiTrigger::Kind::Controller, event.data.control.channel + 1,
                          static_cast<int>(event.data.control.param)},
                         event.data.control.value};
    default:
        return std::nullopt;
    }
}

} // namespace

MidiPort::MidiPort(QObject* parent) : MidiSource(parent) {}

MidiPort::~MidiPort() {
    close();
}

QString MidiPort::open() {
    if (isOpen()) {
        connectControllers(); // the ones plugged in since
        return {};
    }
    // Installed before opening, so that the failing calls below print nothing to the terminal.
    snd_lib_error_set_handler(quietAlsa);
    // Input only and nonblocking, so that readEvents never waits inside snd_seq_event_input.
    const int opened = snd_seq_open(&sequencer_, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
    if (opened < 0) {
        // Reset so that isOpen() stays false after a failed open.
        sequencer_ = nullptr;
        return QStringLiteral("MIDI-Steuerung: Der MIDI-Sequencer des Rechners ist nicht "
                              "erreichbar (%1). Die Show läuft ohne MIDI weiter.")
            .arg(sequencerProblem(opened));
    }
    snd_seq_set_client_name(sequencer_, kPortName);
    // WRITE lets other clients send to this port, and SUBS_WRITE lets them, or a patchbay,
    // subscribe to it.
    port_ = snd_seq_create_simple_port(
        sequencer_, kPortName, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // A negative result is an error code. Its text is read before close(), which releases the
    // sequencer that is already open.
    if (port_ < 0) {
        const QString reason = QString::fromLocal8Bit(snd_strerror(port_));
        close();
        return QStringLiteral("MIDI-Steuerung: Der MIDI-Port kann nicht angelegt werden (%1).")
            .arg(reason);
    }
    // A negative count is clamped to zero, which gives no notifiers instead of a huge vector.
    const int count = snd_seq_poll_descriptors_count(sequencer_, POLLIN);
    std::vector<pollfd> descriptors(static_cast<size_t>(std::max(count, 0)));
    snd_seq_poll_descriptors(sequencer_, descriptors.data(), descriptors.size(), POLLIN);
    for (const pollfd& descriptor : descriptors) {
        notifiers_.push_back(
            std::make_unique<QSocketNotifier>(descriptor.fd, QSocketNotifier::Read));
        connect(notifiers_.back().get(), &QSocketNotifier::activated, this, &MidiPort::readEvents);
    }
    connectControllers();
    return {};
}

// Works on a closed port too: it then only resets the fields. The notifiers go first, before their
// descriptors are closed.
void MidiPort::close() {
    notifiers_.clear();
    if (sequencer_ != nullptr)
        snd_seq_close(sequencer_);
    sequencer_ = nullptr;
    // -1 marks "no port", the same as the initial value.
    port_ = -1;
}

// Every readable hardware port there now is connected to ours, so that a pad
// plugged in before the start works without a patchbay.
void MidiPort::connectControllers() {
    // The alloca variants allocate on the stack, so nothing has to be freed when the function
    // returns.
    snd_seq_client_info_t* client = nullptr;
    snd_seq_port_info_t* port = nullptr;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // Starting at -1 makes snd_seq_query_next_client return the first client; the port -1 below
    // works the same way.
    snd_seq_client_info_set_client(client, -1);
    const int self = snd_seq_client_id(sequencer_);
    while (snd_seq_query_next_client(sequencer_, client) >= 0) {
        const int id = snd_seq_client_info_get_client(client);
        // Skips this program's own client and the system client.
        if (id == self || id == SND_SEQ_CLIENT_SYSTEM)
            continue;
        snd_seq_port_info_set_client(port, id);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(sequencer_, port) >= 0) {
            const unsigned int caps = snd_seq_port_info_get_capability(port);
            const unsigned int readable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
            // snd_seq_connect_from subscribes our port to theirs. A port that cannot be connected
            // is simply passed over.
            if ((caps & readable) == readable && (caps & SND_SEQ_PORT_CAP_NO_EXPORT) == 0)
                snd_seq_connect_from(sequencer_, port_, id, snd_seq_port_info_get_port(port));
        }
    }
}

// Loops until snd_seq_event_input reports nothing left, so one wake-up reads every queued event.
// The sequencer_ check ends the loop if a slot connected to received() closes the port.
void MidiPort::readEvents() {
    snd_seq_event_t* event = nullptr;
    while (sequencer_ != nullptr && snd_seq_event_input(sequencer_, &event) >= 0 &&
           event != nullptr) {
        if (const std::optional<MidiEvent> read = midiEventOf(*event))
            emit received(*read);
    }
}

} // namespace trelvan
