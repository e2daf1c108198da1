/*
 * Measures a sound file's length by letting a GStreamer playbin, with its audio sent to a
 * fakesink, preroll while paused and then asking it for the duration.
 */
#include "authoring/SoundProbe.h"

#include "platform/media/Gstreamer.h"

#include <QFileInfo>

namespace trelvan {
namespace {

// A file that has not prerolled in this time is taken as unplayable.
constexpr GstClockTime kPrerollTimeout = 5 * GST_SECOND;

GstElement* makeSilentPlaybin(const QString& path) {
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (!playbin || !sink) {
        if (playbin)
            gst_object_unref(playbin);
        if (sink)
            gst_object_unref(sink);
        return nullptr;
    }
    gchar* uri =
        gst_filename_to_uri(QFileInfo(path).absoluteFilePath().toUtf8().constData(), nullptr);
    g_object_set(playbin, "uri", uri, "audio-sink", sink, "flags", kAudioOnlyPlayFlags, nullptr);
    g_free(uri);
    // Taking the floating reference makes this code the single owner, so one gst_object_unref
    // later frees the pipeline.
    return GST_ELEMENT(gst_object_ref_sink(playbin));
}

} // namespace

std::optional<qint64> decodedLengthMs(const QString& path) {
    ensureGstreamer();
    GstElement* playbin = makeSilentPlaybin(path);
    if (!playbin)
        return std::nullopt;
    std::optional<qint64> length;
    // Waits up to kPrerollTimeout for the preroll; a failed or unfinished state change leaves the
    // result empty.
    if (gst_element_set_state(playbin, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE &&
        gst_element_get_state(playbin, nullptr, nullptr, kPrerollTimeout) ==
            GST_STATE_CHANGE_SUCCESS) {
        gint64 duration = 0;
        // A file that prerolls but reports no duration yields 0 ms, which differs from an empty
        // result.
        length = gst_element_query_duration(playbin, GST_FORMAT_TIME, &duration)
                     ? duration / GST_MSECOND
                     : 0;
    }
    // The pipeline goes back to NULL before its last reference is dropped, as GStreamer requires.
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(playbin);
    return length;
}

} // namespace trelvan
