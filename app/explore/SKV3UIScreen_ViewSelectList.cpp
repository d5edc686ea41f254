/*
 * Builds one column of view buttons and three lists in the same place, and shows at most one of
 * them at a time. contentType decides which; SetContentType changes it, turns the holders on and
 * off and fills the chosen list. A click ends either there, when it leads to a list, or in
 * PresetAndBack, which switches the view and leaves the screen. Build makes the objects and Init
 * binds their clicks, so the controls have to exist when Init looks for them. OnDisable resets the
 * state, and OnEnable turns a reset state into the column.
 */
#include "app/explore/SKV3UIScreen_ViewSelectList.h"

#include "app/shell/SKV3Engine.h"
#include "app/intro/SKV3Intro.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/ViewPresets.h"
#include "app/explore/MessierSelectList.h"
#include "app/explore/StarSelectList.h"
#include "app/explore/ViewSelectListButton.h"
#include "app/explore/ViewSelectListPlanetsList.h"
#include "app/explore/ViewSelectListViewsList.h"
#include "engine/View.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/UITable.h"

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;
using Caelix::UI::UIButton;
using Components::MessierSelectList::MessierList;
using Components::StarSelectList::StarList;
using Components::ViewSelectList::PlanetsList;
using Components::ViewSelectList::ViewsList;

namespace {

// The size of the lists' area and of a view button, reference pixels.
constexpr Plat::Vector2 kListArea{1440.0f, 860.0f};
constexpr Plat::Vector2 kViewButton{560.0f, 92.0f};
constexpr float kViewButtonGap = 12.0f;

// A recycled scroll list of rows `rowHeight` high filling `parent` left of
// its two scroll buttons; a wheel notch moves it by one row.
Plat::RecycledScrollList* ScrollList(Plat::RectTransform& parent, float rowHeight, Plat::Ref<UIButton>& up,
                                     Plat::Ref<UIButton>& down)
{
    Plat::RectTransform* viewRect = Kit::Rect(parent, "Scroll");
    // The right edge is pulled in by Touch + Margin, the strip for the scroll buttons: they are
    // Touch wide, which leaves Margin between them and the rows.
    viewRect->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-(Kit::Touch + Kit::Margin), 0.0f});
    viewRect->sceneObject().AddComponent<Plat::RectMask>();
    auto* scroll = viewRect->sceneObject().AddComponent<Plat::ScrollRect>();
    scroll->horizontal = false;
    Plat::RectTransform* content = Kit::Rect(*viewRect, "Content");
    scroll->content = content;
    auto* list = viewRect->sceneObject().AddComponent<Plat::RecycledScrollList>();
    list->scrollRect = scroll;
    list->spacing = Kit::Step;
    // One notch covers a row and its gap, so rows keep their place in the view after it. It reads
    // list->spacing, which therefore has to be set first.
    scroll->scrollSensitivity = rowHeight + list->spacing;
    UIButton* u = Kit::Button(parent, "ScrollButtonUp", "\u25B2", Kit::Heading);
    Kit::Place(u->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::TopRight, {0.0f, 0.0f},
               {Kit::Touch, Kit::Touch * 2.0f});
    UIButton* d = Kit::Button(parent, "ScrollButtonDown", "\u25BC", Kit::Heading);
    Kit::Place(d->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::BottomRight, {0.0f, 0.0f},
               {Kit::Touch, Kit::Touch * 2.0f});
    u->enableDown = true;
    d->enableDown = true;
    // up and down are the caller's own fields, filled here, so the component that holds them must
    // exist before the call.
    up = u;
    down = d;
    return list;
}

}  // namespace

// GetSubScreenID passes these strings on, so renaming one changes the reported id. The switch has
// no default, which lets a compiler warn about a missing enumerator; the last return serves values
// outside the enum.
std::string_view SKV3UIScreen_ViewSelectList::ContentTypeName(ContentType type)
{
    switch (type) {
    case ContentType::None: return "None";
    case ContentType::SelectView: return "SelectView";
    case ContentType::SelectPlanetExplore: return "SelectPlanetExplore";
    case ContentType::SelectPlanetSystem: return "SelectPlanetSystem";
    case ContentType::SelectStarExplore: return "SelectStarExplore";
    case ContentType::SelectMessierObject: return "SelectMessierObject";
    }
    return "None";
}

void SKV3UIScreen_ViewSelectList::Build()
{
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    Kit::Place(root, Kit::Anchor::Fill, {0.0f, 0.0f}, {0.0f, 0.0f});
    Kit::Panel(*root, "Backdrop", Plat::Color{Kit::PanelColor.r, Kit::PanelColor.g, Kit::PanelColor.b, 0.95f});

    // This caption stands only until LateUpdate finds a translation for it.
    UIButton* back = Kit::Button(*root, "ButtonBack", "Back", Kit::Body);
    Kit::Place(back->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::TopLeft,
               {Kit::Margin, Kit::Margin}, {200.0f, Kit::Touch});
    buttonBack = back;

    // The column of views.
    Plat::RectTransform* column = Kit::Rect(*root, "ViewsList");
    // Eight buttons and the seven gaps between them: 8 * 92 + 7 * 12 = 820. Adding a button means
    // raising both factors.
    const float height = 8.0f * kViewButton.y + 7.0f * kViewButtonGap;
    Kit::Place(column, Kit::Anchor::Center, {0.0f, 0.0f}, {kViewButton.x, height});
    ViewsList* views = column->sceneObject().AddComponent<ViewsList>();
    int index = 0;
    // Each call places its button 92 + 12 = 104 below the last, so the order of the calls is the
    // order on the screen. The first stands at 0, the eighth at 728 and ends at 820, the column's
    // height.
    const auto viewButton = [&](const char* name, const char* text) {
        UIButton* b = Kit::Button(*column, name, text, Kit::Body);
        // A panel on the backdrop: a step lighter.
        const Plat::Color surface = Kit::Lighter(Kit::PanelColor, 0.08f);
        if (Plat::Image* image = Kit::ImageOf(b->sceneObject().GetComponent<Plat::RectTransform>()))
            image->color(surface);
        // The button's own state entry gets the image's colour too, so the two agree. front()
        // counts on Kit::Button having made at least one entry.
        b->statObjects.front().colorBase = surface;
        b->statObjects.front().colorStat1 = Kit::Lighter(Kit::PanelColor, 0.18f);
        Kit::Place(b->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Top,
                   {0.0f, static_cast<float>(index++) * (kViewButton.y + kViewButtonGap)}, kViewButton);
        return b;
    };
    views->buttonSolarSystem = viewButton("ButtonSolarSystem", "");
    views->buttonNightsky = viewButton("ButtonNightsky", "");
    views->buttonPlanetExplore = viewButton("ButtonPlanetExplore", "");
    views->buttonPlanetSystem = viewButton("ButtonPlanetSystem", "");
    views->buttonStarExplore = viewButton("ButtonStarExplore", "");
    views->buttonNearStars = viewButton("ButtonNearStars", "");
    views->buttonMessier = viewButton("ButtonMessier", "");
    // The one caption given as fixed text, which is why the loop below leaves this button out.
    views->buttonIntro = viewButton("ButtonIntro", "Intro");
    // The captions are made from terms; each button gets its text field.
    for (UIButton* b : {views->buttonSolarSystem.get(), views->buttonNightsky.get(), views->buttonPlanetExplore.get(),
                        views->buttonPlanetSystem.get(), views->buttonStarExplore.get(), views->buttonNearStars.get(),
                        views->buttonMessier.get()}) {
        Kit::Label(*b->sceneObject().GetComponent<Plat::RectTransform>(), "Label", "", Kit::Body,
                   Plat::TextAlignment::Center);
    }
    viewsList = views;

    // The schematic planets grid.
    Plat::RectTransform* planets = Kit::Rect(*root, "PlanetsList");
    // All three lists use the same area and offset; they can overlap because SetContentType shows
    // one at a time.
    Kit::Place(planets, Kit::Anchor::Center, {0.0f, -20.0f}, kListArea);
    PlanetsList* pl = planets->sceneObject().AddComponent<PlanetsList>();
    Plat::RectTransform* tableRect = Kit::Rect(*planets, "Table");
    pl->table = tableRect->sceneObject().AddComponent<Caelix::UI::UITable>();
    planetsList = pl;

    // The star and Messier grids.
    Plat::RectTransform* stars = Kit::Rect(*root, "StarList");
    Kit::Place(stars, Kit::Anchor::Center, {0.0f, -20.0f}, kListArea);
    StarList* sl = stars->sceneObject().AddComponent<StarList>();
    // Set before the call below, which takes the row height from this field to size a wheel step.
    sl->rowHeight = 96.0f;
    sl->scrollList = ScrollList(*stars, sl->rowHeight, sl->scrollButtonUp, sl->scrollButtonDown);
    starList = sl;

    Plat::RectTransform* messier = Kit::Rect(*root, "MessierList");
    Kit::Place(messier, Kit::Anchor::Center, {0.0f, -20.0f}, kListArea);
    MessierList* ml = messier->sceneObject().AddComponent<MessierList>();
    ml->rowHeight = 96.0f;
    ml->scrollList = ScrollList(*messier, ml->rowHeight, ml->scrollButtonUp, ml->scrollButtonDown);
    messierList = ml;
}

// Later calls reach only the base class; the rest runs once. Refs to the view, the presets and the
// lists' engine that are already set are kept.
void SKV3UIScreen_ViewSelectList::Init(SKV3UIControl* manager)
{
    // Asked before the base call, which may change the answer.
    const bool first = !initDone();
    SKV3UIScreen::Init(manager);
    // Adding the actions a second time would run each of them twice per click.
    if (!first) return;
    SKV3Engine* engine = manager ? manager->engine.get() : nullptr;
    if (engine) {
        if (!view) view = engine->view.get();
        if (!viewPresets) viewPresets = engine->viewPresets.get();
    }
    if (starList && !starList->engine) starList->engine = engine;
    if (messierList && !messierList->engine) messierList->engine = engine;
    if (buttonBack) buttonBack->onClick.Add([this] { ClickBack(); });
    if (ViewsList* v = viewsList.get()) {
        const auto bind = [](const Plat::Ref<UIButton>& b, auto action) {
            if (b) b->onClick.Add(action);
        };
        bind(v->buttonSolarSystem, [this] { ClickView_SolarSystem(); });
        bind(v->buttonNightsky, [this] { ClickView_Nightsky(); });
        bind(v->buttonPlanetExplore, [this] { ClickView_PlanetExplore(); });
        bind(v->buttonPlanetSystem, [this] { ClickView_PlanetSystem(); });
        bind(v->buttonStarExplore, [this] { ClickView_StarExplore(); });
        bind(v->buttonNearStars, [this] { ClickView_NearStars(); });
        bind(v->buttonMessier, [this] { ClickView_MessierObjects(); });
        bind(v->buttonIntro, [this] { ClickView_Intro(); });
    }
    if (PlanetsList* p = planetsList.get()) {
        // One grid serves two content types, so it gets an action for each: a planet to orbit or a
        // planet system.
        p->Init(
            view.get(), [this](const Element::Target& t) { ClickTarget_PlanetExplore(t); },
            [this](const Element::Target& t) { ClickTarget_PlanetSystem(t); });
    }
    // The first Init ends on the column whatever was set before, so a caller that wants a list has
    // to choose it afterwards.
    SetContentType(ContentType::SelectView);
}

// Hides every holder but the one that fits, then fills the chosen list, which is switched on by
// that time. A null target is passed on as it is; the planet system grid takes none. None hides
// all four, and the column needs no filling since its buttons are fixed.
void SKV3UIScreen_ViewSelectList::SetContentType(ContentType content, const Element::Target* target)
{
    contentType = content;
    const auto show = [](Plat::Component* c, bool on) {
        if (c) c->sceneObject().SetActive(on);
    };
    show(viewsList.get(), content == ContentType::SelectView);
    show(planetsList.get(), content == ContentType::SelectPlanetExplore || content == ContentType::SelectPlanetSystem);
    show(messierList.get(), content == ContentType::SelectMessierObject);
    show(starList.get(), content == ContentType::SelectStarExplore);
    switch (content) {
    case ContentType::SelectPlanetExplore:
        if (planetsList) planetsList->CreateContentPlanetExplore(target);
        break;
    case ContentType::SelectPlanetSystem:
        if (planetsList) planetsList->CreateContentPlanetSystem();
        break;
    case ContentType::SelectStarExplore:
        if (starList) starList->SelectStarFromTarget(target);
        break;
    case ContentType::SelectMessierObject:
        if (messierList) messierList->SelectMessierFromTarget(target);
        break;
    case ContentType::None:
    case ContentType::SelectView: break;
    }
}

void SKV3UIScreen_ViewSelectList::ClickBack()
{
    if (contentType == ContentType::SelectView) {
        ActionClose();
    } else {
        SetContentType(ContentType::SelectView);
    }
}

// Turning the object off first lets OnDisable forget the content before the manager goes back.
// Without a manager the screen is only hidden.
void SKV3UIScreen_ViewSelectList::UIBackAndCloseImmediate()
{
    sceneObject().SetActive(false);
    if (SKV3UIControl* m = ui.get()) m->SetScreenBack();
}

// The preset comes as an int because the header only forward-declares ViewPresets, whose nested
// Type cannot be named there; the cast below restores it. Without presets the failure is logged
// and the screen still goes back, so a click does not leave the user stuck in it.
void SKV3UIScreen_ViewSelectList::PresetAndBack(int presetType, const Element::Target* target)
{
    if (ViewPresets* presets = viewPresets.get()) {
        presets->SetPreset(static_cast<ViewPresets::Type>(presetType), target);
    } else {
        Plat::Log::Error("SKV3UIScreen_ViewSelectList: no view presets to switch the view");
    }
    if (SKV3UIControl* m = ui.get()) m->SetScreenBack();
}

void SKV3UIScreen_ViewSelectList::ClickView_SolarSystem()
{
    PresetAndBack(static_cast<int>(ViewPresets::Type::SolarSystem), nullptr);
}
void SKV3UIScreen_ViewSelectList::ClickView_Nightsky()
{
    PresetAndBack(static_cast<int>(ViewPresets::Type::Nightsky), nullptr);
}
void SKV3UIScreen_ViewSelectList::ClickView_NearStars()
{
    PresetAndBack(static_cast<int>(ViewPresets::Type::NearStars), nullptr);
}
void SKV3UIScreen_ViewSelectList::ClickView_PlanetExplore() { SetContentType(ContentType::SelectPlanetExplore); }
void SKV3UIScreen_ViewSelectList::ClickView_PlanetSystem() { SetContentType(ContentType::SelectPlanetSystem); }
void SKV3UIScreen_ViewSelectList::ClickView_StarExplore() { SetContentType(ContentType::SelectStarExplore); }
void SKV3UIScreen_ViewSelectList::ClickView_MessierObjects() { SetContentType(ContentType::SelectMessierObject); }

void SKV3UIScreen_ViewSelectList::ClickView_Intro()
{
    // The intro opens over this screen, which stays in the history.
    SKV3UIControl* m = ui.get();
    SKV3Engine* e = m ? m->engine.get() : nullptr;
    // The engine's own intro comes first, then an intro screen known to the manager. If neither
    // exists, only the log line remains and the screen stays as it is.
    if (e && e->intro) {
        e->intro->SetActiveAndBegin();
    } else if (m && m->Get(SKV3UIControl::Managed::Intro)) {
        m->SetScreen(SKV3UIControl::Managed::Intro);
    } else {
        Plat::Log::Info("SKV3UIScreen_ViewSelectList: no intro in this scene");
    }
}

void SKV3UIScreen_ViewSelectList::ClickTarget_PlanetExplore(const Element::Target& target)
{
    // Copied: the preset may rebuild what holds the target.
    const Element::Target t = target;
    PresetAndBack(static_cast<int>(ViewPresets::Type::PlanetOrbit), &t);
}

void SKV3UIScreen_ViewSelectList::ClickTarget_PlanetSystem(const Element::Target& target)
{
    // Copied for the same reason as in ClickTarget_PlanetExplore.
    const Element::Target t = target;
    PresetAndBack(static_cast<int>(ViewPresets::Type::PlanetSystem), &t);
}

// Only an unset content is replaced, so a list chosen before opening survives.
void SKV3UIScreen_ViewSelectList::OnEnable()
{
    SKV3UIScreen::OnEnable();
    if (contentType == ContentType::None) SetContentType(ContentType::SelectView);
}

void SKV3UIScreen_ViewSelectList::OnDisable()
{
    SKV3UIScreen::OnDisable();
    SetContentType(ContentType::None);
}

// Runs each frame but touches the caption once per language: after a change from "en" to "de" the
// code differs from backLang_ and the text is fetched again. backMade_ covers the first frame,
// when an empty language code would equal the still empty backLang_.
void SKV3UIScreen_ViewSelectList::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    const std::string& code = Plat::Localization::Instance().CurrentLanguageCode();
    if (backMade_ && code == backLang_) return;
    backMade_ = true;
    backLang_ = code;
    if (Plat::TextComponent* label = Kit::LabelOf(buttonBack.get())) {
        const std::string& text = Plat::Localization::Instance().GetTranslation("ui/back");
        // Without a translation the caption shown so far stays.
        if (!text.empty()) label->text(text);
    }
}

}  // namespace Caelix::SKV3::UI::Screens
