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
// ConstellationLines3D draws the figures as 3D segments between the stars'
// real positions (a LinesManager): only the figures shown exist as lines
// (all while the lines are on and their opacity is above 0, else the
// hovered and selected ones), figures whose centre lies more than about 66
// degrees off the viewing axis are switched off, and ordinary figures take
// the opacity.
//
// ConstellationLines owns both drawers and chooses by where the star camera
// is: at the Sun (within 0.001 parsecs of the origin) the sphere figures,
// elsewhere the 3D figures. Leaving the Sun shows the 3D figures at once and
// hides the sphere figures two frames later (so there is never a frame
// without figures); returning swaps at once.
//
// The hovered and selected constellation come from the star selection
// through SetConstOver / SetConstSel (-1 for none). Main thread only.

#include "control/render/sky/LinesManager.h"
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

class ConstellationLines3D : public LinesManager {
public:
    Plat::MaterialHandle material;
    Plat::TextureHandle texture;
    Plat::Color colorDef{0.25f, 0.45f, 0.75f, 0.55f};
    Plat::Color colorSel{0.4f, 0.8f, 1.0f, 1.0f};
    Plat::Color colorOver{1.0f, 0.85f, 0.4f, 1.0f};
    bool active = true;
    bool activeReal = true;
    float opacity = 1.0f;
    int keyOver = -1;
    int keySel = -1;
    bool statsChange = false;
    float weight = 2.5f;
    // The material was made for these figures and goes with them.
    bool ownsMaterial = false;

    void SetKeys(int over, int sel);
    // Builds the figures needed now and destroys the others (one entry per
    // constellation, null while not built).
    void CreateLines() override;
    // Destroys every figure; the list keeps one entry per constellation.
    void DestroyLines() override;
    int builtCount() const;

protected:
    void LateUpdate() override;
    void UpdateOnChange() override;
    void OnDestroy() override;
};

class ConstellationLines : public ObjectViewUpdater {
public:
    // Within this distance (parsecs) of the star frame's origin the star
    // camera is at the Sun.
    static constexpr float kAtSun = 0.001f;
    // Frames the sphere figures stay after the 3D figures appear.
    static constexpr int kSwapFrames = 2;

    Plat::Ref<ConstellationLines3D> lines3D;
    Plat::Ref<ConstellationLinesSimple> linesSimple;
    bool active = true;
    float opacity = 1.0f;

    void SetActive(bool value);
    void SetOpacity(float value);
    void SetConstOver(int id);
    void SetConstSel(int id);

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void UpdateOnChange() override;

    // Whether the camera stands at the Sun in the star frame.
    bool CameraAtSun(const Plat::Camera& cam) const;

private:
    void ApplyMode(bool atSun);
    int swapFrames_ = 0;
    int constOver_ = -1;
    int constSel_ = -1;
};

}  // namespace CaelixControl
