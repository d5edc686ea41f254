#pragma once
// Caelix::ViewAddons::GroundGrid: a flat reference plane under the view's
// focus. Three overlaid grid quads (coarse to fine) whose texture tiling
// follows the powers of ten of a distance unit cross-fade as the viewing
// distance passes through each decade; distance meters (a marker quad and a
// label per power of ten of a unit) name the scale of the visible area, in
// metric or imperial units. While the view flies between two targets the
// plane fades out on the old one and in on the new one.
//
// The plane element is one of the view target's children, so the view
// attaches it in every frame; its attach step places it below the target
// (by the target's radius, or the depth of its moons' lowest orbit point,
// plus positionOffsetRatio radii), fades it by viewing angle and rebuilds the
// grid scale and the meters. Once the frame's labels are placed (the view's
// finish step) each meter's label moves to a free place in its mark, clear
// of the body names, the stars' discs and the interface panels, or hides
// while there is none. Meters come from a pool and are never destroyed. Distances are metres x 10^exponent (MDist). Main thread only,
// inside the view update.

#include "engine/Element.h"
#include "engine/ElementTarget.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "view_addons/base/ViewAddon.h"

#include <optional>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
class Camera;
struct Matrix4x4;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace Caelix::ViewAddons::GroundGrid {

class PlaneGrid : public Plat::Behaviour {
public:
    // ---- Fields, in declaration order ------------------------------------
    MDist::MType metrics = MDist::MType::AU;
    MDist screenRadius;
    int tilesDensity = 3;
    int tiles = 10;
    Plat::Color color = Plat::Color::white;
    float opacity = 1.0f;
    float opacityLinesNear = 0.3f;
    float opacityLinesFar = 0.4f;
    Plat::Ref<Plat::SceneObject> quad0;
    Plat::Ref<Plat::SceneObject> quad1;
    Plat::Ref<Plat::SceneObject> quad2;
    Plat::MaterialHandle material0;
    Plat::MaterialHandle material1;
    Plat::MaterialHandle material2;
    float previewAlpha0 = 0.0f;
    float previewAlpha1 = 0.0f;
    float previewAlpha2 = 0.0f;
    // The three main texture scales last applied (one per level).
    float previewScale0 = 0.0f;
    float previewScale1 = 0.0f;
    float previewScale2 = 0.0f;

    // Texture scales, offsets ("_MainTex_ST": scale in x, y, offset in z, w)
    // and tints of the three levels for a plane at planeDist of radius
    // planeRadius seen with the camera's tangent of half the field of view.
    void UpdateSize(const MDist& planeDist, const MDist& planeRadius, float cameraTan);
    void SetLayer(int layer);

    static void Describe(Plat::FieldList& fields);

private:
    bool materialsFetched_ = false;
};

class PlaneMeter : public Plat::Behaviour {
public:
    // ---- Fields, in declaration order ------------------------------------
    MDist meterRadius;
    Plat::Color colorRect = Plat::Color::white;
    Plat::Color colorText = Plat::Color::white;
    Plat::Ref<Plat::SceneObject> quad;
    Plat::Ref<Plat::TextComponent> text;
    Plat::MaterialHandle material;
    bool initDone = false;

    void Init();
    void UpdateMeter(const MDist& holderRadius, const MDist& radius, const std::string& name, float meterOpacity);
    void SetLayer(int layer);
    // Turns the label, flat on the plane, by a multiple of a right angle
    // about its own normal (and moves it to the matching corner of the
    // mark) so that it reads left to right from where the camera stands:
    // planeViewRotation is the plane's rotation in the view's axes. A label
    // on the meter's own object is left as it is.
    void FaceReader(const Plat::Quaternion& planeViewRotation, const Plat::SceneObject& plane);
    // The quarter turn last chosen by FaceReader (0 to 3).
    int readerQuarter() const { return quarter_; }
    // Where the label lies in the mark, read the same way: 0 the template's
    // corner, +1 at the other end of its edge, +2 along the opposite edge.
    int labelPlacement() const { return placement_; }
    void labelPlacement(int placement);
    // The label's box on screen (pixels, bottom-left origin) as `camera`
    // shows it, `unitsPerPixel` local units to a layout pixel; false when
    // there is no label or a corner is behind the camera.
    bool LabelScreenBox(const Plat::Camera& camera, float unitsPerPixel, Plat::Vector2& lo, Plat::Vector2& hi);
    // The same for the label at another place, which is not applied.
    bool LabelScreenBoxAt(int placement, const Plat::Camera& camera, float unitsPerPixel, Plat::Vector2& lo,
                          Plat::Vector2& hi);
    // Shows or hides the label (a label on the meter's own object stays).
    void ShowLabel(bool show);
    bool labelShown() const;
    // The name last given (the label's text when there is a label).
    const std::string& name() const { return name_; }
    float meterOpacity() const { return opacity_; }

    static void Describe(Plat::FieldList& fields);

private:
    std::string name_;
    std::string nodeName_;
    float opacity_ = 0.0f;
    // The label's placement as the template gives it, taken on first use.
    bool labelBaseTaken_ = false;
    Plat::Quaternion labelBaseRotation_ = Plat::Quaternion::identity;
    Plat::Vector3 labelBasePosition_;
    Plat::Vector2 labelBasePivot_{0.0f, 0.0f};
    int quarter_ = 0;
    int placement_ = 0;

    void TakeLabelBase(Plat::TextComponent& text);
    void ApplyLabelPlacement();
    // The label's local placement and pivot at a place, turned by quarter_.
    void PlacementOf(int placement, Plat::Vector3& position, Plat::Quaternion& rotation, Plat::Vector2& pivot) const;
};

class PlaneElement : public Element {
public:
    PlaneElement();

    // ---- Fields, in declaration order ------------------------------------
    float opacity = 1.0f;
    float distaceRadiusRatio = 2.0f;
    float positionOffsetRatio = 0.3f;
    Plat::Ref<PlaneGrid> grid;
    Plat::Ref<PlaneMeter> meterProtoform;
    std::vector<Plat::Ref<PlaneMeter>> meters;
    std::vector<Plat::Ref<PlaneMeter>> metersPool;
    MDist screenRadiusMeterMin;
    MDist screenRadiusMeterMax;
    static MDist distCheck;
    static const MDist MDist10MillionKm;
    static const MDist MDist10MillionMi;
    Element::Target target;
    MDist targetMoveDown;
    bool includeTargetRotation = false;
    static MDist radiusCheck;
    static MSpace orbitCheck;

    Shape shape() override { return Shape::Plane; }
    void AttachAsViewChild(ElementList& elements, ElementList& lightSources, View& view) override;
    void FinalizeView_Layer() override;

    static void GetPositionMoveDownFromTarget(const Element::Target& target, MDist& result, double jd,
                                              float positionOffsetRatio);
    void ClearMeters();
    // The frame's pass: every meter goes back to the pool, still shown, and
    // the pass takes back those it shows again (by their distance); then the
    // meters left in the pool are hidden. A still view hides and shows
    // nothing.
    void PoolMeters();
    void ParkPooledMeters();
    // distLimitMin / distLimitMax: none for no limit on that side.
    void AddVisibleMeters(MDist::MType metrics, const MDist& distScreenMin, const MDist& distScreenMax,
                          const MDist* distLimitMin, const MDist* distLimitMax, float meterOpacity);
    PlaneMeter* AddMeter(const MDist& meterRadius, const std::string& name, float meterOpacity);
    // Once the frame's labels are placed: each meter's label takes the
    // first place in its mark (its last one first) whose box on screen
    // touches no body name, no star's disc and no interface panel; with
    // none free the label is hidden until one is.
    void KeepLabelsClear(View& view);
    // A world text's box on screen (pixels, bottom-left origin) as `camera`
    // shows it, `unitsPerPixel` local units to a layout pixel; false when a
    // corner is behind the camera.
    static bool TextScreenBox(Plat::TextComponent& text, const Plat::Camera& camera, float unitsPerPixel,
                              Plat::Vector2& lo, Plat::Vector2& hi);
    // The box on screen of a w x h rectangle about `pivot` (fractions of
    // its size) in the local plane of the matrix `m`.
    static bool BoxOnScreen(const Plat::Matrix4x4& m, const Plat::Vector2& pivot, float w, float h,
                            const Plat::Camera& camera, Plat::Vector2& lo, Plat::Vector2& hi);

    // Whether distances are shown in imperial units (inches, feet, miles):
    // the unit system's distance setting, false unless set.
    static bool& imperialUnits();

    // A distance in metres into the unit and back (inches, feet, miles, AU,
    // parsecs, light years; metres and kilometres unchanged).
    static void ConvertFromMetres(MDist& value, MDist::MType type);
    static void ConvertToMetres(MDist& value, MDist::MType type);

    static void Describe(Plat::FieldList& fields);

private:
    std::string label_;
    // What the scale labels keep clear of, screen pixels: boxes (lo, hi)
    // and discs (centre, radius in z).
    std::vector<Plat::Vector2> obstacleBoxes_;
    std::vector<Plat::Vector3> obstacleDiscs_;
    std::vector<Plat::TextComponent*> found_;
    bool LabelBoxClear(const Plat::Vector2& lo, const Plat::Vector2& hi) const;
};

class GroundGridAddon : public ViewAddon {
public:
    enum class OnMovePhase : int { None = 0, Hiding = 1, Showing = 2 };

    GroundGridAddon();

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<PlaneElement> plane;
    float hideDurationOnMove = 0.25f;
    float showDurationOnMove = 0.5f;
    OnMovePhase onMovePhase = OnMovePhase::None;
    float onMovePhaseTimeElapsed = 0.0f;

    float positionOffsetRatio() const;
    void positionOffsetRatio(float value);

    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.GroundGrid.GroundGridAddon"; }

    void OnBeforeElemenetsAttach();
    void OnViewFinish();

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::ViewAddons::GroundGrid
