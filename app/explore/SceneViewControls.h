#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::Controls: the bottom
// controls of the scene-view screen: at the left the view selection,
// settings and search buttons (LeftPanel), at the right the time-play,
// date-time and location buttons (TimePanel), between them the selection
// card (SelPanel). The scene-view screen opens and closes them and gives the
// card its target; the controls route the taps to the screen manager and
// keep the card shown exactly while it has a target with an action and
// they are open. The location button shows only in the night-sky view.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ui/base/UITweenScreen.h"

namespace Plat {
class FieldList;
class RectTransform;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

class SelPanel;
class Zoombar;

class LeftPanel : public Plat::Behaviour {
public:
    Plat::Ref<Caelix::UI::UIButton> buttonView;
    Plat::Ref<Caelix::UI::UIButton> buttonOptions;
    Plat::Ref<Caelix::UI::UIButton> buttonFind;
    static void Describe(Plat::FieldList& fields);
};

class TimePanel : public Plat::Behaviour {
public:
    Plat::Ref<Caelix::UI::UIButton> buttonPlay;
    Plat::Ref<Caelix::UI::UIButton> buttonTime;
    Plat::Ref<Caelix::UI::UIButton> buttonGeo;
    static void Describe(Plat::FieldList& fields);
};

// Carries nothing.
class ScreenTopics : public Plat::Behaviour {};

class Controls : public Caelix::UI::UITweenScreen {
public:
    Plat::Ref<SKV3::UI::SKV3UIControl> ui;
    Plat::Ref<LeftPanel> leftPanel;
    Plat::Ref<TimePanel> timePanel;
    Plat::Ref<SelPanel> selPanel;
    Plat::Ref<Zoombar> zoomBar;
    Plat::Ref<ScreenTopics> screenTopics;

    // Lays the controls out below their object (once).
    void Build();
    void Init(SKV3::UI::SKV3UIControl* manager);
    void TweenOpen() override;
    void TweenClose() override;
    void UpdateSelPanelOpen();

    void ClickView();
    void ClickOptions();
    void ClickFind();
    void ClickShowPlay();
    void ClickShowDateTime();
    void ClickShowGeo();
    void ClickSelPanel();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;

private:
    bool built_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
