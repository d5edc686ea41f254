// Offscreen frame time of the GL backend at 1280 x 720 for the body models'
// shader families, the camera near one body lit by a point light (the Sun):
// the Earth filling a third of the picture height with its day, night and
// specular maps, its cloud shell and its atmosphere; and Saturn with its
// ring shadowed by the planet. Faces are the store's level-5 meshes; maps
// are 1024 x 1024 synthetic textures. Each iteration renders one frame and
// waits for the GPU (a one-pixel read-back).

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/SpaceShaders.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/GlWindow.h"
#include "render/SpaceEffects.h"
#include "render/base/CubeSphereSource.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Plat;

// Fills all four channels, alpha included, from a linear congruential generator, so a seed gives
// the same texture on every run. The unsigned product wraps modulo 2^32 by design. The top byte is
// taken because the low bits of such a generator repeat after short periods.
TextureHandle Noise(GfxDevice& device, std::uint32_t seed)
{
    constexpr int n = 1024;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4));
    for (std::size_t i = 0; i < px.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        px[i] = static_cast<std::uint8_t>(seed >> 24);
    }
    TextureDesc d;
    d.width = n;
    d.height = n;
    d.mipmaps = true;
    d.filter = FilterMode::Trilinear;
    d.wrap = TextureWrapMode::Repeat;
    return device.CreateTexture(d, px);
}

// Puts one mesh into the scene at the origin, scaled evenly. The renderer receives the material's
// handle, not the MaterialRef, so the caller keeps the references for as long as the object is
// drawn.
SceneObject* Show(Scene& scene, const char* name, const MeshRef& mesh, const MaterialRef& material, float scale)
{
    SceneObject* o = scene.CreateObject(name);
    o->transform().localScale({scale, scale, scale});
    o->AddComponent<MeshHolder>()->sharedMesh = mesh;
    o->AddComponent<MeshRenderer>()->material = material->handle();
    return o;
}

// Builds one of the two scenes, times its frames and takes everything down again. Both early
// returns come before any global state is changed, so they have nothing to restore.
void BodyFrame(benchmark::State& state, bool saturn)
{
    GlWindow::Options o;
    o.width = 1280;
    o.height = 720;
    o.mode = HostMode::Offscreen;
    auto window = GlWindow::Open(o);
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    // Needs the GL context that the window opened. As device is declared after window, it is
    // destroyed first, while the context still exists.
    auto device = GlDevice::Create();
    if (!device) {
        state.SkipWithError("no GL device");
        return;
    }
    GfxDevice* previousDevice = GfxDevice::SetCurrent(device.get());
    Screen::SetResolution(1280, 720);
    // Declared outside the block below but emptied of live textures inside it, while the device is
    // still current.
    std::vector<TextureHandle> textures;
    {
        Scene scene;
        Scene* previousScene = Scene::SetCurrent(&scene);
        auto* store = scene.CreateObject("CubeSphereSource")->AddComponent<CubeSphereSource>();
        // A unit sphere seen from 6.4 units under 60 degrees spans about a
        // third of the picture height.
        SceneObject* cam = SceneObject::Create("Camera");
        // The camera stands farther back for Saturn. At 9 units and 60 degrees, half the picture
        // height covers 9 * tan(30) = 5.2 units, so the ring's outer radius of 2.27 fits.
        cam->transform().position({0.0f, 0.0f, saturn ? -9.0f : -6.4f});
        Camera* camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        SceneObject* sun = SceneObject::Create("Sun");
        // Seen from the origin, the light is about 60 degrees away from the camera, so roughly
        // three quarters of the visible disc is day and the rest night. It lies about 1,183 units
        // off, well inside the range set below.
        sun->transform().position({-1000.0f, 200.0f, -600.0f});
        Light* light = sun->AddComponent<Light>();
        light->range = 1.0e5f;

        std::vector<MaterialRef> materials;
        // Texture 0 is the surface map, 1 the night lights, 2 the specular map and 3 the clouds or
        // the ring. Saturn samples 0 and 3.
        for (int i = 0; i < 4; ++i) textures.push_back(Noise(*device, 7u + static_cast<std::uint32_t>(i)));
        const CubeMeshSides& faces = store->CubeSideMeshLODs[5];
        // Each cube face is an object with its own material, so the planet alone makes six
        // objects. With six cloud faces and the atmosphere the Earth scene has 13, and Saturn with
        // its ring has 7.
        for (std::size_t f = 0; f < 6; ++f) {
            MaterialRef m = Material::Create(saturn ? SpaceShaders::kPlanet : SpaceShaders::kEarth);
            m->SetTexture("_MainTex", textures[0]);
            m->SetColor("_Color", Color(0.588f, 0.588f, 0.588f, 1.0f));
            if (!saturn) {
                // The night and specular maps are each set together with a keyword; change or
                // remove them as pairs.
                m->SetTexture("_Illum", textures[1]);
                m->EnableKeyword("_EMISSION");
                m->SetTexture("_SpecMap", textures[2]);
                m->EnableKeyword("_SPECGLOSSMAP");
                m->SetFloat("_Shininess", 0.4f);
                m->SetFloat("_Sharpness", 3.0f);
            }
            Show(scene, "Face", faces.sides[f], m, 1.0f);
            materials.push_back(m);
        }
        if (!saturn) {
            // One material serves all six cloud faces. The scales nest the layers: surface at 1,
            // clouds at 1.008, atmosphere at 1.025.
            MaterialRef clouds = Material::Create(SpaceShaders::kClouds);
            clouds->SetTexture("_MainTex", textures[3]);
            clouds->SetColor("_Color", Color(1.0f, 1.0f, 1.0f, 0.9f));
            for (std::size_t f = 0; f < 6; ++f) Show(scene, "Cloud", faces.sides[f], clouds, 1.008f);
            MaterialRef air = Material::Create(SpaceShaders::kAtmosphere);
            air->SetColor("_Color", Color(0.35f, 0.6f, 1.0f, 1.0f));
            // The same 1.025 as the scale of the mesh shown below; the two must change together.
            air->SetFloat("_OuterRatio", 1.025f);
            Show(scene, "Atmosphere", store->CubeSingleMeshLODs[5], air, 1.025f);
            materials.push_back(clouds);
            materials.push_back(air);
        } else {
            MaterialRef ring = Material::Create(SpaceShaders::kRing);
            ring->SetTexture("_MainTex", textures[3]);
            // The radii are in units of the planet's radius and must match those given to
            // DiscMesh. The shadow sphere is the planet itself, radius 1 at the origin.
            ring->SetFloat("_InnerRadius", 1.24f);
            ring->SetFloat("_OuterRadius", 2.27f);
            ring->SetVector("_ShadowSphere", Vector4{0.0f, 0.0f, 0.0f, 1.0f});
            SceneObject* disc = Show(scene, "Ring", Caelix::SpaceRing::DiscMesh(1.24f, 2.27f), ring, 1.0f);
            // Just the disc is tilted. The planet's faces and the shadow sphere stay as they are,
            // since turning about the origin does not move the centre.
            disc->transform().localRotation(Quaternion::Euler(-25.0f, 0.0f, 10.0f));
            materials.push_back(ring);
        }

        std::vector<std::uint8_t> pixel;
        for (auto _ : state) {
            Graphics::RenderFrame(scene);
            device->ReadPixels(640, 360, 1, 1, pixel);
            benchmark::DoNotOptimize(pixel.data());
        }
        // Users go before what they use: the scene's objects, then the material references, then
        // the textures.
        scene.DestroyAll(false);
        materials.clear();
        for (TextureHandle t : textures) device->DestroyTexture(t);
        Scene::SetCurrent(previousScene);
    }
    GfxDevice::SetCurrent(previousDevice);
}

void BM_BodyFrameEarth(benchmark::State& state) { BodyFrame(state, false); }
void BM_BodyFrameSaturn(benchmark::State& state) { BodyFrame(state, true); }

BENCHMARK(BM_BodyFrameEarth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodyFrameSaturn)->Unit(benchmark::kMillisecond);

}  // namespace
