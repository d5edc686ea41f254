/*
 * Copies the front end's state into a carrier object that survives scene loads, and writes it back
 * into the newly loaded scene. Save creates the carrier once and refills it on later calls; Load
 * finds it through the static pointer A. Views are stored with their ids, because the view objects
 * themselves may be gone by the time Load asks for them. Camera, scale and current view pass
 * through a ControlShellLink, the rest directly through Control and ControlUI.
 */
#include "control/frontend/ViewSave.h"

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/scene/Control.h"
#include "control/scene/ViewConstruct.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

ViewSave::SavedDataObject* ViewSave::SavedDataObject::A = nullptr;

ViewSave::ViewOptions::ViewOptions(ViewConstruct* v, std::vector<Options::ValueSerialized> saved)
    : viewID(v ? v->id : std::string()), values(std::move(saved)), _view(v)
{
}

// Tries the live reference first and the id second, keeping what the id finds, so the search is
// not repeated while that view lives.
ViewConstruct* ViewSave::ViewOptions::view()
{
    if (ViewConstruct* live = _view.get()) return live;
    ViewConstruct* found = viewID.empty() ? nullptr : Control::GetViewFromID(viewID);
    if (found) _view = found;
    return found;
}

ViewSave::SavedDataObject::SavedDataObject() { A = this; }
ViewSave::SavedDataObject::~SavedDataObject()
{
    // Clears the pointer only if it still names this object, so destroying an older carrier can't
    // unregister a newer one.
    if (A == this) A = nullptr;
}

ViewConstruct* ViewSave::SavedDataObject::view()
{
    if (ViewConstruct* live = _view.get()) return live;
    ViewConstruct* found = viewID.empty() ? nullptr : Control::GetViewFromID(viewID);
    if (found) _view = found;
    return found;
}

void ViewSave::SavedDataObject::view(ViewConstruct* v)
{
    _view = v;
    viewID = v ? v->id : std::string();
}

namespace {
// Picks the controller's own link, then the interface's, then one default link shared by all
// calls, so callers get a valid reference in every case.
ControlShellLink& LinkOf(ControlSKV3& c, ControlUI* ui)
{
    static ControlShellLink fallback;
    if (c.link) return *c.link;
    if (ui && ui->link) return *ui->link;
    return fallback;
}
}  // namespace

void ViewSave::Save(ControlSKV3& controller)
{
    SavedDataObject* carrier = SavedDataObject::A;
    if (!carrier) {
        Plat::SceneObject* node = controller.sceneObject().scene().CreateObject(CarrierName);
        node->DontDestroyOnLoad();
        // The component's constructor sets SavedDataObject::A, which is how the next Save and Load
        // find this carrier.
        carrier = node->AddComponent<SavedDataObject>();
    }
    ControlUI* ui = controller.ui.get();
    ControlShellLink& link = LinkOf(controller, ui);
    Control* hub = Control::A;
    // Without a hub or its place control, the carrier keeps the place it already held; the date
    // block below works the same way.
    if (hub && hub->geo) {
        carrier->lat = hub->geo->lat;
        carrier->lon = hub->geo->lon;
        carrier->geoType = hub->geo->type;
    }
    if (hub && hub->date) {
        carrier->jDate = hub->date->JDate;
        carrier->playType = hub->date->playType;
        carrier->playSpeed = hub->date->playSpeed;
        carrier->gmtType = hub->date->gmtType;
        carrier->gmtManualOffset = hub->date->gmtManualOffset;
    }
    if (const auto scale = link.GetUIManualScale()) {
        carrier->uiManualScale = *scale;
        carrier->hasUIManualScale = true;
    }
    ViewConstruct* current = link.CurrentView();
    carrier->view(current);
    carrier->screen = ui ? ui->Screen.v() : UIScreen::None;
    carrier->custom = ui ? ui->custAct() : std::vector<std::string>{};
    if (current) {
        if (const auto camera = link.GetOrbitCamera(*current)) {
            carrier->cameraRotation[0] = camera->rotationX;
            carrier->cameraRotation[1] = camera->rotationY;
            carrier->cameraZoom = camera->zoom;
        }
    }
    // The carrier shares ownership of the back stack, so the list outlives the ControlUI that
    // filled it.
    carrier->savedScreenAndViews = ui ? ui->SavedScreenAndViews : nullptr;
    // Emptied first so that a repeated save doesn't pile up entries for the same view.
    carrier->savedViewOptions.clear();
    if (hub) {
        for (const Plat::Ref<ViewConstruct>& view : hub->views) {
            ViewConstruct* v = view.get();
            if (!v) continue;
            if (Options* set = v->sceneObject().GetComponent<Options>())
                carrier->savedViewOptions.emplace_back(v, set->SerializeValuesToArray());
        }
    }
}

// A carrier alone is not enough: if no view was current at the save, its id is empty, nothing
// resolves and Load does nothing.
bool ViewSave::HasLoadVars() { return SavedDataObject::A && SavedDataObject::A->view(); }

bool ViewSave::Load(ControlSKV3& controller)
{
    if (!HasLoadVars()) return false;
    SavedDataObject& carrier = *SavedDataObject::A;
    ControlUI* ui = controller.ui.get();
    ControlShellLink& link = LinkOf(controller, ui);
    Control* hub = Control::A;

    // An automatic place stays automatic (a manual set would switch the
    // user to a fixed place), from the place it had: the look-up may have no
    // fix in the new scene yet.
    if (hub && hub->geo) {
        if (carrier.geoType == GeoControl::Type::Auto)
            hub->geo->SetAutoFrom(carrier.lat, carrier.lon);
        else
            hub->geo->Set(carrier.lat, carrier.lon, true);
    }
    if (hub && hub->date) {
        DateControl& date = *hub->date;
        // The date is set before the time zone, and the speed before the play type, so SetPlayType
        // runs with the saved speed already in place.
        date.SetJDate(carrier.jDate);
        if (carrier.gmtType == DateControl::GMTType::Manual)
            date.SetGMTManual(carrier.gmtManualOffset);
        else
            date.SetGMTAuto();
        date.playSpeed = carrier.playSpeed;
        date.SetPlayType(carrier.playType);
    }
    if (carrier.hasUIManualScale) link.SetUIManualScale(carrier.uiManualScale);

    ViewConstruct* view = carrier.view();
    if (ui) {
        // The switch comes before the saved stack is put back, so whatever stack the switch leaves
        // behind is replaced by the saved one. With no saved stack, the interface keeps its own.
        ui->SetScreenAndView(carrier.screen, view, carrier.custom);
        if (carrier.savedScreenAndViews) ui->SavedScreenAndViews = carrier.savedScreenAndViews;
    }
    for (ViewOptions& saved : carrier.savedViewOptions) {
        ViewConstruct* v = saved.view();
        // A view whose id is not registered in this scene is skipped, and its saved switches stay
        // in the carrier.
        if (!v) continue;
        if (Options* set = v->sceneObject().GetComponent<Options>()) set->DeserializeValuesFromArray(saved.values);
    }
    // The camera comes last, after the screen switch and the view switches. The get only tests
    // that this view has an orbit camera; its result is not used.
    if (view && link.GetOrbitCamera(*view)) {
        link.SetOrbitCamera(*view, {carrier.cameraRotation[0], carrier.cameraRotation[1], carrier.cameraZoom});
    }
    return true;
}

}  // namespace CaelixControl
