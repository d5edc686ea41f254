#pragma once
// Caelix::ModelSphereLines: a body model made of lines on the unit sphere,
// with the same quads as the sky's line sets (render/SphereLines.h). Its
// LineMesh builds one line's mesh: each build makes a fresh mesh named
// after the line, marked as changed often, placed for a width of 1 local
// unit, with its bounds and its normals from the triangles at that width; a
// width change rewrites the vertex positions only (indices, texture
// coordinates, normals and bounds stay). Its LineObject shows one line on a
// scene object through a mesh holder and a mesh renderer. Main thread only.

#include "engine/Model.h"
#include "platform/core/Component.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/Mesh.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Caelix {

class ModelSphereLines : public Model {
public:
    class LineMesh {
    public:
        explicit LineMesh(std::string lineName) : name(std::move(lineName)) {}

        std::vector<Plat::Vector3> points;
        std::vector<Plat::Vector3> lineNormals;
        bool continuous = false;
        std::string name;
        Plat::MeshRef mesh;
        // Full quad width last written into the vertices (local units).
        float lineScale = 0.0f;

        void AddPoint(const Plat::Vector3& point) { points.push_back(point); }
        // Stores the closure and builds a fresh mesh at width 1.
        void Finalize(bool isContinuous);
        // Rewrites the vertex positions for a new full width; nothing when
        // it is the stored one or before the mesh is built.
        void UpdateLineWidth(float newLineScale);
    };

    class LineObject : public Plat::Component {
    public:
        std::shared_ptr<LineMesh> line;

        // Keeps the line, names the object after it and shows the line's
        // mesh with `material` through a mesh holder and a mesh renderer
        // (each added when missing).
        void CreateLine(std::shared_ptr<LineMesh> lineMesh, Plat::MaterialHandle material);
    };
};

}  // namespace Caelix
