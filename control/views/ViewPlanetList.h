#pragma once
// CaelixControl::ViewPlanetList: the picker of bodies, a grid of 4 x 3
// buttons each showing a body: the solar system (the Sun, the dwarf-planet
// group pictured by Pluto, the eight planets), the moons of one planet, or
// the dwarf planets. The bodies stand still while the list is shown (their
// orbit calculations off) on the layer "Selection", drawn by the view's own
// camera. The twelve entries are worked out here; the front end's buttons
// show them through `showEntry` (every button cleared first, then the
// entries in grid order), and its screen (`screen`, holding the grid) is
// shown exactly while the view is enabled. After the frame's updates the
// grid's cells are sized so that 4 x 3 cells with equal spacing, the outer
// margins included, fill the grid. Main thread only.

#include <array>
#include <functional>
#include <string>

#include "control/scene/ViewConstruct.h"
#include "control/views/ViewScene.h"
#include "platform/canvas/CanvasGeometry.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"

namespace Plat {
class GridLayoutGroup;
class RectTransform;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

class ViewPlanetList : public ViewConstruct {
public:
    static constexpr const char* ID = "planetList";
    static constexpr int kCellsX = 4;
    static constexpr int kCellsY = 3;
    static constexpr int kButtons = kCellsX * kCellsY;
    // The list camera's vertical field of view: narrow, so that a body at a
    // corner of the grid is drawn nearly as round as one at the centre
    // (at 60 degrees the corner ones stretch by a third).
    static constexpr float kCameraFieldOfView = 15.0f;
    enum class ListType : int { None = 0, SolarSystem = 1, PlanetSystem = 2, Dwarfs = 3 };

    // One button: what it shows and does.
    struct Entry {
        enum class Type : int { None = 0, Body = 1, SolarSystem = 2, Dwarfs = 3 };
        Type type = Type::None;
        Plat::Ref<CalcOrbital> body;
        float schemSize = 1.0f;
        bool withMoonsButton = false;
    };

    ViewPlanetList() : ViewPlanetList(ID) {}
    explicit ViewPlanetList(const std::string& viewId) : ViewConstruct(viewId) {}

    Plat::Ref<CalcOrbital> body;
    Plat::Ref<CalcOrbital> planet;
    ListType listType = ListType::None;
    Plat::Ref<Plat::Light> light;
    Plat::Ref<Plat::Camera> camera;
    int cellsCountX = kCellsX;
    int cellsCountY = kCellsY;
    std::array<Entry, kButtons> entries;
    std::function<void()> OnButtonBack;
    std::function<void()> OnBodySelect;
    // The front end's buttons: shows entry i (after every rebuild).
    std::function<void(int, const Entry&)> showEntry;
    // The front end's screen: told when the view is enabled (before its
    // first rebuild) and disabled.
    std::function<void(bool)> onShown;
    // The screen object shown while the view is enabled, and its grid.
    Plat::Ref<Plat::SceneObject> screen;
    Plat::Ref<Plat::GridLayoutGroup> GridUI;
    Plat::Ref<Plat::RectTransform> GridUIRect;
    Plat::CanvasRect lastUIRect;

    void SetFromBody(CalcOrbital* b);
    void Set(ListType type, CalcOrbital* b);
    void UpdateContent();
    float GetSchemSize(const CalcOrbital& b) const;
    void ButtonMainClick(int index);
    void ButtonSubClick(int index);
    // The cell size that fills a grid of that size with equal spacing, the
    // outer margins included.
    static void CellSize(float gridWidth, float gridHeight, float spacingX, float spacingY, float& cellWidth,
                         float& cellHeight);

    void SetListFromBodyName(const std::string& name) override { SetFromBody(ViewBodies::Find(name)); }
    std::string BodyName() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { UpdateCellSize(); }

public:
    // The after-updates step: the cell size again when the grid's rectangle
    // or the view's transform changed (public for tests).
    void UpdateCellSize();

private:
    void ClearSelected();
};

}  // namespace CaelixControl
