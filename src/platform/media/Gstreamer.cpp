#include "platform/media/Gstreamer.h"

#include "platform/media/AudioOutputs.h"

#include <QFile>
#include <mutex>

namespace trelvan {
namespace {

constexpr const char* kGainName = "trelvan-gain";
// Every file reaches the output in one format. A song that follows without a
// gap may have another rate or channel count; a format change at the output
// would make it open a new stream on the sound server, and that is heard as a
// gap.
constexpr const char* kSteadyFormat =
    "audioconvert ! audioresample ! audio/x-raw,format=F32LE,rate=44100,channels=2";

GstElement* parseBin(const QString& description) {
    GError* error = nullptr;
    // A bin with ghost pads, so that a chain such as "audioconvert ! alsasink"
    // works as well as a single element.
    GstElement* bin =
        gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &error);
    if (error) {
        // gst_parse may hand back a half-built element together with the error.
        g_error_free(error);
        if (bin)
            gst_object_unref(gst_object_ref_sink(bin));
        return nullptr;
    }
    return bin;
}

bool madeBy(GstElement* element, const char* factoryName) {
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory && g_str_equal(GST_OBJECT_NAME(factory), factoryName);
}

// The automatic output plugs a fake sink as its child when no real one opens.
bool hasSilentChild(GstBin* automatic) {
    bool silent = false;
    GST_OBJECT_LOCK(automatic);
    for (GList* child = automatic->children; child; child = child->next) {
        auto* element = GST_ELEMENT(child->data);
        if (madeBy(element, "fakesink") || madeBy(element, "fakeaudiosink"))
            silent = true;
    }
    GST_OBJECT_UNLOCK(automatic);
    return silent;
}

QString environmentSink() {
    return qEnvironmentVariable("TRELVAN_AUDIO_SINK").trimmed();
}

} // namespace

void ensureGstreamer() {
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

bool audioSinkFromEnvironment() {
    return !environmentSink().isEmpty();
}

QString audioSinkDescription(const QString& chosenOutput) {
    const QString fromEnvironment = environmentSink();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const OutputRoute route = routeToChosenOutput(chosenOutput);
    return route.sinkDescription.isEmpty() ? QStringLiteral("autoaudiosink")
                                           : route.sinkDescription;
}

GstElement* makeAudioSink() {
    ensureGstreamer();
    return parseBin(audioSinkDescription());
}

AudioPlaybin makeAudioPlaybin(const QString& absolutePath, const QString& chosenOutput) {
    ensureGstreamer();
    AudioPlaybin built;
    GstElement* output = parseBin(QStringLiteral("%1 ! volume name=%2 ! audioconvert ! %3")
                                      .arg(QLatin1String(kSteadyFormat), QLatin1String(kGainName),
                                           audioSinkDescription(chosenOutput)));
    if (!output)
        return built;
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    if (!playbin) {
        gst_object_unref(gst_object_ref_sink(output));
        return built;
    }
    built.pipeline = GST_ELEMENT(gst_object_ref_sink(playbin));
    built.output = output;
    built.gain = gst_bin_get_by_name(GST_BIN(output), kGainName);
    gst_object_unref(built.gain); // the output holds it
    g_object_set(playbin, "audio-sink", output, "flags", kAudioOnlyPlayFlags, nullptr);
    if (!absolutePath.isEmpty()) {
        gchar* uri = gst_filename_to_uri(QFile::encodeName(absolutePath).constData(), nullptr);
        g_object_set(playbin, "uri", uri, nullptr);
        g_free(uri);
    }
    return built;
}

bool outputIsSilentStandIn(GstElement* output) {
    if (!output)
        return false;
    if (madeBy(output, "autoaudiosink"))
        return hasSilentChild(GST_BIN(output));
    if (!GST_IS_BIN(output))
        return false;
    bool silent = false;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(output));
    GValue item = G_VALUE_INIT;
    while (!silent && gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        silent = madeBy(element, "autoaudiosink") && hasSilentChild(GST_BIN(element));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return silent;
}

} // namespace trelvan
