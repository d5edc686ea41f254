// Image files (decoded through stb, encoded through libpng) and
// camera-facing quad meshes.

#include "platform/gfx/draw/CameraQuads.h"
#include "platform/gfx/draw/ImageFile.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace Plat {
namespace {

TEST(ImageFile, PngRoundTripKeepsBottomRowFirst)
{
    Testing::TestHost host;
    // 2 x 3: bottom row red, green; middle blue, white; top black, clear.
    const std::vector<std::uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                                            255, 255, 255, 255, 0, 0,   0, 255, 0, 0, 0,   0};
    std::filesystem::create_directories(host.dataFolder());
    const std::string path = (host.dataFolder() / "round.png").string();
    ASSERT_TRUE(ImageFile::WritePng(path, 2, 3, rgba));
    ImageData back;
    ASSERT_TRUE(ImageFile::Load(path, back));
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, rgba);

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ImageData decoded;
    ASSERT_TRUE(ImageFile::Decode(bytes, decoded));
    EXPECT_EQ(decoded.rgba, rgba);
}

TEST(ImageFile, BadInputIsLoggedAndRefused)
{
    Testing::TestHost host;
    Testing::LogCapture log;
    ImageData out;
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(ImageFile::Decode(junk, out));
    EXPECT_FALSE(ImageFile::Decode({}, out));
    EXPECT_FALSE(ImageFile::Load((host.dataFolder() / "missing.png").string(), out));
    // A PNG header claiming 100000 x 1 pixels is refused before decoding.
    const std::vector<std::uint8_t> huge = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0,
                                            13,   'I', 'H', 'D', 'R',  0,    1,    0x86, 0xA0, 0, 0,
                                            0,    1,   8,   6,   0,    0,    0,    0,    0,    0, 0};
    EXPECT_FALSE(ImageFile::Decode(huge, out));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Image] Size 100000 x 1 outside 1 .. 16384")) << log.Dump();
    EXPECT_FALSE(ImageFile::WritePng((host.dataFolder() / "short.png").string(), 2, 2, junk));
    EXPECT_EQ(log.Count(LogLevel::Error), 5u) << log.Dump();
    EXPECT_EQ(out.width, 0);
}

TEST(ImageFile, KindsOtherThanPngAndJpegNeverReachTheDecoder)
{
    Testing::LogCapture log;
    ImageData out;
    // A greyscale PNM header whose width overflows the decoder's integer
    // reader (found by the fuzz target), a BMP and a GIF signature.
    const std::string pnm = "P5" + std::string(70, '1') + "5#\n#\n5!:";
    const std::string bmp("BM\x36\0\0\0\0\0\0\0\x36\0\0\0", 14);
    const std::string gif("GIF89a\1\0\1\0", 10);
    for (const std::string& bytes : {pnm, bmp, gif}) {
        EXPECT_FALSE(ImageFile::Decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), out));
        EXPECT_EQ(out.width, 0);
    }
    // A JPEG whose Huffman table lists more than 256 codes (the decoder's
    // table builder would write past its tables; found by the fuzz target).
    const std::vector<std::uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                            0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xc4,
                                            0xa8, 0xff, 0x01, 0x00, 0xff, 0x0a, 0xa1};
    EXPECT_FALSE(ImageFile::Decode(jpeg, out));
    EXPECT_EQ(log.Count(LogLevel::Error, "[Image] Bytes are not a PNG or JPEG image"), 4u) << log.Dump();
}

// Noise hardly compresses: the encoder needs more than the buffer it is
// first given and must still give back every pixel.
TEST(ImageFile, EncodesImagesThatDoNotCompress)
{
    Testing::TestHost host;
    std::vector<std::uint8_t> rgba(96 * 64 * 4);
    std::uint32_t x = 12345;
    for (std::uint8_t& b : rgba) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(ImageFile::EncodePng(96, 64, rgba, png));
    EXPECT_GT(png.size(), rgba.size() / 2);
    ImageData back;
    ASSERT_TRUE(ImageFile::Decode(png, back));
    EXPECT_EQ(back.width, 96);
    EXPECT_EQ(back.height, 64);
    EXPECT_EQ(back.rgba, rgba);
}

// A full disk (a file that takes no bytes) and a missing folder: the reason
// is logged and nothing is left behind.
TEST(ImageFile, FailedWriteSaysWhyAndLeavesNoFile)
{
    Testing::TestHost host;
    Testing::LogCapture log;
    std::filesystem::create_directories(host.dataFolder());
    const std::filesystem::path full = host.dataFolder() / "full.png";
    std::filesystem::create_symlink("/dev/full", full);
    const std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
    EXPECT_FALSE(ImageFile::WritePng(full.string(), 4, 4, rgba));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[Image] " + full.string() + ": could not be written: No space left on device"))
        << log.Dump();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(full)));

    const std::filesystem::path nowhere = host.dataFolder() / "no-such-folder" / "frame.png";
    EXPECT_FALSE(ImageFile::WritePng(nowhere.string(), 4, 4, rgba));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Image] " + nowhere.string() + ": could not be written: No such file or directory"))
        << log.Dump();
}

TEST(CameraQuads, CornersHoldScreenOffsetsAroundTheCentre)
{
    MeshData d;
    CameraQuads::Append(d, {1.0f, 2.0f, 3.0f}, {2.0f, 4.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    CameraQuads::Append(d, {0.0f, 0.0f, 0.0f}, {2.0f, 4.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f}, 90.0f);
    ASSERT_EQ(d.vertices.size(), 8u);
    ASSERT_EQ(d.indices.size(), 12u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.vertices[i], (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(d.normals[0], (Vector3{-1.0f, -2.0f, 0.0f}));
    EXPECT_EQ(d.normals[3], (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(d.uv[3], (Vector2{1.0f, 1.0f}));
    // Turned a quarter counter-clockwise: the bottom-left corner goes to
    // the bottom-right.
    EXPECT_NEAR(d.normals[4].x, 2.0f, 1e-5f);
    EXPECT_NEAR(d.normals[4].y, -1.0f, 1e-5f);
    for (std::size_t i = 6; i < 12; ++i) EXPECT_GE(d.indices[i], 4u);

    MeshData bad;
    CameraQuads::Append(bad, {}, {std::numeric_limits<float>::infinity(), 1.0f}, Color{});
    EXPECT_EQ(bad.normals[0].x, 0.0f);
    CameraQuads::Clear(d);
    EXPECT_TRUE(d.vertices.empty() && d.indices.empty());
}

}  // namespace
}  // namespace Plat
