#pragma once

#include "remote/MidiControl.h"
#include "remote/MidiPort.h"
#include "remote/OscControl.h"

#include <QObject>
#include <QStringList>

namespace trelvan {

struct Options;
class TfrmMain;
class TfrmOptionen;

// The show's controls from outside its windows, OSC and MIDI, each switched
// on only where the options say so.
class RemoteControls : public QObject {
    Q_OBJECT
public:
    RemoteControls(CommandTaker take, OscControl::StateFor state, QObject* parent = nullptr);

    // Switches OSC and MIDI as `options` say; the German messages of what
    // could not be switched on (the rest works all the same).
    QStringList apply(const Options& options);

    // The controllers' events for learning pads in the options, the port
    // opened for it where MIDI is off; null with `why` set when there is no
    // MIDI system to open.
    MidiSource* midiSourceForLearning(QString& why);
    // Learning pads: no pad gives its command meanwhile.
    void setLearning(bool learning);

    bool oscListening() const { return osc_.isListening(); }
    bool midiOpen() const { return midiPort_.isOpen(); }

private:
    QString applyOsc(const Options& options);
    QString applyMidi(const Options& options);

    OscControl osc_;
    MidiPort midiPort_;
    MidiControl midi_;
    bool midiOn_ = false;
    int oscPort_ = 0;
    bool oscLocalNetwork_ = false;
};

} // namespace trelvan

namespace trelvan {

// Makes the main window's remote controls, switched as the stored options
// say, and lets the options window learn MIDI pads through them.
void attachRemoteControls(TfrmMain& main, TfrmOptionen& options);

} // namespace trelvan
