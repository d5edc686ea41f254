/*
 * Fills the program-wide scene hooks and the near-stars sets' own hooks, and gives the night-sky
 * grids their look. The body-label and star-field hooks capture nothing and walk from Control::A
 * to their target at each call, so they stay valid when the hub's parts are replaced. The
 * position-line hooks hold a reference to the object found while joining. A hook that is already
 * filled is left alone, so joining again adds only what is still empty.
 */
#include "control/viewoptions/OptionsSceneJoin.h"

#include <vector>

#include "control/render/sky/ConstellationLines.h"
#include "control/render/sky/NightskyGrid.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/SkyTopicScreenList.h"
#include "control/render/sky/SkyTopics.h"
#include "control/render/sky/StarPositionLines.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsSelection.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SolarBodyTopicList.h"
#include "control/viewoptions/OptionsScene.h"
#include "control/viewoptions/ViewOptionSets.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

namespace {

SolarBodyTopicList* BodyLabels()
{
    Control* hub = Control::A;
    SCSolarSystem* solar = hub ? hub->solarSystem.get() : nullptr;
    return solar ? solar->Topics.get() : nullptr;
}

SCStars* Stars()
{
    Control* hub = Control::A;
    return hub ? hub->stars.get() : nullptr;
}

StarsSelection* StarPicker()
{
    SCStars* stars = Stars();
    return stars ? stars->selection.get() : nullptr;
}

// The scene's label list behind a sky label list, or null.
ScreenTopicList* ScreenListOf(SkyTopicList* list)
{
    // dynamic_cast gives null for a null list and for a list of another class, so the name hooks
    // then skip the SetActive call.
    auto* adapter = dynamic_cast<SkyTopicScreenList*>(list);
    return adapter ? adapter->list.get() : nullptr;
}

void JoinBodyLabels(OptionsSceneLinks& links)
{
    if (!links.enableLabelKind)
        links.enableLabelKind = [](OptionsSceneLinks::LabelKind kind, bool on) {
            // The kind is converted by its number, so LabelKind and SolarBodyTopicList::Type must
            // keep the same numbering: Moons is 2 here and becomes Type(2). Reordering one enum
            // alone would switch the wrong labels.
            if (SolarBodyTopicList* labels = BodyLabels()) labels->EnableType(SolarBodyTopicList::Type(int(kind)), on);
        };
    if (!links.forceBodyLabel)
        links.forceBodyLabel = [](const SolarBody& body, bool on) {
            // The hook hands out a const body while ForceEnableBody takes a pointer to a non-const
            // one, hence the cast.
            if (SolarBodyTopicList* labels = BodyLabels()) labels->ForceEnableBody(const_cast<SolarBody*>(&body), on);
        };
    if (!links.disableAllLabels)
        links.disableAllLabels = [] {
            if (SolarBodyTopicList* labels = BodyLabels()) labels->DisableAll();
        };
}

void JoinStarField(OptionsSceneLinks& links)
{
    if (!links.constellationLines)
        links.constellationLines = [](bool on) {
            if (SCStars* stars = Stars())
                if (ConstellationLines* lines = stars->constLines.get()) lines->SetActive(on);
        };
    if (!links.constellationNames)
        links.constellationNames = [](bool on) {
            SCStars* stars = Stars();
            ConstellationTopics* topics = stars ? stars->constTopics.get() : nullptr;
            if (!topics) return;
            if (ScreenTopicList* l = ScreenListOf(topics->list)) l->SetActive(on);
            // Runs after the list has been switched, and also when ScreenListOf found no list to
            // switch.
            topics->UpdateSelAndOver();
        };
    if (!links.starNames)
        links.starNames = [](bool on) {
            SCStars* stars = Stars();
            StarsTopics* topics = stars ? stars->starsTopics.get() : nullptr;
            if (!topics) return;
            if (ScreenTopicList* l = ScreenListOf(topics->list)) l->SetActive(on);
            topics->UpdateSelection();
        };
    // The names' language: the constellation labels follow the list's
    // change event.
    if (!links.constellationNamesLatin)
        links.constellationNamesLatin = [](bool latin) { StarsList::SetConstellationNamesInLatin(latin); };
    if (!links.starsPickable)
        links.starsPickable = [](bool on) {
            // Hovering and selecting are switched together; the constellation hook below does the
            // same with its own pair of flags.
            if (StarsSelection* s = StarPicker()) s->selectable = s->hoverable = on;
        };
    if (!links.constellationsPickable)
        links.constellationsPickable = [](bool on) {
            if (StarsSelection* s = StarPicker()) s->selectableConst = s->hoverableConst = on;
        };
    if (!links.clearStarPick)
        links.clearStarPick = [] {
            // Clears the hovered star before the selected one. The flags set by starsPickable are
            // not touched, so clearing a pick does not stop picking.
            if (StarsSelection* s = StarPicker()) {
                s->starOver.v(nullptr);
                s->starSel.v(nullptr);
            }
        };
    if (!links.clearConstellationPick)
        links.clearConstellationPick = [] {
            if (StarsSelection* s = StarPicker()) {
                s->constOver.v(nullptr);
                s->constSel.v(nullptr);
            }
        };
}

// The near stars' position lines: their names and their lines.
void JoinStarLines(Plat::Scene& scene)
{
    // Each hook below keeps its own copy of this reference and tests it when it runs, so lines
    // destroyed later turn the hook into a no-op. When no lines are found the hooks stay empty,
    // and a later join can still fill them.
    const Plat::Ref<StarPositionLines> found(scene.FindObjectOfType<StarPositionLines>(true));
    if (!found) return;
    std::vector<Options_View_StarsNear*> sets;
    scene.FindObjectsOfType(sets, true);
    for (Options_View_StarsNear* set : sets) {
        if (!set->view.starLinesTopics)
            set->view.starLinesTopics = [found](bool on) {
                if (StarPositionLines* lines = found.get()) lines->EnableTopics(on);
            };
        if (!set->view.starLinesLines)
            set->view.starLinesLines = [found](bool on) {
                if (StarPositionLines* lines = found.get()) lines->EnableLines(on);
            };
    }
}

// The night sky's three grids get their look (the views make them bare).
void JoinSkyGrids(Plat::Scene& scene)
{
    std::vector<Options_View_Nightsky*> sets;
    scene.FindObjectsOfType(sets, true);
    using Frame = NightskyGrid::Frame;
    for (Options_View_Nightsky* set : sets) {
        // Unlike the hooks, the look is given again at every join. The frame has to match the
        // field: a set's three grids differ here only by the frame they are given.
        if (NightskyGrid* g = set->view.gridAzimutal.get()) g->UseLook(Frame::Azimuthal);
        if (NightskyGrid* g = set->view.gridEquatorial.get()) g->UseLook(Frame::Equatorial);
        if (NightskyGrid* g = set->view.gridEcliptic.get()) g->UseLook(Frame::Ecliptic);
    }
}

}  // namespace

// Call it once the scene's option sets exist, because only sets found now get their position-line
// hooks and grid looks. Joining sends no switch: a value set earlier reaches a new hook at its
// next change or at UpdateValues(). The `belts` and `bodiesSelectable` hooks are left as they are.
void JoinViewOptionsToScene(Plat::Scene& scene)
{
    OptionsSceneLinks& links = OptionsSceneLinks::A();
    JoinBodyLabels(links);
    JoinStarField(links);
    JoinStarLines(scene);
    JoinSkyGrids(scene);
}

}  // namespace CaelixControl
