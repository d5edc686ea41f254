/*
 * Starts a location look-up on a tap and shows its progress through one of four labels. LateUpdate
 * polls the look-up and keeps two states: the last status seen, and the status drawn, which falls
 * back to None after a delay. Redraw turns the drawn status into the visible label and the tap
 * area.
 */
#include "app/screens/timeplace/ButtonFindMyPlace.h"

#include "engine/location/Geo.h"
#include "platform/canvas/Image.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

namespace Caelix::SKV3::UI::Screens::Components::Geo::CitiesList {

void ButtonFindMyPlace::ClickTrigger()
{
    if (Caelix::Geo* g = geo.get()) g->SetUpdateTypeAuto();
    if (GeoFind* f = GeoFind::Instance()) f->FindNew();
    UIButton::ClickTrigger();
}

void ButtonFindMyPlace::LateUpdate()
{
    UIButton::LateUpdate();
    const GeoFind* f = GeoFind::InstanceIfExists();
    const GeoFind::Status status = f ? f->status() : GeoFind::Status::None;
    const float now = Plat::Time::time();
    // The negative start time forces a first draw even though the status may equal the initial
    // None.
    if (status != geoStatus || geoStatusTime < 0.0f) {
        geoStatus = status;
        geoStatusTime = now;
        btnStatus = status;
        Redraw();
    }
    // Only the drawn status is reset. geoStatus keeps Found or Error, so the test above sees no
    // change and the label stays away: found at 10.0 s, it goes on the first frame after 12.0 s.
    if ((btnStatus == GeoFind::Status::Found && now > geoStatusTime + 2.0f) ||
        (btnStatus == GeoFind::Status::Error && now > geoStatusTime + 1.0f)) {
        btnStatus = GeoFind::Status::None;
        Redraw();
    }
}

void ButtonFindMyPlace::Redraw()
{
    Plat::Image* c = collider.get();
    if (c) c->raycastTarget(false);
    for (Plat::TextComponent* t : {T_Find.get(), T_Finding.get(), T_Found.get(), T_Error.get()}) {
        if (t) t->sceneObject().SetActive(false);
    }
    const auto show = [](Plat::TextComponent* t) {
        if (t) t->sceneObject().SetActive(true);
    };
    switch (btnStatus) {
    case GeoFind::Status::None:
        if (c) c->raycastTarget(true);
        show(T_Find.get());
        break;
    case GeoFind::Status::Finding: show(T_Finding.get()); break;
    case GeoFind::Status::Found:
        if (Plat::TextComponent* t = T_Found.get()) {
            std::string text = Plat::Localization::Instance().GetTranslation("ui/location/myLocation");
            const GeoFind* f = GeoFind::InstanceIfExists();
            if (f && !f->city().empty()) text += ":\n" + f->city();
            t->text(text);
            show(t);
        }
        break;
    case GeoFind::Status::Error: show(T_Error.get()); break;
    }
    // While the tap area is off the hover state is cleared too, so no highlight stays on a button
    // that takes no taps.
    if (!c || !c->raycastTarget()) over().v(false);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Geo::CitiesList
