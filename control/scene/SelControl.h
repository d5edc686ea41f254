#pragma once
// CaelixControl::SelControl: the selection hub of the Control scene, the
// hub's `sel`. It mirrors what the pickers hold (the body picker of the
// solar-system root, the star and constellation pickers of the star lists)
// into one hovered and one selected object, a body outranking a star or a
// constellation; announces each change at once (changeOver or changeSel,
// then change) and once more after the frame (lateChangeOver,
// lateChangeSel, then one lateChange); turns a quick double press on empty
// sky (two presses under 0.3 s and 4 px apart, nothing hovered, no
// interface under the pointer) into onEmptyDoubleClick; and hands an object
// to the current view (FindObject through findObjectAction).
//
// The pickers' values are the sources. Until a picker attaches its own
// (SetBodySources, SetStarSources) the hub reads holders of its own, which
// anyone may write through origSelBody() and the like. A picker that goes
// away before the hub detaches with ResetBodySources / ResetStarSources.
//
// The per-frame steps compare a few pointers and allocate nothing. Main
// thread only; every event runs synchronously inside the write that causes
// it.

#include <functional>
#include <variant>

#include "control/scene/SolarBody.h"
#include "control/widgets/observable/ObjectValue.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace CaelixControl {

struct ConstellationInfo;
struct StarInfo;

// The observable holder of a constellation record (compared by identity),
// with the frame time of its last change.
using ConstValue = TimedObjectValue<const ConstellationInfo*>;

class SelControl : public Plat::Behaviour {
public:
    // Two presses make a double press when they are closer than this in
    // time (seconds) and in place (pixels).
    static constexpr float kDoublePressSeconds = 0.3f;
    static constexpr float kDoublePressPixels = 4.0f;

    // What FindObject hands on: a body, a star record or a constellation.
    using Target = std::variant<std::monostate, SolarBody*, const StarInfo*, const ConstellationInfo*>;
    // The holder of any object (kept for the scene; nothing reads it).
    using ObjectValue = TimedObjectValue<const void*>;
    using ObjectAction = std::function<void(const Target&)>;

    SelControl() = default;
    ~SelControl() override;

    // The mirrors.
    SolarBodyValue selBody;
    StarValue selStar;
    ConstValue selConst;
    SolarBodyValue overBody;
    StarValue overStar;
    ConstValue overConst;

    Plat::Event<> change;
    Plat::Event<> changeSel;
    Plat::Event<> changeOver;

    bool pointerDown = false;
    Plat::Vector2 pointerDownPosition;
    float pointerDownTime = -1.0f;
    Plat::Event<> onEmptyDoubleClick;

    // Hover and selection as last announced after a frame.
    Plat::Ref<SolarBody> lateOverBody;
    const StarInfo* lateOverStar = nullptr;
    const ConstellationInfo* lateOverConst = nullptr;
    Plat::Ref<SolarBody> lateSelBody;
    const StarInfo* lateSelStar = nullptr;
    const ConstellationInfo* lateSelConst = nullptr;
    Plat::Event<> lateChange;
    Plat::Event<> lateChangeSel;
    Plat::Event<> lateChangeOver;

    ObjectValue obj;
    // The current view's way of finding an object; set by the application
    // controller.
    ObjectAction findObjectAction;

    // The pickers' values (the sources).
    SolarBodyValue& origSelBody() { return *srcSelBody_; }
    StarValue& origSelStar() { return *srcSelStar_; }
    ConstValue& origSelConst() { return *srcSelConst_; }
    SolarBodyValue& origOverBody() { return *srcOverBody_; }
    StarValue& origOverStar() { return *srcOverStar_; }
    ConstValue& origOverConst() { return *srcOverConst_; }

    // A picker attaches its values; the mirrors follow them at once.
    void SetBodySources(SolarBodyValue& sel, SolarBodyValue& over);
    void SetStarSources(StarValue& sel, StarValue& over, ConstValue& constSel, ConstValue& constOver);
    // Back to the hub's own holders (empty).
    void ResetBodySources();
    void ResetStarSources();

    // Empties all six sources (selected body, hovered body, selected star,
    // hovered star, selected constellation, hovered constellation); the
    // mirrors follow through their change events.
    void ClearOverAndSel();
    // ClearOverAndSel, then the object to findObjectAction when one is set.
    void FindObject(const Target& target);
    void FindObject(SolarBody* body) { FindObject(Target{body}); }
    void FindObject(const StarInfo* star) { FindObject(Target{star}); }
    void FindObject(const ConstellationInfo* constellation) { FindObject(Target{constellation}); }

    // The double-press check of one frame (Update's work): the primary
    // button's state, the pointer position and the time of this frame.
    void CheckPointer(bool down, const Plat::Vector2& position, float time);
    // The after-frame announcement (LateUpdate's work).
    void AnnounceLate();

    // Whether an interface element lies under a screen point; the camera
    // set's interface ray cast unless replaced (tests).
    static std::function<bool(const Plat::Vector2&)>& OverInterfaceTest();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override { AnnounceLate(); }
    void OnDestroy() override;

private:
    void Subscribe(bool on);
    void UpdateOver();
    void UpdateSel();
    static void PlaySound(bool click);

    SolarBodyValue ownSelBody_;
    SolarBodyValue ownOverBody_;
    StarValue ownSelStar_;
    StarValue ownOverStar_;
    ConstValue ownSelConst_;
    ConstValue ownOverConst_;
    SolarBodyValue* srcSelBody_ = &ownSelBody_;
    SolarBodyValue* srcOverBody_ = &ownOverBody_;
    StarValue* srcSelStar_ = &ownSelStar_;
    StarValue* srcOverStar_ = &ownOverStar_;
    ConstValue* srcSelConst_ = &ownSelConst_;
    ConstValue* srcOverConst_ = &ownOverConst_;
    bool subscribed_ = false;
};

}  // namespace CaelixControl
