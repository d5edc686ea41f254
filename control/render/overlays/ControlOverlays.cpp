#include "control/render/overlays/ControlOverlays.h"

#include "control/render/overlays/GroundGrid.h"
#include "control/render/overlays/SearchPointer.h"
#include "control/render/overlays/SelectionBox.h"
#include "control/render/sky/ControlSky.h"
#include "control/render/sky/StarsList.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SelControl.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace CaelixControl {

namespace {

// The arrow: an arrowhead on a short shaft, pointing up at rotation 0, in
// the outline's selection colour so that the two read as one.
constexpr Plat::Vector2 kArrowSize{24.0f, 34.0f};
constexpr int kArrowPixelsW = 48, kArrowPixelsH = 68;
constexpr Plat::Color kArrowColor{1.0f, 0.8f, 0.2f, 1.0f};
// Above the screens' panels.
constexpr int kPointerSortingOrder = 50;

// White with the arrow's coverage as alpha (rows bottom up): the head the
// upper half, its tip at the top centre, the shaft below it.
Plat::Texture2DRef ArrowPicture()
{
    Plat::Texture2DRef t = Plat::Texture2D::Make(kArrowPixelsW, kArrowPixelsH, Plat::TextureFormat::RGBA32, false);
    t->wrapMode = Plat::TextureWrapMode::Clamp;
    std::vector<Plat::Color32> pixels(static_cast<std::size_t>(kArrowPixelsW * kArrowPixelsH));
    const float w = kArrowPixelsW, h = kArrowPixelsH;
    const float headBase = h * 0.5f, shaftHalf = w * 0.16f;
    for (int y = 0; y < kArrowPixelsH; ++y)
        for (int x = 0; x < kArrowPixelsW; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = std::fabs(px - w * 0.5f);
            float inside = -1.0f;  // signed distance inside, pixels
            if (py >= headBase) {
                // Half width of the head at this height, from w/2 at its base
                // to 0 at the tip.
                const float halfW = (h - py) / (h - headBase) * (w * 0.5f - 1.0f);
                inside = std::min(halfW - dx, h - 1.0f - py);
            } else {
                inside = std::min(shaftHalf - dx, py - 1.0f);
            }
            const float a = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y * kArrowPixelsW + x)] =
                Plat::Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f)));
        }
    t->SetPixels32(pixels);
    t->Apply(false);
    return t;
}

Plat::RectTransform* Stretch(Plat::SceneObject& o)
{
    auto* rect = o.AddComponent<Plat::RectTransform>();
    rect->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    return rect;
}

SelControl* Hub()
{
    return Control::A != nullptr ? Control::A->sel.get() : nullptr;
}

Plat::Camera* StarCamera()
{
    CameraControl* cameras = Control::A != nullptr ? Control::A->camera.get() : nullptr;
    return cameras != nullptr ? cameras->Camera_Stars.get() : nullptr;
}

std::optional<SelectionBoxControl::StarTarget> StarOutline(const StarInfo* star)
{
    Plat::Camera* camera = star != nullptr ? StarCamera() : nullptr;
    if (camera == nullptr) return std::nullopt;
    return SelectionBoxControl::StarTarget{star->Pos3D, camera, ControlStarsLayer(), star};
}

// A constellation is pointed at through the centre of its figure (the
// centre of its member stars for one without a figure).
Plat::Vector3 ConstellationPoint(const ConstellationInfo& c)
{
    return c.LineStarsCenter == Plat::Vector3::zero ? c.Center : c.LineStarsCenter;
}

}  // namespace

SelectionBoxControl::Selection SelectionFromHub()
{
    SelectionBoxControl::Selection s;
    const SelControl* hub = Hub();
    if (hub == nullptr) return s;
    s.selBody = hub->selBody.v();
    s.overBody = hub->overBody.v();
    // A body outranks a star (the hub keeps them apart already).
    if (s.selBody.get() == nullptr) s.selStar = StarOutline(hub->selStar.v());
    if (s.overBody.get() == nullptr) s.overStar = StarOutline(hub->overStar.v());
    return s;
}

SearchPointer::Target SearchTargetFromHub()
{
    SearchPointer::Target t;
    const SelControl* hub = Hub();
    if (hub == nullptr) return t;
    if (SolarBody* body = hub->selBody.v().get()) {
        t.object = body;
        return t;
    }
    Plat::Camera* camera = StarCamera();
    if (camera == nullptr) return t;
    if (const StarInfo* star = hub->selStar.v()) {
        t.point = star->Pos3D;
        t.camera = camera;
    } else if (const ConstellationInfo* c = hub->selConst.v()) {
        t.point = ConstellationPoint(*c);
        t.camera = camera;
    }
    return t;
}

Plat::SceneObject* FindSearchPointerPanel(Plat::Scene& scene)
{
    SearchPointer* pointer = scene.FindObjectOfType<SearchPointer>(true);
    return pointer != nullptr ? &pointer->sceneObject() : nullptr;
}

ControlOverlays AddControlOverlays(Plat::Scene& scene, Plat::Camera* camera, Plat::SceneObject* parent)
{
    ControlOverlays out;
    Plat::SceneObject* gridObject = scene.CreateObject("GroundGrid", parent);
    out.groundGrid = gridObject->AddComponent<GroundGrid>();
    out.groundGrid->SetOpacity(kGroundGridOpacity);
    if (camera != nullptr) out.groundGrid->camera(camera);

    out.selection = scene.CreateObject("SelectionBoxControl", parent)->AddComponent<SelectionBoxControl>();
    out.selection->source = SelectionFromHub;

    Plat::SceneObject* canvasObject = scene.CreateObject("SearchPointerCanvas", parent);
    Stretch(*canvasObject);
    canvasObject->AddComponent<Plat::Canvas>()->sortingOrder(kPointerSortingOrder);
    Plat::SceneObject* pointerObject = scene.CreateObject("SearchPointer", canvasObject);
    Stretch(*pointerObject);
    out.searchPointer = pointerObject->AddComponent<SearchPointer>();
    Plat::SceneObject* arrowObject = scene.CreateObject("Arrow", pointerObject);
    auto* arrow = arrowObject->AddComponent<Plat::RectTransform>();
    arrow->anchorMin({0.5f, 0.5f});
    arrow->anchorMax({0.5f, 0.5f});
    arrow->sizeDelta(kArrowSize);
    // The tip at the screen's edge, the body of the arrow inside it.
    arrow->pivot({0.5f, 1.0f});
    auto* arrowImage = arrowObject->AddComponent<Plat::Image>();
    arrowImage->color(kArrowColor);
    out.searchPointer->arrowPicture = ArrowPicture();
    if (Plat::Texture2D* picture = out.searchPointer->arrowPicture.get())
        arrowImage->sprite(Plat::Sprite::Whole(picture->handle(), picture->width(), picture->height()));
    out.searchPointer->arrowLength = kArrowSize.y;
    out.searchPointer->PointerGraphics = arrow;
    out.searchPointer->source = SearchTargetFromHub;
    arrowObject->SetActive(false);
    return out;
}

}  // namespace CaelixControl
