/*
 * Samples an orbit into points, runs a spline through them and gives each segment of the resulting
 * 3D line its own opacity. A date event only sets datePending; LateUpdate then resamples, lets
 * AfterUpdates recolour if needed, and queues the line. That order matters, because the colours
 * are built from the vertices and distance fractions that sampling leaves behind. The line lives
 * from OnEnable to OnDisable, while datePoints keeps its arrays in between and is tied to the new
 * line by the next Set. AddOrbitalLines attaches the component to bodies that lack one.
 */
#include "control/scene/OrbitalLine.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/draw/Line3D.h"

namespace CaelixControl {

namespace {

// Orbital periods are held in years and dates in days, so a period of 2 becomes 730.5 days.
constexpr float kDaysPerYear = 365.25f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

bool Finite(const Plat::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The Catmull-Rom point between p1 and p2 at t (uniform parameter).
Plat::Vector3 CatmullRom(const Plat::Vector3& p0, const Plat::Vector3& p1, const Plat::Vector3& p2,
                         const Plat::Vector3& p3, float t)
{
    // At t = 0 the terms leave 2 * p1 and at t = 1 they leave 2 * p2, so after the final halving
    // the curve meets both inner points; p0 and p3 only shape it in between.
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// `out.size()` vertices evenly spread in parameter along the Catmull-Rom
// spline through `control` (not closed: the end points repeat).
void Spline(std::span<const Plat::Vector3> control, std::span<Plat::Vector3> out)
{
    const int n = static_cast<int>(control.size());
    const int m = static_cast<int>(out.size());
    if (n == 0 || m == 0) return;
    // A single control point has no segment to walk, and a single vertex would make the divisor m
    // - 1 zero.
    if (n == 1 || m == 1) {
        std::fill(out.begin(), out.end(), control[0]);
        return;
    }
    auto at = [&](int i) { return control[static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
    for (int j = 0; j < m; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(m - 1) * static_cast<float>(n - 1);
        int seg = static_cast<int>(std::floor(u));
        // The last vertex has u = n - 1, which would begin a segment past the end, so it becomes
        // the end of segment n - 2. With n = 4 and m = 7, j = 3 gives u = 1.5, which is segment 1
        // at t = 0.5, and j = 6 gives u = 3, which is segment 2 at t = 1.
        if (seg >= n - 1) seg = n - 2;
        const float t = u - static_cast<float>(seg);
        out[static_cast<std::size_t>(j)] = CatmullRom(at(seg - 1), at(seg), at(seg + 1), at(seg + 2), t);
    }
}

int TintColorId()
{
    static const int id = Plat::Shader::PropertyToID("_TintColor");
    return id;
}

}  // namespace

// ------------------------------------------------------------- sample plan

Plat::Vector3 OrbitalLine::OrbitalLineDatePoints::PositionAt(double day)
{
    ++positionsComputed;
    return calc->CalcJDPosition(day);
}

void OrbitalLine::OrbitalLineDatePoints::Set(CalcOrbital* calculation, Plat::Line3D* target, Quality q, bool comet)
{
    if (calculation != calc.get() || target != line || q != quality || comet != isComet) {
        calc = calculation;
        line = target;
        quality = q;
        isComet = comet;
        type = calculation != nullptr ? OrbitalLinePoints::TypeFor(comet, calculation->orbitalPeriod)
                                      : Type::EllipticLinear;
        // The cached samples belong to the former calculation, kind or count. Without these resets
        // the updates would take them as current and leave the resized arrays partly stale.
        elliticLinearSegmentZero.reset();
        perihelionJD.reset();
        linear.Reset();
        Recount();
    }
    UpdatePoints();
}

void OrbitalLine::OrbitalLineDatePoints::Recount()
{
    const int count = OrbitalLinePoints::PointsCount(type, quality);
    // Only an already empty state stops here. A count of zero after a filled one goes on, so that
    // the arrays and the line are emptied too.
    if (count == 0 && points.empty()) {
        pointsCount = pointsCountDraw = segmentsCount = 0;
        return;
    }
    pointsCount = count;
    pointsCountDraw = count;
    segmentsCount = OrbitalLinePoints::SegmentsCount(type, quality);
    const auto n = static_cast<std::size_t>(pointsCount);
    const auto s = static_cast<std::size_t>(segmentsCount);
    if (points.size() != n) points.resize(n);
    if (pointsSegments.size() != s) pointsSegments.resize(s);
    if (pointsSegmentsJD.size() != s) pointsSegmentsJD.resize(s);
    // One fraction for each segment between neighbouring vertices, hence one fewer than there are
    // vertices.
    const std::size_t fractions = pointsCountDraw > 0 ? static_cast<std::size_t>(pointsCountDraw - 1) : 0;
    if (segmentsDrawOrbitalDistancePercent.size() != fractions) segmentsDrawOrbitalDistancePercent.resize(fractions);
    if (drawn.size() != n) drawn.resize(n);
    if (line != nullptr) line->SetPoints(drawn);
}

void OrbitalLine::OrbitalLineDatePoints::UpdatePoints()
{
    if (pointsCount == 0 || calc.get() == nullptr) return;
    const double day = calc->jd;
    switch (type) {
        case Type::EllipticLinear: UpdateEllipticLinear(day); break;
        case Type::EllipticExponentialFromPerihelion: UpdateEllipticExponential(day); break;
        case Type::ParabolicExponentialFromPerihelion: UpdateParabolic(day); break;
    }
}

void OrbitalLine::OrbitalLineDatePoints::UpdateEllipticLinear(double day)
{
    const int n = segmentsCount;
    const float period = calc->orbitalPeriod * kDaysPerYear;
    const int computed = linear.Update(day, period, n, [this](double d) { return PositionAt(d); });
    (void)computed;
    if (!linear.hasZero) return;
    elliticLinearSegmentZero = linear.zero;
    std::copy(linear.positions.begin(), linear.positions.end(), pointsSegments.begin());
    std::copy(linear.days.begin(), linear.days.end(), pointsSegmentsJD.begin());
    // The body's own position both opens and closes the list, so n samples fill n + 2 points and
    // the line meets the body at its exact date instead of at a grid step. It is computed after
    // the samples, which leaves the calculation last asked about its own date.
    const Plat::Vector3 body = PositionAt(day);
    points[0] = body;
    for (int k = 0; k < n; ++k) points[static_cast<std::size_t>(k + 1)] = pointsSegments[static_cast<std::size_t>(k)];
    points[static_cast<std::size_t>(n + 1)] = body;
    // The last fraction has index pointsCountDraw - 2, so the values run from 0 to exactly 1: five
    // vertices give 0, 1/3, 2/3 and 1.
    const float denominator = static_cast<float>(pointsCountDraw - 2);
    for (std::size_t i = 0; i < segmentsDrawOrbitalDistancePercent.size(); ++i)
        segmentsDrawOrbitalDistancePercent[i] = static_cast<float>(i) / denominator;
    SetSpline();
}

void OrbitalLine::OrbitalLineDatePoints::UpdateEllipticExponential(double day)
{
    const int n = segmentsCount;
    const float half = calc->orbitalPeriod * kDaysPerYear * 0.5f;
    // Beyond half a period from the sampled perihelion another one is nearer, so the samples are
    // taken afresh around that. A period of 2 years puts the limit at 365.25 days.
    if (!perihelionJD || std::fabs(static_cast<float>(day) - *perihelionJD) > half) {
        const auto& nearest = NearestPerihelion();
        const float found = nearest ? static_cast<float>(nearest(*calc)) : std::numeric_limits<float>::quiet_NaN();
        // A failed search leaves perihelionJD and the points as they were, so a later update that
        // still needs a perihelion searches again.
        if (!std::isfinite(found)) return;
        perihelionJD = found;
        OrbitalLinePoints::EllipticExponentialDates(found, half, pointsSegmentsJD);
        for (int k = 0; k < n; ++k)
            pointsSegments[static_cast<std::size_t>(k)] = PositionAt(pointsSegmentsJD[static_cast<std::size_t>(k)]);
    }
    const int interval = OrbitalLinePoints::IntervalOf(pointsSegmentsJD, static_cast<float>(day));
    const Plat::Vector3 body = PositionAt(day);
    std::size_t p = 0;
    // From the body the list goes down through the sample indices to 0, wraps round to the last
    // sample and goes on down to interval + 1, then returns to the body. With n = 4 and interval =
    // 1 the order is body, 1, 0, 3, 2, body.
    points[p++] = body;
    for (int k = interval; k >= 0; --k) points[p++] = pointsSegments[static_cast<std::size_t>(k)];
    for (int k = n - 1; k > interval; --k) points[p++] = pointsSegments[static_cast<std::size_t>(k)];
    points[p] = body;
    const float denominator = static_cast<float>(pointsCountDraw - 2);
    for (std::size_t i = 0; i < segmentsDrawOrbitalDistancePercent.size(); ++i)
        segmentsDrawOrbitalDistancePercent[i] = static_cast<float>(i) / denominator;
    SetSpline();
}

void OrbitalLine::OrbitalLineDatePoints::UpdateParabolic(double day)
{
    const auto* parabolic = dynamic_cast<const CalcParabolic*>(calc.get());
    if (parabolic == nullptr) return;
    const int n = segmentsCount;
    // For this kind a filled perihelionJD means that the samples exist. Set empties it when the
    // calculation, line, quality or comet flag changes, which is what brings on a new sampling.
    if (!perihelionJD) {
        // The window test below is written in negated form so that a NaN difference returns as
        // well.
        const float lo = parabolic->jd_available_min;
        const float hi = parabolic->jd_available_max;
        // Without a dated window there is no path to draw.
        if (!(hi - lo < CalcParabolic::kMaxSingle)) return;
        perihelionJD = parabolic->tp;
        OrbitalLinePoints::ParabolicExponentialDates(parabolic->tp, lo, hi, pointsSegmentsJD);
        for (int k = 0; k < n; ++k)
            pointsSegments[static_cast<std::size_t>(k)] = PositionAt(pointsSegmentsJD[static_cast<std::size_t>(k)]);
    }
    const int interval = OrbitalLinePoints::IntervalOf(pointsSegmentsJD, static_cast<float>(day));
    const Plat::Vector3 body = PositionAt(day);
    // Leaving before points is written keeps the last drawn path when the date has no finite
    // position.
    if (!Finite(body)) return;
    std::size_t p = 0;
    // The samples are written from the highest index down, with the body placed just before sample
    // interval. With n = 4 and interval = 1 the order is 3, 2, body, 1, 0; an interval of -1 puts
    // the body at the end.
    for (int k = n - 1; k >= 0; --k) {
        if (k == interval) points[p++] = body;
        points[p++] = pointsSegments[static_cast<std::size_t>(k)];
    }
    if (interval < 0) points[p++] = body;
    SetSpline();
    // Fractions behind the comet; ahead of it they stay 1.
    std::fill(segmentsDrawOrbitalDistancePercent.begin(), segmentsDrawOrbitalDistancePercent.end(), 1.0f);
    // The vertex where the body sits, from which the fractions are counted. With interval at n - 1
    // the body was written first, so it is vertex 0; otherwise the closest drawn vertex is
    // searched for, the first one winning a tie.
    int vertex = -1;
    if (interval == n - 1) {
        vertex = 0;
    } else if (interval >= 1) {
        float best = std::numeric_limits<float>::infinity();
        for (std::size_t j = 0; j < drawn.size(); ++j) {
            const float d = (drawn[j] - body).sqrMagnitude();
            if (d < best) {
                best = d;
                vertex = static_cast<int>(j);
            }
        }
    }
    if (vertex < 0) return;
    // With 10 vertices and the body at vertex 4, segments 4 to 8 get 0, 0.125, 0.25, 0.375 and
    // 0.5, while segments 0 to 3 keep their 1.
    const float denominator = static_cast<float>(static_cast<int>(drawn.size()) - 2);
    for (std::size_t j = static_cast<std::size_t>(vertex); j < segmentsDrawOrbitalDistancePercent.size(); ++j)
        segmentsDrawOrbitalDistancePercent[j] = static_cast<float>(static_cast<int>(j) - vertex) / denominator;
}

// Recount gives drawn the same length as points, so each spline vertex falls on its control point
// up to rounding, and an index means the same place in both. The fractions, which are worked out
// by index, rely on this.
void OrbitalLine::OrbitalLineDatePoints::SetSpline()
{
    Spline(points, drawn);
    if (line != nullptr) line->SetPoints(drawn);
}

// ------------------------------------------------------------------- line

OrbitalLine::~OrbitalLine()
{
    DestroyLines();
    ReleaseMaterial();
}

Plat::TextureHandle& OrbitalLine::OrbitTexture()
{
    // One handle shared by the orbit lines. CreateLines reads it, so a texture set later reaches a
    // line only when that line is next built.
    static Plat::TextureHandle texture;
    return texture;
}

std::function<double(CalcOrbital&)>& OrbitalLine::NearestPerihelion()
{
    static std::function<double(CalcOrbital&)> nearest = &OrbitalLine::DefaultNearestPerihelion;
    return nearest;
}

double OrbitalLine::DefaultNearestPerihelion(CalcOrbital& c)
{
    if (const auto* parabolic = dynamic_cast<const CalcParabolic*>(&c)) return parabolic->tp;
    if (c.orbitalPeriod == 0.0f) return std::numeric_limits<double>::quiet_NaN();
    constexpr int kLoops = 20;
    const double j = c.jd;
    const float period = c.orbitalPeriod * kDaysPerYear;
    float step = period * 0.1f;
    const float smallest = step * 0.001f;
    auto dist = [&c](double day) { return c.CalcJDPosition(day).magnitude(); };
    // Compares the distance just before and just after the day and points towards the smaller one;
    // a tie goes forwards.
    auto direction = [&](double day) { return dist(day - smallest) < dist(day + smallest) ? -1.0f : 1.0f; };
    float offset = 0.0f;
    float r = dist(j);
    float d = direction(j);
    float probe = dist(j + static_cast<double>(d * step));
    for (int loop = 0; loop < kLoops; ++loop) {
        // A probe farther out than the present place halves the step; any other becomes the new
        // place, where the direction is measured again. For a period of 1 year the step starts at
        // 36.525 days and the limit is about 0.0365 days, so the tenth halving ends the search
        // unless the loops run out first.
        if (probe > r) {
            step *= 0.5f;
            if (step < smallest) break;
        } else {
            offset += d * step;
            r = dist(j + static_cast<double>(offset));
            d = direction(j + static_cast<double>(offset));
        }
        probe = dist(j + static_cast<double>(offset + d * step));
    }
    const double result = j + static_cast<double>(offset);
    c.CalcJDPosition(c.jd);  // the calculation's own state back at its date
    return result;
}

CalcOrbital* OrbitalLine::calc()
{
    // A failed lookup is not remembered, so a calculation added later is still found.
    if (calcCached.get() == nullptr) calcCached = GetComponent<CalcOrbital>();
    return calcCached.get();
}

// Without a SolarBody the answer comes from calcCached, which is read here but not looked up.
// calc() must have run before; CreateLines does that on enable.
bool OrbitalLine::IsComet() const
{
    if (const SolarBody* body = GetComponent<SolarBody>()) return body->type == SolarBody::Type::Comet;
    return dynamic_cast<const CalcParabolic*>(calcCached.get()) != nullptr;
}

// The force wins over the other two conditions: a line with opacity 0 is still enabled while
// forced, and UpdateOnChange then uses full opacity for it.
void OrbitalLine::UpdateActive()
{
    const bool on = (active && LineOpacity > 0.0f) || activeForceFromSelected;
    if (enabled() != on) enabled(on);
}

void OrbitalLine::SetActive(bool flag)
{
    if (flag == active) return;
    active = flag;
    UpdateActive();
}

void OrbitalLine::SetOpacity(float opacity)
{
    if (opacity == LineOpacity) return;
    LineOpacity = opacity;
    UpdateActive();
    updatePending = true;
}

void OrbitalLine::SetActiveForceFromSelected(bool force)
{
    if (force == activeForceFromSelected) return;
    activeForceFromSelected = force;
    UpdateActive();
}

void OrbitalLine::SetColor(const Plat::Color& color)
{
    if (color == LineColor) return;
    LineColor = color;
    updatePending = true;
}

void OrbitalLine::SetWeight(float width)
{
    // The width is stored even while there is no line, and CreateLines hands it to the next one.
    Weight = width;
    if (Line) Line->lineWidth(width);
    updatePending = true;
}

void OrbitalLine::SetGraphicsType(GraphicsType type)
{
    if (type == graphicsType) return;
    graphicsType = type;
    updatePending = true;
}

Plat::Vector3 OrbitalLine::GetMinYPosition()
{
    // A NaN x marks the result as not found yet. If no sample is finite it stays NaN, and the next
    // call looks again.
    if (!std::isnan(minYPosition.x)) return minYPosition;
    if (datePoints.pointsCount == 0 && calc() != nullptr)
        datePoints.Set(calc(), Line.get(), OrbitalLinePoints::Quality::low, IsComet());
    bool found = false;
    for (const Plat::Vector3& p : datePoints.pointsSegments) {
        if (!Finite(p)) continue;
        // The first finite sample is taken without comparing, since a comparison with the initial
        // NaN is false and would never let one in.
        if (!found || p.y < minYPosition.y) minYPosition = p;
        found = true;
    }
    return minYPosition;
}

void OrbitalLine::CreateLines()
{
    Line = std::make_unique<Plat::Line3D>("OrbitalLine_" + gameObject().name, std::span<const Plat::Vector3>{}, Weight,
                                          Plat::Line3D::LineType::Continuous);
    // A material that was already assigned is used but not owned; only one created here is
    // destroyed by ReleaseMaterial. DestroyLines leaves it alone, so disabling and enabling again
    // reuses it.
    if (!M_Line) {
        if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
            M_Line = device->CreateMaterial(Plat::BuiltinShaders::kLine);
            ownsMaterial_ = static_cast<bool>(M_Line);
        }
    }
    Line->material = M_Line;
    Line->texture = OrbitTexture();
    if (CalcOrbital* c = calc()) {
        // Removing the handler before adding it keeps a single registration however often this
        // runs.
        c->OnDateChange -= {this, &OrbitalLine::OnDateChange};
        c->OnDateChange += {this, &OrbitalLine::OnDateChange};
        subscribed_ = c;
        datePending = true;
    }
}

void OrbitalLine::DestroyLines()
{
    // The handler is taken off the calculation it was put on, kept in subscribed_, because calc()
    // might look up another one. The handler refers to this object, so it has to be gone before
    // the object is.
    if (CalcOrbital* c = subscribed_.get()) c->OnDateChange -= {this, &OrbitalLine::OnDateChange};
    subscribed_ = nullptr;
    Line.reset();
    // This raw pointer would otherwise dangle. Clearing it also makes Set see a change even if the
    // next line is allocated at the same address, so that Recount runs and gives that line its
    // points.
    datePoints.line = nullptr;
}

void OrbitalLine::ReleaseMaterial()
{
    if (!ownsMaterial_) return;
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) device->DestroyMaterial(M_Line);
    M_Line = {};
    ownsMaterial_ = false;
}

void OrbitalLine::OnEnable()
{
    DestroyLines();
    CreateLines();
    updatePending = true;
}

void OrbitalLine::OnDisable() { DestroyLines(); }

void OrbitalLine::OnDestroy()
{
    DestroyLines();
    ReleaseMaterial();
}

void OrbitalLine::Resample()
{
    const int level = Plat::QualitySettings::GetQualityLevel();
    const bool levelChanged = level != qualityLevel;
    qualityLevel = level;
    if (!datePending && !levelChanged) return;
    datePending = false;
    // New samples move the vertices and change the fractions, so the colours have to be rebuilt
    // although the look is the same.
    updatePending = true;
    datePoints.Set(calc(), Line.get(), OrbitalLinePoints::QualityFromLevel(level), IsComet());
    ++samples_;
}

void OrbitalLine::LateUpdate()
{
    // Resampling goes first so that its updatePending is handled by AfterUpdates in the same
    // frame.
    Resample();
    AfterUpdates();
    Plat::Line3D* line = Line.get();
    // UpdateOnChange switches active off for a trajectory without fractions, and nothing is queued
    // then.
    if (line == nullptr || !line->active) return;
    const Plat::Transform* frame = transform().parent();
    line->drawTransform = frame != nullptr ? frame->localToWorldMatrix() : Plat::Matrix4x4::identity;
    line->layer = gameObject().layer();
    // The camera for 3D lines is a static setting shared with other lines, so the former one is
    // put back after this draw.
    Plat::Camera* previous = Plat::Line3D::camera3D();
    Plat::Line3D::SetCamera3D(cameraNearestClipPlane.get());
    line->Draw3D();
    Plat::Line3D::SetCamera3D(previous);
}

void OrbitalLine::UpdateOnChange()
{
    Plat::Line3D* line = Line.get();
    if (line == nullptr) return;
    if (M_Line) {
        // The line's colour goes into the material's tint, while the segment colours below stay
        // white and carry only the opacity.
        if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) device->SetColor(M_Line, TintColorId(), LineColor);
    }
    line->material = M_Line;
    const float o = activeForceFromSelected ? 1.0f : LineOpacity;
    const std::vector<Plat::Vector3>& v = line->points();
    const std::size_t count = v.size();
    const std::size_t segments = count > 1 ? count - 1 : 0;
    if (colors.size() != segments) colors.assign(segments, Plat::Color32(255, 255, 255, 255));
    const std::vector<float>& fractions = datePoints.segmentsDrawOrbitalDistancePercent;
    line->active = true;
    if (graphicsType == GraphicsType::Trajectory) {
        if (fractions.empty()) {
            line->active = false;
            return;
        }
        for (std::size_t j = 0; j < segments; ++j) {
            const float p = j < fractions.size() ? fractions[j] : 1.0f;
            // The tail fades with distance behind the comet: p = 0 gives full opacity, p = 0.5
            // gives 1 - 0.6^1.5, about 0.54, and from p = 5/6 on the segment is invisible.
            // Segments ahead have p = 1 and so vanish.
            const float alpha = o * (1.0f - std::pow(Clamp01(1.2f * p), 1.5f));
            colors[j] = Plat::Color32(Plat::Color{1.0f, 1.0f, 1.0f, alpha});
        }
        line->SetColors(colors);
        return;
    }
    if (count < 3) return;
    const Plat::Vector3 first = v[0];
    // Three vertices a third of the list apart give the normal of the orbit's plane; with 12
    // vertices they are 0, 4 and 8. The last vertex would not do, as on a closed orbit it repeats
    // the first.
    Plat::Vector3 n = Plat::Vector3::Cross(v[count / 3] - first, v[2 * count / 3] - first).normalized();
    const Plat::Camera* cam = camera();
    const Plat::Transform* frame = transform().parent();
    Plat::Vector3 camLocal = Plat::Vector3::zero;
    if (cam != nullptr) {
        const Plat::Vector3 cp = cam->transform().position();
        camLocal = frame != nullptr ? frame->InverseTransformPoint(cp) : cp;
    }
    // The camera's position dropped onto the plane through the parent's origin. Its direction
    // tells which side of the orbit faces the viewer.
    const Plat::Vector3 foot = camLocal - n * Plat::Vector3::Dot(n, camLocal);
    float a = Plat::Vector3::Angle(n, -camLocal);
    // The normal may point to either side of the plane, so the angle is folded into 0 to 90
    // degrees: 0 is a face-on view, 90 an edge-on one. The tilt stays 0 up to 18 degrees, is 0.5
    // at 54 and reaches 1 at 90.
    if (a > 90.0f) a = 180.0f - a;
    const float tilt = Clamp01((a / 90.0f - 0.2f) / 0.8f);
    const Plat::Vector3 footDir = foot.normalized();
    for (std::size_t i = 0; i < segments; ++i) {
        // s is 1 for a vertex towards the camera and 0 for one on the opposite side; g brings the
        // brightening in between s = 0.4 and s = 0.6.
        const float s = Clamp01(0.5f * Plat::Vector3::Dot(v[i].normalized(), footDir) + 0.5f);
        const float g = Clamp01((s - 0.4f) / 0.2f);
        // Face-on, each segment gets 0.6. Edge-on, the nearest one gets 1 and those with s up to
        // 0.4 get 0.2.
        float alpha = Clamp01((1.0f - tilt) * 0.6f + tilt * (0.8f * s * g + 0.2f));
        if (graphicsType == GraphicsType::OrbitalSelected) {
            const float p = i < fractions.size() ? fractions[i] : 1.0f;
            const float q = 1.0f - p;
            // The cube keeps the emphasis close to the body. With a base of 0.6, p = 0 gives 1.1,
            // clamped to 1, p = 0.5 gives 0.4 and p = 1 gives 0.3.
            alpha = Clamp01(0.5f * alpha + 0.8f * q * q * q);
        }
        colors[i] = Plat::Color32(Plat::Color{1.0f, 1.0f, 1.0f, o * alpha});
    }
    line->SetColors(colors);
}

// ---------------------------------------------------------------- scene set-up

int AddOrbitalLines(Plat::SceneObject& hubObject)
{
    Control* hub = hubObject.GetComponent<Control>();
    SCSolarSystem* root = hub != nullptr ? hub->solarSystem.get() : nullptr;
    if (root == nullptr) return 0;
    std::vector<SolarBody*> bodies;
    root->GetComponentsInChildren<SolarBody>(true, bodies);
    int added = 0;
    for (SolarBody* body : bodies) {
        // Bodies that already have a line are passed over, so a second call adds lines only for
        // bodies still without one.
        if (body->Orbit.get() != nullptr || body->type == SolarBody::Type::Star) continue;
        CalcOrbital* c = body->Calc.get() != nullptr ? body->Calc.get() : body->GetComponent<CalcOrbital>();
        if (c == nullptr) continue;
        OrbitalLine* line = body->gameObject().AddComponent<OrbitalLine>();
        if (Plat::Camera* cam = body->camera()) line->camera(cam);
        // Written as a negated test so that a zero, negative or NaN period counts as having none.
        if (body->type == SolarBody::Type::Comet && !(c->orbitalPeriod > 0.0f))
            line->SetGraphicsType(OrbitalLine::GraphicsType::Trajectory);
        // The link is set before UpdateStats, so that call already runs with the line attached to
        // the body.
        body->Orbit = line;
        body->UpdateStats();
        ++added;
    }
    return added;
}

}  // namespace CaelixControl
