/*
 * Works out on each update which stars carry a label, then positions, aligns and colours those
 * labels. UpdateTopics merges star ids from several sources into starIDsNext, strikes out those
 * that must not show, and creates or reuses a topic for each one left. CreateTopicID gives a new
 * topic its group and name, while the pass itself writes its position. Callers ask for stars
 * through manual lists keyed by their own pointer and withdraw them the same way. An id of -1
 * stands for no star.
 */
#include "view_addons/topics/StarTopics.h"

#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "sky/StarsGroup.h"
#include "view_addons/topics/BodyTopics.h"

#include <algorithm>

namespace Caelix::ViewAddons::ScreenTopics {

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
// Keeps the order of first insertion, so a star named by several sources keeps the place the first
// one gave it.
void AddUnique(std::vector<int>& list, int id)
{
    if (!Contains(list, id)) list.push_back(id);
}

}  // namespace

// Once the group is gone, the label keeps its last text.
void StarTopic::UpdateTargetName()
{
    if (Stars::StarsGroup* g = starsGroup.get()) SetPlainText(g->stars.data.GetStarNameCombinedBasedOnDistance(id));
}

// Without a group the last position stays and only its length is taken again.
void StarTopic::UpdateTargetPosition()
{
    if (Stars::StarsGroup* g = starsGroup.get()) targetPosition = g->GetKeyChildTransformPosition(id);
    targetDistance = targetPosition.magnitude();
}

int StarTopics::GetStarIDFromTarget(const Element::Target& target) const
{
    // The group comes from the view, not from the starsGroup field, and a target counts only when
    // it belongs to exactly that group; an element of another group gives -1 even if its key
    // equals a star's.
    Stars::StarsGroup* group = view ? view->elementsAll.starsGroup : nullptr;
    if (!group) return -1;
    if (target.GetTypeValue() == Element::Target::Type::Element) {
        Element* e = target.GetElement();
        if (e && e->keyElementGroup.get() == group) return e->keyElementKey;
    } else if (target.GetTypeValue() == Element::Target::Type::Group) {
        if (target.GetElementGroup() == group) return target.GetElementGroupKey();
    }
    return -1;
}

StarTopic* StarTopics::CreateTopicID(const int& starID)
{
    StarTopic* t = ElementTopicsGeneric::CreateTopicID(starID);
    if (!t) return nullptr;
    // The group must be set before the name is asked for, since UpdateTargetName does nothing
    // without it; the scene object's name in turn copies the finished text.
    t->starsGroup = starsGroup;
    t->UpdateTargetName();
    if (Plat::TextComponent* text = t->text()) t->sceneObject().name = "Topic_" + text->text();
    return t;
}

bool StarTopics::AnyCallerHolds(int starID) const
{
    for (const auto& [caller, ids] : dictStarIDsManual) {
        (void)caller;
        if (Contains(ids, starID)) return true;
    }
    return false;
}

void StarTopics::AddStarIDManual(const void* caller, int starID)
{
    AddUnique(dictStarIDsManual[caller], starID);
    AddUnique(starIDsManual, starID);
}

void StarTopics::ClearStarIDsManual(const void* caller)
{
    auto it = dictStarIDsManual.find(caller);
    if (it == dictStarIDsManual.end()) return;
    std::vector<int> ids;
    // The caller's list is emptied before the loop; otherwise AnyCallerHolds would find this
    // caller's own ids and none would leave starIDsManual. With caller A holding 5 and 7 and
    // caller B holding 7, clearing A removes 5 and keeps 7.
    ids.swap(it->second);
    for (int id : ids) {
        if (!AnyCallerHolds(id))
            starIDsManual.erase(std::remove(starIDsManual.begin(), starIDsManual.end(), id), starIDsManual.end());
    }
}

void StarTopics::ClearStarIDsManual(const void* caller, int starID)
{
    auto it = dictStarIDsManual.find(caller);
    if (it != dictStarIDsManual.end()) {
        auto pos = std::find(it->second.begin(), it->second.end(), starID);
        if (pos == it->second.end()) return;
        it->second.erase(pos);
    }
    if (!AnyCallerHolds(starID))
        starIDsManual.erase(std::remove(starIDsManual.begin(), starIDsManual.end(), starID), starIDsManual.end());
}

void StarTopics::UpdateTopics()
{
    Stars::StarsGroup* group = starsGroup.get();
    if (!view || !group || !group->view) {
        ClearItems();
        return;
    }
    if (group->viewGroup && sceneObject().layer() != group->viewGroup->layer)
        sceneObject().layer(group->viewGroup->layer);
    const int familyLayer = sceneObject().layer();
    const Stars::StarsData& data = group->stars.data;

    if (enableType != ScreenTopicsAddon::EnableType::All) {
        starIDsMain.clear();
    } else if (starIDsMain.empty() || updatePerFrame) {
        // Copied once and then kept, unless updatePerFrame is set or the list is empty.
        starIDsMain = data.primaryStarIDs;
    }

    starIDsInSystem.clear();
    for (const auto& [starID, body] : group->genericStarSystem.starIDs) {
        (void)body;
        const std::size_t before = starIDsInSystem.size();
        data.GetAllStarIDsInStarSystem(starID, starIDsInSystem);
        // A star for which the catalogue adds nothing still stands for itself; comparing the sizes
        // detects that.
        if (starIDsInSystem.size() == before) starIDsInSystem.push_back(starID);
    }

    int over = -1;
    int sel = -1;
    bool selectionSet = false;
    if (PointerEvents* p = view->pointerEvents.get()) {
        over = GetStarIDFromTarget(p->GetElementOver());
        sel = GetStarIDFromTarget(p->GetElementSel());
        selectionSet = p->GetElementSel().IsNonEmpty();
    }
    starIDsStat.clear();
    if (over != -1) AddUnique(starIDsStat, over);
    if (sel != -1) AddUnique(starIDsStat, sel);
    // Selecting star 42 sets starIDSelLast to 42; emptying the selection leaves it at 42, while
    // selecting something that is no star of this group resets it to -1.
    if (sel != -1)
        starIDSelLast = sel;
    else if (selectionSet)
        starIDSelLast = -1;

    starIDsNext = starIDsMain;
    for (int id : starIDsInSystem) AddUnique(starIDsNext, id);
    for (int id : starIDsStat) AddUnique(starIDsNext, id);
    if (starIDSelLast != -1) AddUnique(starIDsNext, starIDSelLast);
    for (const auto& [caller, ids] : dictStarIDsManual) {
        (void)caller;
        for (int id : ids) AddUnique(starIDsNext, id);
    }
    const int focus = Stars::StarsGroup::FindStarIDFromTargetHierarchy(&view->target().focus(), true);
    if (focus != -1) AddUnique(starIDsNext, focus);

    // Stars displayed as bodies are named by the body labels.
    for (int key : group->keysWithCreatedKeyChilds) {
        // This runs after all the additions, so even the focus star or a hovered one loses its
        // label here.
        Element* member = group->GetCreatedKeyChild(key);
        Body* b = member ? member->body() : nullptr;
        if (b && b->enableDisplay)
            starIDsNext.erase(std::remove(starIDsNext.begin(), starIDsNext.end(), key), starIDsNext.end());
    }

    if (focus != -1 && data.IsValidStarID(focus)) {
        const Plat::Vector3 h = group->GetKeyChildTransformPosition(focus);
        const float hd = h.magnitude();
        if (hd > 0.001f) {
            // q turns a separation at the focus star's distance into a share of the screen: with q
            // at 0.05, a star 2 units away gives 0.10 and goes, one 4 units away gives 0.20 and
            // stays.
            const float q = view->camera().QuadScreenSizePer(hd);
            // Walking backwards keeps the indices still to be visited valid after an erase.
            for (int i = static_cast<int>(starIDsNext.size()) - 1; i >= 0; --i) {
                const int id = starIDsNext[static_cast<std::size_t>(i)];
                if (id == focus || Contains(starIDsStat, id) || !data.IsValidStarID(id)) continue;
                const float sep = (group->GetKeyChildTransformPosition(id) - h).magnitude();
                if (q * sep < HideOnScreenSizeDistBetweenStars) starIDsNext.erase(starIDsNext.begin() + i);
            }
        }
    }

    // Only stars the catalogue holds (without one, not even the Sun's key).
    starIDsNext.erase(
        std::remove_if(starIDsNext.begin(), starIDsNext.end(), [&data](int id) { return !data.IsValidStarID(id); }),
        starIDsNext.end());
    ClearTopicsWhere([this](const int& id) { return Contains(starIDsNext, id); });

    group->manualStarIDNearFar.clear();
    for (int id : starIDsNext) {
        const Plat::Vector3 p = group->GetKeyChildTransformPosition(id);
        StarTopic* t = GetOrCreateTopicID(id);
        if (!t) continue;
        t->targetPosition = p;
        t->targetDistance = p.magnitude();
        t->align = Contains(starIDsStat, id) ? ElementTopic::Align::Top : ElementTopic::Align::Bottom;
        SetLayer(*t, familyLayer);
        group->manualStarIDNearFar.push_back(id);
        if (std::find(group->keysWithCreatedKeyChilds.begin(), group->keysWithCreatedKeyChilds.end(), id) !=
            group->keysWithCreatedKeyChilds.end())
            t->UpdateTargetName();
    }

    UpdateTopicsBase();

    // Colours are set after the shared pass, and white comes last, so a hovered star of a built
    // system ends up white instead of in the system colour.
    const Plat::Color systemColor =
        topicsAddon && topicsAddon->bodyTopics ? topicsAddon->bodyTopics->topicColor : topicColor;
    for (const auto& [starID, body] : group->genericStarSystem.starIDs) {
        (void)body;
        SetTopicColorOf(starID, systemColor);
    }
    for (int id : starIDsStat) {
        SetTopicColorOf(id, Plat::Color::white);
    }
}

void StarTopics::Describe(Plat::FieldList& f)
{
    ItemsListInstancer::Describe(f);
    f.Add("starsGroup", &StarTopics::starsGroup);
    f.Add("updatePerFrame", &StarTopics::updatePerFrame);
    f.Add("topicColor", &StarTopics::topicColor);
    f.Add("topicScale", &StarTopics::topicScale);
    f.Add("hideCloseTopics", &StarTopics::hideCloseTopics);
}

}  // namespace Caelix::ViewAddons::ScreenTopics
