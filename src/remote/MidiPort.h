#pragma once

#include "remote/MidiMapping.h"

#include <QObject>
#include <memory>
#include <vector>

class QSocketNotifier;
struct _snd_seq;

namespace trelvan {

// Where a controller's events come from: the sequencer port, or a test.
class MidiSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void received(const trelvan::MidiEvent& event);
};

// The program's MIDI input: a port "Trelvan-Control" of the system's MIDI
// sequencer that any controller can be connected to (and that connects
// itself to the controllers there at opening). Read on the event loop.
class MidiPort : public MidiSource {
    Q_OBJECT
public:
    explicit MidiPort(QObject* parent = nullptr);
    ~MidiPort() override;

    // Empty when the port is open, else the German reason why not.
    QString open();
    void close();
    bool isOpen() const { return sequencer_ != nullptr; }

private:
    void readEvents();
    void connectControllers();

    _snd_seq* sequencer_ = nullptr;
    int port_ = -1;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers_;
};

} // namespace trelvan
