#pragma once
// CaelixControl::SearchPointer: while the selected body, constellation or
// star lies outside the screen, an arrow on the edge of the pointer's own
// interface rectangle, turned toward it (rotation 0 points up, -90 right);
// hidden while the object is on screen or nothing is selected. An arrow
// that a panel under the pointer's canvas would cover (the zoom bar at the
// right edge) moves inward along its line toward the screen's centre until
// it is clear, so it still points at the target. The arrow is recomputed
// only when the target, its camera, that camera's view, the pointer's
// rectangle or (while it shows) the interface's panels changed. Main thread
// only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Texture2D.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Plat {
class Camera;
class RectTransform;
}  // namespace Plat

namespace CaelixControl {

class ObjectViewUpdater;

class SearchPointer : public Plat::Behaviour {
public:
    // What the selection names: a followed scene object (a body) or a point
    // with the camera that shows it (a constellation's centre or a star,
    // with the star camera). The lead's join fills `source` from the
    // selection hub (selBody, selConst, selStar).
    struct Target {
        Plat::Ref<ObjectViewUpdater> object;
        std::optional<Plat::Vector3> point;
        Plat::Ref<Plat::Camera> camera;
    };

    Plat::Ref<Plat::RectTransform> PointerGraphics;
    Plat::Ref<ObjectViewUpdater> SearchObject;
    Plat::Vector3 SearchTarget = Plat::Vector3::zero;
    Plat::Ref<Plat::Camera> SearchCamera;
    Plat::Matrix4x4 SearchCameraMatrix = Plat::Matrix4x4::zero;
    bool SearchTargetOnScreen = false;
    bool updatePending = false;
    std::function<Target()> source;
    // The arrow's picture, kept with the pointer.
    Plat::Texture2DRef arrowPicture;
    // The arrow's length along its line, canvas units (how far it reaches
    // in from its tip), and the step it moves by to clear a panel.
    float arrowLength = 30.0f;
    static constexpr float kClearStep = 8.0f;
    static constexpr int kClearSteps = 60;

    void SetSearchTarget(ObjectViewUpdater* object);
    void SetSearchTarget(const Plat::Vector3& point, Plat::Camera* camera);
    void ClearSearchTarget();
    void UpdateSelObject();
    void UpdatePointer();

    // Whether the pointer is needed for the target; e the edge point on the
    // border of the square -1..1 toward it from the screen's centre.
    static bool GetScreenCorners(const Plat::Vector3& target, const Plat::Camera& camera, Plat::Vector2& e,
                                 bool alsoOnScreen);
    // The edge point for a projected target (pixels, depth) on a screen of
    // that size.
    static bool EdgeOfProjected(Plat::Vector3 projected, float width, float height, Plat::Vector2& e,
                                bool alsoOnScreen);

    // Pointer updates run (for tests and benchmarks).
    int pointerUpdates() const { return pointerUpdates_; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Plat::Vector2 RectSize() const;
    // Moves the arrow placed at edge point `e` inward until no panel under
    // the pointer covers it.
    void ClearOfPanels(Plat::RectTransform& arrow, Plat::Vector2 e, Plat::Vector2 size);
    Plat::Vector2 lastRectSize_;
    std::int64_t lastPanelsBuild_ = -1;
    int pointerUpdates_ = 0;
};

}  // namespace CaelixControl
