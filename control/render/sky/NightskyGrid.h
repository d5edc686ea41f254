#pragma once
// CaelixControl::NightskyGrid: one coordinate grid of the night sky around
// the observer (horizon, equator or ecliptic, as the view turns it): nothing,
// the base circle, the upper half, the lower half or the whole sphere of
// altitude circles every 10 degrees and meridians every 15 degrees, sampled
// every 7.5 degrees, in three colours (base circle, major lines every 30
// degrees and at 80, minor lines). Local axes: +y is the grid's pole, the
// base circle lies in the xz plane.
//
// The line meshes of each type are built once per run and shared by every
// grid of that type (the cache below); a grid owns only its strip objects and
// its three tinted copies of `material`. Because the records are shared, so
// is their width: the grids of one type are all seen by the observer camera.
//
// The main front end's grid (sky/SphereGrid) lays out the same circles and
// meridians, but it builds its lines straight into its own line objects in
// the main renderer's library, which the Control front end does not stand
// on; the layout here feeds cached records instead. Main thread only.

#include "control/render/sky/SphereGrid.h"
#include "platform/math/Color.h"

#include <array>

namespace Plat {
class GfxDevice;
}
#include <string>
#include <vector>

namespace CaelixControl {

class NightskyGrid : public SphereGrid {
public:
    enum class Type : int { None = 0, CircleBase = 1, SphereTop = 2, SphereBottom = 3, SphereFull = 4 };

    // The lines of a type and the material index (0 base circle, 1 major,
    // 2 minor) of each.
    struct TypeLines {
        std::vector<LineMeshRef> lines;
        std::vector<int> mTypes;
    };

    static constexpr float stepAngle = 7.5f;
    static const std::array<float, 9> altitudes;

    Type type = Type::None;
    Plat::Color color0{1.0f, 1.0f, 1.0f, 1.0f};
    Plat::Color color1{1.0f, 1.0f, 1.0f, 0.5f};
    Plat::Color color2{1.0f, 1.0f, 1.0f, 0.2f};
    std::array<Plat::MaterialHandle, 3> materials{};
    // "SphereGrid_<object>_Color0" .. 2, the names of the three copies.
    std::array<std::string, 3> materialNames;
    std::vector<int> mTypes;

    // The three frames a grid is shown in; each has its own look.
    enum class Frame : int { Azimuthal = 0, Equatorial = 1, Ecliptic = 2 };

    NightskyGrid() = default;
    ~NightskyGrid() override = default;

    // The look of the frame's grid: its three colours and, when the scene
    // gave none, a base material of its own (the tinted unlit shader, as the
    // constellation figures). Lines already made are made again with it.
    void UseLook(Frame frame);

    // Stores a new type; the lines follow after the frame's updates.
    void SetType(Type value);
    void CreateLines() override;
    void ClearLines() override;

    // The cached lines of a type, built on first use.
    static const TypeLines& GetLinesOfType(Type value);
    // The circle at altitude `a` degrees (48 points, closed).
    static LineMeshRef CreateLineHorizontal(float a);
    // The meridian at azimuth `phi` from altitude a0 to a1 (open).
    static LineMeshRef CreateLineVertical(float phi, float a0, float a1);

protected:
    void OnDestroy() override;

private:
    void MakeMaterials();
    void DestroyMaterials();
    bool materialsMade_ = false;
    // The base material made by UseLook, given back with the grid.
    bool ownsBaseMaterial_ = false;
    // The device the copies were made on: they are given back only there.
    Plat::GfxDevice* materialDevice_ = nullptr;
};

// The four compass labels on the horizon: north, east, south and west, at
// the forward direction (0, 0, 1) turned about the up axis by 0, 90, 180 and
// 270 degrees, with the localisation terms of their texts. The label list
// that shows them places one label at each direction.
struct NightskyCompass {
    struct Label {
        Plat::Vector3 direction;
        const char* term;
    };
    static const std::array<Label, 4>& Labels();
};

}  // namespace CaelixControl
