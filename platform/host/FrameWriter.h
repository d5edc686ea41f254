#pragma once
// Plat::FrameWriter: writes rendered frames as PNG files on worker threads,
// so that the frame loop keeps its pace while the files are encoded.
//
// Submit copies the pixels into one of a few reused buffers and returns; a
// worker encodes and writes the file (ImageFile::WritePng). When every
// buffer is still being written, Submit waits for one to come free, so a
// slow disk slows the loop instead of filling the memory. Finish waits until
// every submitted frame is written or has failed; the counts are final then.
// A failed write is logged by the encoder with its reason ("[Image] <path>:
// could not be written: <reason>") and counted as lost.
//
// Submit and Finish from one thread (the frame loop's); the counts may be
// read from any thread. The destructor finishes.

#include "platform/gfx/draw/ImageFile.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Plat {

class FrameWriter {
public:
    // At least one worker and one buffer; the buffers are never fewer than
    // the workers.
    explicit FrameWriter(int workers = 2, int buffers = 4);
    ~FrameWriter();
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    // Queues frame number `frame` for writing to `path`; false (logged) when
    // the image is no width x height RGBA image, which counts as lost.
    bool Submit(int frame, const std::string& path, const ImageData& pixels);
    // Waits for every queued frame.
    void Finish();

    int written() const { return written_.load(); }
    int lost() const { return lost_.load(); }
    // The lowest and highest frame numbers written; -1 before any.
    int firstWritten() const;
    int lastWritten() const;

private:
    struct Slot {
        ImageData image;
        std::string path;
        int frame = 0;
    };

    void Work();

    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable free_;
    std::vector<Slot> slots_;
    std::vector<std::size_t> queue_;  // slots waiting, oldest first
    std::vector<std::size_t> idle_;   // slots free to fill
    int busy_ = 0;                    // slots taken by a worker
    bool stopping_ = false;
    int firstWritten_ = -1;
    int lastWritten_ = -1;
    std::atomic<int> written_{0};
    std::atomic<int> lost_{0};
    std::vector<std::thread> workers_;
};

}  // namespace Plat
