#pragma once
// Caelix::PathLine: the element that draws the orbit of one body as discrete
// line segments through the body's positions at a series of dates. It hangs
// beside its body under the same parent, so it stands at the centre the body
// orbits. Each frame it refreshes its date points when the day number or
// the render quality changed, marks the points on screen, gives the view its
// near and far distances and draws the visible segments with a colour per
// body kind and an opacity per segment.
//
// DatePoints chooses the dates: evenly over one period (planets, moons),
// densely around perihelion (comets), over the allowed window (near-parabolic
// comets) or over the recent stretch of a table (spacecraft). Points are
// positions relative to the body's parent at the exponent `space` (the
// default exponent of the orbit's unit). An orbital period that is not
// positive or finite gives no points: the path stays empty (logged once).
// Main thread only; a steady frame allocates nothing.

#include "engine/Element.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/Plane.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Plat {
class MeshRenderer;
}

namespace Caelix {

class Body;
class Calc;

class PathLine : public Element {
public:
    enum class GraphicsType : int { Continuous = 0, Directional = 1 };

    class DatePoints {
    public:
        enum class Type : int {
            None = 0,
            EllipticLinear = 1,
            EllipticExponentialFromPerihelion = 2,
            ParabolicExponentialFromPerihelion = 3,
            Ephemeris = 4
        };

        DatePoints(Calc* calc, Type type, bool continuous);
        virtual ~DatePoints() = default;

        Type type = Type::None;
        Plat::Ref<Calc> calc;
        double lastJD = 0.0;
        int qualityLevel = -1;
        bool continuous = false;
        std::vector<Plat::Vector3> points;
        std::vector<bool> pointsVisible;
        std::vector<float> pointsDateOff;
        std::vector<Plat::Vector3> linePoints;
        std::vector<float> linePointsDateOff;
        std::vector<Plat::Vector3> segments;
        std::vector<double> segmentsJD;
        int _space = 0;
        bool pendingRecreate = true;

        static std::unique_ptr<DatePoints> CreateFromCalc(Calc* calc);
        virtual bool UpdatePoints();
        virtual int GetPointsCount(int quality, bool mobile);
        void UpdatePointsCount();
        void SetRecreateFlag() { pendingRecreate = true; }
        void AttachPointsToLine(float ratio);
        int space() const { return _space; }

    protected:
        // Position at a day number as a vector at `space`.
        Plat::Vector3 At(double jd);
        // Sample interval of jd (see the variants); -1 when none.
        int FindInterval(double jd) const;
        // Orbital period in days, or NaN (logged once) when unusable.
        double PeriodDays();
        bool periodLogged_ = false;
    };

    class DatePoints_EllipticLinear : public DatePoints {
    public:
        explicit DatePoints_EllipticLinear(Calc* calc) : DatePoints(calc, Type::EllipticLinear, true) {}
        std::int64_t segmentZero = 0;
        bool UpdatePoints() override;
    };
    class DatePoints_EllipticExponentialFromPerihelion : public DatePoints {
    public:
        explicit DatePoints_EllipticExponentialFromPerihelion(Calc* calc)
            : DatePoints(calc, Type::EllipticExponentialFromPerihelion, true)
        {
        }
        float perihelionJD = 0.0f;
        bool UpdatePoints() override;
        int GetPointsCount(int quality, bool mobile) override;
    };
    class DatePoints_ParabolicExponentialFromPerihelion : public DatePoints {
    public:
        explicit DatePoints_ParabolicExponentialFromPerihelion(Calc* calc)
            : DatePoints(calc, Type::ParabolicExponentialFromPerihelion, false)
        {
        }
        float perihelionJD = 0.0f;
        bool UpdatePoints() override;
        int GetPointsCount(int quality, bool mobile) override;
    };
    class DatePoints_Ephemeris : public DatePoints {
    public:
        explicit DatePoints_Ephemeris(Calc* calc) : DatePoints(calc, Type::Ephemeris, false) {}
        bool UpdatePoints() override;
    };

    static Plat::Color colorPlanet;
    static Plat::Color colorDwarf;
    static Plat::Color colorComet;
    static Plat::Color colorStar;

    PathLine() = default;
    ~PathLine() override;

    // ---- Fields, in declaration order ------------------------------------
    Plat::MaterialHandle materialSource;
    Plat::MaterialHandle material;
    Plat::TextureHandle texture;
    Plat::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float opacity = 1.0f;
    float width = 2.5f;
    // The drawn line: a mesh of discrete segments, made on the first
    // FinalizeView and destroyed when the path's object is switched off. A
    // renderer on the path's object draws it as the last view update placed
    // it.
    Plat::MeshHandle line;
    std::unique_ptr<DatePoints> datePoints;
    std::vector<Plat::Color32> colors;
    // The body whose orbit this path draws; may be null.
    Plat::Ref<Body> pathBody;
    float limitLinePointsRatio = 1.0f;
    GraphicsType graphicsType = GraphicsType::Continuous;
    bool InitDone = false;

    void Init(Body& body, View* view);
    void Clear();
    void ResetJDPositions()
    {
        if (datePoints) datePoints->SetRecreateFlag();
    }
    DatePoints::Type datePointsType() const { return datePoints ? datePoints->type : DatePoints::Type::None; }
    bool GetLowestPoint(MSpace& position) const;
    void DestroyLine();

    MDist viewDistanceMax() override;
    using Element::AttachToView;
    void AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                      const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                      const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                      const ViewReadyCallback* callOnViewPositionAndRotationReady) override;
    bool UpdateViewNearFar(View& view) override;
    void FinalizeView() override;

    // Segment alphas for the current graphics type into `colors`.
    void UpdateSegmentColors();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Whether the segments, their colours or the width in pixels differ from
    // what the line's mesh was last built from.
    bool MeshChanged(float pixels) const;

    Plat::MaterialHandle ownMaterial_;
    // Draws `line` in every frame, on the path's object and layer.
    Plat::Ref<Plat::MeshRenderer> renderer_;
    // What the line's mesh was last built from.
    std::vector<Plat::Vector3> drawnPoints_;
    std::vector<Plat::Color32> drawnColors_;
    float drawnWidth_ = -1.0f;

    // What the last near/far measure was taken from and what it gave. The
    // clock moves the points by less than a float's step most frames, and a
    // still camera keeps its place, turn and screen edges: a measure from
    // the same inputs, bit for bit, gives the same answers again without the
    // walk over the points. The stamp counts the measures taken; the
    // segments and their colours stand as long as it and their own inputs
    // do.
    struct NearFarMemo {
        std::vector<Plat::Vector3> points;
        std::vector<float> dateOff;
        std::vector<bool> visible;
        Plat::Vector3 origin;
        Plat::Quaternion rotation;
        std::array<Plat::Plane, 4> planes{};
        int space = 0;
        Plat::Plane plane;
        MDist nearDist;
        MDist farDist;
        bool result = false;
        bool valid = false;
    };
    struct SegmentsMemo {
        std::uint64_t stamp = 0;
        float ratio = 0.0f;
        float opacity = 0.0f;
        GraphicsType type = GraphicsType::Continuous;
        Plat::Vector3 viewVector;
        int viewSpace = 0;
        Plat::Quaternion viewRotation;
        bool valid = false;
    };
    bool NearFarStands(const DatePoints& dp, const Plat::Vector3& origin, const std::array<Plat::Plane, 4>& planes) const;
    bool MeasureNearFar(View& view, DatePoints& dp);
    bool SegmentsStand(const DatePoints& dp) const;
    NearFarMemo nearFar_;
    std::uint64_t nearFarStamp_ = 0;
    SegmentsMemo segments_;
};

}  // namespace Caelix
