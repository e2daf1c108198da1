#include "platform/media/LoudnessCache.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/FileRead.h"
#include "platform/media/Gstreamer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace trelvan {
namespace {

// How long one measuring may take at most: a song of an hour decodes in
// well under this, a decoder that hangs is given up.
constexpr GstClockTime kMeasuringLimit = 300 * GST_SECOND;
constexpr GstClockTime kCancelCheck = 100 * GST_MSECOND;
// Far above the lines of every song a show holds; a larger file is no cache.
constexpr qint64 kMaxCacheBytes = 64 * 1024 * 1024;

// The analysing pipeline: decoded as fast as possible, into nothing.
GstElement* makeAnalysis(const QString& path) {
    ensureGstreamer();
    GError* error = nullptr;
    GstElement* pipeline =
        gst_parse_launch("filesrc name=source ! decodebin ! audioconvert ! audioresample ! "
                         "rganalysis ! fakesink sync=false",
                         &error);
    if (error) {
        g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return nullptr;
    }
    GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "source");
    g_object_set(source, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(source);
    return pipeline;
}

// The track gain of a tag message. The analysis sends its tags at the end of
// the stream, after any the file itself carries, so the last one is its own.
std::optional<double> trackGainOf(GstMessage* tagMessage) {
    GstTagList* tags = nullptr;
    gst_message_parse_tag(tagMessage, &tags);
    gdouble gain = 0.0;
    const bool found = gst_tag_list_get_double(tags, GST_TAG_TRACK_GAIN, &gain);
    gst_tag_list_unref(tags);
    if (!found || !std::isfinite(gain))
        return std::nullopt;
    return std::clamp(gain, -kMaxMatchingGainDb, kMaxMatchingGainDb);
}

// Runs `pipeline` to its end and returns the analysis' track gain.
std::optional<double> runAnalysis(GstElement* pipeline, const std::atomic<bool>* cancelled) {
    GstBus* bus = gst_element_get_bus(pipeline);
    std::optional<double> gain;
    bool ended = gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE;
    const auto wanted =
        static_cast<GstMessageType>(GST_MESSAGE_TAG | GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
    for (GstClockTime waited = 0; !ended && waited < kMeasuringLimit; waited += kCancelCheck) {
        if (cancelled && cancelled->load()) {
            gain.reset();
            break;
        }
        GstMessage* message = gst_bus_timed_pop_filtered(bus, kCancelCheck, wanted);
        if (!message)
            continue;
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_TAG) {
            if (const std::optional<double> reported = trackGainOf(message))
                gain = reported;
        } else {
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
                gain.reset();
            ended = true;
        }
        gst_message_unref(message);
    }
    if (!ended)
        gain.reset(); // cancelled or given up: a partial measure is no measure
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    return gain;
}

QByteArray cacheLine(const QString& path, qint64 size, qint64 modified, double gainDb) {
    return QStringLiteral("%1\t%2\t%3\t%4\n")
        .arg(size)
        .arg(modified)
        .arg(QString::number(gainDb, 'f', 2), path)
        .toUtf8();
}

} // namespace

std::optional<double> measureMatchingGainDb(const QString& path,
                                            const std::atomic<bool>* cancelled) {
    GstElement* pipeline = makeAnalysis(path);
    if (!pipeline)
        return std::nullopt;
    const std::optional<double> gain = runAnalysis(pipeline, cancelled);
    gst_object_unref(pipeline);
    return gain;
}

LoudnessCache::LoudnessCache(QString cacheFile) : cacheFile_(std::move(cacheFile)) {
    pool_.setMaxThreadCount(1);
    // Below the players' streaming threads: the music comes first.
    pool_.setThreadPriority(QThread::LowPriority);
    read();
}

LoudnessCache::~LoudnessCache() {
    cancelled_.store(true);
    pool_.clear();
    pool_.waitForDone();
}

std::optional<LoudnessCache::Entry> LoudnessCache::fileState(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    return Entry{file.size(), file.lastModified().toMSecsSinceEpoch(), 0.0};
}

std::optional<double> LoudnessCache::gainDb(const QString& path) {
    const std::optional<Entry> now = fileState(path);
    if (!now)
        return std::nullopt;
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto known = entries_.constFind(path);
    if (known != entries_.cend() && known->size == now->size && known->modified == now->modified)
        return known->gainDb;
    const auto queued = queued_.constFind(path);
    if (queued != queued_.cend() && queued->size == now->size && queued->modified == now->modified)
        return std::nullopt;
    queued_.insert(path, *now);
    pool_.start([this, path, file = *now] { measure(path, file); });
    return std::nullopt;
}

void LoudnessCache::waitForIdle() {
    pool_.waitForDone();
}

void LoudnessCache::measure(const QString& path, const Entry& file) {
    if (cancelled_.load())
        return;
    measurements_.fetch_add(1);
    const std::optional<double> gain = measureMatchingGainDb(path, &cancelled_);
    QByteArray lines;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queued_.remove(path);
        if (!gain)
            return; // plays unadjusted; asked for again, it is measured again
        entries_.insert(path, Entry{file.size, file.modified, *gain});
        lines = cacheText();
    }
    // Outside the lock, so a Play that asks for a gain never waits for the disk.
    // Only this one thread writes. A cache that cannot be written costs only a
    // measuring at the next start.
    writeFileAtomically(cacheFile_, lines);
}

// Lines that cannot be read are left out: their files are measured again.
void LoudnessCache::read() {
    const QStringList lines = QString::fromUtf8(readRegularFile(cacheFile_, kMaxCacheBytes).bytes)
                                  .split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 4)
            continue;
        bool sizeOk = false;
        bool modifiedOk = false;
        bool gainOk = false;
        const Entry entry{fields[0].toLongLong(&sizeOk), fields[1].toLongLong(&modifiedOk),
                          fields[2].toDouble(&gainOk)};
        const QString path = fields.mid(3).join(QLatin1Char('\t'));
        if (sizeOk && modifiedOk && gainOk && std::isfinite(entry.gainDb) && !path.isEmpty())
            entries_.insert(path, entry);
    }
}

// Called with mutex_ held.
QByteArray LoudnessCache::cacheText() const {
    QByteArray bytes;
    for (auto entry = entries_.cbegin(); entry != entries_.cend(); ++entry)
        bytes += cacheLine(entry.key(), entry->size, entry->modified, entry->gainDb);
    return bytes;
}

} // namespace trelvan
