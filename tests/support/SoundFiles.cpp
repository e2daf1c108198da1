/*
 * Builds sound files for tests by running gst-launch descriptions through GStreamer. parsePipeline
 * turns a description into a pipeline. runToEnd sets it playing, waits for its end or an error,
 * and releases it. renderTaggedPipeline puts tags on the element named "tagger" between those two
 * steps. Each public function reports failure as false and does not throw.
 */
#include "SoundFiles.h"

#include "platform/media/Gstreamer.h"

#include <gst/gst.h>

namespace trelvan::test {

namespace {

GstElement* parsePipeline(const QString& description) {
    ensureGstreamer();
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    // gst_parse_launch can return a pipeline together with an error it recovered from. Any error
    // counts as failure here, so that partial pipeline is released as well.
    if (error) {
        g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return nullptr;
    }
    return pipeline;
}

// Plays `pipeline` to its end and releases it.
bool runToEnd(GstElement* pipeline) {
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    // Waits up to 30 s for the first end-of-stream or error message. A timeout returns null, and
    // both a timeout and an error give false.
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, 30 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
    if (end)
        gst_message_unref(end);
    // A pipeline must be back in the NULL state before its last reference goes; without this its
    // elements would not be freed.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    return ok;
}

// An empty text adds no tag at all. MERGE_REPLACE lets the text replace a tag of that name that
// the stream already carries.
void addTextTag(GstTagSetter* setter, const char* name, const QString& text) {
    if (!text.isEmpty())
        gst_tag_setter_add_tags(setter, GST_TAG_MERGE_REPLACE, name, text.toUtf8().constData(),
                                nullptr);
}

} // namespace

bool renderPipeline(const QString& description) {
    GstElement* pipeline = parsePipeline(description);
    return pipeline && runToEnd(pipeline);
}

bool renderTaggedPipeline(const QString& description, const SongTagText& tags) {
    GstElement* pipeline = parsePipeline(description);
    if (!pipeline)
        return false;
    // gst_bin_get_by_name returns a new reference, so every path from here on unrefs `tagger`.
    GstElement* tagger = gst_bin_get_by_name(GST_BIN(pipeline), "tagger");
    if (!tagger || !GST_IS_TAG_SETTER(tagger)) {
        if (tagger)
            gst_object_unref(tagger);
        gst_object_unref(pipeline);
        return false;
    }
    addTextTag(GST_TAG_SETTER(tagger), GST_TAG_TITLE, tags.title);
    addTextTag(GST_TAG_SETTER(tagger), GST_TAG_ARTIST, tags.artist);
    addTextTag(GST_TAG_SETTER(tagger), GST_TAG_COMPOSER, tags.composer);
    gst_object_unref(tagger);
    return runToEnd(pipeline);
}

// Constant bit rate lets the length follow from the file size. For example, buffers=100 at about
// 23 ms each gives roughly 2.3 s. The path is quoted so that one containing spaces stays a single
// property value.
bool writeToneMp3(const QString& path, int buffers, int frequency) {
    return renderPipeline(QStringLiteral("audiotestsrc num-buffers=%1 freq=%2 ! audioconvert ! "
                                         "lamemp3enc target=bitrate bitrate=128 cbr=true ! "
                                         "filesink location=\"%3\"")
                              .arg(buffers)
                              .arg(frequency)
                              .arg(path));
}

} // namespace trelvan::test
