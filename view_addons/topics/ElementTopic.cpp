/*
 * Places, scales and fills one text label from its target fields. A family sets the target
 * position, distance, radius and alignment first; placement then moves the transform, and scaling
 * reads the moved transform back. The text component, looked up on demand, is shared by the naming
 * and alignment steps.
 */
#include "view_addons/topics/ElementTopic.h"

#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "sky/DSO.h"
#include "view_addons/topics/ElementTopicGeneric.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/text/TextComponent.h"
#include "view_addons/topics/ScreenTopicsAddon.h"

namespace Caelix::ViewAddons::ScreenTopics {

// The label lists compare this count with the one they last saw; a change makes them check their
// cached label pointers again.
ElementTopic::~ElementTopic() { ++destroyedCount_; }

Plat::TextComponent* ElementTopic::text()
{
    // The first call replaces whatever `_text` held; later calls search again only while the
    // reference is empty.
    if (!textLookedUp_ || !_text) {
        textLookedUp_ = true;
        _text = GetComponent<Plat::TextComponent>();
    }
    return _text.get();
}

std::string ElementTopic::EscapeRichText(std::string_view plain)
{
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        out.push_back(c);
        // "<b>" becomes '<', the three bytes of U+200B, then "b>". Working by bytes is enough, as
        // '<' never occurs inside a multi-byte UTF-8 character.
        if (c == '<') out += "\xE2\x80\x8B";  // U+200B ZERO WIDTH SPACE
    }
    return out;
}

void ElementTopic::SetPlainText(std::string_view plain)
{
    Plat::TextComponent* t = text();
    if (!t) return;
    std::string escaped = EscapeRichText(plain);
    // The component holds the escaped form, so comparing the plain name would set any name with
    // '<' again each time.
    if (t->text() != escaped) t->text(escaped);
}

void ElementTopic::ApplyAlignToText(Plat::TextComponent& text, Align align)
{
    Plat::Vector2 pivot{0.5f, 0.5f};
    if (align == Align::Top) pivot.y = 0.0f;
    if (align == Align::Bottom) pivot.y = 1.0f;
    if (text.pivot() != pivot) text.pivot(pivot);
    if (text.alignment() != Plat::TextAlignment::Center) text.alignment(Plat::TextAlignment::Center);
}

float ElementTopic::GetMinOffset(View& view, float distance)
{
    float offset = view.hitScreenPercent * view.camera().tan * distance;
    if (View::IsStereoOn()) offset *= 0.1f;
    return offset;
}

float ElementTopic::GetTopicScaleSizeOne(const Plat::Vector3& position)
{
    if (!view) return 0.0f;
    const float t = view->camera().tan;
    if (View::IsStereoOn()) return 2.0f * t * position.magnitude();
    return 2.0f * t * position.z;
}

Plat::Vector3 ElementTopic::AlignDirection() const
{
    Plat::Vector3 direction = align == Align::Top ? Plat::Vector3{0.0f, 1.0f, 0.0f} : Plat::Vector3{0.0f, -1.0f, 0.0f};
    if (View::IsStereoOn()) {
        // Must run before `vrRotationInv` is read, so that the turn is current.
        ScreenTopicsAddon::UpdateVRCameraVectors();
        direction = ScreenTopicsAddon::vrRotationInv * direction;
    }
    return direction;
}

// The family pass repeats this arithmetic in Place and WriteBack for label types that don't
// override it, so a change here must be made there too.
void ElementTopic::UpdatePositionAndScaleFromTarget()
{
    Plat::TextComponent* t = text();
    if (align == Align::Center) {
        transform().localPosition(targetPosition);
        if (t) ApplyAlignToText(*t, align);
    } else if (align == Align::Top || align == Align::Bottom) {
        float offset = view ? GetMinOffset(*view, targetDistance) : 0.0f;
        if (targetRadius > offset && PointerEvents::IsDistanceValidForStats(targetDistance, targetRadius))
            offset = targetRadius;
        transform().localPosition(targetPosition + AlignDirection() * offset);
        if (t) ApplyAlignToText(*t, align);
    }
    // Comes last because the scale depends on the position just set.
    UpdateScaleFromPosition();
}

void ElementTopic::UpdateScaleFromPosition()
{
    // With `baseScale` 0.02, tan 0.5 and z 10, the visible height is 10 and the scale 0.2.
    const float s = baseScale * GetTopicScaleSizeOne(transform().position());
    transform().localScale({s, s, s});
}

std::string TopicIDText(Body* body) { return body ? body->id : std::string(); }
std::string TopicIDText(DeepSpace::DSO* dso) { return dso ? dso->sceneObject().name : std::string(); }

void ElementTopic::Describe(Plat::FieldList& f)
{
    f.Add("_text", &ElementTopic::_text);
    f.Add("baseScale", &ElementTopic::baseScale);
    f.Enum("align", &ElementTopic::align, {{"Center", Align::Center}, {"Top", Align::Top}, {"Bottom", Align::Bottom}});
}

}  // namespace Caelix::ViewAddons::ScreenTopics
