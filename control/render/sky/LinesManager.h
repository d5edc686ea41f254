#pragma once
// CaelixControl::LinesManager and SphereGridLinesManager: the Control scene's
// owners of 3D lines of constant pixel width (Plat::Line3D).
//
// A LinesManager owns a list of lines: it builds them when enabled
// (CreateLines, a subclass's), destroys them when disabled, and decides what
// to show only when the object or one of its cameras changed (the change-
// driven redraw of ObjectViewUpdater): which lines are active, their layer
// and the camera they are drawn for. The platform's lines are queued for one
// frame at a time, so every frame the manager queues its active lines again,
// which only hands the already built meshes to the frame (no rebuild, no
// allocation).
//
// SphereGridLinesManager draws a sky grid on a sphere of radius 1 as
// two-point segments: the horizon circle, altitude circles every 10 degrees
// and meridians every 15 degrees, each circle of 48 segments. Segments whose
// middle lies more than about 66 degrees off the viewing axis (a dot product
// of at most 0.4) are switched off. The segment lists of each type are built
// once per run and shared by every grid of that type. Main thread only.

#include "control/scene/ObjectViewUpdater.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/draw/Line3D.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace CaelixControl {

class LinesManager : public ObjectViewUpdater {
public:
    LinesManager() = default;
    ~LinesManager() override;

    // Owned; an entry may be null (skipped).
    std::vector<std::unique_ptr<Plat::Line3D>> lines;

    virtual void CreateLines() {}
    virtual void DestroyLines();

    // Lines queued in the last frame (tests and benchmarks).
    int drawnCount() const { return drawnCount_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void UpdateOnChange() override;
    // Queues every active line for this frame.
    void DrawActive();

private:
    int drawnCount_ = 0;
};

class SphereGridLinesManager : public LinesManager {
public:
    enum class Type : int { None = 0, CircleBase = 1, SphereTop = 2, SphereBottom = 3, SphereFull = 4 };

    // One segment: two points on the unit sphere, their middle, the colour
    // type (0 horizon circle, 1 major line, 2 minor line) and its name.
    struct Points2 {
        Points2(const Plat::Vector3& a, const Plat::Vector3& b, int colorType, std::string lineName);
        std::array<Plat::Vector3, 2> points;
        Plat::Vector3 center;
        int colorType = 0;
        std::string name;
    };
    using PointsList = std::vector<Points2>;

    static constexpr float radius = 1.0f;
    static constexpr int count360 = 48;
    // The altitudes of the circles (degrees).
    static const std::array<float, 9> altitudes;

    Type type = Type::None;
    float weight = 1.5f;
    Plat::MaterialHandle material;
    Plat::Color color0{1.0f, 1.0f, 1.0f, 1.0f};
    Plat::Color color1{1.0f, 1.0f, 1.0f, 0.5f};
    Plat::Color color2{1.0f, 1.0f, 1.0f, 0.2f};
    // The current type's shared segment list (null before the first build).
    const PointsList* points2 = nullptr;
    bool typePending = false;

    void SetType(Type value);
    void CreateLines() override;

    // The shared segment list of a type (built on first use).
    static const PointsList& GetTypePoints(Type value);
    // Appends a circle at altitude `a` (degrees) / a meridian at azimuth
    // `phi` from altitude a0 to a1 to `list`.
    static void CreatePointsHorizontal(float a, int colorType, PointsList& list);
    static void CreatePointsVertical(float phi, float a0, float a1, int colorType, PointsList& list);

protected:
    void LateUpdate() override;
    void UpdateOnChange() override;
};

}  // namespace CaelixControl
