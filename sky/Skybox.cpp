/*
 * Decides from the attached packages and the camera distance whether the sky sphere replaces the
 * stars, and derives the near and far planes that enclose it.
 */
#include "sky/Skybox.h"

#include "engine/CaelixBundleExternal.h"
#include "platform/core/FieldList.h"

#include <algorithm>

namespace Caelix::Stars {

const MDist Skybox::ViewDistStarsMove{1.0f, 15};

bool Skybox::IsAvailable()
{
    for (auto& bundle : externalBundles)
        if (CaelixBundleExternal* b = bundle.get(); b && b->IsAvailable()) return true;
    return false;
}

bool Skybox::IsLoadedAndAttached()
{
    // Without this test an empty list, or one with only unavailable packages, would pass the loop
    // and count as loaded.
    if (externalBundles.empty() || !IsAvailable()) return false;
    for (auto& bundle : externalBundles) {
        CaelixBundleExternal* b = bundle.get();
        if (b && b->IsAvailable() && !b->IsLoadedAndAttached()) return false;
    }
    return true;
}

bool Skybox::IsSkyboxEnabledAndValid()
{
    return IsAvailable() && IsLoadedAndAttached() && enableElement &&
           viewPosition().GetSize(ViewDistStarsMove.space()) < ViewDistStarsMove.size();
}

bool Skybox::SphereNearFar(const MDist& distance, const MDist& radius, MDist& nearPlane, MDist& farPlane)
{
    // Both early returns come before any write, so the caller's planes stay as they were.
    if (distance.GetSize(ViewDistStarsMove.space()) > ViewDistStarsMove.size()) return false;
    const int space = radius.space();
    const float d = distance.GetSize(space);
    const float r = radius.size();
    if (d > r) return false;
    const float farSize = d + r * 1.7320508f;
    farPlane = MDist{farSize, space};
    // With r = 100 and d = 10 the planes are 47.7 and 183.2; with d = 60 the difference is
    // negative and near becomes 0.0233.
    nearPlane = MDist{std::max(r * 0.57735026f - d, farSize * 1e-4f), space};
    return true;
}

bool Skybox::UpdateViewNearFar(View& /*view*/) { return SphereNearFar(viewPosition(), radius(), viewNear, viewFar); }

void Skybox::Describe(Plat::FieldList& f) { Element::Describe(f); }

}  // namespace Caelix::Stars
