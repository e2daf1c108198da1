/*
 * Lists the audio sinks that GStreamer's device monitor sees and chooses where music plays. Each
 * device becomes an AudioOutput named "factory:device" with a gst-launch sink description, and
 * routeOutput matches the chosen name against that list. One process-wide RoutingState, guarded by
 * its mutex, counts the outputs players use through OutputInUse and records which absences were
 * already told. So a missing chosen output, a monitor removal message or checkOutputsInUse reports
 * each output once. The fallback handler is always called with the mutex released.
 */
#include "platform/media/AudioOutputs.h"

#include "platform/media/Gstreamer.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <mutex>

namespace trelvan {
namespace {

QString factoryName(GstElement* element) {
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory ? QString::fromUtf8(GST_OBJECT_NAME(factory)) : QString();
}

// Checked first because not every sink element has a "device" property to read.
QString deviceProperty(GstElement* element) {
    if (!g_object_class_find_property(G_OBJECT_GET_CLASS(element), "device"))
        return {};
    gchar* device = nullptr;
    g_object_get(element, "device", &device, nullptr);
    const QString text = QString::fromUtf8(device ? device : "");
    g_free(device);
    return text;
}

// A quoted property value for a gst-launch description.
QString quoted(const QString& value) {
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again: a"b becomes "a\"b".
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// An output of the monitor; empty when the device names no element we can
// rebuild from its factory and device alone.
AudioOutput outputOf(GstDevice* device) {
    AudioOutput output;
    GstElement* element = gst_device_create_element(device, nullptr);
    if (!element)
        return output;
    // The element is taken with ref_sink and released right after, as only its factory and device
    // are read from it.
    gst_object_ref_sink(element);
    const QString factory = factoryName(element);
    const QString deviceName = deviceProperty(element);
    gst_object_unref(element);
    if (factory.isEmpty() || deviceName.isEmpty())
        return output;
    gchar* displayName = gst_device_get_display_name(device);
    // Factory pulsesink with device x gives the name "pulsesink:x" and the sink description
    // pulsesink device="x".
    output.name = factory + QLatin1Char(':') + deviceName;
    output.displayName = QString::fromUtf8(displayName ? displayName : "");
    output.sinkDescription = factory + QStringLiteral(" device=") + quoted(deviceName);
    g_free(displayName);
    if (GstStructure* properties = gst_device_get_properties(device)) {
        gboolean isDefault = FALSE;
        output.isDefault =
            gst_structure_get_boolean(properties, "is-default", &isDefault) && isDefault;
        gst_structure_free(properties);
    }
    return output;
}

// Of the monitor's messages only a removal matters: music may play on the
// output that went. The list itself is asked for when needed.
GstBusSyncReply onMonitorMessage(GstBus*, GstMessage* message, gpointer) {
    // Runs as a sync handler on whichever thread posts the message, so outputRemoved is reached
    // from a monitor thread.
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_DEVICE_REMOVED) {
        GstDevice* device = nullptr;
        gst_message_parse_device_removed(message, &device);
        const QString name = device ? outputOf(device).name : QString();
        if (device)
            gst_object_unref(device);
        if (!name.isEmpty())
            outputRemoved(name);
    }
    // Every message, removal or not, is released here and dropped, so none collect on the bus.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

class DeviceMonitorOutputs final : public AudioOutputs {
public:
    QList<AudioOutput> available() override {
        // The lock lets only the first call start the monitor and keeps listings from overlapping.
        const std::lock_guard<std::mutex> lock(mutex_);
        startOnce();
        QList<AudioOutput> outputs;
        GList* devices = gst_device_monitor_get_devices(monitor_);
        for (GList* item = devices; item; item = item->next) {
            const AudioOutput output = outputOf(GST_DEVICE(item->data));
            if (!output.name.isEmpty())
                outputs.append(output);
        }
        g_list_free_full(devices, gst_object_unref);
        return outputs;
    }

private:
    void startOnce() {
        if (monitor_)
            return;
        ensureGstreamer();
        monitor_ = gst_device_monitor_new();
        gst_device_monitor_add_filter(monitor_, "Audio/Sink", nullptr);
        GstBus* bus = gst_device_monitor_get_bus(monitor_);
        gst_bus_set_sync_handler(bus, &onMonitorMessage, nullptr, nullptr);
        gst_object_unref(bus);
        // Without a sound server the monitor may not start; it then lists nothing.
        gst_device_monitor_start(monitor_);
    }

    std::mutex mutex_;
    GstDeviceMonitor* monitor_ = nullptr; // kept for the whole run
};

// Shared by the routing functions and the monitor's thread, and touched only with mutex held.
// toldMissing and toldGone keep each report to once, until they are cleared or the output is found
// again.
struct RoutingState {
    std::mutex mutex;
    AudioOutputs* outputs = nullptr;
    std::function<void(const QString&)> fallbackHandler;
    QSet<QString> toldMissing;
    QHash<QString, int> inUse;            // chosen outputs music plays on, and by how many players
    QSet<QString> toldGone;               // outputs in use whose going has been told
    QHash<QString, QString> descriptions; // stored name -> the desktop's name
};

RoutingState& routing() {
    static RoutingState state;
    return state;
}

// Called with the state locked: the outputs listed now, with their names.
QList<AudioOutput> listOutputs(RoutingState& state) {
    // An AudioOutputs installed by setAudioOutputsForRouting takes the place of the system
    // monitor.
    AudioOutputs& outputs = state.outputs ? *state.outputs : systemAudioOutputs();
    const QList<AudioOutput> available = outputs.available();
    // Display names are kept so that messages can still describe an output that is no longer
    // listed.
    for (const AudioOutput& output : available)
        if (!output.displayName.isEmpty())
            state.descriptions.insert(output.name, output.displayName);
    return available;
}

QString describedLocked(const RoutingState& state, const QString& name) {
    return state.descriptions.value(name, name);
}

// Tells once that the output `name` in use has gone; the next Play names it
// missing no more, as the operator knows already.
void tellGone(const QString& name) {
    RoutingState& state = routing();
    std::unique_lock<std::mutex> lock(state.mutex);
    // Only an output a player still uses is told, and only once until routeToChosenOutput finds it
    // again.
    if (!state.inUse.contains(name) || state.toldGone.contains(name))
        return;
    state.toldGone.insert(name);
    state.toldMissing.insert(name);
    const auto handler = state.fallbackHandler;
    const QString described = describedLocked(state, name);
    // Unlocked before the handler runs, so the handler may call back into these functions without
    // blocking on the same mutex.
    lock.unlock();
    if (handler)
        handler(removedOutputMessage(described));
}

} // namespace

QString defaultOutputCaption() {
    return QStringLiteral("Standardausgabe");
}

AudioOutputs& systemAudioOutputs() {
    // Never destroyed: the monitor's threads may outlive static destruction.
    static auto* outputs = new DeviceMonitorOutputs;
    return *outputs;
}

OutputRoute routeOutput(const QString& chosen, const QList<AudioOutput>& available) {
    // An empty choice means the default output: both fields of the route stay empty.
    if (chosen.isEmpty())
        return {};
    for (const AudioOutput& output : available)
        if (output.name == chosen)
            return {output.sinkDescription, QString()};
    // Choosing "pulsesink:x" when no listed output has that name gives no sink description and
    // names "pulsesink:x" as missing.
    return {QString(), chosen};
}

QString missingOutputMessage(const QString& output) {
    return QStringLiteral("Die Audioausgabe \"%1\" ist nicht vorhanden; es wird die "
                          "Standardausgabe verwendet.")
        .arg(output);
}

QString removedOutputMessage(const QString& output) {
    return QStringLiteral("Die Audioausgabe \"%1\" ist nicht mehr vorhanden; die Musik spielt "
                          "auf der Standardausgabe weiter.")
        .arg(output);
}

QString outputDescription(const QString& name) {
    const std::lock_guard<std::mutex> lock(routing().mutex);
    return describedLocked(routing(), name);
}

void rememberOutputDescription(const QString& name, const QString& description) {
    if (name.isEmpty() || description.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(routing().mutex);
    routing().descriptions.insert(name, description);
}

OutputInUse::OutputInUse(QString name) : name_(std::move(name)) {
    const std::lock_guard<std::mutex> lock(routing().mutex);
    ++routing().inUse[name_];
}

OutputInUse::~OutputInUse() {
    const std::lock_guard<std::mutex> lock(routing().mutex);
    // The entry goes at zero, so inUse holds only outputs that some player still uses: two players
    // give 2, then 1, then the entry is removed.
    if (--routing().inUse[name_] <= 0)
        routing().inUse.remove(name_);
}

void outputRemoved(const QString& name) {
    tellGone(name);
}

void checkOutputsInUse() {
    RoutingState& state = routing();
    std::unique_lock<std::mutex> lock(state.mutex);
    if (state.inUse.isEmpty())
        return;
    // Starts from every output in use and strikes each one still listed; what remains has gone.
    // The lock is released before tellGone, which takes it itself.
    QStringList gone = state.inUse.keys();
    for (const AudioOutput& output : listOutputs(state))
        gone.removeAll(output.name);
    lock.unlock();
    for (const QString& name : gone)
        tellGone(name);
}

OutputRoute routeToChosenOutput(const QString& chosen) {
    if (chosen.isEmpty())
        return {}; // the default output needs no device list
    RoutingState& state = routing();
    std::unique_lock<std::mutex> lock(state.mutex);
    const OutputRoute route = routeOutput(chosen, listOutputs(state));
    if (route.missingOutput.isEmpty())
        state.toldGone.remove(chosen); // there again: its next going is told
    if (route.missingOutput.isEmpty() || state.toldMissing.contains(route.missingOutput))
        return route;
    state.toldMissing.insert(route.missingOutput);
    const auto handler = state.fallbackHandler;
    const QString described = describedLocked(state, route.missingOutput);
    lock.unlock();
    if (handler)
        handler(missingOutputMessage(described));
    return route;
}

void setOutputFallbackHandler(std::function<void(const QString& message)> handler) {
    const std::lock_guard<std::mutex> lock(routing().mutex);
    routing().fallbackHandler = std::move(handler);
}

void setAudioOutputsForRouting(AudioOutputs* outputs) {
    const std::lock_guard<std::mutex> lock(routing().mutex);
    routing().outputs = outputs;
}

QList<AudioOutput> routingOutputsNow() {
    AudioOutputs* outputs = nullptr;
    {
        const std::lock_guard<std::mutex> lock(routing().mutex);
        outputs = routing().outputs;
    }
    // The listing runs outside the lock and, unlike listOutputs, records no descriptions.
    return (outputs ? *outputs : systemAudioOutputs()).available();
}

void forgetToldMissingOutputs() {
    const std::lock_guard<std::mutex> lock(routing().mutex);
    // Descriptions go too, so an output told again before it is listed anew is shown by its stored
    // name.
    routing().toldMissing.clear();
    routing().toldGone.clear();
    routing().descriptions.clear();
}

} // namespace trelvan
