/*
 * Gives one body's label its text, place and scale through overrides that the label family calls
 * for each label on an update. The position step has to run before the placement step, because it
 * stores targetPosition and targetDistance, which placement reads to push the label off the body.
 * Once the body reference reads null, the name and the target position stay as last set.
 */
#include "view_addons/topics/BodyTopic.h"

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "view_addons/topics/ScreenTopicsAddon.h"

#include <cmath>

namespace Caelix::ViewAddons::ScreenTopics {

void BodyTopic::UpdateTargetName()
{
    Body* b = body.get();
    if (!b) return;
    // The Sun as a body of the scene (not a catalogue key child) is named
    // by its term, as the catalogue names its star 0.
    if (b->type == Body::BodyType::Star && b->id == "sun" && !b->keyElementGroup) {
        std::string name;
        // A missing or empty term falls back to the body's own localized name.
        if (!Plat::Localization::Instance().TryGetTranslation("objects/list/sun", name) || name.empty())
            name = b->GetLocalizedName();
        SetPlainText(name);
        return;
    }
    if (b->type == Body::BodyType::Star && view && view->elementsAll.starsGroup) {
        SetPlainText(view->elementsAll.starsGroup->stars.data.GetStarNameCombinedBasedOnDistance(*b));
        return;
    }
    SetPlainText(b->GetLocalizedName());
}

void BodyTopic::UpdateTargetPosition()
{
    Body* b = body.get();
    if (!b) return;
    // An attached body gives its scene position directly. For an unattached one the position is
    // worked out into the shared scratch and negated, so the scratch holds a result only until the
    // next such label is placed.
    if (b->view) {
        targetPosition = b->transformPosition();
    } else if (view) {
        view->target().FindElementViewPositonAndRotation(b->selfTarget(), viewPosition, std::nan(""));
        targetPosition = -viewPosition.GetVector(viewPosition.space());
    }
    targetDistance = targetPosition.magnitude();
}

void BodyTopic::UpdatePositionAndScaleFromTarget()
{
    const float offset = view ? GetMinOffset(*view, targetDistance) : 0.0f;
    Plat::Vector3 v = AlignDirection() * offset;
    Body* b = body.get();
    if (b && b->modelPlanet && b->view &&
        (b->displayType() == Body::DisplayType::Model || b->displayType() == Body::DisplayType::ModelAndParticle)) {
        Plat::Vector3 edge;
        if (b->GetNearestPointOnEdgeFromRay(targetPosition + v, edge)) {
            v = edge - targetPosition;
            const float length = v.magnitude();
            // Keeps the label at least offset away from the target position. With offset 2, a rim
            // point 0.5 away is stretched by 4 to distance 2, while one 5 away is left alone. A
            // zero length has no direction and would divide by zero, so the alignment direction
            // stands in.
            if (length < offset) v = length > 0.0f ? v * (offset / length) : AlignDirection() * offset;
        }
    }
    if (Plat::TextComponent* t = text()) ApplyAlignToText(*t, align);
    const Plat::Vector3 local = targetPosition + v;
    transform().localPosition(local);
    if (View::IsStereoOn())
        transform().localRotation(Plat::Quaternion::LookRotation(local, ScreenTopicsAddon::vrRotationUpInv));
    else
        transform().localRotation(Plat::Quaternion::identity);
    UpdateScaleFromPosition();
}

void BodyTopic::OnEnable()
{
    if (debugActive) Plat::Log::Info("BodyTopic [{}] enabled [{}]", sceneObject().name, Plat::Time::frameCount());
}

void BodyTopic::OnDisable()
{
    if (debugActive) Plat::Log::Info("BodyTopic [{}] disabled [{}]", sceneObject().name, Plat::Time::frameCount());
}

void BodyTopic::Describe(Plat::FieldList& f)
{
    ElementTopic::Describe(f);
    f.Add("debugActive", &BodyTopic::debugActive);
}

}  // namespace Caelix::ViewAddons::ScreenTopics
