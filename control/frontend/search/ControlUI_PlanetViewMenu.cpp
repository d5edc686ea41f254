/*
 * Builds and drives three pieces of interface about the body in view: a menu at the screen's edge,
 * a title bar over the scene and a panel for the selected body. All of them reach the rest of the
 * program through the link that PlanetMenuLink::Current returns, which supplies the body holders,
 * names and view state. A Create function builds the objects and wires the buttons; OnEnable then
 * subscribes to the holders and to language changes, the handlers refill texts and buttons, and
 * OnDisable unsubscribes. The menu also shifts the projection of the base cameras while it is open
 * and must reset it on closing. A link has to be installed before these parts are enabled, because
 * they keep the holders they were given until the next enable.
 */
#include "control/frontend/search/ControlUI_PlanetViewMenu.h"

#include "control/frontend/search/SearchLook.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/widgets/encyclopedia/UIEncyclopediaPanels.h"
#include "control/widgets/encyclopedia/UIReadingDirection.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Matrix4x4.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

// Not owned here. Null means that the plain base link is in use, and whoever installs a link must
// keep it alive until another one, or null, is installed.
PlanetMenuLink* installedMenuLink = nullptr;
const std::string& Tr(std::string_view term) { return Plat::Localization::Instance().GetTranslation(term); }

// A null reference is passed over, so callers may name parts that have not been built.
void Activate(const Plat::Ref<Plat::SceneObject>& o, bool on)
{
    if (Plat::SceneObject* s = o.get()) s->SetActive(on);
}
void Activate(const Plat::Ref<UI_Stats_Element>& b, bool on)
{
    if (UI_Stats_Element* e = b.get()) e->sceneObject().SetActive(on);
}

// Every camera under the base cameras (their own and their children's).
std::vector<Plat::Camera*> BaseCameras()
{
    // Without a control hub or a camera set the list stays empty, and the callers' loops then do
    // nothing.
    std::vector<Plat::Camera*> out;
    const Control* hub = Control::A;
    const CameraControl* set = hub ? hub->camera.get() : nullptr;
    if (!set) return out;
    for (const Plat::Ref<Plat::Camera>& c : set->CamerasBase) {
        if (!c) continue;
        std::vector<Plat::Camera*> found;
        c->sceneObject().GetComponentsInChildren<Plat::Camera>(true, found);
        // A base camera lying under another base camera is found through both, so each one is
        // taken into the list only once.
        for (Plat::Camera* f : found)
            if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
    return out;
}

}  // namespace

// ---- The link's base --------------------------------------------------------------

PlanetMenuLink& PlanetMenuLink::Current()
{
    // Falling back to a shared base object means that callers never have to test the link for
    // null.
    static PlanetMenuLink base;
    return installedMenuLink ? *installedMenuLink : base;
}

// Null brings the base link back. Parts already enabled stay subscribed to the holders of the
// earlier link until they are enabled again.
void PlanetMenuLink::Install(PlanetMenuLink* link) { installedMenuLink = link; }

// Climbs from the body through its parents and returns the nearest one whose PlanetSystem lists
// the body. A moon listed by Jupiter gives Jupiter, while a body that no ancestor lists counts as
// its own planet and is returned itself. Null gives null.
SolarBody* PlanetMenuLink::PlanetOf(SolarBody* body)
{
    if (!body) return nullptr;
    for (Plat::SceneObject* p = body->sceneObject().parent(); p; p = p->parent()) {
        SolarBody* candidate = p->GetComponent<SolarBody>();
        // Plain grouping objects between a moon and its planet carry no SolarBody and are stepped
        // over. An ancestor body that does not list this one does not end the climb either.
        if (!candidate) continue;
        for (const Plat::Ref<SolarBody>& moon : candidate->PlanetSystem)
            if (moon.get() == body) return candidate;
    }
    return body;
}

// False for null, so callers need no test of their own.
bool PlanetMenuLink::IsSun(SolarBody* body) { return body && body->type == SolarBody::Type::Star; }

// Tries the solar system's own term first, then "objects/list/" with the lower-case object name,
// and at last the raw object name. "Venus" is looked up as "objects/list/venus" in the second
// step. An empty translation counts as missing, so a body that exists gets a blank name only if
// its object has none.
std::string PlanetMenuLink::LocalizedName(SolarBody* body)
{
    if (!body) return {};
    std::string text;
    // The body's name term as the scene's labels have it, else the plain one.
    if (const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr) {
        const std::string term = root->GetBodyTopic_LocalizedPath(body);
        if (!term.empty() && Plat::Localization::Instance().TryGetTranslation(term, text) && !text.empty()) return text;
    }
    std::string name = body->sceneObject().name;
    std::string lower = name;
    // The cast matters because tolower is undefined for negative char values, which bytes outside
    // ASCII can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (Plat::Localization::Instance().TryGetTranslation("objects/list/" + lower, text) && !text.empty()) return text;
    return name;
}

std::string PlanetMenuLink::LocalizedKind(SolarBody* body)
{
    if (!body) return {};
    // The kind as the solar system names it: "Gas giant", "Moon of
    // Jupiter", "Comet".
    if (const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr)
        return root->GetBodyTypeTopic(body);
    // Without a solar system only the bare kind can be told. Types not listed here give an empty
    // text, which leaves the caption blank.
    switch (body->type) {
        case SolarBody::Type::Star: return Tr("objects/types/star");
        case SolarBody::Type::Planet: return Tr("objects/types/planet");
        case SolarBody::Type::Dwarf: return Tr("objects/types/dwarfPlanet");
        case SolarBody::Type::Comet: return Tr("objects/types/comet");
        default: return {};
    }
}

// ---- The menu -----------------------------------------------------------------

ControlUI_PlanetViewMenu* ControlUI_PlanetViewMenu::Create(Plat::RectTransform& parent)
{
    // The names start empty and are filled by OnPlanetViewBodyChange. The handlers test each
    // reference before using it, so they can run before the parts below exist.
    Plat::RectTransform* rect = Kit::Panel(parent, "PlanetViewMenu");
    // At the left edge, full height; UpdateSizes sets the width.
    rect->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {720.0f, 0.0f}, {0.0f, 0.5f});
    auto* menu = rect->sceneObject().AddComponent<ControlUI_PlanetViewMenu>();
    menu->rtSelf = rect;

    // Used twice: the title takes this much from the top and the content below ends at the same
    // offset, so a change here keeps the two in step.
    constexpr float titleHeight = 104.0f;
    Plat::RectTransform* title = Kit::Rect(*rect, "Title");
    title->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -titleHeight}, {0.0f, 0.0f}, {0.5f, 1.0f});
    Plat::RectTransform* back = Kit::Rect(*title, "ButtonBack");
    Kit::Place(back, Kit::Anchor::Left, {Kit::Margin, 0.0f}, {Kit::Touch, Kit::Touch});
    menu->ButtonBack = MakeRowButton(*back);
    Kit::Label(*back, "Icon", "\u2039", Kit::Title, Plat::TextAlignment::Center);
    Plat::RectTransform* names = Kit::Rect(*title, "Names");
    // The same inset on both sides, wide enough for the square button at either end, keeps long
    // names off the back and switch buttons.
    names->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin + Kit::Touch + Kit::Step * 2.0f, 0.0f},
               {-(Kit::Margin + Kit::Touch + Kit::Step * 2.0f), 0.0f});
    Plat::RectTransform* topic = Kit::Rect(*names, "Topic");
    // The name takes the upper 55 percent of the title and the kind the lower 45; the two anchors
    // must share the value 0.45 to meet without a gap.
    topic->Set({0.0f, 0.45f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    menu->T_BodyTopic = Kit::Label(*topic, "T_BodyTopic", "", Kit::Title);
    Plat::RectTransform* kind = Kit::Rect(*names, "Type");
    kind->Set({0.0f, 0.0f}, {1.0f, 0.45f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    menu->T_BodyType = Kit::Label(*kind, "T_BodyType", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
    Plat::RectTransform* sw = Kit::Rect(*title, "ButtonSwitch");
    Kit::Place(sw, Kit::Anchor::Right, {Kit::Margin, 0.0f}, {Kit::Touch, Kit::Touch});
    menu->ButtonSwitch = MakeRowButton(*sw);
    Kit::Label(*sw, "Icon", "\u21C4", Kit::Heading, Plat::TextAlignment::Center);

    Plat::RectTransform* body = Kit::Rect(*rect, "Content");
    body->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, Kit::Margin}, {0.0f, -titleHeight});

    // The view buttons, one row each.
    Plat::RectTransform* buttons = Kit::Rect(*body, "ViewButtons");
    auto* stack = buttons->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    stack->childControlWidth(true);
    stack->childForceExpandWidth(true);
    stack->childControlHeight(true);
    // Rows keep their preferred height of 80 units and are not stretched to fill the column.
    stack->childForceExpandHeight(false);
    stack->spacing(Kit::Step);
    stack->padding({Kit::Margin, Kit::Margin, 0.0f, 0.0f});
    menu->ViewButtons = &buttons->sceneObject();
    // Makes one full-width button with a left-aligned label. The term serves both as the first
    // text and as the key for its translation.
    const auto row = [&](const char* name, const char* term) {
        Plat::RectTransform* r = Kit::Rect(*buttons, name);
        auto* e = r->sceneObject().AddComponent<Plat::LayoutElement>();
        e->preferredHeight(80.0f);
        TechUI_ButtonHover* b = MakeRowButton(*r);
        Plat::RectTransform* label = Kit::Rect(*r, "Label");
        label->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
        Kit::Localize(Kit::Label(*label, "Text", term, Kit::Heading, Plat::TextAlignment::Left), term);
        return b;
    };
    menu->ButtonViewPlanetSystem = row("ButtonViewPlanetSystem", "ui/planetMenu/planetSystem");
    menu->ButtonViewOrbit = row("ButtonViewOrbit", "ui/planetMenu/planetOrbit");
    menu->ButtonViewStructure = row("ButtonViewStructure", "ui/planetMenu/interior");
    menu->ButtonViewEncyclopedia = row("ButtonViewEncyclopedia", "ui/planetMenu/encyclopedia");
    Plat::RectTransform* venus = Kit::Rect(*buttons, "SwitchToSurfaceOrbitHolder");
    // One row high: its own row of two would otherwise take the column's
    // room left over (its buttons stretch to its height).
    auto* venusRow = venus->sceneObject().AddComponent<Plat::LayoutElement>();
    venusRow->preferredHeight(80.0f);
    venusRow->flexibleHeight(0.0f);
    auto* pair = venus->sceneObject().AddComponent<Plat::HorizontalLayoutGroup>();
    pair->childControlWidth(true);
    pair->childForceExpandWidth(true);
    pair->childControlHeight(true);
    pair->childForceExpandHeight(true);
    pair->spacing(Kit::Step);
    menu->SwitchToSurfaceOrbitHolder = &venus->sceneObject();
    // Makes one of the two Venus buttons, which share a single row equally and so have no layout
    // element of their own.
    const auto half = [&](const char* name, const char* term) {
        Plat::RectTransform* r = Kit::Rect(*venus, name);
        TechUI_ButtonHover* b = MakeRowButton(*r);
        Kit::Localize(Kit::Label(*r, "Text", term, Kit::Body, Plat::TextAlignment::Center), term);
        return b;
    };
    menu->ButtonSwitchToOrbit = half("ButtonSwitchToOrbit", "ui/planetMenu/clouds");
    menu->ButtonSwitchToSurface = half("ButtonSwitchToSurface", "ui/planetMenu/surface");
    // Stays hidden until OnPlanetViewBodyChange meets Venus.
    venus->sceneObject().SetActive(false);

    // The two article forms (hidden in the Default form).
    Plat::RectTransform* structure = Kit::Rect(*body, "StructureTexts");
    // The starting visibility has to be set by hand, because SetType returns at once when asked
    // for the type the menu already has.
    structure->sceneObject().SetActive(false);
    auto* structureTexts = structure->sceneObject().AddComponent<UIStructureTexts>();
    structureTexts->Build();
    menu->StructureTexts = &structure->sceneObject();
    Plat::RectTransform* encyclopedia = Kit::Rect(*body, "EncyclopediaTexts");
    encyclopedia->sceneObject().SetActive(false);
    BuildEncyclopediaPage(*encyclopedia);
    menu->EncyclopediaTexts = &encyclopedia->sceneObject();
    // Must come after all the button fields are set: wiring happens once and skips null
    // references, so a button assigned later would not react.
    menu->WireButtons();
    // At the right edge, read from the right, in a right-to-left language.
    rect->sceneObject().AddComponent<UIReadingDirection>();
    return menu;
}

// Connects each button to the callback field of the same name. The lambda holds a pointer to the
// field and not a copy of the function, so the owner can set or replace a callback after Create. A
// click on a button whose callback is empty does nothing.
void ControlUI_PlanetViewMenu::WireButtons()
{
    // Guards against a second call, which would subscribe again and run each action twice per
    // click.
    if (wired_) return;
    wired_ = true;
    const auto wire = [this](const Plat::Ref<UI_Stats_Element>& b, std::function<void()> ControlUI_PlanetViewMenu::*action) {
        if (UI_Stats_Element* e = b.get())
            e->onClick += {this, [this, action] {
                               if (const auto& f = this->*action) f();
                           }};
    };
    wire(ButtonBack, &ControlUI_PlanetViewMenu::OnButtonBack);
    wire(ButtonSwitch, &ControlUI_PlanetViewMenu::OnButtonSwitch);
    wire(ButtonViewPlanetSystem, &ControlUI_PlanetViewMenu::OnButtonViewPlanetSystem);
    wire(ButtonViewOrbit, &ControlUI_PlanetViewMenu::OnButtonViewOrbit);
    wire(ButtonViewStructure, &ControlUI_PlanetViewMenu::OnButtonViewStructure);
    wire(ButtonViewEncyclopedia, &ControlUI_PlanetViewMenu::OnButtonViewEncyclopedia);
    // The two Venus buttons are handled by the menu itself and need no callback from the owner.
    if (UI_Stats_Element* e = ButtonSwitchToOrbit.get())
        e->onClick += {this, [this] { SwitchVenusToSurface(false); }};
    if (UI_Stats_Element* e = ButtonSwitchToSurface.get())
        e->onClick += {this, [this] { SwitchVenusToSurface(true); }};
}

// Shows exactly one of the three contents: the view buttons, the interior texts or the
// encyclopedia page. The title stays in every form.
void ControlUI_PlanetViewMenu::SetType(Type t)
{
    if (t == type) return;
    type = t;
    Activate(ViewButtons, t == Type::Default);
    Activate(StructureTexts, t == Type::Structure);
    Activate(EncyclopediaTexts, t == Type::Encyclopedia);
}

// The marks are read back from the link instead of being set from the argument, so they show the
// state the link really holds.
void ControlUI_PlanetViewMenu::SwitchVenusToSurface(bool surface)
{
    PlanetMenuLink::Current().SetVenusSurface(surface);
    UpdateVenusSurface();
}

// Exactly one of the pair is marked as selected. It is also called when Venus comes into view,
// since the surface state may have changed in the meantime.
void ControlUI_PlanetViewMenu::UpdateVenusSurface()
{
    const bool surface = PlanetMenuLink::Current().VenusShowsSurface();
    if (UI_Stats_Element* e = ButtonSwitchToOrbit.get()) e->stats().sel.v(!surface);
    if (UI_Stats_Element* e = ButtonSwitchToSurface.get()) e->stats().sel.v(surface);
}

// Serves both body holders. Whichever of them fired, the body is taken from the interior view's
// holder while that view is active and from the planet system's holder otherwise. For a moon of
// Jupiter, Body is the moon and Planet is Jupiter, so the name and interior button follow the moon
// while the system button follows the planet.
void ControlUI_PlanetViewMenu::OnPlanetViewBodyChange()
{
    PlanetMenuLink& link = PlanetMenuLink::Current();
    SolarBodyValue* source = link.PlanetStructureActive() ? link.PlanetStructureBody() : link.PlanetSystemBody();
    SolarBody* body = source ? source->v().get() : nullptr;
    SolarBody* planet = link.PlanetOf(body);
    // With no body the menu keeps the last one with its texts and buttons, instead of going blank.
    if (!body || !planet) return;
    Body = body;
    Planet = planet;
    UpdateTopic();
    const bool moons = !planet->PlanetSystem.empty();
    // At most one of the next two buttons shows: the system view for a planet with moons, the
    // orbit view for one without. A star with an empty PlanetSystem gets neither.
    Activate(ButtonViewPlanetSystem, moons);
    Activate(ButtonViewOrbit, !moons && !link.IsSun(planet));
    Activate(ButtonViewStructure, link.HasInterior(body));
    Activate(ButtonViewEncyclopedia, true);
    // Compares the object's own name, which does not depend on the language, and so needs this
    // exact spelling.
    const bool venus = body->sceneObject().name == "Venus";
    Activate(SwitchToSurfaceOrbitHolder, venus);
    if (venus) UpdateVenusSurface();
}

// Also the handler for language changes, as these two texts come ready-made from the link and have
// to be fetched again.
void ControlUI_PlanetViewMenu::UpdateTopic()
{
    PlanetMenuLink& link = PlanetMenuLink::Current();
    if (T_BodyTopic) T_BodyTopic->text(link.LocalizedName(Body.get()));
    if (T_BodyType) T_BodyType->text(link.LocalizedKind(Body.get()));
}

// Undoes the shift made by UpdateSizes on the same set of cameras.
void ControlUI_PlanetViewMenu::ResetProjections()
{
    for (Plat::Camera* c : BaseCameras()) c->ResetProjectionMatrix();
}

// Sets the menu's width to half of its parent, at most MaxWidth, tells the link which share is
// left for the scene and moves the camera pictures into that share. With a parent of 1000 units
// and a menu of 250, the scene's share is 0.75.
void ControlUI_PlanetViewMenu::UpdateSizes()
{
    if (!rtSelf) rtSelf = GetComponent<Plat::RectTransform>();
    if (!rtParent)
        if (Plat::SceneObject* p = sceneObject().parent()) rtParent = p->GetComponent<Plat::RectTransform>();
    Plat::RectTransform* self = rtSelf.get();
    Plat::RectTransform* parent = rtParent.get();
    if (!self || !parent) return;
    // Both rectangles are kept for Update to compare against. The menu's own one is taken before
    // the new width is written, so a changed width can bring one more pass in the next frame,
    // after which the values agree.
    rectParent = parent->rect();
    rectSelf = self->rect();
    const float parentWidth = rectParent.width;
    const float width = std::min(parentWidth * 0.5f, MaxWidth);
    // The size is written only when it differs, so a pass that changes nothing does not disturb
    // the layout.
    if (width != width_) {
        width_ = width;
        self->sizeDelta({width, self->sizeDelta().y});
    }
    // A parent with no width yet counts as leaving the full scene, which avoids a division by zero
    // and gives no shift.
    sceneWidthPercent = parentWidth > 0.0f ? (parentWidth - width) / parentWidth : 1.0f;
    PlanetMenuLink::Current().SetWidthPercent(sceneWidthPercent);
    // The scene moves into the share the menu leaves: right of a menu at
    // the left edge, left of one at the right edge (a mirrored layout).
    const bool atRight = self->anchorMin().x > 0.5f;
    // The picture spans -1 to 1 after projection, so moving it by the menu's share centres it in
    // the free part. For a share of 0.25 the menu covers -1 to -0.5, the rest runs from -0.5 to 1,
    // and its middle is 0.25.
    const float share = 1.0f - sceneWidthPercent;
    const Plat::Matrix4x4 shift = Plat::Matrix4x4::Translate({atRight ? -share : share, 0.0f, 0.0f});
    for (Plat::Camera* c : BaseCameras()) {
        // The reset has to come first, or the shift would be added to the one from the previous
        // pass. Multiplying from the left applies the shift after projection, so near and far
        // objects move by the same amount on screen.
        c->ResetProjectionMatrix();
        c->projectionMatrix(shift * c->projectionMatrix());
    }
}

// Polls for layout changes, such as a resized window or a menu moved to the other edge, and leaves
// the cameras alone otherwise. It does nothing until UpdateSizes has found both rectangles. A
// camera added in between gets its shift at the next change or enable.
void ControlUI_PlanetViewMenu::Update()
{
    const Plat::RectTransform* self = rtSelf.get();
    const Plat::RectTransform* parent = rtParent.get();
    if (!self || !parent) return;
    const Plat::CanvasRect& p = parent->rect();
    const Plat::CanvasRect& s = self->rect();
    if (p.width != rectParent.width || p.height != rectParent.height || s.width != rectSelf.width ||
        s.height != rectSelf.height || p.x != rectParent.x || s.x != rectSelf.x)
        UpdateSizes();
}

// Drops the old subscriptions before making new ones, so repeated calls never leave a handler
// registered twice.
void ControlUI_PlanetViewMenu::Subscribe(bool on)
{
    PlanetMenuLink& link = PlanetMenuLink::Current();
    // Removal goes through the remembered pointers and not through the current link, which may
    // have been replaced since and would name other holders. The holders must therefore live at
    // least as long as the subscription.
    if (subscribedSystem_) subscribedSystem_->change -= {this, &ControlUI_PlanetViewMenu::OnPlanetViewBodyChange};
    if (subscribedStructure_)
        subscribedStructure_->change -= {this, &ControlUI_PlanetViewMenu::OnPlanetViewBodyChange};
    auto& lang = Plat::Localization::Instance().OnLocalizeEvent;
    lang -= {this, &ControlUI_PlanetViewMenu::UpdateTopic};
    subscribedSystem_ = subscribedStructure_ = nullptr;
    if (!on) return;
    subscribedSystem_ = link.PlanetSystemBody();
    subscribedStructure_ = link.PlanetStructureBody();
    if (subscribedSystem_) subscribedSystem_->change += {this, &ControlUI_PlanetViewMenu::OnPlanetViewBodyChange};
    if (subscribedStructure_)
        subscribedStructure_->change += {this, &ControlUI_PlanetViewMenu::OnPlanetViewBodyChange};
    lang += {this, &ControlUI_PlanetViewMenu::UpdateTopic};
}

// Subscribes and then reads the current body, since changes made while the menu was disabled were
// not heard.
void ControlUI_PlanetViewMenu::OnEnable()
{
    Subscribe(true);
    OnPlanetViewBodyChange();
    PlanetMenuLink& link = PlanetMenuLink::Current();
    link.SetBodyPicking(false);
    link.HideBodyLabels();
    // Publishes the scene's share and shifts the cameras at once, without waiting for Update to
    // notice a difference.
    UpdateSizes();
}

// Gives back what opening the menu took: the cameras' projection, the full scene width and the
// picking of bodies.
void ControlUI_PlanetViewMenu::OnDisable()
{
    Subscribe(false);
    ResetProjections();
    PlanetMenuLink& link = PlanetMenuLink::Current();
    link.SetWidthPercent(1.0f);
    link.SetBodyPicking(true);
    link.ResendPlanetSystemOptions();
    // No real width is negative, so the next enable is sure to write the size again.
    width_ = -1.0f;
}

// ---- The scene overlay ------------------------------------------------------------

ControlUI_PlanetViewScene* ControlUI_PlanetViewScene::Create(Plat::RectTransform& parent)
{
    // A bar of 1200 by 96 units at the top centre, with the back button at its left end and two
    // buttons at its right.
    Plat::RectTransform* bar = Kit::Rect(parent, "PlanetViewScene");
    Kit::Place(bar, Kit::Anchor::Top, {0.0f, Kit::Margin}, {1200.0f, 96.0f});
    auto* scene = bar->sceneObject().AddComponent<ControlUI_PlanetViewScene>();
    const auto square = [&](const char* name, const char* icon, Kit::Anchor anchor, float x) {
        Plat::RectTransform* r = Kit::Rect(*bar, name);
        Kit::Place(r, anchor, {x, 0.0f}, {Kit::Touch, Kit::Touch});
        TechUI_ButtonHover* b = MakeRowButton(*r);
        Kit::Label(*r, "Icon", icon, Kit::Heading, Plat::TextAlignment::Center);
        return b;
    };
    scene->ButtonBack = square("ButtonBack", "\u2039", Kit::Anchor::Left, 0.0f);
    // The find button sits at the very edge, so this one is moved in by one button and a step.
    scene->ButtonOptions = square("ButtonOptions", "\u2699", Kit::Anchor::Right, Kit::Touch + Kit::Step);
    scene->ButtonFind = square("ButtonFind", "\u2315", Kit::Anchor::Right, 0.0f);
    Plat::RectTransform* names = Kit::Rect(*bar, "Names");
    // The insets are uneven because one button stands on the left and two on the right.
    names->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Touch + Kit::Margin, 0.0f}, {-(2.0f * Kit::Touch + Kit::Margin), 0.0f});
    Plat::RectTransform* topic = Kit::Rect(*names, "Topic");
    topic->Set({0.0f, 0.4f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    scene->T_BodyTopic = Kit::Label(*topic, "T_BodyTopic", "", Kit::Title, Plat::TextAlignment::Center);
    Plat::RectTransform* kind = Kit::Rect(*names, "Type");
    kind->Set({0.0f, 0.0f}, {1.0f, 0.4f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    scene->T_BodyType = Kit::Label(*kind, "T_BodyType", "", Kit::Caption, Plat::TextAlignment::Center, Kit::TextSecondary);
    // As in the menu, the callback is looked up at the click, so the owner may set it after
    // Create.
    const auto wire = [scene](const Plat::Ref<UI_Stats_Element>& b, std::function<void()> ControlUI_PlanetViewScene::*action) {
        if (UI_Stats_Element* e = b.get())
            e->onClick += {scene, [scene, action] {
                               if (const auto& f = scene->*action) f();
                           }};
    };
    wire(scene->ButtonBack, &ControlUI_PlanetViewScene::OnButtonBack);
    wire(scene->ButtonOptions, &ControlUI_PlanetViewScene::OnButtonOptions);
    wire(scene->ButtonFind, &ControlUI_PlanetViewScene::OnButtonFind);
    // Fills the labels now that they exist; a refresh that ran before this point had nothing to
    // write to.
    scene->OnPlanetViewBodyChange();
    bar->sceneObject().AddComponent<UIReadingDirection>();
    return scene;
}

// Follows the planet system's holder alone, whichever view is active. Unlike the menu it accepts
// an empty holder: Body becomes null and both texts go blank.
void ControlUI_PlanetViewScene::OnPlanetViewBodyChange()
{
    SolarBodyValue* holder = PlanetMenuLink::Current().PlanetSystemBody();
    Body = holder ? holder->v().get() : nullptr;
    UpdateTopic();
}

void ControlUI_PlanetViewScene::UpdateTopic()
{
    PlanetMenuLink& link = PlanetMenuLink::Current();
    if (T_BodyTopic) T_BodyTopic->text(link.LocalizedName(Body.get()));
    if (T_BodyType) T_BodyType->text(link.LocalizedKind(Body.get()));
}

// Leaves any holder remembered from before, then takes the current link's one, so enabling twice
// does not double the handler.
void ControlUI_PlanetViewScene::OnEnable()
{
    if (subscribed_) subscribed_->change -= {this, &ControlUI_PlanetViewScene::OnPlanetViewBodyChange};
    subscribed_ = PlanetMenuLink::Current().PlanetSystemBody();
    if (subscribed_) subscribed_->change += {this, &ControlUI_PlanetViewScene::OnPlanetViewBodyChange};
    auto& lang = Plat::Localization::Instance().OnLocalizeEvent;
    lang -= {this, &ControlUI_PlanetViewScene::UpdateTopic};
    lang += {this, &ControlUI_PlanetViewScene::UpdateTopic};
    // Catches up with a body or language that changed while the bar was disabled.
    OnPlanetViewBodyChange();
}

void ControlUI_PlanetViewScene::OnDisable()
{
    if (subscribed_) subscribed_->change -= {this, &ControlUI_PlanetViewScene::OnPlanetViewBodyChange};
    // Forgetting the holder keeps a later enable from reaching for one that may be gone by then.
    subscribed_ = nullptr;
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &ControlUI_PlanetViewScene::UpdateTopic};
}

// ---- The selected-body panel -------------------------------------------------------

ControlUI_SelBodyPanel* ControlUI_SelBodyPanel::Create(Plat::RectTransform& parent)
{
    Plat::RectTransform* rect = Kit::Rect(parent, "SelBodyPanel");
    // In the bottom-right corner, under the zoom bar at the right edge
    // (which keeps it clear of the bar's "-" on low screens).
    Kit::Place(rect, Kit::Anchor::BottomRight, {Kit::Margin, Kit::Margin}, {320.0f, 220.0f});
    auto* panel = rect->sceneObject().AddComponent<ControlUI_SelBodyPanel>();
    Plat::RectTransform* buttonRect = Kit::Rect(*rect, "Button");
    // The whole panel is one button; picture, name and hint all lie inside it.
    panel->button = MakeRowButton(*buttonRect);
    Plat::RectTransform* picture = Kit::Rect(*buttonRect, "Picture");
    // The anchors divide the button's height: the picture lies above 30 percent, the name between
    // 12 and 30, and the hint below 12. If the button is 220 units high, the name runs from 26.4
    // to 66.
    picture->Set({0.2f, 0.3f}, {0.8f, 1.0f}, {0.0f, 0.0f}, {0.0f, -Kit::Step});
    panel->picture = &picture->sceneObject();
    Plat::RectTransform* topic = Kit::Rect(*buttonRect, "Topic");
    topic->Set({0.0f, 0.12f}, {1.0f, 0.3f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    panel->T_Topic = Kit::Label(*topic, "T_Topic", "", Kit::Heading, Plat::TextAlignment::Center);
    Plat::RectTransform* hint = Kit::Rect(*buttonRect, "Hint");
    hint->Set({0.0f, 0.0f}, {1.0f, 0.12f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Both hints fill the same rectangle, so only one of them may be active at a time. The time
    // hint starts hidden.
    panel->T_Sub_Explore = Kit::Label(*hint, "T_Sub_Explore", "", Kit::Smallest, Plat::TextAlignment::Center, Kit::TextSecondary);
    panel->T_Sub_SetTime = Kit::Localize(Kit::Label(*hint, "T_Sub_SetTime", "Tap for its dates", Kit::Smallest,
                                                    Plat::TextAlignment::Center, Kit::TextSecondary),
                                         "ui/selPanel/SetTime");
    panel->T_Sub_SetTime->sceneObject().SetActive(false);
    panel->button->onClick += {panel, [panel] {
                                   if (panel->onButton) panel->onButton();
                               }};
    // Brings the panel in line with the current selection, which hides the button if nothing is
    // selected.
    panel->UpdateBody();
    rect->sceneObject().AddComponent<UIReadingDirection>();
    return panel;
}

// Shows the button only while a body is selected, then renews the picture and the name.
void ControlUI_SelBodyPanel::UpdateBody()
{
    PlanetMenuLink& link = PlanetMenuLink::Current();
    SolarBodyValue* holder = link.SelectedBody();
    SolarBody* body = holder ? holder->v().get() : nullptr;
    if (UI_Stats_Element* b = button.get()) b->sceneObject().SetActive(body != nullptr);
    // Called without a selection too, so a link's SetBodyPicture has to accept a null body.
    if (Plat::SceneObject* p = picture.get()) link.SetBodyPicture(*p, body);
    UpdateBodyName();
}

// Kept apart from UpdateBody so that a change of language renews the texts without touching the
// picture. With nothing selected the old name stays in the label, hidden along with the button.
void ControlUI_SelBodyPanel::UpdateBodyName()
{
    SolarBodyValue* holder = PlanetMenuLink::Current().SelectedBody();
    SolarBody* body = holder ? holder->v().get() : nullptr;
    if (body && T_Topic) T_Topic->text(PlanetMenuLink::Current().LocalizedName(body));
    // This hint is created empty and is not tied to a term, so its translation has to be fetched
    // here each time.
    if (T_Sub_Explore) T_Sub_Explore->text(Tr("ui/planetMenu/visit"));
}

// Moves the subscription to the current link's selection holder and then refreshes, as the
// selection may have changed while the panel was disabled.
void ControlUI_SelBodyPanel::OnEnable()
{
    if (subscribed_) subscribed_->change -= {this, &ControlUI_SelBodyPanel::UpdateBody};
    subscribed_ = PlanetMenuLink::Current().SelectedBody();
    if (subscribed_) subscribed_->change += {this, &ControlUI_SelBodyPanel::UpdateBody};
    auto& lang = Plat::Localization::Instance().OnLocalizeEvent;
    lang -= {this, &ControlUI_SelBodyPanel::UpdateBodyName};
    lang += {this, &ControlUI_SelBodyPanel::UpdateBodyName};
    UpdateBody();
    UpdateBodyName();
}

// Once the subscriptions are gone, later selections reach the panel only at the next enable, so
// the refresh at the end works with the selection of this moment.
void ControlUI_SelBodyPanel::OnDisable()
{
    if (subscribed_) subscribed_->change -= {this, &ControlUI_SelBodyPanel::UpdateBody};
    subscribed_ = nullptr;
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &ControlUI_SelBodyPanel::UpdateBodyName};
    // The picture of the selected body stays prepared while hidden.
    UpdateBody();
}

}  // namespace CaelixControl
