#pragma once
// Caelix::ReflectionProbesControl: renders a set of reflection probes into
// cube textures on request (RenderReflections, bound from the scene). The
// probes are the scene's list, or the active probes among the node and its
// children when the list is empty. The objects of `hideInReflection` are
// switched off while the probes render and put back as they were. Each
// frame, every probe whose request has finished takes its cube texture as
// its reflections; the state of the first probe's request is logged when
// it changes ("i[0] IsFinishedRendering:True"). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/ReflectionProbe.h"

#include <string>
#include <vector>

namespace Plat {
class FieldList;
class SceneObject;
}  // namespace Plat

namespace Caelix {

class ReflectionProbesControl : public Plat::Behaviour {
public:
    ReflectionProbesControl();

    std::vector<Plat::Ref<Plat::SceneObject>> hideInReflection;
    std::vector<Plat::Ref<Plat::ReflectionProbe>> probes;
    // One cube texture per probe, made by the first render.
    std::vector<Plat::CubeRenderTextureRef> textures;
    // The render request of each probe (0: refused).
    std::vector<int> renderIDs;
    int textureSize = 256;

    void RenderReflections();

    // The line logged for a probe's request state.
    static std::string FinishedLine(int index, bool finished);

    static void Describe(Plat::FieldList& fields);

protected:
    void Update() override;

private:
    void LogFirstIfChanged();

    std::vector<bool> hiddenActive_;
    // -1: nothing logged yet; else the last logged state of probe 0.
    int loggedFirst_ = -1;
};

}  // namespace Caelix
