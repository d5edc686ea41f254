/*
 * Checks that AudioClip turns encoded bytes into a clip with the right format and sample values,
 * and refuses input it cannot use. WAVE input is built in memory by Wave, so each test picks its
 * own header fields, while Ogg Vorbis input is read from a fixture file by ReadFixture.
 */
#include "platform/audio/AudioClip.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace Plat {
namespace {

// Builds a WAVE file of one 16-byte format chunk and one data chunk. The fields are written as
// given, without checks, so that tests can also make headers that must be refused.
std::vector<std::uint8_t> Wave(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) {
        // Lowest byte first, as WAVE stores its numbers.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for the WAVE tag, 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(static_cast<std::uint16_t>(format));
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz, 2 channels and 16 bits give 176400 and 4.
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Returns an empty vector when the file cannot be opened, which a test then sees as a refused
// clip.
std::vector<std::uint8_t> ReadFixture(const char* name)
{
    std::vector<std::uint8_t> bytes;
    FILE* f = std::fopen((std::string(CAELIX_SOURCE_DIR "/platform/audio/tests/data/") + name).c_str(), "rb");
    if (!f) return bytes;
    // An int, so that EOF stays apart from the byte 0xFF.
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
    return bytes;
}

TEST(AudioClip, DecodesWaveSamplesOfEachWidth)
{
    // 16-bit stereo: -32768, 16384 | 0, 32767
    auto clip = AudioClip::FromEncoded("w16", Wave(1, 2, 44100, 16, {0x00, 0x80, 0x00, 0x40, 0, 0, 0xFF, 0x7F}));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_FLOAT_EQ(clip->data()[0], -1.0f);
    EXPECT_FLOAT_EQ(clip->data()[1], 0.5f);
    // 32767 / 32768 falls just short of 1, hence the tolerance.
    EXPECT_NEAR(clip->data()[3], 1.0f, 1e-4);
    // 8-bit WAVE samples are unsigned with silence at 128, unlike the wider signed ones.
    auto c8 = AudioClip::FromEncoded("w8", Wave(1, 1, 8000, 8, {0, 128, 255}));
    ASSERT_NE(c8, nullptr);
    EXPECT_FLOAT_EQ(c8->data()[0], -1.0f);
    EXPECT_FLOAT_EQ(c8->data()[1], 0.0f);
    // The bytes make 0xC00000, which is -4194304 as a signed 24-bit number; divided by 8388608
    // that is -0.5.
    auto c24 = AudioClip::FromEncoded("w24", Wave(1, 1, 8000, 24, {0, 0, 0xC0}));  // -0.5
    ASSERT_NE(c24, nullptr);
    EXPECT_FLOAT_EQ(c24->data()[0], -0.5f);
    float f = 0.25f;
    std::vector<std::uint8_t> fb(4);
    std::memcpy(fb.data(), &f, 4);
    auto cf = AudioClip::FromEncoded("wf", Wave(3, 1, 48000, 32, fb));
    ASSERT_NE(cf, nullptr);
    EXPECT_FLOAT_EQ(cf->data()[0], 0.25f);
    EXPECT_NEAR(cf->length(), 1.0f / 48000, 1e-7);
}

TEST(AudioClip, ReadsOggVorbisHeadersAndKeepsTheStreamEncoded)
{
    auto mono = AudioClip::FromEncoded("m", ReadFixture("tone_880_mono.ogg"));
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->kind(), AudioClip::Kind::Vorbis);
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->frequency(), 44100);
    // Half a second at 44100 Hz, known without decoding the stream.
    EXPECT_EQ(mono->samples(), 22050);
    EXPECT_EQ(mono->name(), "m");
}

TEST(AudioClip, RefusesWhatItCannotRead)
{
    Testing::LogCapture log;
    auto ogg = ReadFixture("tone_880_mono.ogg");
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'R', 'I', 'F', 'F'},
        Wave(1, 3, 44100, 16, {0, 0, 0, 0, 0, 0}),  // three channels
        Wave(1, 1, 1000, 16, {0, 0}),              // rate too low
        Wave(2, 1, 44100, 4, {0, 0}),              // ADPCM
        Wave(1, 1, 44100, 16, {}),                 // fine but empty
        std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 30),
        {'O', 'g', 'g', 'S', 0, 2, 0},
        {'I', 'D', '3', 4},
    };
    int refused = 0;
    // Each comparison adds 0 or 1, so the sum counts the refusals: 8 of the 9 inputs.
    for (const auto& b : bad) refused += AudioClip::FromEncoded("x", b) == nullptr;
    EXPECT_EQ(refused, static_cast<int>(bad.size()) - 1);  // the empty WAVE is a clip of length 0
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Audio] Clip [x] refused: neither WAVE nor Ogg Vorbis"));
}

}  // namespace
}  // namespace Plat
