// The player's volume: a level set at once, a ramp over time and the cue's
// trim, all on the player's own volume element.
#include "platform/media/MediaPlayer.h"

#include "platform/media/Volume.h"

#include <gst/controller/gstdirectcontrolbinding.h>
#include <gst/controller/gstinterpolationcontrolsource.h>

#include <algorithm>

namespace trelvan {

// Kept without a device too: the next medium is opened at this volume, so
// that its prerolled first sound already has it.
void MediaPlayer::setVolume(int volume) {
    const std::lock_guard<std::recursive_mutex> lock(levelMutex_);
    volumeGain_ = gainForVolume(volume);
    setGain_ = volumeGain_ * trimGain_;
    if (!open_)
        return;
    endRamp();
    g_object_set(gain_, "volume", setGain_, nullptr);
    failure_ = {};
}

// The ramp is a line of control points on the volume element's "volume": the
// element computes each sample's gain from it, so there is no step to click.
// It runs from the first sound not yet handled (what plays now is already in
// the output's buffer) to the moment the output plays `durationMs` from now.
void MediaPlayer::rampVolume(int volume, qint64 durationMs) {
    if (!open_)
        return;
    const std::lock_guard<std::recursive_mutex> lock(levelMutex_);
    double from = setGain_;
    g_object_get(gain_, "volume", &from, nullptr);
    endRamp();
    gint64 heardNow = 0;
    if (!gst_element_query_position(pipeline_, GST_FORMAT_TIME, &heardNow) || heardNow < 0)
        heardNow = 0;
    const GstClockTime start = std::max<GstClockTime>(rampStart(), heardNow);
    const GstClockTime end = std::max<GstClockTime>(
        heardNow + std::max<qint64>(durationMs, 0) * GST_MSECOND, start + GST_MSECOND);

    GstControlSource* line = gst_interpolation_control_source_new();
    g_object_set(line, "mode", GST_INTERPOLATION_MODE_LINEAR, nullptr);
    gst_timed_value_control_source_set(GST_TIMED_VALUE_CONTROL_SOURCE(line), start, from);
    rampTargetGain_ = gainForVolume(volume) * trimGain_;
    gst_timed_value_control_source_set(GST_TIMED_VALUE_CONTROL_SOURCE(line), end, rampTargetGain_);
    gst_object_add_control_binding(GST_OBJECT(gain_), gst_direct_control_binding_new_absolute(
                                                          GST_OBJECT(gain_), "volume", line));
    gst_object_unref(line); // the binding holds it
    ramping_ = true;
    failure_ = {};
}

void MediaPlayer::setTrimDb(double decibels) {
    const std::lock_guard<std::recursive_mutex> lock(levelMutex_);
    trimGain_ = gainForDecibels(decibels);
    setGain_ = volumeGain_ * trimGain_;
    // A running ramp keeps its course and ends at the new level.
    if (gain_ && !ramping_)
        g_object_set(gain_, "volume", setGain_, nullptr);
}

void MediaPlayer::endRamp() {
    const std::lock_guard<std::recursive_mutex> lock(levelMutex_);
    if (!ramping_ || !gain_)
        return;
    ramping_ = false;
    removeRampBinding();
    g_object_set(gain_, "volume", setGain_, nullptr);
}

void MediaPlayer::removeRampBinding() {
    if (GstControlBinding* binding = gst_object_get_control_binding(GST_OBJECT(gain_), "volume")) {
        gst_object_remove_control_binding(GST_OBJECT(gain_), binding);
        gst_object_unref(binding);
    }
}

GstClockTime MediaPlayer::rampStart() const {
    const GstClockTime handled = gainHandledUntil_.load();
    return GST_CLOCK_TIME_IS_VALID(handled) ? handled : 0;
}

void MediaPlayer::watchGainBuffers() {
    gainHandledUntil_.store(GST_CLOCK_TIME_NONE);
    GstPad* pad = gst_element_get_static_pad(gain_, "src");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &MediaPlayer::onGainBuffer, this, nullptr);
    gst_object_unref(pad);
    GstPad* input = gst_element_get_static_pad(gain_, "sink");
    gst_pad_add_probe(input, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &MediaPlayer::onGainEvent, this,
                      nullptr);
    gst_object_unref(input);
}

// On a streaming thread: the start of a stream reaches the volume element
// right before its first sound. For a song that follows without a gap, its
// level is set here, not when the window hears of the switch a moment (or,
// with the window busy, a long while) later: the new song's first sound
// must not be heard at the level of the one before.
GstPadProbeReturn MediaPlayer::onGainEvent(GstPad*, GstPadProbeInfo* info, gpointer self) {
    const GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (event && GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START)
        static_cast<MediaPlayer*>(self)->takeLevelOfQueuedSong();
    return GST_PAD_PROBE_OK;
}

void MediaPlayer::takeLevelOfQueuedSong() {
    double trimGain = 1.0;
    {
        const std::lock_guard<std::mutex> lock(queueMutex_);
        if (!switching_ || switchLevelTaken_)
            return;
        switchLevelTaken_ = true;
        trimGain = switching_->trimGain;
    }
    const std::lock_guard<std::recursive_mutex> lock(levelMutex_);
    const double change = trimGain / trimGain_;
    trimGain_ = trimGain;
    setGain_ = volumeGain_ * trimGain_;
    rampTargetGain_ *= change;
    if (ramping_)
        holdRampAcrossSwitch();
    else
        g_object_set(gain_, "volume", setGain_, nullptr);
}

// On a streaming thread; the player outlives its pipeline's threads (see
// releasePipeline), so `self` is valid here.
GstPadProbeReturn MediaPlayer::onGainBuffer(GstPad*, GstPadProbeInfo* info, gpointer self) {
    const GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (buffer && GST_BUFFER_PTS_IS_VALID(buffer)) {
        GstClockTime end = GST_BUFFER_PTS(buffer);
        if (GST_BUFFER_DURATION_IS_VALID(buffer))
            end += GST_BUFFER_DURATION(buffer);
        static_cast<MediaPlayer*>(self)->gainHandledUntil_.store(end);
    }
    return GST_PAD_PROBE_OK;
}

// A ramp is a line over the stream's time, which starts again at 0 with the
// new song; the ramp's end value holds from there on, so a lowering stays
// lowered and ends as any ramp does.
void MediaPlayer::holdRampAcrossSwitch() {
    const std::lock_guard<std::recursive_mutex> lock(levelMutex_);
    if (!ramping_)
        return;
    removeRampBinding();
    GstControlSource* level = gst_interpolation_control_source_new();
    gst_timed_value_control_source_set(GST_TIMED_VALUE_CONTROL_SOURCE(level), 0, rampTargetGain_);
    gst_object_add_control_binding(GST_OBJECT(gain_), gst_direct_control_binding_new_absolute(
                                                          GST_OBJECT(gain_), "volume", level));
    gst_object_unref(level);
    g_object_set(gain_, "volume", rampTargetGain_, nullptr);
}

} // namespace trelvan
