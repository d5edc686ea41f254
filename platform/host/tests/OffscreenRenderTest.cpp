// Renders whole frames through the offscreen host and the GL device and
// checks pixels with a tolerance.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/draw/CameraQuads.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/gfx/draw/Line3D.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace Plat {
namespace {

using Testing::PixelAt;
using Testing::Rgba;

// The channels are compared one by one, so a miss names each channel that is off, and where tells
// which probe failed. Alpha is not compared, although the wanted colours carry 255 there.
void ExpectNear(const Rgba& got, const Rgba& want, int tolerance, const char* where)
{
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

class OffscreenRender : public Testing::OffscreenGlTest {};

// The locals declared ahead of Host::Run are captured by reference: onStart fills the handles,
// onFrame draws with them, onFramePixels keeps the image and onStop frees the device objects. The
// probes run after Host::Run has returned.
TEST_F(OffscreenRender, LitSphereQuadAndLineLandWhereTheCameraProjectsThem)
{
    const int quadId = Shader::PropertyToID("_TintColor");
    const int colorId = Shader::PropertyToID("_Color");
    MeshHandle sphereMesh, quadMesh;
    MaterialHandle lit, additive, lineMat;
    std::unique_ptr<Line3D> line;
    Camera* camera = nullptr;
    ImageData image;
    const std::filesystem::path folder = host.dataFolder() / "frames";

    HostOptions o;
    o.width = 160;
    o.height = 120;
    o.mode = HostMode::Offscreen;
    o.frameCount = 2;
    o.outputFolder = folder.string();
    // The scene belongs to the fixture's host rather than to the run, so the camera pointer set in
    // onStart can still project points after Host::Run returns.
    o.scene = &host.scene();
    o.onStart = [&](Scene&) {
        GfxDevice* d = GfxDevice::Current();
        SceneObject* cam = SceneObject::Create("Camera");
        cam->transform().position({0.0f, 0.0f, -5.0f});
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color{0.0f, 0.0f, 0.0f, 1.0f};

        SceneObject* sun = SceneObject::Create("Sun");
        sun->transform().rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // shines along +x
        Light* light = sun->AddComponent<Light>();
        light->type = LightType::Directional;

        // The probes at x = -0.6 and x = 0.6 with z = -0.8 count on a radius of 1, since 0.36 +
        // 0.64 = 1.
        sphereMesh = d->CreateMesh(Testing::UvSphere(24, 48));
        lit = d->CreateMaterial(BuiltinShaders::kLitDiffuse);
        d->SetColor(lit, colorId, Color{1.0f, 1.0f, 1.0f, 1.0f});
        MeshRenderer* r = SceneObject::Create("Sphere")->AddComponent<MeshRenderer>();
        r->mesh = sphereMesh;
        r->material = lit;

        MeshData quad;
        // Added to a black background the quad keeps its own colour: 0.9 * 255 = 229.5 and 0.2 *
        // 255 = 51, hence the {255, 230, 51} probed below.
        CameraQuads::Append(quad, {2.2f, 1.2f, 0.0f}, {0.8f, 0.8f}, Color{1.0f, 0.9f, 0.2f, 1.0f});
        quadMesh = d->CreateMesh(quad);
        additive = d->CreateMaterial(BuiltinShaders::kAdditive);
        d->SetColor(additive, quadId, Color{1.0f, 1.0f, 1.0f, 1.0f});

        lineMat = d->CreateMaterial(BuiltinShaders::kLine);
        d->SetColor(lineMat, quadId, Color{1.0f, 1.0f, 1.0f, 1.0f});
        const std::array<Vector3, 2> points{Vector3{-2.5f, -1.6f, 0.0f}, Vector3{2.5f, -1.6f, 0.0f}};
        line = std::make_unique<Line3D>("Test", points, 6.0f, Line3D::LineType::Discrete);
        line->material = lineMat;
        line->SetColor(Color32{0, 255, 0, 255});
    };
    o.onFrame = [&](Scene&, int) {
        // The sphere is in the scene through its MeshRenderer, while the quad and the line have no
        // scene object and are drawn from here in each frame.
        Graphics::DrawMesh(quadMesh, Matrix4x4::identity, additive, 0);
        line->Draw3D();
        return true;
    };
    // Each frame overwrites the image, so after the run it holds frame 1, the last of the two.
    o.onFramePixels = [&](int, const ImageData& pixels) { image = pixels; };
    o.onStop = [&](Scene&) {
        GfxDevice* d = GfxDevice::Current();
        // The line refers to lineMat, so it goes before that material is destroyed.
        line.reset();
        d->DestroyMesh(sphereMesh);
        d->DestroyMesh(quadMesh);
        d->DestroyMaterial(lit);
        d->DestroyMaterial(additive);
        d->DestroyMaterial(lineMat);
    };
    // These checks end the test on failure, since the probes below read the image and dereference
    // the camera.
    ASSERT_EQ(Host::Run(o), 0);
    ASSERT_EQ(image.width, 160);
    ASSERT_EQ(image.height, 120);
    ASSERT_NE(camera, nullptr);

    // The sun shines along +x: the sphere's -x side is lit, the +x side dark.
    const Rgba litSide = PixelAt(image, camera->WorldToScreenPoint({-0.6f, 0.0f, -0.8f}));
    // The normal here is (-0.6, 0, -0.8) and the light comes from -x, so the cosine is 0.6; 0.6 of
    // 255 is 153, and 120 leaves room below it.
    EXPECT_GT(litSide.r, 120);
    EXPECT_NEAR(litSide.r, litSide.b, 4);
    ExpectNear(PixelAt(image, camera->WorldToScreenPoint({0.6f, 0.0f, -0.8f})), {0, 0, 0, 255}, 12, "dark side");
    ExpectNear(PixelAt(image, camera->WorldToScreenPoint({0.0f, 2.2f, 0.0f})), {0, 0, 0, 255}, 2, "background");
    ExpectNear(PixelAt(image, camera->WorldToScreenPoint({2.2f, 1.2f, 0.0f})), {255, 230, 51, 255}, 6, "quad");
    ExpectNear(PixelAt(image, camera->WorldToScreenPoint({0.0f, -1.6f, 0.0f})), {0, 255, 0, 255}, 6, "line");
    Vector3 aboveLine = camera->WorldToScreenPoint({0.0f, -1.6f, 0.0f});
    aboveLine.y += 6.0f;
    ExpectNear(PixelAt(image, aboveLine), {0, 0, 0, 255}, 2, "beside the line");

    // Both frames were written as PNG files of the window's size.
    for (int frame = 0; frame < 2; ++frame) {
        ImageData file;
        ASSERT_TRUE(ImageFile::Load(Host::FramePath(folder.string(), frame), file));
        EXPECT_EQ(file.width, 160);
        EXPECT_EQ(file.height, 120);
    }
    ImageData last;
    ASSERT_TRUE(ImageFile::Load(Host::FramePath(folder.string(), 1), last));
    // PNG is lossless, so the saved last frame must equal the pixels handed to onFramePixels byte
    // for byte.
    EXPECT_EQ(last.rgba, image.rgba);
}

}  // namespace
}  // namespace Plat
