/*
 * Decodes a compressed clip piece by piece into a sliding window of stereo float frames. Ensure
 * drives it: it opens the decoder on first use, seeks or skips when the request lies away from the
 * window, moves the frames worth keeping to the front and decodes up to the last one asked for.
 * The window covers frames winStart_ up to but not including winStart_ + winCount_, and newly
 * decoded frames join at its end, so decoder position and both fields have to move together.
 */
#include "platform/audio/VorbisStream.h"

#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace Plat {

VorbisStream::VorbisStream(AudioClipPtr clip)
    : clip_(std::move(clip)), arena_(ArenaBytes), window_(static_cast<std::size_t>(WindowFrames) * 2, 0.0f)
{
}

VorbisStream::~VorbisStream()
{
    // The decoder lives inside arena_ and reads from the clip's bytes, so it is closed here,
    // before the members are destroyed.
    if (vorbis_) stb_vorbis_close(vorbis_);
}

bool VorbisStream::Open()
{
    if (vorbis_) return true;
    // A failed open is remembered, so later calls return at once instead of parsing the headers
    // again.
    if (failed_ || !clip_) return false;
    stb_vorbis_alloc alloc{arena_.data(), static_cast<int>(arena_.size())};
    int error = 0;
    const auto& bytes = clip_->encoded();
    vorbis_ = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc);
    if (!vorbis_) failed_ = true;
    winStart_ = 0;
    winCount_ = 0;
    return vorbis_ != nullptr;
}

bool VorbisStream::Seek(std::int64_t frame)
{
    winStart_ = frame;
    winCount_ = 0;
    if (frame == 0) return stb_vorbis_seek_start(vorbis_) != 0;
    return stb_vorbis_seek(vorbis_, static_cast<unsigned>(frame)) != 0;
}

bool VorbisStream::Ensure(std::int64_t first, std::int64_t last)
{
    if (!Open()) return false;
    const std::int64_t total = clip_->samples();
    if (last >= total) last = total - 1;
    if (first < 0) first = 0;
    if (last < first) return true;
    // One past the last decoded frame, which is where the decoder continues.
    const std::int64_t decoded = winStart_ + winCount_;
    // Backwards, or far ahead: seek. Just ahead: keep decoding.
    if (first < winStart_ || first > decoded + WindowFrames) {
        if (!Seek(first)) {
            failed_ = true;
            return false;
        }
    }
    if (last < winStart_ + winCount_) return true;
    // Drop what lies before first, keeping the window's start at first.
    if (first > winStart_) {
        const std::int64_t keep = winStart_ + winCount_ > first ? winStart_ + winCount_ - first : 0;
        // The kept frames can overlap their new place, hence memmove.
        if (keep > 0)
            std::memmove(window_.data(), window_.data() + (first - winStart_) * 2,
                         static_cast<std::size_t>(keep) * 2 * sizeof(float));
        // With frames 0 to 8191 held and first at 10000, 1808 frames are decoded and dropped,
        // which avoids a seek.
        if (keep == 0 && winStart_ + winCount_ < first) {
            // A gap to skip: decode into the window and drop it.
            std::int64_t skip = first - (winStart_ + winCount_);
            while (skip > 0) {
                const int want = static_cast<int>(skip < WindowFrames ? skip : WindowFrames);
                // The length argument counts floats, the result counts frames, so only the request
                // is doubled.
                const int got = stb_vorbis_get_samples_float_interleaved(vorbis_, 2, window_.data(), want * 2);
                if (got <= 0) break;
                skip -= got;
            }
        }
        winStart_ = first;
        winCount_ = keep;
    }
    while (winStart_ + winCount_ <= last) {
        const std::int64_t room = WindowFrames - winCount_;
        // The window is full: a span longer than WindowFrames is cut off here.
        if (room <= 0) break;
        const int got = stb_vorbis_get_samples_float_interleaved(
            vorbis_, 2, window_.data() + winCount_ * 2, static_cast<int>(room * 2));
        if (got <= 0) {
            // The stream ended before its stated length: the rest is silence.
            const std::int64_t fill = last - (winStart_ + winCount_) + 1;
            const std::int64_t n = fill < room ? fill : room;
            std::memset(window_.data() + winCount_ * 2, 0, static_cast<std::size_t>(n) * 2 * sizeof(float));
            winCount_ += n;
            break;
        }
        winCount_ += got;
    }
    return true;
}

}  // namespace Plat
