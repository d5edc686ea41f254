/*
 * Keeps one label per listed constellation and moves their common container with the star sphere.
 * Each update picks the host element, collects the hovered, pressed and selected ids, aligns the
 * container, then reconciles the labels with the wanted ids before the base pass runs. A label
 * looks its record up through starsGroup and its id, and its position is set at creation, so later
 * motion comes from the container's transform alone.
 */
#include "view_addons/topics/ConstellationTopics.h"

#include "engine/PointerEvents.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "sky/StarsGroup.h"

#include <algorithm>
#include <cmath>

namespace Caelix::ViewAddons::ScreenTopics {

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

Stars::Constellation* ConstellationTopic::constellation() const
{
    Stars::StarsGroup* g = starsGroup.get();
    return g ? g->constellations.data.Get(id) : nullptr;
}

void ConstellationTopic::UpdateTargetName()
{
    if (Stars::Constellation* c = constellation()) SetPlainText(c->GetCurrentName());
}

void ConstellationTopic::UpdateTargetPosition()
{
    // The direction comes from the apparent centre and the length from lineStarsCenterM16: a
    // centre of (0, 3, 4) there scales the direction by 5. Without a record the old position
    // stays.
    if (Stars::Constellation* c = constellation())
        targetPosition = c->lineStarsApparentCenter * c->lineStarsCenterM16.magnitude();
    targetDistance = targetPosition.magnitude();
}

bool ConstellationTopics::OnGroup(const Element::Target& target) const
{
    return starsGroup && target.GetTypeValue() == Element::Target::Type::Element &&
           target.GetElement() == starsGroup.get();
}

int ConstellationTopics::GetConstellationIDOverFromTarget(const Element::Target& target) const
{
    return OnGroup(target) ? starsGroup->constellations.constellationIDOver : -1;
}
int ConstellationTopics::GetConstellationIDDownFromTarget(const Element::Target& target) const
{
    return OnGroup(target) ? starsGroup->constellations.constellationIDDown : -1;
}
int ConstellationTopics::GetConstellationIDSelFromTarget(const Element::Target& target) const
{
    return OnGroup(target) ? starsGroup->constellations.constellationIDSel : -1;
}

ConstellationTopic* ConstellationTopics::CreateTopicID(const int& constellationID)
{
    ConstellationTopic* t = ElementTopicsGeneric::CreateTopicID(constellationID);
    if (!t) return nullptr;
    // Must come before the two updates: both find their record through starsGroup and would change
    // nothing while it is null.
    t->starsGroup = starsGroup;
    t->UpdateTargetPosition();
    t->UpdateTargetName();
    t->align = ElementTopic::Align::Center;
    return t;
}

void ConstellationTopics::UpdateTopics()
{
    Stars::StarsGroup* group = starsGroup.get();
    Element* host = group && group->view ? group : nullptr;
    // A sky box that is in a view takes precedence over the group as host, even when the group has
    // a view of its own.
    if (group && group->skybox && group->skybox->view) host = group->skybox.get();
    if (!view || enableType == ScreenTopicsAddon::EnableType::None || !host) {
        ClearItems();
        return;
    }
    Stars::ConstellationsData& data = group->constellations.data;
    // Filled with 0 to count - 1 only while empty, so a list set beforehand is kept, and empty
    // data is tried again on the next update.
    if (constellationIDsMain.empty()) {
        for (int i = 0; i < data.count(); ++i) constellationIDsMain.push_back(i);
    }
    int over = -1, down = -1, sel = -1;
    if (PointerEvents* p = view->pointerEvents.get()) {
        over = GetConstellationIDOverFromTarget(p->GetElementOver());
        down = GetConstellationIDDownFromTarget(p->GetElementDown());
        sel = GetConstellationIDSelFromTarget(p->GetElementSel());
    }
    if (enableType == ScreenTopicsAddon::EnableType::StatsOnly && over == -1 && down == -1 && sel == -1) {
        ClearItems();
        return;
    }
    const int layer = host->viewGroup ? host->viewGroup->layer : sceneObject().layer();
    if (sceneObject().layer() != layer) sceneObject().layer(layer);

    Plat::Transform& container = transform();
    if (host == group) {
        const Plat::Transform& g = group->transform();
        container.localScale(g.localScale());
        container.localPosition(g.localPosition());
        container.localRotation(g.localRotation());
    } else {
        // Under the sky box the group's own transform is not used; the container's place is worked
        // out from the group's position relative to the view target.
        view->target().FindElementViewPositonAndRotation(group->selfTarget(), viewPosition, viewRotation, std::nan(""));
        const int space = host->viewGroup ? host->viewGroup->space : viewPosition.space();
        const float original = group->originalTransformRadius;
        // Current radius over the original one: 50 against 100 gives a scale of 0.5. A zero
        // original radius gives 1 instead of a division by zero.
        const float s = original != 0.0f ? group->radius().GetSize(space) / original : 1.0f;
        // A NaN or infinite ratio leaves the container's previous scale in place.
        if (std::isfinite(s)) container.localScale({s, s, s});
        container.localPosition(-viewPosition.GetVector(space));
        container.localRotation(viewRotation);
    }

    constellationIDsStat.clear();
    // One constellation can be hovered, pressed and selected at once; it is listed once. With over
    // 5, down 5 and sel 9 the list is 5, 9.
    for (int id : {over, down, sel}) {
        if (id != -1 && !Contains(constellationIDsStat, id)) constellationIDsStat.push_back(id);
    }
    constellationIDsNext.clear();
    if (enableType == ScreenTopicsAddon::EnableType::All) constellationIDsNext = constellationIDsMain;
    // Marked ids join whatever the enable type, so with StatsOnly they are the whole list and with
    // All they add only ids absent from constellationIDsMain.
    for (int id : constellationIDsStat) {
        if (!Contains(constellationIDsNext, id)) constellationIDsNext.push_back(id);
    }
    // The predicate names the labels to keep; the others go before missing ones are created, and
    // surviving labels keep their computed position.
    ClearTopicsWhere([this](const int& id) { return Contains(constellationIDsNext, id); });
    for (int id : constellationIDsNext) {
        if (ConstellationTopic* t = GetOrCreateTopicID(id)) SetLayer(*t, layer);
    }
    // Has to precede UpdateTopicsBase, so that a changed name source renames the labels in this
    // same update.
    if (data.nameSource != nameSource) {
        pendingTexts = true;
        nameSource = data.nameSource;
    }
    UpdateTopicsBase();
    // White goes on after the base pass, and only to the hovered, pressed and selected ids.
    for (int id : constellationIDsStat) {
        SetTopicColorOf(id, Plat::Color::white);
    }
}

void ConstellationTopics::Describe(Plat::FieldList& f)
{
    ItemsListInstancer::Describe(f);
    f.Add("starsGroup", &ConstellationTopics::starsGroup);
    f.Add("topicColor", &ConstellationTopics::topicColor);
    f.Add("topicScale", &ConstellationTopics::topicScale);
    f.Add("hideCloseTopics", &ConstellationTopics::hideCloseTopics);
}

}  // namespace Caelix::ViewAddons::ScreenTopics
