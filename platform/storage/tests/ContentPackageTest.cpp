/*
 * Builds small archives with the package writer and reads them back, from memory or through a
 * worker request on a temporary file. The tests separate two levels of failure. A broken archive
 * or manifest gives no package at all, while a damaged entry or an undecodable texture fails alone
 * and leaves its neighbours loadable. Requests are waited on before their results are read.
 */
#include "platform/storage/ContentPackage.h"
#include "platform/storage/PackageRequests.h"
#include "platform/storage/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Plat::ContentPackage;
using Plat::ContentPackageWriter;
using Plat::PackageAssetType;

// Has the signature stb expects of a write callback; ctx must point to the output vector.
// Inserting at the end keeps the bytes of earlier calls.
void Append(void* ctx, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A 2 x 2 PNG: top row red, green; bottom row blue, white.
std::vector<std::uint8_t> TinyPng()
{
    const std::uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::vector<std::uint8_t> out;
    // The flip flag is global to stb, so it is set here to make the first row of px the top of the
    // picture whatever ran before.
    stbi_flip_vertically_on_write(0);
    stbi_write_png_to_func(&Append, &out, 2, 2, 4, px, 8);
    return out;
}

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(ContentPackage, ReadsAssetsInManifestOrderAndDecodesTexturesBottomRowFirst)
{
    ContentPackageWriter w;
    w.Add("dif_2_0", PackageAssetType::Texture, "faces/dif_2_0.png", TinyPng());
    w.Add("layout", PackageAssetType::Json, "layout.json", Bytes(R"({"a":1})"), true);
    auto pkg = ContentPackage::OpenBytes(w.ToBytes(), "test");
    ASSERT_NE(pkg, nullptr);
    ASSERT_EQ(pkg->assets().size(), 2u);
    EXPECT_EQ(pkg->assets()[0].name, "dif_2_0");
    EXPECT_EQ(pkg->assets()[1].type, PackageAssetType::Json);

    Plat::PackageAsset tex;
    ASSERT_TRUE(pkg->LoadAsset(0, tex));
    ASSERT_EQ(tex.image.width, 2);
    // Row 0 is the bottom of the picture: blue, then white.
    EXPECT_EQ(tex.image.rgba[2], 255);
    // Red 0 beside blue 255 tells the blue pixel from the white one, which has 255 in both.
    EXPECT_EQ(tex.image.rgba[0], 0);
    // Two pixels of four bytes make 8 bytes a row, so index 8 is the red byte of the second row's
    // first pixel and 9 its green.
    EXPECT_EQ(tex.image.rgba[8], 255);  // top row starts red
    EXPECT_EQ(tex.image.rgba[9], 0);

    Plat::PackageAsset json;
    ASSERT_TRUE(pkg->LoadAsset(1, json));
    EXPECT_EQ(std::string(json.bytes.begin(), json.bytes.end()), R"({"a":1})");
}

TEST(ContentPackage, RefusesArchivesAndManifestsThatAreNotPlainData)
{
    struct Case {
        const char* what;
        std::string manifest;
    } cases[] = {
        {"not json", "{"},
        {"wrong format", R"({"format":2,"assets":[]})"},
        {"no list", R"({"format":1})"},
        {"code", R"({"format":1,"assets":[{"name":"x","type":"script","file":"a.png"}]})"},
        {"shader", R"({"format":1,"assets":[{"name":"x","type":"shader","file":"a.png"}]})"},
        {"climbing file", R"({"format":1,"assets":[{"name":"x","type":"texture","file":"../a.png"}]})"},
        {"absolute file", R"({"format":1,"assets":[{"name":"x","type":"texture","file":"/etc/passwd"}]})"},
        {"bad name", R"({"format":1,"assets":[{"name":"a b","type":"texture","file":"a.png"}]})"},
        {"missing file", R"({"format":1,"assets":[{"name":"x","type":"texture","file":"gone.png"}]})"},
        {"entry not object", R"({"format":1,"assets":[3]})"},
    };
    for (const Case& c : cases) {
        ContentPackageWriter w;
        // The archive holds a valid a.png, so the cases naming it cannot be refused merely because
        // the file is absent.
        w.AddRawEntry("a.png", TinyPng());
        w.SetManifestText(c.manifest);
        EXPECT_EQ(ContentPackage::OpenBytes(w.ToBytes(), c.what), nullptr) << c.what;
    }
    // Starts with the signature of a ZIP entry, so looking at the first four bytes alone would not
    // be enough to refuse it.
    EXPECT_EQ(ContentPackage::OpenBytes(Bytes("PK\x03\x04 not really"), "junk"), nullptr);
    EXPECT_EQ(ContentPackage::OpenBytes({}, "empty"), nullptr);
    EXPECT_EQ(ContentPackage::OpenBytes(Bytes("plain text"), "text"), nullptr);
}

TEST(ContentPackage, AnEntryWhoseBytesWereFlippedIsRefusedAndTheOthersLoad)
{
    // Stored entries, so that the bytes stand in the archive as written and
    // a flipped one breaks the entry's checksum only.
    const std::string payload = "payload-of-the-entry-whose-bytes-get-flipped";
    ContentPackageWriter w;
    w.Add("good", PackageAssetType::Json, "good.json", Bytes(R"({"good":true})"), false);
    w.Add("flipped", PackageAssetType::Json, "flipped.json", Bytes(payload), false);
    std::vector<std::uint8_t> bytes = w.ToBytes();
    const auto at = std::search(bytes.begin(), bytes.end(), payload.begin(), payload.end());
    // The search must have found the payload before at is dereferenced below.
    ASSERT_NE(at, bytes.end());
    // Index 3 is the "l", and 0x6c ^ 0x20 gives 0x4c, an "L".
    at[3] ^= 0x20;  // "payload" becomes "paYload": same size, wrong checksum
    auto pkg = ContentPackage::OpenBytes(std::move(bytes), "flipped");
    ASSERT_NE(pkg, nullptr);
    ASSERT_EQ(pkg->assets().size(), 2u);
    Plat::PackageAsset good;
    EXPECT_TRUE(pkg->LoadAsset(0, good));
    Plat::PackageAsset flipped;
    EXPECT_FALSE(pkg->LoadAsset(1, flipped));
    // A failed load must not hand the damaged bytes to the caller.
    EXPECT_TRUE(flipped.bytes.empty());
}

TEST(ContentPackage, ATextureThatDoesNotDecodeFailsAloneAndTheOthersLoad)
{
    ContentPackageWriter w;
    w.Add("good", PackageAssetType::Texture, "good.png", TinyPng());
    w.Add("bad", PackageAssetType::Texture, "bad.png", Bytes("not an image"));
    auto pkg = ContentPackage::OpenBytes(w.ToBytes(), "mixed");
    ASSERT_NE(pkg, nullptr);
    auto load = Plat::PackageLoadAllRequest::Start(pkg);
    load->Wait();
    ASSERT_TRUE(load->isDone());
    ASSERT_EQ(load->assets().size(), 1u);
    EXPECT_EQ(load->assets()[0].name, "good");
    // The failed texture still counts towards progress: one loaded and one failed make up both
    // entries, so the value reaches 1.
    EXPECT_EQ(load->failedCount(), 1u);
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
}

TEST(ContentPackage, WorkerOpenOfAWrittenFileGivesThePackageAndOfACorruptFileNone)
{
    TempFolder dir;
    ContentPackageWriter w;
    w.Add("ring", PackageAssetType::Texture, "ring.png", TinyPng());
    const auto good = dir.path() / "Bodies" / "linux_saturn_128.bundle";
    // The test never creates the Bodies folder, so Write has to make it.
    ASSERT_TRUE(w.Write(good));
    // Only the final file is left: the temporary file was renamed.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(good.parent_path())) ++files;
    EXPECT_EQ(files, 1u);

    auto open = Plat::PackageOpenRequest::Start(good);
    open->Wait();
    ASSERT_NE(open->package(), nullptr);
    EXPECT_EQ(open->package()->assets()[0].name, "ring");

    auto bytes = w.ToBytes();
    bytes.resize(bytes.size() / 2);  // cut off: the central directory is gone
    const auto bad = dir.path() / "cut.bundle";
    {
        FILE* f = std::fopen(bad.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        // Closing flushes the buffered bytes, so the worker started next finds the whole truncated
        // archive on disk.
        std::fclose(f);
    }
    auto openBad = Plat::PackageOpenRequest::Start(bad);
    openBad->Wait();
    // Being done does not mean success: a failed open also finishes, and only the null package
    // tells the two apart.
    EXPECT_TRUE(openBad->isDone());
    EXPECT_EQ(openBad->package(), nullptr);
}

TEST(ContentPackage, DecodeRefusesImagesBeyondTheSizeLimits)
{
    Plat::PackageImage img;
    EXPECT_FALSE(ContentPackage::DecodeImage({}, img));
    const auto junk = Bytes("GIF89a");
    EXPECT_FALSE(ContentPackage::DecodeImage(junk, img));
    // A PNG header announcing 20000 x 1 pixels.
    std::vector<std::uint8_t> huge = TinyPng();
    // A PNG keeps its width in bytes 16 to 19, after the 8-byte signature and the header chunk's
    // length and type, highest byte first: 0x00004e20 is 20000. The pixel data is still that of
    // the tiny picture, so only the announced size is large.
    huge[16] = 0;
    huge[17] = 0;
    huge[18] = 0x4e;
    huge[19] = 0x20;
    EXPECT_FALSE(ContentPackage::DecodeImage(huge, img));
}

}  // namespace
