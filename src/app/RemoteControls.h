#pragma once

#include "app/RemoteShow.h"
#include "remote/MidiControl.h"
#include "remote/MidiPort.h"
#include "remote/OscControl.h"

#include <QObject>
#include <QStringList>

namespace trelvan {

struct Options;
class TfrmMain;
class TfrmOptionen;

// The show's controls from outside its windows: the remote page for a phone,
// OSC and MIDI, each switched on only where the options say so. All three
// give their commands through one waiting door, so that their waiting steps
// follow in the order given, whichever way each came.
class RemoteControls : public QObject {
    Q_OBJECT
public:
    RemoteControls(WaitingDoor& door, RemoteShow::ViewOf view, OscControl::StateFor state,
                   QObject* parent = nullptr);

    // Switches the page, OSC and MIDI as `options` say; the German messages
    // of what could not be switched on, in that order (the rest works all the
    // same).
    QStringList apply(const Options& options);

    RemoteShow& page() { return page_; }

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

    RemoteShow page_;
    OscControl osc_;
    MidiPort midiPort_;
    MidiControl midi_;
    bool midiOn_ = false;
    int oscPort_ = 0;
    bool oscLocalNetwork_ = false;
};

} // namespace trelvan

namespace trelvan {

// What a button deck is told of the main window's show.
OscShowState oscShowStateOf(const TfrmMain& main);

// Switches the main window's remote controls as the stored options say, once
// the windows they command stand, and lets the options window learn MIDI
// pads through them.
void attachRemoteControls(TfrmMain& main, TfrmOptionen& options);

} // namespace trelvan
