/*
 * Runs writeFileAtomically on one worker thread fed through a single waiting slot. write puts
 * bytes into the slot, replacing any not yet taken, and run takes them out and writes them with
 * the mutex released. writing_, failed_ and writes_ are shared under mutex_, and idle_ wakes flush
 * each time a write ends.
 */
#include "platform/files/LatestFileWriter.h"

#include "platform/files/AtomicFile.h"

namespace trelvan {

LatestFileWriter::LatestFileWriter(QString path)
    : path_(std::move(path)), thread_([this] { run(); }) {}

LatestFileWriter::~LatestFileWriter() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Pending bytes are dropped, not written; a write already running still finishes before
        // join returns.
        waiting_.reset();
    }
    wake_.notify_one();
    thread_.join();
}

void LatestFileWriter::write(QByteArray bytes) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_ = std::move(bytes);
    }
    wake_.notify_one();
}

void LatestFileWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

bool LatestFileWriter::takeFailure() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(failed_, false);
}

int LatestFileWriter::writes() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return writes_;
}

void LatestFileWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_; });
        if (stopping_)
            break;
        const QByteArray bytes = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        const bool written = writeFileAtomically(path_, bytes);
        lock.lock();
        writing_ = false;
        failed_ = !written;
        writes_ += written ? 1 : 0;
        idle_.notify_all();
    }
    idle_.notify_all();
}

} // namespace trelvan
