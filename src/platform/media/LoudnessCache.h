#pragma once

#include <QHash>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <mutex>
#include <optional>

namespace trelvan {

// The gain in dB that brings the sound file at `path` to the common target
// loudness, from its integrated loudness; decoded as fast as it can be, on
// the calling thread. None when the file does not decode. The gain is kept
// within ±kMaxMatchingGainDb, so a nearly silent file is not blown up.
// `cancelled`, when set, ends the measuring early (none then).
inline constexpr double kMaxMatchingGainDb = 20.0;
std::optional<double> measureMatchingGainDb(const QString& path,
                                            const std::atomic<bool>* cancelled = nullptr);

// The matching gains of sound files, each measured once in the background and
// kept in a cache file (one line a file: size, time of last change, gain, path)
// that survives a restart. A file whose size or time of change differs from
// its line is measured again.
class LoudnessCache {
public:
    explicit LoudnessCache(QString cacheFile);
    // Ends a measuring that runs and waits for it: no decoder outlives the cache.
    ~LoudnessCache();
    LoudnessCache(const LoudnessCache&) = delete;
    LoudnessCache& operator=(const LoudnessCache&) = delete;

    // The gain of `path` when it is known for the file as it is now; else none,
    // and the file is queued for measuring. Never waits for a measuring.
    std::optional<double> gainDb(const QString& path);
    // Waits until every queued file is measured (for tests and the end of a run).
    void waitForIdle();
    // How many files were decoded for measuring since the cache was made.
    int measurements() const { return measurements_.load(); }

private:
    struct Entry {
        qint64 size = 0;
        qint64 modified = 0; // ms since the epoch
        double gainDb = 0.0;
    };

    void read();
    void measure(const QString& path, const Entry& file);
    QByteArray cacheText() const;
    static std::optional<Entry> fileState(const QString& path);

    const QString cacheFile_;
    std::mutex mutex_;
    QHash<QString, Entry> entries_;
    QHash<QString, Entry> queued_; // the file states queued for measuring
    std::atomic<bool> cancelled_{false};
    std::atomic<int> measurements_{0};
    QThreadPool pool_; // one measuring at a time, beside the playing music
};

} // namespace trelvan
