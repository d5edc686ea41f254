// The side-by-side viewer rendered through the offscreen host and the GL
// device: a white ball in front of the camera lands in both halves of the
// frame, shifted apart by the disparity that the eye separation gives.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/xr/XRDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace Plat {
namespace {

// Mean x (pixels, within [x0, x1)) of the bright pixels of the image.
double BrightCentreX(const ImageData& image, int x0, int x1, int* count)
{
    double sum = 0.0;
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4] > 128) {
                sum += x + 0.5;
                ++n;
            }
        }
    }
    *count = n;
    return n > 0 ? sum / n : -1.0;
}

// The same within rows [y0, y1) (from the bottom).
double BrightCentreX(const ImageData& image, int x0, int x1, int y0, int y1, int* count)
{
    ImageData rows;
    rows.width = image.width;
    rows.height = y1 - y0;
    rows.rgba.assign(image.rgba.begin() + static_cast<std::ptrdiff_t>(y0) * image.width * 4,
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(y1) * image.width * 4);
    return BrightCentreX(rows, x0, x1, count);
}

class XRStereoGl : public Testing::OffscreenGlTest {
protected:
    void TearDown() override { XRDisplay::Reset(); }

    // Renders the ball 2 units ahead of the camera; stereo with `separation`
    // when `stereo`, one view otherwise.
    ImageData Render(bool stereo, float separation)
    {
        MeshHandle mesh;
        MaterialHandle material;
        ImageData image;
        HostOptions o;
        o.width = 320;
        o.height = 120;
        o.mode = HostMode::Offscreen;
        o.frameCount = 3;
        o.scene = &host.scene();
        o.onStart = [&](Scene&) {
            GfxDevice* d = GfxDevice::Current();
            SceneObject* cam = SceneObject::Create("Camera");
            cam->transform().position({0.0f, 0.0f, -2.0f});
            Camera* camera = cam->AddComponent<Camera>();
            camera->clearFlags = CameraClearFlags::SolidColor;
            camera->backgroundColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
            mesh = d->CreateMesh(Testing::UvSphere(16, 32));
            material = d->CreateMaterial(BuiltinShaders::kUnlitColor);
            d->SetColor(material, Shader::PropertyToID("_Color"), Color{1.0f, 1.0f, 1.0f, 1.0f});
            SceneObject* ball = SceneObject::Create("Ball");
            ball->transform().localScale({0.1f, 0.1f, 0.1f});
            MeshRenderer* r = ball->AddComponent<MeshRenderer>();
            r->mesh = mesh;
            r->material = material;
            if (stereo) {
                XRDisplay::eyeSeparation(separation);
                XRDisplay::LoadDevice(XRDisplay::Cardboard);
                XRDisplay::SetEnabled(true);
            }
        };
        o.onFramePixels = [&](int, const ImageData& pixels) { image = pixels; };
        o.onStop = [&](Scene& s) {
            XRDisplay::Reset();
            GfxDevice* d = GfxDevice::Current();
            s.DestroyAll(false);
            d->DestroyMesh(mesh);
            d->DestroyMaterial(material);
        };
        EXPECT_EQ(Host::Run(o), 0);
        return image;
    }
};

TEST_F(XRStereoGl, BothEyesSideBySideDifferByTheEyeSeparation)
{
    const float separation = 0.4f;
    const ImageData image = Render(true, separation);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 120);
    int left = 0, right = 0;
    const double xLeft = BrightCentreX(image, 0, 160, &left);
    const double xRight = BrightCentreX(image, 160, 320, &right) - 160.0;
    ASSERT_GT(left, 20);
    ASSERT_GT(right, 20);
    EXPECT_NEAR(left, right, left / 10 + 2);
    // Each eye is 160 x 120 with a vertical field of view of 60 degrees: a
    // point 2 units ahead is (s / 2) / (2 tan 30) of the half-height of the
    // eye image off its centre, to the right in the left eye, to the left
    // in the right eye.
    const double offset = (separation / 2.0) / (2.0 * std::tan(30.0 * 3.14159265358979 / 180.0)) * 60.0;
    EXPECT_NEAR(xLeft, 80.0 + offset, 1.0);
    EXPECT_NEAR(xRight, 80.0 - offset, 1.0);

    // Without separation the two halves show the same picture.
    Testing::OffscreenGlTest::SetUp();
    const ImageData same = Render(true, 0.0f);
    int a = 0, b = 0;
    EXPECT_NEAR(BrightCentreX(same, 0, 160, &a), BrightCentreX(same, 160, 320, &b) - 160.0, 0.5);
    EXPECT_EQ(a, b);
}

// The sky's cameras stand at one place for both eyes (their holder scaled
// to 0): the left eye draws them and the right half gets a copy; a near
// camera after them draws each eye itself, and a sky camera after the near
// one draws both eyes again (the copy happens once, before the near pass).
TEST_F(XRStereoGl, SkyPassesCopiedToTheRightEyeKeepEveryLaterPass)
{
    const float separation = 0.4f;
    std::vector<MeshHandle> meshes;
    std::vector<MaterialHandle> materials;
    ImageData image;
    HostOptions o;
    o.width = 320;
    o.height = 120;
    o.mode = HostMode::Offscreen;
    o.frameCount = 3;
    o.scene = &host.scene();
    o.onStart = [&](Scene&) {
        GfxDevice* d = GfxDevice::Current();
        // A camera on `layer` at depth `depth`, its holder at `scale`, and a
        // ball it alone sees at (x, y) 2 units ahead.
        const auto add = [&](const char* name, int layer, float depth, float scale, CameraClearFlags clear, float x,
                             float y) {
            SceneObject* cam = SceneObject::Create(name);
            cam->transform().position({0.0f, 0.0f, -2.0f});
            cam->transform().localScale({scale, scale, scale});
            Camera* camera = cam->AddComponent<Camera>();
            camera->clearFlags = clear;
            camera->backgroundColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
            camera->cullingMask = Layers::Bit(layer);
            camera->depth(depth);
            meshes.push_back(d->CreateMesh(Testing::UvSphere(16, 32)));
            materials.push_back(d->CreateMaterial(BuiltinShaders::kUnlitColor));
            d->SetColor(materials.back(), Shader::PropertyToID("_Color"), Color{1.0f, 1.0f, 1.0f, 1.0f});
            SceneObject* ball = SceneObject::Create("Ball");
            ball->layer(layer);
            ball->transform().position({x, y, 0.0f});
            ball->transform().localScale({0.1f, 0.1f, 0.1f});
            MeshRenderer* r = ball->AddComponent<MeshRenderer>();
            r->mesh = meshes.back();
            r->material = materials.back();
        };
        add("Sky", 9, 0.0f, 0.0f, CameraClearFlags::SolidColor, 0.0f, 0.6f);
        add("Near", 8, 1.0f, 1.0f, CameraClearFlags::Depth, 0.0f, 0.0f);
        add("SkyAfter", 10, 2.0f, 0.0f, CameraClearFlags::Depth, 0.0f, -0.6f);
        XRDisplay::eyeSeparation(separation);
        XRDisplay::LoadDevice(XRDisplay::Cardboard);
        XRDisplay::SetEnabled(true);
    };
    o.onFramePixels = [&](int, const ImageData& pixels) { image = pixels; };
    o.onStop = [&](Scene& s) {
        XRDisplay::Reset();
        GfxDevice* d = GfxDevice::Current();
        s.DestroyAll(false);
        for (MeshHandle m : meshes) d->DestroyMesh(m);
        for (MaterialHandle m : materials) d->DestroyMaterial(m);
    };
    ASSERT_EQ(Host::Run(o), 0);
    ASSERT_EQ(image.width, 320);
    const double offset = (separation / 2.0) / (2.0 * std::tan(30.0 * 3.14159265358979 / 180.0)) * 60.0;
    // Rows from the bottom: the later sky ball low, the near ball in the
    // middle, the sky ball high.
    const std::array<std::array<int, 2>, 3> bands{{{0, 40}, {40, 80}, {80, 120}}};
    const std::array<double, 3> shift{0.0, offset, 0.0};
    for (int k = 0; k < 3; ++k) {
        int left = 0, right = 0;
        const double xLeft = BrightCentreX(image, 0, 160, bands[k][0], bands[k][1], &left);
        const double xRight = BrightCentreX(image, 160, 320, bands[k][0], bands[k][1], &right) - 160.0;
        EXPECT_GT(left, 10) << "band " << k << ": the left eye lost its ball";
        EXPECT_GT(right, 10) << "band " << k << ": the right eye lost its ball";
        EXPECT_NEAR(xLeft, 80.0 + shift[k], 1.0) << "band " << k;
        EXPECT_NEAR(xRight, 80.0 - shift[k], 1.0) << "band " << k;
    }
}

TEST_F(XRStereoGl, OffTheCameraDrawsOneViewOverTheWholeFrame)
{
    const ImageData image = Render(false, 0.4f);
    int n = 0;
    EXPECT_NEAR(BrightCentreX(image, 0, 320, &n), 160.0, 1.0);
    EXPECT_GT(n, 20);
}

}  // namespace
}  // namespace Plat
