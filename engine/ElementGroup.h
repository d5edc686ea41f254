#pragma once
// Caelix::ElementGroup: an element that stands for many members addressed by
// an integer key, of which only a few exist as elements at a time.
//
// Per key the group keeps the created key child (if any), the elements hung
// under the key while no key child exists (parked children, moved under the
// key child when it is made and back when it is removed) and the objects that
// asked for the key child (callers, compared by address). A key child's
// `keyElementGroup` is this group, its `keyElementKey` its key, and its parent
// is the group element itself. This base class manages keys, parking, callers,
// the walk and the search; a derived group makes and recycles the key children
// (CreateKeyChildElement) and answers ids, names, positions and radii per key.
// Main thread only.

#include "engine/Element.h"

#include <map>
#include <string>
#include <vector>

namespace Caelix {

class ElementGroup : public Element {
public:
    using Element::AttachToView;
    using Element::FindRelativePositionAndRotationOfElement;
    using Element::GetDeepChilds;

    // ---- Fields, in declaration order ------------------------------------
    // Key of the pointer's selection within this group, set at each attach
    // visit; -1 when the selection is not in the group.
    int selKey = -1;
    // The last selected key, kept while the selection is empty or not valid.
    int selKeyLast = -1;
    std::map<int, std::vector<Plat::Ref<Element>>> childsOfKey;
    std::map<int, Plat::Ref<Element>> keyChilds;
    std::vector<int> keysWithCreatedKeyChilds;
    std::map<int, std::vector<const void*>> keyChildsCallers;

    static void Describe(Plat::FieldList& fields);

    // ---- Overrides ------------------------------------------------------------
    ElementGroup* elementGroup() override { return this; }
    // The element's deep children, then the parked members of each key whose
    // key child the group does not list, each followed by its deep children.
    void GetDeepChilds(ElementList& list) override;
    // Records the selection key, then the element's attach step.
    void AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                      const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                      const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                      const ViewReadyCallback* callOnViewPositionAndRotationReady) override;
    bool FindRelativePositionAndRotationOfElement(const Target& target, MSpace& position, Plat::Quaternion& rotation,
                                                  const Target* from, double jd) override;

    // ---- Own virtual operations, in slot order --------------------------------
    // Makes or reuses the key child; none when it cannot be made (logged).
    virtual Element* GetOrCreateKeyChild(int key, View* view, const void* caller);
    virtual void RemoveKeyChild(int key, View* view);
    // Makes the element for a key; the base class makes none.
    virtual Element* CreateKeyChildElement(int key, View* view);
    // The group's id + "ID_" + the key.
    virtual std::string GetKeyChildID(int key);
    virtual std::string GetKeyChildName(int key);
    virtual void GetKeyChildPosition(int key, Plat::Vector3& vector, int& space);
    virtual Plat::Quaternion GetKeyChildRotation(int key, double jd);
    virtual void GetKeyChildRadius(int key, float& size, int& space);
    virtual void GetKeyChildViewDistanceMax(int key, MDist& viewDistanceMax);
    virtual Plat::Vector3 GetKeyChildTransformPosition(int key);

    // ---- Keys ---------------------------------------------------------------------
    Element* GetCreatedKeyChild(int key) const;
    void GetKeyChildPosition(int key, MSpace& position);
    void GetKeyChildRadius(int key, MDist& radius);
    void AddChildToKey(int key, Element* element);
    void RemoveChildFromKey(int key, Element* element);
    // First key whose key child has the same id as `child`; -1 when none.
    int GetKeyOfKeyChild(const Element* child) const;
    int GetKeyOfKeyChildFromHierarchy(const Target* target) const;
    bool IsGroupKeyInTargetHierarchy(int key, const Target* target) const;
    void AddKeyChildCaller(int key, const void* caller);
    bool HasKeyChildCaller(int key) const;
    void RemoveKeyChildCaller(const void* caller);

    // ---- Walk and search at a key ----------------------------------------------
    // Starts the walk at the key child of actAsKey; the view's focus becomes
    // the key child's own target.
    void AttachToView(ElementList& elements, ElementList& lightSources, View& view, int actAsKey);
    // The walk arriving from an element parked under (or hung under) actAsKey.
    void AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                      const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                      const MSpace& fromPosition, Plat::Quaternion addRotation, int actAsKey, bool attachAllowed);
    // The search with the key actAsKey in the place of an element.
    bool FindRelativePositionAndRotationOfElement(const Target& target, MSpace& position, Plat::Quaternion& rotation,
                                                  int actAsKey, const Target* from, double jd);

private:
    // The platform has no edit mode: every run is in play mode.
    static bool InPlayMode() { return true; }
    bool ListsCreatedKeyChild(int key) const;
};

}  // namespace Caelix
