/*
 * Turns the pointer's position and button state into star and constellation selections. Update
 * reads the mouse or the first touch and passes it to PointerStep, which looks for the nearest
 * star and changes a selection only when a tap is released. Both forms of FindNearestPointerStar
 * end in Search and differ just in the keys they hand over. Results are pointers into the
 * StarsList vectors, so a result or a selection holds only while those vectors keep their storage.
 */
#include "control/render/sky/StarsSelection.h"

#include "control/render/sky/SCStars.h"
#include "control/render/sky/StarsParticles.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CaelixControl {

namespace {
// Stars whose direction from the camera makes a dot product below this with
// the viewing axis (about 66 degrees off it) are not looked at.
constexpr float kInFront = 0.4f;
constexpr float kPickInches = 0.2f;
constexpr float kNoDensityDpi = 96.0f;
}  // namespace

// The priority stars and their two switches are left alone, so those stars can still be picked
// after a reset.
void StarsSelection::ClearDefaults()
{
    starOver.v(nullptr);
    starSel.v(nullptr);
    constOver.v(nullptr);
    constSel.v(nullptr);
    selectable = hoverable = selectableConst = hoverableConst = false;
}

float StarsSelection::PickRadiusForDpi(float dpi)
{
    // The negated comparison catches zero and negative values, and isfinite catches NaN and
    // infinity. A density of 160 gives 32 pixels; 0 falls back to 96 and gives 19.2.
    if (!std::isfinite(dpi) || !(dpi > 0.0f)) dpi = kNoDensityDpi;
    return dpi * kPickInches;
}

float StarsSelection::minDistOver()
{
    // The density is read once, on the first call, and the radius is kept from then on;
    // minDistMoved is derived from the same value.
    static const float radius = PickRadiusForDpi(Plat::Screen::dpi());
    return radius;
}

Plat::Camera* StarsSelection::SearchCamera() const
{
    // A camera set by the caller wins over the hub's. With neither, the null return makes Search
    // give an empty result.
    if (searchCamera) return searchCamera;
    if (Control::A && Control::A->camera) return Control::A->camera->Camera_Stars.get();
    return nullptr;
}

bool StarsSelection::SunShown() const
{
    if (!Control::A || !Control::A->stars) return false;
    const StarsParticles* p = Control::A->stars->particles.get();
    return p && p->showSun;
}

StarsSelection::Result StarsSelection::Search(const int* keys, std::size_t count) const
{
    Result best;
    const Plat::Camera* cam = SearchCamera();
    const std::vector<StarInfo>& stars = StarsList::Stars();
    const std::vector<ConstellationInfo>& cons = StarsList::Constellations();
    if (!cam || count == 0) return best;
    const Plat::Vector3 origin = cam->transform().position();
    const Plat::Vector3 forward = cam->transform().forward();
    const bool sun = SunShown();
    float bestDist = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < count; ++i) {
        const int key = keys[i];
        // Keys come from callers' lists and may lie outside the star list; such keys are skipped,
        // not reported.
        if (key < 0 || key >= static_cast<int>(stars.size())) continue;
        if (key == 0 && !sun) continue;
        const StarInfo& s = stars[static_cast<std::size_t>(key)];
        const Plat::Vector3 dir = (s.Pos3D - origin).normalized();
        // Besides narrowing the search, this drops stars behind the camera, whose projection could
        // otherwise land near the pointer.
        if (Plat::Vector3::Dot(dir, forward) < kInFront) continue;
        const Plat::Vector3 p = cam->WorldToScreenPoint(s.Pos3D);
        const float dx = p.x - pointerPosition.x;
        const float dy = p.y - pointerPosition.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < bestDist) {
            bestDist = d;
            best.star = &s;
            // A star whose ID_Con lies outside the constellation list has no constellation. This
            // also overwrites the one kept from a farther star.
            best.constellation = s.ID_Con >= 0 && s.ID_Con < static_cast<int>(cons.size())
                                     ? &cons[static_cast<std::size_t>(s.ID_Con)]
                                     : nullptr;
        }
    }
    // Only the star is dropped, so a tap on empty sky can still pick a constellation. If no key
    // passed the checks, bestDist is still the largest float and both pointers are null.
    if (bestDist > minDistOver()) best.star = nullptr;
    return best;
}

StarsSelection::Result StarsSelection::FindNearestPointerStar(const std::vector<int>& keys) const
{
    return Search(keys.data(), keys.size());
}

StarsSelection::Result StarsSelection::FindNearestPointerStar(int limit) const
{
    const std::vector<int>& keys = StarsList::StarKeysIndi();
    std::size_t n = keys.size();
    // The sign is tested before the cast, since a negative limit would turn into a huge unsigned
    // number.
    if (limit > 0 && static_cast<std::size_t>(limit) < keys.size()) n = static_cast<std::size_t>(limit);
    return Search(keys.data(), n);
}

void StarsSelection::PointerStep(const Plat::Vector2& position, bool down, bool overUI)
{
    // The pointer state is recorded even over the interface. A button already held there is
    // therefore not taken for a new press when the pointer moves off it.
    pointerPositionLast = pointerPosition;
    pointerPosition = position;
    const bool wasDown = pointerDown;
    pointerDown = down;
    if (overUI) return;

    const bool somethingSelected = starSel.v() != nullptr || constSel.v() != nullptr;
    const bool interaction = AnySwitch() || somethingSelected;
    const bool priority = (prioritizeStarsAreSelectable || prioritizeStarsAreHoverable) && !prioritizeStars.empty();
    Result found;
    if (interaction || priority) {
        // An empty priority list gives an empty result, and the wider search follows. That search
        // runs only when a switch is on or something is selected; priority stars alone do not
        // start it.
        found = FindNearestPointerStar(prioritizeStars);
        if (!found.star && interaction) found = FindNearestPointerStar(StarsList::LimitCount().v());
    }
    const StarInfo* star = found.star;
    const bool inPriority =
        star && std::find(prioritizeStars.begin(), prioritizeStars.end(), star->key) != prioritizeStars.end();
    // The star already selected counts as selectable even with the switches off, so tapping it
    // again does not clear it.
    const bool starSelectable =
        star && (selectable || star == starSel.v() || (prioritizeStarsAreSelectable && inPriority));
    const ConstellationInfo* con = found.constellation;
    // A constellation that may not be picked becomes null, and a tap then clears constSel; the one
    // already selected passes and stays.
    if (con && !(selectableConst || con == constSel.v())) con = nullptr;

    if (down != wasDown) {
        if (down) {
            pointerDownPosition = Plat::Vector3{pointerPosition.x, pointerPosition.y, 0.0f};
        } else {
            const float dx = pointerPosition.x - pointerDownPosition.x;
            const float dy = pointerPosition.y - pointerDownPosition.y;
            // Tells a tap from a drag. With a limit of 9.6 pixels (96 dpi), a press at (100, 100)
            // released at (103, 104) moved 5 and is a tap; released at (106, 108) it moved 10, and
            // both selections stay as they were.
            if (std::sqrt(dx * dx + dy * dy) < minDistMoved()) {
                const float now = Plat::Time::time();
                // What another part selected earlier in this frame stays.
                if (starSel.time != now) starSel.v(starSelectable ? star : nullptr);
                if (constSel.time != now) constSel.v(con);
            }
        }
    }
}

void StarsSelection::Update()
{
    Plat::Vector2 position = Plat::Input::mousePosition();
    bool down = Plat::Input::GetMouseButton(0);
    // Touches take precedence over the mouse, and the pointer counts as down for as long as at
    // least one finger is on the screen.
    if (Plat::Input::touchCount() > 0) {
        position = Plat::Input::GetTouch(0).position;
        down = true;
    }
    PointerStep(position, down, CameraControl::ScreenOverUI(position));
}

}  // namespace CaelixControl
