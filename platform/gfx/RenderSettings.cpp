/*
 * Holds global look settings in one static State and hands out references, so callers write fields
 * directly and nothing is notified.
 */
#include "platform/gfx/RenderSettings.h"

#include "platform/gfx/Graphics.h"

namespace Plat {

namespace {
struct State {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float shadowDistance = 150.0f;
};
// Built on first use, so static initialisers elsewhere can call the accessors in any order.
State& S()
{
    static State s;
    return s;
}
}  // namespace

bool& RenderSettings::fog() { return S().fog; }
Color& RenderSettings::fogColor() { return S().fogColor; }
FogMode& RenderSettings::fogMode() { return S().fogMode; }
float& RenderSettings::fogDensity() { return S().fogDensity; }
float& RenderSettings::fogStartDistance() { return S().fogStartDistance; }
float& RenderSettings::fogEndDistance() { return S().fogEndDistance; }
// Not part of State: Graphics provides this value, so Reset must restore it separately.
Color& RenderSettings::ambientLight() { return Graphics::ambientLight(); }
float& RenderSettings::shadowDistance() { return S().shadowDistance; }

void RenderSettings::Reset()
{
    S() = State{};
    Graphics::ambientLight() = Color::white;
}

}  // namespace Plat
