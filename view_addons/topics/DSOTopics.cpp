#include "view_addons/topics/DSOTopics.h"

#include "engine/PointerEvents.h"
#include "engine/ViewGroup.h"
#include "engine/ViewPrefetch.h"
#include "platform/core/FieldList.h"

#include <algorithm>
#include <cmath>

namespace Caelix::ViewAddons::ScreenTopics {

namespace {

using DSO = DeepSpace::DSO;

bool Contains(const std::vector<DSO*>& list, const DSO* d)
{
    return std::find(list.begin(), list.end(), d) != list.end();
}
void AddUnique(std::vector<DSO*>& list, DSO* d)
{
    if (d && !Contains(list, d)) list.push_back(d);
}

// Characters counted as code points (continuation bytes skipped).
std::size_t CodePoints(std::string_view s)
{
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0u) != 0x80u) ++n;
    }
    return n;
}

// The element lines the label pass reads: the kind and the view, the group
// (whose space sizes the radius), the view position and radius, and the
// target. A field may straddle two lines: both ends are asked for. (Kept
// inline: a function made of cache hints alone has no effect the compiler
// must keep, and its calls are dropped.)
PLAT_ALWAYS_INLINE inline void FieldLines(const void* field, std::size_t size)
{
    const char* p = static_cast<const char*>(field);
    ViewPrefetch::Line(p);
    ViewPrefetch::Line(p + size - 1);
}
PLAT_ALWAYS_INLINE inline void TargetLines(const Element* e)
{
    if (!e) return;
    ViewPrefetch::Line(e);
    FieldLines(&e->view, sizeof(e->view));
    FieldLines(&e->viewGroup, sizeof(e->viewGroup));
    FieldLines(&e->_viewPosition, sizeof(e->_viewPosition));
    FieldLines(&e->_radius, sizeof(e->_radius));
    FieldLines(&e->_transformPosition, sizeof(e->_transformPosition));
}

}  // namespace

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

bool DSOTopic::AttachedTarget(const DSO& d, Plat::Vector3& position, float& distance, float& radius)
{
    if (!d.view) return false;
    position = d.transformPosition();
    distance = position.magnitude();
    const int space = d.viewGroup ? d.viewGroup->space : d.viewPosition().space();
    radius = d.radius().GetSize(space);
    return true;
}

void DSOTopic::UpdateTargetPosition()
{
    DSO* d = dso.get();
    if (!d) return;
    if (AttachedTarget(*d, targetPosition, targetDistance, targetRadius)) return;
    if (view) {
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
    AddUnique(dictDSOManual[caller], dso);
    AddUnique(dsoManual, dso);
}

void DSOTopics::ClearDSOManual(const void* caller)
{
    auto it = dictDSOManual.find(caller);
    if (it == dictDSOManual.end()) return;
    std::vector<DSO*> list;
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
        if (pos == it->second.end()) return;
        it->second.erase(pos);
    }
    if (!AnyCallerHolds(dso)) dsoManual.erase(std::remove(dsoManual.begin(), dsoManual.end(), dso), dsoManual.end());
}

DSOTopics::Priority DSOTopics::PriorityOf(DSOTopic& topic, DSO* dso)
{
    if (inPass_ && topic.priorityPass_ == pass_) return topic.priority_;
    Priority p;
    p.rank = Contains(dsoStat, dso) ? 0 : (Contains(dsoManual, dso) ? 1 : 2);
    if (DSO* d = topic.dso.get()) {
        p.known = true;
        p.major = d->isMajor();
        // Unknown magnitudes count as the faintest, so NaN never decides.
        p.mag = std::isnan(d->appMag) ? INFINITY : d->appMag;
    }
    if (inPass_) {
        topic.priority_ = p;
        topic.priorityPass_ = pass_;
    }
    return p;
}

DSOTopics::Priority DSOTopics::PriorityOfListed(DSO& dso) const
{
    Priority p;
    p.rank = Contains(dsoStat, &dso) ? 0 : (Contains(dsoManual, &dso) ? 1 : 2);
    p.known = true;
    p.major = dso.isMajor();
    p.mag = std::isnan(dso.appMag) ? INFINITY : dso.appMag;
    return p;
}

int DSOTopics::ComparePriorities(const Priority& p1, const Priority& p2)
{
    // Marked, then asked for: two of the same rank both stay.
    if (p1.rank < 2 || p2.rank < 2) return p1.rank == p2.rank ? 0 : (p1.rank < p2.rank ? -1 : 1);
    if (p1.known && p2.known) {
        if (p1.major != p2.major) return p1.major ? -1 : 1;
        if (p1.mag < p2.mag) return -1;
        if (p1.mag > p2.mag) return 1;
    }
    return 0;
}

int DSOTopics::CompareTopicPriority(DSOTopic& topic1, DSOTopic& topic2, DSO* const& dso1, DSO* const& dso2)
{
    const Priority p1 = PriorityOf(topic1, dso1), p2 = PriorityOf(topic2, dso2);
    const int r = ComparePriorities(p1, p2);
    if (r != 0 || p1.rank < 2 || p2.rank < 2) return r;
    return ElementTopicsGeneric::CompareTopicPriority(topic1, topic2, dso1, dso2);
}

namespace {
// A priority as a label's crowding key: rank, known and major in the bits,
// the magnitude as the value.
std::uint32_t KeyBits(int rank, bool known, bool major)
{
    return static_cast<std::uint32_t>(rank) | (known ? 4u : 0u) | (major ? 8u : 0u);
}
}  // namespace

int DSOTopics::CompareSlotPriority(std::size_t i, std::size_t k)
{
    const auto* a = KeyedSlot(i);
    const auto* b = KeyedSlot(k);
    if (!a || !b) return ElementTopicsGeneric::CompareSlotPriority(i, k);
    auto priority = [](const auto& slot) {
        Priority p;
        p.rank = static_cast<int>(slot.keyBits & 3u);
        p.known = (slot.keyBits & 4u) != 0;
        p.major = (slot.keyBits & 8u) != 0;
        p.mag = slot.keyValue;
        return p;
    };
    const Priority p1 = priority(*a), p2 = priority(*b);
    const int r = ComparePriorities(p1, p2);
    if (r != 0 || p1.rank < 2 || p2.rank < 2) return r;
    return CompareSlotDepth(i, k);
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
    if (!over && !down && !sel && enableType == ScreenTopicsAddon::EnableType::StatsOnly && dsoManual.empty()) {
        ClearItems();
        return;
    }
    dsoStat.clear();
    AddUnique(dsoStat, over);
    AddUnique(dsoStat, down);
    AddUnique(dsoStat, sel);
    auto marked = [&](const DSO* d) { return d && (d == over || d == down || d == sel); };

    // Listed objects with a live label are marked on the label (listed_);
    // the others, which get a new label, are deduplicated by dsoNextIndex_.
    // nextLabel_[i] is the label of dsoNext[i], or -1.
    dsoNext.clear();
    nextLabel_.clear();
    dsoNextIndex_.Clear();
    listed_.assign(topicIDs.size(), 0);
    // The objects mostly come in the order of their labels: the label after
    // the last one found is tried before the index (the family never holds
    // an id twice).
    std::size_t guess = 0;
    auto labelOf = [&](DSO* d) {
        const int label = guess < topicIDs.size() && topicIDs[guess] == d ? static_cast<int>(guess) : IndexOf(d);
        if (label < 0 || !LiveTopicAt(static_cast<std::size_t>(label))) return -1;
        guess = static_cast<std::size_t>(label) + 1;
        return label;
    };
    // Each label's target, alignment and layer go through the family's
    // compact list: a label whose object did not move is not visited.
    // (Every label left is of an object listed above, so alive.)
    std::size_t filled = 0;
    auto update = [&](std::size_t i, DSO* d) {
        const ElementTopic::Align align = marked(d) ? ElementTopic::Align::Top : ElementTopic::Align::Bottom;
        Plat::Vector3 position;
        float distance = 0.0f, radius = 0.0f;
        if (DSOTopic::AttachedTarget(*d, position, distance, radius)) {
            SetTopicInputs(i, position, distance, radius, align);
        } else if (DSOTopic* t = items[i].get()) {
            t->UpdateTargetPosition();
            SetTopicInputs(i, t->targetPosition, t->targetDistance, t->targetRadius, align);
        }
        SetLayerAt(i, d->sceneObject().layer());
        if (hideCloseTopics) {
            const Priority p = PriorityOfListed(*d);
            SetSlotKey(i, KeyBits(p.rank, p.known, p.major), p.mag);
        }
    };
    auto list = [&](DSO* d, int label) {
        if (label >= 0) {
            if (listed_[static_cast<std::size_t>(label)]) return;
            listed_[static_cast<std::size_t>(label)] = 1;
            // While the object is at hand.
            update(static_cast<std::size_t>(label), d);
            ++filled;
        } else if (!dsoNextIndex_.Add(d)) {
            return;
        }
        dsoNext.push_back(d);
        nextLabel_.push_back(label);
    };
    const bool all = enableType == ScreenTopicsAddon::EnableType::All;
    // The objects lie apart in memory and the pass reads a few lines of each
    // (its kind, target and radius, its scene object's layer): asking for
    // them some objects ahead lets the waits overlap.
    const std::vector<Element*>& elements = view->elements;
    const std::size_t count = elements.size();
    constexpr std::size_t kAhead = 16;
    for (std::size_t k = 0; k < count; ++k) {
        if (k + kAhead < count) TargetLines(elements[k + kAhead]);
        if (k + kAhead / 2 < count) ViewPrefetch::SceneObjectLine(elements[k + kAhead / 2]);
        Element* e = elements[k];
        DSO* d = e ? e->dso() : nullptr;
        if (!d) continue;
        if (marked(d) || Contains(dsoManual, d) || (all && (showAllDSOIncludingMinor || d->isMajor()))) {
            list(d, labelOf(d));
        }
    }
    if (sel && !sel->view) {
        const int label = labelOf(sel);
        if (label >= 0 ? !listed_[static_cast<std::size_t>(label)] : !dsoNextIndex_.Contains(sel)) {
            view->target().FindElementViewPositonAndRotation(sel->selfTarget(), dsoSelViewPosition, std::nan(""));
            if (view->camera().CheckOnScreen(-dsoSelViewPosition.GetVector(dsoSelViewPosition.space()))) {
                list(sel, label);
            }
        }
    }
    Element* focus = view->target().focus().GetElementOrCreatedGroupKeyElement();
    if (focus) {
        const MSpace& fv = focus->viewPosition();
        const float q = view->camera().QuadScreenSizePer(fv.size());
        const Plat::Vector3 f = fv.GetVector(fv.space());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < dsoNext.size(); ++i) {
            DSO* d = dsoNext[i];
            const int label = nextLabel_[i];
            if (!marked(d)) {
                const float sep = (d->viewPosition().GetVector(fv.space()) - f).magnitude();
                if (q * sep < 0.15f) {
                    if (label >= 0) listed_[static_cast<std::size_t>(label)] = 0;
                    continue;
                }
            }
            dsoNext[kept] = d;
            nextLabel_[kept] = label;
            ++kept;
        }
        dsoNext.resize(kept);
        nextLabel_.resize(kept);
    }
    if (dsoNext.empty()) {
        ClearItems();
        return;
    }
    // Labels of objects no longer listed (and destroyed labels) go back to
    // the pool.
    ClearTopicsAt([this](std::size_t i) { return i < listed_.size() && listed_[i]; });
    // Within the pass the priorities cannot change: each label's is worked
    // out once, when the crowding rule first compares it (labels off screen
    // or alone never need one).
    if (++pass_ == 0) ++pass_;
    inPass_ = true;
    // Every label left was filled when its object was listed; the scan
    // below only guards against a label that was not.
    if (filled < items.size()) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!InputsSetAt(i)) update(i, topicIDs[i]);
        }
    }
    // Then the new labels, in list order.
    for (std::size_t i = 0; i < dsoNext.size(); ++i) {
        if (nextLabel_[i] >= 0) continue;
        if (GetOrCreateTopicID(dsoNext[i])) update(static_cast<std::size_t>(IndexOf(dsoNext[i])), dsoNext[i]);
    }
    UpdateTopicsBase();
    inPass_ = false;
    // Only labels that the pass placed are recoloured: a marked object
    // without a label (off screen, not attached) gets none here.
    for (DSO* d : dsoStat) {
        SetTopicColorOf(d, Plat::Color::white);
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
