#pragma once
// Plat::VorbisStream: the decoder of one playing Ogg Vorbis clip. Made on
// the main thread with all its memory (the decoder's arena and a window of
// decoded frames), then used only by the mixer's thread, where opening,
// decoding and seeking allocate nothing. The window holds a run of decoded
// frames that the mixer reads like decoded samples.

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <vector>

struct stb_vorbis;

namespace Plat {

class VorbisStream {
public:
    // Frames the window holds; the mixer asks for less than half of it at once.
    static constexpr int WindowFrames = 8192;
    // The decoder's arena; a stream needing more fails to open (logged once
    // by the mixer as silence).
    static constexpr int ArenaBytes = 1 << 20;

    explicit VorbisStream(AudioClipPtr clip);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // Makes frames [first, last] readable through Frames(); false when the
    // stream cannot be opened or decoded (the rest then reads as silence).
    bool Ensure(std::int64_t first, std::int64_t last);
    // Frame i (within the ensured span) is window() + (i - windowStart()) * 2:
    // always two channels (a mono stream's second channel reads 0).
    const float* window() const { return window_.data(); }
    std::int64_t windowStart() const { return winStart_; }
    bool failed() const { return failed_; }

private:
    bool Open();
    bool Seek(std::int64_t frame);

    AudioClipPtr clip_;
    stb_vorbis* vorbis_ = nullptr;
    std::vector<char> arena_;
    std::vector<float> window_;  // always two channels
    std::int64_t winStart_ = 0;
    std::int64_t winCount_ = 0;
    bool failed_ = false;
};

}  // namespace Plat
