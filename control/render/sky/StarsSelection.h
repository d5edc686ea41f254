#pragma once
// CaelixControl::StarsSelection: picks stars and constellations in the
// Control front end's sky. Each frame, while any pick or hover switch is on
// (or something is selected, or priority stars are set), it finds the star
// nearest to the pointer on screen, first among the priority stars and then
// among the drawn stars of the pick list (StarsList::StarKeysIndi up to the
// star count limit); a tap (press and release within half the pick radius)
// applies what the switches allow to `starSel` and `constSel`. A tap on
// empty sky clears the star selection and, with constellations selectable,
// selects the constellation of the nearest star in front of the camera.
//
// The pick radius is 0.2 inch: the display's density times 0.2, with 96 dpi
// for a display that reports none. Stars more than about 66 degrees off
// the viewing axis are skipped, and the Sun unless the star field shows it.
// The pointer over the interface leaves everything as it is. Main thread
// only; nothing is allocated per frame.

#include "control/render/sky/StarsList.h"
#include "control/widgets/observable/ObjectValue.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Plat {
class Camera;
}

namespace CaelixControl {

// The hovered or selected constellation (identity of the record).
using ConstValue = TimedObjectValue<const ConstellationInfo*>;

class StarsSelection : public Plat::Behaviour {
public:
    // The camera and pointer a search looks through (the hub's star camera
    // and the pointer when unset; tests and other views may set them).
    struct Result {
        const StarInfo* star = nullptr;
        const ConstellationInfo* constellation = nullptr;
    };

    StarsSelection() = default;
    ~StarsSelection() override = default;

    bool selectable = false;
    bool hoverable = false;
    bool selectableConst = false;
    bool hoverableConst = false;
    StarValue starOver;
    StarValue starSel;
    ConstValue constOver;
    ConstValue constSel;
    bool pointerDown = false;
    Plat::Vector3 pointerDownPosition;
    Plat::Vector2 pointerPosition;
    Plat::Vector2 pointerPositionLast;
    std::vector<int> prioritizeStars;
    bool prioritizeStarsAreHoverable = true;
    bool prioritizeStarsAreSelectable = true;

    // Nothing selected or hovered; every switch off (a view's reset).
    void ClearDefaults();

    // The pick radius in pixels (0.2 inch) and the drag limit (half of it).
    static float minDistOver();
    static float minDistMoved() { return minDistOver() * 0.5f; }
    // For a display of `dpi` (0 or not finite: 96).
    static float PickRadiusForDpi(float dpi);

    // The nearest star to the pointer over `keys` (in order; the first of
    // equals wins) and its constellation; the star is none beyond the pick
    // radius, the constellation stays.
    Result FindNearestPointerStar(const std::vector<int>& keys) const;
    // The same over the first `limit` keys of the pick list (all when the
    // limit is not between 0 and its length).
    Result FindNearestPointerStar(int limit) const;

    // The pointer step with a given pointer state (the frame's step reads
    // the pointer, then runs this).
    void PointerStep(const Plat::Vector2& position, bool down, bool overUI);

    // The camera searches use; null: the hub's star camera.
    Plat::Camera* searchCamera = nullptr;

protected:
    void Update() override;

private:
    Result Search(const int* keys, std::size_t count) const;
    Plat::Camera* SearchCamera() const;
    bool SunShown() const;
    bool AnySwitch() const { return selectable || hoverable || selectableConst || hoverableConst; }
};

}  // namespace CaelixControl
