#pragma once
// PlanetListUIButton: one of the planet-list view's 12 buttons. It places a
// live body of the scene (turning 25 degrees a second about its own axis,
// tilted by its axial tilt and turned -20 degrees to the viewer) exactly
// inside a rectangle of its layout, as the view's body camera sees it, with
// an optional second, smaller body (a planet's single moon) or a mark that
// leads to the moon page; or shows the dwarf-planet group with one body, or
// the way back to the solar system. The rectangles are measured again only
// when their matrices or the two cameras' projections change; every frame
// compares four matrices and turns the bodies. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <functional>

namespace Plat {
class Camera;
class RectTransform;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class SolarBody;
class UI_Stats_Element;

class PlanetListUIButton : public Plat::Behaviour {
public:
    enum class Type : int { None = 0, Body = 1, SolarSystem = 2, Dwarfs = 3 };
    // Degrees a second a shown body turns.
    static constexpr float TurnSpeed = 25.0f;

    Plat::Ref<UI_Stats_Element> ButtonMain;
    Plat::Ref<UI_Stats_Element> ButtonSub;
    Plat::Ref<Plat::SceneObject> IconMainBack;
    Plat::Ref<Plat::SceneObject> IconSubNext;
    std::function<void()> OnButtonMain;
    std::function<void()> OnButtonSub;
    Plat::Ref<Plat::Camera> BodyCamera;
    Plat::Ref<Plat::RectTransform> BodyMainRect;
    Plat::Ref<Plat::RectTransform> BodySubRect;
    Plat::Ref<SolarBody> BodyMain;
    Plat::Ref<SolarBody> BodySub;
    Plat::Ref<Plat::TextComponent> T_Main;
    Plat::Ref<Plat::TextComponent> T_Sub;
    float BodyMainSchemSize = 1.0f;
    float BodySubSchemSize = 0.5f;
    Plat::Vector3 BodyMainCameraSpaceCenter;
    float BodyMainCameraSpaceRadius = 0.0f;
    Plat::Vector3 BodySubCameraSpaceCenter;
    float BodySubCameraSpaceRadius = 0.0f;
    Type type = Type::None;
    bool updatePendingCameraSpace = false;
    bool updatePendingBodiesPositions = false;
    Plat::Matrix4x4 lastBodyMainRectMatrix = Plat::Matrix4x4::zero;
    Plat::Matrix4x4 lastBodySubRectMatrix = Plat::Matrix4x4::zero;
    Plat::Matrix4x4 lastCameraBodyProjectionMatrix = Plat::Matrix4x4::zero;
    Plat::Matrix4x4 lastCameraUIProjectionMatrix = Plat::Matrix4x4::zero;
    static std::array<Plat::Vector3, 4> corners;

    // A button laid out by code below `parent`.
    static PlanetListUIButton* Create(Plat::SceneObject& parent);

    void Clear();
    void SetTypeBody(SolarBody* body, float size, bool sub);
    void SetTypeDwarfs(SolarBody* body, float size);
    void SetTypeBackToSolarSystem();
    void UpdateTopic();
    // The rectangle's centre as the camera sees it at depth 100, and half
    // its shorter side there (through the hub's interface camera, else the
    // screen's own pixels).
    static void CornersToCameraSpace(const Plat::RectTransform& rect, const Plat::Camera& camera, Plat::Vector3& center,
                                     float& radius);
    // The after-updates step (public for tests).
    void Step(float deltaSeconds);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Place(SolarBody* body, float size);
    static void Turn(SolarBody& body, float deltaSeconds);
    bool wired_ = false;
    Plat::Vector2 lastMainSize_;
    Plat::Vector2 lastSubSize_;
};

}  // namespace CaelixControl
