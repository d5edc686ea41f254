/*
 * Decides on each update which bodies carry a label and brings the set of labels in line with that
 * choice. UpdateTopics gathers candidates in bodiesNext from the tree walk, the selection and the
 * ids requested by callers, then thins the list, and only then creates or refreshes labels. Since
 * bodiesNext holds raw pointers, it is emptied and rebuilt before each gathering. The codec at the
 * top reads and writes the per-type parameters that steer the choice.
 */
#include "view_addons/topics/BodyTopics.h"

#include "engine/PointerEvents.h"
#include "engine/ViewGroup.h"
#include "orbits/Calc.h"
#include "platform/core/FieldList.h"
#include "view_addons/topics/StarTopics.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

namespace Plat {

// A label kind's parameters in a scene file: {"overrideScaleAndColor": bool,
// "color": colour, "scale": number, "enableType": "None"|"All"|"StatsOnly"
// or 0-2}; absent keys keep their values, and a value of the wrong form
// refuses the whole record.
template <>
struct FieldCodec<Caelix::ViewAddons::ScreenTopics::BodyTopics::BodyTypeParams> {
    using Params = Caelix::ViewAddons::ScreenTopics::BodyTopics::BodyTypeParams;
    using EnableType = Caelix::ViewAddons::ScreenTopics::ScreenTopicsAddon::EnableType;

    static bool Read(const nlohmann::json& j, Params& v, FieldContext& ctx)
    {
        if (!j.is_object()) return false;
        // Reads into a copy, so a refused record leaves v untouched: with a valid "scale" of 2 and
        // an unknown "enableType", the function returns false and v keeps its old scale.
        Params p = v;
        if (j.contains("overrideScaleAndColor") &&
            !FieldCodec<bool>::Read(j["overrideScaleAndColor"], p.overrideScaleAndColor, ctx))
            return false;
        if (j.contains("color") && !FieldCodec<Color>::Read(j["color"], p.color, ctx)) return false;
        if (j.contains("scale") && !FieldCodec<float>::Read(j["scale"], p.scale, ctx)) return false;
        if (j.contains("enableType") && !ReadEnableType(j["enableType"], p.enableType)) return false;
        v = p;
        return true;
    }
    static nlohmann::json Write(const Params& v)
    {
        return nlohmann::json{{"overrideScaleAndColor", v.overrideScaleAndColor},
                              {"color", FieldCodec<Color>::Write(v.color)},
                              {"scale", FieldCodec<float>::Write(v.scale)},
                              {"enableType", EnableTypeName(v.enableType)}};
    }
    // The parameters hold a flag, a colour, a number and an enum, none of which refers to another
    // object, so there is nothing to remap.
    static void Remap(Params&, const RemapTable&) {}

private:
    static bool ReadEnableType(const nlohmann::json& j, EnableType& out)
    {
        for (EnableType t : {EnableType::None, EnableType::All, EnableType::StatsOnly}) {
            // Accepts the exact, case-sensitive name or the integer value. A number written as 1.0
            // is not an integer to the JSON library and is refused, as is the string "1"; out is
            // written only on a match.
            if ((j.is_string() && j.get<std::string>() == EnableTypeName(t)) ||
                (j.is_number_integer() && j.get<std::int64_t>() == static_cast<std::int64_t>(t))) {
                out = t;
                return true;
            }
        }
        return false;
    }
    static const char* EnableTypeName(EnableType t)
    {
        switch (t) {
        case EnableType::None: return "None";
        case EnableType::All: return "All";
        case EnableType::StatsOnly: return "StatsOnly";
        }
        // Reached only by a value outside the three enumerators, which is then written as "All".
        return "All";
    }
};

}  // namespace Plat

namespace Caelix::ViewAddons::ScreenTopics {

namespace {

using EnableType = ScreenTopicsAddon::EnableType;

// A spacecraft counts as an Earth satellite when its calc carries a tle. One without a calc does
// not count, so the label cap in ProcessElements leaves it alone.
bool IsEarthSatellite(const Body& body)
{
    if (body.type != Body::BodyType::Spacecraft) return false;
    Calc* c = const_cast<Body&>(body).calc();
    return c && c->tle();
}

}  // namespace

bool BodyTopics::InNext(const Body* body) const
{
    return std::find(bodiesNext.begin(), bodiesNext.end(), body) != bodiesNext.end();
}

// Erases the first match only and does nothing when the body is not listed, so the satellite cap
// may call it for a body that the on-screen test already kept out.
void BodyTopics::RemoveFromNext(const Body* body)
{
    auto it = std::find(bodiesNext.begin(), bodiesNext.end(), body);
    if (it != bodiesNext.end()) bodiesNext.erase(it);
}

// The result points into this object, so a write through it changes the family's settings. Callers
// have to test for null, since bodies requested by id can be of a type without parameters.
BodyTopics::BodyTypeParams* BodyTopics::GetBodyTypeParams(Body::BodyType type)
{
    switch (type) {
    case Body::BodyType::Planet: return &paramsPlanet;
    case Body::BodyType::Moon: return &paramsMoon;
    case Body::BodyType::Dwarf: return &paramsDwarf;
    case Body::BodyType::Star: return &paramsStar;
    case Body::BodyType::Comet: return &paramsComet;
    case Body::BodyType::Spacecraft: return &paramsSpacecraft;
    default: return nullptr;
    }
}

void BodyTopics::SetEnableTypeToAllBodyTypeParams(EnableType type)
{
    for (BodyTypeParams* p : {&paramsPlanet, &paramsMoon, &paramsDwarf, &paramsStar, &paramsComet, &paramsSpacecraft})
        p->enableType = type;
}

BodyTopic* BodyTopics::GetTopicID(ElementGroup* group, int key) const
{
    // Without this test a null group would match the first body that belongs to no group, provided
    // its key is equal too.
    if (!group) return nullptr;
    for (const auto& item : items) {
        BodyTopic* t = item.get();
        if (!t) continue;
        Body* b = t->body.get();
        if (b && b->keyElementGroup.get() == group && b->keyElementKey == key) return t;
    }
    return nullptr;
}

// Extends the generic creation by binding the body reference. The label's name, position and
// placement steps all read that reference, so it has to be set before UpdateTopics runs them.
BodyTopic* BodyTopics::CreateTopicID(Body* const& body)
{
    BodyTopic* t = ElementTopicsGeneric::CreateTopicID(body);
    if (!t) return nullptr;
    t->body = body;
    t->sceneObject().name = "Topic_" + (body ? body->id : std::string());
    return t;
}

// Requests are kept per caller, so one caller can clear its own without touching those of another.
// A repeated id is stored once per caller; two callers may name the same body, which UpdateTopics
// resolves to one entry. The ids are looked up again on each full update.
void BodyTopics::AddBodyIDManual(const void* caller, const std::string& bodyID)
{
    std::vector<std::string>& list = dictBodyIDsManual[caller];
    if (std::find(list.begin(), list.end(), bodyID) == list.end()) list.push_back(bodyID);
}

void BodyTopics::ClearBodyIDsManual(const void* caller)
{
    auto it = dictBodyIDsManual.find(caller);
    // Empties the list but keeps the caller's entry in the map, ready for the next request.
    if (it != dictBodyIDsManual.end()) it->second.clear();
}

void BodyTopics::ClearBodyIDsManual(const void* caller, const std::string& bodyID)
{
    auto it = dictBodyIDsManual.find(caller);
    if (it == dictBodyIDsManual.end()) return;
    auto pos = std::find(it->second.begin(), it->second.end(), bodyID);
    if (pos != it->second.end()) it->second.erase(pos);
}

void BodyTopics::ProcessElementsFromRoot(Element* element, Body* bodyOver, Body* bodyDown, Body* bodySel,
                                         Body* bodyFocus)
{
    ProcessElements(element, bodyOver, bodyDown, bodySel, bodyFocus, 0);
}

// Adds the bodies below an element that qualify for a label. A body is considered when it is
// marked, or when the family is set to All and the body is attached. Its type then has to agree:
// All admits it, StatsOnly admits it only when marked, and None refuses even a marked body.
void BodyTopics::ProcessElements(Element* element, Body* bodyOver, Body* bodyDown, Body* bodySel, Body* bodyFocus,
                                 int depth)
{
    if (!element || !view || depth >= Element::kMaxTreeDepth) return;
    Body* b = element->body();
    if (b) {
        const bool marked = b == bodyOver || b == bodyDown || b == bodySel;
        const bool attached = static_cast<bool>(b->view);
        const bool all = enableType == EnableType::All && attached;
        if (marked || all) {
            // Bodies of a type without parameters (Other) are never labelled.
            if (BodyTypeParams* params = GetBodyTypeParams(b->type)) {
                const bool allowed = (params->enableType == EnableType::All && (attached || marked)) ||
                                     (params->enableType == EnableType::StatsOnly && marked);
                if (allowed) {
                    // A marked body without a view is taken whatever the screen test says; an
                    // attached one, marked or not, has to be on screen.
                    if (view->camera().CheckOnScreen(b->transformPosition()) || (marked && !attached))
                        bodiesNext.push_back(b);
                }
            }
        }
    }
    for (const auto& child : element->childs) {
        if (Element* c = child.get()) ProcessElements(c, bodyOver, bodyDown, bodySel, bodyFocus, depth + 1);
    }
    // Runs after the children have been walked, because it removes satellites which that walk
    // added. The counter covers each satellite child, labelled or not, so with 50 of them indices
    // 0 to 40 may keep a label and 41 to 49 lose theirs. The selected and the followed one are
    // spared but still use up a count; a satellite that is merely hovered or pressed is not
    // spared.
    if (b && b->type == Body::BodyType::Planet) {
        int i = 0;
        for (const auto& child : b->childs) {
            Element* c = child.get();
            Body* s = c ? c->body() : nullptr;
            if (!s || !IsEarthSatellite(*s)) continue;
            // Only an attached or marked body was taken above: the others
            // need no search of the list.
            const bool taken = s->view || s == bodyOver || s == bodyDown || s == bodySel;
            if (taken && s != bodySel && s != bodyFocus && i >= MaxSatelliteTopics) RemoveFromNext(s);
            ++i;
        }
    }
}

void BodyTopics::UpdateTopics()
{
    if (!view) return;
    if (enableType == EnableType::None) {
        ClearItems();
        return;
    }
    Body* bodyOver = nullptr;
    Body* bodyDown = nullptr;
    Body* bodySel = nullptr;
    Body* bodyFocus = nullptr;
    if (PointerEvents* p = view->pointerEvents.get()) {
        bodyOver = p->GetElementOver().GetBody();
        bodyDown = p->GetElementDown().GetBody();
        bodySel = p->GetElementSel().GetBody();
        bodyFocus = p->elementFocus.GetTargetOrCreatedGroupKeyTarget().GetBody();
    }
    auto isMarked = [&](const Body* b) { return b && (b == bodyOver || b == bodyDown || b == bodySel); };
    // With StatsOnly and nothing marked the update ends here, so bodies requested by id get no
    // label either.
    if (!bodyOver && !bodyDown && !bodySel && enableType == EnableType::StatsOnly) {
        ClearItems();
        return;
    }
    bodiesNext.clear();
    ProcessElementsFromRoot(view->GetRootElement(), bodyOver, bodyDown, bodySel, bodyFocus);

    // Covers a selected body that the walk did not add and that has no view. Its place is computed
    // and negated in the same way as in BodyTopic::UpdateTargetPosition, then tested against the
    // screen.
    if (bodySel && !InNext(bodySel) && !bodySel->view) {
        view->target().FindElementViewPositonAndRotation(bodySel->selfTarget(), bodySelViewPosition, std::nan(""));
        if (view->camera().CheckOnScreen(-bodySelViewPosition.GetVector(bodySelViewPosition.space())))
            bodiesNext.push_back(bodySel);
    }

    for (auto& [caller, ids] : dictBodyIDsManual) {
        (void)caller;
        // Runs backwards so that erasing an id does not shift those still to be visited. An id
        // that resolves to no body is dropped for good, and its caller has to request it again
        // once the body exists. A body that is found skips the enable types and the on-screen
        // test, but not the thinning below.
        for (int i = static_cast<int>(ids.size()) - 1; i >= 0; --i) {
            auto found = view->elementsAll.bodyIDDict.find(ids[static_cast<std::size_t>(i)]);
            if (found != view->elementsAll.bodyIDDict.end() && found->second) {
                if (!InNext(found->second)) bodiesNext.push_back(found->second);
            } else {
                ids.erase(ids.begin() + i);
            }
        }
    }

    View::Camera& camera = view->camera();
    for (int i = static_cast<int>(bodiesNext.size()) - 1; i >= 0; --i) {
        Body* b = bodiesNext[static_cast<std::size_t>(i)];
        // Comes before the marked test, so a body with display turned off loses its label even
        // when it is hovered or selected.
        if (!b->enableDisplay) {
            bodiesNext.erase(bodiesNext.begin() + i);
            continue;
        }
        Body* parent = b->parentTarget().GetBody();
        if (!parent || isMarked(b)) continue;
        // Estimates how far the body stands from its parent on screen: q is the screen share of
        // one unit at the parent's distance, and the separation is taken in the parent's units so
        // that the product is meaningful. With q at 0.01 and a separation of 4 the share is 0.04,
        // below the limit of 0.05, and the label goes; a separation of 6 keeps it.
        const MSpace& pv = parent->viewPosition();
        const float q = camera.QuadScreenSizePer(pv.size());
        const float sep = b->position().GetSize(pv.space());
        const float limit = b->type == Body::BodyType::Star ? StarTopics::HideOnScreenSizeDistBetweenStars
                                                            : HideOnScreenSizeDistBetweenBodies;
        // NaN compares false: such a body keeps its label.
        if (q * sep < limit) bodiesNext.erase(bodiesNext.begin() + i);
    }

    if (bodiesNext.empty()) {
        ClearItems();
        return;
    }
    ClearTopicsWhere([this](Body* const& b) { return InNext(b); });

    const float s = CalculateTopicScaleBase();
    ElementTopic* familyTemplate = protoform.get();
    ElementTopic* starTemplate =
        topicsAddon && topicsAddon->starTopics ? topicsAddon->starTopics->protoform.get() : nullptr;
    for (Body* b : bodiesNext) {
        BodyTypeParams* params = GetBodyTypeParams(b->type);
        BodyTopic* t = GetOrCreateTopicID(b);
        if (!t) continue;
        const bool marked = isMarked(b);
        t->align = marked ? ElementTopic::Align::Top : ElementTopic::Align::Bottom;
        const bool overrideParams = params && params->overrideScaleAndColor;
        Plat::Color color = overrideParams ? params->color : topicColor;
        // With an override, the base scale is multiplied by the ratio of the two scales: a type
        // scale of 3 against a topicScale of 2 gives 1.5 times s. A topicScale of zero falls back
        // to s instead of dividing by zero.
        t->baseScale = overrideParams && topicScale != 0.0f ? s * (params->scale / topicScale) : s;
        ElementTopic* look = b->type == Body::BodyType::Star && starTemplate ? starTemplate : familyTemplate;
        if (look && look->text()) {
            if (Plat::TextComponent* lt = t->text()) {
                const Plat::TextComponent* tt = look->text();
                if (lt->fontStyle() != tt->fontStyle()) lt->fontStyle(tt->fontStyle());
                if (lt->fontSize() != tt->fontSize()) lt->fontSize(tt->fontSize());
            }
        }
        // Comes after the override, so a marked body is white whatever colour its type is given.
        if (marked) color = Plat::Color::white;
        SetTopicColor(*t, color);
        t->UpdateTargetName();
        // Has to precede the placement, which reads the target position and distance stored here;
        // align and baseScale were set above for the same reason.
        t->UpdateTargetPosition();
        t->UpdatePositionAndScaleFromTarget();
        if (b->view && b->viewGroup) SetLayer(*t, b->viewGroup->layer);
        // Switches the label on for an attached body and off for one without a view.
        // BodyTopicsVisibility only ever switches labels off, so this line is what brings a hidden
        // label back once its rules no longer apply, and those rules have to be applied after it.
        t->sceneObject().SetActive(static_cast<bool>(b->view));
    }
}

// The six parameter records are stored through the codec at the top of the file. The candidate
// list and the ids requested by callers are left out, so they are not part of the described
// fields.
void BodyTopics::Describe(Plat::FieldList& f)
{
    ItemsListInstancer::Describe(f);
    f.Add("topicColor", &BodyTopics::topicColor);
    f.Add("topicScale", &BodyTopics::topicScale);
    f.Add("hideCloseTopics", &BodyTopics::hideCloseTopics);
    f.Enum("enableType", &BodyTopics::enableType,
           {{"None", EnableType::None}, {"All", EnableType::All}, {"StatsOnly", EnableType::StatsOnly}});
    f.Add("paramsPlanet", &BodyTopics::paramsPlanet);
    f.Add("paramsMoon", &BodyTopics::paramsMoon);
    f.Add("paramsDwarf", &BodyTopics::paramsDwarf);
    f.Add("paramsStar", &BodyTopics::paramsStar);
    f.Add("paramsComet", &BodyTopics::paramsComet);
    f.Add("paramsSpacecraft", &BodyTopics::paramsSpacecraft);
}

}  // namespace Caelix::ViewAddons::ScreenTopics
