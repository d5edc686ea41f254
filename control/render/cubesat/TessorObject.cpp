/*
 * Places the cube satellite beside the Earth on each date change and holds its display states.
 * While enabled, the clock's date event calls UpdateDate, which passes the day number and the
 * Earth's position to Redraw. The state setters store their flag before raising an event, so
 * listeners read the new value.
 */
#include "control/render/cubesat/TessorObject.h"

#include "control/render/cubesat/TessorCalc.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace CaelixControl {

void TessorObject::SetActiveMesh(bool flag)
{
    if (Plat::SceneObject* m = mesh.get()) m->SetActive(flag);
    if (Plat::SceneObject* q = quad.get()) q->SetActive(!flag);
    isMesh = flag;
    // Tested against isQuad, so repeating the current form raises nothing.
    if (isQuad != !flag) {
        isQuad = !flag;
        OnCubeMesh();
    }
}

void TessorObject::OpenCube(bool flag)
{
    opened = flag;
    OnOpenCube();
}

void TessorObject::ShowInfo(bool flag)
{
    infoShown = flag;
    OnShowInfo();
}

Plat::Quaternion TessorObject::TurnAt(float lat, float lon)
{
    return Plat::Quaternion::AngleAxis(90.0f - lon, Plat::Vector3::up) *
           Plat::Quaternion::AngleAxis(180.0f - lat - 60.0f, Plat::Vector3::right);
}

void TessorObject::Redraw(double dayNumber, const Plat::Vector3& earthWorld)
{
    TessorCalc* c = calc.get();
    if (!c) return;
    // Comes first, because the position and the turn below are read from the calculator.
    c->SetJD(dayNumber, false);
    transform().position(earthWorld + c->position);
    if (Plat::SceneObject* o = orbit.get()) o->transform().position(earthWorld);
    // Must precede the cube's new turn, or the model would not get the previous one.
    if (Plat::SceneObject* m = mesh.get()) m->transform().localRotation(transform().localRotation());
    transform().localRotation(TurnAt(c->_orbital.Lat, c->_orbital.Lon));
    ++redraws;
}

void TessorObject::UpdateDate()
{
    Control* hub = Control::A;
    DateControl* date = hub ? hub->date.get() : nullptr;
    Plat::Transform* e = earth.get();
    if (!date || !e) return;
    Redraw(date->JDate, e->position());
}

void TessorObject::OnEnable()
{
    if (Control* hub = Control::A; hub && hub->date) {
        // Removing first keeps a single subscription, so one date change causes one redraw.
        hub->date->OnUpdateDate -= {this, &TessorObject::UpdateDate};
        hub->date->OnUpdateDate += {this, &TessorObject::UpdateDate};
    }
    UpdateDate();
}

void TessorObject::OnDisable()
{
    if (Control* hub = Control::A; hub && hub->date) hub->date->OnUpdateDate -= {this, &TessorObject::UpdateDate};
}

}  // namespace CaelixControl
