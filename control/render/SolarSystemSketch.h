#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Vector3.h"

namespace Plat {
class MeshRenderer;
class Transform;
}  // namespace Plat

namespace CaelixControl {

class CalcOrbital;
class DateControl;
class SCSolarSystem;

// A first picture of the Control scene until its views are built: every body
// of the solar-system root as a coloured ball, placed where its orbit puts it
// on a compressed scale (the square root of its distance from the Sun, so
// that Mercury and Neptune both show), each moon beside its planet in its
// direction from it. The balls move on the clock's date events only; in
// between a frame costs nothing here. Once every 60 frames one log line says
// the day and where the Earth is.
class SolarSystemSketch : public Plat::Behaviour {
public:
    // Scene units per square root of an AU.
    static constexpr float kUnitsPerRootAu = 4.0f;
    static constexpr int kFramesPerLogLine = 60;

    SolarSystemSketch() = default;
    ~SolarSystemSketch() override = default;

    // The picture position of a body (its ball's centre).
    Plat::Vector3 SketchPosition(const CalcOrbital& body) const;
    // The ball's radius in scene units.
    static float SketchRadius(const CalcOrbital& body);
    // Re-places every ball.
    void Place();

    int placedCount() const { return placed_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Ball {
        Plat::Ref<CalcOrbital> body;
        Plat::Ref<Plat::Transform> transform;
        Plat::MaterialHandle material;
    };
    void Subscribe(bool on);
    void OnUpdateDate() { Place(); }

    Plat::Ref<SCSolarSystem> system_;
    Plat::Ref<DateControl> date_;
    std::vector<Ball> balls_;
    Plat::MeshHandle sphere_;
    int frames_ = 0;
    int placed_ = 0;
};

}  // namespace CaelixControl
