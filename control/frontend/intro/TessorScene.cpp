/*
 * Builds the cube-satellite scene in code and joins it to the main scene in both directions.
 * BuildTessorScene raises the shared main scene and views, then adds the cube, its two views, the
 * screen marks and the control screen; the order matters, as each stage takes pointers to objects
 * from the stages before it. Small behaviours defined here then keep the marks, the information
 * panel and the planet menu's row in step with the state they watch. The round trip runs through
 * the saved view state: OpenTessorScene saves it before loading this scene, and TessorBackKey
 * updates it before loading the start scene again.
 */
#include "control/frontend/intro/TessorScene.h"

#include <string>

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/ViewSave.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/intro/TessorControl.h"
#include "control/frontend/intro/TessorViews.h"
#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/frontend/search/SearchLook.h"
#include "control/render/ControlMainScene.h"
#include "control/render/cubesat/TessorCalc.h"
#include "control/render/cubesat/TessorGraphics.h"
#include "control/render/cubesat/TessorMarks.h"
#include "control/render/cubesat/TessorObject.h"
#include "control/scene/CameraControl.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/Control.h"
#include "control/scene/GeoControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewScene.h"
#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "control/widgets/kit/KitComponents.h"
#include "control/widgets/kit/Panels.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "control/widgets/kit/UI_VerticalListFitterFill.h"
#include "control/widgets/place/PlaceWidgetsBuild.h"
#include "control/widgets/time/DateEdits.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "control/scene/DateControl.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/input/Input.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextComponents.h"
#include "ui/base/TermText.h"
#include "ui/base/UIKit.h"

namespace CaelixControl {

namespace {

namespace Kit = Caelix::UI::Kit;

// Gives the text in the language set at the moment of the call and does not follow later changes,
// so visible labels go through Term instead.
std::string Tr(const std::string& key) { return Plat::Localization::Instance().GetTranslation(key); }

// A label that follows the language.
Plat::TextComponent* Term(Plat::RectTransform& parent, const char* name, const char* key, float size,
                          Plat::TextAlignment align = Plat::TextAlignment::Center)
{
    // The label is made with its text already translated, and Localize then ties the same key to
    // it, so the one key serves both the first text and every later language.
    return Kit::Localize(Kit::Label(parent, name, Tr(key), size, align), key);
}

// A pressable row with its label.
UI_Stats_Element* Row(Plat::RectTransform& parent, const char* name, const char* key, float height = 72.0f)
{
    // The row sets no position or width of its own. It relies on a parent set up by Stack, whose
    // layout group reads the preferred height given here.
    Plat::RectTransform* r = Kit::Rect(parent, name);
    r->sceneObject().AddComponent<Plat::LayoutElement>()->preferredHeight(height);
    TechUI_ButtonHover* b = MakeRowButton(*r);
    Term(*r, "Label", key, Kit::Body);
    return b;
}

// Makes a rect lay out its children as a list: each child gets the full width and its own
// preferred height, and spare height is left over instead of being shared out. Three rows of 72
// thus take 216 plus two gaps of Kit::Step.
Plat::VerticalLayoutGroup* Stack(Plat::RectTransform& rect)
{
    auto* stack = rect.sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    stack->childControlWidth(true);
    stack->childForceExpandWidth(true);
    stack->childControlHeight(true);
    stack->childForceExpandHeight(false);
    stack->spacing(Kit::Step);
    return stack;
}

// The orbit camera's pivot of a view (its own distance range is empty: the
// view places the cameras from its turn).
CameraOrbitMotion* MakeOrbit(Plat::Scene& scene, Plat::SceneObject* parent, CameraOrbitMotionFinder** finderOut)
{
    // The motion and its finder share one pivot object, so they act on the same transform. The
    // caller chooses the parent and so the frame the orbit turns in.
    Plat::SceneObject* pivot = scene.CreateObject("OrbitMotion", parent);
    CameraOrbitMotion* orbit = pivot->AddComponent<CameraOrbitMotion>();
    orbit->ZoomRangeMin = 0.0f;
    orbit->ZoomRangeMax = 0.0f;
    CameraOrbitMotionFinder* finder = pivot->AddComponent<CameraOrbitMotionFinder>();
    finder->OrbitMotion = orbit;
    // The finder starts disabled, so it does nothing until other code enables it; the views get a
    // reference to it for that.
    finder->enabled(false);
    if (finderOut) *finderOut = finder;
    return orbit;
}

// Escape leaves the cube-satellite scene for the solar system: back where
// the cube was opened from (the Earth's menu, with its back stack), with
// the date and place the cube scene ended on.
class TessorBackKey : public Plat::Behaviour {
protected:
    // Acts once per scene. The load is asynchronous, so more frames can run before the scene
    // changes, and leaving_ keeps a second Escape from saving and loading again.
    void Update() override
    {
        if (leaving_ || !Plat::Input::GetKeyDown(Plat::KeyCode::Escape)) return;
        leaving_ = true;
        Plat::Log::Info("ControlTessor: back to the solar system");
        // The kept object is changed in place: only the clock and the place are overwritten, and
        // whatever else OpenTessorScene saved stays for the main scene to restore. A missing hub,
        // clock or geo control leaves its own fields as they were saved.
        if (ViewSave::SavedDataObject* kept = ViewSave::SavedDataObject::A) {
            Control* hub = Control::A;
            if (DateControl* d = hub ? hub->date.get() : nullptr) {
                kept->jDate = d->JDate;
                kept->playType = d->playType;
                kept->playSpeed = d->playSpeed;
            }
            if (GeoControl* g = hub ? hub->geo.get() : nullptr) {
                kept->lat = g->lat;
                kept->lon = g->lon;
                kept->geoType = g->type;
            }
        }
        // Without a kept state (the scene started on its own), straight to
        // the heliocentric view, without the intro.
        ControlSKV3Intro::AutoStart() = false;
        // The load comes last, because the clock and the place are read from the hub of the scene
        // that is being left.
        Plat::SceneManager::LoadSceneAsync(ControlStartSceneName);
    }

private:
    // Set on the first Escape and not cleared again; the next visit builds a new TessorBackKey
    // with its own flag.
    bool leaving_ = false;
};

// The cube's information panel follows the cube's info state.
class TessorInfoPanel : public Plat::Behaviour {
public:
    // Source of the state; a missing cube counts as hidden information.
    Plat::Ref<TessorObject> cube;
    Plat::Ref<Plat::SceneObject> panel;
    // Copies the cube's flag to the panel and can be called any number of times. It is driven by
    // the cube's event and not by a per-frame method, so it needs no update while the panel it
    // sits on is switched off.
    void Follow()
    {
        TessorObject* c = cube.get();
        if (Plat::SceneObject* p = panel.get()) p->SetActive(c && c->infoShown);
    }

protected:
    void OnDestroy() override
    {
        // Removes the same object and method pair that BuildTessorScene added. Left in place, the
        // cube's event would still point at this component after it is gone.
        if (TessorObject* c = cube.get()) c->OnShowInfo -= {this, &TessorInfoPanel::Follow};
    }
};

// The marks show what they found: the marker while the cube is on screen,
// the pointer while it is not.
// The night sky's ring and pointer take the same test, so exactly one of
// them shows while the view shows its marks.
class TessorMarksShown : public Plat::Behaviour {
public:
    // Each mark comes as a pair: the component that does the test and the child graphic that is
    // shown or hidden. The component's own object is only read here, since switching that off
    // would also stop the test that has to bring the graphic back.
    Plat::Ref<TessorSelMarker> marker;
    Plat::Ref<Plat::SceneObject> markerGraphic;
    Plat::Ref<TessorSelMarker> skyMarker;
    Plat::Ref<Plat::SceneObject> skyMarkerGraphic;
    Plat::Ref<TessorSelPointer> pointer;
    Plat::Ref<Plat::SceneObject> pointerGraphic;

protected:
    // A mark needs two things: its own object active, which is how a view turns its marks on, and
    // the right test result. With the orbit view's marker active, onScreen true and occluded
    // false, its ring shows; once occluded turns true the ring goes off while the marker stays
    // active.
    void LateUpdate() override
    {
        if (TessorSelMarker* m = marker.get())
            Show(markerGraphic.get(), m->sceneObject().activeInHierarchy() && m->onScreen && !m->occluded);
        if (TessorSelMarker* m = skyMarker.get())
            Show(skyMarkerGraphic.get(), m->sceneObject().activeInHierarchy() && m->onScreen && !m->occluded);
        if (TessorSelPointer* p = pointer.get())
            Show(pointerGraphic.get(), p->sceneObject().activeInHierarchy() && !p->onScreen);
    }

private:
    static void Show(Plat::SceneObject* o, bool on)
    {
        // Switches only on a change, so a steady state costs one comparison per frame. A null
        // graphic is skipped.
        if (o && o->activeSelf() != on) o->SetActive(on);
    }
};

// A small square button with a glyph.
UI_Stats_Element* SmallButton(Plat::RectTransform& parent, const char* name, const char* glyph, Kit::Anchor anchor,
                              Plat::Vector2 offset)
{
    Plat::RectTransform* r = Kit::Rect(parent, name);
    Kit::Place(r, anchor, offset, {Kit::Touch, Kit::Touch});
    TechUI_ButtonHover* b = MakeRowButton(*r);
    // The glyph goes through Kit::Label and not Term, as a symbol has no translation key and stays
    // the same in every language.
    Kit::Label(*r, "Label", glyph, Kit::Body, Plat::TextAlignment::Center);
    return b;
}

// Gives null when the component's object has no rect. Callers here dereference the result
// directly, so pass only components that sit on a Kit rect or panel.
Plat::RectTransform* RectOf(Plat::Component& c) { return c.sceneObject().GetComponent<Plat::RectTransform>(); }

// The date and time handle: the date and time as text, arrows that step
// the month, the day, the hour and the minute, and the button back to the
// real time. Every step stops play (the clock's edits do).
void BuildDateTimeHandle(Plat::RectTransform& panel)
{
    // Starts one touch height and two steps down, which puts the text below the title that the
    // handle lambda lays at the top of the panel.
    Plat::RectTransform* row = Kit::Rect(panel, "DateText");
    Kit::Place(row, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Touch + 2.0f * Kit::Step}, {560.0f, 40.0f});
    auto* texts = row->sceneObject().AddComponent<DateTimeTexts>();
    texts->minuteLZ = true;
    // One column of the text row. The list pointer aims at a member of the DateTimeTexts
    // component, so the loop below can fill the right list without a case for each part.
    struct Part {
        const char* name;
        float x, width;
        DateTimeTexts::TextList* list;
    };
    // Positions run from the row's left edge. The hour covers 384 to 440 and the minute starts at
    // 456, which leaves exactly the 16 units that the colon takes; when a width changes, the
    // columns after it and the colon must move too.
    const Part parts[] = {{"Day", 0, 48, &texts->T_Day},
                          {"Month", 56, 200, &texts->T_Month},
                          {"Year", 264, 96, &texts->T_Year},
                          {"Hour", 384, 56, &texts->T_Hour},
                          {"Minute", 456, 56, &texts->T_Minute}};
    for (const Part& part : parts) {
        Plat::RectTransform* r = Kit::Rect(*row, part.name);
        Kit::Place(r, Kit::Anchor::Left, {part.x, 0.0f}, {part.width, 40.0f});
        // The label starts empty and is only registered here; DateTimeTexts holds the list and
        // supplies the text.
        part.list->emplace_back(Kit::Label(*r, "Text", "", Kit::Heading, Plat::TextAlignment::Center));
    }
    Plat::RectTransform* colon = Kit::Rect(*row, "Colon");
    Kit::Place(colon, Kit::Anchor::Left, {440.0f, 0.0f}, {16.0f, 40.0f});
    Kit::Label(*colon, "Text", ":", Kit::Heading, Plat::TextAlignment::Center);

    // One pair of arrows per step, side by side under the text.
    struct Step {
        const char* name;
        const char* label;
        // Plain function pointers are enough, because the lambdas in the table capture nothing.
        // The clock is passed in when the arrow is pressed.
        void (*left)(DateControl&);
        void (*right)(DateControl&);
    };
    // Months have their own step because their length varies, while a day is stepped as exactly 24
    // hours: right on ArrowsDay adds 24.0 hours, left takes them away.
    const Step steps[] = {
        {"ArrowsMonth", "M", [](DateControl& d) { StepMonths(d, -1); }, [](DateControl& d) { StepMonths(d, 1); }},
        {"ArrowsDay", "D", [](DateControl& d) { StepHours(d, -24.0); }, [](DateControl& d) { StepHours(d, 24.0); }},
        {"ArrowsHour", "h", [](DateControl& d) { StepHours(d, -1.0); }, [](DateControl& d) { StepHours(d, 1.0); }},
        {"ArrowsMinute", "min", [](DateControl& d) { StepMinutes(d, -1.0); },
         [](DateControl& d) { StepMinutes(d, 1.0); }},
    };
    // Width of one pair. The third pair, i = 2, starts at the margin plus 2 * (132 + Kit::Step),
    // and all four together take 528 plus three gaps, inside the 600 wide panel.
    const float width = 132.0f;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& st = steps[i];
        Plat::RectTransform* pair = Kit::Rect(panel, st.name);
        Kit::Place(pair, Kit::Anchor::TopLeft, {Kit::Margin + float(i) * (width + Kit::Step), 120.0f},
                   {width, Kit::Touch});
        auto* arrow = pair->sceneObject().AddComponent<TechUI_ValueArrow>();
        arrow->ButtonLeft = SmallButton(*pair, "ArrowLeft", "\u25C0", Kit::Anchor::Left, {0.0f, 0.0f});
        arrow->ButtonRight = SmallButton(*pair, "ArrowRight", "\u25B6", Kit::Anchor::Right, {0.0f, 0.0f});
        Plat::RectTransform* name = Kit::Rect(*pair, "Name");
        // The name gets what the two square arrow buttons leave free, so it keeps clear of both.
        Kit::Place(name, Kit::Anchor::Center, {0.0f, 0.0f}, {width - 2.0f * Kit::Touch, Kit::Touch});
        Kit::Label(*name, "Text", st.label, Kit::Caption, Plat::TextAlignment::Center, Kit::TextSecondary);
        // Wraps an edit in a handler that takes no arguments. The function pointer is captured by
        // value, since the steps table is gone once this function returns, and the clock is looked
        // up at each press, so no pointer to it is held. With no hub or no clock the press does
        // nothing.
        const auto run = [](void (*edit)(DateControl&)) {
            return [edit] {
                if (DateControl* d = Control::A ? Control::A->date.get() : nullptr) edit(*d);
            };
        };
        arrow->onLeft.Add({arrow, run(st.left)});
        arrow->onRight.Add({arrow, run(st.right)});
    }
    // Back to the real time.
    Plat::RectTransform* now = Kit::Rect(panel, "ButtonNow");
    Kit::Place(now, Kit::Anchor::BottomRight, {Kit::Margin, Kit::Step}, {200.0f, Kit::Touch});
    TechUI_ButtonHover* actual = MakeRowButton(*now);
    Term(*now, "Label", "ui/timePlay/now", Kit::Body);
    // The date is set first and the play type after it, so play ends up as Actual whatever the
    // date change did to it.
    actual->onClick.Add({actual, [] {
                             if (DateControl* d = Control::A ? Control::A->date.get() : nullptr) {
                                 d->SetDateNow();
                                 d->SetPlayType(DateControl::PlayType::Actual);
                             }
                         }});
}

// Makes the one canvas that carries the marks, the control screen and the information panel.
Plat::RectTransform* MakeCanvas(Plat::Scene& scene)
{
    Plat::SceneObject* object = scene.CreateObject("TessorCanvas");
    auto* rect = object->AddComponent<Plat::RectTransform>();
    object->AddComponent<Plat::Canvas>();
    object->AddComponent<Plat::CanvasScaler>();
    object->AddComponent<CanvasScalerAdvanced>();
    // Input needs an event system, but the scene may already have one from an earlier build step;
    // it is added only when the search finds none, so there are not two handling the same input.
    if (!scene.FindObjectOfType<Plat::EventSystem>(true)) object->AddComponent<Plat::EventSystem>();
    return rect;
}

// The control screen: the view menu, the overlay with its left menu, the
// top and bottom buttons and the two handles.
TessorControlUI* BuildScreen(Plat::Scene& scene, Plat::RectTransform& canvas, ControlTessor& controller)
{
    Plat::RectTransform* root = Kit::Rect(canvas, "TessorControlUI");
    auto* ui = root->sceneObject().AddComponent<TessorControlUI>();
    // Naming the controller here keeps the screen from depending on ControlTessor::A, its fallback
    // when this is null.
    ui->controller = &controller;

    // The view menu, in the middle.
    Plat::RectTransform* menu = Kit::Panel(*root, "UIViewMenu");
    Kit::Place(menu, Kit::Anchor::Center, {0.0f, 0.0f}, {520.0f, 420.0f});
    Plat::RectTransform* title = Kit::Rect(*menu, "Title");
    // A strip 96 high along the top edge, stretched to the panel's width. The choices below end at
    // the same -96, so the two numbers must change together.
    title->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -96.0f}, {0.0f, 0.0f}, {0.5f, 1.0f});
    Term(*title, "T_Title", "ui/tessor/title", Kit::Title);
    Plat::RectTransform* choices = Kit::Rect(*menu, "Choices");
    choices->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, -96.0f});
    Stack(*choices);
    // At their preferred 88 the three rows need 264 plus two steps, while the area is 420 - 96 =
    // 324 high less the bottom margin.
    ui->ButtonViewDetails = Row(*choices, "ButtonViewDetails", "ui/tessor/details", 88.0f);
    ui->ButtonViewOrbit = Row(*choices, "ButtonViewOrbit", "ui/tessor/orbit", 88.0f);
    ui->ButtonViewNightsky = Row(*choices, "ButtonViewNightsky", "ui/tessor/nightsky", 88.0f);
    // The three choices share the menu's height below its title, each at
    // least a touch high.
    for (std::size_t i = 0; i < choices->sceneObject().childCount(); ++i)
        if (auto* e = choices->sceneObject().GetChild(i)->GetComponent<Plat::LayoutElement>()) e->minHeight(Kit::Touch);
    choices->sceneObject().AddComponent<UI_VerticalListFitterFill>()->fillRect = choices;
    ui->UIViewMenu = &menu->sceneObject();

    // The overlay over the views.
    Plat::RectTransform* overlay = Kit::Rect(*root, "UIViewScene");
    ui->UIViewScene = &overlay->sceneObject();
    // The logo (top left) opens the view menu.
    Plat::RectTransform* logo = Kit::Rect(*overlay, "ButtonLogo");
    Kit::Place(logo, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {240.0f, Kit::Touch});
    ui->ButtonLogo = MakeRowButton(*logo);
    Term(*logo, "Label", "ui/tessor/title", Kit::Body);
    // The left menu of cube actions, its slots stacked.
    Plat::RectTransform* left = Kit::Rect(*overlay, "LeftMenu");
    // The vertical offset is the logo's own offset plus its height and one step, so the menu
    // begins just under the logo.
    Kit::Place(left, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin + Kit::Touch + Kit::Step}, {240.0f, 400.0f});
    ui->LeftMenu = &left->sceneObject();
    Plat::RectTransform* slots = Kit::Rect(*left, "Slots");
    Stack(*slots);
    ui->LeftButtonChangeView = Row(*slots, "LeftButtonChangeView", "ui/tessor/changeView");
    ui->LeftButtonCubeOpen = Row(*slots, "LeftButtonCubeOpen", "ui/tessor/open");
    ui->LeftButtonCubeInfo = Row(*slots, "LeftButtonCubeInfo", "ui/tessor/info");
    ui->LeftButtonCubeFind = Row(*slots, "LeftButtonCubeFind", "ui/tessor/find");
    ui->LeftButtonCubeMobileLook = Row(*slots, "LeftButtonCubeMobileLook", "ui/tessor/mobileLook");
    // The filler slot has the same 72 height as a Row by default, so a gap in the menu takes
    // exactly the space of a button and the other slots keep their places.
    Plat::RectTransform* empty = Kit::Panel(*slots, "LeftButtonEmpty");
    empty->sceneObject().AddComponent<Plat::LayoutElement>()->preferredHeight(72.0f);
    ui->LeftButtonEmpty = empty;
    // The top buttons: date and time, time play.
    Plat::RectTransform* top = Kit::Rect(*overlay, "TopButtons");
    Kit::Place(top, Kit::Anchor::TopRight, {Kit::Margin, Kit::Margin}, {2.0f * 200.0f + Kit::Step, Kit::Touch});
    Plat::RectTransform* dt = Kit::Rect(*top, "TopButtonDateTime");
    // The right half of the bar. The bar is 400 plus one step wide, so a half is 200 plus half a
    // step, and the inset of half a step brings the button back to 200.
    dt->Set({0.5f, 0.0f}, {1.0f, 1.0f}, {Kit::Step * 0.5f, 0.0f}, {0.0f, 0.0f});
    ui->TopButtonDateTime = MakeRowButton(*dt);
    Term(*dt, "Label", "ui/sceneView/date", Kit::Body);
    Plat::RectTransform* tp = Kit::Rect(*top, "TopButtonTimePlay");
    tp->Set({0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {-Kit::Step * 0.5f, 0.0f});
    ui->TopButtonTimePlay = MakeRowButton(*tp);
    Term(*tp, "Label", "ui/sceneView/play", Kit::Body);
    // The bottom buttons: about, intro, location.
    Plat::RectTransform* bottom = Kit::Rect(*overlay, "BottomButtons");
    Kit::Place(bottom, Kit::Anchor::Bottom, {0.0f, Kit::Margin}, {3.0f * 180.0f + 2.0f * Kit::Step, Kit::Touch});
    // Builds one button over a fraction of the bar. Half a step is cut from each side, so
    // neighbours stand one full step apart and each is 180 minus a third of a step wide.
    const auto third = [&](const char* name, const char* key, float from, float to) {
        Plat::RectTransform* r = Kit::Rect(*bottom, name);
        r->Set({from, 0.0f}, {to, 1.0f}, {Kit::Step * 0.5f, 0.0f}, {-Kit::Step * 0.5f, 0.0f});
        TechUI_ButtonHover* b = MakeRowButton(*r);
        Term(*r, "Label", key, Kit::Body);
        return b;
    };
    ui->BottomButtonAbout = third("BottomButtonAbout", "ui/tessor/about", 0.0f, 1.0f / 3.0f);
    ui->BottomButtonIntro = third("BottomButtonIntro", "ui/tessor/intro", 1.0f / 3.0f, 2.0f / 3.0f);
    ui->BottomButtonLocation = third("BottomButtonLocation", "ui/sceneView/location", 2.0f / 3.0f, 1.0f);
    // The handles: the date and time at the top, the place at the bottom.
    // Each hides on a press outside it, except on its own button (which
    // toggles it), and has a close button.
    const auto handle = [&](const char* name, Kit::Anchor anchor, const char* key, Plat::Vector2 size,
                            UI_Stats_Element* opener) {
        Plat::RectTransform* h = Kit::Panel(*root, name);
        // The offset skips the row of buttons on the same edge: margin, touch height and one step.
        // An open handle therefore does not cover the button that toggles it.
        Kit::Place(h, anchor, {Kit::Margin, Kit::Margin + Kit::Touch + Kit::Step}, size);
        Plat::RectTransform* title = Kit::Rect(*h, "Title");
        Kit::Place(title, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Step}, {size.x - 2.0f * Kit::Margin, Kit::Touch});
        Term(*title, "Label", key, Kit::Heading, Plat::TextAlignment::Left);
        auto* hide = h->sceneObject().AddComponent<UI_AutoHide>();
        // Without this entry a press on the opener would count as a press outside: the handle
        // would hide, and the button's own toggle could then show it again, so the button could
        // not close it.
        if (opener) hide->IgnoreObjects.emplace_back(&opener->transform());
        UI_Stats_Element* close =
            SmallButton(*h, "ButtonClose", "\u2715", Kit::Anchor::TopRight, {Kit::Step, Kit::Step});
        // The handler outlives this function, so it keeps a Ref and not the local pointer, and
        // checks it at the press.
        Plat::Ref<UI_AutoHide> self(hide);
        close->onClick.Add({hide, [self] {
                                if (UI_AutoHide* a = self.get()) a->sceneObject().SetActive(false);
                            }});
        return hide;
    };
    // The handles come after the top and bottom buttons because they take those buttons as
    // openers. Built earlier, they would get null and have nothing to ignore.
    ui->DateTimeHandle = handle("DateTimeHandle", Kit::Anchor::TopRight, "ui/sceneView/date", {600.0f, 230.0f},
                                ui->TopButtonDateTime.get());
    BuildDateTimeHandle(*RectOf(*ui->DateTimeHandle));
    ui->LatLonHandle = handle("LatLonHandle", Kit::Anchor::Bottom, "ui/sceneView/location", {600.0f, 220.0f},
                              ui->BottomButtonLocation.get());
    Plat::RectTransform* place = Kit::Rect(*RectOf(*ui->LatLonHandle), "Place");
    Kit::Place(place, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Touch + 2.0f * Kit::Step}, {560.0f, 140.0f});
    BuildLatLonArrows(*place);
    (void)scene;
    return ui;
}

}  // namespace

// Returns null after logging an error when the base scene fails or lacks a needed part. Nothing is
// rolled back then: objects made up to that point stay in the scene.
ControlTessor* BuildTessorScene(Plat::Scene& scene)
{
    Plat::ComponentRegistry& registry = Plat::ComponentRegistry::Global();
    // RectTransform stands for the three basic sets, which are registered together; finding it
    // means that a program already running has done this. The widget kit's components are
    // registered on every call.
    if (!registry.Find(typeid(Plat::RectTransform))) {
        Plat::RegisterCoreComponents(registry);
        Plat::RegisterCanvasComponents(registry);
        Plat::RegisterTextComponents(registry);
    }
    RegisterControlWidgetKitComponents(registry);
    if (!BuildControlMainScene(scene) || !BuildControlViews(scene)) {
        Plat::Log::Error("ControlTessor: the scene could not be built");
        return nullptr;
    }
    // Read only after the main scene has been built, as the hub and its parts come from there.
    // Each lookup passes a null on, so the single check below covers a missing hub, camera
    // control, solar system or Earth.
    Control* hub = Control::A;
    CameraControl* cameras = hub ? hub->camera.get() : nullptr;
    SCSolarSystem* root = hub ? hub->solarSystem.get() : nullptr;
    CalcOrbital* earth = root ? root->Find("Earth") : nullptr;
    if (!cameras || !earth) {
        Plat::Log::Error("ControlTessor: the scene has no Earth");
        return nullptr;
    }

    // The cube on its orbit, with its model, far mark and orbit line.
    Plat::SceneObject* cubeObject = scene.CreateObject("Tessor");
    auto* calc = cubeObject->AddComponent<TessorCalc>();
    calc->earth = earth;
    auto* cube = cubeObject->AddComponent<TessorObject>();
    cube->calc = calc;
    cube->earth = &earth->transform();
    // The orbit gets an object of its own at the top level and not under the cube, so the scale
    // given to the cube on the next line does not apply to it.
    cube->orbit = scene.CreateObject("TessorOrbit");
    cube->transform().localScale(Plat::Vector3::one * ViewTessor_Orbit::CubeScale);
    auto* graphics = cubeObject->AddComponent<TessorGraphics>();
    // Comes after the cube's calc, earth and orbit are set, since Build is handed the cube itself.
    graphics->Build(*cube, ControlLayers::Observer(), ControlLayers::PlanetSystem(), cameras->Camera_PlanetSystem.get());

    // The two views.
    Plat::SceneObject* views = scene.CreateObject("Views_Tessor");
    Plat::SceneObject* orbitObject = scene.CreateObject(std::string("View_") + ViewTessor_Orbit::ID, views);
    // The object is switched off before its components are added, and the view component is
    // disabled as well. Both have to be switched on before the view runs.
    orbitObject->SetActive(false);
    CameraOrbitMotionFinder* orbitFinder = nullptr;
    CameraOrbitMotion* orbitMotion = MakeOrbit(scene, orbitObject, &orbitFinder);
    auto* orbitView = orbitObject->AddComponent<ViewTessor_Orbit>();
    orbitView->enabled(false);
    orbitView->orbitMotion = orbitMotion;
    orbitView->orbitMotionFinder = orbitFinder;
    orbitView->Tessor = cube;
    Plat::Light* sun = scene.CreateObject("SunLight", orbitObject)->AddComponent<Plat::Light>();
    sun->type = Plat::LightType::Directional;
    orbitView->light = sun;
    Plat::Light* fill = scene.CreateObject("CubeFillLight", orbitObject)->AddComponent<Plat::Light>();
    fill->type = Plat::LightType::Directional;
    fill->intensity = 0.45f;
    // The fill light reaches only the Observer layer, one of the two layers given to the cube's
    // graphics, so it does not brighten what is on the PlanetSystem layer.
    fill->cullingMask = Plat::Layers::Bit(ControlLayers::Observer());
    orbitView->cubeFill = fill;

    Plat::SceneObject* skyObject = scene.CreateObject(std::string("View_") + ViewTessor_Nightsky::ID, views);
    skyObject->SetActive(false);
    // Three nested frames for the observer, with the orbit pivot under the innermost. Each
    // transform is relative to its parent, so the view can set the place, the local rotation and
    // the offset separately, and the camera motion inherits all three.
    Plat::SceneObject* geo = scene.CreateObject("ObserverGeo", skyObject);
    Plat::SceneObject* topo = scene.CreateObject("ObserverTopoRotation", geo);
    Plat::SceneObject* eye = scene.CreateObject("ObserverTopoRotationAndOffset", topo);
    CameraOrbitMotionFinder* skyFinder = nullptr;
    CameraOrbitMotion* skyMotion = MakeOrbit(scene, eye, &skyFinder);
    skyMotion->CameraFOVBasedRotation = cameras->Camera_Observer;
    // Sits on the same pivot as the orbit motion that it is linked to, and starts disabled, so the
    // device's orientation has no say until it is enabled.
    CameraDeviceOrientation* device = skyMotion->gameObject().AddComponent<CameraDeviceOrientation>();
    device->orbitMotion = skyMotion;
    device->enabled(false);
    auto* skyView = skyObject->AddComponent<ViewTessor_Nightsky>();
    skyView->enabled(false);
    skyView->observerGeo = &geo->transform();
    skyView->observerTopoRotation = &topo->transform();
    skyView->observerTopoRotationAndOffset = &eye->transform();
    skyView->orbitMotion = skyMotion;
    skyView->orbitMotionFinder = skyFinder;
    skyView->deviceOrientation = device;
    // The finder measures against the rotated ground frame and not against the eye, which lies one
    // level deeper and carries the offset too.
    skyFinder->ground = &topo->transform();
    Plat::Light* skySun = scene.CreateObject("DirectionalLight", skyObject)->AddComponent<Plat::Light>();
    skySun->type = Plat::LightType::Directional;
    skyView->directionalLight = skySun;
    Plat::Light* skyLight = scene.CreateObject("SkyboxLight", eye)->AddComponent<Plat::Light>();
    skyLight->type = Plat::LightType::Directional;
    skyLight->cullingMask = Plat::Layers::Bit(ControlLayers::Skybox());
    skyView->skyboxLight = skyLight;
    // The zoom is worked out by the view from a field of view of 60, so this must come after the
    // view exists and has its orbit motion.
    skyMotion->SetZoom(skyView->ZoomFromFOV(60.0f), true);
    skyView->Tessor = cube;

    // The interface: the marks and the control screen.
    Plat::RectTransform* canvas = MakeCanvas(scene);
    Plat::RectTransform* marks = Kit::Rect(*canvas, "TessorMarks");
    Plat::RectTransform* markerRect = Kit::Rect(*marks, "TessorSelMarker");
    Kit::Place(markerRect, Kit::Anchor::Center, {0.0f, 0.0f}, {64.0f, 64.0f});
    auto* marker = markerRect->sceneObject().AddComponent<TessorSelMarker>();
    marker->Object3D = &cube->transform();
    // The camera has to be the one that draws the view the mark belongs to, because the mark's
    // place on screen depends on it: Camera_PlanetSystem here, Camera_Observer for the night sky's
    // marker and pointer.
    marker->camera = cameras->Camera_PlanetSystem;
    Plat::RectTransform* ring = Kit::Rect(*markerRect, "Ring");
    Kit::Label(*ring, "T_Ring", "\u25CB", 56.0f, Plat::TextAlignment::Center)->color(Kit::Accent);
    Plat::RectTransform* markerName = Kit::Rect(*markerRect, "Name");
    // Hangs below the marker's bottom edge and reaches 120 past it on each side: 64 + 240 = 304
    // wide and 40 high, so the name has more room than the ring.
    markerName->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {-120.0f, -40.0f}, {120.0f, 0.0f}, {0.5f, 1.0f});
    Term(*markerName, "T_Name", "ui/tessor/title", Kit::Caption);
    orbitView->Marker = marker;
    // Inactive until a view turns its mark on; TessorMarksShown reads this state and keeps the
    // ring hidden meanwhile.
    markerRect->sceneObject().SetActive(false);

    auto* skyMarker = Kit::Rect(*marks, "TessorSkyMarker");
    Kit::Place(skyMarker, Kit::Anchor::Center, {0.0f, 0.0f}, {64.0f, 64.0f});
    auto* nightMarker = skyMarker->sceneObject().AddComponent<TessorSelMarker>();
    nightMarker->Object3D = &cube->transform();
    nightMarker->camera = cameras->Camera_Observer;
    Plat::RectTransform* skyRing = Kit::Rect(*skyMarker, "Ring");
    Kit::Label(*skyRing, "T_Ring", "\u25CB", 56.0f, Plat::TextAlignment::Center)->color(Kit::Accent);
    skyView->Marker = nightMarker;
    skyMarker->sceneObject().SetActive(false);
    Plat::RectTransform* pointerRect = Kit::Rect(*marks, "TessorSelPointer");
    Kit::Place(pointerRect, Kit::Anchor::Center, {0.0f, 0.0f}, {48.0f, 48.0f});
    auto* pointer = pointerRect->sceneObject().AddComponent<TessorSelPointer>();
    pointer->Object3D = &cube->transform();
    pointer->camera = cameras->Camera_Observer;
    Plat::RectTransform* arrow = Kit::Rect(*pointerRect, "Arrow");
    Kit::Label(*arrow, "T_Arrow", "\u25B2", 40.0f, Plat::TextAlignment::Center)->color(Kit::Accent);
    skyView->Pointer = pointer;
    pointerRect->sceneObject().SetActive(false);
    // Placed on the parent of the marks, which stays active here, so it goes on running while the
    // marks themselves are off.
    auto* shown = marks->sceneObject().AddComponent<TessorMarksShown>();
    shown->marker = marker;
    shown->markerGraphic = &ring->sceneObject();
    shown->skyMarker = nightMarker;
    shown->skyMarkerGraphic = &skyRing->sceneObject();
    shown->pointer = pointer;
    shown->pointerGraphic = &arrow->sceneObject();

    // The controller and its screen.
    auto* controller = scene.CreateObject("ControlTessor")->AddComponent<ControlTessor>();
    controller->Tessor = cube;
    controller->view_orbit = orbitView;
    controller->view_nightsky = skyView;
    // The screen and the controller refer to each other: the controller is filled with the cube
    // and views first, the screen takes it, and the controller then gets the screen.
    TessorControlUI* screen = BuildScreen(scene, *canvas, *controller);
    controller->ui = screen;

    // The cube's information.
    Plat::RectTransform* info = Kit::Panel(*canvas, "TessorInfo");
    Kit::Place(info, Kit::Anchor::Right, {Kit::Margin, 0.0f}, {420.0f, 260.0f});
    Plat::RectTransform* infoText = Kit::Rect(*info, "Text");
    infoText->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, -Kit::Margin});
    Term(*infoText, "T_Info", "ui/tessor/infoText", Kit::Body, Plat::TextAlignment::Left);
    // Starts hidden without asking the cube; Follow first runs when the cube next raises
    // OnShowInfo.
    info->sceneObject().SetActive(false);
    auto* infoPanel = info->sceneObject().AddComponent<TessorInfoPanel>();
    infoPanel->cube = cube;
    infoPanel->panel = &info->sceneObject();
    cube->OnShowInfo += {infoPanel, &TessorInfoPanel::Follow};

    scene.CreateObject("TessorBackKey")->AddComponent<TessorBackKey>();
    Plat::Log::Info("ControlTessor: scene built");
    return controller;
}

// Asks for the scene and returns before it has loaded. The result says whether the load request
// gave something back, not that the scene is ready.
bool OpenTessorScene()
{
    Plat::Log::Info("ControlTessor: opening the cube-satellite scene");
    // The way back: the screen (the Earth's menu), view, back stack, date,
    // place and switches, restored when the main scene starts again.
    if (ControlSKV3* controller = ControlSKV3::A) ViewSave::Save(*controller);
    return static_cast<bool>(Plat::SceneManager::LoadSceneAsync(TessorSceneName));
}

namespace {

// Shows the planet menu's cube-satellite row only for the Earth.
class TessorMenuRow : public Plat::Behaviour {
public:
    Plat::Ref<ControlUI_PlanetViewMenu> menu;
    Plat::Ref<Plat::SceneObject> row;

protected:
    // Works out the row's state again only when the menu's body has changed or other code has
    // switched the row. Going from the Earth to Mars changes the body, shown_ turns false and the
    // row goes; with no body it is hidden too.
    void LateUpdate() override
    {
        ControlUI_PlanetViewMenu* m = menu.get();
        Plat::SceneObject* r = row.get();
        if (!m || !r) return;
        const SolarBody* body = m->Body.get();
        if (body == last_ && r->activeSelf() == shown_) return;
        last_ = body;
        shown_ = body && body->sceneObject().name == "Earth";
        r->SetActive(shown_);
    }

private:
    // Only compared with the current body and not dereferenced, so it does not matter if that body
    // is gone.
    const SolarBody* last_ = nullptr;
    // Matches the row as AddTessorToPlanetMenu builds it, inactive, so with no body nothing is
    // switched on the first pass.
    bool shown_ = false;
};

}  // namespace

// Needs the planet menu's panel to be built already; when the panel, its menu component, the
// button list or its rect is missing, it returns without adding anything. It does not look for an
// existing row, so each call adds another one.
void AddTessorToPlanetMenu(ControlUI& ui)
{
    Plat::SceneObject* panel = ui.panels[static_cast<std::size_t>(ControlUI::Panel::PlanetMenu)].get();
    auto* menu = panel ? panel->GetComponent<ControlUI_PlanetViewMenu>() : nullptr;
    Plat::SceneObject* buttons = menu ? menu->ViewButtons.get() : nullptr;
    auto* rect = buttons ? buttons->GetComponent<Plat::RectTransform>() : nullptr;
    if (!rect) return;
    Plat::RectTransform* r = Kit::Rect(*rect, "ButtonViewTessor");
    r->sceneObject().AddComponent<Plat::LayoutElement>()->preferredHeight(80.0f);
    TechUI_ButtonHover* b = MakeRowButton(*r);
    Plat::RectTransform* label = Kit::Rect(*r, "Label");
    label->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
    Term(*label, "Text", "ui/planetMenu/cubeSatellite", Kit::Heading, Plat::TextAlignment::Left);
    b->onClick += {b, [] { OpenTessorScene(); }};
    // Hidden until TessorMenuRow has seen that the body is the Earth, so the row does not flash up
    // on another planet.
    r->sceneObject().SetActive(false);
    // The watcher goes on the button list and not on the row, because it has to keep running while
    // the row is switched off.
    auto* follow = buttons->AddComponent<TessorMenuRow>();
    follow->menu = menu;
    follow->row = &r->sceneObject();
}

}  // namespace CaelixControl
