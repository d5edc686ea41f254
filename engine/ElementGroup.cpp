/*
 * Maps integer keys to elements made on demand and moves the members of a key between two homes.
 * GetCreatedKeyChild decides which home applies: without a key child, members sit in childsOfKey;
 * with one, they sit in its childs list. GetOrCreateKeyChild and RemoveKeyChild carry members
 * across and must keep keyChilds and keysWithCreatedKeyChilds in step. The attach overloads that
 * take a key obtain the key child first and then hand the walk to it. In the other direction, the
 * target lookups climb parent links to turn a selection back into a key.
 */
#include "engine/ElementGroup.h"

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace Caelix {

namespace {

// Compares addresses, not ids. A null item would match an empty reference, so callers rule out
// null first.
template <class List, class T>
bool Contains(const List& list, const T* item)
{
    for (const auto& entry : list) {
        if (entry.get() == item) return true;
    }
    return false;
}

}  // namespace

// ---- Keys ------------------------------------------------------------------------

Element* ElementGroup::GetCreatedKeyChild(int key) const
{
    auto it = keyChilds.find(key);
    // A key with no entry and an entry whose reference is empty both give null, so callers need
    // only one test.
    return it == keyChilds.end() ? nullptr : it->second.get();
}

// A key child can exist without being in this group's childs, for example when its maker gave it
// another parent. GetDeepChilds relies on the difference.
bool ElementGroup::ListsCreatedKeyChild(int key) const
{
    Element* keyChild = GetCreatedKeyChild(key);
    return keyChild && Contains(childs, keyChild);
}

Element* ElementGroup::GetOrCreateKeyChild(int key, View* view, const void* caller)
{
    if (!InPlayMode()) {
        Plat::Log::Error("cannot create key child if not in play mode");
        return nullptr;
    }
    // An existing key child only gains the caller. The view is not used on this path, so the
    // preparation at the end of the function is not repeated.
    if (Element* existing = GetCreatedKeyChild(key)) {
        AddKeyChildCaller(key, caller);
        return existing;
    }
    Element* created = CreateKeyChildElement(key, view);
    if (!created) {
        // Nothing is recorded and the parked members stay parked.
        Plat::Log::Error("key child is null after creating - missing override?");
        return nullptr;
    }
    // What the target text and the walk rely on, in case the maker left it out.
    if (created->keyElementGroup.get() != this) created->keyElementGroup = this;
    // Written even if the maker set a key, because GetKeyOfKeyChildFromHierarchy returns this
    // field directly.
    created->keyElementKey = key;
    // A parent chosen by the maker is kept; only an empty one is replaced by the group.
    if (created->parentTarget().IsEmpty()) created->SetParent(static_cast<Element*>(this));

    // Recorded before the parked members move, so a lookup of the key during the move already
    // finds the new element.
    keyChilds[key] = created;
    keysWithCreatedKeyChilds.push_back(key);
    AddKeyChildCaller(key, caller);

    auto parked = childsOfKey.find(key);
    if (parked != childsOfKey.end()) {
        for (const Plat::Ref<Element>& ref : parked->second) {
            Element* member = ref.get();
            if (!member) continue;
            // A link has two halves, the member's target and the parent's child list, and both
            // must change. A member parked under key 7 goes from the target (this group, 7) to the
            // created element.
            member->parentTarget().SetElement(created);
            created->AppendChild(*member);
        }
        // Empties the list but keeps the map entry, so a parked list may exist with no members.
        parked->second.clear();
    }
    // Comes last so that the members just moved are among the children it includes.
    if (view) created->BeforeAttachToViewIncludingChilds(*view);
    return created;
}

void ElementGroup::RemoveKeyChild(int key, View* view)
{
    Element* keyChild = GetCreatedKeyChild(key);
    if (!keyChild) return;
    // Runs while the members still hang under the key child, before its list is taken apart.
    keyChild->RemoveFromViewHierarchy();
    if (!keyChild->childs.empty()) {
        // GetOrCreateKeyChild emptied this list and AddChildToKey bypasses it while a key child
        // exists, so members are appended without a duplicate test.
        std::vector<Plat::Ref<Element>>& parked = childsOfKey[key];
        for (const Plat::Ref<Element>& ref : keyChild->childs) {
            Element* member = ref.get();
            if (!member) continue;
            member->parentTarget().SetElement(this, key);
            parked.emplace_back(member);
        }
    }
    // The loop above reads this list, so it may be cleared only now.
    keyChild->ClearChilds();
    keyChilds.erase(key);
    // Keeps the remaining keys in order of creation. The callers recorded for the key are not
    // touched here.
    keysWithCreatedKeyChilds.erase(std::remove(keysWithCreatedKeyChilds.begin(), keysWithCreatedKeyChilds.end(), key),
                                   keysWithCreatedKeyChilds.end());
    keyChild->ClearParent();
    if (view) view->elementsAll.RemoveElement(keyChild);
}

Element* ElementGroup::CreateKeyChildElement(int key, View* view)
{
    (void)key;
    (void)view;
    // With this result GetOrCreateKeyChild logs an error and returns null, and the attach
    // overloads that take a key attach nothing.
    return nullptr;
}

// For a group with id "Belt", key 12 gives "BeltID_12". GetKeyOfKeyChild matches by id, so ids
// must differ between keys.
std::string ElementGroup::GetKeyChildID(int key) { return fmt::format("{}ID_{}", id, key); }

std::string ElementGroup::GetKeyChildName(int key)
{
    (void)key;
    return std::string();
}

// Only looks the key up and does not create its element. Without a key child the result is the
// zero vector in space 0, which looks the same as a real position there.
void ElementGroup::GetKeyChildPosition(int key, Plat::Vector3& vector, int& space)
{
    if (Element* keyChild = GetCreatedKeyChild(key)) {
        vector = keyChild->position().vector();
        space = keyChild->position().space();
        return;
    }
    vector = Plat::Vector3::zero;
    space = 0;
}

Plat::Quaternion ElementGroup::GetKeyChildRotation(int key, double jd)
{
    Element* keyChild = GetCreatedKeyChild(key);
    if (!keyChild) return Plat::Quaternion::identity;
    // Brings the key child up to the given jd before its rotation is read; the position and radius
    // getters return the stored values without this step.
    keyChild->UpdatePositionRotationAndRadius(jd);
    return keyChild->rotation();
}

void ElementGroup::GetKeyChildRadius(int key, float& size, int& space)
{
    if (Element* keyChild = GetCreatedKeyChild(key)) {
        size = keyChild->radius().size();
        space = keyChild->radius().space();
        return;
    }
    size = 0.0f;
    space = 0;
}

void ElementGroup::GetKeyChildViewDistanceMax(int key, MDist& viewDistanceMax)
{
    float size = 0.0f;
    int space = 0;
    // This call is virtual, so a derived group that answers radii per key also changes the
    // distance worked out here. Without a key child the base class passes size 0 and space 0.
    GetKeyChildRadius(key, size, space);
    CalculateViewDistanceMax(size, space, viewDistanceMax);
}

Plat::Vector3 ElementGroup::GetKeyChildTransformPosition(int key)
{
    (void)key;
    // The same for every key: the group's own transform position.
    return _transformPosition;
}

void ElementGroup::GetKeyChildPosition(int key, MSpace& position)
{
    Plat::Vector3 vector;
    int space = 0;
    // Goes through the virtual overload, so an override in a derived group takes effect here too.
    // The position is overwritten even when the key has no key child.
    GetKeyChildPosition(key, vector, space);
    position.SetVector(vector.x, vector.y, vector.z);
    position.space(space);
}

void ElementGroup::GetKeyChildRadius(int key, MDist& radius)
{
    float size = 0.0f;
    int space = 0;
    GetKeyChildRadius(key, size, space);
    radius.space(space);
    radius.size(size);
}

// Does not create the key child. While none exists the element is parked with a target of (this
// group, key), which lets the lookups below find its key.
void ElementGroup::AddChildToKey(int key, Element* element)
{
    if (!element) return;
    if (Element* keyChild = GetCreatedKeyChild(key)) {
        element->parentTarget().SetElement(keyChild);
        keyChild->AppendChild(*element);
        return;
    }
    element->parentTarget().SetElement(this, key);
    std::vector<Plat::Ref<Element>>& parked = childsOfKey[key];
    if (!Contains(parked, element)) parked.emplace_back(element);
}

void ElementGroup::RemoveChildFromKey(int key, Element* element)
{
    if (!element) return;
    if (Element* keyChild = GetCreatedKeyChild(key)) {
        auto& list = keyChild->childs;
        auto it = std::find_if(list.begin(), list.end(),
                               [element](const Plat::Ref<Element>& r) { return r.get() == element; });
        // An element that is not in this list keeps its target, which may name another parent.
        if (it == list.end()) return;
        list.erase(it);
        element->parentTarget().ClearElement();
        return;
    }
    // Uses find because operator[] would add an empty entry for a key that was never used.
    auto parked = childsOfKey.find(key);
    if (parked == childsOfKey.end()) return;
    auto& list = parked->second;
    list.erase(
        std::remove_if(list.begin(), list.end(), [element](const Plat::Ref<Element>& r) { return r.get() == element; }),
        list.end());
    element->parentTarget().ClearElement();
}

int ElementGroup::GetKeyOfKeyChild(const Element* child) const
{
    if (!child) return -1;
    // Compares ids, so a different object with the same id also matches. The map is ordered, so
    // the smallest key wins if ids repeat.
    for (const auto& [key, ref] : keyChilds) {
        const Element* keyChild = ref.get();
        if (keyChild && keyChild->id == child->id) return key;
    }
    return -1;
}

// Climbs from the target towards the root until it meets a key child of this group or a group
// target. If a moon's parent is the key child of 7, the first step finds no match on the moon and
// the second returns 7. A moon parked under key 7 also gives 7, through groupKey. A target in
// another group ends the climb with -1.
int ElementGroup::GetKeyOfKeyChildFromHierarchy(const Target* target) const
{
    const Target* current = target;
    for (int step = 0; step < kMaxTreeDepth && current && current->IsNonEmpty(); ++step) {
        if (current->dataType != Target::Type::Element) {
            return current->dataType == Target::Type::Group && current->group.get() == this ? current->groupKey : -1;
        }
        const Element* element = current->element.get();
        if (element->keyElementGroup.get() == this) return element->keyElementKey;
        current = &element->parentTarget();
    }
    // Reached with a non-empty target only when the step limit ended the loop, as a cycle of
    // parents would cause.
    if (current && current->IsNonEmpty()) LogClimbTooLong();
    return -1;
}

// Accepts two forms: a group target with this group and key, or an element whose parent is this
// group and whose id matches the key child of that key. Unlike the lookup above, it climbs on past
// targets in other groups.
bool ElementGroup::IsGroupKeyInTargetHierarchy(int key, const Target* target) const
{
    const Target* current = target;
    for (int step = 0; step < kMaxTreeDepth && current && current->IsNonEmpty(); ++step) {
        if (current->dataType == Target::Type::Group) {
            if (current->group.get() == this && current->groupKey == key) return true;
        } else if (const Element* element = current->element.get()) {
            const Target& parent = element->parentTarget();
            if (parent.dataType == Target::Type::Element && parent.element.get() == this &&
                GetKeyOfKeyChild(element) == key) {
                return true;
            }
        }
        current = current->GetParent();
    }
    if (current && current->IsNonEmpty()) LogClimbTooLong();
    return false;
}

void ElementGroup::AddKeyChildCaller(int key, const void* caller)
{
    // The attach overloads pass null, so key children made by the walk have no caller recorded for
    // it.
    if (!caller) return;
    std::vector<const void*>& callers = keyChildsCallers[key];
    if (std::find(callers.begin(), callers.end(), caller) == callers.end()) callers.push_back(caller);
}

bool ElementGroup::HasKeyChildCaller(int key) const
{
    auto it = keyChildsCallers.find(key);
    // Removing callers leaves empty lists behind, so finding an entry is not enough.
    return it != keyChildsCallers.end() && !it->second.empty();
}

void ElementGroup::RemoveKeyChildCaller(const void* caller)
{
    // Drops the caller from every key at once, so an object that is going away need not know which
    // keys it asked for.
    for (auto& [key, callers] : keyChildsCallers) {
        callers.erase(std::remove(callers.begin(), callers.end(), caller), callers.end());
    }
}

// ---- Deep children and the walk -------------------------------------------------

void ElementGroup::GetDeepChilds(ElementList& list)
{
    // Members can be groups themselves and call back into this function, so the guard bounds the
    // recursion; past the limit nothing is added.
    DepthGuard guard;
    if (!guard.ok()) return;
    Element::GetDeepChilds(list);
    for (const auto& [key, parked] : childsOfKey) {
        if (ListsCreatedKeyChild(key)) continue;
        for (const Plat::Ref<Element>& ref : parked) {
            Element* member = ref.get();
            if (!member) continue;
            list.push_back(member);
            member->GetDeepChilds(list);
        }
    }
}

void ElementGroup::AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                                const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                                const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                                const ViewReadyCallback* callOnViewPositionAndRotationReady)
{
    const Target* selection = nullptr;
    if (PointerEvents* pointer = view.pointerEvents.get()) selection = &pointer->GetElementSel();
    // Done before the base attach step, so code run by that step sees the key for this visit.
    // Without pointer events the selection is null and the result is -1.
    selKey = GetKeyOfKeyChildFromHierarchy(selection);
    if (selKey != -1) {
        selKeyLast = selKey;
    } else if (selection && selection->IsNonEmpty()) {
        // Selecting key 5 sets both fields to 5. Clearing the selection makes selKey -1 but leaves
        // selKeyLast at 5, and selecting something outside the group resets both to -1.
        selKeyLast = -1;
    }
    Element::AttachToView(elements, lightSources, view, from, fromViewPosition, fromViewRotation, fromPosition,
                          addRotation, attachAllowed, callOnViewPositionAndRotationReady);
}

void ElementGroup::AttachToView(ElementList& elements, ElementList& lightSources, View& view, int actAsKey)
{
    Element* keyChild = GetOrCreateKeyChild(actAsKey, &view, nullptr);
    if (!keyChild) return;
    // The focus is set before the walk starts, so the walk already sees the key child as focus.
    view.target().focus().CopyFrom(keyChild->selfTarget());
    keyChild->AttachToView(elements, lightSources, view);
}

void ElementGroup::AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                                const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                                const MSpace& fromPosition, Plat::Quaternion addRotation, int actAsKey,
                                bool attachAllowed)
{
    Element* keyChild = GetOrCreateKeyChild(actAsKey, &view, nullptr);
    if (!keyChild) return;
    // Continues the walk with the positions and rotations it arrived with. This overload has no
    // ready callback to pass on, hence the null.
    keyChild->AttachToView(elements, lightSources, view, from, fromViewPosition, fromViewRotation, fromPosition,
                           addRotation, attachAllowed, nullptr);
}

}  // namespace Caelix
