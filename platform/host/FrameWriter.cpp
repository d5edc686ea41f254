/*
 * Hands frames from the submitting thread to worker threads by passing slot indices between two
 * lists. An index moves from idle_ to queue_ in Submit and back to idle_ in Work, and while it is
 * in neither list one thread alone owns that slot, so pixels are copied and files encoded without
 * the mutex. The mutex guards the lists, busy_, stopping_ and the first and last frame numbers,
 * while the two counts are atomic.
 */
#include "platform/host/FrameWriter.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Plat {

FrameWriter::FrameWriter(int workers, int buffers)
{
    const int w = std::max(workers, 1);
    // A worker holds one slot while it writes, so fewer slots than workers would leave some idle.
    // For example, 4 workers and 2 buffers give 4 slots.
    const int b = std::max(buffers, w);
    slots_.resize(static_cast<std::size_t>(b));
    // An index is in one list at most, so this capacity is enough and later pushes never
    // reallocate.
    queue_.reserve(slots_.size());
    idle_.reserve(slots_.size());
    for (std::size_t i = slots_.size(); i-- > 0;) idle_.push_back(i);
    // Threads start last, because Work uses the slots and lists at once.
    workers_.reserve(static_cast<std::size_t>(w));
    for (int i = 0; i < w; ++i) workers_.emplace_back([this] { Work(); });
}

FrameWriter::~FrameWriter()
{
    Finish();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& t : workers_) t.join();
}

bool FrameWriter::Submit(int frame, const std::string& path, const ImageData& pixels)
{
    if (pixels.width < 1 || pixels.height < 1 ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
        Log::Error("[Host] Frame {} not written: {} bytes are no {} x {} RGBA image", path, pixels.rgba.size(),
                   pixels.width, pixels.height);
        ++lost_;
        return false;
    }
    std::unique_lock lock(mutex_);
    free_.wait(lock, [this] { return !idle_.empty(); });
    // Taking the index under the lock is what makes the slot exclusive. slots_ is never resized
    // after the constructor, so the reference below stays valid without the lock.
    const std::size_t i = idle_.back();
    idle_.pop_back();
    lock.unlock();
    // The slot is this thread's until it is queued; the copies reuse the
    // slot's storage.
    Slot& slot = slots_[i];
    slot.path.assign(path);
    slot.frame = frame;
    slot.image.width = pixels.width;
    slot.image.height = pixels.height;
    slot.image.rgba.assign(pixels.rgba.begin(), pixels.rgba.end());
    lock.lock();
    queue_.push_back(i);
    lock.unlock();
    work_.notify_one();
    return true;
}

void FrameWriter::Finish()
{
    std::unique_lock lock(mutex_);
    // busy_ is needed as well as the queue, since a worker removes the index before it starts
    // writing.
    free_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

int FrameWriter::firstWritten() const
{
    std::lock_guard lock(mutex_);
    return firstWritten_;
}

int FrameWriter::lastWritten() const
{
    std::lock_guard lock(mutex_);
    return lastWritten_;
}

void FrameWriter::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, nothing left
        const std::size_t i = queue_.front();
        queue_.erase(queue_.begin());
        ++busy_;
        lock.unlock();
        const Slot& slot = slots_[i];
        const bool ok = ImageFile::WritePng(slot.path, slot.image.width, slot.image.height, slot.image.rgba);
        lock.lock();
        if (ok) {
            ++written_;
            if (firstWritten_ < 0 || slot.frame < firstWritten_) firstWritten_ = slot.frame;
            if (lastWritten_ < 0 || slot.frame > lastWritten_) lastWritten_ = slot.frame;
        } else {
            ++lost_;
        }
        // The counts change before busy_ drops, under the same lock, so Finish cannot return ahead
        // of them.
        --busy_;
        idle_.push_back(i);
        // Submit and Finish both wait on free_ with different conditions, so waking a single
        // thread could pick the wrong one.
        free_.notify_all();
    }
}

}  // namespace Plat
