#pragma once
// The constellation lines, three elements of the scene tree:
// - ConstellationAsterismLinesSphere: the figures on the sky sphere, sphere
//   lines through the directions of the figure stars; attached while the
//   camera is nearer than the control's switch distance;
// - ConstellationAsterismLines3D: the figures in space, straight segments
//   between the figure stars' catalogue positions (exponent 16), drawn as 3D
//   lines; attached at or beyond the switch distance;
// - ConstellationBoundaryLines: the boundary polylines of the constellation
//   data as sphere lines.
// Each reads the star group's constellation control (hovered, pressed,
// selected, the enable type) and catalogue. Lines are built once, on the
// first statistics step with lines enabled; per frame only activation,
// materials, layers and widths change. Each owns its two materials (normal
// and highlighted), copies of its template `material` tinted with
// colorMobile and colorSel. Main thread only.

#include "engine/Element.h"
#include "engine/base/MDist.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"
#include "render/SphereLines.h"

#include <memory>
#include <vector>

namespace Plat {
class GfxDevice;
class Line3D;
}  // namespace Plat

namespace Caelix::Stars {

class ConstellationsControl;
class StarsGroup;

// The normal and highlighted materials of one line set.
class ConstellationLineMaterials {
public:
    ConstellationLineMaterials() = default;
    ~ConstellationLineMaterials();
    ConstellationLineMaterials(const ConstellationLineMaterials&) = delete;
    ConstellationLineMaterials& operator=(const ConstellationLineMaterials&) = delete;

    // Copies of `source` (a new line material when none) tinted with the
    // colours, alpha times opacity; made once.
    void Make(Plat::MaterialHandle source, const Plat::Color& colorDef, const Plat::Color& colorSel, float opacity);
    void Destroy();
    // Tints both again when the day sky's fade of the lines changed.
    void FollowDaylight();

    Plat::MaterialHandle materialDef;
    Plat::MaterialHandle materialSel;

private:
    Plat::GfxDevice* device_ = nullptr;
    Plat::MaterialHandle ownTemplate_;
    Plat::Color colorDef_;
    Plat::Color colorSel_;
    float opacity_ = 1.0f;
    float fade_ = 1.0f;
};

class ConstellationAsterismLinesSphere : public SphereLinesElement {
public:
    struct LinesID {
        int id = -1;
        std::vector<Plat::Ref<SphereLines::LineMeshObject>> lines;
    };

    // The star group whose control and catalogue the lines show.
    Plat::Ref<StarsGroup> starsGroup;
    Plat::Color colorSel{1.0f, 1.0f, 1.0f, 1.0f};
    ConstellationLineMaterials materials;
    std::vector<LinesID> linesID;
    bool created = false;

    ConstellationsControl* constellations() const;

    void BeforeAttachToViewIncludingChilds(View& view) override;
    using Element::AttachToView;
    void AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                      const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                      const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                      const ViewReadyCallback* callOnViewPositionAndRotationReady) override;
    void FinalizeStats() override;
    void CreateLines() override;
};

class ConstellationBoundaryLines : public SphereLinesElement {
public:
    Plat::Ref<StarsGroup> starsGroup;
    Plat::Color colorSel{1.0f, 1.0f, 1.0f, 1.0f};
    ConstellationLineMaterials materials;
    bool created = false;

    ConstellationsControl* constellations() const;

    void BeforeAttachToViewIncludingChilds(View& view) override;
    void FinalizeStats() override;
    void CreateLines() override;
};

class ConstellationAsterismLines3D : public Element {
public:
    ConstellationAsterismLines3D();
    ~ConstellationAsterismLines3D() override;

    Plat::Ref<StarsGroup> starsGroup;
    Plat::MaterialHandle material;
    ConstellationLineMaterials materials;
    Plat::Color colorDesktop{1.0f, 1.0f, 1.0f, 1.0f};
    Plat::Color colorMobile{1.0f, 1.0f, 1.0f, 1.0f};
    Plat::Color colorSel{1.0f, 1.0f, 1.0f, 1.0f};
    float opacity = 1.0f;
    float lineWidth = 2.5f;
    // One line per constellation, by id.
    std::vector<std::unique_ptr<Plat::Line3D>> lines;
    MDist nearestStarDistance;
    MDist furthestStarDistance;
    bool realNearFarInitDone = false;
    bool linesCreated = false;

    const Plat::Color& color() const { return colorMobile; }
    ConstellationsControl* constellations() const;

    void BeforeAttachToViewIncludingChilds(View& view) override;
    using Element::AttachToView;
    void AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                      const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                      const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                      const ViewReadyCallback* callOnViewPositionAndRotationReady) override;
    bool UpdateViewNearFar(View& view) override;
    void FinalizeStats() override;

    void CreateLines();
    void DestroyLines();
    // The segment points of one figure list: each pair of neighbours of
    // which neither is -1 (ids outside the catalogue are skipped).
    static void FigureSegments(const std::vector<int>& figure, const std::vector<Plat::Vector3>& positions,
                               std::vector<Plat::Vector3>& out);
    // The view near and far of the figure shell (`nearestStarDistance` to
    // `furthestStarDistance` from the Sun) seen from `viewDistance`.
    static void ShellNearFar(const MDist& viewDistance, const MDist& nearest, const MDist& furthest, MDist& nearOut,
                             MDist& farOut);

protected:
    void OnDisable() override;

private:
    void InitNearFar();
};

// The polylines of a figure list: runs of two or more stars between the -1
// marks (ids outside the catalogue are skipped), as unit directions.
void SplitFigurePolylines(const std::vector<int>& figure, const std::vector<Plat::Vector3>& positions,
                          std::vector<std::vector<Plat::Vector3>>& out);

// True when `a` is at least `b`.
bool DistanceAtLeast(const MDist& a, const MDist& b);

}  // namespace Caelix::Stars
