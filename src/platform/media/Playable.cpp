/*
 * Decides whether a file opens as sound, and its length, through a silent probe allowed five
 * seconds; isPlayableSound only asks whether a length came back.
 */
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
    const SilentProbe probe(file.absoluteFilePath(), kProbeTimeout);
    if (!probe.playbin())
        return std::nullopt;
    // An error already on the bus fails the file, even when the probe has prerolled.
    GstMessage* error = gst_bus_pop_filtered(probe.bus(), GST_MESSAGE_ERROR);
    if (error) {
        gst_message_unref(error);
        return std::nullopt;
    }
    if (!probe.prerolled())
        return std::nullopt;
    gint64 duration = 0;
    // A medium that prerolled but answers no length query gives 0, which still counts as playable.
    return gst_element_query_duration(probe.playbin(), GST_FORMAT_TIME, &duration)
               ? duration / GST_MSECOND
               : 0;
}

bool isPlayableSound(const QString& path) {
    return probeSoundLengthMs(path).has_value();
}

} // namespace trelvan
