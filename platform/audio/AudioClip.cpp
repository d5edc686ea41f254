/*
 * Turns sound bytes or raw floats into a clip, or logs an error and returns null. FromEncoded
 * picks the path by the leading signature: WAVE goes through FromWave, which converts every sample
 * to float and ends in FromSamples, while Ogg Vorbis has its headers read and its bytes kept as
 * they are. The fields are filled before the pointer is returned, and nothing here changes them
 * afterwards.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"

#include <cstring>

namespace Plat {

namespace {

// Built byte by byte, so neither alignment nor the host's byte order matters. The top byte is
// widened first, since 0x80 or more shifted by 24 would not fit an int. The caller guarantees four
// readable bytes.
std::uint32_t Le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Taking 64 bits lets both an int and an unsigned 32-bit header rate arrive without wrapping. Both
// limits are accepted.
bool RateOk(std::int64_t rate) { return rate >= AudioClip::MinRate && rate <= AudioClip::MaxRate; }

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<float> interleaved)
{
    // Must come first, because the channel count is the divisor below.
    if (!RateOk(frequency) || (channels != 1 && channels != 2)) {
        Log::Error("[Audio] Clip [{}] refused: {} Hz, {} channels", name, frequency, channels);
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->kind_ = Kind::Samples;
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    // Drops an incomplete last frame: 7 floats in stereo give 3 frames, and the buffer is cut to
    // 6.
    clip->frames_ = static_cast<std::int64_t>(interleaved.size() / static_cast<std::size_t>(channels));
    interleaved.resize(static_cast<std::size_t>(clip->frames_) * static_cast<std::size_t>(channels));
    clip->pcm_ = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromEncoded(std::string name, std::vector<std::uint8_t> bytes)
{
    // A WAVE signature needs 12 bytes, as the second tag sits at offset 8, after the RIFF size,
    // which is not checked.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return FromWave(std::move(name), bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        int rate = 0, channels = 0;
        std::int64_t frames = 0;
        if (!ReadVorbisHeaders(bytes, rate, channels, frames)) {
            Log::Error("[Audio] Clip [{}] refused: not a readable Ogg Vorbis stream", name);
            return nullptr;
        }
        auto clip = std::shared_ptr<AudioClip>(new AudioClip());
        clip->name_ = std::move(name);
        clip->kind_ = Kind::Vorbis;
        clip->frequency_ = rate;
        clip->channels_ = channels > 2 ? 2 : channels;
        clip->frames_ = frames;
        clip->encoded_ = std::move(bytes);
        return clip;
    }
    Log::Error("[Audio] Clip [{}] refused: neither WAVE nor Ogg Vorbis", name);
    return nullptr;
}

bool AudioClip::ReadVorbisHeaders(const std::vector<std::uint8_t>& bytes, int& frequency, int& channels,
                                  std::int64_t& frames)
{
    // First page: the identification packet ("\x01vorbis", version, channels, rate).
    const std::size_t n = bytes.size();
    if (n < 27 || std::memcmp(bytes.data(), "OggS", 4) != 0) return false;
    const std::size_t segments = bytes[26];
    const std::size_t body = 27 + segments;
    // The fields read below end at id + 15, so 16 bytes must follow the segment table.
    if (body + 16 > n) return false;
    const std::uint8_t* id = bytes.data() + body;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || Le32(id + 7) != 0) return false;
    channels = id[11];
    const std::uint32_t rate = Le32(id + 12);
    if (channels < 1 || !RateOk(rate)) return false;
    frequency = static_cast<int>(rate);
    // Last page: its granule position is the stream's length in frames.
    if (n < 27 + 14) return false;
    // Searches backwards, so the first page accepted is the last one in the stream with a positive
    // position.
    for (std::size_t i = n - 14; i-- > 0;) {
        if (bytes[i] == 'O' && std::memcmp(bytes.data() + i, "OggS", 4) == 0 && i + 14 <= n) {
            std::int64_t g = 0;
            // Little-endian, so the highest byte goes in first: 80 BB followed by six zeros gives
            // 48000, one second at 48 kHz.
            for (int b = 7; b >= 0; --b) g = (g << 8) | bytes[i + 6 + static_cast<std::size_t>(b)];
            if (g <= 0) continue;  // a page where no packet ends
            frames = g;
            return true;
        }
    }
    return false;
}

std::shared_ptr<AudioClip> AudioClip::FromWave(std::string name, const std::vector<std::uint8_t>& bytes)
{
    const std::size_t n = bytes.size();
    std::size_t at = 12;
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    // Walks the chunks after the 12-byte RIFF header. The condition guarantees a full chunk
    // header, so the subtraction for avail cannot wrap.
    while (at + 8 <= n) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = Le32(chunk + 4);
        const std::size_t avail = n - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= avail) {
            format = Le16(chunk + 8);
            channels = Le16(chunk + 10);
            rate = Le32(chunk + 12);
            bits = Le16(chunk + 22);
            if (format == 0xFFFE && size >= 40) format = Le16(chunk + 8 + 24);  // extensible: the sub-format
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size <= avail ? size : avail;  // a truncated last chunk keeps what is there
            // The walk ends here, so a format chunk is only seen if it comes before the data.
            break;
        }
        if (size > avail) break;
        // Chunks are padded to even length: a size of 5 advances by 14.
        at += 8 + size + (size & 1);
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    // Past this point bits and channels are nonzero, so the divisions below are valid.
    if (!data || (!pcm && !flt) || (channels != 1 && channels != 2) || !RateOk(rate)) {
        Log::Error("[Audio] Clip [{}] refused: unsupported WAVE (format {}, {} bits, {} channels, {} Hz)", name, format,
                   bits, channels, rate);
        return nullptr;
    }
    const std::size_t bytesPer = static_cast<std::size_t>(bits / 8);
    // Rounds down to whole frames: 11 bytes of 16-bit stereo give 5 samples, then 2 frames, so 4
    // samples.
    const std::size_t count = dataSize / bytesPer / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + i * bytesPer;
        float v = 0;
        if (flt) {
            std::memcpy(&v, p, 4);
            if (!(v == v)) v = 0;  // NaN
        } else if (bits == 8) {
            // 8-bit WAVE is unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
            v = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<std::int16_t>(Le16(p)) / 32768.0f;
        } else if (bits == 24) {
            // Placed in the upper three bytes and shifted back, so the sign bit is carried down:
            // FF FF FF becomes -1, not 16777215.
            const std::int32_t s = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (std::uint32_t(p[2]) << 24)) >> 8;
            v = static_cast<float>(s) / 8388608.0f;
        } else {
            // Divided as double, which holds every 32-bit integer exactly, so rounding happens
            // only in the cast to float.
            v = static_cast<float>(static_cast<std::int32_t>(Le32(p)) / 2147483648.0);
        }
        out[i] = v;
    }
    return FromSamples(std::move(name), static_cast<int>(rate), channels, std::move(out));
}

}  // namespace Plat
