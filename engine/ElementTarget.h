#pragma once
// Caelix::ElementTarget (Element::Target): a place in the element tree, held
// by value.
//
// Either an element (kind Element), or a key of an element group (kind Group),
// which may stand for a member that exists as an element only while someone
// needs it (its key child). A None target is valid and empty; an Element target
// without its element, or a Group target without its group or with key -1, is
// not valid and so counts as empty. Holders keep their own target object and
// copy into it (CopyFrom); a copy copies all four fields as they are.
//
// Text form (SerializeString / DeserializeString): the links from the target
// up to the root joined by "-->", the target's own link first; a link is
// "element|" + id, or "group|" + group id + "|" + key (also for an element a
// group made for a key). Ids are written as they are; Element::SanitizeID keeps
// outside ids free of the separators.
//
// A "missing" target below is a null pointer. Main thread only.

#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Caelix {

class Element;
class ElementGroup;
class ElementTargetIncludingConstellation;
class View;
class ViewGroup;
class Body;
namespace Stars {
class StarsGroup;
class Constellation;
}  // namespace Stars

// Defined apart from Element so that an element can hold its own targets by
// value; Element::Target names it.
class ElementTarget {
public:
    enum class Type : int { None = 0, Element = 1, Group = 2 };

    // ---- Fields, in declaration order ------------------------------------
    Type dataType = Type::None;
    Plat::Ref<Caelix::Element> element;
    Plat::Ref<ElementGroup> group;
    int groupKey = -1;

    // A shared empty target, never modified.
    static const ElementTarget& Empty();

    ElementTarget() = default;
    explicit ElementTarget(Caelix::Element* element);
    ElementTarget(ElementGroup* group, int key);
    ElementTarget(const ElementTarget& other) = default;
    ElementTarget& operator=(const ElementTarget& other) = default;
    virtual ~ElementTarget() = default;

    // ---- Virtual operations, in slot order ---------------------------------
    // Equality with another target: a missing `other` equals only a None
    // target; otherwise operator==.
    virtual bool Equals(const ElementTarget* other) const;
    virtual std::size_t GetHashCode() const;
    // Text for the log: "ElementTarget:[Invalid]Element(id)", "...Group(id)Key(k)",
    // or "ElementTarget:None".
    virtual std::string ToString() const;
    // Nothing when equal (operator==); else clears, then copies kind, element,
    // group and key of `from` (a missing `from` just clears).
    virtual void CopyFrom(const ElementTarget* from);
    virtual void ClearElement();

    void CopyFrom(const ElementTarget& from) { CopyFrom(&from); }

    // ---- Change -------------------------------------------------------------
    void SetElement(Caelix::Element* element);
    void SetElement(ElementGroup* group, int key);
    // An Element target at a key child becomes the Group target of its key.
    void ConvertElementToElementGroupIfPossible();

    // ---- Kind and validity ----------------------------------------------------
    Type GetTypeValue() const { return dataType; }
    bool IsValid() const;
    bool IsEmpty() const;
    // Kind Element or Group and valid.
    bool IsNonEmpty() const { return !IsEmpty(); }

    // ---- Element access -----------------------------------------------------
    Caelix::Element* GetElement() const;
    ElementGroup* GetElementGroup() const;
    int GetElementGroupKey() const;
    Caelix::Element* GetCreatedGroupKeyElement() const;
    Caelix::Element* GetElementOrCreatedGroupKeyElement() const;
    Caelix::Element* GetElementOrCreateGroupKeyElement(View* view, const void* caller) const;
    // The own target of the element or created key child, else this target.
    const ElementTarget& GetTargetOrCreatedGroupKeyTarget() const;
    Caelix::Element* GetElementOrElementGroup() const;
    std::string GetID() const;
    ViewGroup* GetViewGroup() const;
    Caelix::Element* GetRootElement() const;
    Body* GetBody() const;
    // Rotation relative to the parent, updated to jd (NaN: as it stands).
    Plat::Quaternion GetRotation(double jd) const;
    void GetRadius(float& size, int& space) const;
    float GetRadius(int space) const;
    void GetRadius(MDist& radius) const;
    void GetPosition(Plat::Vector3& vector, int& space) const;
    Plat::Vector3 GetPosition(int space) const;
    void GetPosition(MSpace& position) const;

    // ---- Tree queries -----------------------------------------------------------
    // Group: the group element's own target; Element: its parentTarget; None: null.
    const ElementTarget* GetParent() const;
    bool IsChildOf(const ElementTarget& target) const;
    Body* GetNearestSphereBodyUpwards() const;
    View* FindViewInHierarchy(const ElementTarget* from) const;

    // ---- Tree operations (this target is the receiver, or the child for SetParent) ----
    void AddChild(const ElementTarget& child) const;
    void RemoveChild(const ElementTarget& child) const;
    void SetParent(const ElementTarget& parent) const;
    void SetParent(Caelix::Element* parent) const;
    void SetParent(ElementGroup* group, int key) const;
    void ClearParent() const;

    // ---- Relative positions -----------------------------------------------------
    void FindRelativePositionAndRotation(const ElementTarget& target, MSpace& position, Plat::Quaternion& rotation,
                                         double jd) const;
    void FindRelativePositionAndRotation(const ElementTarget& target, MSpace& position, double jd) const;
    void FindRelativePositionAndRotation(const ElementTargetIncludingConstellation& target, MSpace& position,
                                         double jd) const;
    void FindRelativePositionOfConstellation(Stars::StarsGroup* starsGroup, int constellationID,
                                             MSpace& position) const;

    // ---- Equality families --------------------------------------------------------
    bool Equals(const Caelix::Element* element) const;
    bool Equals(const ElementGroup* group, int key) const;
    bool EqualsElementOrElementGroup(const Caelix::Element* element) const;
    bool EqualsCountingWithCreatedGroupChild(const ElementTarget* other) const;
    bool EqualsCountingWithCreatedGroupChild(const ElementGroup* group, int key) const;
    // operator== with missing operands: both missing true, one missing false.
    static bool AreEqual(const ElementTarget* a, const ElementTarget* b);

    // ---- Text form ------------------------------------------------------------------
    std::string SerializeString() const;
    // Reads a chain; key children named on the way are made. Logs
    // "ElementTarget Deserialization Error" when it ends empty.
    void DeserializeString(std::string_view text, View* view);
    // Reads one link; false on failure (logged as the link reader says).
    bool DeserializeString_Element(std::string_view link, View* view);

    friend bool operator==(const ElementTarget& a, const ElementTarget& b)
    {
        if (a.dataType != b.dataType) return false;
        switch (a.dataType) {
        case Type::Element: return a.element.get() == b.element.get();
        case Type::Group: return a.group.get() == b.group.get() && a.groupKey == b.groupKey;
        case Type::None: return true;
        }
        return false;
    }
    friend bool operator!=(const ElementTarget& a, const ElementTarget& b) { return !(a == b); }

    static std::string_view TypeName(Type type);
};

}  // namespace Caelix

#include "engine/Element.h"
#include "engine/ElementTargetIncludingConstellation.h"
