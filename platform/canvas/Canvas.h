#pragma once
// Plat::Canvas: the root of an interface: lays out the rectangles below its
// object, batches their graphics and texts, draws them, and answers the
// event system's ray casts.
//
// Tree: every active object below the canvas's object is an interface
// object; its RectTransform places it (an object without one fills its
// parent's rectangle). Components read on an object: the RectTransform, a
// Graphic (Image, RawImage) or a TextComponent, a CanvasGroup, a RectMask,
// a LayoutElement, a LayoutGroup, an AspectRatioFitter and a
// ContentSizeFitter. A canvas below
// another canvas is part of the outer one and does nothing of its own.
//
// Render modes:
//   ScreenSpaceOverlay  the canvas covers the screen, or the pixel rectangle
//                       of `worldCamera` when one is set; its rectangle is
//                       that size over the scale factor of the CanvasScaler
//                       on its object (1 without one), so one canvas unit is
//                       scaleFactor screen pixels. Drawn after every camera
//                       of the frame (after the 3D view), canvases in
//                       ascending sortingOrder (equal ones in the order they
//                       were enabled).
//   WorldSpace          the canvas's rectangle is its RectTransform's size
//                       (sizeDelta) about its pivot, one canvas unit one
//                       local unit of the canvas object's Transform, which
//                       places it in the world; drawn by the 3D cameras
//                       whose culling mask has the canvas object's layer.
//                       Ray casts do not hit world-space canvases (the
//                       stereo edition's pointer will cast into them).
//
// Rectangles turned out of the canvas's plane (RectTransform's 3D turn,
// depth and z scale) are drawn in perspective on a screen canvas: seen
// from an eye in front of the canvas area's centre at the distance a 60
// degree vertical field of view fills the area from, so the plane itself
// keeps its pixels (texture coordinates follow the perspective); on a
// world-space canvas they are placed in 3D. Ray casts, masks' boxes and the
// covering boxes follow what is drawn. A text is rasterised for the largest
// scale its rectangle is drawn at (canvas scale factor times its own and
// its parents' scales, in steps of 1/8), never below its layout size.
//
// Drawing: in hierarchy order (parents before children, siblings in order);
// each graphic is a quad and each text its glyph quads, placed by their
// rectangles, coloured by their colour times the alpha of the opacity
// groups above them, cut by the masks above them. Quads with the same
// texture make one run, drawn with one draw call (shader
// "Unlit/Transparent": texture x vertex colour, alpha blended): a quad
// joins the latest run of its texture when no quad of a later run overlaps
// its box (found through a 32 x 32 grid of cells over the canvas), so the
// picture is the one strict hierarchy order gives; else it starts a run.
//
// Texts: a TextComponent on an interface object is drawn by the canvas in
// its rectangle: its pivot (fractions of its layout box) is placed at the
// same fractions of the rectangle, and with word wrapping on it wraps at the
// rectangle's width. Right-to-left texts (RightToLeftTextComponent) lay
// themselves out right to left, on the canvas as in the world. A text
// under a canvas is not drawn by world-space text renderers as well as long
// as those renderers are not placed in the canvas's tree.
//
// Still pictures: a screen canvas whose batches and textures (as the device
// tells their writes) stood still for kStillDrawsBeforeLayer frames is drawn
// once into a layer, a texture of the screen's size cleared to transparent
// black, and from then on shown by one pass of that layer (premultiplied,
// "Unlit/Premultiplied") over the 32 x 32 pixel cells its quads touch: a
// software renderer sets up a few dozen quads instead of thousands. Only
// where that pays: a layer pixel costs about kLayerPixelCost pixels of the
// canvas's own quads and each quad about kQuadPixels pixels, so a canvas of
// a few quads over a wide area is drawn as it is. Only on devices that
// follow their textures' writes and make render targets; a change of any
// kind draws it directly again.
//
// Changes: layout and batches are rebuilt only when a canvas element
// changed (CanvasElement::changeCount), an object was re-parented or moved
// among its siblings anywhere (SceneObject::hierarchyVersion), the screen
// size, the scale factor or a text's layout changed; NeedsRebuild() says so without doing it (for
// the host's frame gate), and AnyNeedsRebuild() for all canvases. A frame
// where nothing changed checks those numbers and draws the kept meshes.
// Device resources are made on the current device and dropped without a
// call when that device is gone. Main thread only.

#include "platform/text/gfx/GlyphAtlasTextures.h"
#include "platform/canvas/CanvasElement.h"
#include "platform/canvas/CanvasGeometry.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Plat {

class AspectRatioFitter;
class ContentSizeFitter;
class Camera;
class CanvasGroup;
class CanvasScaler;
class ComponentRegistry;
class FieldList;
class GfxDevice;
class Graphic;
class Image;
class LayoutElement;
class LayoutGroup;
class RectMask;
class RectTransform;
class SceneObject;
class TextComponent;

// One hit of a ray cast into the canvases, nearest (top-most) first.
struct CanvasHit {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    class Canvas* canvas = nullptr;
    // Screen canvases: 0. Kept for the world-space casts to come.
    float distance = 0.0f;
    // Place in its canvas's drawing order.
    int depth = 0;
};

class Canvas : public CanvasElement {
public:
    enum class RenderMode : std::int32_t { ScreenSpaceOverlay = 0, WorldSpace = 2 };

    CanvasElementKind canvasKind() const override { return CanvasElementKind::Canvas; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Screen canvases: the camera whose pixel rectangle it covers (none:
    // the whole screen).
    Ref<Camera> worldCamera;

    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int v);

    // The scaler's factor (screen canvases; 1 without a scaler or for a
    // factor that is not a positive finite number) and its reference pixels
    // per unit (100 without one).
    float scaleFactor() const;
    float referencePixelsPerUnit() const;
    // The canvas's rectangle from the last layout, canvas units.
    const CanvasRect& rect() const { return rootRect_; }

    // Whether the next LayoutIfChanged would rebuild.
    // Asks each text for its layout (laying it out when it changed).
    bool NeedsRebuild();
    // Rebuilds layout and batches when something changed; true when it did.
    bool LayoutIfChanged();
    // Every active canvas, brought up to date.
    static void ForceUpdateCanvases();
    // Whether any active root canvas needs a rebuild (the frame gate asks).
    static bool AnyNeedsRebuild();
    // Frame number (Time::frameCount) of the last rebuild of any canvas, -1
    // before one: a frame gate that asks after the updates draws when it is
    // the current frame.
    static std::int64_t lastRebuildFrame() { return lastRebuildFrame_; }
    // Active canvases, ascending sortingOrder.
    static const std::vector<Canvas*>& active() { return active_; }

    // Appends the hits at a screen point (pixels, bottom-left origin), top
    // first: graphics that are ray-cast targets, whose rectangle holds the
    // point, not hidden by a mask, under no group that stops ray casts.
    void Raycast(Vector2 screenPoint, std::vector<CanvasHit>& hits);
    // Every active screen canvas, highest sortingOrder first; `hits` is
    // cleared first.
    static void RaycastAll(Vector2 screenPoint, std::vector<CanvasHit>& hits);

    // Whether a visible interface surface (a graphic drawn at least
    // kCoverAlpha opaque, not additive) of any active screen canvas covers
    // the screen point (pixels, bottom-left origin), as last built: what the
    // scene shows there is under the interface. Cheap: the covering boxes
    // are kept with each build.
    static bool CoversPoint(Vector2 screenPoint);
    // Whether such a surface overlaps any part of a screen box (pixels,
    // bottom-left origin), counting only canvases drawn above sorting order
    // `above` and below `below` (a label on a canvas of its own asks for the
    // panels over it; a mark over the panels for the ones under it).
    static bool CoversBox(const CanvasRect& screenBox, int above = INT_MIN, int below = INT_MAX);
    static constexpr float kCoverAlpha = 0.5f;

    // Counters for tools, tests and benchmarks.
    std::size_t rebuildCount() const { return rebuilds_; }
    std::size_t nodeCount() const { return nodes_.size(); }
    std::size_t quadCount() const { return quads_; }
    // Draw calls (runs) of the last build.
    std::size_t drawCount() const { return runCount_; }
    // The texture of a run of the last build.
    TextureHandle runTexture(std::size_t run) const;
    // Times the still picture was drawn into its layer, and whether the last
    // draw showed the layer.
    std::size_t layerRenders() const { return layer_.renders; }
    bool layerShown() const { return layer_.shown; }
    // Frames a canvas stands still before its picture is kept in a layer.
    static constexpr int kStillDrawsBeforeLayer = 2;
    // Side of the layer's cells, pixels.
    static constexpr int kLayerCell = 32;
    // The cost model of a layer, measured on the software renderer.
    static constexpr double kLayerPixelCost = 2.0;
    static constexpr double kQuadPixels = 1000.0;

    // Draws a screen canvas now inside the device's current frame (the
    // canvases' own pass after the cameras does this; benchmarks call it).
    void DrawOverlay(GfxDevice& device);

    static void Describe(FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct Node {
        SceneObject* object = nullptr;
        RectTransform* rt = nullptr;
        Graphic* graphic = nullptr;
        Image* image = nullptr;  // the graphic when it is an Image
        TextComponent* text = nullptr;
        // Texts are no canvas elements: a text destroyed or switched off
        // is noticed through this.
        Ref<TextComponent> textRef;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        LayoutElement* element = nullptr;
        LayoutGroup* layout = nullptr;
        AspectRatioFitter* fitter = nullptr;
        ContentSizeFitter* sizeFitter = nullptr;
        int parent = -1;
        int end = 0;  // one past the last node of its subtree
        float alpha = 1.0f;
        bool blocks = true;
        bool clipped = false;
        bool driven = false;
        CanvasRect clip;        // canvas pixels
        CanvasRect drivenRect;  // in the parent's local space
        float minSize[2] = {0.0f, 0.0f};
        float prefSize[2] = {0.0f, 0.0f};
        float flexSize[2] = {0.0f, 0.0f};
        CanvasRect rect;            // local, about the pivot
        CanvasAffine toCanvas;      // local to canvas pixels, seen along z
        CanvasTransform3D to3D;     // local to canvas space
        CanvasProjective toScreen;  // local to where it is drawn
        std::uint64_t textVersion = 0;
        int quadBegin = 0;  // its quads in drawing order
        int quadEnd = 0;
    };
    struct Run {
        // 0: plain colour (the white texture); a texture's id; or an atlas
        // page's index with bit 40 set; bit 41 set when drawn additively.
        std::uint64_t key = 0;
        MeshData data;
        MeshHandle mesh;
    };
    // Cells a side of the grid over the canvas that tells which run drew
    // last where, for batching.
    static constexpr int kGrid = 32;
    struct TextureMaterial {
        TextureHandle texture;
        MaterialHandle material;
        bool additive = false;
    };
    struct Layer {
        TextureHandle texture;
        int width = 0;
        int height = 0;
        // The build and the runs' texture versions it stands for.
        std::size_t build = ~std::size_t{0};
        std::vector<std::uint64_t> versions;
        std::vector<std::uint64_t> versionsNow;
        int stillDraws = 0;
        // Whether the layer was weighed for this build, and found to pay.
        bool weighed = false;
        bool pays = false;
        bool drawn = false;
        bool shown = false;
        // The device made no target for it: not tried again on that device.
        bool unavailable = false;
        std::size_t renders = 0;
        // Cells its quads touch, and the strips of them it is shown by.
        std::vector<std::uint8_t> cells;
        MeshData data;
        MeshHandle mesh;
        MaterialHandle material;
    };

    bool IsRoot() const;
    void Gather();
    void GatherFrom(SceneObject& object, int parent);
    void MeasureSizes();
    void PlaceAll();
    void PlaceGroupChildren(int node);
    void PlaceNode(int node);
    void BuildBatches();
    void AddCoverBox(const Node& n, const CanvasRect& quad);
    void EmitQuad(const Node& n, const CanvasRect& quad, const CanvasRect& uv, std::uint64_t key, const Color& c0,
                  const Color& c1, const Color& c2, const Color& c3);
    void EmitText(Node& n);
    void BeginRuns();
    Run& RunFor(std::uint64_t key, const CanvasRect& box);
    bool DeviceReady();
    void UploadPages();
    void ReleaseDevice(bool callDevice);
    MaterialHandle MaterialFor(TextureHandle texture, bool additive);
    void UploadMeshes();
    void BeginOverlayPass(GfxDevice& device, TextureHandle target);
    void DrawRuns(GfxDevice& device);
    bool ShowLayer(GfxDevice& device);
    bool DrawLayer(GfxDevice& device);
    bool LayerPays();
    void BuildLayerMesh();
    // Destroys the layer's objects on `device` (none: forgets them).
    void ReleaseLayer(GfxDevice* device);
    void QueueWorldDraws();
    CanvasRect ScreenArea() const;
    static void DrawAllOverlays();

    int sortingOrder_ = 0;
    std::vector<Node> nodes_;
    std::vector<Run> runs_;
    std::size_t runCount_ = 0;
    std::vector<std::pair<std::uint64_t, int>> lastRunOfKey_;
    struct CellEntry {
        CanvasRect box;
        int run = 0;
    };
    // Per cell of the grid: the boxes of the quads drawn there and their runs.
    std::vector<std::vector<CellEntry>> cells_;
    CanvasRect gridArea_;
    std::size_t quads_ = 0;
    // Screen boxes of the covering graphics of the last build.
    std::vector<CanvasRect> coverBoxes_;
    std::vector<TextureMaterial> materials_;
    GlyphAtlasTextures atlasPages_;
    GfxDevice* device_ = nullptr;
    std::uint64_t deviceSerial_ = 0;
    TextureHandle white_;
    bool meshesDirty_ = true;
    Layer layer_;

    CameraPass pass_;
    CanvasRect rootRect_;
    CanvasAffine rootToCanvas_;
    // The eye a screen canvas is seen from: above this point (canvas
    // pixels), this far in front of its plane.
    Vector2 eye_;
    float eyeDistance_ = 1.0f;
    std::uint64_t builtChange_ = 0;
    std::uint64_t builtHierarchy_ = 0;
    unsigned builtResolution_ = ~0u;
    float builtScale_ = 0.0f;
    CanvasRect builtArea_;
    std::uint64_t builtTextGeneration_ = 0;
    std::size_t rebuilds_ = 0;
    bool subscribed_ = false;

    static inline std::vector<Canvas*> active_;
    static inline std::int64_t lastRebuildFrame_ = -1;
    static inline Event<>::Token drawToken_{};
    static inline bool drawSubscribed_ = false;
};

// Registers the canvas components with the scene-file registry:
// "Plat.Canvas", "Plat.CanvasScaler", "Plat.RectTransform", "Plat.Image",
// "Plat.RawImage", "Plat.CanvasGroup", "Plat.RectMask", "Plat.LayoutElement",
// "Plat.HorizontalLayoutGroup", "Plat.VerticalLayoutGroup",
// "Plat.GridLayoutGroup", "Plat.AspectRatioFitter", "Plat.ContentSizeFitter", "Plat.EventSystem".
void RegisterCanvasComponents(ComponentRegistry& registry);

}  // namespace Plat
