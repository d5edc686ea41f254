/*
 * Turns pointer input on the sky into the hovered, pressed and selected constellation ids.
 * FinalizeView finds the constellation under the pointer ray and reports a hit on the star group;
 * FinalizeStats combines that id with the group's pointer states. An id of -1 means none.
 */
#include "sky/ConstellationsControl.h"

#include "engine/ElementTarget.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/Time.h"
#include "sky/StarsData.h"

namespace Caelix::Stars {

bool ConstellationsControl::IsTargetConstellation(const Element::Target& target) const
{
    return starsGroup && target.dataType == Element::Target::Type::Element && target.element.get() == starsGroup.get();
}

void ConstellationsControl::FinalizeStats()
{
    const long long frame = static_cast<long long>(Plat::Time::frameCount());
    // Several line elements call this in one frame; a second pass would work on ids already
    // advanced.
    if (finalizeStatsFrame == frame) return;
    finalizeStatsFrame = frame;
    View* view = starsGroup ? starsGroup->view.get() : nullptr;
    PointerEvents* events = view ? view->pointerEvents.get() : nullptr;
    if (!view || !events) {
        constellationIDOver = constellationIDDown = constellationIDSel = -1;
        return;
    }
    const bool over = IsTargetConstellation(events->GetElementOver());
    const bool down = IsTargetConstellation(events->GetElementDown());
    const bool sel = IsTargetConstellation(events->GetElementSel());
    const bool click = IsTargetConstellation(events->GetElementClick());
    const int d = constellationIDDown;
    const int p = pointerConstellationID;

    if (over)
        constellationIDOver = (down && d != -1) ? d : p;
    else
        constellationIDOver = down ? d : -1;

    if (!sel)
        constellationIDSel = -1;
    else if (click)
        constellationIDSel = d;

    if (down) {
        // Latched once per press, so dragging does not change it.
        if (d == -1) constellationIDDown = over ? p : -1;
    } else {
        constellationIDDown = -1;
    }
}

void ConstellationsControl::FinalizeView(bool pointerModeConstellation)
{
    pointerConstellationID = -1;
    View* view = starsGroup ? starsGroup->view.get() : nullptr;
    PointerEvents* events = view ? view->pointerEvents.get() : nullptr;
    if (!view || !events || !pointerModeConstellation || !events->listeningElements) return;
    // Undoes the group's view rotation to get the ray in catalogue axes.
    const Plat::Vector3 local = Plat::Quaternion::Inverse(starsGroup->viewRotation()) * events->positionRay;
    pointerConstellationID = data.FindConstellationIDFromRaDe(StarsData::ConvertPosition3DToRaDe(local));
    events->ProcessElementHit(starsGroup.get(), 0.5f);
}

}  // namespace Caelix::Stars
