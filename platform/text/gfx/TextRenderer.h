#pragma once
// Plat::TextRenderer: draws the text components of its object and of every
// object below it, through the current graphics device.
//
// Each active, enabled TextComponent under the renderer whose object's layer
// is in `layerMask` is drawn with one mesh built from its glyph quads (one
// mesh per atlas page it uses, usually one), on its object's layer, with a
// material of the "Unlit/Transparent" shader: the alpha atlas page (Alpha8:
// white with the coverage as alpha) times the vertex colour, alpha blended,
// no depth writes, no face culling. A mesh is rebuilt only when its text's
// layout or quads change (text, any display setting, pivot, a new shared
// text context); the shared atlas's pages are uploaded as textures when
// they appear and again whenever their pixels change.
//
// Spaces:
//   World   the text is a flat 3D object at its object's world placement;
//           `pixelsPerUnit` layout pixels make one local unit (font size 10
//           with the default 10: a line about one unit tall). Every camera
//           whose culling mask has the layer draws it.
//   Screen  the text object's world x and y are screen pixels (origin
//           bottom-left, y up), its world scale multiplies layout pixels and
//           its rotation turns it about the view axis; world z is ignored.
//           Only `overlayCamera` draws it, on a plane halfway between its
//           clip planes, so it has the same pixel size whatever that
//           camera's projection. Without an overlay camera nothing is drawn.
//
// The on-screen labels: one World renderer on the label add-on's object
// draws the labels of all its families (they are children of the family
// objects below it), on the layers the families give them, at the constant
// screen size their own scale gives; fixed-position labels under an element
// need a renderer on that element's object or an ancestor.
//
// Draws are queued for each camera at its before-cull call of the frame
// (Graphics::RenderFrame), so placements made anywhere in the frame's
// updates are used; text meshes and pages are refreshed once per frame, at
// the first camera. A steady frame allocates nothing once its lists have
// grown. Device resources are made on the device current at the time and
// released on destroy (forgotten without a call when that device is no
// longer current). Empty texts, texts without fonts and glyphs that did not
// fit the atlas draw nothing. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/text/gfx/GlyphAtlasTextures.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/math/Matrix4x4.h"
#include "platform/text/TextComponent.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Plat {

class ComponentRegistry;
class FieldList;
class GfxDevice;
class Scene;
class SceneObject;

enum class TextSpace : std::int32_t { World = 0, Screen = 1 };

class TextRenderer : public Behaviour {
public:
    // The shader of the text materials.
    static constexpr std::string_view kShaderName = BuiltinShaders::kUnlitTransparent;

    TextSpace space = TextSpace::World;
    // Layout pixels per local unit in world space; a value that is not a
    // positive finite number reads as 10.
    float pixelsPerUnit = 10.0f;
    // Texts on layers outside the mask are not drawn.
    std::uint32_t layerMask = Layers::kEverything;
    // The camera of screen-space texts.
    Ref<Camera> overlayCamera;
    // World texts whose anchor (their object's position) a camera shows
    // under the interface (coveredTest) are not drawn by that camera, so the
    // scene's labels never show through a panel.
    bool hideUnderInterface = false;
    // With hideUnderInterface: a text is also left out when a panel covers
    // any part of its box on screen (coveredBoxTest), so no part of a label
    // shows through a translucent panel at the panel's edge.
    bool hideTouchingInterface = false;
    // Whether the interface covers a screen point (pixels, origin
    // bottom-left); set by the program (the canvas's CoversPoint). Null:
    // nothing is covered.
    using CoveredTest = bool (*)(Vector2 screenPoint);
    static CoveredTest& coveredTest();
    // Whether the interface covers any part of a screen box (pixels, its
    // lower-left and upper-right corners); null: the anchor test alone.
    using CoveredBoxTest = bool (*)(Vector2 screenMin, Vector2 screenMax);
    static CoveredBoxTest& coveredBoxTest();

    // What was drawn in the last refreshed frame, for tools and tests.
    std::size_t drawnTextCount() const { return drawList_.size(); }
    // Meshes created or updated so far (text rebuilds).
    std::size_t meshBuildCount() const { return meshBuilds_; }
    // Atlas page uploads so far (creations and updates).
    std::size_t pageUploadCount() const { return pageUploads_; }
    // The texture of an atlas page, none before it was uploaded.
    TextureHandle pageTexture(std::size_t page) const;
    // The material a text's page is drawn with, none before it was uploaded.
    MaterialHandle pageMaterial(std::size_t page) const;
    // The mesh of a text on its first page; none when it draws nothing or
    // was not refreshed yet.
    MeshHandle MeshOf(const TextComponent& text) const;

    // The placement a text is drawn with for a camera (world space: its
    // object's matrix scaled by 1 / pixelsPerUnit; screen space: see above).
    Matrix4x4 DrawMatrix(const TextComponent& text, const Camera& camera) const;

    static void Describe(FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Part {
        std::uint32_t page = 0;
        MeshHandle mesh;
    };
    struct Entry {
        Ref<TextComponent> text;
        std::uint64_t layoutVersion = 0;
        std::uint64_t contextGeneration = 0;
        bool built = false;
        std::vector<Part> parts;
        // The glyphs' box in layout pixels.
        Vector2 boxMin;
        Vector2 boxMax;
    };

    void OnBeforeCull(SceneObject& cameraObject);
    void Refresh();
    void Rebuild(Entry& entry, TextComponent& text);
    static bool CoveredOnScreen(const Entry& entry, const Matrix4x4& m, const Camera& camera, CoveredBoxTest test);
    void UploadPages();
    void SweepDestroyed();
    void ReleaseAll();
    bool DeviceReady();
    float UnitsPerPixel() const;
    Matrix4x4 ScreenBasis(const Camera& camera) const;

    Scene* subscribed_ = nullptr;
    GfxDevice* device_ = nullptr;
    std::unordered_map<std::uint64_t, Entry> entries_;
    GlyphAtlasTextures atlasPages_;
    // One material a page, drawing its texture.
    std::vector<MaterialHandle> pageMaterials_;
    std::vector<TextComponent*> found_;
    std::vector<Entry*> drawList_;
    std::vector<std::uint32_t> pageScratch_;
    MeshData meshScratch_;
    std::int64_t refreshedFrame_ = -1;
    std::uint64_t firstCameraOfFrame_ = 0;
    std::size_t culledSinceRefresh_ = 0;
    std::size_t meshBuilds_ = 0;
    std::size_t pageUploads_ = 0;
};

}  // namespace Plat
