#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace trelvan {

// Writes one file atomically on a thread of its own, so that a slow disk (a
// USB stick syncing) never holds the window. Only the newest bytes waiting
// are written: a file that is replaced often needs only its last state.
class LatestFileWriter {
public:
    explicit LatestFileWriter(QString path);
    // Waits for the write in progress and drops what waits.
    ~LatestFileWriter();
    LatestFileWriter(const LatestFileWriter&) = delete;
    LatestFileWriter& operator=(const LatestFileWriter&) = delete;

    // Hands `bytes` over to be written; returns at once.
    void write(QByteArray bytes);
    // Waits until nothing waits or is being written.
    void flush();
    // Whether the last finished write failed (the file then holds what it
    // held before); cleared by reading it.
    bool takeFailure();
    // The writes that succeeded.
    int writes() const;

private:
    void run();

    const QString path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<QByteArray> waiting_;
    bool writing_ = false;
    bool failed_ = false;
    bool stopping_ = false;
    int writes_ = 0;
    std::thread thread_; // last: it starts with every member in place
};

} // namespace trelvan
