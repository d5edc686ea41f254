/*
 * Renders a set of reflection probes into cube textures kept here and gives each probe its texture
 * once its render has finished. RenderReflections prepares the lists and starts the renders;
 * Update then polls them. The lists probes, textures and renderIDs run in parallel by index, and
 * an empty renderIDs means that nothing has been started.
 */
#include "render/ReflectionProbesControl.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Layers.h"

#include <cstddef>
#include <fmt/format.h>

namespace Caelix {

ReflectionProbesControl::ReflectionProbesControl() { textureSize = 256; }

std::string ReflectionProbesControl::FinishedLine(int index, bool finished)
{
    return fmt::format("i[{}] IsFinishedRendering:{}", index, finished ? "True" : "False");
}

void ReflectionProbesControl::LogFirstIfChanged()
{
    if (probes.empty() || renderIDs.empty() || !probes[0]) return;
    const bool finished = probes[0]->IsFinishedRendering(renderIDs[0]);
    if (loggedFirst_ == static_cast<int>(finished)) return;
    loggedFirst_ = static_cast<int>(finished);
    Plat::Log::Info(FinishedLine(0, finished));
}

void ReflectionProbesControl::RenderReflections()
{
    // The search runs only while the list is empty; probes already listed are used as they are,
    // even disabled ones.
    if (probes.empty()) {
        std::vector<Plat::ReflectionProbe*> found;
        sceneObject().GetComponentsInChildren<Plat::ReflectionProbe>(false, found);
        for (Plat::ReflectionProbe* p : found) {
            if (p->enabled() && p->sceneObject().activeInHierarchy()) probes.emplace_back(p);
        }
        if (probes.empty()) return;
    }
    if (textures.size() != probes.size()) {
        textures.resize(probes.size());
        for (Plat::CubeRenderTextureRef& t : textures) {
            // textureSize counts only when a texture is made, so changing it later leaves existing
            // textures at their size.
            if (!t) t = Plat::CubeRenderTexture::Make(textureSize, 16, Plat::TextureFormat::RGBA32);
        }
    }
    renderIDs.resize(probes.size(), 0);

    hiddenActive_.resize(hideInReflection.size());
    for (std::size_t i = 0; i < hideInReflection.size(); ++i) {
        Plat::SceneObject* o = hideInReflection[i].get();
        // The object's own flag is noted before hiding, so one that was already inactive stays
        // inactive afterwards.
        hiddenActive_[i] = o && o->activeSelf();
        if (o && o->activeSelf()) o->SetActive(false);
    }
    const std::uint32_t mask = Plat::Layers::Bit(sceneObject().layer());
    for (std::size_t i = 0; i < probes.size(); ++i) {
        Plat::ReflectionProbe* p = probes[i].get();
        if (!p) continue;
        p->cullingMask = mask;
        renderIDs[i] = p->RenderProbe(textures[i]);
        // Must follow the storing of the new ID, which the log asks about.
        if (i == 0) LogFirstIfChanged();
    }
    for (std::size_t i = 0; i < hideInReflection.size(); ++i) {
        Plat::SceneObject* o = hideInReflection[i].get();
        if (o && o->activeSelf() != hiddenActive_[i]) o->SetActive(hiddenActive_[i]);
    }
}

void ReflectionProbesControl::Update()
{
    if (renderIDs.empty()) return;
    // All three sizes are checked because the lists may have changed since the last
    // RenderReflections.
    for (std::size_t i = 0; i < probes.size() && i < renderIDs.size() && i < textures.size(); ++i) {
        Plat::ReflectionProbe* p = probes[i].get();
        if (p && p->IsFinishedRendering(renderIDs[i])) p->customBakedTexture = textures[i];
    }
    LogFirstIfChanged();
}

void ReflectionProbesControl::Describe(Plat::FieldList& f)
{
    using C = ReflectionProbesControl;
    f.Add("hideInReflection", &C::hideInReflection);
    f.Add("probes", &C::probes);
    f.Add("textureSize", &C::textureSize);
}

}  // namespace Caelix
