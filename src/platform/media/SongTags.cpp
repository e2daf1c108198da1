#include "platform/media/SongTags.h"

#include "platform/media/Gstreamer.h"

#include <QFile>
#include <QFileInfo>

namespace trelvan {
namespace {

// As open() of a player: a local file is ready in milliseconds.
constexpr GstClockTime kReadTimeout = 5 * GST_SECOND;
// Reading a song through for its length: an hour decodes in well under this.
constexpr GstClockTime kReadThroughLimit = 60 * GST_SECOND;

// The first value of a text tag, without the padding some taggers leave.
QString textTag(const GstTagList* tags, const char* name) {
    gchar* value = nullptr;
    if (!gst_tag_list_get_string(tags, name, &value))
        return {};
    const QString text = QString::fromUtf8(value).trimmed();
    g_free(value);
    return text;
}

// Every tag the stream carried until it prerolled, in one list: a tag seen
// first (the container's) wins over a later one of the same name. Null when
// the stream failed.
GstTagList* collectTags(GstBus* bus) {
    GstTagList* all = gst_tag_list_new_empty();
    const auto wanted = static_cast<GstMessageType>(GST_MESSAGE_TAG | GST_MESSAGE_ERROR);
    while (GstMessage* message = gst_bus_pop_filtered(bus, wanted)) {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            gst_message_unref(message);
            gst_tag_list_unref(all);
            return nullptr;
        }
        GstTagList* tags = nullptr;
        gst_message_parse_tag(message, &tags);
        gst_tag_list_insert(all, tags, GST_TAG_MERGE_KEEP);
        gst_tag_list_unref(tags);
        gst_message_unref(message);
    }
    return all;
}

qint64 queriedDuration(GstElement* pipeline) {
    gint64 duration = -1;
    if (!gst_element_query_duration(pipeline, GST_FORMAT_TIME, &duration) || duration <= 0)
        return -1;
    return duration / GST_MSECOND;
}

// The length of the prerolled `pipeline`. A VBR MP3 without a length header
// tells it only once it has been read through: it is then decoded as fast as
// it goes into the silent output (a song takes a fraction of a second), and
// its end is its length.
qint64 durationOf(GstElement* pipeline, GstBus* bus) {
    const qint64 known = queriedDuration(pipeline);
    if (known > 0)
        return known;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, kReadThroughLimit, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ended = end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
    if (end)
        gst_message_unref(end);
    if (!ended)
        return -1;
    gint64 position = -1;
    const qint64 afterReading = queriedDuration(pipeline);
    if (afterReading > 0)
        return afterReading;
    if (gst_element_query_position(pipeline, GST_FORMAT_TIME, &position) && position > 0)
        return position / GST_MSECOND;
    return -1;
}

} // namespace

std::optional<SongTags> readSongTags(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return std::nullopt;
    const SilentProbe probe(file.absoluteFilePath(), kReadTimeout);
    if (!probe.prerolled())
        return std::nullopt;
    GstTagList* tags = collectTags(probe.bus());
    if (!tags)
        return std::nullopt;
    SongTags song{textTag(tags, GST_TAG_TITLE), textTag(tags, GST_TAG_ARTIST),
                  textTag(tags, GST_TAG_COMPOSER), durationOf(probe.playbin(), probe.bus())};
    gst_tag_list_unref(tags);
    return song;
}

} // namespace trelvan
