#include "control/scene/SCSolarSystem.h"

#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

void SCSolarSystem::CollectBodies()
{
    std::vector<CalcOrbital*> found;
    GetComponentsInChildren<CalcOrbital>(true, found);
    Bodies.assign(found.begin(), found.end());
}

CalcOrbital* SCSolarSystem::Find(std::string_view name) const
{
    for (const Plat::Ref<CalcOrbital>& body : Bodies) {
        if (CalcOrbital* b = body.get(); b != nullptr && b->name() == name) return b;
    }
    return nullptr;
}

void SCSolarSystem::SetJD(double dayNumber)
{
    for (const Plat::Ref<CalcOrbital>& body : Bodies) {
        if (CalcOrbital* b = body.get()) b->SetJD(dayNumber);
    }
}

void SCSolarSystem::OnEnable()
{
    if (Bodies.empty()) CollectBodies();
    date_ = Control::A != nullptr ? Control::A->date.get() : nullptr;
    if (DateControl* d = date_.get()) {
        d->OnUpdateDateFirst -= {this, &SCSolarSystem::OnUpdateDateFirst};
        d->OnUpdateDateFirst += {this, &SCSolarSystem::OnUpdateDateFirst};
        SetJD(d->JDate);
    }
}

void SCSolarSystem::OnDisable()
{
    if (DateControl* d = date_.get()) d->OnUpdateDateFirst -= {this, &SCSolarSystem::OnUpdateDateFirst};
    date_ = nullptr;
}

void SCSolarSystem::OnUpdateDateFirst()
{
    if (DateControl* d = date_.get()) SetJD(d->JDate);
}

}  // namespace CaelixControl
