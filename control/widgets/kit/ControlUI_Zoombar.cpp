/*
 * Keeps a number, a slider and a topic list in step through change events. A slider move enters by
 * SliderToNumber, sets `value`, and the change then reaches NumberToSlider and TopicUpdate; a
 * number set by code takes the same second half. Two guards break the circle: `freeze` mutes the
 * slider's echo, and the held state keeps code from moving a slider under the user's finger. The
 * bar remembers which parts it subscribed to, so they can be released after the public references
 * change.
 */
#include "control/widgets/kit/ControlUI_Zoombar.h"

#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/Slider.h"
#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

namespace CaelixControl {

// ---- slider ----

Plat::Slider* ControlUI_Zoombar_Slider::slider()
{
    if (!_slider) _slider = GetComponent<Plat::Slider>();
    return _slider.get();
}

UI_Stats* ControlUI_Zoombar_Slider::sliderHandleStats()
{
    // Goes through the slider's handle, and is tried again on later calls until an element is
    // found.
    if (!handleElement_) {
        Plat::Slider* s = slider();
        if (s && s->handleRect) handleElement_ = s->handleRect->sceneObject().GetComponent<UI_Stats_Element>();
    }
    UI_Stats_Element* e = handleElement_.get();
    return e ? &e->stats() : nullptr;
}

// Press and drag end in separate events, so either one counts as holding. If the pointer goes up
// while _drag is still true, `drag` stays true until OnEndDrag.
void ControlUI_Zoombar_Slider::UpdateStats()
{
    const bool held = _drag || _down;
    drag.v(held);
    if (UI_Stats* s = sliderHandleStats()) s->sel.v(held);
}

void ControlUI_Zoombar_Slider::OnPointerDown(Plat::PointerEventData&)
{
    _down = true;
    UpdateStats();
}

void ControlUI_Zoombar_Slider::OnPointerUp(Plat::PointerEventData&)
{
    _down = false;
    UpdateStats();
}

void ControlUI_Zoombar_Slider::OnBeginDrag(Plat::PointerEventData&)
{
    _drag = true;
    UpdateStats();
}

void ControlUI_Zoombar_Slider::OnEndDrag(Plat::PointerEventData&)
{
    _drag = false;
    UpdateStats();
}

// A slider disabled while held may get no release event; a `drag` left true would stop
// NumberToSlider from moving it again.
void ControlUI_Zoombar_Slider::OnDisable()
{
    _down = false;
    _drag = false;
    UpdateStats();
}

// ---- topic ----

void ControlUI_Zoombar_Topic::Awake() { UpdateColor(); }

void ControlUI_Zoombar_Topic::sel(bool s)
{
    if (s == _sel) return;
    _sel = s;
    UpdateColor();
}

void ControlUI_Zoombar_Topic::UpdateColor()
{
    Plat::TextComponent* t = topic.get();
    if (!t) return;
    // The text's own colour is taken as the default once, before this class first writes a colour.
    // Later calls must not read it again, or the highlight colour could become the default.
    // Without a text component the flag stays set and the capture waits.
    if (firstUpdateColor) {
        colorDef = t->color();
        firstUpdateColor = false;
    }
    t->color(_sel ? colorSel : colorDef);
}

void ControlUI_Zoombar_Topic::SetText(const std::string& text)
{
    // An empty path marks the text as literal: UpdateLanguage and OnEnable then leave it alone.
    localizedPath.clear();
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &ControlUI_Zoombar_Topic::UpdateLanguage};
    if (Plat::TextComponent* t = topic.get()) t->text(text);
}

void ControlUI_Zoombar_Topic::SetTextLocalized(const std::string& term)
{
    // Stored first because UpdateLanguage, called at the end, translates this path. The text is
    // therefore set at once even on an inactive topic.
    localizedPath = term;
    auto& loc = Plat::Localization::Instance();
    loc.OnLocalizeEvent -= {this, &ControlUI_Zoombar_Topic::UpdateLanguage};
    // Only while enabled (OnEnable subscribes later): a topic that never ran
    // is destroyed without OnDisable and would stay on the event.
    if (isActiveAndEnabled()) loc.OnLocalizeEvent += {this, &ControlUI_Zoombar_Topic::UpdateLanguage};
    UpdateLanguage();
}

void ControlUI_Zoombar_Topic::UpdateLanguage()
{
    if (localizedPath.empty()) return;
    if (Plat::TextComponent* t = topic.get()) t->text(Plat::Localization::Instance().GetTranslation(localizedPath));
}

// Translates again as well as subscribing, since the language may have changed while the topic was
// disabled.
void ControlUI_Zoombar_Topic::OnEnable()
{
    if (localizedPath.empty()) return;
    auto& loc = Plat::Localization::Instance();
    loc.OnLocalizeEvent -= {this, &ControlUI_Zoombar_Topic::UpdateLanguage};
    loc.OnLocalizeEvent += {this, &ControlUI_Zoombar_Topic::UpdateLanguage};
    UpdateLanguage();
}

// Topics resting in the pool are inactive and so do not follow language changes.
void ControlUI_Zoombar_Topic::OnDisable()
{
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &ControlUI_Zoombar_Topic::UpdateLanguage};
}

void ControlUI_Zoombar_Topic::OnDestroy()
{
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &ControlUI_Zoombar_Topic::UpdateLanguage};
}

void ControlUI_Zoombar_Topic::Describe(Plat::FieldList& f)
{
    f.Add("topic", &ControlUI_Zoombar_Topic::topic);
    f.Add("colorSel", &ControlUI_Zoombar_Topic::colorSel);
    f.Add("colorDef", &ControlUI_Zoombar_Topic::colorDef);
}

// ---- bar ----

ControlUI_Zoombar::~ControlUI_Zoombar() { Unwire(); }

void ControlUI_Zoombar::Awake() { Wire(); }

// Parts given after creation (by a builder rather than the scene file) are
// wired on the first frame.
void ControlUI_Zoombar::Start()
{
    // Compares the parts wired in Awake with the present ones and rewires on a difference.
    if (!wired_ || wiredSlider_.get() != sliderControl.get() || wiredButton0_.get() != button0.get() ||
        wiredButton1_.get() != button1.get())
        Wire();
}

// Starts with Unwire, so repeated calls leave one subscription each. The topic list needs no
// wiring, as TopicUpdate reads `topics` on each change.
void ControlUI_Zoombar::Wire()
{
    Unwire();
    wired_ = true;
    wiredSlider_ = sliderControl;
    if (ControlUI_Zoombar_Slider* sc = sliderControl.get()) {
        wiredUiSlider_ = sc->slider();
        if (Plat::Slider* s = wiredUiSlider_.get()) s->onValueChanged += {this, &ControlUI_Zoombar::SliderToNumber};
        sc->drag.change += {this, &ControlUI_Zoombar::DragChange};
    }
    value.change += {this, &ControlUI_Zoombar::NumberToSlider};
    value.change += {this, &ControlUI_Zoombar::TopicUpdate};
    wiredButton0_ = button0;
    wiredButton1_ = button1;
    if (UI_Stats_Element* b = button0.get()) b->onClick += {this, &ControlUI_Zoombar::Button0};
    if (UI_Stats_Element* b = button1.get()) b->onClick += {this, &ControlUI_Zoombar::Button1};
}

// Works on the remembered parts rather than the public ones, which may already point elsewhere.
// The wired_ flag makes a second call do nothing.
void ControlUI_Zoombar::Unwire()
{
    if (!wired_) return;
    wired_ = false;
    if (Plat::Slider* s = wiredUiSlider_.get()) s->onValueChanged -= {this, &ControlUI_Zoombar::SliderToNumber};
    if (ControlUI_Zoombar_Slider* sc = wiredSlider_.get()) sc->drag.change -= {this, &ControlUI_Zoombar::DragChange};
    value.change -= {this, &ControlUI_Zoombar::NumberToSlider};
    value.change -= {this, &ControlUI_Zoombar::TopicUpdate};
    if (UI_Stats_Element* b = wiredButton0_.get()) b->onClick -= {this, &ControlUI_Zoombar::Button0};
    if (UI_Stats_Element* b = wiredButton1_.get()) b->onClick -= {this, &ControlUI_Zoombar::Button1};
}

void ControlUI_Zoombar::NumberToSlider()
{
    ControlUI_Zoombar_Slider* sc = sliderControl.get();
    if (!sc || sc->drag.v()) return;
    Plat::Slider* s = sc->slider();
    if (!s) return;
    // Setting the slider can raise onValueChanged. Without the flag, a slider that limits its
    // range would write the limited number back into `value`, which is meant to stay unclamped.
    freeze = true;
    s->value(value.v());
    freeze = false;
}

void ControlUI_Zoombar::SliderToNumber(float v)
{
    if (freeze) return;
    value.v(v);
}

// Runs on press and on release, but acts on release alone: the number may have been changed by
// code while the slider was held.
void ControlUI_Zoombar::DragChange()
{
    ControlUI_Zoombar_Slider* sc = sliderControl.get();
    if (sc && !sc->drag.v()) NumberToSlider();
}

void ControlUI_Zoombar::TopicUpdate()
{
    if (ControlUI_Zoombar_TopicList* t = topics.get()) t->UpdateValue(*this);
}

// A subscriber to onClickButton0 replaces the default jump to 0; the number is then left to that
// handler.
void ControlUI_Zoombar::Button0()
{
    if (!onClickButton0.Empty()) {
        onClickButton0();
    } else {
        value.v(0.0f);
    }
}

// The counterpart for the other end, with 1 as the default.
void ControlUI_Zoombar::Button1()
{
    if (!onClickButton1.Empty()) {
        onClickButton1();
    } else {
        value.v(1.0f);
    }
}

// Limits the number to the range between the current and the final zoom, whichever is larger. With
// zoomAct 0.8 and zoomFinal 0.3, 0.1 becomes 0.3, 0.9 becomes 0.8 and 0.5 stays.
void ControlUI_Zoombar::SetValueFromZoomTween(float zoomAct, float zoomFinal)
{
    const float v = value.v();
    if (zoomAct == zoomFinal) {
        // Once the zoom has arrived the range is a single point, so the number takes it exactly.
        value.v(zoomAct);
    } else if (zoomFinal < zoomAct) {
        if (v < zoomFinal) {
            value.v(zoomFinal);
        } else if (v > zoomAct) {
            value.v(zoomAct);
        }
    } else {
        if (v > zoomFinal) {
            value.v(zoomFinal);
        } else if (v < zoomAct) {
            value.v(zoomAct);
        }
    }
}

// ---- topic list ----

int ZoombarTopicIndex(float value, int count)
{
    if (count <= 0) return -1;
    // With four topics each band is 0.25 wide: 0.6 passes the starts 0.25 and 0.5 but not 0.75,
    // giving index 2.
    const float w = 1.0f / static_cast<float>(count);
    int index = 0;
    for (int i = 1; i < count; ++i)
        if (value >= static_cast<float>(i) * w) index = i;
    return index;
}

float ControlUI_Zoombar_TopicList::spacing() const
{
    const auto* g = GetComponent<Plat::VerticalLayoutGroup>();
    return g ? g->spacing() : 0.0f;
}

void ControlUI_Zoombar_TopicList::spacing(float s)
{
    if (auto* g = GetComponent<Plat::VerticalLayoutGroup>()) g->spacing(s);
}

// Reuses a pooled topic or clones the template, and appends it to `topics`, whose order decides
// the bands. Returns null without a template or when cloning fails.
ControlUI_Zoombar_Topic* ControlUI_Zoombar_TopicList::AddCommon()
{
    ControlUI_Zoombar_Topic* t = nullptr;
    // Entries whose topic has been destroyed are discarded until a live one turns up.
    while (!topicsPool.empty() && !t) {
        t = topicsPool.front().get();
        topicsPool.erase(topicsPool.begin());
    }
    if (!t) {
        const ControlUI_Zoombar_Topic* proto = topicProtoform.get();
        if (!proto) {
            Plat::Log::Error("ControlUI_Zoombar_TopicList: no topic template on \"{}\"", name());
            return nullptr;
        }
        t = Plat::Instantiate(*proto, &sceneObject());
        if (!t) return nullptr;
    }
    // Activated before the caller sets the text, because SetTextLocalized subscribes to language
    // changes only on an active topic.
    t->sceneObject().SetActive(true);
    // A reused object keeps its old place among the siblings; moving it last makes the child order
    // follow the order of adding.
    t->sceneObject().SetAsLastSibling();
    topics.emplace_back(t);
    return t;
}

ControlUI_Zoombar_Topic* ControlUI_Zoombar_TopicList::AddTopic(const std::string& text)
{
    ControlUI_Zoombar_Topic* t = AddCommon();
    if (!t) return nullptr;
    t->sceneObject().name = "Topic_" + text;
    t->SetText(text);
    return t;
}

ControlUI_Zoombar_Topic* ControlUI_Zoombar_TopicList::AddTopicLocalized(const std::string& term)
{
    ControlUI_Zoombar_Topic* t = AddCommon();
    if (!t) return nullptr;
    // The object is named after the last part of the term: "a/b/c" gives "Topic_c", and a term
    // without a slash is used whole.
    const auto slash = term.rfind('/');
    t->sceneObject().name = "Topic_" + (slash == std::string::npos ? term : term.substr(slash + 1));
    t->SetTextLocalized(term);
    return t;
}

// A pooled topic keeps its selected state, so after refilling the list the highlight is right only
// once UpdateValue has run.
void ControlUI_Zoombar_TopicList::ClearTopics()
{
    for (auto& r : topics) {
        ControlUI_Zoombar_Topic* t = r.get();
        if (!t) continue;
        t->sceneObject().name = "EmptyTopic";
        t->sceneObject().SetActive(false);
        topicsPool.push_back(r);
    }
    topics.clear();
}

// Destroys the pooled topics along with the shown ones, so the next topic added is a fresh clone.
void ControlUI_Zoombar_TopicList::MasterClearTopics()
{
    for (auto* list : {&topics, &topicsPool})
        for (auto& r : *list)
            if (ControlUI_Zoombar_Topic* t = r.get()) Plat::Object::DestroyImmediate(&t->sceneObject());
    topics.clear();
    topicsPool.clear();
}

// The band count includes entries whose topic was destroyed, so the others keep their bands.
// Topics whose state does not change return early from `sel`.
void ControlUI_Zoombar_TopicList::UpdateValue(const ControlUI_Zoombar& bar)
{
    const int n = static_cast<int>(topics.size());
    const int current = ZoombarTopicIndex(bar.value.v(), n);
    for (int i = 0; i < n; ++i)
        if (ControlUI_Zoombar_Topic* t = topics[static_cast<std::size_t>(i)].get()) t->sel(i == current);
}

}  // namespace CaelixControl
