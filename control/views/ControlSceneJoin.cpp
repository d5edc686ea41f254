#include "control/views/ControlSceneJoin.h"

#include <memory>
#include <string>
#include <vector>

#include "control/render/sky/ConstellationLines.h"
#include "control/render/sky/ControlSky.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/SkyTopicScreenList.h"
#include "control/render/sky/SkyTopics.h"
#include "control/render/sky/StarPositionLines.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsParticles.h"
#include "control/render/sky/StarsSelection.h"
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SearchNames.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyTopicList.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewScene.h"
#include "control/views/ViewStarsNear.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"

namespace CaelixControl {

namespace {

// What comes with the joined sky:
// - the views' star camera sees the farthest catalogue stars (about 15,000
//   parsecs) as the sky's own star camera did;
constexpr float kStarCameraFar = 100000.0f;
// - star names a little smaller than the body names (0.025), constellation
//   names smaller still and dimmer so the figures stay in front, the
//   compass points as large as the body names;
const SkyTopicLook kStarLook{{0.8f, 0.85f, 0.95f, 0.85f}, 0.02f};
const SkyTopicLook kConstellationLook{{0.55f, 0.7f, 0.95f, 0.7f}, 0.018f};
const SkyTopicLook kCompassLook{{0.95f, 0.8f, 0.5f, 0.95f}, 0.025f};
// - the compass points stand this far out on the horizon, well inside the
//   observer camera's far plane (1000).
constexpr float kCompassDistance = 10.0f;

// Owns the three adapters for as long as the sky's objects live, and hands
// the selection hub back its own star holders before the star pickers go.
class ControlSkyLabelsHolder : public Plat::Behaviour {
public:
    SkyTopicScreenList stars;
    SkyTopicScreenList constellations;
    SkyTopicScreenList compass;
    Plat::Ref<SelControl> sel;
    // The near stars' position lines, on while the near-stars view is
    // current.
    Plat::Ref<StarPositionLines> positionLines;
    Plat::Ref<ViewConstruct> starsNear;

    void FollowView()
    {
        StarPositionLines* lines = positionLines.get();
        if (lines == nullptr) return;
        const ViewConstruct* current = ViewConstruct::Current.v().get();
        const bool on = current != nullptr && current == starsNear.get();
        if (lines->enabled() == on) return;
        // The lines and their names on by default; the view's switches set
        // them afterwards when it attaches its options.
        if (on) {
            lines->EnableLines(true);
            lines->EnableTopics(true);
        }
        lines->enabled(on);
    }

protected:
    void OnDestroy() override
    {
        ViewConstruct::Current.change -= {this, &ControlSkyLabelsHolder::FollowView};
        if (SelControl* s = sel.get()) s->ResetStarSources();
        sel = nullptr;
    }
};

SolarBodyTopicList* BodyLabels()
{
    Control* hub = Control::A;
    SCSolarSystem* solar = hub != nullptr ? hub->solarSystem.get() : nullptr;
    return solar != nullptr ? solar->Topics.get() : nullptr;
}

// The scene's label list behind a sky label list, or null.
ScreenTopicList* ScreenListOf(SkyTopicList* list)
{
    auto* adapter = dynamic_cast<SkyTopicScreenList*>(list);
    return adapter != nullptr ? adapter->list.get() : nullptr;
}

SCStars* Stars()
{
    Control* hub = Control::A;
    return hub != nullptr ? hub->stars.get() : nullptr;
}

void JoinStarCamera(Plat::Scene& scene, SCStars& stars, Plat::Camera* starCamera)
{
    if (starCamera == nullptr) return;
    starCamera->farClipPlane(kStarCameraFar);
    // The sky's own star camera gives way to the views' one.
    if (StarsCameraFollow* own = scene.FindObjectOfType<StarsCameraFollow>(true)) own->gameObject().SetActive(false);
    if (StarsParticles* p = stars.particles.get()) p->camera(starCamera);
    if (StarPositionLines* lines = scene.FindObjectOfType<StarPositionLines>(true)) lines->camera(starCamera);
}

void JoinSearchNames()
{
    SearchNames::ConstellationSource() = [] {
        std::vector<SearchNames::NamedEntry> out;
        for (const ConstellationInfo& c : StarsList::Constellations()) out.push_back({c.id, c.nameLatin, c.nameLocalized});
        return out;
    };
    SearchNames::StarSource() = [] {
        std::vector<SearchNames::NamedEntry> out;
        for (StarInfo& s : StarsList::Stars()) {
            if (s.Name.empty() && s.NameBayerSimple().empty()) continue;
            out.push_back({s.key, s.Name, s.NameBayerSimple()});
        }
        return out;
    };
    // A search made before the star lists joined collected none of their
    // names: collect them again.
    if (SearchNames* search = SearchNames::A.get()) {
        search->constellations.initDone = false;
        search->stars.initDone = false;
        search->constellations.UpdateLocalizedNames();
        search->stars.Init();
    }
}

void JoinResetHooks()
{
    ViewConstruct::ResetHookSet& hooks = ViewConstruct::ResetHooks();
    hooks.clearOverAndSel = [] {
        if (Control* hub = Control::A)
            if (SelControl* sel = hub->sel.get()) sel->ClearOverAndSel();
    };
    // The body labels back to the scene's own set: the Sun's, the planets'
    // and the dwarf planets' names in their own colours, nothing forced.
    hooks.bodyLabels = [] {
        SolarBodyTopicList* labels = BodyLabels();
        if (labels == nullptr) return;
        if (CameraControl* cameras = Control::A != nullptr ? Control::A->camera.get() : nullptr)
            if (Plat::Camera* solar = cameras->Camera_SolarSystem.get()) labels->camera(solar);
        labels->DisableAll();
        labels->ResetTopicColor();
        labels->EnableType(SolarBodyTopicList::Type::Sun, true);
        labels->EnableType(SolarBodyTopicList::Type::Planets, true);
        labels->EnableType(SolarBodyTopicList::Type::Dwarfs, true);
    };
    hooks.stars = [] {
        SCStars* stars = Stars();
        if (stars == nullptr) return;
        if (ConstellationLines* lines = stars->constLines.get()) {
            lines->SetActive(false);
            lines->SetOpacity(1.0f);
        }
        // The main stars' names, hidden until a view lets the stars be
        // picked; the constellation names hidden.
        if (StarsTopics* topics = stars->starsTopics.get()) {
            topics->SetDegKeysBase();
            if (ScreenTopicList* l = ScreenListOf(topics->list)) l->SetActive(false);
        }
        if (ConstellationTopics* topics = stars->constTopics.get())
            if (ScreenTopicList* l = ScreenListOf(topics->list)) l->SetActive(false);
        if (StarsSelection* selection = stars->selection.get()) selection->ClearDefaults();
        if (StarsParticles* particles = stars->particles.get()) particles->ShowSun(false);
    };
}

void JoinSceneParts()
{
    ViewSceneParts& parts = ViewSceneParts::Get();
    parts.bodyLabelOpacity = [](CalcOrbital& calc, float opacity) {
        SolarBodyTopicList* labels = BodyLabels();
        SolarBody* body = ViewBodies::Solar(calc);
        if (labels != nullptr && body != nullptr) labels->SetTopicOpacity(body->id, opacity);
    };
    parts.bodyLabelsCamera = [](Plat::Camera* camera) {
        if (SolarBodyTopicList* labels = BodyLabels()) labels->camera(camera);
    };
    parts.moonLabelsActive = [](bool active) {
        if (SolarBodyTopicList* labels = BodyLabels()) labels->EnableType(SolarBodyTopicList::Type::Moons, active);
    };
    parts.hideBodyLabels = [] {
        if (SolarBodyTopicList* labels = BodyLabels()) labels->DisableAll();
    };
    parts.constellationLinesActive = [](bool active) {
        if (SCStars* stars = Stars())
            if (ConstellationLines* lines = stars->constLines.get()) lines->SetActive(active);
    };
    parts.constellationLinesOpacity = [](float opacity) {
        if (SCStars* stars = Stars())
            if (ConstellationLines* lines = stars->constLines.get()) lines->SetOpacity(opacity);
    };
    // The constellations can be hovered and picked while their names show.
    parts.constellationLabelsActive = [](bool active) {
        SCStars* stars = Stars();
        if (stars == nullptr) return;
        if (ConstellationTopics* topics = stars->constTopics.get())
            if (ScreenTopicList* l = ScreenListOf(topics->list)) {
                l->SetActive(active);
                topics->UpdateSelAndOver();
            }
        if (StarsSelection* selection = stars->selection.get())
            selection->selectableConst = selection->hoverableConst = active;
    };
    parts.showSunParticle = [](bool show) {
        if (SCStars* stars = Stars())
            if (StarsParticles* particles = stars->particles.get()) particles->ShowSun(show);
    };
    parts.starLabelKeys = [](const std::vector<int>& keys) {
        if (SCStars* stars = Stars())
            if (StarsTopics* topics = stars->starsTopics.get()) topics->SetDefKeys(keys);
    };
    // Past 1 pc the Sun is one of the star particles: its hover and
    // selection move between the Sun body and the Sun's star record (the
    // star list's first one); another star or body keeps its own.
    parts.sunSelectionToStar = [](bool toStar) {
        Control* hub = Control::A;
        SelControl* sel = hub != nullptr ? hub->sel.get() : nullptr;
        SCSolarSystem* solar = hub != nullptr ? hub->solarSystem.get() : nullptr;
        SCSolarSystemSelection* bodies = solar != nullptr ? solar->Selection.get() : nullptr;
        SolarBody* sun = solar != nullptr ? solar->Sun.get() : nullptr;
        SCStars* stars = Stars();
        StarsSelection* starPick = stars != nullptr ? stars->selection.get() : nullptr;
        std::vector<StarInfo>& records = StarsList::Stars();
        if (sel == nullptr || bodies == nullptr || sun == nullptr || starPick == nullptr || records.empty()) return;
        const StarInfo* sunStar = &records.front();
        if (toStar) {
            if (sel->selBody.v().get() == sun) starPick->starSel.v(sunStar);
            if (sel->overBody.v().get() == sun) starPick->starOver.v(sunStar);
            bodies->bodySel.v(Plat::Ref<SolarBody>());
            bodies->bodyOver.v(Plat::Ref<SolarBody>());
        } else {
            if (sel->selStar.v() == sunStar) {
                starPick->starSel.v(nullptr);
                bodies->bodySel.v(Plat::Ref<SolarBody>(sun));
            }
            if (sel->overStar.v() == sunStar) {
                starPick->starOver.v(nullptr);
                bodies->bodyOver.v(Plat::Ref<SolarBody>(sun));
            }
        }
    };
    // The star names show in the views whose stars can be picked.
    parts.starSelectable = [](bool selectable) {
        SCStars* stars = Stars();
        if (stars == nullptr) return;
        if (StarsSelection* selection = stars->selection.get())
            selection->selectable = selection->hoverable = selectable;
        if (StarsTopics* topics = stars->starsTopics.get())
            if (ScreenTopicList* l = ScreenListOf(topics->list)) {
                l->SetActive(selectable);
                topics->UpdateSelection();
            }
    };
}

}  // namespace

ControlSkyLabels JoinControlSceneParts(Plat::Scene& scene)
{
    ControlSkyLabels out;
    Control* hub = Control::A;
    if (hub == nullptr) return out;
    JoinResetHooks();
    JoinSceneParts();
    SCStars* stars = hub->stars.get();
    if (stars == nullptr) return out;
    CameraControl* cameras = hub->camera.get();
    Plat::Camera* starCamera = cameras != nullptr ? cameras->Camera_Stars.get() : nullptr;
    JoinStarCamera(scene, *stars, starCamera);
    JoinSearchNames();

    // The star and constellation pickers are the selection hub's star
    // sources.
    Plat::SceneObject& root = stars->gameObject();
    auto* holder = root.AddComponent<ControlSkyLabelsHolder>();
    StarsSelection* selection = stars->selection.get();
    if (SelControl* sel = hub->sel.get(); sel != nullptr && selection != nullptr) {
        sel->SetStarSources(selection->starSel, selection->starOver, selection->constSel, selection->constOver);
        holder->sel = sel;
    }

    // The labels: star and constellation names in the star frame, drawn by
    // the star camera on the sky's layer.
    const int layer = ControlStarsLayer();
    holder->stars.list = AddSkyTopicList(root, "StarsTopics", layer, starCamera, kStarLook);
    holder->constellations.list = AddSkyTopicList(root, "ConstellationTopics", layer, starCamera, kConstellationLook);
    out.stars = &holder->stars;
    out.constellations = &holder->constellations;
    // The label components were enabled before their selection was set:
    // enabled again, they follow the star pickers.
    if (StarsTopics* topics = stars->starsTopics.get()) {
        topics->list = &holder->stars;
        topics->SetDegKeysBase();
        topics->enabled(false);
        topics->enabled(true);
    }
    if (ConstellationTopics* topics = stars->constTopics.get()) {
        topics->list = &holder->constellations;
        topics->CreateTopics();
        holder->constellations.list->SetActive(false);
        topics->enabled(false);
        topics->enabled(true);
    }

    // The near-stars view names the position lines' stars and switches the
    // lines on while it is current.
    if (StarPositionLines* lines = scene.FindObjectOfType<StarPositionLines>(true)) {
        holder->positionLines = lines;
        if (ViewStarsNear* near = scene.FindObjectOfType<ViewStarsNear>(true)) {
            near->starKeysTopic = lines->starKeysTopic;
            holder->starsNear = near;
        }
        ViewConstruct::Current.change += {holder, &ControlSkyLabelsHolder::FollowView};
        holder->FollowView();
    }

    // The compass points on the night sky's horizon, drawn by the observer
    // camera.
    ViewNightsky* nightsky = scene.FindObjectOfType<ViewNightsky>(true);
    Plat::Transform* ground = nightsky != nullptr ? nightsky->observerTopoRotation.get() : nullptr;
    if (ground != nullptr) {
        Plat::Camera* observer = cameras != nullptr ? cameras->Camera_Observer.get() : nullptr;
        ScreenTopicListPool* list =
            AddSkyTopicList(ground->gameObject(), "CompassTopics", ControlLayers::Observer(), observer, kCompassLook);
        holder->compass.list = list;
        NightskyTopics* compass = ground->gameObject().AddComponent<NightskyTopics>();
        compass->list = &holder->compass;
        compass->CreateTopics();
        // The points stand out on the horizon, not on the unit circle.
        for (const Plat::Ref<ScreenTopic>& ref : list->topics)
            if (ScreenTopic* t = ref.get()) t->snapToPosition = t->snapToPosition * kCompassDistance;
        out.compass = &holder->compass;
    }
    return out;
}

}  // namespace CaelixControl
