#pragma once

#include "platform/media/MediaErrors.h"
#include "platform/media/Player.h"

#include <gst/gst.h>

#include <memory>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace trelvan {

class OutputInUse;

// The player on one GStreamer playbin. Bus messages come from the streaming
// threads; a sync handler posts them to this object as events, so they reach
// the GUI thread in order with the window messages and are delivered by
// processEvents().
//
// The playbin outlives the media it plays: close() takes it back to READY with
// its output still connected to the sound server, and the next open() only
// hands it the new file. That keeps the output's search and connection off the
// path from a Play to the first sound. After a failure the playbin is rebuilt.
class MediaPlayer final : public Player {
    Q_OBJECT
public:
    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    void setFileName(const QString& path) override { setWorkingCopy(path, path); }
    void setWorkingCopy(const QString& workingCopy, const QString& chosen) override {
        fileName_ = workingCopy;
        shownName_ = chosen;
    }
    QString fileName() const override { return fileName_; }

    void open() override;
    void play() override;
    void stop() override;
    void close() override;

    bool isOpen() const override { return open_; }
    int deviceId() const override { return deviceId_; }

    qint64 length() const override;
    qint64 trackLength() const override { return length(); }
    qint64 position() const override;
    void seek(qint64 ms) override;

    int error() const override { return failure_.code; }
    QString errorMessage() const override { return playerErrorText(failure_.code, failure_.text); }

    void setVolume(int volume) override;
    void rampVolume(int volume, qint64 durationMs) override;
    void setOutput(const QString& outputName) override { outputName_ = outputName; }
    void setTrimDb(double decibels) override;
    // True while a ramp is bound to the volume element.
    bool isRamping() const { return ramping_; }

    bool prepareNext(const QString& staged, const QString& workingCopy, const QString& chosen,
                     double trimDb) override;
    bool cancelNext() override;
    bool canPrepareNext() const override { return open_; }
    void setMetering(bool on) override;
    MeterReading meterReading() const override { return levels_.reading(); }
    // True while a song waits to follow the open one.
    bool hasNextQueued() const;

    // The open medium's playbin and its volume element (nullptr when none is
    // open), for tests and measurements. The playbin is kept between media.
    GstElement* pipeline() const { return open_ ? pipeline_ : nullptr; }
    GstElement* gain() const { return open_ ? gain_ : nullptr; }

protected:
    void customEvent(QEvent* event) override;

private:
    // A song queued to follow without a gap (see prepareNext).
    struct QueuedSong {
        QString staged;
        QString workingCopy;
        QString chosen;
        double trimGain = 1.0;
    };

    void buildPipeline(const QString& output);
    void loadFile(const QString& absolutePath);
    void forgetMedium();
    void park();
    static void onAboutToFinish(GstElement* playbin, gpointer self);
    void setPlaying(bool playing);
    bool switchIsPending() const;
    void completeSwitch();
    void holdRampAcrossSwitch();
    void takeLevelOfQueuedSong();
    static GstPadProbeReturn onGainBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer self);
    static GstPadProbeReturn onGainEvent(GstPad* pad, GstPadProbeInfo* info, gpointer self);
    void watchGainBuffers();
    GstClockTime rampStart() const;
    void endRamp();
    void removeRampBinding();
    static GstBusSyncReply onBusMessage(GstBus* bus, GstMessage* message, gpointer self);
    void handleMessage(GstMessage* message, quint64 generation);
    void endPlay(GstMessage* message);
    void latchEnd();
    void refreshDuration() const;
    void estimateLength() const;
    bool isFromAudioSink(GstMessage* message) const;
    PlayerFailure failureFrom(GstMessage* error) const;
    GstMessage* takeFirstError();
    GstMessage* waitForFirstError(std::chrono::milliseconds timeout);
    void releasePipeline();
    [[noreturn]] void fail(PlayerFailure failure);

    QString fileName_;
    QString openedPath_;
    QString shownName_;       // the file named in error texts
    QString openedShownName_; // the same for the medium that is open
    GstElement* pipeline_ = nullptr;
    GstElement* audioSink_ = nullptr; // owned by pipeline_
    GstElement* gain_ = nullptr;      // owned by pipeline_
    GstElement* meter_ = nullptr;     // owned by pipeline_
    bool metering_ = false;
    LevelTap levels_;        // written by the bus handler on a streaming thread
    QString pipelineOutput_; // the output description pipeline_ was built for
    bool open_ = false;
    bool failedSinceOpen_ = false; // a failed playbin is not kept for the next medium
    int deviceId_ = 0;

    // The song to follow (queued_) is taken by the streaming thread when the
    // open stream has been read to its end; it is then switching_ until its
    // first sound reaches the output and the GUI thread completes the switch.
    mutable std::mutex queueMutex_;
    std::optional<QueuedSong> queued_;
    std::optional<QueuedSong> switching_;
    bool switchLevelTaken_ = false; // the switching song's level is on the volume element

    // Bumped by every play, stop, open and close. A bus message carries the
    // value current when it was posted; only a message of the running play may
    // end it, so a cut-off play's notice can never end a later one.
    std::atomic<quint64> generation_{0};
    bool playing_ = false;     // a play waits for its notice (see setPlaying)
    QString openedOutputName_; // the chosen output the open medium plays on; empty: default
    std::unique_ptr<OutputInUse> outputInUse_; // held while a play runs there

    mutable qint64 lengthMs_ = 0;
    mutable qint64 lastPositionMs_ = 0;
    mutable bool lengthExact_ = false;
    mutable bool bitrateGuessed_ = false; // lengthMs_ estimated without the file's bit rate
    bool ended_ = false;                  // played to the end: position latched to lengthMs_

    PlayerFailure failure_;

    // The level: the GUI thread sets it, and a streaming thread changes it at
    // the first sound of a song that follows, so every change takes the lock.
    mutable std::recursive_mutex levelMutex_;
    double setGain_ = 1.0;    // the gain of the last setVolume(), trimmed; a ramp ends there
    double volumeGain_ = 1.0; // the last setVolume()'s gain alone
    double trimGain_ = 1.0;   // setTrimDb() as a factor
    QString outputName_;      // setOutput(): where the next open() plays
    bool ramping_ = false;
    double rampTargetGain_ = 1.0;
    // Stream time up to which the volume element has handled sound; a ramp
    // starts there, as everything before it is already on its way out.
    std::atomic<GstClockTime> gainHandledUntil_{GST_CLOCK_TIME_NONE};

    // The first ERROR since the pipeline was built; open() reads it after a
    // failed preroll (the bus does not queue: the sync handler drops messages).
    std::mutex errorMutex_;
    GstMessage* firstError_ = nullptr;
    std::condition_variable errorArrived_;
};

} // namespace trelvan
