#pragma once
// CaelixControl::SCSolarSystemAsteroidBeltComposite: the asteroid belt and
// the Kuiper belt of the Control scene. The ring of small lit bodies is the
// main front end's belt (Caelix::SimpleBelt: mesh, seeded generation, turn
// by age); this class supplies the asteroids from its own copy of the
// shared distance profile (FillBeltDistanceProfile), makes the age follow
// the scene's date (years since the belt was enabled) and adds a scale, an
// opacity and an on/off switch. The same Seed gives the same asteroids at
// every build. Per frame it only compares two numbers with the last ones
// written to the material. Main thread only.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "render/SimpleBelt.h"

namespace Plat {
class Transform;
}

namespace CaelixControl {

class DateControl;

class SCSolarSystemAsteroidBeltComposite : public Caelix::SimpleBelt {
public:
    static constexpr float hoursInYear = 8765.8125f;

    int Seed = 0;
    float Thickness = 0.0f;
    float InnerRadius = 1.0f;
    float InnerSpeed = 0.1f;
    float OuterRadius = 2.0f;
    float OuterSpeed = 0.05f;
    int AsteroidCount = 1000;
    float AsteroidSpin = 1.0f;
    float AsteroidRadiusMin = 0.025f;
    float AsteroidRadiusMax = 0.05f;
    std::vector<float> savedDistances;
    double DateWhenEnabled = 0.0;  // day number
    bool isActive = true;
    float scale = 1.0f;
    float opacity = 1.0f;
    // The belt's age in years (drives the asteroids' orbit angles).
    float Age = 0.0f;

    // A new object "Composite Belt" under `parent` with this component.
    static SCSolarSystemAsteroidBeltComposite* CreateCompositeBelt(int layer, Plat::Transform* parent);

    void SetActive(bool flag);
    void SetScale(float value);
    void SetOpacity(float value);
    // The object is active exactly when wanted, scaled above 0 and visible.
    bool ShouldBeVisible() const { return isActive && scale > 0.0f && opacity > 0.0f; }

    // Fills savedDistances when empty (the shared 1000-entry profile).
    void GenerateSavedDistanes();
    // Draws the asteroids again from the fields (seeded) and rebuilds.
    void Build();
    // The age in years for a day number.
    float AgeAt(double dayNumber) const
    {
        return static_cast<float>((dayNumber - DateWhenEnabled) * 24.0 / static_cast<double>(hoursInYear));
    }

protected:
    void NextAsteroid(Asteroid& asteroid, int index) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyVisibility();
    void OnUpdateDate();
    Plat::Ref<DateControl> date_;
    float shownScale_ = -1.0f;
    float shownOpacity_ = -1.0f;
};

}  // namespace CaelixControl
