#pragma once
// CaelixControl::OrbitalLine: the orbit of one Control scene body as a
// smooth 3D line of constant pixel width, on the body's own object (beside
// its CalcOrbital and SolarBody) and drawn in the frame of that object's
// parent, where the calculation gives positions.
//
// Samples by orbit kind (OrbitalLinePoints): evenly in time for planets,
// moons and dwarf planets, cached by grid step so a date step computes only
// the steps it moved; around perihelion for comets with a period (once per
// perihelion, again only when the date moves more than half a period away);
// along the whole available path for comets without one (once). The line
// always passes through the body, and each segment has its own opacity: the
// near half brighter when the orbit is seen edge-on, the part just behind a
// hovered or selected body emphasised, a trajectory fading out behind its
// comet and invisible ahead of it.
//
// The line exists while the component is enabled, which is while (active
// and opacity > 0) or forced by hover or selection. A date change or a
// render quality change re-samples in the next after-updates step; a look
// change marks the object pending and the redraw runs when the camera sees
// it. The line is queued for drawing every frame (the platform's 3D lines,
// with the nearest-clip camera of the object, on its layer); its mesh is
// rebuilt only after a redraw. A still frame computes and allocates
// nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "control/scene/OrbitalLineLook.h"
#include "control/scene/OrbitalLinePoints.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/Vector3.h"

namespace Plat {
class Line3D;
}

namespace CaelixControl {

class CalcOrbital;

class OrbitalLine : public OrbitalLineLook {
public:
    using GraphicsType = OrbitalLineGraphicsType;
    using ColorSet = OrbitalLineColorSet;

    class OrbitalLineDatePoints {
    public:
        using Type = OrbitalLinePoints::Type;
        using Quality = OrbitalLinePoints::Quality;

        Type type = Type::EllipticLinear;
        int pointsCount = 0;
        int pointsCountDraw = 0;
        int segmentsCount = 0;
        std::vector<Plat::Vector3> points;
        std::vector<Plat::Vector3> pointsSegments;
        std::vector<float> pointsSegmentsJD;
        std::vector<float> segmentsDrawOrbitalDistancePercent;
        Plat::Ref<CalcOrbital> calc;
        Plat::Line3D* line = nullptr;
        std::optional<float> perihelionJD;
        Quality quality = Quality::none;
        std::optional<long long> elliticLinearSegmentZero;
        bool isComet = false;
        // The spline's vertices (the line's points).
        std::vector<Plat::Vector3> drawn;
        // Orbit positions computed so far (samples and the body's own).
        long long positionsComputed = 0;
        // The evenly spaced samples by grid index.
        OrbitalLinePoints::LinearSamples linear;

        // Re-picks the kind and recounts when any of the three changed, then
        // brings the points to the calculation's date.
        void Set(CalcOrbital* calculation, Plat::Line3D* target, Quality q, bool comet);
        // The count for the kind and quality (1, 1.5 or 2, 3 on desktops).
        static int GetPointsCount(Type t, Quality q, bool mobile)
        {
            return OrbitalLinePoints::GetPointsCount(t, q, mobile);
        }

    private:
        void Recount();
        void UpdatePoints();
        void UpdateEllipticLinear(double day);
        void UpdateEllipticExponential(double day);
        void UpdateParabolic(double day);
        void SetSpline();
        Plat::Vector3 PositionAt(double day);
    };

    OrbitalLine() = default;
    ~OrbitalLine() override;

    Plat::Ref<CalcOrbital> calcCached;
    Plat::MaterialHandle M_Line;
    float Weight = 2.5f;
    std::unique_ptr<Plat::Line3D> Line;
    OrbitalLineDatePoints datePoints;
    std::vector<Plat::Color32> colors;
    Plat::Color LineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float LineOpacity = 1.0f;
    bool active = true;
    bool activeForceFromSelected = false;
    GraphicsType graphicsType = GraphicsType::Orbital;
    bool datePending = true;
    Plat::Vector3 minYPosition{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::quiet_NaN()};
    int qualityLevel = -1;

    // The calculation on the same object, looked up on first use.
    CalcOrbital* calc();

    // The texture of every orbit line (the solar-system root's); none: plain.
    static Plat::TextureHandle& OrbitTexture();
    // The engine day number of the perihelion nearest the calculation's
    // date; replaceable by the solar-system root's search.
    static std::function<double(CalcOrbital&)>& NearestPerihelion();
    // The step-halving descent on the distance to the parent's origin (the
    // Sun): 20 loops at most, stopping once the step is below a thousandth
    // of its start; tp for a parabolic path, NaN without a period.
    static double DefaultNearestPerihelion(CalcOrbital& calculation);

    // OrbitalLineLook (driven by the body).
    GraphicsType GetGraphicsType() const override { return graphicsType; }
    void SetGraphicsType(GraphicsType type) override;
    void SetColor(const Plat::Color& color) override;
    void SetActive(bool flag) override;
    void SetActiveForceFromSelected(bool force) override;

    void SetColor(float r, float g, float b, float a) { SetColor(Plat::Color{r, g, b, a}); }
    void SetOpacity(float opacity);
    void UpdateActive();
    void SetWeight(float width);
    void OnDateChange() { datePending = true; }
    // The sample with the smallest local y, computed once.
    Plat::Vector3 GetMinYPosition();

    // Number of re-samplings and redraws so far (benchmarks, tests).
    long long sampleCount() const { return samples_; }

    void UpdateOnChange() override;
    // The after-updates step without the base step (tests, benchmarks).
    void Resample();

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateLines();
    void DestroyLines();
    bool IsComet() const;
    void ReleaseMaterial();
    long long samples_ = 0;
    bool ownsMaterial_ = false;
    Plat::Ref<CalcOrbital> subscribed_;
};

// Orbit lines for the bodies below the Control solar-system root that have
// none, each body's line coloured and styled by its kind (comets as
// trajectories when they have no period). Returns how many were added.
int AddOrbitalLines(Plat::SceneObject& hub);

}  // namespace CaelixControl
