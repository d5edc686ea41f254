#pragma once
// Orbit2: a stand-alone circle line around the world origin, about the up
// axis, through its object's position. It makes the line when it starts
// ("OrbitLine", 2 pixels wide, continuous, with lineMaterial and room for
// `resolution` points) and draws it each frame for `camera` on its object's
// layer. Nothing else in the program refers to it. Main thread only.
//
// The Builder placeholders and FileParser have no fields and do nothing at
// run time; they stand where a scene or a parser names them.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"

#include <memory>

namespace Plat {
class Camera;
class FieldList;
class Line3D;
}  // namespace Plat

class Orbit2 : public Plat::Behaviour {
public:
    Orbit2();
    ~Orbit2() override;

    std::unique_ptr<Plat::Line3D> orbitLine;
    int resolution = 36;
    Plat::MaterialHandle lineMaterial;
    Plat::Ref<Plat::Camera> camera;

    // Shapes the line as the circle through the object's distance from the
    // origin (at least two points).
    void MakeCircle();

    static void Describe(Plat::FieldList& fields);

protected:
    void Start() override;
    void Update() override;
};

namespace Caelix {

class FileParser {
public:
    FileParser() = default;
    virtual ~FileParser() = default;
};

namespace Builder {
class Calc : public Plat::Behaviour {};
class Elements : public Plat::Behaviour {};
class ElementsHierarchy : public Plat::Behaviour {};
class GetUnicodeCharacters : public Plat::Behaviour {};
}  // namespace Builder

}  // namespace Caelix
