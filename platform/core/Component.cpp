/*
 * Answers name and activity queries through the owning scene object; until OnEnable is delivered,
 * a component counts as inactive.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Plat {

Component::~Component() = default;

const std::string& Component::name() const { return owner_->name; }

bool Component::isActiveAndEnabled() const
{
    return enableDelivered_ && !torn_ && owner_ && owner_->activeInHierarchy();
}

}  // namespace Plat
