#pragma once
// Helpers of the tests that render the main scene offscreen through OpenGL:
// where the view's camera projects an element, what the pixels hold there,
// and the fixture that skips when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "app/shell/SKV3UIControl.h"

#include "engine/Element.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Caelix::Program::Tests {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Pixel {
    float x = 0.0f, y = 0.0f;  // from the bottom-left corner
    bool inFront = false;
};

// Where the view's camera shows an element: its camera-space place is its
// negated view position (x right, y up, looking along +z), under the view's
// field of view (vertical, degrees).
inline Pixel Project(Element& e, float fovDegrees, int width = kWidth, int height = kHeight)
{
    const Plat::Vector3 p = -e.viewPosition().vector();
    Pixel out;
    if (!(p.z > 0.0f)) return out;
    const float f = (height * 0.5f) / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    out.x = width * 0.5f + p.x / p.z * f;
    out.y = height * 0.5f + p.y / p.z * f;
    out.inFront = true;
    return out;
}

// The radius in pixels of an element's disc (its radius seen from its view
// distance), 0 when the camera is inside it.
inline int DiscRadius(Element& e, float fovDegrees, int height = kHeight)
{
    const float d = e.viewPosition().vector().magnitude();
    const float r = e.radius().GetSize(e.viewPosition().space());
    const float f = (height * 0.5f) / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    return d > r ? static_cast<int>(f * r / std::sqrt(d * d - r * r)) : 0;
}

// The brightest channel value within `r` pixels of (x, y).
inline int BrightestNear(const Plat::ImageData& image, const Pixel& at, int r)
{
    int best = 0;
    const int cx = static_cast<int>(std::lround(at.x));
    const int cy = static_cast<int>(std::lround(at.y));
    for (int y = std::max(0, cy - r); y <= std::min(image.height - 1, cy + r); ++y) {
        for (int x = std::max(0, cx - r); x <= std::min(image.width - 1, cx + r); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            best = std::max({best, int(image.rgba[i]), int(image.rgba[i + 1]), int(image.rgba[i + 2])});
        }
    }
    return best;
}

inline double MeanLevel(const Plat::ImageData& image)
{
    double sum = 0.0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        sum += (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
    }
    return image.rgba.empty() ? 0.0 : sum / static_cast<double>(image.rgba.size() / 4);
}

// Near-white pixels (every channel at least 150: label text; the orbit paths
// are dim and coloured) in the box [x0, x1] x [y0, y1], from the bottom-left.
inline int InkIn(const Plat::ImageData& image, int x0, int x1, int y0, int y1)
{
    int ink = 0;
    for (int y = std::max(0, y0); y <= std::min(image.height - 1, y1); ++y) {
        for (int x = std::max(0, x0); x <= std::min(image.width - 1, x1); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            if (std::min({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) >= 150) ++ink;
        }
    }
    return ink;
}

class MainSceneGl : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        if (!Plat::Testing::CanMakeOffscreenContext())
            GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
        // The pictures are measured at real sizes.
        realSizes = true;
    }
    // The main scene for a look at the 3D picture alone: the interface's
    // screens stay closed (and the scene view's lens shift off) unless the
    // test asks for them with `withInterface`.
    bool Load(const nlohmann::json& viewPosition = nullptr, const std::string& focus = {})
    {
        if (!MainSceneTest::Load(viewPosition, focus)) return false;
        // The whole canvas off: the engine shows the screens again in every
        // step that is not a long flight.
        if (!withInterface && engine->ui) engine->ui->sceneObject().SetActive(false);
        return true;
    }
    bool withInterface = false;

    // An offscreen run of the test scene at the kit's size for `frames`
    // frames; the scene's device resources go back while the GL device is
    // current.
    Plat::HostOptions Offscreen(int frames)
    {
        Plat::HostOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = frames;
        o.scene = &host.scene();
        o.onStop = [](Plat::Scene& scene) { scene.DestroyAll(false); };
        return o;
    }
};

}  // namespace Caelix::Program::Tests
