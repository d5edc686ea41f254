/*
 * Shows live bodies of the scene inside the cells of an interface grid by moving and scaling the
 * bodies themselves. Create lays out a cell and leaves it empty; from then on the owner calls
 * Clear and then one of the SetType calls, which switch the bodies on and raise the pending flags.
 * Step, run late in the frame, measures the layout rectangles, turns them into points and radii in
 * front of the body camera and puts the bodies there. Setters therefore need no valid geometry of
 * their own. Captions are rebuilt from the cell's type, both when the content changes and when the
 * language does.
 */
#include "control/frontend/search/PlanetListUIButton.h"

#include "control/frontend/search/SearchLook.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SolarBody.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Quaternion.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

#include <algorithm>
#include <cctype>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

// Scratch space shared by all buttons and overwritten at each measuring, so nothing may be kept in
// it between calls.
std::array<Plat::Vector3, 4> PlanetListUIButton::corners;

namespace {

const std::string& Tr(std::string_view term) { return Plat::Localization::Instance().GetTranslation(term); }

// Puts each word on its own line, so a two-word group name stacks instead of running wide.
std::string Breaks(std::string s)
{
    std::replace(s.begin(), s.end(), ' ', '\n');
    return s;
}

// The translation term uses the object's name in lower case. An absent or empty translation falls
// back to the object name as it is spelled in the scene.
std::string BodyName(const SolarBody& b)
{
    const std::string& name = b.sceneObject().name;
    std::string lower = name;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string text;
    if (Plat::Localization::Instance().TryGetTranslation("objects/list/" + lower, text) && !text.empty()) return text;
    return name;
}

// The right-hand factor acts first: the body is tilted by its axis and the tilted body is then
// turned to the viewer. The other order would swing the tilt out of the picture plane. A body
// without orbit data stands upright.
Plat::Quaternion Pose(const SolarBody& b)
{
    const float tilt = b.Calc ? b.Calc->axialTilt : 0.0f;
    return Plat::Quaternion::AngleAxis(-20.0f, Plat::Vector3::up) * Plat::Quaternion::AngleAxis(tilt, Plat::Vector3::forward);
}

// A body without a separate model is turned and scaled through its own transform.
Plat::Transform* ModelOf(SolarBody& b) { return b.Model ? b.Model.get() : &b.transform(); }

// Null while the hub or its camera set is missing; the measuring then takes the rectangle's
// corners as screen points directly.
const Plat::Camera* UICamera()
{
    const Control* hub = Control::A;
    const CameraControl* set = hub ? hub->camera.get() : nullptr;
    return set ? set->Camera_UI.get() : nullptr;
}

}  // namespace

// The main button fills the upper three quarters and the sub button the lower 23 per cent, which
// leaves a gap of 2 per cent between them. BodyCamera is not set here; until the owner sets it,
// Step measures nothing.
PlanetListUIButton* PlanetListUIButton::Create(Plat::SceneObject& parent)
{
    Plat::RectTransform* rect = Kit::Rect(parent, "PlanetListUIButton");
    auto* b = rect->sceneObject().AddComponent<PlanetListUIButton>();
    Plat::RectTransform* main = Kit::Rect(*rect, "ButtonMain");
    main->Set({0.0f, 0.25f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    b->ButtonMain = MakeRowButton(*main);
    Plat::RectTransform* bodyRect = Kit::Rect(*main, "BodyMainRect");
    bodyRect->Set({0.1f, 0.25f}, {0.9f, 1.0f}, {0.0f, 0.0f}, {0.0f, -Kit::Step});
    b->BodyMainRect = bodyRect;
    Plat::RectTransform* back = Kit::Rect(*main, "IconMainBack");
    Kit::Label(*back, "Icon", "\u2191", Kit::Title, Plat::TextAlignment::Center);
    b->IconMainBack = &back->sceneObject();
    Plat::RectTransform* caption = Kit::Rect(*main, "Caption");
    caption->Set({0.0f, 0.0f}, {1.0f, 0.25f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    b->T_Main = Kit::Label(*caption, "T_Main", "", Kit::Body, Plat::TextAlignment::Center);
    Plat::RectTransform* sub = Kit::Rect(*rect, "ButtonSub");
    sub->Set({0.3f, 0.0f}, {0.7f, 0.23f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    b->ButtonSub = MakeRowButton(*sub);
    Plat::RectTransform* subRect = Kit::Rect(*sub, "BodySubRect");
    subRect->Set({0.0f, 0.35f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    b->BodySubRect = subRect;
    Plat::RectTransform* next = Kit::Rect(*sub, "IconSubNext");
    Kit::Label(*next, "Icon", "\u2193", Kit::Heading, Plat::TextAlignment::Center);
    b->IconSubNext = &next->sceneObject();
    Plat::RectTransform* subCaption = Kit::Rect(*sub, "Caption");
    subCaption->Set({0.0f, 0.0f}, {1.0f, 0.35f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    b->T_Sub = Kit::Label(*subCaption, "T_Sub", "", Kit::Caption, Plat::TextAlignment::Center, Kit::TextSecondary);
    // Called by hand so the clicks work at once; the wired_ flag makes a later Start by the
    // framework do nothing.
    b->Start();
    b->Clear();
    return b;
}

void PlanetListUIButton::Start()
{
    if (wired_) return;
    wired_ = true;
    if (UI_Stats_Element* m = ButtonMain.get())
        m->onClick += {this, [this] {
                           // The callback is read at the moment of the click, so the owner may set
                           // or replace it after the wiring. Calling an empty std::function would
                           // throw, hence the test.
                           if (OnButtonMain) OnButtonMain();
                       }};
    if (UI_Stats_Element* s = ButtonSub.get())
        s->onClick += {this, [this] {
                           if (OnButtonSub) OnButtonSub();
                       }};
}

void PlanetListUIButton::OnEnable()
{
    auto& ev = Plat::Localization::Instance().OnLocalizeEvent;
    // Removing the listener first keeps it registered once, however often the button is enabled.
    // The update afterwards picks up a language change that came while the button was off.
    ev -= {this, &PlanetListUIButton::UpdateTopic};
    ev += {this, &PlanetListUIButton::UpdateTopic};
    UpdateTopic();
}

void PlanetListUIButton::OnDisable() { Plat::Localization::Instance().OnLocalizeEvent -= {this, &PlanetListUIButton::UpdateTopic}; }

// Returns the cell to its empty state and must run before it gets new content, because the SetType
// calls overwrite the body references without switching the old bodies off. Scale and rotation of
// the bodies stay as they are.
void PlanetListUIButton::Clear()
{
    type = Type::None;
    if (UI_Stats_Element* m = ButtonMain.get()) m->stats().sel.v(false);
    if (UI_Stats_Element* s = ButtonSub.get()) {
        s->stats().sel.v(false);
        s->sceneObject().SetActive(false);
    }
    if (Plat::SceneObject* o = IconMainBack.get()) o->SetActive(false);
    if (Plat::SceneObject* o = IconSubNext.get()) o->SetActive(false);
    if (T_Main) T_Main->text(std::string());
    if (T_Sub) T_Sub->text(std::string());
    // The bodies are switched off while the references still point to them; clearing the
    // references first would leave them visible in the scene.
    if (SolarBody* b = BodyMain.get()) b->SetActive(false);
    if (SolarBody* b = BodySub.get()) b->SetActive(false);
    BodyMain = nullptr;
    BodySub = nullptr;
    if (UI_Stats_Element* m = ButtonMain.get()) {
        m->enabled(false);
        m->stats().over.v(false);
    }
}

// Shared by the planet and dwarf cells. A null body still gives an enabled button, only without a
// picture or selection. The selected state is copied once, so a later change shows after the next
// placing.
void PlanetListUIButton::Place(SolarBody* body, float size)
{
    BodyMain = body;
    if (body) {
        ModelOf(*body)->localRotation(Pose(*body));
        body->SetActive(true);
    }
    BodyMainSchemSize = size;
    if (UI_Stats_Element* m = ButtonMain.get()) {
        m->enabled(true);
        m->stats().sel.v(body && body->Stats.sel.v());
    }
    // Measuring is forced even if no matrix changed, since a rectangle that was inactive at the
    // last measuring has no current centre or radius.
    updatePendingCameraSpace = true;
    updatePendingBodiesPositions = true;
    UpdateTopic();
}

void PlanetListUIButton::SetTypeBody(SolarBody* body, float size, bool sub)
{
    // The type is set before Place, because Place ends in UpdateTopic, which chooses the captions
    // by type.
    type = Type::Body;
    Place(body, size);
    if (!sub || !body || body->PlanetSystem.empty()) return;
    // A single moon gets its own picture in the sub button; two or more get the arrow mark
    // instead. A planet without moons has returned above, with the sub button still hidden by
    // Clear.
    if (body->PlanetSystem.size() == 1) {
        SolarBody* moon = body->PlanetSystem.front().get();
        BodySub = moon;
        if (moon) {
            ModelOf(*moon)->localRotation(Pose(*moon));
            moon->SetActive(true);
        }
        if (UI_Stats_Element* s = ButtonSub.get()) s->stats().sel.v(moon && moon->Stats.sel.v());
    } else if (Plat::SceneObject* next = IconSubNext.get()) {
        next->SetActive(true);
    }
    if (UI_Stats_Element* s = ButtonSub.get()) s->sceneObject().SetActive(true);
    UpdateTopic();
}

void PlanetListUIButton::SetTypeDwarfs(SolarBody* body, float size)
{
    type = Type::Dwarfs;
    Place(body, size);
}

// Sets no body, so the cell shows only the arrow and caption, provided Clear has dropped the
// earlier body.
void PlanetListUIButton::SetTypeBackToSolarSystem()
{
    type = Type::SolarSystem;
    if (UI_Stats_Element* m = ButtonMain.get()) m->enabled(true);
    if (Plat::SceneObject* o = IconMainBack.get()) o->SetActive(true);
    UpdateTopic();
}

void PlanetListUIButton::UpdateTopic()
{
    std::string main, sub;
    switch (type) {
        case Type::Dwarfs: main = Breaks(Tr("objects/types/dwarfPlanet_plural")); break;
        case Type::SolarSystem: main = Tr("objects/list/solarSystem"); break;
        case Type::Body: {
            const SolarBody* b = BodyMain.get();
            // Without a body there is nothing to name, and the labels keep their present text.
            if (!b) return;
            main = BodyName(*b);
            // The moon caption depends on the number of moons alone. In a cell made without a sub
            // button it is set too, but stays unseen because that button is inactive.
            if (b->PlanetSystem.size() == 1)
                sub = Tr("objects/types/moon");
            else if (b->PlanetSystem.size() > 1)
                sub = Tr("objects/types/moon_plural");
            break;
        }
        case Type::None: break;
    }
    if (T_Main) T_Main->text(main);
    if (T_Sub) T_Sub->text(sub);
}

void PlanetListUIButton::CornersToCameraSpace(const Plat::RectTransform& rect, const Plat::Camera& camera,
                                              Plat::Vector3& center, float& radius)
{
    rect.GetWorldCorners(corners);  // bottom left, top left, top right, bottom right
    const Plat::Vector3 mid = (corners[0] + corners[2]) * 0.5f;
    const float width = (corners[3] - corners[0]).magnitude();
    const float height = (corners[1] - corners[0]).magnitude();
    // The point taken is the middle of a longer side, so its distance from the centre is half the
    // shorter side. A rectangle of 200 by 100 uses the middle of its bottom edge, 50 away; a
    // square uses its left edge.
    const Plat::Vector3 edge = width > height ? (corners[0] + corners[3]) * 0.5f : (corners[0] + corners[1]) * 0.5f;
    const Plat::Camera* ui = UICamera();
    const auto toScreen = [ui](const Plat::Vector3& p) { return ui ? ui->WorldToScreenPoint(p) : p; };
    Plat::Vector3 a = toScreen(mid);
    Plat::Vector3 b = toScreen(edge);
    // Both points need the same depth, or the distance between them would include a part along the
    // view.
    a.z = b.z = 100.0f;
    center = camera.ScreenToWorldPoint(a);
    radius = (camera.ScreenToWorldPoint(b) - center).magnitude();
}

// Multiplying on the right turns the model about its own, already tilted axis, so the axis itself
// stays still. A frame of 0.02 seconds adds half a degree.
void PlanetListUIButton::Turn(SolarBody& body, float deltaSeconds)
{
    Plat::Transform* model = ModelOf(body);
    model->localRotation(model->localRotation() * Plat::Quaternion::AngleAxis(TurnSpeed * deltaSeconds, Plat::Vector3::up));
}

void PlanetListUIButton::LateUpdate() { Step(Plat::Time::deltaTime()); }

void PlanetListUIButton::Step(float deltaSeconds)
{
    Plat::Camera* camera = BodyCamera.get();
    const Plat::Camera* ui = UICamera();
    // A missing rectangle or camera counts as a zero matrix, equal to the stored start value, so
    // it reports a change only once it appears.
    const Plat::Matrix4x4 mainM = BodyMainRect ? BodyMainRect->transform().localToWorldMatrix() : Plat::Matrix4x4::zero;
    const Plat::Matrix4x4 subM = BodySubRect ? BodySubRect->transform().localToWorldMatrix() : Plat::Matrix4x4::zero;
    const Plat::Matrix4x4 camM = camera ? camera->projectionMatrix() : Plat::Matrix4x4::zero;
    const Plat::Matrix4x4 uiM = ui ? ui->projectionMatrix() : Plat::Matrix4x4::zero;
    // The rectangles' sizes too: a size change need not move their pivots.
    const Plat::Vector2 mainSize = BodyMainRect ? BodyMainRect->rect().size() : Plat::Vector2::zero;
    const Plat::Vector2 subSize = BodySubRect ? BodySubRect->rect().size() : Plat::Vector2::zero;
    // Of the cameras only the projection is compared; code that moves one has to set
    // updatePendingCameraSpace itself.
    if (!(mainM == lastBodyMainRectMatrix) || !(subM == lastBodySubRectMatrix) ||
        !(camM == lastCameraBodyProjectionMatrix) || !(uiM == lastCameraUIProjectionMatrix) ||
        !(mainSize == lastMainSize_) || !(subSize == lastSubSize_)) {
        lastMainSize_ = mainSize;
        lastSubSize_ = subSize;
        lastBodyMainRectMatrix = mainM;
        lastBodySubRectMatrix = subM;
        lastCameraBodyProjectionMatrix = camM;
        lastCameraUIProjectionMatrix = uiM;
        updatePendingCameraSpace = true;
    }
    // Without a body camera the request stays pending and is served in the first step that has
    // one. A new measuring always leads to a new placing.
    if (updatePendingCameraSpace && camera) {
        updatePendingCameraSpace = false;
        updatePendingBodiesPositions = true;
        if (BodyMainRect && BodyMainRect->sceneObject().activeInHierarchy())
            CornersToCameraSpace(*BodyMainRect, *camera, BodyMainCameraSpaceCenter, BodyMainCameraSpaceRadius);
        if (BodySubRect && BodySubRect->sceneObject().activeInHierarchy())
            CornersToCameraSpace(*BodySubRect, *camera, BodySubCameraSpaceCenter, BodySubCameraSpaceRadius);
    }
    if (updatePendingBodiesPositions) {
        updatePendingBodiesPositions = false;
        const auto put = [](SolarBody* b, const Plat::Vector3& at, float size, float radius) {
            if (!b) return;
            b->transform().position(at);
            const Plat::Vector3 shape = b->Calc ? b->Calc->GetScaleVectorOne() : Plat::Vector3::one;
            // The model's size in the world, whatever scale the body's own
            // object (its radius in the scene, a moon's share of its
            // planet's) carries.
            Plat::Transform* model = ModelOf(*b);
            const Plat::Transform* parent = model->parent();
            const Plat::Vector3 above = parent ? parent->lossyScale() : Plat::Vector3::one;
            // Guards the division: a parent scale of practically zero counts as 1 instead of
            // giving an infinite local scale.
            const auto safe = [](float v) { return v > 1e-12f || v < -1e-12f ? v : 1.0f; };
            // For a round body with size 0.5 and radius 8 the world scale is 4; under a parent
            // scaled by 2 the model gets a local scale of 2.
            const Plat::Vector3 world = shape * (size * radius);
            model->localScale({world.x / safe(above.x), world.y / safe(above.y), world.z / safe(above.z)});
        };
        put(BodyMain.get(), BodyMainCameraSpaceCenter, BodyMainSchemSize, BodyMainCameraSpaceRadius);
        put(BodySub.get(), BodySubCameraSpaceCenter, BodySubSchemSize, BodySubCameraSpaceRadius);
    }
    if (SolarBody* b = BodyMain.get()) Turn(*b, deltaSeconds);
    if (SolarBody* b = BodySub.get()) Turn(*b, deltaSeconds);
}

}  // namespace CaelixControl
