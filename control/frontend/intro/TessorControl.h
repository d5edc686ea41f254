#pragma once
// The cube-satellite scene's own small front end. ControlTessor makes the
// cube's two views (its orbit view and its night-sky view) the only views of
// the hub and shows the orbit view. TessorControlUI is its control screen: a
// view menu (details, orbit, night sky), a scene overlay with a left menu of
// cube actions, top buttons for the date and time handle and a bottom button
// for the location handle. The left menu always shows at least three slots,
// empty ones filling the gaps. Main thread only.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class SceneObject;
class RectTransform;
}  // namespace Plat

namespace CaelixControl {

class TessorObject;
class UI_AutoHide;
class UI_Stats_Element;
class ViewConstruct;
class TessorControlUI;

class ControlTessor : public Plat::Behaviour {
public:
    static ControlTessor* A;
    ControlTessor();
    ~ControlTessor() override;

    Plat::Ref<TessorObject> Tessor;
    // The orbit view (a planet-system view) and the night-sky view.
    Plat::Ref<ViewConstruct> view_orbit;
    Plat::Ref<ViewConstruct> view_nightsky;
    Plat::Ref<TessorControlUI> ui;
    bool registered = false;

    void Register();
    void Unregister();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool started_ = false;
};

class TessorControlUI : public Plat::Behaviour {
public:
    // The least number of slots the left menu shows.
    static constexpr int LeftMenuSlots = 3;

    Plat::Ref<Plat::SceneObject> UIViewMenu;
    Plat::Ref<Plat::SceneObject> UIViewScene;
    Plat::Ref<UI_Stats_Element> ButtonLogo;
    Plat::Ref<UI_Stats_Element> ButtonViewNightsky, ButtonViewDetails, ButtonViewOrbit;
    Plat::Ref<UI_Stats_Element> TopButtonDateTime;
    Plat::Ref<UI_Stats_Element> TopButtonTimePlay;
    Plat::Ref<UI_AutoHide> DateTimeHandle;
    Plat::Ref<UI_AutoHide> LatLonHandle;
    Plat::Ref<Plat::SceneObject> LeftMenu;
    Plat::Ref<UI_Stats_Element> LeftButtonChangeView;
    Plat::Ref<UI_Stats_Element> LeftButtonCubeOpen;
    Plat::Ref<UI_Stats_Element> LeftButtonCubeInfo;
    Plat::Ref<UI_Stats_Element> LeftButtonCubeFind;
    Plat::Ref<UI_Stats_Element> LeftButtonCubeMobileLook;
    Plat::Ref<Plat::RectTransform> LeftButtonEmpty;
    std::vector<Plat::Ref<Plat::RectTransform>> LeftButtonEmptyList;
    Plat::Ref<UI_Stats_Element> BottomButtonAbout, BottomButtonIntro;
    Plat::Ref<UI_Stats_Element> BottomButtonLocation;
    bool menuShown = false;
    // The controller whose views and cube the screen drives (A when null).
    Plat::Ref<ControlTessor> controller;

    void ShowMenu(bool flag);
    void SetViewDetails();
    void SetViewOrbit();
    void SetViewNightsky();
    void UpdateLeftMenu();
    void UpdateBottomMenu();
    // Wires the buttons and events (at start; public for scenes built in
    // code after the start).
    void Init();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ControlTessor* Controller() const;
    void SetOrbitZoom(float zoom);
    bool initDone_ = false;
};

}  // namespace CaelixControl
