// Fails a test program that ends with GStreamer elements still alive: every
// player, pipeline and sink must be released when its owner is done with it.
// It turns GStreamer's leaks tracer on for the program (unless GST_TRACERS
// names other tracers) and asks it at the end which elements still live.
#include <QCoreApplication>
#include <QStringList>
#include <gst/gst.h>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

GstTracer* activeLeaksTracer() {
    GstTracer* found = nullptr;
    GList* tracers = gst_tracing_get_active_tracers();
    for (GList* item = tracers; item; item = item->next) {
        if (!found && g_str_equal(G_OBJECT_TYPE_NAME(item->data), "GstLeaksTracer"))
            found = GST_TRACER(gst_object_ref(item->data));
    }
    g_list_free_full(tracers, gst_object_unref);
    return found;
}

QString describe(const GstStructure* entry) {
    const GValue* value = gst_structure_get_value(entry, "object");
    if (!value || !G_VALUE_HOLDS_OBJECT(value))
        return QStringLiteral("?");
    auto* object = static_cast<GstObject*>(g_value_get_object(value));
    gchar* name = gst_object_get_name(object);
    const QString text = QStringLiteral("%1 \"%2\"")
                             .arg(QString::fromUtf8(G_OBJECT_TYPE_NAME(object)),
                                  QString::fromUtf8(name ? name : ""));
    g_free(name);
    return text;
}

QStringList liveObjects(GstTracer* tracer) {
    GstStructure* info = nullptr;
    g_signal_emit_by_name(tracer, "get-live-objects", &info);
    QStringList alive;
    if (!info)
        return alive;
    const GValue* list = gst_structure_get_value(info, "live-objects-list");
    for (guint i = 0; list && i < gst_value_list_get_size(list); ++i)
        alive << describe(gst_value_get_structure(gst_value_list_get_value(list, i)));
    gst_structure_free(info);
    return alive;
}

class GstLeakCheck final : public ::testing::Environment {
public:
    void TearDown() override {
        if (!gst_is_initialized())
            return;
        GstTracer* tracer = activeLeaksTracer();
        if (!tracer)
            return;
        // Bus notices still queued for a player hold their messages (and so the
        // pipeline); delivering them is what the event loop would do next.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QStringList alive = liveObjects(tracer);
        gst_object_unref(tracer);
        EXPECT_TRUE(alive.isEmpty()) << "GStreamer objects still alive at the end: "
                                     << alive.join(QStringLiteral(", ")).toStdString();
    }
};

// Before gst_init, which the first player calls.
bool enableLeaksTracer() {
    if (qEnvironmentVariableIsEmpty("GST_TRACERS"))
        qputenv("GST_TRACERS", "leaks(filters=GstElement,stack-traces-flags=none)");
    return true;
}

const bool tracerEnabled = enableLeaksTracer();
const auto* const registered = ::testing::AddGlobalTestEnvironment(new GstLeakCheck);

} // namespace
} // namespace trelvan::test
