/*
 * Builds the planet-list screen on the interface canvas and ties it to the ViewPlanetList that
 * drives it. The view calls showEntry to fill a cell and onShown when the list comes or goes; the
 * buttons report clicks back to the view by the same cell index. A link component on the screen's
 * root stands between them: it records how a body's model stood before a button takes it over, and
 * gives that state back when the list is left. State machine, view and canvas must exist before
 * the screen is added.
 */
#include "control/frontend/search/PlanetListScreen.h"

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/search/PlanetListUIButton.h"
#include "control/frontend/search/SearchLook.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyParts.h"
#include "control/views/ViewPlanetList.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/canvas/GridLayoutGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/TermText.h"
#include "ui/base/UIKit.h"

#include <array>
#include <vector>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

constexpr const char* kCanvasName = "ControlCanvas";
// The buttons' surface lets the bodies behind them show through.
constexpr Plat::Color kButtonColor{11.0f / 255.0f, 16.0f / 255.0f, 32.0f / 255.0f, 0.25f};
// The chosen body's button: a light wash of the accent over its picture.
constexpr Plat::Color kButtonSelColor{79.0f / 255.0f, 163.0f / 255.0f, 1.0f, 0.28f};

// What the list changes on a body's model, to give back when it is left.
struct ModelPose {
    Plat::Ref<Plat::Transform> model;
    Plat::Vector3 scale;
    Plat::Quaternion rotation;
    // The point-sized stand-in, hidden behind the ball while listed.
    Plat::Ref<Plat::SceneObject> quad;
    // Means something only when quad is set.
    bool quadActive = false;
    // A view may have switched the model off (too small to see).
    bool modelActive = true;
};

// Sits on the screen's root, so it lives as long as the screen. Show fills a cell after Keep has
// saved the body's state; Shown(false) clears the buttons and lets Restore undo the changes.
class PlanetListScreenLink : public Plat::Behaviour {
public:
    Plat::Ref<ViewPlanetList> view;
    std::array<Plat::Ref<PlanetListUIButton>, ViewPlanetList::kButtons> buttons;
    std::vector<ModelPose> poses;

    // A body without a separate model is handled through its own transform.
    static Plat::Transform* ModelOf(SolarBody& b) { return b.Model ? b.Model.get() : &b.transform(); }

    // Saves a model's state once. It must run before the body is given to a button, since it reads
    // the scale and rotation as they are at that moment.
    void Keep(SolarBody* b)
    {
        if (!b) return;
        Plat::Transform* model = ModelOf(*b);
        // A model already recorded is left alone: a second record would store the values the list
        // itself had set, and Restore would then bring those back.
        for (const ModelPose& p : poses)
            if (p.model.get() == model) return;
        // activeSelf is read here, before the next line switches the model on, so Restore can
        // return a model that was off to that state.
        ModelPose pose{model, model->localScale(), model->localRotation(), nullptr, false, model->sceneObject().activeSelf()};
        // Only a separate model object is switched on; when the model is the body's own transform,
        // its active state is left as it is.
        if (model != &b->transform()) model->sceneObject().SetActive(true);
        if (SolarBodyQuad* q = b->Quad.get()) {
            pose.quad = &q->sceneObject();
            pose.quadActive = q->sceneObject().activeSelf();
            q->sceneObject().SetActive(false);
        }
        poses.push_back(std::move(pose));
    }
    // Models and quads that have been destroyed in the meantime are skipped. Emptying the list
    // lets the next showing record fresh states.
    void Restore()
    {
        for (const ModelPose& p : poses) {
            if (Plat::Transform* m = p.model.get()) {
                m->localScale(p.scale);
                m->localRotation(p.rotation);
                if (m->sceneObject().activeSelf() != p.modelActive) m->sceneObject().SetActive(p.modelActive);
            }
            if (Plat::SceneObject* q = p.quad.get()) q->SetActive(p.quadActive);
        }
        poses.clear();
    }
    // Only leaving needs work here, as entries arrive through Show. The buttons are cleared first,
    // so the saved poses are written last and stay.
    void Shown(bool on)
    {
        if (on) return;
        for (const Plat::Ref<PlanetListUIButton>& ref : buttons)
            if (PlanetListUIButton* b = ref.get()) b->Clear();
        Restore();
    }
    void Show(int i, const ViewPlanetList::Entry& e)
    {
        // An index outside the grid gives no button, and the call is ignored.
        PlanetListUIButton* b = i >= 0 && i < ViewPlanetList::kButtons ? buttons[static_cast<std::size_t>(i)].get() : nullptr;
        if (!b) return;
        using T = ViewPlanetList::Entry::Type;
        SolarBody* body = e.body ? e.body->GetComponent<SolarBody>() : nullptr;
        // An empty cell shows nothing (its place in the grid stays).
        b->sceneObject().SetActive(e.type != T::None);
        switch (e.type) {
            case T::None: b->Clear(); break;
            case T::Body:
                Keep(body);
                // With exactly one body in PlanetSystem, that body's state is saved as well; with
                // none or several, only the main body is recorded.
                if (e.withMoonsButton && body && body->PlanetSystem.size() == 1) Keep(body->PlanetSystem.front().get());
                b->SetTypeBody(body, e.schemSize, e.withMoonsButton);
                break;
            case T::Dwarfs:
                Keep(body);
                b->SetTypeDwarfs(body, e.schemSize);
                break;
            // The way back shows no body, so there is nothing to save.
            case T::SolarSystem: b->SetTypeBackToSolarSystem(); break;
        }
    }

protected:
    // The view's two hooks hold a plain pointer to this component. They are emptied here so that a
    // view outliving the screen does not call into a destroyed object.
    void OnDestroy() override
    {
        if (ViewPlanetList* v = view.get()) {
            v->showEntry = nullptr;
            v->onShown = nullptr;
        }
    }
};

}  // namespace

// Returns the screen's root object, or null if something it needs is absent. The check comes
// before anything is created, so a failed call leaves no half-built screen behind; the log names
// the first missing item.
Plat::SceneObject* AddControlPlanetListScreen(ControlSKV3& controller)
{
    Plat::Scene& scene = controller.gameObject().scene();
    ControlUI* ui = controller.ui.get();
    ViewPlanetList* view = dynamic_cast<ViewPlanetList*>(controller.view_planetList.get());
    Plat::SceneObject* canvasObject = scene.Find(kCanvasName);
    Plat::RectTransform* canvas = canvasObject ? canvasObject->GetComponent<Plat::RectTransform>() : nullptr;
    if (!ui || !view || !canvas) {
        Plat::Log::Error("planet list: no {}", !ui ? "state machine" : !view ? "planet-list view" : "interface canvas");
        return nullptr;
    }

    Plat::RectTransform* root = Kit::Rect(*canvas, "PlanetListScreen");
    auto* link = root->sceneObject().AddComponent<PlanetListScreenLink>();
    link->view = view;

    // The back button, top left.
    Plat::RectTransform* back = Kit::Rect(*root, "ButtonBack");
    Kit::Place(back, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {200.0f, Kit::Touch});
    TechUI_ButtonHover* backButton = MakeRowButton(*back);
    // The label follows the language while it lives (no handler outlives it).
    Kit::Localize(Kit::Label(*back, "T_Back", "Back", Kit::Body, Plat::TextAlignment::Center), "ui/back", "\u2190 ");
    Plat::Ref<ViewPlanetList> viewRef = view;
    // OnButtonBack is looked up at the click, not now, which is why it can be assigned further
    // down.
    backButton->onClick += {link, [viewRef] {
                                if (ViewPlanetList* v = viewRef.get(); v && v->OnButtonBack) v->OnButtonBack();
                            }};

    // The grid below the top bar, the outer margins its spacing.
    Plat::RectTransform* gridRect = Kit::Rect(*root, "GridUI");
    // The top inset of Margin + Touch equals the back button's lower edge, so the grid starts
    // right below it.
    gridRect->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin - Kit::Step, Kit::Margin - Kit::Step},
                  {-(Kit::Margin - Kit::Step), -(Kit::Margin + Kit::Touch)});
    auto* grid = gridRect->sceneObject().AddComponent<Plat::GridLayoutGroup>();
    grid->constraint(Plat::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->constraintCount(ViewPlanetList::kCellsX);
    grid->spacing({Kit::Step * 2.0f, Kit::Step * 2.0f});
    view->GridUI = grid;
    view->GridUIRect = gridRect;
    view->cellsCountX = ViewPlanetList::kCellsX;
    // Whole-number division: 12 buttons in 4 columns would give 3 rows, and a count that does not
    // divide evenly would leave its last, partial row out.
    view->cellsCountY = ViewPlanetList::kButtons / ViewPlanetList::kCellsX;

    for (int i = 0; i < ViewPlanetList::kButtons; ++i) {
        Plat::RectTransform* cell = Kit::Rect(*gridRect, "Cell" + std::to_string(i));
        PlanetListUIButton* b = PlanetListUIButton::Create(cell->sceneObject());
        b->BodyCamera = view->camera;
        for (UI_Stats_Element* e : {b->ButtonMain.get(), b->ButtonSub.get()}) {
            if (Plat::Image* image = e ? e->GetComponent<Plat::Image>() : nullptr) image->color(kButtonColor);
            if (auto* hover = dynamic_cast<TechUI_ButtonHover*>(e)) hover->SelColor = {kButtonSelColor};
        }
        // The index is captured by value, so each button keeps its own cell number, the same one
        // Show uses to find it.
        b->OnButtonMain = [viewRef, i] {
            if (ViewPlanetList* v = viewRef.get()) v->ButtonMainClick(i);
        };
        b->OnButtonSub = [viewRef, i] {
            if (ViewPlanetList* v = viewRef.get()) v->ButtonSubClick(i);
        };
        link->buttons[static_cast<std::size_t>(i)] = b;
    }

    view->showEntry = [link](int i, const ViewPlanetList::Entry& e) { link->Show(i, e); };
    view->onShown = [link](bool on) { link->Shown(on); };
    view->screen = &root->sceneObject();
    // The handlers hold a Ref and test it at each call instead of relying on the state machine
    // still being there.
    const Plat::Ref<ControlUI> uiRef = ui;
    view->OnButtonBack = [uiRef] {
        if (ControlUI* u = uiRef.get()) u->LoadLastScreenAndView();
    };
    view->OnBodySelect = [uiRef] {
        if (ControlUI* u = uiRef.get()) u->SetViewPlanetMenuFromPlanetList();
    };
    // Brings the screen in line with the view's present state, since the view may already be
    // active when the hooks are attached.
    root->sceneObject().SetActive(view->isActiveAndEnabled());
    return &root->sceneObject();
}

}  // namespace CaelixControl
