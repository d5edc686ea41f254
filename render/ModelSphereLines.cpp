/*
 * Turns a line's points into a quad mesh, shows it on a scene object and rewrites its positions
 * when the width changes. Finalize has to run before CreateLine, which takes the mesh as it is
 * then.
 */
#include "render/ModelSphereLines.h"

#include "platform/core/SceneObject.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "render/SphereLines.h"

#include <cstdint>

namespace Caelix {

void ModelSphereLines::LineMesh::Finalize(bool isContinuous)
{
    continuous = isContinuous;
    std::vector<Plat::Vector3> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Plat::Vector2> uv;
    SphereLineQuads::Build(points, continuous, lineNormals, vertices, indices, uv);
    lineScale = 1.0f;
    SphereLineQuads::WriteVertices(points, lineNormals, lineScale, vertices);
    // After a second Finalize a LineObject still shows the earlier mesh until CreateLine is called
    // again.
    mesh = Plat::Mesh::Make(name);
    mesh->MarkDynamic();
    mesh->vertices(std::move(vertices));
    mesh->triangles(std::move(indices));
    mesh->uv(std::move(uv));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
}

void ModelSphereLines::LineMesh::UpdateLineWidth(float newLineScale)
{
    // Before Finalize the width is not stored either, so it must be asked for again afterwards.
    if (!mesh || newLineScale == lineScale) return;
    lineScale = newLineScale;
    // Starts from the mesh's own vertices, so `points` must not have changed since Finalize.
    std::vector<Plat::Vector3> vertices(mesh->vertices());
    SphereLineQuads::WriteVertices(points, lineNormals, lineScale, vertices);
    mesh->vertices(std::move(vertices));
}

void ModelSphereLines::LineObject::CreateLine(std::shared_ptr<LineMesh> lineMesh, Plat::MaterialHandle material)
{
    line = std::move(lineMesh);
    if (line) sceneObject().name = line->name;
    Plat::MeshHolder* holder = GetComponent<Plat::MeshHolder>();
    if (!holder) holder = sceneObject().AddComponent<Plat::MeshHolder>();
    Plat::MeshRenderer* renderer = GetComponent<Plat::MeshRenderer>();
    if (!renderer) renderer = sceneObject().AddComponent<Plat::MeshRenderer>();
    holder->sharedMesh = line ? line->mesh : nullptr;
    renderer->material = material;
}

}  // namespace Caelix
