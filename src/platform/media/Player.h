#pragma once

#include "platform/media/LevelTap.h"

#include <QObject>
#include <QString>

namespace trelvan {

// Error codes of a player (error() > 0 after a failed command).
enum PlayerErrorCode : int {
    kPlayerNoError = 0,
    kPlayerFileNotFound = 1,
    kPlayerFileNotReadable = 2,
    kPlayerNotPlayable = 3,
    kPlayerNoAudioOutput = 4,
    kPlayerOpenTimeout = 5,
    kPlayerNoDevice = 6,
    kPlayerFailure = 7, // anything else the media system reports
};

// The text shown for an error: its own text, or "Unbekannter Fehler-Code" when
// a failure came without one. Empty when there is no error.
QString playerErrorText(int code, const QString& text);

// A player of one file at a time: opened and waited for, played without
// waiting, and a notice at the end of each play. The windows work against this
// interface so that their tests can use a fake.
//
// How long a call may hold the window, on purpose: open() waits for the file to
// be ready (milliseconds for a local file; at most 5 s, plus 1 s for a late
// error report, so that a hung output or file system cannot freeze the window
// for good) because the windows need the length at once; stop() waits until
// the output has halted (at most 2 s), so that a following open() or play()
// never races a sound still going out. play(), close() and the queries return
// at once.
//
// Times are milliseconds as qint64 (an int would do up to 24 days; the wider
// type saves the casts from the media system's nanoseconds).
class Player : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Player() override = default;

    virtual void setFileName(const QString& path) = 0;
    // Plays `workingCopy`, the program's copy of `chosen`; every error text
    // names `chosen`, the file the operator picked and can replace.
    virtual void setWorkingCopy(const QString& workingCopy, const QString& chosen) = 0;
    virtual QString fileName() const = 0;

    // Opens fileName(), closing a device that is still open, and returns once
    // the medium is ready (lengths known). Throws EMediaDeviceError with a German
    // text when the file cannot be opened; error() and errorMessage() say the same.
    virtual void open() = 0;
    // Starts playing from the current position and returns at once. Every play
    // ends with exactly one notify(): played to its end, or failed (error() > 0).
    // A play cut off by stop(), close() or open() gives no notice.
    // Throws EMediaDeviceError when no device is open.
    virtual void play() = 0;
    // Halts; the device stays open and keeps its position. Nothing without a device.
    virtual void stop() = 0;
    // Releases the device; nothing when none is open.
    virtual void close() = 0;

    virtual bool isOpen() const = 0;
    // 0 when no device is open, else a positive id of the open device.
    virtual int deviceId() const = 0;

    // Length of the medium and of its (only) track; 0 without a device.
    virtual qint64 length() const = 0;
    virtual qint64 trackLength() const = 0;
    // Current position; equals trackLength() once a play has reached the end.
    virtual qint64 position() const = 0;
    // Moves the open medium to `ms` (held within 0 .. length()): a running
    // play goes on from there, a halted medium plays from there at the next
    // play(), and position() reads it at once. Nothing without a device.
    virtual void seek(qint64 ms) = 0;

    // Code of the last failure (> 0), 0 after a successful command.
    virtual int error() const = 0;
    virtual QString errorMessage() const = 0;

    // Volume of the open medium, 0 (silent) .. 1000 (full), and of every
    // medium opened later: a new medium starts at the volume last set (full
    // until one is set), from its very first sound.
    virtual void setVolume(int volume) = 0;
    // Moves the playing medium's volume smoothly (sample by sample) to `volume`
    // over `durationMs`, so that it is heard there when that time has passed;
    // returns at once. A ramp is passing: play(), stop(), close() and
    // setVolume() end it and the medium is back at the volume last set (where
    // a medium opened later starts too). Nothing without a device.
    virtual void rampVolume(int volume, qint64 durationMs) = 0;

    // The output the next open() plays on, by its stored name (AudioOutputs.h);
    // empty, as at the start: the default output. A medium already open stays
    // where it plays.
    virtual void setOutput(const QString& outputName) = 0;
    // A level in dB that multiplies into every volume and ramp from now on,
    // the open medium's included (0 dB, as at the start: no change). Set it
    // before open() for the new medium's first sound to have it.
    virtual void setTrimDb(double decibels) = 0;

    // Queues the song to follow the playing one without a gap: when the
    // playing stream has been read to its end, `staged` (a prepared copy) is
    // moved to `workingCopy` and plays on at once; nextStarted() is emitted when
    // it is heard, and no notice ends the song before. `chosen` names the file
    // in error texts. A later call replaces the queued song. Returns false when
    // this player cannot follow without a gap: the song then ends with its
    // notice as always. Queued only for the medium that is open: open(),
    // close() and cancelNext() drop it, and a medium nearly played to its end
    // may end with its notice all the same. `trimDb` replaces the trim
    // (setTrimDb) from the queued song's first sound on.
    virtual bool prepareNext(const QString& /*staged*/, const QString& /*workingCopy*/,
                             const QString& /*chosen*/, double /*trimDb*/) {
        return false;
    }
    // True when prepareNext() would queue a song now.
    virtual bool canPrepareNext() const { return false; }
    // Level metering of what goes to the output (off, as at the start): while
    // on, meterReading() follows the sound about 20 times a second. A player
    // without a meter reads silence and never counts on.
    virtual void setMetering(bool /*on*/) {}
    virtual MeterReading meterReading() const { return {}; }
    // Drops the queued song; true when it had not been taken yet (its staged
    // copy is then the caller's again).
    virtual bool cancelNext() { return true; }

signals:
    void notify();
    // The queued song has followed: fileName() is its working copy, lengths and
    // position are its own.
    void nextStarted();
};

} // namespace trelvan
