/*
 * Start builds one ball for each body it finds under the solar-system root, all sharing one sphere
 * mesh but each with a material of its own, then hooks Place to the clock's date event. From then
 * on a change of date runs every body's orbit position through SketchPosition, while LateUpdate
 * only logs. The reference in date_ doubles as the record of the subscription: Subscribe sets it
 * when hooking and clears it when unhooking. OnDestroy hands the materials and the mesh back to
 * the device.
 */
#include "control/render/SolarSystemSketch.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "orbits/Kepler.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"

namespace CaelixControl {

namespace {

// The name has to equal the body's name in full: TintOf compares whole strings, and a name without
// a row falls through to grey.
struct Tint {
    const char* name;
    Plat::Color color;
};

// Roughly the colours the bodies show; the rest are grey.
constexpr Tint kTints[] = {
    {"Sun", {1.0f, 0.85f, 0.35f, 1.0f}},    {"Mercury", {0.6f, 0.58f, 0.55f, 1.0f}},
    {"Venus", {0.9f, 0.8f, 0.55f, 1.0f}},   {"Earth", {0.25f, 0.5f, 0.95f, 1.0f}},
    {"Moon", {0.75f, 0.75f, 0.75f, 1.0f}},  {"Mars", {0.85f, 0.4f, 0.2f, 1.0f}},
    {"Jupiter", {0.85f, 0.7f, 0.5f, 1.0f}}, {"Saturn", {0.9f, 0.8f, 0.55f, 1.0f}},
    {"Uranus", {0.6f, 0.85f, 0.9f, 1.0f}},  {"Neptune", {0.35f, 0.5f, 0.95f, 1.0f}},
    {"Pluto", {0.8f, 0.7f, 0.6f, 1.0f}},    {"Io", {0.95f, 0.9f, 0.4f, 1.0f}},
    {"Titan", {0.9f, 0.7f, 0.35f, 1.0f}},   {"Triton", {0.8f, 0.75f, 0.75f, 1.0f}},
};

Plat::Color TintOf(const std::string& name)
{
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    if (name.rfind("Comet", 0) == 0) return {0.6f, 0.95f, 1.0f, 1.0f};
    for (const Tint& t : kTints)
        if (name == t.name) return t.color;
    return {0.55f, 0.55f, 0.55f, 1.0f};
}

// The vertices form a grid of rings + 1 rows by sectors + 1 columns on the unit sphere, so a
// position is its own normal and a ball's scale is its radius. The last column repeats the first,
// which lets the index code use s + 1 without wrapping. Sphere(12, 24) has 13 * 25 = 325 vertices
// and 12 * 24 * 6 = 1728 indices.
Plat::MeshData Sphere(int rings, int sectors)
{
    Plat::MeshData d;
    d.name = "SketchSphere";
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= rings; ++r) {
        const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= sectors; ++s) {
            const float phi = 2.0f * pi * static_cast<float>(s) / static_cast<float>(sectors);
            const Plat::Vector3 p{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            d.vertices.push_back(p);
            d.normals.push_back(p);
        }
    }
    const auto at = [sectors](int r, int s) { return static_cast<std::uint32_t>(r * (sectors + 1) + s); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sectors; ++s) {
            // Clockwise seen from outside.
            d.indices.insert(d.indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s)});
            d.indices.insert(d.indices.end(), {at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)});
        }
    }
    return d;
}

// The body's orbit parent, when it is a moon.
const CalcOrbital* PlanetOf(const CalcOrbital& body)
{
    Plat::Transform* parent = body.transform().parent();
    return parent != nullptr ? parent->GetComponent<CalcOrbital>() : nullptr;
}

}  // namespace

// Grows with the logarithm of the radius: 6378 km gives 0.1 * 3.805 - 0.05 = 0.33, and a moon of
// 1737 km gives 0.274, halved to 0.137.
float SolarSystemSketch::SketchRadius(const CalcOrbital& body)
{
    if (body.name() == "Sun") return 0.9f;
    const float km = std::fmax(body.radius * Kepler::AU, 1.0f);
    if (body.name().rfind("Comet", 0) == 0) return 0.12f;
    const float r = 0.1f * std::log10(km) - 0.05f;
    return PlanetOf(body) != nullptr ? 0.5f * r : r;
}

Plat::Vector3 SolarSystemSketch::SketchPosition(const CalcOrbital& body) const
{
    if (const CalcOrbital* planet = PlanetOf(body)) {
        // A moon: in its direction from the planet, its distance in planet
        // radii drawn on a logarithmic scale beyond the planet's ball.
        const Plat::Vector3 local = body.position;
        const float radii = local.magnitude();
        // The negated comparison also catches NaN, which would fail a plain test for zero. Such a
        // moon sits at its planet's centre instead of being divided by a useless length.
        if (!(radii > 0.0f) || !std::isfinite(radii)) return SketchPosition(*planet);
        // Close to the planet the factor starts at 1.2, which keeps the moon's centre outside the
        // ball. At 60 planet radii it is 1.2 + 0.5 * ln 61 = 3.26, or about 1.07 units beside a
        // ball of radius 0.33.
        const float out = SketchRadius(*planet) * (1.2f + 0.5f * std::log(1.0f + radii));
        return SketchPosition(*planet) + local / radii * out;
    }
    const Plat::Vector3 p = body.position;
    const float au = p.magnitude();
    if (!(au > 0.0f) || !std::isfinite(au)) return Plat::Vector3::zero;
    // The direction is kept and only the length changes: 1 AU becomes 4 units and 30 AU about
    // 21.9.
    return p / au * (std::sqrt(au) * kUnitsPerRootAu);
}

void SolarSystemSketch::Start()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    Control* hub = Control::A;
    if (device == nullptr || hub == nullptr || hub->solarSystem.get() == nullptr) {
        Plat::Log::Error("SolarSystemSketch: no graphics device or no Control hub with a solar system");
        return;
    }
    system_ = hub->solarSystem.get();
    sphere_ = device->CreateMesh(Sphere(12, 24));
    const int colorId = Plat::Shader::PropertyToID("_Color");
    for (const Plat::Ref<CalcOrbital>& body : system_->Bodies) {
        CalcOrbital* b = body.get();
        if (b == nullptr) continue;
        Plat::SceneObject* object = sceneObject().scene().CreateObject(b->name(), &sceneObject());
        Plat::MeshRenderer* renderer = object->AddComponent<Plat::MeshRenderer>();
        Ball ball;
        ball.body = b;
        ball.transform = &object->transform();
        ball.material = device->CreateMaterial(Plat::BuiltinShaders::kUnlitColor);
        device->SetColor(ball.material, colorId, TintOf(b->name()));
        renderer->mesh = sphere_;
        renderer->material = ball.material;
        const float r = SketchRadius(*b);
        object->transform().localScale({r, r, r});
        balls_.push_back(std::move(ball));
    }
    Subscribe(true);
    // Places the balls for the current date without waiting for the next date event.
    Place();
}

void SolarSystemSketch::Place()
{
    placed_ = 0;
    for (const Ball& ball : balls_) {
        const CalcOrbital* body = ball.body.get();
        Plat::Transform* t = ball.transform.get();
        if (body == nullptr || t == nullptr) continue;
        t->localPosition(SketchPosition(*body));
        ++placed_;
    }
}

void SolarSystemSketch::Subscribe(bool on)
{
    DateControl* date = date_.get();
    if (date == nullptr && on && Control::A != nullptr) date = Control::A->date.get();
    if (date == nullptr) return;
    // Taking the handler off first keeps a repeated Subscribe(true) from registering it twice.
    date->OnUpdateDate -= {this, &SolarSystemSketch::OnUpdateDate};
    if (on) {
        date->OnUpdateDate += {this, &SolarSystemSketch::OnUpdateDate};
        date_ = date;
    } else {
        date_ = nullptr;
    }
}

void SolarSystemSketch::OnEnable()
{
    // Without balls Start has not built the picture yet, and Start subscribes and places by
    // itself.
    if (!balls_.empty()) {
        Subscribe(true);
        Place();
    }
}

void SolarSystemSketch::OnDisable() { Subscribe(false); }

void SolarSystemSketch::LateUpdate()
{
    // The counter starts at 0, so the first frame passes too, then every 60th.
    if (frames_++ % kFramesPerLogLine != 0) return;
    const DateControl* date = date_.get();
    const CalcOrbital* earth = system_.get() != nullptr ? system_->Find("Earth") : nullptr;
    if (date == nullptr || earth == nullptr) return;
    const Plat::Vector3 p = earth->position;
    // The y component is printed last, after z.
    Plat::Log::Info("Control: day {:.4f}, {} bodies placed, Earth at ({:.4f}, {:.4f}, {:.4f}) AU", date->JDate, placed_,
                    p.x, p.z, p.y);
}

void SolarSystemSketch::OnDestroy()
{
    Subscribe(false);
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (device == nullptr) return;
    // Each ball has its own material, whereas the mesh is shared and so is destroyed once, after
    // the loop.
    for (const Ball& ball : balls_)
        if (ball.material) device->DestroyMaterial(ball.material);
    balls_.clear();
    if (sphere_) device->DestroyMesh(sphere_);
    sphere_ = {};
}

}  // namespace CaelixControl
