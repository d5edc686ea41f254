#pragma once
// The Control scene's selection outlines: four screen-facing line pieces
// around the hovered and the selected body (or star) that morph between a
// circle hugging the object and four corner brackets of a hexagon; never
// smaller than a share of the screen height (3 % by default), the lines of
// a fixed pixel width.
//
// CircHexPoints: the quarter-circle and quarter-hexagon point sets, one set
// per level of detail, built once. SelectionBox: one outline following a
// body or a 3D point; it sizes and turns itself after each frame's updates
// and recomputes its points only when the level of detail, the hexagon
// amount or the bracket offset changed. The lines are queued again every
// frame (the line drawer draws what was queued for the frame) through the
// outline's camera. SelectionBoxControl: the selection outline `CircSel`
// (brackets in the selection colour, turning into a circle in the hover
// colour while the pointer is over its body) and the hover outline
// `CircOver`, pointed at what the selection gives (`UpdateTarget`).
//
// Sizes: points in outline radii; widths and margins in pixels. Main
// thread only.

#include "control/scene/ObjectViewUpdater.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "ui/base/SimpleTweenValue.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Plat {
class Camera;
class Line3D;
class SceneObject;
class Transform;
}  // namespace Plat

namespace CaelixControl {

class SolarBody;

class CircHexPoints : public Plat::Behaviour {
public:
    struct LOD {
        LOD() = default;
        explicit LOD(int subdivisions, float hexRadius);
        std::vector<Plat::Vector2> circSingle;
        std::vector<Plat::Vector2> circTR;
        std::vector<Plat::Vector2> hexTR;
    };

    static CircHexPoints* A;

    float hexRadius = 0.8660254f;
    std::vector<int> subdCountForLOD{1, 1, 2, 2, 3, 3};
    std::vector<LOD> LODs;

    CircHexPoints();
    ~CircHexPoints() override;
    void Create();

    // The program's sets (the live instance's, else sets built once here).
    static const std::vector<LOD>& Sets();
};

class SelectionBox : public ObjectViewUpdater {
public:
    enum class Type : int { Circ = 0, Hex = 1, CircHexTween = 2 };

    class Lines {
    public:
        Lines();
        ~Lines();
        std::string name = "HexLine";
        float weight = 2.0f;
        int layer = 0;
        Plat::Color color = Plat::Color::white;
        Plat::Ref<Plat::Transform> transform;
        Plat::MaterialHandle material;
        std::array<std::unique_ptr<Plat::Line3D>, 4> list;
        int lastLOD = -1;
        float lastHexP = -1.0f;
        float lastHexOff = -1.0f;

        void SetColor(const Plat::Color& c, Plat::MaterialHandle m);
        bool UpdateLines(int lod, float hexP, float hexOff);
        std::unique_ptr<Plat::Line3D> CreateLine(std::size_t count);
        void Draw(Plat::Camera* camera);
        void DestroyLines();
        void Destroy();
    };

    Type type = Type::Circ;
    Plat::MaterialHandle material;
    Plat::Color color = Plat::Color::white;
    Lines lines;
    float offsetPercent = 0.1f;
    float offsetPX = 6.0f;
    float weight = 2.0f;
    std::optional<Plat::Vector3> target;
    Plat::Ref<SolarBody> body;
    Plat::Matrix4x4 bodyModelMatrix = Plat::Matrix4x4::zero;
    float minScreenSize = 0.03f;
    SimpleTweenValue hexTween;

    SelectionBox();
    ~SelectionBox() override;

    void SetTarget(SolarBody* value, const Plat::Color& c);
    void SetTarget(const std::optional<Plat::Vector3>& point, const Plat::Color& c, Plat::Camera* cam, int layer);
    void Clear();
    // The per-frame step (also run at once by SetTarget).
    void Step();

    // The hexagon amount the outline used last, whether it was small, and
    // the on-screen diameter share it aimed at, for tests.
    float lastHexP() const { return lines.lastHexP; }
    bool small() const { return small_; }

protected:
    void LateUpdate() override;
    void UpdateOnChange() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool small_ = false;
    const Plat::SceneObject* namedParent_ = nullptr;
    bool named_ = false;
};

class SelectionBoxControl : public Plat::Behaviour {
public:
    // What the selection hub reports; the lead's join fills `source` from
    // the hub's holders (selBody, overBody, selStar, overStar).
    struct StarTarget {
        Plat::Vector3 position;
        Plat::Ref<Plat::Camera> camera;
        int layer = 0;
        const void* key = nullptr;  // the star record, compared by identity
    };
    struct Selection {
        Plat::Ref<SolarBody> selBody;
        Plat::Ref<SolarBody> overBody;
        std::optional<StarTarget> selStar;
        std::optional<StarTarget> overStar;
    };

    Plat::Ref<SelectionBox> CircOver;
    Plat::Ref<SelectionBox> CircSel;
    Plat::Color colorOver{1.0f, 1.0f, 1.0f, 0.9f};
    Plat::Color colorSel{1.0f, 0.8f, 0.2f, 1.0f};
    std::function<Selection()> source;

    void UpdateTarget();
    void UpdateTarget(const Selection& s);

    // Makes the two outlines as children (a scene that gives none).
    void CreateOutlines();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<Plat::MaterialHandle> ownMaterials_;
    Plat::Ref<SolarBody> lastSel_, lastOver_;
    const void* lastSelStar_ = nullptr;
    const void* lastOverStar_ = nullptr;
    bool seen_ = false;
};

}  // namespace CaelixControl
