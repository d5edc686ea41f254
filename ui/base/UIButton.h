#pragma once
// Caelix::UI::UIButton: the interface's button. It turns the canvas's
// pointer events into three observable states (over, down, sel), fires
// onClick on a completed click (or on the press, or never, by clickType),
// can toggle or hold a selection, colours its state objects (images, else
// texts) from the over and selected states with an optional eased hover,
// and asks for the button sounds (InterfaceSounds).
//
// Events: enter sets over (with enableOver), exit clears it; a press sets
// down (with enableDown) and, with enableSel and selOnDown, sel; the
// release clears down, and sel when selOnDown; a click (the release on the
// button, which comes after the release) runs ClickTrigger when clickType
// is Click. ClickTrigger inverts sel (with enableSel and selOnClick), runs
// the handlers and plays the click sound.
// Colours are brought up to date after each frame's updates
// (UpdateStatObjects). A button enabled under a resting pointer shows
// itself hovered after that frame's updates. Main thread only.

#include "engine/base/CaelixActionValue.h"
#include "platform/canvas/EventHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "ui/base/BoolValueTween.h"
#include "ui/base/EaseOne.h"

#include <memory>
#include <vector>

namespace Plat {
class FieldList;
class SceneObject;
}  // namespace Plat

namespace Caelix::UI {

class UIButton : public Plat::Behaviour,
                 public Plat::IPointerEnterHandler,
                 public Plat::IPointerExitHandler,
                 public Plat::IPointerDownHandler,
                 public Plat::IPointerUpHandler,
                 public Plat::IPointerClickHandler {
public:
    enum class ClickType { None = 0, Click = 1, Down = 2 };

    struct StatsTween {
        bool enable = false;
        EaseOne::Ease easeIn = EaseOne::Ease::Linear;
        EaseOne::Ease easeOut = EaseOne::Ease::OutSine;
        float durationIn = 0.2f;
        float durationOut = 0.2f;
        // Made on the first step, bound to the over state.
        std::unique_ptr<BoolValueTween> tween;
        float v() const { return enable && tween ? tween->v() : 0.0f; }
        // Steps the tween (made bound to `value` on the first call); the eased value.
        float Frame(ActionValue<bool>& value);
        void GotoAndStop(bool on)
        {
            if (tween) tween->GotoAndStop(on);
        }
    };

    enum class StatType { None = 0, OverOnly = 1, SelOnly = 2, OverAndSelSame = 3, SelThenOver = 4, OverThenSel = 5 };

    struct StatObject {
        Plat::Ref<Plat::SceneObject> statObject;
        StatType statType = StatType::None;
        Plat::Color colorBase = Plat::Color::white;
        Plat::Color colorStat1 = Plat::Color::white;
        Plat::Color colorStat2 = Plat::Color::white;

        Plat::Color GetColor() const { return GetColor(statObject.get()); }
        void SetColor(Plat::Color c) const { SetColor(statObject.get(), c); }
        void ResetBaseColor() { colorBase = GetColor(); }
        // The colour for the states (0..1 each), written to the object.
        void UpdateStats(float vOver, float vSel) const;
        Plat::Color ColorFor(float vOver, float vSel) const;
        // The image's colour, else the text's, else white.
        static Plat::Color GetColor(const Plat::SceneObject* object);
        static void SetColor(Plat::SceneObject* object, Plat::Color c);
    };

    bool enableSel = false;
    bool enableDown = false;
    bool enableOver = true;
    bool selOnClick = true;
    bool selOnDown = true;
    ClickType clickType = ClickType::Click;
    StatsTween overTween;
    bool enableAudio = true;
    bool enableAudioClick = true;
    bool enableAudioOver = true;
    bool enableAudioOut = false;
    std::vector<StatObject> statObjects;
    Plat::Event<> onClick;

    // The hover tween is subscribed to over_: it goes first.
    ~UIButton() override { overTween.tween.reset(); }

    ActionValue<bool>& over() { return over_; }
    ActionValue<bool>& down() { return down_; }
    ActionValue<bool>& sel() { return sel_; }
    float overPercent() const;

    virtual void ClickTrigger();
    void UpdateStatObjects();
    void ResetStatBaseColors();

    void OnPointerEnter(Plat::PointerEventData& e) override;
    void OnPointerExit(Plat::PointerEventData& e) override;
    void OnPointerDown(Plat::PointerEventData& e) override;
    void OnPointerUp(Plat::PointerEventData& e) override;
    void OnPointerClick(Plat::PointerEventData& e) override;

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void PlayOverOutSound();

private:
    ActionValue<bool> over_{false};
    ActionValue<bool> down_{false};
    ActionValue<bool> sel_{false};
    bool pointerCheckPending_ = false;
};

}  // namespace Caelix::UI
