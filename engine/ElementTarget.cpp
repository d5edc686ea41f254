#include "engine/ElementTarget.h"

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/StarsGroupHooks.h"
#include "engine/View.h"
#include "engine/ViewGroup.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <functional>
#include <limits>

namespace Caelix {

using Target = Element::Target;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

const Target& Target::Empty()
{
    static const Target empty;
    return empty;
}

ElementTarget::ElementTarget(Caelix::Element* e) : dataType(Type::Element), element(e) {}

ElementTarget::ElementTarget(ElementGroup* g, int key) : dataType(Type::Group), group(g), groupKey(key) {}

std::string_view Target::TypeName(Type type)
{
    switch (type) {
    case Type::None: return "None";
    case Type::Element: return "Element";
    case Type::Group: return "Group";
    }
    return "Unknown";
}

// ---- Equality ----------------------------------------------------------------------

bool Target::AreEqual(const Target* a, const Target* b)
{
    if (!a || !b) return !a && !b;
    return *a == *b;
}

bool Target::Equals(const Target* other) const
{
    if (!other) return dataType == Type::None;
    return *this == *other;
}

bool Target::Equals(const Caelix::Element* e) const
{
    if (!e) return dataType == Type::None;
    return dataType == Type::Element && element.get() == e;
}

bool Target::Equals(const ElementGroup* g, int key) const
{
    if (!g) return dataType == Type::None;
    return dataType == Type::Group && group.get() == g && groupKey == key;
}

bool Target::EqualsElementOrElementGroup(const Caelix::Element* e) const
{
    if (!e) return dataType == Type::None;
    switch (dataType) {
    case Type::Group: return static_cast<const Caelix::Element*>(group.get()) == e;
    case Type::Element: return element.get() == e;
    case Type::None: return false;
    }
    return false;
}

bool Target::EqualsCountingWithCreatedGroupChild(const Target* other) const
{
    if (!other) return dataType == Type::None;
    if (Equals(other)) return true;
    Caelix::Element* mine = GetElementOrCreatedGroupKeyElement();
    return mine && mine == other->GetElementOrCreatedGroupKeyElement();
}

bool Target::EqualsCountingWithCreatedGroupChild(const ElementGroup* g, int key) const
{
    switch (dataType) {
    case Type::Element: return g && element && g->GetCreatedKeyChild(key) == element.get();
    case Type::Group: return group.get() == g && g && groupKey == key;
    case Type::None: return g == nullptr;
    }
    return false;
}

std::size_t Target::GetHashCode() const
{
    switch (dataType) {
    case Type::Group:
        return std::size_t{2} ^ std::hash<const void*>{}(group.get()) ^
               static_cast<std::size_t>(static_cast<unsigned>(groupKey));
    case Type::Element: return std::size_t{1} ^ std::hash<const void*>{}(element.get());
    case Type::None: return 0;
    }
    return 0;
}

std::string Target::ToString() const
{
    if (dataType == Type::None) return "ElementTarget:None";
    std::string text = IsValid() ? "ElementTarget:" : "ElementTarget:Invalid";
    if (dataType == Type::Element) {
        text += "Element(";
        if (element) text += element->id;
        text += ")";
    } else {
        text += "Group(";
        if (group) text += group->id;
        text += fmt::format(")Key({})", groupKey);
    }
    return text;
}

// ---- Change ----------------------------------------------------------------------------

void Target::ClearElement()
{
    dataType = Type::None;
    element = nullptr;
    group = nullptr;
    groupKey = -1;
}

void Target::CopyFrom(const Target* from)
{
    if (from && *this == *from) return;
    ClearElement();
    if (!from) return;
    dataType = from->dataType;
    element = from->element;
    group = from->group;
    groupKey = from->groupKey;
}

void Target::SetElement(Caelix::Element* e)
{
    ClearElement();
    dataType = Type::Element;
    element = e;
}

void Target::SetElement(ElementGroup* g, int key)
{
    ClearElement();
    dataType = Type::Group;
    group = g;
    groupKey = key;
}

void Target::ConvertElementToElementGroupIfPossible()
{
    if (dataType != Type::Element || !element) return;
    ElementGroup* keyGroup = element->keyElementGroup.get();
    if (!keyGroup) return;
    SetElement(keyGroup, element->keyElementKey);
}

// ---- Kind and access ------------------------------------------------------------------

bool Target::IsValid() const
{
    switch (dataType) {
    case Type::None: return true;
    case Type::Element: return element.get() != nullptr;
    case Type::Group: return group.get() != nullptr && groupKey != -1;
    }
    return false;
}

bool Target::IsEmpty() const { return dataType == Type::None || !IsValid(); }

Caelix::Element* Target::GetElement() const
{
    if (dataType != Type::Element) {
        Plat::Log::Error("trying to retrieve element from element target type {}", TypeName(dataType));
        return nullptr;
    }
    return element.get();
}

ElementGroup* Target::GetElementGroup() const { return dataType == Type::Group ? group.get() : nullptr; }

int Target::GetElementGroupKey() const { return dataType == Type::Group ? groupKey : -1; }

Caelix::Element* Target::GetCreatedGroupKeyElement() const
{
    if (dataType != Type::Group) {
        Plat::Log::Error("trying to create group key element from element target type {}", TypeName(dataType));
        return nullptr;
    }
    ElementGroup* g = group.get();
    return g ? g->GetCreatedKeyChild(groupKey) : nullptr;
}

Caelix::Element* Target::GetElementOrCreatedGroupKeyElement() const
{
    switch (dataType) {
    case Type::Element: return element.get();
    case Type::Group: return group ? group->GetCreatedKeyChild(groupKey) : nullptr;
    case Type::None: return nullptr;
    }
    return nullptr;
}

Caelix::Element* Target::GetElementOrCreateGroupKeyElement(View* view, const void* caller) const
{
    if (dataType == Type::Group) {
        ElementGroup* g = group.get();
        if (!g || groupKey == -1) return nullptr;
        return g->GetOrCreateKeyChild(groupKey, view, caller);
    }
    return GetElementOrCreatedGroupKeyElement();
}

const Target& Target::GetTargetOrCreatedGroupKeyTarget() const
{
    if (Caelix::Element* e = GetElementOrCreatedGroupKeyElement()) return e->selfTarget();
    return *this;
}

Caelix::Element* Target::GetElementOrElementGroup() const
{
    switch (dataType) {
    case Type::Element: return element.get();
    case Type::Group: return group.get();
    case Type::None: return nullptr;
    }
    return nullptr;
}

std::string Target::GetID() const
{
    if (!IsValid()) {
        Plat::Log::Error("error trying to get id from invalid element target");
        return std::string();
    }
    switch (dataType) {
    case Type::Element: return element->id;
    case Type::Group: return group->GetKeyChildID(groupKey);
    case Type::None: return std::string();
    }
    return std::string();
}

ViewGroup* Target::GetViewGroup() const
{
    if (IsEmpty()) return nullptr;
    Caelix::Element* e = GetElementOrElementGroup();
    return e ? e->viewGroup.get() : nullptr;
}

Caelix::Element* Target::GetRootElement() const
{
    if (IsEmpty()) return nullptr;
    Caelix::Element* e = GetElementOrElementGroup();
    return e ? e->GetRootElement() : nullptr;
}

Body* Target::GetBody() const
{
    Caelix::Element* e = GetElementOrCreatedGroupKeyElement();
    return e ? e->body() : nullptr;
}

Plat::Quaternion Target::GetRotation(double jd) const
{
    if (IsEmpty()) return Plat::Quaternion::identity;
    if (dataType == Type::Group) return group->GetKeyChildRotation(groupKey, jd);
    element->UpdatePositionRotationAndRadius(jd);
    return element->rotation();
}

void Target::GetRadius(float& size, int& space) const
{
    size = 0.0f;
    space = 0;
    if (IsEmpty()) return;
    if (dataType == Type::Group) {
        group->GetKeyChildRadius(groupKey, size, space);
        return;
    }
    size = element->radius().size();
    space = element->radius().space();
}

float Target::GetRadius(int space) const
{
    float size = 0.0f;
    int ownSpace = 0;
    GetRadius(size, ownSpace);
    return Metrics::ConvertSize(size, ownSpace, space);
}

void Target::GetRadius(MDist& radius) const
{
    float size = 0.0f;
    int space = 0;
    GetRadius(size, space);
    radius.space(space);
    radius.size(size);
}

void Target::GetPosition(Plat::Vector3& vector, int& space) const
{
    vector = Plat::Vector3::zero;
    space = 0;
    if (IsEmpty()) return;
    if (dataType == Type::Group) {
        group->GetKeyChildPosition(groupKey, vector, space);
        return;
    }
    vector = element->position().vector();
    space = element->position().space();
}

Plat::Vector3 Target::GetPosition(int space) const
{
    Plat::Vector3 vector;
    int ownSpace = 0;
    GetPosition(vector, ownSpace);
    return MSpace::ConvertVector(vector, ownSpace, space);
}

void Target::GetPosition(MSpace& position) const
{
    Plat::Vector3 vector;
    int space = 0;
    GetPosition(vector, space);
    position.SetVector(vector.x, vector.y, vector.z);
    position.space(space);
}

// ---- Tree queries -------------------------------------------------------------------------

const Target* Target::GetParent() const
{
    switch (dataType) {
    case Type::Group: return group ? &group->selfTarget() : nullptr;
    case Type::Element: return element ? &element->parentTarget() : nullptr;
    case Type::None: return nullptr;
    }
    return nullptr;
}

bool Target::IsChildOf(const Target& target) const
{
    const Target* current = this;
    for (int step = 0; step < Caelix::Element::kMaxTreeDepth; ++step) {
        if (*current == target) return true;
        const Target* parent = current->GetParent();
        if (!parent || parent->IsEmpty()) return false;
        current = parent;
    }
    if (Caelix::Element* e = GetElementOrElementGroup()) e->GetRootElement();  // logs the cycle once
    return false;
}

Body* Target::GetNearestSphereBodyUpwards() const
{
    const Target* current = this;
    for (int step = 0; step < Caelix::Element::kMaxTreeDepth && current && current->dataType != Type::None; ++step) {
        if (Caelix::Element* e = current->GetElementOrCreatedGroupKeyElement()) {
            Body* b = e->body();
            if (b && (b->type == Body::BodyType::Planet || b->type == Body::BodyType::Moon ||
                      b->type == Body::BodyType::Dwarf || b->type == Body::BodyType::Star)) {
                return b;
            }
        }
        current = current->GetParent();
    }
    return nullptr;
}

View* Target::FindViewInHierarchy(const Target* from) const
{
    struct Search {
        static View* Run(const Target& at, const Target* from, int depth)
        {
            if (depth >= Caelix::Element::kMaxTreeDepth) return nullptr;
            Caelix::Element* e = at.GetElementOrCreatedGroupKeyElement();
            if (e && e->view) return e->view.get();
            const Target* parent = at.GetParent();
            if (parent && parent->IsNonEmpty() && (!from || !from->EqualsCountingWithCreatedGroupChild(parent))) {
                if (View* found = Run(*parent, &at, depth + 1)) return found;
            }
            if (e) {
                for (std::size_t i = 0; i < e->childs.size(); ++i) {
                    Caelix::Element* child = e->childs[i].get();
                    if (!child) continue;
                    const Target& childTarget = child->selfTarget();
                    if (from && from->EqualsCountingWithCreatedGroupChild(&childTarget)) continue;
                    if (View* found = Run(childTarget, &at, depth + 1)) return found;
                }
            }
            return nullptr;
        }
    };
    return Search::Run(*this, from, 0);
}

// ---- Tree operations -----------------------------------------------------------------------

void Target::AddChild(const Target& child) const
{
    if (child.dataType != Type::Element || !child.element) {
        Plat::Log::Error("child must be an element");
        return;
    }
    if (IsEmpty()) {
        Plat::Log::Error("trying to add child to empty");
        return;
    }
    Caelix::Element* childElement = child.element.get();
    if (dataType == Type::Group) {
        group->AddChildToKey(groupKey, childElement);
        return;
    }
    childElement->parentTarget().CopyFrom(*this);
    element->AppendChild(*childElement);
}

void Target::RemoveChild(const Target& child) const
{
    if (child.dataType != Type::Element || !child.element) {
        Plat::Log::Error("child must be an element");
        return;
    }
    if (IsEmpty()) {
        Plat::Log::Error("trying to remove child from empty");
        return;
    }
    Caelix::Element* childElement = child.element.get();
    child.ClearParent();
    if (dataType == Type::Group) {
        group->RemoveChildFromKey(groupKey, childElement);
        return;
    }
    element->UnlistChild(*childElement);
}

void Target::SetParent(const Target& parent) const
{
    if (dataType != Type::Element || !element) {
        Plat::Log::Error("child must be an element");
        return;
    }
    if (parent.IsEmpty()) {
        Plat::Log::Error("trying to add child to empty");
        return;
    }
    // Copies first: the parent target may be this element's own parentTarget.
    const Target newParent(parent);
    ClearParent();
    Caelix::Element* child = element.get();
    if (newParent.dataType == Type::Group) {
        newParent.group->AddChildToKey(newParent.groupKey, child);
        return;
    }
    child->parentTarget().CopyFrom(newParent);
    newParent.element->AppendChild(*child);
}

void Target::SetParent(Caelix::Element* parent) const
{
    if (dataType != Type::Element || !element) {
        Plat::Log::Error("child must be an element");
        return;
    }
    if (!parent) {
        Plat::Log::Error("trying to add child to empty");
        return;
    }
    SetParent(parent->selfTarget());
}

void Target::SetParent(ElementGroup* g, int key) const
{
    if (dataType != Type::Element || !element) {
        Plat::Log::Error("child must be an element");
        return;
    }
    if (!g) {
        Plat::Log::Error("trying to add child to empty");
        return;
    }
    ClearParent();
    g->AddChildToKey(key, element.get());
}

void Target::ClearParent() const
{
    if (dataType != Type::Element || !element) {
        Plat::Log::Error("child must be an element");
        return;
    }
    Caelix::Element* child = element.get();
    Target& parent = child->parentTarget();
    if (parent.dataType == Type::Group && parent.group) {
        parent.group->RemoveChildFromKey(parent.groupKey, child);
    } else if (parent.dataType == Type::Element && parent.element) {
        parent.element->UnlistChild(*child);
    }
    parent.ClearElement();
}

// ---- Relative positions ------------------------------------------------------------------------

void Target::FindRelativePositionAndRotation(const Target& target, MSpace& position, Plat::Quaternion& rotation,
                                             double jd) const
{
    if (IsEmpty()) return;
    if (dataType == Type::Group) {
        group->FindRelativePositionAndRotationOfElement(target, position, rotation, groupKey, nullptr, jd);
        return;
    }
    element->FindRelativePositionAndRotationOfElement(target, position, rotation, nullptr, jd);
}

void Target::FindRelativePositionAndRotation(const Target& target, MSpace& position, double jd) const
{
    Plat::Quaternion rotation = Plat::Quaternion::identity;
    FindRelativePositionAndRotation(target, position, rotation, jd);
}

void Target::FindRelativePositionAndRotation(const Element::TargetIncludingConstellation& target, MSpace& position,
                                             double jd) const
{
    if (target.dataType == Type::Element && target.IsConstellation()) {
        FindRelativePositionOfConstellation(target.constellationStarsGroup, target.constellationID, position);
        return;
    }
    FindRelativePositionAndRotation(static_cast<const Target&>(target), position, jd);
}

void Target::FindRelativePositionOfConstellation(Stars::StarsGroup* starsGroup, int constellationID,
                                                 MSpace& position) const
{
    const StarsGroupHooks& hooks = StarsGroupHooks::Current();
    ElementGroup* groupElement = starsGroup && hooks.groupElement ? hooks.groupElement(starsGroup) : nullptr;
    if (constellationID == -1 || !groupElement) {
        // Nothing is moved: the position stays as it was.
        Plat::Log::Error("cannot find constellation");
        return;
    }
    Plat::Quaternion rotation = Plat::Quaternion::identity;
    FindRelativePositionAndRotation(groupElement->selfTarget(), position, rotation, kNaN);
    Stars::Constellation* record =
        hooks.getConstellation ? hooks.getConstellation(starsGroup, constellationID) : nullptr;
    if (!record || !hooks.convertToApparentCenter) {
        Plat::Log::Error("cannot find constellation");
        return;
    }
    hooks.convertToApparentCenter(record, position, rotation);
}

}  // namespace Caelix
