/*
 * Samples the sky grid's circles and meridians as points on a unit sphere, caches them per type
 * and puts them on a grid's line objects in three tints. SetType and UseLook only record what is
 * wanted and raise linesCreatePending; CreateLines does the work, making the materials first, then
 * taking the cached records, then replacing the line objects. The cache is one static map shared
 * by the grids, while the tinted copies belong to the single grid and go when its lines are
 * cleared, its look changes or it is destroyed. The compass directions at the end are a separate
 * fixed table.
 */
#include "control/render/sky/NightskyGrid.h"

#include "platform/gfx/draw/BuiltinShaders.h"

#include "platform/core/SceneObject.h"
#include "platform/format/Format.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Shader.h"

#include <cmath>
#include <map>

namespace CaelixControl {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace

const std::array<float, 9> NightskyGrid::altitudes = {0.0f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f, 80.0f};

SphereGrid::LineMeshRef NightskyGrid::CreateLineHorizontal(float a)
{
    // 360 / 7.5 gives 48 points.
    const int n = static_cast<int>(std::lround(360.0f / stepAngle));
    auto line = std::make_shared<LineMesh>("GridLine_H : angleY[" + Plat::Format::General(a) + "]");
    // Radius and height keep each point on the unit sphere: at 80 degrees r is about 0.174 and y
    // about 0.985.
    const float r = std::fabs(std::cos(a * kDegToRad));
    const float y = std::sin(a * kDegToRad);
    line->points.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const float t = 360.0f / static_cast<float>(n) * static_cast<float>(k) * kDegToRad;
        line->AddPoint({r * std::sin(t), y, r * std::cos(t)});
    }
    // The loop stops one step short of 360 degrees, so the closing segment is left to the mesh and
    // the first point is not stored twice.
    line->Finalize(true);
    return line;
}

SphereGrid::LineMeshRef NightskyGrid::CreateLineVertical(float phi, float a0, float a1)
{
    // Halves round to even (the default rounding mode).
    int n = static_cast<int>(std::nearbyint(std::fabs(a1 - a0) / stepAngle));
    // Keeps n at 1 or more, since it divides below. From 0 to 70 degrees, 9.33 rounds to 9
    // segments and 10 points; from 70 to 80, 1.33 rounds to a single segment.
    if (n < 2) n = 1;
    auto line = std::make_shared<LineMesh>("GridLine_V : angleX[" + Plat::Format::General(phi) + "]");
    const float c = std::cos(phi * kDegToRad);
    const float s = std::sin(phi * kDegToRad);
    line->points.reserve(static_cast<std::size_t>(n) + 1);
    for (int j = 0; j <= n; ++j) {
        // Interpolating between the ends hits a0 and a1 whatever n was rounded to, and runs
        // downwards when a1 is below a0, as for the lower half.
        const float b = (a0 + (a1 - a0) / static_cast<float>(n) * static_cast<float>(j)) * kDegToRad;
        const float x = std::cos(b);
        const float y = std::sin(b);
        // (x, y, 0) turned about y by phi.
        line->AddPoint({x * c, y, -x * s});
    }
    line->Finalize(false);
    return line;
}

// The returned reference stays valid when other types are added, because std::map does not move
// its nodes. Type::None gets an empty entry. SphereTop comes to 41 lines: the base circle, 8
// circles, 24 meridians and 8 extensions; SphereFull has 81, as the base circle is added once.
const NightskyGrid::TypeLines& NightskyGrid::GetLinesOfType(Type value)
{
    static std::map<Type, TypeLines> cache;
    auto found = cache.find(value);
    if (found != cache.end()) return found->second;

    TypeLines t;
    auto add = [&t](LineMeshRef line, int m) {
        t.lines.push_back(std::move(line));
        t.mTypes.push_back(m);
    };
    const bool top = value == Type::SphereTop || value == Type::SphereFull;
    const bool bottom = value == Type::SphereBottom || value == Type::SphereFull;
    if (value == Type::CircleBase || top || bottom) add(CreateLineHorizontal(0.0f), 0);
    if (top || bottom) {
        const std::size_t last = altitudes.size() - 1;
        for (std::size_t i = 1; i <= last; ++i) {
            // Indices 3, 6 and 8 are the circles at 30, 60 and 80 degrees.
            const int m = (i == 3 || i == 6 || i == last) ? 1 : 2;
            if (top) add(CreateLineHorizontal(altitudes[i]), m);
            if (bottom) add(CreateLineHorizontal(-altitudes[i]), m);
        }
        const float from = altitudes[0];
        // Meridians run from 0 to 70 degrees, and only the major ones (every third, so 45 degrees
        // apart) go on to 80. This thins out the lines near the pole; none reaches 90.
        const float to = altitudes[last - 1];
        const float pole = altitudes[last];
        for (int i = 0; i < 24; ++i) {
            const float phi = 15.0f * static_cast<float>(i);
            const bool major = i % 3 == 0;
            const int m = major ? 1 : 2;
            if (top) add(CreateLineVertical(phi, from, to), m);
            if (bottom) add(CreateLineVertical(phi, -from, -to), m);
            if (major) {
                if (top) add(CreateLineVertical(phi, to, pole), m);
                if (bottom) add(CreateLineVertical(phi, -to, -pole), m);
            }
        }
    }
    return cache.emplace(value, std::move(t)).first->second;
}

void NightskyGrid::SetType(Type value)
{
    if (value == type) return;
    type = value;
    linesCreatePending = true;
}

// Runs once until DestroyMaterials lowers the flag. Without a device or base material the names
// are still filled and the handles stay empty.
void NightskyGrid::MakeMaterials()
{
    if (materialsMade_) return;
    materialsMade_ = true;
    // The order is the material index stored in mTypes: base, major, minor.
    const std::array<const Plat::Color*, 3> colors = {&color0, &color1, &color2};
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    materialDevice_ = device;
    // The base material is made with the first lines, not with the look: a
    // grid that never became active is never destroyed as one that ran, and
    // would leave it on the device.
    if (!material && device != nullptr) {
        material = device->CreateMaterial(Plat::BuiltinShaders::kUnlitTint);
        // Only a base material created here is owned; one that was already set is left alone by
        // OnDestroy.
        ownsBaseMaterial_ = static_cast<bool>(material);
    }
    const int tint = Plat::Shader::PropertyToID("_TintColor");
    for (std::size_t i = 0; i < 3; ++i) {
        materialNames[i] = "SphereGrid_" + sceneObject().name + "_Color" + std::to_string(i);
        materials[i] = {};
        if (device == nullptr || !material) continue;
        materials[i] = device->CopyMaterial(material);
        if (materials[i]) device->SetColor(materials[i], tint, *colors[i]);
    }
}

void NightskyGrid::DestroyMaterials()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    for (Plat::MaterialHandle& m : materials) {
        // A handle means something only on the device that made it, so after a device change the
        // copies are just forgotten.
        if (m && device != nullptr && device == materialDevice_) device->DestroyMaterial(m);
        m = {};
    }
    for (std::string& n : materialNames) n.clear();
    materialsMade_ = false;
    materialDevice_ = nullptr;
}

void NightskyGrid::CreateLines()
{
    MakeMaterials();
    const TypeLines& cached = GetLinesOfType(type);
    // Copies the references, not the meshes, so clearing this grid's lists leaves the cache whole.
    lines = cached.lines;
    mTypes = cached.mTypes;
    DestroyLineObjects();
    lineObjects.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LineObject* o = CreateLineObject(lines[i]);
        // A missing or out-of-range index falls back to 2, the faint minor material.
        const int m = i < mTypes.size() && mTypes[i] >= 0 && mTypes[i] <= 2 ? mTypes[i] : 2;
        if (o->renderer) o->renderer->material = materials[static_cast<std::size_t>(m)];
    }
    linesScalePending = true;
    linesCreatePending = false;
}

// The line objects go first, as their renderers still refer to the copies destroyed next.
void NightskyGrid::ClearLines()
{
    DestroyLineObjects();
    DestroyMaterials();
    lines.clear();
    mTypes.clear();
}

namespace {

// The grids' look, scene values in one place: each frame in a colour of its
// own, so two grids shown together stay apart (horizon green, equator blue,
// ecliptic amber); the base circle strongest, the major lines (every 30
// degrees, every 45 degrees of azimuth) half as strong, the minor lines faint
// so the stars stay in front.
struct GridLook {
    Plat::Color base, major, minor;
};
// Rows are indexed by Frame, so their order must follow that enum. Within a row only the alpha
// differs.
constexpr std::array<GridLook, 3> kGridLooks{{
    {{0.45f, 0.85f, 0.5f, 0.9f}, {0.45f, 0.85f, 0.5f, 0.45f}, {0.45f, 0.85f, 0.5f, 0.22f}},
    {{0.4f, 0.65f, 1.0f, 0.9f}, {0.4f, 0.65f, 1.0f, 0.45f}, {0.4f, 0.65f, 1.0f, 0.22f}},
    {{1.0f, 0.75f, 0.3f, 0.9f}, {1.0f, 0.75f, 0.3f, 0.45f}, {1.0f, 0.75f, 0.3f, 0.22f}},
}};

}  // namespace

// Before the first lines are made this only stores the colours, which MakeMaterials reads later.
// Afterwards the tints are already baked into the copies, so these are dropped and remade; the
// base material is kept.
void NightskyGrid::UseLook(Frame frame)
{
    const GridLook& look = kGridLooks[static_cast<std::size_t>(frame)];
    color0 = look.base;
    color1 = look.major;
    color2 = look.minor;
    // Copies made before take the new colours when the lines are made again.
    if (materialsMade_) {
        DestroyLineObjects();
        DestroyMaterials();
        if (type != Type::None) linesCreatePending = true;
    }
}

void NightskyGrid::OnDestroy()
{
    DestroyMaterials();
    if (ownsBaseMaterial_ && material)
        if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) device->DestroyMaterial(material);
    material = {};
    ownsBaseMaterial_ = false;
    SphereGrid::OnDestroy();
}

const std::array<NightskyCompass::Label, 4>& NightskyCompass::Labels()
{
    static const std::array<Label, 4> labels = [] {
        const char* terms[4] = {"basics/dirs/north", "basics/dirs/east", "basics/dirs/south", "basics/dirs/west"};
        std::array<Label, 4> out{};
        for (int i = 0; i < 4; ++i) {
            // (0, 0, 1) turned about y by 90 i degrees, snapped to the axes.
            const float phi = 90.0f * static_cast<float>(i) * kDegToRad;
            // Rounding removes the float residue of sin and cos. For i = 1, (1, 0, -0.00000004)
            // becomes (1, 0, 0), which is east; i = 2 gives (0, 0, -1), south.
            out[static_cast<std::size_t>(i)] = {{std::round(std::sin(phi)), 0.0f, std::round(std::cos(phi))},
                                                terms[i]};
        }
        return out;
    }();
    return labels;
}

}  // namespace CaelixControl
