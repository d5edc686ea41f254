/*
 * Builds 3D lines, decides which are active and queues those each frame. Enabling fills the list
 * and sets updatePending; LateUpdate then runs the base class, whose update step is UpdateOnChange
 * (camera, layers, matrices and, for the grid, the active flags), before DrawActive queues the
 * lines. The grid keeps its lines in the order of the shared segment list points2, and
 * UpdateOnChange pairs the two by index.
 */
#include "control/render/sky/LinesManager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/format/Format.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Color32.h"

#include <cmath>
#include <map>

namespace CaelixControl {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// A segment is drawn when its direction from the camera makes a dot product
// above this with the viewing axis.
constexpr float kInFront = 0.4f;
}  // namespace

// --- LinesManager -------------------------------------------------------------

LinesManager::~LinesManager() = default;

void LinesManager::DestroyLines() { lines.clear(); }

// CreateLines appends, so the list is emptied first; lines still present would otherwise be
// doubled.
void LinesManager::OnEnable()
{
    DestroyLines();
    CreateLines();
    updatePending = true;
}

void LinesManager::OnDisable() { DestroyLines(); }

void LinesManager::DrawActive()
{
    drawnCount_ = 0;
    for (const std::unique_ptr<Plat::Line3D>& line : lines) {
        if (!line || !line->active || line->segmentCount() == 0) continue;
        line->Draw3D();
        ++drawnCount_;
    }
}

void LinesManager::LateUpdate()
{
    // The base goes first so that the flags and matrices set by an update are the ones drawn in
    // this same frame.
    ObjectViewUpdater::LateUpdate();
    DrawActive();
}

void LinesManager::UpdateOnChange()
{
    Plat::Line3D::SetCamera3D(cameraNearestClipPlane.get());
    const int layer = sceneObject().layer();
    const Plat::Matrix4x4& m = transform().localToWorldMatrix();
    for (const std::unique_ptr<Plat::Line3D>& line : lines) {
        if (!line) continue;
        if (line->layer != layer) line->layer = layer;
        line->drawTransform = m;
    }
}

// --- SphereGridLinesManager ---------------------------------------------------

const std::array<float, 9> SphereGridLinesManager::altitudes = {0.0f,  10.0f, 20.0f, 30.0f, 40.0f,
                                                                 50.0f, 60.0f, 70.0f, 80.0f};

SphereGridLinesManager::Points2::Points2(const Plat::Vector3& a, const Plat::Vector3& b, int type, std::string lineName)
    : points{a, b}, center((a + b) * 0.5f), colorType(type), name(std::move(lineName))
{
}

// Altitude a shrinks the circle to cos a and lifts it to sin a: at 60 degrees r is 0.5 and y about
// 0.87. The step of 7.5 degrees belongs to count360, since 48 of them make 360; changing one alone
// leaves the circle open or overlapping.
void SphereGridLinesManager::CreatePointsHorizontal(float a, int colorType, PointsList& list)
{
    std::array<Plat::Vector3, count360> p;
    const float r = std::fabs(std::cos(a * kDegToRad) * radius);
    const float y = std::sin(a * kDegToRad) * radius;
    for (int k = 0; k < count360; ++k) {
        const float t = 7.5f * static_cast<float>(k) * kDegToRad;
        p[static_cast<std::size_t>(k)] = {r * std::sin(t), y, r * std::cos(t)};
    }
    const std::string prefix = "GridLine_H : angleY[" + Plat::Format::General(a) + "] i[";
    // The modulo closes the circle: segment 47 runs from point 47 back to point 0.
    for (int k = 0; k < count360; ++k)
        list.emplace_back(p[static_cast<std::size_t>(k)], p[static_cast<std::size_t>((k + 1) % count360)], colorType,
                          prefix + std::to_string(k) + "]");
}

void SphereGridLinesManager::CreatePointsVertical(float phi, float a0, float a1, int colorType, PointsList& list)
{
    // Halves round to even (the default rounding mode).
    int n = static_cast<int>(std::nearbyint(std::fabs(a1 - a0) / 7.5f));
    // A span under 3.75 degrees rounds to 0, and the division by n below needs at least 1. From 0
    // to 70 degrees, 9.33 gives 9 segments; from 70 to 80, 1.33 gives 1.
    if (n < 2) n = 1;
    const float c = std::cos(phi * kDegToRad);
    const float s = std::sin(phi * kDegToRad);
    std::vector<Plat::Vector3> p;
    p.reserve(static_cast<std::size_t>(n) + 1);
    for (int j = 0; j <= n; ++j) {
        const float b = (a0 + (a1 - a0) / static_cast<float>(n) * static_cast<float>(j)) * kDegToRad;
        const float x = std::cos(b) * radius;
        const float y = std::sin(b) * radius;
        // (x, y, 0) turned about y by phi.
        p.push_back({x * c, y, -x * s});
    }
    const std::string prefix = "GridLine_V : angleX[" + Plat::Format::General(phi) + "] i[";
    for (int j = 0; j < n; ++j)
        list.emplace_back(p[static_cast<std::size_t>(j)], p[static_cast<std::size_t>(j) + 1], colorType,
                          prefix + std::to_string(j) + "]");
}

// A std::map does not move its entries when others are added, so the points2 pointers taken from
// these references stay valid as more types are built. None caches an empty list; SphereTop gives
// 432 circle and 224 meridian segments.
const SphereGridLinesManager::PointsList& SphereGridLinesManager::GetTypePoints(Type value)
{
    static std::map<Type, PointsList> cache;
    if (auto found = cache.find(value); found != cache.end()) return found->second;
    PointsList list;
    const bool top = value == Type::SphereTop || value == Type::SphereFull;
    const bool bottom = value == Type::SphereBottom || value == Type::SphereFull;
    if (value == Type::CircleBase || top || bottom) CreatePointsHorizontal(0.0f, 0, list);
    if (top || bottom) {
        const std::size_t last = altitudes.size() - 1;
        for (std::size_t i = 1; i <= last; ++i) {
            // The circles at 30, 60 and 80 degrees are the major ones.
            const int t = (i == 3 || i == 6 || i == last) ? 1 : 2;
            if (top) CreatePointsHorizontal(altitudes[i], t, list);
            if (bottom) CreatePointsHorizontal(-altitudes[i], t, list);
        }
        const float from = altitudes[0];
        const float to = altitudes[last - 1];
        // Here pole is 80 degrees and to is 70: minor meridians stop at 70, while those at
        // multiples of 45 degrees of azimuth go on to the 80-degree circle.
        const float pole = altitudes[last];
        for (int i = 0; i < 24; ++i) {
            const float phi = 15.0f * static_cast<float>(i);
            const bool major = i % 3 == 0;
            const int t = major ? 1 : 2;
            if (top) CreatePointsVertical(phi, from, to, t, list);
            if (bottom) CreatePointsVertical(phi, -from, -to, t, list);
            if (major) {
                if (top) CreatePointsVertical(phi, to, pole, t, list);
                if (bottom) CreatePointsVertical(phi, -to, -pole, t, list);
            }
        }
    }
    return cache.emplace(value, std::move(list)).first->second;
}

// Only marks the change; the rebuild waits for LateUpdate, so several calls in one frame cost one
// rebuild.
void SphereGridLinesManager::SetType(Type value)
{
    if (value == type) return;
    type = value;
    typePending = true;
}

// The weight, material and colours are read here, so a later change to them shows only after the
// next rebuild.
void SphereGridLinesManager::CreateLines()
{
    points2 = &GetTypePoints(type);
    const Plat::Color* colors[] = {&color0, &color1, &color2};
    const int layer = sceneObject().layer();
    const Plat::Matrix4x4& m = transform().localToWorldMatrix();
    lines.reserve(lines.size() + points2->size());
    for (const Points2& seg : *points2) {
        auto line = std::make_unique<Plat::Line3D>(seg.name, seg.points, weight, Plat::Line3D::LineType::Discrete);
        line->material = material;
        line->SetColor(Plat::Color32(*colors[static_cast<std::size_t>(seg.colorType) % 3]));
        line->layer = layer;
        line->drawTransform = m;
        lines.push_back(std::move(line));
    }
}

void SphereGridLinesManager::LateUpdate()
{
    if (typePending) {
        typePending = false;
        // New lines need an update before they are first drawn, so that segments outside the view
        // are already switched off.
        updatePending = true;
        DestroyLines();
        CreateLines();
    }
    LinesManager::LateUpdate();
}

void SphereGridLinesManager::UpdateOnChange()
{
    const Plat::Camera* cam = cameraNearestClipPlane.get();
    Plat::Line3D::SetCamera3D(cameraNearestClipPlane.get());
    // Without a camera or a list, the lines keep the active flags they had.
    if (!cam || !points2) return;
    const Plat::Matrix4x4& m = transform().localToWorldMatrix();
    const Plat::Vector3 origin = cam->transform().position();
    const Plat::Vector3 forward = cam->transform().forward();
    const int layer = sceneObject().layer();
    const std::size_t n = std::min(lines.size(), points2->size());
    for (std::size_t i = 0; i < n; ++i) {
        Plat::Line3D* line = lines[i].get();
        if (!line) continue;
        const Plat::Vector3 d = (m.MultiplyPoint3x4((*points2)[i].center) - origin).normalized();
        const bool show = Plat::Vector3::Dot(d, forward) > kInFront;
        // A hidden line may hold an old layer and matrix; both are renewed in the pass that shows
        // it again, before it is drawn.
        if (show) {
            if (line->layer != layer) line->layer = layer;
            line->drawTransform = m;
        }
        if (line->active != show) line->active = show;
    }
}

}  // namespace CaelixControl
