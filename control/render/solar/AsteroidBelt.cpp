/*
 * Keeps an asteroid ring in step with the scene's date and hides it when it should not be seen.
 * Build copies the public capitalised fields into the base's own ones and starts the base's
 * generation, which calls back NextAsteroid for the bodies. Enabling the belt subscribes it to the
 * date control, whose updates set the age. The setters store a value and switch the object on or
 * off; LateUpdate later passes scale and opacity to the material and updates the mesh.
 */
#include "control/render/solar/AsteroidBelt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "control/render/solar/SolarSceneConfig.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/math/Color.h"

namespace CaelixControl {

SCSolarSystemAsteroidBeltComposite* SCSolarSystemAsteroidBeltComposite::CreateCompositeBelt(int layer,
                                                                                           Plat::Transform* parent)
{
    Plat::SceneObject* object =
        Plat::SceneObject::Create("Composite Belt", parent != nullptr ? &parent->gameObject() : nullptr);
    object->layer(layer);
    return object->AddComponent<SCSolarSystemAsteroidBeltComposite>();
}

void SCSolarSystemAsteroidBeltComposite::GenerateSavedDistanes()
{
    // A profile that is already filled in is kept, so a caller may supply its own.
    if (savedDistances.empty()) Caelix::FillBeltDistanceProfile(savedDistances);
}

void SCSolarSystemAsteroidBeltComposite::Build()
{
    // The profile must exist before Rebuild, because NextAsteroid reads it.
    GenerateSavedDistanes();
    seed = Seed;
    thickness = Thickness;
    innerRadius = InnerRadius;
    innerSpeed = InnerSpeed;
    outerRadius = OuterRadius;
    outerSpeed = OuterSpeed;
    asteroidCount = AsteroidCount;
    asteroidSpin = AsteroidSpin;
    asteroidRadiusMin = AsteroidRadiusMin;
    asteroidRadiusMax = AsteroidRadiusMax;
    // Lit by the Sun, with enough light of their own that the sides turned
    // away from it (those the camera sees from outside the ring) still
    // read against space.
    if (!material) {
        material = Plat::Material::Create(Plat::BuiltinShaders::kLitDiffuse);
        const float a = SolarScene::kBeltAmbient;
        material->SetColor("_Ambient", Plat::Color(a, a, a, 1.0f));
        // Differs from any visible opacity, so the next LateUpdate writes _Color to the new
        // material.
        shownOpacity_ = -1.0f;
    }
    // The base draws every asteroid from the seeded sequence and restores
    // the shared random state after the last.
    Rebuild();
}

void SCSolarSystemAsteroidBeltComposite::NextAsteroid(Asteroid& a, int)
{
    // The order of the draws is part of the result: moving, adding or dropping one changes the
    // whole belt for a given seed.
    const float r = Plat::Random::value();
    const std::size_t n = savedDistances.size();
    // With 1000 entries, r = 0.5 gives 499.5 and so entry 499; the min keeps the index on the last
    // entry at most. An empty profile uses r itself.
    const float v = n > 0 ? savedDistances[std::min(n - 1, static_cast<std::size_t>(r * static_cast<float>(n - 1)))]
                          : r;
    a.variant = Plat::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    a.color = Plat::Color(1.0f, 1.0f, 1.0f, 1.0f);
    const float u = Plat::Random::value();
    // The cube favours small bodies: with the default radii, u = 0.5 gives 0.025 + 0.125 * 0.025 =
    // 0.028125.
    a.radius = AsteroidRadiusMin + u * u * u * (AsteroidRadiusMax - AsteroidRadiusMin);
    DrawPlacement(a, v);
}

void SCSolarSystemAsteroidBeltComposite::SetActive(bool flag)
{
    if (flag == isActive) return;
    isActive = flag;
    ApplyVisibility();
}

void SCSolarSystemAsteroidBeltComposite::SetScale(float value)
{
    if (value == scale) return;
    scale = value;
    ApplyVisibility();
}

void SCSolarSystemAsteroidBeltComposite::SetOpacity(float value)
{
    if (value == opacity) return;
    opacity = value;
    ApplyVisibility();
}

void SCSolarSystemAsteroidBeltComposite::ApplyVisibility()
{
    const bool on = ShouldBeVisible();
    if (gameObject().activeSelf() != on) gameObject().SetActive(on);
}

void SCSolarSystemAsteroidBeltComposite::OnEnable()
{
    if (mesh() == nullptr) Build();
    DateControl* d = Control::A != nullptr ? Control::A->date.get() : nullptr;
    date_ = d;
    if (d != nullptr) {
        // This date is the zero of the age, so enabling the belt again starts its age over.
        DateWhenEnabled = d->JDate;
        // Removing first keeps a single subscription even if one was already there.
        d->OnUpdateDate -= {this, &SCSolarSystemAsteroidBeltComposite::OnUpdateDate};
        d->OnUpdateDate += {this, &SCSolarSystemAsteroidBeltComposite::OnUpdateDate};
    }
    Age = 0.0f;
    age = 0.0f;
}

void SCSolarSystemAsteroidBeltComposite::OnDisable()
{
    if (DateControl* d = date_.get()) d->OnUpdateDate -= {this, &SCSolarSystemAsteroidBeltComposite::OnUpdateDate};
    date_ = nullptr;
}

void SCSolarSystemAsteroidBeltComposite::OnUpdateDate()
{
    if (const DateControl* d = date_.get()) {
        // A date 365.2421875 days after enabling gives 365.2421875 * 24 / 8765.8125 = 1 year.
        Age = AgeAt(d->JDate);
        age = Age;
    }
}

void SCSolarSystemAsteroidBeltComposite::LateUpdate()
{
    if (scale != shownScale_) {
        shownScale_ = scale;
        sizeScale = scale;
        if (material && material->HasProperty("_Scale")) material->SetFloat("_Scale", scale);
    }
    if (opacity != shownOpacity_ && material) {
        shownOpacity_ = opacity;
        // Opacity dims the colour and leaves alpha at 1: 0.5 gives (0.5, 0.5, 0.5, 1).
        const float o = std::clamp(opacity, 0.0f, 1.0f);
        material->SetColor("_Color", Plat::Color(o, o, o, 1.0f));
    }
    UpdateMesh();
}

}  // namespace CaelixControl
