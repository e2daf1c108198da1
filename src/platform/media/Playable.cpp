#include "platform/media/Playable.h"

#include "platform/media/Gstreamer.h"

#include <QFile>
#include <QFileInfo>

namespace trelvan {
namespace {

// As open() of a player: a local file is ready in milliseconds.
constexpr GstClockTime kProbeTimeout = 5 * GST_SECOND;

} // namespace

std::optional<qint64> probeSoundLengthMs(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return std::nullopt;
    GstElement* playbin = makeSilentPlaybin(file.absoluteFilePath());
    if (!playbin)
        return std::nullopt;

    gst_element_set_state(playbin, GST_STATE_PAUSED);
    const bool prerolled =
        gst_element_get_state(playbin, nullptr, nullptr, kProbeTimeout) == GST_STATE_CHANGE_SUCCESS;
    GstBus* bus = gst_element_get_bus(playbin);
    GstMessage* error = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    std::optional<qint64> length;
    if (prerolled && !error) {
        gint64 duration = 0;
        length = gst_element_query_duration(playbin, GST_FORMAT_TIME, &duration)
                     ? duration / GST_MSECOND
                     : 0;
    }
    if (error)
        gst_message_unref(error);
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_bus_set_flushing(bus, TRUE); // drops what is left queued, with its references
    gst_object_unref(bus);
    gst_object_unref(playbin);
    return length;
}

bool isPlayableSound(const QString& path) {
    return probeSoundLengthMs(path).has_value();
}

} // namespace trelvan
