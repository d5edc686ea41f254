#pragma once
// The Control front end's buttons, all built on UI_Stats_Element_Tween:
//   TechUI_ButtonHover   tints its hover objects toward HoverColor by the
//                        eased hover (or at once with tween false) and its
//                        selection objects toward SelColor while selected;
//                        an object in both lists shows the selection colour
//                        while selected and its hover tint otherwise. Plays
//                        the hover sound on each entry and the click sound
//                        on a click.
//   UI_Button            a white hover image faded by the hover, and two
//                        sets of child objects swapped by the selection.
//   TechUI_25D_ButtonHover  parts that rise toward the viewer by HoverZ while
//                        hovered and images tinted toward one colour.
//   SimpleButton         a lone component (not a widget) that colours its
//                        image by a hover flag.
// A click refused because the button is inactive plays the disabled-click
// sound, never the click. Start colours are read on the first frame. Main
// thread only.

#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

#include <vector>

namespace Plat {
class Image;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

// The kit's button sounds: hover on entry, click on an accepted click, the
// disabled click on a refused one.
void PlayButtonOverSound(const void* caller);
void PlayButtonClickSound(bool accepted, const void* caller);

class TechUI_ButtonHover : public UI_Stats_Element_Tween {
public:
    std::vector<Plat::Color> HoverColor;
    std::vector<Plat::Ref<Plat::SceneObject>> HoverColorObjects;
    std::vector<Plat::Color> HoverColorStart;
    std::vector<Plat::Color> SelColor;
    std::vector<Plat::Ref<Plat::SceneObject>> SelColorObjects;
    std::vector<Plat::Color> SelColorStart;
    bool sel = false;
    bool tween = true;

    void UpdateStats();
    void ClickTrigger() override;
    void TriggerSoundOver();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

class UI_Button : public UI_Stats_Element_Tween {
public:
    Plat::Ref<Plat::Image> ImageOver;
    std::vector<Plat::Ref<Plat::SceneObject>> ContentDef;
    std::vector<Plat::Ref<Plat::SceneObject>> ContentSel;

    void OnStatsSel();
    void OnStatsTween();

protected:
    void Start() override;
    void OnDestroy() override;
};

class TechUI_25D_ButtonHover : public UI_Stats_Element_Tween {
public:
    float HoverZ = 0.0f;
    Plat::Color HoverColor = Plat::Color::white;
    std::vector<Plat::Ref<Plat::SceneObject>> HoverObjects;
    std::vector<Plat::Ref<Plat::Image>> ColorObjects;
    Plat::Color ColorStart = Plat::Color::clear;

    void UpdateStats();
    void ClickTrigger() override;
    void TriggerSoundOver();

protected:
    void Start() override;
    void OnDestroy() override;
};

class SimpleButton : public Plat::Behaviour {
public:
    Plat::Ref<Plat::Image> image;
    // For scene wiring; nothing in the program fires it.
    Plat::Event<> action;
    Plat::Color colorOut{1.0f, 1.0f, 1.0f, 0.0f};
    Plat::Color colorOver = Plat::Color::white;

    bool over() const { return _over; }
    // A different value recolours the image; an equal one does nothing.
    void over(bool o);

protected:
    void Awake() override;

private:
    bool _over = false;
};

}  // namespace CaelixControl
