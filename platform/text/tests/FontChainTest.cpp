/*
 * Checks how a chain of fonts is built and searched, and how finished layouts are cached. Fonts
 * come either from folders, for which the fixture makes a scratch folder per test, or from bytes
 * in memory that are added to the shared context. That context outlives a single test, so the
 * tests that change its folder or its fallback fonts undo this before they end. The cache test
 * works on its own shaper and cache instead.
 */
#include "platform/text/FontChain.h"
#include "platform/text/TextContext.h"
#include "platform/text/TextLayoutCache.h"
#include "platform/text/tests/TextTestFonts.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <iterator>
#include <string>
#include <vector>

namespace Plat {
namespace {

namespace fs = std::filesystem;

// A temporary font folder, removed at the end.
class FontFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The running test's name is part of the path, so tests of this fixture don't see each
        // other's files.
        folder = fs::temp_directory_path() /
                 ("caelix-fonts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left its folder behind, and old font files would
        // change what is found.
        fs::remove_all(folder);
        fs::create_directories(folder / "deep" / "er");
    }
    void TearDown() override
    {
        // With an error code, a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(FontFolder, MissingFontsAreLoggedAndSkippedAndTheFirstFolderWins)
{
    CAELIX_REQUIRE_FONT("DejaVuSans.ttf");
    const fs::path dejavu =
        TextTest::Fonts().face(static_cast<std::size_t>(TextTest::FontIndex("DejaVuSans.ttf")))->path();
    // The copy lies two levels down, so it is found only if the search enters subfolders.
    fs::copy_file(dejavu, folder / "deep" / "er" / "DejaVuSans.ttf");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // search starts.
    std::ofstream(folder / "Broken.ttf") << "not a font";

    Testing::LogCapture log;
    // Of the four names only DejaVuSans.ttf gives a usable face, hence the size of 1. The scratch
    // folder is listed first, so its copy must win over an installed one.
    const auto chain = FontChain::Discover({folder, FontChain::SystemFontFolder()},
                                           {"Missing.ttf", "Broken.ttf", "DejaVuSans.ttf", "NotoSansCJK-Absent.ttc"});
    ASSERT_EQ(chain->size(), 1u);
    EXPECT_EQ(chain->face(0)->path(), folder / "deep" / "er" / "DejaVuSans.ttf");
    EXPECT_EQ(chain->face(0)->familyName(), "DejaVu Sans");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font not found [Missing.ttf]: skipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Font could not be loaded [" + (folder / "Broken.ttf").string() + "]"));
    // An absent optional font is only information.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Font not found [NotoSansCJK-Absent.ttc]: skipped"), 0u);
}

TEST_F(FontFolder, NoFontsAtAllGivesAnEmptyChain)
{
    Testing::LogCapture log;
    const auto chain = FontChain::Discover({folder / "absent"}, FontChain::DefaultFileNames());
    EXPECT_TRUE(chain->empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font folder not found [" + (folder / "absent").string() + "]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No fonts found: text has no glyphs"));
    // An empty chain can still be asked: -1 means that no face has the glyph, and the line height
    // is 0.
    EXPECT_EQ(chain->FirstWithGlyph(U'a'), -1);
    EXPECT_FLOAT_EQ(chain->LineHeight(20.0f), 0.0f);
}

TEST_F(FontFolder, SharedContextUsesTheConfiguredFolderFirst)
{
    CAELIX_REQUIRE_FONT("NotoSans-Regular.ttf");
    const fs::path noto = TextTest::Fonts().face(0)->path();
    fs::copy_file(noto, folder / "NotoSans-Regular.ttf");
    // The generation is read before the change, since a differing value afterwards is how users of
    // the shared context learn that its fonts changed.
    const std::uint64_t before = TextContext::sharedGeneration();
    TextContext::SetFontFolder(folder);
    EXPECT_NE(TextContext::sharedGeneration(), before);
    EXPECT_EQ(TextContext::Shared().chain().face(0)->path(), folder / "NotoSans-Regular.ttf");
    // An empty path takes the configured folder away again, so the first face comes from its usual
    // place and later tests are not left with a deleted folder.
    TextContext::SetFontFolder({});
    EXPECT_EQ(TextContext::Shared().chain().face(0)->path(), noto);
}

TEST(TextContextFallback, FontsFromMemoryJoinTheSharedChainAndLeaveIt)
{
    const fs::path cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::error_code ec;
    if (!fs::is_regular_file(cjk, ec)) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    std::ifstream in(cjk, std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Face 1 of the collection is the Korean one.
    std::shared_ptr<FontFace> korean = FontFace::LoadMemory(std::move(bytes), "korean-unbom.otf", 1);
    ASSERT_TRUE(korean->valid());
    EXPECT_EQ(korean->familyName(), "Noto Sans CJK KR");
    EXPECT_TRUE(korean->HasGlyph(U'\uD55C'));

    const std::size_t before = TextContext::Shared().chain().size();
    // No face may have this character yet; otherwise the lookup after adding would stop at an
    // earlier face and not at index `before`.
    EXPECT_EQ(TextContext::Shared().chain().FirstWithGlyph(U'\uD55C'), -1);
    const std::uint64_t generation = TextContext::sharedGeneration();
    ASSERT_TRUE(TextContext::AddFallbackFont(korean));
    EXPECT_FALSE(TextContext::AddFallbackFont(korean));  // listed once
    EXPECT_NE(TextContext::sharedGeneration(), generation);
    ASSERT_EQ(TextContext::Shared().chain().size(), before + 1);
    EXPECT_EQ(TextContext::Shared().chain().FirstWithGlyph(U'\uD55C'), static_cast<int>(before));
    // These three bytes are U+D55C in UTF-8, the character looked up above.
    const TextLayout l = TextContext::Shared().shaper().Layout("\xED\x95\x9C", TextLayoutSettings{});
    ASSERT_EQ(l.glyphs.size(), 1u);
    EXPECT_EQ(l.glyphs[0].font, before);
    EXPECT_NE(l.glyphs[0].glyph, 0u);

    // The face is identified by its address, which stays valid after removal because `korean`
    // still owns a share.
    EXPECT_TRUE(TextContext::RemoveFallbackFont(korean.get()));
    EXPECT_FALSE(TextContext::RemoveFallbackFont(korean.get()));
    EXPECT_FALSE(TextContext::HasFallbackFont(korean.get()));
    EXPECT_EQ(TextContext::Shared().chain().size(), before);
    // Bytes that are no font give an invalid face that is never listed.
    std::shared_ptr<FontFace> broken = FontFace::LoadMemory({1, 2, 3}, "broken.otf");
    EXPECT_FALSE(broken->valid());
    EXPECT_FALSE(TextContext::AddFallbackFont(broken));
}

TEST(TextLayoutCache, HitsReturnTheSameLayoutAndAFullCacheStartsAgain)
{
    TextShaper shaper(TextTest::Fonts());
    TextLayoutCache cache(shaper, 3);
    TextLayoutSettings s;
    // The address is kept because a hit returns the stored layout itself, so equal pointers prove
    // that nothing was laid out again.
    const TextLayout* a = &cache.Get("Rigel", s);
    EXPECT_EQ(&cache.Get("Rigel", s), a);
    TextLayoutSettings bigger = s;
    bigger.fontSize = 50.0f;
    EXPECT_NE(&cache.Get("Rigel", bigger), a);
    EXPECT_EQ(cache.hits(), 1u);
    // The misses are Rigel at the default size and Rigel at 50; the one hit is the repeated
    // default.
    EXPECT_EQ(cache.misses(), 2u);
    // Settings that are not numbers find the entry of their normalised form.
    TextLayoutSettings nan = s;
    // NaN is unequal to itself, so a key holding it unchanged would never match, and the second
    // Spica lookup would miss.
    nan.fontSize = std::numeric_limits<float>::quiet_NaN();
    nan.maxWidth = std::numeric_limits<float>::quiet_NaN();
    cache.Get("Spica", nan);
    cache.Get("Spica", nan);
    // Two Rigel entries and one Spica fill the capacity of 3 without passing it.
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.hits(), 2u);
    cache.Get("Deneb", s);  // a fourth entry: everything is dropped first
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace Plat
