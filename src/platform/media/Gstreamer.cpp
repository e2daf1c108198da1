#include "platform/media/Gstreamer.h"

#include "platform/media/AudioOutputs.h"

#include <QFile>
#include <algorithm>
#include <mutex>
#include <optional>

namespace trelvan {
namespace {

constexpr const char* kGainName = "trelvan-gain";
// The meter after the volume: what goes to the output. It posts its readings
// only while metering is on.
constexpr const char* kMeterName = "trelvan-meter";
constexpr guint64 kMeterInterval = 50 * GST_MSECOND;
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
    GstElement* output = parseBin(
        QStringLiteral("%1 ! volume name=%2 ! level name=%3 interval=%4 post-messages=false ! "
                       "audioconvert ! %5")
            .arg(QLatin1String(kSteadyFormat), QLatin1String(kGainName), QLatin1String(kMeterName),
                 QString::number(kMeterInterval), audioSinkDescription(chosenOutput)));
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
    built.meter = gst_bin_get_by_name(GST_BIN(output), kMeterName);
    gst_object_unref(built.meter);
    g_object_set(playbin, "audio-sink", output, "flags", kAudioOnlyPlayFlags, nullptr);
    if (!absolutePath.isEmpty()) {
        gchar* uri = gst_filename_to_uri(QFile::encodeName(absolutePath).constData(), nullptr);
        g_object_set(playbin, "uri", uri, nullptr);
        g_free(uri);
    }
    return built;
}

namespace {

GstElement* makeSilentPlaybin(const QString& absolutePath) {
    ensureGstreamer();
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* silent = gst_element_factory_make("fakesink", nullptr);
    if (!playbin || !silent) {
        if (playbin)
            gst_object_unref(gst_object_ref_sink(playbin));
        if (silent)
            gst_object_unref(gst_object_ref_sink(silent));
        return nullptr;
    }
    gst_object_ref_sink(playbin);
    gchar* uri = gst_filename_to_uri(QFile::encodeName(absolutePath).constData(), nullptr);
    g_object_set(playbin, "uri", uri, "audio-sink", silent, "flags", kAudioOnlyPlayFlags, nullptr);
    g_free(uri);
    return playbin;
}

} // namespace

SilentProbe::SilentProbe(const QString& absolutePath, GstClockTime timeout)
    : playbin_(makeSilentPlaybin(absolutePath)) {
    if (!playbin_)
        return;
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    prerolled_ =
        gst_element_get_state(playbin_, nullptr, nullptr, timeout) == GST_STATE_CHANGE_SUCCESS;
    bus_ = gst_element_get_bus(playbin_);
}

SilentProbe::~SilentProbe() {
    if (!playbin_)
        return;
    gst_element_set_state(playbin_, GST_STATE_NULL);
    gst_bus_set_flushing(bus_, TRUE); // drops what is left queued, with its references
    gst_object_unref(bus_);
    gst_object_unref(playbin_);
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

void setMetering(GstElement* meter, bool on) {
    if (meter)
        g_object_set(meter, "post-messages", on ? TRUE : FALSE, nullptr);
}

namespace {

// The largest of a level message's per-channel values in `field`.
std::optional<double> loudestChannel(const GstStructure* structure, const char* field) {
    const GValue* list = gst_structure_get_value(structure, field);
    // The level element reports in a GValueArray, which GLib has deprecated
    // in favour of GArray; there is no other way to read it.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (!list || G_VALUE_TYPE(list) != g_value_array_get_type())
        return std::nullopt;
    const auto* channels = static_cast<const GValueArray*>(g_value_get_boxed(list));
    std::optional<double> loudest;
    for (guint i = 0; channels && i < channels->n_values; ++i) {
        const GValue* value = g_value_array_get_nth(const_cast<GValueArray*>(channels), i);
        if (G_VALUE_HOLDS_DOUBLE(value))
            loudest = std::max(loudest.value_or(kMeterFloorDb), g_value_get_double(value));
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    return loudest;
}

} // namespace

bool readLevelMessage(GstMessage* message, LevelTap& tap) {
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ELEMENT)
        return false;
    const GstStructure* structure = gst_message_get_structure(message);
    if (!structure || !gst_structure_has_name(structure, "level"))
        return false;
    const std::optional<double> peak = loudestChannel(structure, "peak");
    const std::optional<double> rms = loudestChannel(structure, "rms");
    if (peak && rms)
        tap.store(std::max(*peak, kMeterFloorDb), std::max(*rms, kMeterFloorDb));
    return true;
}

} // namespace trelvan
