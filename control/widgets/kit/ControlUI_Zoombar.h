#pragma once
// The Control front end's zoom bar: one observable number (nominally 0..1)
// mirrored to and from a slider, an end button at each side, and a list of
// topics of which the one whose band holds the number is highlighted. The
// views drive it: they subscribe to `value` and to the slider's `drag`, push
// their camera's zoom through SetValueFromZoomTween after each frame's
// updates, fill the topics and may take over the end buttons.
//
// While the user holds the slider, code does not move it; when the user lets
// go it jumps to the number. The number is not clamped. Topic objects are
// pooled: cleared topics are deactivated, named "EmptyTopic" and reused
// first in, first out. Main thread only.

#include "control/widgets/observable/UI_StatsTween.h"
#include "control/widgets/observable/UI_Stats_Value.h"
#include "engine/base/ActionValue.h"
#include "platform/canvas/EventHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

#include <string>
#include <vector>

namespace Plat {
class FieldList;
class SceneObject;
class Slider;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class UI_Stats_Element;
class ControlUI_Zoombar_TopicList;

class ControlUI_Zoombar_Slider : public Plat::Behaviour,
                                 public Plat::IPointerDownHandler,
                                 public Plat::IPointerUpHandler,
                                 public Plat::IBeginDragHandler,
                                 public Plat::IEndDragHandler {
public:
    // True while the slider is pressed or dragged.
    UI_Stats_Value drag;

    Plat::Slider* slider();
    // The stats of the widget on the slider's handle, or null without one.
    UI_Stats* sliderHandleStats();
    void UpdateStats();

    void OnPointerDown(Plat::PointerEventData& e) override;
    void OnPointerUp(Plat::PointerEventData& e) override;
    void OnBeginDrag(Plat::PointerEventData& e) override;
    void OnEndDrag(Plat::PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    bool _down = false;
    bool _drag = false;
    Plat::Ref<Plat::Slider> _slider;
    Plat::Ref<UI_Stats_Element> handleElement_;
};

class ControlUI_Zoombar_Topic : public Plat::Behaviour {
public:
    Plat::Ref<Plat::TextComponent> topic;
    Plat::Color colorSel = Plat::Color::white;
    Plat::Color colorDef = Plat::Color::white;
    bool firstUpdateColor = true;
    std::string localizedPath;

    bool sel() const { return _sel; }
    void sel(bool s);
    void SetText(const std::string& text);
    void SetTextLocalized(const std::string& term);
    void UpdateLanguage();
    void UpdateColor();

    static void Describe(Plat::FieldList& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A topic named while its bar never showed follows the language too:
    // it leaves the language's event when it goes.
    void OnDestroy() override;

private:
    bool _sel = false;
};

class ControlUI_Zoombar : public Plat::Behaviour {
public:
    Plat::Ref<ControlUI_Zoombar_Slider> sliderControl;
    Plat::Ref<UI_Stats_Element> button0;
    Plat::Ref<UI_Stats_Element> button1;
    Plat::Event<> onClickButton0;
    Plat::Event<> onClickButton1;
    Plat::Ref<ControlUI_Zoombar_TopicList> topics;
    bool freeze = false;
    ActionValue<float> value{0.0f};

    // Keeps the number within the stretch the camera still has to travel.
    void SetValueFromZoomTween(float zoomAct, float zoomFinal);

    ~ControlUI_Zoombar() override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Wire();
    void NumberToSlider();
    void SliderToNumber(float v);
    void DragChange();
    void TopicUpdate();
    void Button0();
    void Button1();
    void Unwire();
    bool wired_ = false;
    Plat::Ref<ControlUI_Zoombar_Slider> wiredSlider_;
    Plat::Ref<Plat::Slider> wiredUiSlider_;
    Plat::Ref<UI_Stats_Element> wiredButton0_, wiredButton1_;
};

class ControlUI_Zoombar_TopicList : public Plat::Behaviour {
public:
    Plat::Ref<ControlUI_Zoombar_Topic> topicProtoform;
    std::vector<Plat::Ref<ControlUI_Zoombar_Topic>> topics;
    std::vector<Plat::Ref<ControlUI_Zoombar_Topic>> topicsPool;

    float spacing() const;
    void spacing(float s);
    ControlUI_Zoombar_Topic* AddTopic(const std::string& text);
    ControlUI_Zoombar_Topic* AddTopicLocalized(const std::string& term);
    void ClearTopics();
    void MasterClearTopics();
    void UpdateValue(const ControlUI_Zoombar& bar);

private:
    ControlUI_Zoombar_Topic* AddCommon();
};

// The topic whose band holds `value` among `count` equal bands (index from
// 0; the first also below 0, the last also at 1 and above); -1 for none.
int ZoombarTopicIndex(float value, int count);

}  // namespace CaelixControl
