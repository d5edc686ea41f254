/*
 * Checks the process-wide graphics settings: layer names and bits, screen size and dpi, quality
 * levels and shader property ids. All of them are reached through static calls, so a value set in
 * one test would still be there in the next; the fixture therefore resets the globals on both
 * sides of each test. Most tests feed in values at and past the limits, then count the log
 * messages to tell a refused value from one accepted quietly.
 */
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Plat {
namespace {

class GfxSettings : public ::testing::Test {
protected:
    void SetUp() override { Graphics::ResetGlobals(); }
    void TearDown() override { Graphics::ResetGlobals(); }
};

TEST_F(GfxSettings, TwelveSpaceLayersAtFixedIndices)
{
    for (int k = 0; k < 12; ++k) {
        // The twelve names sit at layers 8 to 19, so LayerSpace3 is layer 11. LayerSpace12 would
        // be layer 20 and has no name there.
        const std::string name = "LayerSpace" + std::to_string(k);
        EXPECT_EQ(Layers::NameToLayer(name), 8 + k);
        EXPECT_EQ(Layers::LayerToName(8 + k), name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("LayerSpace3"), 11);
    EXPECT_EQ(Layers::NameToLayer("LayerSpace12"), -1);
    // Names are matched by exact case, and an empty name finds no layer.
    EXPECT_EQ(Layers::NameToLayer("layerspace0"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    // A name that is not found adds no bits, so the result is 256 | 1 = 257 from the two known
    // layers. It must not turn the -1 of a failed lookup into a shift, which would wrap to bit 31.
    EXPECT_EQ(Layers::GetMask({"LayerSpace0", "Missing", "Default"}), (1u << 8) | 1u);
}

TEST_F(GfxSettings, LayerBitsWrapModulo32)
{
    EXPECT_EQ(Layers::Bit(0), 1u);
    EXPECT_EQ(Layers::Bit(19), 1u << 19);
    // The index is taken modulo 32, so -1 lands on bit 31 and never gives an undefined shift.
    EXPECT_EQ(Layers::Bit(-1), 1u << 31);
    EXPECT_TRUE(Layers::Contains(Layers::Bit(-1), 31));
    EXPECT_FALSE(Layers::Contains(Layers::Bit(8), 9));
}

TEST_F(GfxSettings, RenamedLayerIsFoundAndResetRestoresFixedNames)
{
    Testing::LogCapture log;
    Layers::SetName(25, "Scratch");
    // Layer 40 is outside 0 to 31, so the call logs the one error counted below. Naming layer 25
    // logs none.
    Layers::SetName(40, "Nowhere");
    EXPECT_EQ(Layers::NameToLayer("Scratch"), 25);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // An empty name clears the layer's entry: index 10 held LayerSpace2 (8 + 2), which can no
    // longer be found until Reset.
    Layers::SetName(10, "");
    EXPECT_EQ(Layers::NameToLayer("LayerSpace2"), -1);
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("LayerSpace2"), 10);
    EXPECT_EQ(Layers::NameToLayer("Scratch"), -1);
}

TEST_F(GfxSettings, EffectiveDpiIsNeverBelow96)
{
    Testing::LogCapture log;
    struct Case {
        float reported;
        float raw;
        float effective;
    };
    // The effective value is the larger of the raw one and 96, so 72 reads as 96 and 400 stays
    // 400. NaN and -5 are stored as 0, even right after the 400 row, so a bad report does not keep
    // the previous dpi. Those two rows give the two errors; a report of 0 is accepted without one.
    const Case cases[] = {
        {0.0f, 0.0f, 96.0f},      {72.0f, 72.0f, 96.0f},
        {400.0f, 400.0f, 400.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f, 96.0f},
        {-5.0f, 0.0f, 96.0f},
    };
    for (const Case& c : cases) {
        Screen::SetDpi(c.reported);
        EXPECT_EQ(Screen::dpi(), c.raw);
        EXPECT_EQ(Screen::EffectiveDpi(), c.effective);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(GfxSettings, InvalidResolutionIsIgnored)
{
    Testing::LogCapture log;
    Screen::SetResolution(800, 600);
    const unsigned version = Screen::resolutionVersion();
    Screen::SetResolution(0, 600);
    Screen::SetResolution(800, -1);
    // Setting the size already in force is no error and does not raise the version, so code that
    // watches the version does no needless work. The two errors come from the bad calls above.
    Screen::SetResolution(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_EQ(Screen::resolutionVersion(), version);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(GfxSettings, EachQualityLevelSwitchesShadowsLightsAndFiltering)
{
    // Levels -1 and 7 are clamped to the end rows 0 and 5, so their expected values repeat those
    // rows.
    const struct {
        int level;
        LightShadows shadows;
        int shadowMap, lights, aniso;
    } cases[] = {{-1, LightShadows::None, 0, 2, 1},    {0, LightShadows::None, 0, 2, 1},
                 {1, LightShadows::None, 0, 4, 1},     {2, LightShadows::Hard, 512, 4, 2},
                 {3, LightShadows::Hard, 1024, 8, 4},  {4, LightShadows::Soft, 2048, 8, 8},
                 {5, LightShadows::Soft, 4096, 8, 16}, {7, LightShadows::Soft, 4096, 8, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const QualitySettings::Level& l = QualitySettings::Settings(c.level);
        EXPECT_EQ(l.shadows, c.shadows);
        EXPECT_EQ(l.shadowResolution, c.shadowMap);
        EXPECT_EQ(l.pixelLightCount, c.lights);
        EXPECT_EQ(l.anisotropicFiltering, c.aniso);
    }
    // Reading levels 0 to 5 through Settings() did not select any of them, so the current level is
    // still the default.
    EXPECT_TRUE(QualitySettings::shadowsOn());  // the default level, 3
    QualitySettings::SetQualityLevel(1);
    EXPECT_FALSE(QualitySettings::shadowsOn());
    EXPECT_EQ(QualitySettings::current().pixelLightCount, 4);
    QualitySettings::Reset();
}

TEST_F(GfxSettings, QualityLevelIsClampedAndChangesFireOnce)
{
    Testing::LogCapture log;
    ASSERT_EQ(QualitySettings::names().size(), 6u);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    int fired = 0;
    bool lastExpensive = false;
    QualitySettings::onLevelChanged().Add([&](int, bool expensive) {
        ++fired;
        lastExpensive = expensive;
    });
    QualitySettings::SetQualityLevel(5, true);
    // The level is already 5, so the listener is not called a second time.
    QualitySettings::SetQualityLevel(5, true);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(lastExpensive);
    // 9 is clamped to 5, the current level: a warning is logged but nothing fires. The -2 below
    // becomes 0, a real change, which makes the second call and the second warning.
    QualitySettings::SetQualityLevel(9, false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    QualitySettings::SetQualityLevel(-2, false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(lastExpensive);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(GfxSettings, ShaderPropertyIdsAreStable)
{
    const int color = Shader::PropertyToID("_Color");
    EXPECT_GT(color, 0);
    EXPECT_EQ(Shader::PropertyToID("_Color"), color);
    EXPECT_NE(Shader::PropertyToID("_MainTex"), color);
    EXPECT_EQ(Shader::PropertyName(color), "_Color");
    // Id 0 stands for the empty name, which is why real ids start above it. An id that was not
    // handed out gives an empty name back.
    EXPECT_EQ(Shader::PropertyToID(""), 0);
    EXPECT_EQ(Shader::PropertyName(0), "");
    EXPECT_EQ(Shader::PropertyName(1 << 30), "");
}

}  // namespace
}  // namespace Plat
