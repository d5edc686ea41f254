#include "control/render/solar/SolarSystemStatus.h"

#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "platform/core/Log.h"

namespace CaelixControl {

void SolarSystemStatus::LateUpdate()
{
    if (frames_++ % kFramesPerLogLine != 0) return;
    const Control* hub = Control::A;
    const SCSolarSystem* root = hub != nullptr ? hub->solarSystem.get() : nullptr;
    const DateControl* date = hub != nullptr ? hub->date.get() : nullptr;
    const CalcOrbital* earth = root != nullptr ? root->Find("Earth") : nullptr;
    if (date == nullptr || earth == nullptr) return;
    const Plat::Vector3 p = earth->position;
    Plat::Log::Info("Control: day {:.4f}, {} bodies placed, Earth at ({:.4f}, {:.4f}, {:.4f}) AU", date->JDate,
                    root->SolarBodies.size(), p.x, p.z, p.y);
}

}  // namespace CaelixControl
