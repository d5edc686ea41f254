// libFuzzer target: the input is a picture quad list (the "quads" JSON of a
// picture package, quads.json). The reader must refuse or accept without
// throwing, and an accepted mesh has four finite corners per quad and
// indices inside its vertices.

#include "platform/core/Log.h"
#include "platform/gfx/GfxTypes.h"
#include "sky/DSOPictures.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        Plat::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)ready;
    const std::vector<std::uint8_t> list(data, data + size);
    Plat::MeshData mesh;
    if (Caelix::DeepSpace::GalaxyPicture::BuildMesh(list, mesh)) {
        if (mesh.vertices.size() % 4 != 0 || mesh.uv.size() != mesh.vertices.size()) std::abort();
        for (const auto& v : mesh.vertices)
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) std::abort();
        for (std::uint32_t i : mesh.indices)
            if (i >= mesh.vertices.size()) std::abort();
    }
    return 0;
}
