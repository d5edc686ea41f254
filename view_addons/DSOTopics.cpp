/*
 * Keeps the labels of deep-space objects in step with a view. Each update gathers the hovered,
 * pressed and selected objects, joins them with those that callers added by hand and those the
 * enable type admits, and drops the ones crowding the focus. The labels left over get fresh
 * positions before the shared base pass handles them, and marked ones are coloured afterwards.
 * Manual objects are kept twice, per caller and in one merged list, and the two must change
 * together.
 */
#include "view_addons/DSOTopics.h"

#include "engine/PointerEvents.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"

#include <algorithm>
#include <cmath>

namespace Caelix::ViewAddons::ScreenTopics {

namespace {

using DSO = DeepSpace::DSO;

bool Contains(const std::vector<DSO*>& list, const DSO* d) { return std::find(list.begin(), list.end(), d) != list.end(); }
void AddUnique(std::vector<DSO*>& list, DSO* d)
{
    if (d && !Contains(list, d)) list.push_back(d);
}

// Characters counted as code points (continuation bytes skipped).
std::size_t CodePoints(std::string_view s)
{
    std::size_t n = 0;
    for (unsigned char c : s) {
        // Continuation bytes have the form 10xxxxxx, so a two-byte letter such as é counts once.
        if ((c & 0xC0u) != 0x80u) ++n;
    }
    return n;
}

}  // namespace

// Puts words of more than three characters on a new line and keeps shorter ones on the current
// line: "Orion Nebula M 42" becomes "Orion", then "Nebula M 42". Runs of spaces collapse, and
// leading and trailing ones vanish.
std::string DSOTopic::BreakName(std::string_view name)
{
    std::string out;
    out.reserve(name.size() + 4);
    bool first = true;
    std::size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && name[i] == ' ') ++i;
        if (i >= name.size()) break;
        std::size_t j = i;
        while (j < name.size() && name[j] != ' ') ++j;
        const std::string_view word = name.substr(i, j - i);
        if (!first) out += CodePoints(word) > 3 ? '\n' : ' ';
        out += word;
        first = false;
        i = j;
    }
    return out;
}

void DSOTopic::UpdateTargetName()
{
    if (DSO* d = dso.get()) SetPlainText(BreakName(d->GetLocalizedNameIncludingGalacticCenter()));
}

void DSOTopic::UpdateTargetPosition()
{
    DSO* d = dso.get();
    if (!d) return;
    // An attached object has a transform to read. A detached one has its position worked out from
    // the view's target, and the radius is taken in the same space as the position in both cases.
    if (d->view) {
        targetPosition = d->transformPosition();
        targetDistance = targetPosition.magnitude();
        const int space = d->viewGroup ? d->viewGroup->space : d->viewPosition().space();
        targetRadius = d->radius().GetSize(space);
    } else if (view) {
        view->target().FindElementViewPositonAndRotation(d->selfTarget(), viewPosition, std::nan(""));
        targetPosition = -viewPosition.GetVector(viewPosition.space());
        targetDistance = targetPosition.magnitude();
        targetRadius = d->radius().GetSize(viewPosition.space());
    }
}

DSO* DSOTopics::GetDSOFromTarget(const Element::Target& target)
{
    if (target.GetTypeValue() != Element::Target::Type::Element) return nullptr;
    Element* e = target.GetElement();
    return e ? e->dso() : nullptr;
}

DSOTopic* DSOTopics::CreateTopicID(DSO* const& dso)
{
    DSOTopic* t = ElementTopicsGeneric::CreateTopicID(dso);
    if (!t) return nullptr;
    // Must be set before UpdateTargetName, which reads the name through it.
    t->dso = dso;
    t->UpdateTargetName();
    t->sceneObject().name = "Topic_" + (dso ? dso->sceneObject().name : std::string());
    return t;
}

bool DSOTopics::AnyCallerHolds(const DSO* dso) const
{
    for (const auto& [caller, list] : dictDSOManual) {
        (void)caller;
        if (Contains(list, dso)) return true;
    }
    return false;
}

void DSOTopics::AddDSOManual(const void* caller, DSO* dso)
{
    if (!dso) return;
    // The caller is only a key here and is not dereferenced. Adding the same object twice changes
    // nothing.
    AddUnique(dictDSOManual[caller], dso);
    AddUnique(dsoManual, dso);
}

void DSOTopics::ClearDSOManual(const void* caller)
{
    auto it = dictDSOManual.find(caller);
    if (it == dictDSOManual.end()) return;
    std::vector<DSO*> list;
    // Emptying the caller's list first matters: AnyCallerHolds searches all lists and would
    // otherwise still find these objects under this caller. The merged list then loses only those
    // that nobody else holds.
    list.swap(it->second);
    for (DSO* d : list) {
        if (!AnyCallerHolds(d)) dsoManual.erase(std::remove(dsoManual.begin(), dsoManual.end(), d), dsoManual.end());
    }
}

void DSOTopics::ClearDSOManual(const void* caller, DSO* dso)
{
    auto it = dictDSOManual.find(caller);
    if (it != dictDSOManual.end()) {
        auto pos = std::find(it->second.begin(), it->second.end(), dso);
        // A known caller that does not hold the object changes nothing. An unknown caller falls
        // through to the check below, which removes the object only if no caller holds it.
        if (pos == it->second.end()) return;
        it->second.erase(pos);
    }
    if (!AnyCallerHolds(dso)) dsoManual.erase(std::remove(dsoManual.begin(), dsoManual.end(), dso), dsoManual.end());
}

// A negative result puts the first topic ahead. The tiers are marked objects, manual ones, major
// ones, then the smaller magnitude, so 3.4 comes before 5.7; ties from there on go to the base
// class. Two marked or two manual objects compare as equal at once.
int DSOTopics::CompareTopicPriority(DSOTopic& topic1, DSOTopic& topic2, DSO* const& dso1, DSO* const& dso2)
{
    const bool stat1 = Contains(dsoStat, dso1), stat2 = Contains(dsoStat, dso2);
    if (stat1 || stat2) return stat1 && stat2 ? 0 : (stat1 ? -1 : 1);
    const bool man1 = Contains(dsoManual, dso1), man2 = Contains(dsoManual, dso2);
    if (man1 || man2) return man1 && man2 ? 0 : (man1 ? -1 : 1);
    DSO* d1 = topic1.dso.get();
    DSO* d2 = topic2.dso.get();
    if (d1 && d2) {
        const bool major1 = d1->isMajor(), major2 = d2->isMajor();
        if (major1 != major2) return major1 ? -1 : 1;
        // Unknown magnitudes count as the faintest, so NaN never decides.
        const float m1 = std::isnan(d1->appMag) ? INFINITY : d1->appMag;
        const float m2 = std::isnan(d2->appMag) ? INFINITY : d2->appMag;
        if (m1 < m2) return -1;
        if (m1 > m2) return 1;
    }
    return ElementTopicsGeneric::CompareTopicPriority(topic1, topic2, dso1, dso2);
}

void DSOTopics::UpdateTopics()
{
    if (!view || enableType == ScreenTopicsAddon::EnableType::None) {
        ClearItems();
        return;
    }
    DSO* over = nullptr;
    DSO* down = nullptr;
    DSO* sel = nullptr;
    if (PointerEvents* p = view->pointerEvents.get()) {
        over = GetDSOFromTarget(p->GetElementOver());
        down = GetDSOFromTarget(p->GetElementDown());
        sel = GetDSOFromTarget(p->GetElementSel());
    }
    // When only marked objects are wanted, there is nothing to show unless something is marked or
    // added by hand.
    if (!over && !down && !sel && enableType == ScreenTopicsAddon::EnableType::StatsOnly && dsoManual.empty()) {
        ClearItems();
        return;
    }
    dsoStat.clear();
    AddUnique(dsoStat, over);
    AddUnique(dsoStat, down);
    AddUnique(dsoStat, sel);
    auto marked = [&](const DSO* d) { return d && (d == over || d == down || d == sel); };

    // dsoNextIndex_ answers whether an object is in dsoNext (value 1).
    dsoNext.clear();
    dsoNextIndex_.Clear();
    auto inNext = [this](DSO* d) {
        // Objects dropped later stay in the index with the value 0, so being found is not enough.
        const int* v = dsoNextIndex_.Find(d);
        return v && *v == 1;
    };
    const bool all = enableType == ScreenTopicsAddon::EnableType::All;
    for (Element* e : view->elements) {
        DSO* d = e ? e->dso() : nullptr;
        if (!d) continue;
        if (marked(d) || Contains(dsoManual, d) || (all && (d->isMajor() || showAllDSOIncludingMinor))) {
            if (dsoNextIndex_.Set(d, 1)) dsoNext.push_back(d);
        }
    }
    // A selected object that is not attached to a view can be absent from the loop above; it still
    // gets a label if its computed position is on screen.
    if (sel && !inNext(sel) && !sel->view) {
        view->target().FindElementViewPositonAndRotation(sel->selfTarget(), dsoSelViewPosition, std::nan(""));
        if (view->camera().CheckOnScreen(-dsoSelViewPosition.GetVector(dsoSelViewPosition.space()))) {
            dsoNext.push_back(sel);
            dsoNextIndex_.Set(sel, 1);
        }
    }
    Element* focus = view->target().focus().GetElementOrCreatedGroupKeyElement();
    if (focus) {
        const MSpace& fv = focus->viewPosition();
        const float q = view->camera().QuadScreenSizePer(fv.size());
        const Plat::Vector3 f = fv.GetVector(fv.space());
        // Drops unmarked objects that sit closer to the focus than 0.15 in screen size: with q at
        // 0.01, a separation of 10 gives 0.1 and goes, 20 gives 0.2 and stays. The negated test
        // also keeps an object whose separation is NaN.
        std::erase_if(dsoNext, [&](DSO* d) {
            if (marked(d)) return false;
            const float sep = (d->viewPosition().GetVector(fv.space()) - f).magnitude();
            if (!(q * sep < 0.15f)) return false;
            // Keeps the index in agreement with the list, since inNext reads only the index.
            dsoNextIndex_.Set(d, 0);
            return true;
        });
    }
    if (dsoNext.empty()) {
        ClearItems();
        return;
    }
    ClearTopicsWhere([&inNext](DSO* const& d) { return inNext(d); });
    for (DSO* d : dsoNext) {
        DSOTopic* t = GetOrCreateTopicID(d);
        if (!t) continue;
        t->UpdateTargetPosition();
        t->align = marked(d) ? ElementTopic::Align::Top : ElementTopic::Align::Bottom;
        SetLayer(*t, d->sceneObject().layer());
    }
    UpdateTopicsBase();
    // Only labels that the pass placed are recoloured: a marked object
    // without a label (off screen, not attached) gets none here.
    for (DSO* d : dsoStat) {
        if (DSOTopic* t = GetTopicID(d)) SetTopicColor(*t, Plat::Color::white);
    }
}

void DSOTopics::Describe(Plat::FieldList& f)
{
    ItemsListInstancer::Describe(f);
    f.Add("showAllDSOIncludingMinor", &DSOTopics::showAllDSOIncludingMinor);
    f.Add("topicColor", &DSOTopics::topicColor);
    f.Add("topicScale", &DSOTopics::topicScale);
    f.Add("hideCloseTopics", &DSOTopics::hideCloseTopics);
}

}  // namespace Caelix::ViewAddons::ScreenTopics
