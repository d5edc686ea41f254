#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen: the base of every screen of the
// application. A tweened screen (UITweenScreen) that knows its screen
// manager, reports a screen id and a sub-screen id for the analytics, and
// closes by going back in the screen history.
//
// A screen lays out its own content: Init (called once by the manager)
// first runs the virtual Build, where a screen creates its rectangles,
// texts and buttons below its own object with the widget kit (UI::Kit),
// then the tween set-up (the screen deactivates, Closed), then binds the
// background closer. Screens placed in a scene file therefore carry only
// their component; their look comes from the code. Main thread only.

#include "platform/core/Ref.h"
#include "ui/base/UITweenScreen.h"

#include <initializer_list>
#include <string>

namespace Plat {
class FieldList;
class RectTransform;
class SceneObject;
}

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens {

class SKV3UIScreen : public Caelix::UI::UITweenScreen {
public:
    // The screen manager; set by Init.
    Plat::Ref<SKV3UIControl> ui;
    // A button covering the background (optional); tapping it closes the
    // screen. Shown exactly while the screen is open.
    Plat::Ref<Caelix::UI::UIButton> backgroundCloser;

    // The id the analytics report: the class's own name without namespace
    // unless a screen returns a fixed id.
    virtual std::string GetScreenID() const;
    // The current tab or content; empty by default.
    virtual std::string GetSubScreenID() const { return {}; }
    // Binds the screen to its manager (once): Build, the tween set-up, the
    // background closer. Subclasses extending it call the base first.
    virtual void Init(SKV3UIControl* manager);
    // The close action: back one screen.
    virtual void ActionClose();

    // True after Init.
    bool initDone() const { return initDone_; }

    static void Describe(Plat::FieldList& fields);

protected:
    // Lays out the screen's content below its object; nothing by default.
    virtual void Build() {}
    // Mirrors the screen's content below `root` whenever the current
    // language reads the other way than the content does now (one string
    // comparison a step while the language stays); the `leave` objects
    // stay as they are (a panel with a layout of its own).
    void FollowReadingDirection(Plat::RectTransform* root, std::initializer_list<const Plat::SceneObject*> leave = {});

private:
    bool initDone_ = false;
    bool readingMirrored_ = false;
    std::string readingLanguage_;
};

// The loading screen: held by the manager, neither managed nor written into
// the history.
class SKV3UIScreen_Loading : public SKV3UIScreen {
public:
    std::string GetScreenID() const override { return "Loading"; }
};

}  // namespace Caelix::SKV3::UI::Screens
