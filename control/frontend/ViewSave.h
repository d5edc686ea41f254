#pragma once

#include <memory>
#include <string>
#include <vector>

#include "control/frontend/ControlShellLink.h"
#include "control/viewoptions/Options.h"
#include "control/frontend/UIScreen.h"
#include "control/scene/DateControl.h"
#include "control/scene/GeoControl.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace CaelixControl {

class ControlSKV3;
class ViewConstruct;

// The state kept in memory across a restart of the Control main scene (a
// graphics-quality change): screen, view and back stack, date, play mode and
// time zone, the observer's place (and whether it was automatic), interface
// scale, camera angle and zoom, and every view's switches. Nothing is
// written to storage; the carrier lives on a scene object that survives
// scene loads until the process ends, so every later start of the main
// scene in the same process continues from the last saved state.
struct ViewSave {
    // The switches of one view, found again by the view's id.
    class ViewOptions {
    public:
        ViewOptions(ViewConstruct* v, std::vector<Options::ValueSerialized> saved);
        std::string viewID;
        std::vector<Options::ValueSerialized> values;
        ViewConstruct* view();

    private:
        Plat::Ref<ViewConstruct> _view;
    };

    // The keep-alive carrier (on the object "DataSave").
    class SavedDataObject : public Plat::Behaviour {
    public:
        static SavedDataObject* A;
        SavedDataObject();
        ~SavedDataObject() override;

        std::string viewID;
        UIScreen screen = UIScreen::None;
        std::vector<std::string> custom;
        float lat = 0.0f;
        float lon = 0.0f;
        GeoControl::Type geoType = GeoControl::Type::Auto;
        double jDate = 0.0;
        DateControl::PlayType playType = DateControl::PlayType::Actual;
        float playSpeed = 0.0f;
        DateControl::GMTType gmtType = DateControl::GMTType::Auto;
        float gmtManualOffset = 0.0f;
        float uiManualScale = 1.0f;
        bool hasUIManualScale = false;
        float cameraRotation[2] = {0.0f, 0.0f};
        float cameraZoom = 0.0f;
        std::shared_ptr<ScreenAndViewList> savedScreenAndViews;
        std::vector<ViewOptions> savedViewOptions;

        // The view while it lives, else the registered view of viewID.
        ViewConstruct* view();
        void view(ViewConstruct* v);

    private:
        Plat::Ref<ViewConstruct> _view;
    };

    static constexpr const char* CarrierName = "DataSave";

    // Keeps the controller's state (called just before the start-up scene
    // is loaded).
    static void Save(ControlSKV3& controller);
    // Whether a carrier exists and its view resolves in the current scene.
    static bool HasLoadVars();
    // Restores the state in a fixed order; false (nothing changed) without
    // load vars.
    static bool Load(ControlSKV3& controller);
};

}  // namespace CaelixControl
