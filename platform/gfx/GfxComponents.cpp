/*
 * Ties graphics component types to the names that scene files know them by, so changing a string
 * here cuts off scenes that use it. Types with fields to describe also hand over their Describe
 * function.
 */
#include "platform/gfx/GfxComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/ReflectionProbe.h"

namespace Plat {

void RegisterGfxComponents(ComponentRegistry& registry)
{
    registry.Register<Camera>("Plat.Camera", &Camera::Describe);
    registry.Register<Light>("Plat.Light", &Light::Describe);
    // This type and the next are registered by name alone, without a Describe function.
    registry.Register<MeshRenderer>("Plat.MeshRenderer");
    registry.Register<MeshHolder>("Plat.MeshHolder");
    registry.Register<ParticleSystem>("Plat.ParticleSystem", &ParticleSystem::Describe);
    registry.Register<ReflectionProbe>("Plat.ReflectionProbe", &ReflectionProbe::Describe);
}

}  // namespace Plat
