/*
 * Checks how a language switch loads, uses and lets go of the package that carries the language's
 * font. The fixture writes two packages under a packed root, lists them in the registry and counts
 * the updater's finish events. Tests ask the updater for a language, step frames until the load
 * ends, then look at the registry entry, the text fallback chain, the current language and the
 * log. Release and layout delays run on stepped frame time, while waiting for a load is bounded by
 * wall time. Localization and the loaders are reached through shared instances, so SetUp puts them
 * in a known state first.
 */
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/storage/FileIO.h"
#include "platform/text/FontChain.h"
#include "platform/text/FontFace.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextContext.h"
#include "startup/base/BundleLoader.h"
#include "startup/base/FontBundleLoader.h"
#include "startup/base/StartupBaseComponents.h"
#include "startup/content/tests/ContentTestKit.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace ContentTestKit;
using Status = BundleLoader::Loader::Status;
using BSource = BundleLoader::BundleSource::Source;

// A package holding one real font (DejaVu Sans stands in for the CJK face).
std::vector<std::uint8_t> FontPackage()
{
    const auto path = Plat::FontChain::SystemFontFolder() / "truetype" / "dejavu" / "DejaVuSans.ttf";
    auto bytes = Plat::FileIO::ReadBytes(path);
    Plat::ContentPackageWriter w;
    // An unreadable font becomes an empty asset instead of a dereference of an empty result. SetUp
    // skips the fixture's tests before this point when the file is missing.
    w.Add("Face", Plat::PackageAssetType::Font, "face.ttf", bytes ? *bytes : std::vector<std::uint8_t>{});
    return w.ToBytes();
}

// Entry 0 of the list is the Korean package with a usable font, entry 1 the Chinese one without.
// Tests rely on this order through korean() and bundleSources[1].
class FontBundleTest : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    PackedRoot packed;
    FontBundleLoader* registry = nullptr;
    FontBundleLoader::AutoUpdater* updater = nullptr;
    // Raised by each onFinish. Tests set it back to 0 to count from a later point.
    int finished = 0;

    void SetUp() override
    {
        // Skipping here leaves registry and updater null. The test body does not run then, but
        // TearDown still does, so TearDown must not use them.
        if (!std::filesystem::exists(Plat::FontChain::SystemFontFolder() / "truetype" / "dejavu" / "DejaVuSans.ttf"))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        WriteFile(packed.path() / "Fonts/linux_korean-unbom.bundle", FontPackage());
        WriteFile(packed.path() / "Fonts/linux_simhei sdf.bundle", Package({"not_a_font"}));
        Plat::Localization& loc = Plat::Localization::Instance();
        loc.Clear();
        Plat::Localization::Source terms;
        terms.name = "test";
        // The names are capitalised while the updater reports lower case, so the tests also cover
        // the mapping from "korean" back to "Korean". English has no package in the list.
        for (const char* name : {"English", "Korean", "Chinese"}) terms.languages.push_back({name, "", {}});
        loc.AddSource(std::move(terms));
        Caelix::RegisterStartupBaseComponents(host.registry());
        Caelix::RegisterStartupBaseTemplates(host.templates());
        BundleLoader::Instance()->loadQueueManage = BundleLoader::LoadQueueManage::LoadImmediate;
        registry = FontBundleLoader::Instance();
        ASSERT_NE(registry, nullptr);
        registry->bundleSources.clear();
        // The size is what the list claims, not the length of the file written above. GetProgress
        // reports it in millions of bytes, so 2000000 is read back as 2.0.
        registry->bundleSources.emplace_back("Fonts/linux_korean-unbom.bundle", 2000000, BSource::StreamingAssets);
        registry->bundleSources.emplace_back("Fonts/linux_simhei sdf.bundle", 1000, BSource::StreamingAssets);
        updater = registry->autoUpdater();
        ASSERT_NE(updater, nullptr);
        updater->onFinish += {this, [this] { ++finished; }};
    }
    void TearDown() override { Plat::Localization::Instance().Clear(); }
    // Steps frames until done() holds, at most 10 s of wall time.
    template <class F>
    void StepUntil(F done)
    {
        // Running out of time is not reported from here: the loop just ends. Callers therefore
        // have to check the state they waited for after the call.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    // The reference points into bundleSources and dies when the list is replaced. A test that
    // replaces the list copies the path first and looks entries up with FindSource.
    FontBundleLoader::FontBundleSource& korean() { return registry->bundleSources[0]; }
};

// Letter case does not matter, and the platform may stand before or after the font name. A bare
// "simhei" lacks the "sdf" part and is reported as not recognized.
TEST(FontBundleNames, LanguagesComeFromTheFileNames)
{
    struct Case {
        const char* file;
        const char* language;
    } cases[] = {
        {"linux_korean-unbom.bundle", "korean"},
        {"Android_Korean-UnBom SDF.bundle", "korean"},
        {"linux_simhei sdf.bundle", "chinese"},
        {"SimHei SDF_android.bundle", "chinese"},
        {"simhei.bundle", ""},
    };
    // The capture has to exist before the loop, because the last case is the one that logs.
    Plat::Testing::LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(FontBundleLoader::GetFontLanguage(c.file), c.language) << c.file;
    EXPECT_TRUE(
        log.Contains(Plat::LogLevel::Error, "FontLanguage error: not recognized fontName[simhei.bundle][simhei]"));

    const FontBundleLoader::FontBundleSource entry("Fonts/android_korean-unbom.bundle", 5'000'000,
                                                   BSource::StreamingAssets);
    // The entry takes its fields from the path: folder and extension go, and the part before the
    // underscore is the platform. The name carries no version and yields 1, and 5'000'000 bytes
    // become 5.0.
    EXPECT_EQ(entry.fileName, "android_korean-unbom");
    EXPECT_EQ(entry.platform, "android");
    EXPECT_EQ(entry.language, "korean");
    EXPECT_EQ(entry.version, 1);
    EXPECT_FLOAT_EQ(entry.fileSize, 5.0f);
}

TEST_F(FontBundleTest, KoreanLoadsItsFontSwitchesAndLaysTextsOutOnceHalfASecondLater)
{
    // The single text in the scene is the one counted by "count[1]" in the log line expected
    // below.
    Plat::SceneObject* label = host.scene().CreateObject("label");
    Plat::TextComponent* text = label->AddComponent<Plat::TextComponent>();
    text->text("abc");
    (void)text->layoutVersion();
    Plat::Testing::LogCapture log;

    EXPECT_EQ(registry->GetFontBundle("KOREAN"), &korean());
    updater->PreloadAndChange("KoReAn");
    // Even with LoadImmediate the load is still open when the call returns, which lets the checks
    // below see the loading state.
    EXPECT_FALSE(updater->loadFinished());
    EXPECT_TRUE(updater->hasBundle());
    EXPECT_EQ(updater->languageLoading(), "korean");
    float total = 0.0f;
    updater->GetProgress(total);
    EXPECT_FLOAT_EQ(total, 2.0f);
    // Asking again for the language that is loading changes nothing.
    updater->PreloadAndChange("korean");
    StepUntil([&] { return updater->loadFinished(); });
    ASSERT_EQ(updater->bundleCurrent.path, korean().path);
    // One finish for two requests shows that the repeated request did not start a second load.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "Korean");
    ASSERT_TRUE(korean().font);
    EXPECT_TRUE(Plat::TextContext::HasFallbackFont(korean().font.get()));
    // The font is expected at the end of the fallback chain, so in a chain of three its index is
    // 2.
    EXPECT_EQ(Plat::TextContext::Shared().chain().IndexOf(korean().font.get()),
              static_cast<int>(Plat::TextContext::Shared().chain().size()) - 1);

    // The texts are marked once, after 0.5 s and within a frame of it.
    const float switched = updater->langChangeTime;
    // A value of -1 means that no layout pass is waiting, as the last check of this test shows.
    // Zero or more is the frame time of the switch.
    ASSERT_GE(switched, 0.0f);
    while (Plat::Time::time() <= switched + 0.5f) {
        EXPECT_EQ(log.CountContaining("Texts laid out again"), 0u);
        host.Step();
    }
    // The upper limit is the delay plus one frame at 60 per second, with 1e-4 for float rounding.
    // A switch at 1.0 must be followed by the layout no later than about 1.5168.
    EXPECT_LE(Plat::Time::time(), switched + 0.5f + 1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(log.CountContaining("Texts laid out again after the language switch : count[1]"), 1u);
    // Another second of frames must add no second pass, and the pending time must be back at -1.
    host.StepSeconds(1.0);
    EXPECT_EQ(log.CountContaining("Texts laid out again"), 1u);
    EXPECT_EQ(updater->langChangeTime, -1.0f);
}

TEST_F(FontBundleTest, SwitchingAwayReleasesTheFontTwoSecondsLaterUnlessTheLanguageComesBack)
{
    updater->PreloadAndChange("Korean");
    StepUntil([&] { return updater->loadFinished(); });
    ASSERT_TRUE(korean().loaded());
    // Kept to compare with the loader's package after the return to Korean. An equal value shows
    // that the package was not opened again.
    const auto package = korean().loader->package;
    const Plat::FontFace* face = korean().font.get();

    // English needs no package: it switches at once.
    finished = 0;
    updater->PreloadAndChange("English");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "English");
    // The package just left waits in bundleUnload while its delay runs, and its font stays in the
    // fallback chain for that time.
    EXPECT_EQ(updater->bundleUnload.path, korean().path);
    EXPECT_TRUE(updater->bundleCurrent.empty());
    host.StepSeconds(1.0);
    EXPECT_TRUE(Plat::TextContext::HasFallbackFont(face));

    // Korean again within the 2 s: the package is reused, not reopened.
    updater->PreloadAndChange("Korean");
    // Coming back empties bundleUnload within the call itself, so the waiting release can no
    // longer fire.
    EXPECT_TRUE(updater->bundleUnload.empty());
    StepUntil([&] { return updater->loadFinished(); });
    EXPECT_EQ(updater->bundleCurrent.path, korean().path);
    EXPECT_EQ(korean().loader->package, package);
    // The count was reset before the first switch to English, so it stands at 1 for English and 1
    // for the return to Korean.
    EXPECT_EQ(finished, 2);

    Plat::Testing::LogCapture log;
    updater->PreloadAndChange("English");
    // The two steps lie on either side of the 2 s limit: 1.9 s is too early, and 1.9 + 0.2 = 2.1 s
    // is past it.
    host.StepSeconds(1.9);
    EXPECT_TRUE(Plat::TextContext::HasFallbackFont(korean().font.get()));
    host.StepSeconds(0.2);
    EXPECT_FALSE(Plat::TextContext::HasFallbackFont(korean().font.get()));
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Info,
                             "Font package released : language[korean] path[Fonts/linux_korean-unbom.bundle]"));
    // Out of the text chain does not yet mean freed: the loader first holds the package in one of
    // its two pending states, and either is accepted here.
    const Status releasing = korean().loader->status;
    EXPECT_TRUE(releasing == Status::ClearPending || releasing == Status::ClearPendingSafe);
    // The local loader frees it more than 1 s later, and the font with it.
    host.StepSeconds(1.1);
    EXPECT_EQ(korean().loader->status, Status::None);
    EXPECT_FALSE(korean().font);
}

TEST_F(FontBundleTest, TheListReadAgainWhileTheUpdaterHoldsItsPackages)
{
    // A copy, because the entry it comes from is destroyed when the list is replaced.
    const std::string path = korean().path;
    const auto readAgain = [&](std::vector<FontBundleLoader::FontBundleSource> list) {
        registry->bundleSources = std::move(list);
    };
    // Read again, in another order, while the Korean package loads: the font
    // goes to the new list's entry, and the updater takes it from there.
    updater->PreloadAndChange("Korean");
    // The list must change during the load. If the load were already over, the rest would pass
    // without testing that case.
    ASSERT_FALSE(updater->loadFinished());
    readAgain(
        {{"Fonts/linux_simhei sdf.bundle", 1000, BSource::StreamingAssets}, {path, 2000000, BSource::StreamingAssets}});
    StepUntil([&] { return updater->loadFinished(); });
    EXPECT_EQ(updater->languageCurrent(), "korean");
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "Korean");
    const FontBundleLoader::FontBundleSource* entry = registry->FindSource(path);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->font);
    // The updater's own record must hold the same font as the new entry, not one left over from
    // the old list.
    EXPECT_EQ(updater->bundleCurrent.font, entry->font);
    EXPECT_TRUE(Plat::TextContext::HasFallbackFont(entry->font.get()));
    // The plain pointer serves as an identity for the chain lookup after the entry itself has left
    // the list.
    const Plat::FontFace* face = entry->font.get();
    float total = 0.0f;
    updater->GetProgress(total);
    EXPECT_FLOAT_EQ(total, 2.0f);

    // Read again without the Korean package while it is in use: switching
    // away still takes its font out of the text stack and lets it go.
    readAgain({{"Fonts/linux_simhei sdf.bundle", 1000, BSource::StreamingAssets}});
    Plat::Testing::LogCapture log;
    updater->PreloadAndChange("English");
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "English");
    host.StepSeconds(2.1);
    EXPECT_FALSE(Plat::TextContext::HasFallbackFont(face));
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Info, "Font package released : language[korean] path[" + path + "]"));
    // The list no longer names the package, so its state is read from the bundle loader by path.
    // An empty caller list shows that the updater gave up its hold.
    const BundleLoader::Loader* loader = BundleLoader::Instance()->GetLoader(path);
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->callers.empty());
    host.StepSeconds(1.1);
    EXPECT_EQ(loader->status, Status::None);

    // A package that leaves the list while it loads is dropped, the
    // language kept.
    readAgain({{path, 2000000, BSource::StreamingAssets}});
    finished = 0;
    updater->PreloadAndChange("Korean");
    // Again the load must still be open, so that emptying the list hits it midway.
    ASSERT_FALSE(updater->loadFinished());
    readAgain({});
    StepUntil([&] { return updater->loadFinished(); });
    // A dropped load still raises one finish, so listeners waiting for the end are not left
    // hanging.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(updater->bundleCurrent.empty());
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "English");
    EXPECT_TRUE(
        log.Contains(Plat::LogLevel::Error, "Font package left the package list while loading : path[" + path + "]"));
}

// Two outcomes are set against each other. A cancelled load keeps the old language, while a
// package that fails or holds no font still lets the language change, only without a new font.
TEST_F(FontBundleTest, CancelAndPackagesWithoutAFont)
{
    // Nothing loading: nothing happens.
    updater->CancelPreload();
    EXPECT_EQ(finished, 0);

    // A cancelled load keeps the language.
    updater->PreloadAndChange("Korean");
    updater->CancelPreload();
    // The finish comes from within CancelPreload, as no frame is stepped in between.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(updater->loadFinished());
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "English");

    // The Chinese package holds a picture: logged, and the language switches
    // without a font.
    Plat::Testing::LogCapture log;
    updater->PreloadAndChange("chinese");
    StepUntil([&] { return updater->loadFinished(); });
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "Chinese");
    EXPECT_TRUE(
        log.Contains(Plat::LogLevel::Error, "font processing error : loader asset is not a font asset, type[texture]"));
    // Entry 1 is the Chinese package. The wrong asset type must not leave anything in its font
    // field.
    EXPECT_FALSE(registry->bundleSources[1].font);

    // A missing package file fails in the loader and still switches.
    std::filesystem::remove(packed.path() / "Fonts/linux_korean-unbom.bundle");
    updater->PreloadAndChange("Korean");
    StepUntil([&] { return updater->loadFinished(); });
    // The loader records the failure, while the updater still counts the request as finished and
    // changes the language.
    EXPECT_EQ(korean().loader->status, Status::Failed);
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "Korean");
}

}  // namespace
