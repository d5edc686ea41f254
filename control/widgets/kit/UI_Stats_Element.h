#pragma once
// UI_Stats_Element: the Control front end's pressable widget. It turns the
// canvas's pointer events into the over, down and sel booleans of its
// UI_Stats and into one onClick event (fired on the click, press and release
// on the same widget, or on the press itself, by onClickType).
//
// An inactive widget (object inactive or component disabled) ignores enter,
// press and release and refuses clicks; an exit still clears over. The
// pointer handlers are wired on the widget's first frame (CreateEvents);
// events that come earlier are ignored. `overElement` remembers, for the
// whole program, the widget the pointer last entered and has not left; a
// widget hidden under the pointer and shown again shows hover at once and
// checks the pointer at the end of that frame's updates. Main thread only.
//
// UI_Stats_Element_Tween adds eased followers of the three booleans
// (statsTween) that jump to their ends whenever the widget is enabled or
// disabled, so a widget never reappears half faded.

#include "control/widgets/observable/UI_StatsTween.h"
#include "control/widgets/observable/UI_Stats_Value.h"
#include "platform/canvas/EventHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <memory>

namespace CaelixControl {

class UI_Stats_Element : public Plat::Behaviour,
                         public Plat::IPointerEnterHandler,
                         public Plat::IPointerExitHandler,
                         public Plat::IPointerDownHandler,
                         public Plat::IPointerUpHandler,
                         public Plat::IPointerClickHandler {
public:
    enum class OnClickType { OnClick = 0, OnPointerDown = 1 };

    Plat::Event<> onClick;
    bool clearStatsOnDisable = true;
    OnClickType onClickType = OnClickType::OnClick;

    ~UI_Stats_Element() override;

    UI_Stats& stats();
    // The widget the pointer last entered and has not yet left, or null.
    static UI_Stats_Element* overElement();
    static void overElement(UI_Stats_Element* element);

    // Wires the pointer handlers (run by the first-frame hook).
    virtual void CreateEvents();
    // Performs a click: refused while inactive; toggles sel when selectable;
    // fires onClick. Code may call it to click the widget.
    virtual void ClickTrigger();
    bool eventsCreated() const { return eventsCreated_; }

    void OnPointerEnter(Plat::PointerEventData& e) override;
    void OnPointerExit(Plat::PointerEventData& e) override;
    void OnPointerDown(Plat::PointerEventData& e) override;
    void OnPointerUp(Plat::PointerEventData& e) override;
    void OnPointerClick(Plat::PointerEventData& e) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // The end-of-frame pointer check begun by the enable hook.
    void TimedPointerCheck();

private:
    std::unique_ptr<UI_Stats> _stats;
    bool eventsCreated_ = false;
    bool pointerCheckPending_ = false;
};

class UI_Stats_Element_Tween : public UI_Stats_Element {
public:
    UI_StatsTween& statsTween();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<UI_StatsTween> _statsTween;
};

// Keeps a set of observable booleans equal to a master value: enabling
// copies the master into every member, and while enabled a change of one
// member is written into all the others.
class UI_Stats_ValueManager : public Plat::Behaviour {
public:
    UI_Stats_Value* master = nullptr;
    std::vector<UI_Stats_Value*> all;

    virtual void UpdateFromValue(UI_Stats_Value* value);
    virtual void Register();
    virtual void Unregister();
    std::size_t registeredCount() const { return RegisteredStats.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<UI_Stats_Value*> RegisteredStats;
    std::vector<Plat::Event<>::Handler> RegisteredUpdates;
};

// Two mirrored sets: values1 follow the master, values0 its inverse. A
// change on either side keeps that relation: the own side takes the new
// value, the other side its inverse. While one change is being spread the
// manager ignores the changes it causes itself, so the two sides never set
// each other back and forth.
class UI_Stats_ValueManager_2Switch : public UI_Stats_ValueManager {
public:
    std::vector<UI_Stats_Value*> values0;
    std::vector<UI_Stats_Value*> values1;

    void UpdateFromValue(UI_Stats_Value* value) override;
    void Register() override;

private:
    bool updating_ = false;
};

}  // namespace CaelixControl
