#pragma once
// Plat::AudioClip: one sound, immutable once made and shared between the
// main thread and the mixer. Either decoded samples (interleaved float,
// one or two channels) or an Ogg Vorbis stream kept encoded and decoded by
// the mixer while it plays (see VorbisStream), so that a long track costs
// its file size in memory and no decode time on the main thread.
//
// FromEncoded reads what a sound package holds: RIFF WAVE (PCM 8, 16, 24
// or 32 bit, or 32-bit float; one or two channels) is decoded into samples,
// Ogg Vorbis is kept encoded, and only its headers are read (rate,
// channels, length from the last page's granule position). Bytes come from
// outside: anything else, a truncated header, more than two channels (WAVE)
// or a rate outside 8 kHz..192 kHz gives null with a logged "[Audio] ..."
// error; nothing throws.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {

class AudioClip {
public:
    enum class Kind { Samples = 0, Vorbis = 1 };
    static constexpr int MinRate = 8000;
    static constexpr int MaxRate = 192000;

    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<float> interleaved);
    static std::shared_ptr<AudioClip> FromEncoded(std::string name, std::vector<std::uint8_t> bytes);

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    int frequency() const { return frequency_; }
    // Channels the mixer reads: 1 or 2 (a Vorbis stream with more is mixed
    // down to two by the decoder).
    int channels() const { return channels_; }
    std::int64_t samples() const { return frames_; }
    // Seconds of one pass.
    float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0; }

    // Decoded samples (Samples kind), frames x channels.
    const float* data() const { return pcm_.data(); }
    // The encoded stream (Vorbis kind).
    const std::vector<std::uint8_t>& encoded() const { return encoded_; }

    // Reads a Vorbis stream's headers; false when they are not Ogg Vorbis.
    static bool ReadVorbisHeaders(const std::vector<std::uint8_t>& bytes, int& frequency, int& channels,
                                  std::int64_t& frames);

private:
    AudioClip() = default;
    static std::shared_ptr<AudioClip> FromWave(std::string name, const std::vector<std::uint8_t>& bytes);

    std::string name_;
    Kind kind_ = Kind::Samples;
    int frequency_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    std::vector<float> pcm_;
    std::vector<std::uint8_t> encoded_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Plat
