#pragma once
// CaelixControl::ConstellationLinesSimple and ConstellationLines: the 88
// constellation figures of the Control front end's sky.
//
// ConstellationLinesSimple draws the figures as polylines on the unit sphere
// around the star camera (each figure star's direction), as constant-width
// strip meshes of the sphere grid (SphereGrid). The figures are built once;
// afterwards only their visibility and one of three shared tinted materials
// change: the hovered figure in colorOver, else the selected one in
// colorSel, else colorDef. With the lines switched off the hovered and the
// selected figure still show.
//
// ConstellationLines owns the drawer and chooses it by where the star camera
// is: at the Sun (within 0.001 parsecs of the origin) the sphere figures.
// Away from the Sun the figures belong between the stars' real positions
// (drawn by the 3D line drawer, which joins later); until then the sphere
// figures are hidden there.
//
// The hovered and selected constellation come from the star selection
// through SetConstOver / SetConstSel (-1 for none). Main thread only.

#include "control/render/sky/SphereGrid.h"
#include "control/scene/ObjectViewUpdater.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"

#include <vector>

namespace Plat {
class GfxDevice;
}

namespace CaelixControl {

class ConstellationLinesSimple : public SphereGrid {
public:
    struct ConstLine {
        explicit ConstLine(int constellationID) : id(constellationID) {}
        int id = -1;
        std::vector<LineMeshRef> lines;
        std::vector<Plat::Ref<LineObject>> lineObjects;
        bool active = true;

        void SetActive(bool value);
        void SetMaterial(Plat::MaterialHandle value);
    };

    ConstellationLinesSimple() = default;
    ~ConstellationLinesSimple() override = default;

    Plat::Color colorDef{0.25f, 0.45f, 0.75f, 0.55f};
    Plat::Color colorSel{0.4f, 0.8f, 1.0f, 1.0f};
    Plat::Color colorOver{1.0f, 0.85f, 0.4f, 1.0f};
    std::vector<ConstLine> constLines;
    Plat::MaterialHandle mDef;
    Plat::MaterialHandle mSel;
    Plat::MaterialHandle mOver;
    int constSel = -1;
    int constOver = -1;
    bool active = true;
    // The base material was made for this grid and goes with it.
    bool ownsMaterial = false;

    void SetActive(bool value);
    void UpdateActive();
    void SetConstOver(int id);
    void SetConstSel(int id);
    void UpdateMaterials();
    // Builds the figures once from the star list's constellations.
    void CreateLines() override;
    // The figures' own line count (polylines of at least two points).
    int figureLineCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DestroyMaterials();
    Plat::GfxDevice* materialDevice_ = nullptr;
};

class ConstellationLines : public ObjectViewUpdater {
public:
    // Within this distance (parsecs) of the origin the star camera is at the Sun.
    static constexpr float kAtSun = 0.001f;

    Plat::Ref<ConstellationLinesSimple> linesSimple;
    bool active = true;
    float opacity = 1.0f;

    void SetActive(bool value);
    void SetOpacity(float value);
    void SetConstOver(int id);
    void SetConstSel(int id);

protected:
    void OnEnable() override;
    void UpdateOnChange() override;
};

}  // namespace CaelixControl
