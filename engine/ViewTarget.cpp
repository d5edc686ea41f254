// Caelix::View::Target: where the camera stands, positions under it, moving
// the focus, the distance from the focus surface and the text form.

#include "engine/Body.h"
#include "engine/ElementKinds.h"
#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "engine/StarsGroupHooks.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/format/Format.h"

#include <cmath>
#include <string>
#include <vector>

namespace Caelix {

// Shared scratch for ReFocus and for the overloads below that return only part of the result. A
// value here lasts until the next such call, and two threads must not use these at once.
MSpace View::Target::tempPosition;
MSpace View::Target::viewPosition;
Plat::Quaternion View::Target::viewRotation = Plat::Quaternion::identity;

namespace {

constexpr std::string_view kPieceJoin = "||";

// Splits at every separator, keeping empty pieces.
void SplitKeepEmpty(std::string_view text, std::string_view separator, std::vector<std::string_view>& out)
{
    // The pieces are views into text and must not outlive its characters. Splitting "a||" at "||"
    // gives "a" and an empty piece; an empty text gives one empty piece. The separator must not be
    // empty, or start would never advance.
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

bool ContainsChildWithID(const std::vector<Plat::Ref<Element>>& childs, const std::string& id)
{
    for (const Plat::Ref<Element>& c : childs) {
        if (c && c->id == id) return true;
    }
    return false;
}

// Null when the focus is not of the element type, names no element or has no body.
Body* FocusBody(const Element::Target& focus)
{
    if (focus.dataType != Element::Target::Type::Element) return nullptr;
    Element* e = focus.GetElement();
    return e ? e->body() : nullptr;
}

}  // namespace

void View::Target::Clear()
{
    _focus.ClearElement();
    _position.Clear();
    rotation = Plat::Quaternion::identity;
    includeFocusRotation = false;
    childs.clear();
}

void View::Target::CopyFrom(const Target& other, bool includeChilds)
{
    if (this == &other) return;
    _focus.CopyFrom(other._focus);
    _position.CopyFrom(other._position);
    rotation = other.rotation;
    includeFocusRotation = other.includeFocusRotation;
    if (includeChilds) childs = other.childs;
}

bool View::Target::Equals(const Target& other, bool includeChilds) const
{
    if (includeChilds) {
        for (const Plat::Ref<Element>& c : childs) {
            if (c && !ContainsChildWithID(other.childs, c->id)) return false;
        }
    }
    // For unit quaternions the dot product is the cosine of half the angle between them, so
    // 0.999999 lets rotations up to about 0.16 degrees apart pass as equal.
    return _focus == other._focus && _position == other._position &&
           Plat::Quaternion::Dot(rotation, other.rotation) > 0.999999f &&
           includeFocusRotation == other.includeFocusRotation;
}

bool View::Target::CompareSame(const Target* other) const
{
    if (!other) return false;
    return _focus == other->_focus && _position == other->_position &&
           Plat::Quaternion::Angle(rotation, other->rotation) < 0.1f &&
           includeFocusRotation == other->includeFocusRotation;
}

void View::Target::SetRotationTowardsCenter()
{
    const Plat::Vector3 forward = -_position.vector().normalized();
    // A zero position gives no direction to look in, so the rotation stays as it was.
    if (forward.sqrMagnitude() > 0.0f) rotation = Plat::Quaternion::LookRotation(forward, Plat::Vector3::up);
}

void View::Target::SetRotationTowardsCenter(const MSpace& center, const Plat::Vector3& up)
{
    // The vectors can be subtracted only in one common space; the space of the greater position
    // serves for both.
    const int space = center > _position ? center.space() : _position.space();
    const Plat::Vector3 forward = (center.GetVector(space) - _position.GetVector(space)).normalized();
    if (forward.sqrMagnitude() > 0.0f) rotation = Plat::Quaternion::LookRotation(forward, up);
}

// ---- View positions ----------------------------------------------------------------

void View::Target::FindElementViewPositonAndRotation(const Target& target, const Element::Target& element,
                                                     MSpace& position, Plat::Quaternion& rotation, double jd)
{
    // The element is found relative to the focus, turned into the focus's axes if the target
    // follows them, then into the camera's. In short, position = inverse(target.rotation) *
    // (relative + target._position); the element's rotation takes the same turns without the
    // offset. The output must not be target._position itself, which is still read after position
    // has been written.
    target._focus.FindRelativePositionAndRotation(element, position, rotation, jd);
    if (target.includeFocusRotation) {
        const Plat::Quaternion inverseFocus = Plat::Quaternion::Inverse(target._focus.GetRotation(jd));
        position.vector(inverseFocus * position.vector());
        rotation = inverseFocus * rotation;
    }
    const Plat::Quaternion inverse = Plat::Quaternion::Inverse(target.rotation);
    position.vector(inverse * position.vector());
    position.AddVectorRotated(target._position, inverse);
    rotation = inverse * rotation;
}

void View::Target::FindElementViewPositonAndRotation(const Target& target, const Element::Target& element,
                                                     Plat::Vector3& vector, int& space, Plat::Quaternion& rotation,
                                                     double jd)
{
    rotation = Plat::Quaternion::identity;
    FindElementViewPositonAndRotation(target, element, tempPosition, rotation, jd);
    vector = tempPosition.vector();
    space = tempPosition.space();
}

void View::Target::FindElementViewPositonAndRotation(const Element::Target& element, MSpace& position,
                                                     Plat::Quaternion& rot, double jd) const
{
    FindElementViewPositonAndRotation(*this, element, position, rot, jd);
}

void View::Target::FindElementViewPositonAndRotation(const Element::Target& element, MSpace& position, double jd) const
{
    FindElementViewPositonAndRotation(*this, element, position, viewRotation, jd);
}

void View::Target::FindElementViewPositonAndRotation(const Element::Target& element, Plat::Quaternion& rot,
                                                     double jd) const
{
    FindElementViewPositonAndRotation(*this, element, viewPosition, rot, jd);
}

void View::Target::FindElementViewPositonAndRotation(const Element::TargetIncludingConstellation& element,
                                                     MSpace& position, double jd) const
{
    if (element.IsConstellation()) {
        FindViewPositionOfConstellation(element.GetConstellationStarsGroup(), element.GetConstellationID(), position,
                                        jd);
    } else {
        FindElementViewPositonAndRotation(static_cast<const Element::Target&>(element), position, jd);
    }
}

void View::Target::FindViewPositionOfConstellation(Stars::StarsGroup* starsGroup, int constellationID, MSpace& position,
                                                   double jd) const
{
    const StarsGroupHooks& hooks = StarsGroupHooks::Current();
    // Each lookup runs only if the one before it succeeded: an unset hook, a null group or the id
    // -1 ends in a null constellation, and position then keeps its incoming value.
    ElementGroup* group = starsGroup && hooks.groupElement ? hooks.groupElement(starsGroup) : nullptr;
    Stars::Constellation* constellation = group && constellationID != -1 && hooks.getConstellation
                                              ? hooks.getConstellation(starsGroup, constellationID)
                                              : nullptr;
    if (!constellation || !hooks.convertToApparentCenter) {
        Plat::Log::Error("cannot find constellation");
        return;
    }
    Plat::Quaternion groupRotation = Plat::Quaternion::identity;
    FindElementViewPositonAndRotation(*this, static_cast<Element*>(group)->selfTarget(), position, groupRotation, jd);
    hooks.convertToApparentCenter(constellation, position, groupRotation);
}

// ---- Moving the focus --------------------------------------------------------------------

void View::Target::ReFocus(Target& target, const Element::Target& newFocus, double jd)
{
    if (target._focus.EqualsCountingWithCreatedGroupChild(&newFocus)) return;
    // Where the new focus appears has to be worked out while the old focus is still set; the rest
    // of the method picks a rotation and position that show it in the same place with the same
    // turn.
    FindElementViewPositonAndRotation(target, newFocus, viewPosition, viewRotation, jd);
    // Local copies, because the statics are overwritten by the next call that uses them.
    const MSpace p = viewPosition;
    const Plat::Quaternion v = viewRotation;
    target._focus.CopyFrom(newFocus);
    target.rotation = Plat::Quaternion::identity;
    target._position.Clear();
    const Plat::Quaternion q = target._focus.GetRotation(jd);
    // Solves the view formula for the target's rotation: v = inverse(r) * q gives r = q *
    // inverse(v). With turns about one axis, q = 30 and v = 10 degrees give r = 20. When the focus
    // rotation is included, q cancels out and r = inverse(v), here -10.
    Plat::Quaternion r = Plat::Quaternion::Inverse(v * Plat::Quaternion::Inverse(q));
    if (target.includeFocusRotation) r = Plat::Quaternion::Inverse(q) * r;
    // Has to come before p is turned: the stored rotation and position must use the same r for the
    // view position to come back as p.
    r = Plat::Quaternion::Euler(r.eulerAngles());
    target.rotation = r;
    target._position.CopyFrom(p);
    target._position.vector(r * p.vector());
}

void View::Target::ReFocus(const Element::Target& newFocus) { ReFocus(*this, newFocus, std::nan("")); }

// ---- Distance from the focus surface ----------------------------------------------------------

void View::Target::GetDistFromFocusSufrace(float& size, int& space) const
{
    size = _position.size();
    space = _position.space();
    if (Body* b = FocusBody(_focus)) b->CalculateViewDistanceFromRadius(*this, size, space);
}

float View::Target::GetDistFromFocusSufrace(int space) const
{
    if (Body* b = FocusBody(_focus)) return b->CalculateViewDistanceFromRadius(*this, space);
    return _position.GetSize(space);
}

bool View::Target::GetDistFromFocusSufrace(MDist& distance) const
{
    distance.space(_position.space());
    distance.size(_position.size());
    // Unlike the overloads above, this one also finds a body through a group focus's created key
    // element. False tells the caller that distance is the plain length of the position.
    Element* e = _focus.GetElementOrCreatedGroupKeyElement();
    Body* b = e ? e->body() : nullptr;
    if (!b) return false;
    b->CalculateViewDistanceFromRadius(*this, distance);
    return true;
}

void View::Target::SetDistFromFocusSufrace(float size, int space)
{
    if (!std::isfinite(size)) return;
    _position.space(space);
    _position.size(size);
    // The size set so far counts from the centre, so the body's radius is added. It is asked for
    // after the position is set, since the body is handed this target, and converted because its
    // space may differ: size 2 in space 3 over a radius of 5000 in space 0 becomes 2 + 5 = 7 in
    // space 3.
    if (Body* b = FocusBody(_focus)) {
        float radiusSize = 0.0f;
        int radiusSpace = 0;
        b->CalculateViewRadiusFromViewTarget(*this, radiusSize, radiusSpace);
        _position.size(_position.size() + Metrics::ConvertSize(radiusSize, radiusSpace, _position.space()));
    }
}

float View::Target::GetLogDistFromFocusSufrace() const
{
    float size = 0.0f;
    int space = 0;
    GetDistFromFocusSufrace(size, space);
    // A distance is size times ten to the power of space, so size 5 in space 3 gives about 3.7.
    // Size 0 gives minus infinity and a negative size NaN; SetLogDistFromFocusSufrace ignores
    // both.
    return std::log10(size) + static_cast<float>(space);
}

void View::Target::SetLogDistFromFocusSufrace(float logDistance)
{
    // Beyond +-1000 decades no distance has a meaning; NaN changes nothing.
    if (!std::isfinite(logDistance) || std::fabs(logDistance) > 1000.0f) return;
    // Truncation goes toward zero, so the size lies between 0.1 and 10: 3.7 becomes space 3 and
    // size about 5.01, -2.3 becomes space -2 and size about 0.5. The limit above also keeps the
    // cast within int.
    const int space = static_cast<int>(std::trunc(logDistance));
    const float size = std::pow(10.0f, logDistance - static_cast<float>(space));
    SetDistFromFocusSufrace(size, space);
}

// ---- Text forms ---------------------------------------------------------------------------------

std::string View::Target::SerializeString() const
{
    // The form is focus||position||x|y|z||flag, with the rotation as Euler angles and the flag as
    // 1 or 0. The childs are not written.
    const Plat::Vector3 euler = rotation.eulerAngles();
    std::string text = _focus.SerializeString();
    text += kPieceJoin;
    text += _position.SerializeString();
    text += kPieceJoin;
    text += Plat::Format::General(euler.x);
    text += '|';
    text += Plat::Format::General(euler.y);
    text += '|';
    text += Plat::Format::General(euler.z);
    text += kPieceJoin;
    text += includeFocusRotation ? "1" : "0";
    return text;
}

void View::Target::DeserializeString(std::string_view text, View* view)
{
    if (text.empty()) {
        Plat::Log::Error("ViewTarget Deserialization Error");
        return;
    }
    std::vector<std::string_view> pieces;
    SplitKeepEmpty(text, kPieceJoin, pieces);
    // Checked before anything is assigned, so a wrong number of pieces leaves the target
    // untouched.
    if (pieces.size() != 4) {
        Plat::Log::Error("ViewTarget Deserialization Error : original string[" + std::string(text) + "] parsed count[" +
                         std::to_string(pieces.size()) + "]");
        return;
    }
    _focus.DeserializeString(pieces[0], view);
    _position.DeserializeString(pieces[1]);
    std::vector<std::string_view> angles;
    SplitKeepEmpty(pieces[2], "|", angles);
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Focus and position are already replaced here; bad angles leave only the rotation at its old
    // value, and the flag is still read. Angles past the third are ignored.
    if (angles.size() >= 3 && Plat::Format::TryParse(angles[0], x) && Plat::Format::TryParse(angles[1], y) &&
        Plat::Format::TryParse(angles[2], z) && std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) {
        rotation = Plat::Quaternion::Euler(x, y, z);
    } else {
        Plat::Log::Error("ViewTarget DeserializeValue Error");
    }
    includeFocusRotation = pieces[3] == "1";
}

std::string View::Target::ToString() const
{
    // For reading only: the angles are rounded to one decimal and includeFocusRotation is left
    // out, so the target cannot be restored from this text.
    const Plat::Vector3 e = rotation.eulerAngles();
    return "ViewTarget_Focus[" + _focus.SerializeString() + "]_Position[" + _position.SerializeString() +
           "]_Rotation[(" + Plat::Format::Fixed(e.x, 1) + ", " + Plat::Format::Fixed(e.y, 1) + ", " +
           Plat::Format::Fixed(e.z, 1) + ")]";
}

}  // namespace Caelix
