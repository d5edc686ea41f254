// Text drawing through the recording device: draws, meshes, atlas uploads,
// layers, screen space and the release of device resources.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "platform/math/Quaternion.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextContext.h"
#include "platform/text/gfx/TextRenderer.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace Plat {
namespace {

// Each test starts with a camera at z = -10 and one label, "Earth", under the renderer's object,
// all in a fresh host. Tests change the setup, call Frame, and read what the recording device was
// asked to draw.
class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the null pointers below are
        // not used when the font is absent.
        if (TextContext::Shared().chain().IndexOf("NotoSans-Regular.ttf") < 0)
            GTEST_SKIP() << "NotoSans-Regular.ttf not installed (fonts-noto-core)";
        Screen::SetResolution(400, 300);
        SceneObject* cam = SceneObject::Create("Camera");
        cam->transform().position({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<Camera>();
        SceneObject* labels = SceneObject::Create("Labels");
        renderer = labels->AddComponent<TextRenderer>();
        SceneObject* label = SceneObject::Create("Label", labels);
        label->transform().position({1.0f, 2.0f, 3.0f});
        text = label->AddComponent<TextComponent>();
        text->fontSize(20.0f);
        text->text("Earth");
    }

    // Steps the host first and renders after, so changes made before the call show up in the draws
    // it records.
    void Frame()
    {
        host.Step();
        Graphics::RenderFrame(host.scene());
    }

    const std::vector<DrawCall>& Draws(const char* cameraName = "Camera")
    {
        // Lets the function return a reference even when the last frame has no camera of that
        // name, so such a camera reads as having no draws.
        static const std::vector<DrawCall> none;
        const auto* c = host.gfx().lastFrame().FindCamera(cameraName);
        return c ? c->draws : none;
    }

    // Also checks the index count: two triangles for each four vertices, so 20 vertices need 20 /
    // 4 * 6 = 30 indices. An unknown mesh counts as 0.
    std::size_t Vertices(MeshHandle mesh)
    {
        std::size_t v = 0;
        std::size_t i = 0;
        if (!host.gfx().GetMeshCounts(mesh, v, i)) return 0;
        EXPECT_EQ(i, v / 4 * 6);
        return v;
    }

    Testing::TestHost host;
    Camera* camera = nullptr;
    TextRenderer* renderer = nullptr;
    TextComponent* text = nullptr;
};

// Follows one draw from the recorded call back to its mesh, material and texture, and checks that
// they match what the renderer reports.
TEST_F(TextRendererTest, OneTextIsOneDrawWithTheAtlasPageAndFourVerticesAGlyph)
{
    Frame();
    const auto& draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    const DrawCall& d = draws[0];
    EXPECT_EQ(d.mesh, renderer->MeshOf(*text));
    EXPECT_EQ(Vertices(d.mesh), 4u * text->quads().size());
    EXPECT_EQ(text->quads().size(), 5u);  // five inked letters
    EXPECT_EQ(d.layer, text->sceneObject().layer());

    const auto* material = host.gfx().FindMaterial(d.material);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader, TextRenderer::kShaderName);
    const auto tex = material->textures.find(Shader::PropertyToID("_MainTex"));
    ASSERT_NE(tex, material->textures.end());
    EXPECT_EQ(tex->second, renderer->pageTexture(text->quads()[0].page));
    int w = 0;
    int h = 0;
    ASSERT_TRUE(host.gfx().GetTextureSize(tex->second, w, h));
    EXPECT_EQ(w, TextContext::Shared().atlas().pageSize());
    EXPECT_EQ(h, w);

    // World space: the object's placement, 10 layout pixels a unit.
    const Vector3 p = d.localToWorld.MultiplyPoint3x4({10.0f, -20.0f, 0.0f});
    // Traced: (10, -20) divided by 10 pixels a unit is (1, -2), and the label's position (1, 2, 3)
    // moves it to (2, 0, 3).
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    EXPECT_TRUE(host.gfx().faults().empty());
}

// Uses the renderer's build and upload counters to tell work from reuse. The changes run in
// sequence on one text, so each row starts from what the rows before it left.
TEST_F(TextRendererTest, ChangesRebuildTheMeshAndSteadyFramesDoNot)
{
    Frame();
    const MeshHandle mesh = renderer->MeshOf(*text);
    ASSERT_TRUE(mesh);
    std::size_t builds = renderer->meshBuildCount();
    std::size_t uploads = renderer->pageUploadCount();
    EXPECT_EQ(builds, 1u);
    EXPECT_GE(uploads, 1u);

    // Without a change to the text, neither counter may move, however many frames are drawn.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(renderer->meshBuildCount(), builds);
    EXPECT_EQ(renderer->pageUploadCount(), uploads);
    EXPECT_EQ(renderer->MeshOf(*text), mesh);
    text->sceneObject().transform().position({-4.0f, 0.0f, 0.0f});  // moving is not a change of the mesh
    Frame();
    EXPECT_EQ(renderer->meshBuildCount(), builds);

    // `glyphs` is the number of inked letters expected afterwards; `newGlyphs` says whether the
    // atlas has to take in glyphs it does not hold yet, which is what forces an upload.
    struct Change {
        const char* what;
        std::function<void(TextComponent&)> apply;
        std::size_t glyphs;
        bool newGlyphs;
    };
    // The order matters for `newGlyphs`: "text back" needs the letters at size 31 for the first
    // time, while "same again" returns to size 20, whose glyphs are in the atlas since the first
    // frame.
    const Change changes[] = {
        {"text", [](TextComponent& t) { t.text("Mars"); }, 4, true},
        {"colour",
         [](TextComponent& t) {
             t.color(Color{1.0f, 0.0f, 0.0f, 1.0f});
         },
         4, false},
        {"pivot",
         [](TextComponent& t) {
             t.pivot({0.0f, 0.0f});
         },
         4, false},
        {"font size", [](TextComponent& t) { t.fontSize(31.0f); }, 4, true},
        {"text back", [](TextComponent& t) { t.text("Earth"); }, 5, true},
        {"same again", [](TextComponent& t) { t.fontSize(20.0f); }, 5, false},
    };
    for (const Change& c : changes) {
        c.apply(*text);
        Frame();
        // Exactly one more: a change costs one rebuild on the text's single page, not several.
        EXPECT_EQ(renderer->meshBuildCount(), builds + 1) << c.what;
        EXPECT_EQ(renderer->MeshOf(*text), mesh) << c.what << ": the mesh is updated in place";
        EXPECT_EQ(Vertices(mesh), 4 * c.glyphs) << c.what;
        if (c.newGlyphs) {
            EXPECT_GT(renderer->pageUploadCount(), uploads) << c.what;
        } else {
            EXPECT_EQ(renderer->pageUploadCount(), uploads) << c.what;
        }
        // Takes new baselines so that the next row is measured alone.
        builds = renderer->meshBuildCount();
        uploads = renderer->pageUploadCount();
        Frame();
        EXPECT_EQ(renderer->meshBuildCount(), builds) << c.what << ": then steady";
    }
    // The colour reaches the vertices: the draw still uses the shared page material.
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].material, renderer->pageMaterial(text->quads()[0].page));
}

// Each step blocks the same text at a different gate: the camera's mask, the renderer's mask, the
// component, the object, and finally the text's content. Each gate is opened again before the next
// is tried.
TEST_F(TextRendererTest, OnlyActiveTextsOnDrawnLayersOfTheCameraAreDrawn)
{
    text->sceneObject().layer(9);
    camera->cullingMask = Layers::Bit(9);
    Frame();
    EXPECT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].layer, 9);

    camera->cullingMask = Layers::Bit(10);
    Frame();
    EXPECT_TRUE(Draws().empty()) << "layer not seen by the camera";

    camera->cullingMask = Layers::kEverything;
    renderer->layerMask = ~Layers::Bit(9);
    Frame();
    EXPECT_TRUE(Draws().empty()) << "layer left out by the renderer";

    renderer->layerMask = Layers::kEverything;
    text->enabled(false);
    Frame();
    EXPECT_TRUE(Draws().empty()) << "disabled text";
    text->enabled(true);
    text->sceneObject().SetActive(false);
    Frame();
    EXPECT_TRUE(Draws().empty()) << "inactive object";
    text->sceneObject().SetActive(true);
    text->text("");
    Frame();
    EXPECT_TRUE(Draws().empty()) << "empty text";
    // With no quads left, Rebuild destroys the old part, so the text has no mesh at all, unlike a
    // disabled text, which keeps its mesh and is just not listed.
    EXPECT_FALSE(renderer->MeshOf(*text));
    // Spaces take up width but give no quads, so this ends like the empty text.
    text->text("   ");
    Frame();
    EXPECT_TRUE(Draws().empty()) << "no ink";

    // A text outside the renderer's object is not its own.
    SceneObject::Create("Elsewhere")->AddComponent<TextComponent>()->text("Moon");
    text->text("Earth");
    Frame();
    EXPECT_EQ(Draws().size(), 1u);
    // Still one, though two texts now exist: the other object is not below the renderer's.
    EXPECT_EQ(renderer->drawnTextCount(), 1u);
    EXPECT_TRUE(host.gfx().faults().empty());
}

TEST_F(TextRendererTest, TextsShownUnderTheInterfaceAreLeftOutWhenTheRendererAsks)
{
    // The interface covers the screen's left half.
    static Vector3 anchor;
    // Static because the hooks are plain function pointers: a lambda that captures could not be
    // assigned, but one without captures can read a static.
    anchor = camera->WorldToScreenPoint(text->transform().position());
    // The edge lies one pixel right of the anchor, so the anchor itself falls under the panel.
    TextRenderer::coveredTest() = [](Vector2 p) { return p.x < anchor.x + 1.0f; };
    Frame();
    EXPECT_EQ(Draws().size(), 1u) << "the renderer does not ask";
    renderer->hideUnderInterface = true;
    Frame();
    EXPECT_TRUE(Draws().empty()) << "under a panel";
    TextRenderer::coveredTest() = [](Vector2 p) { return p.x > anchor.x + 1.0f; };
    Frame();
    EXPECT_EQ(Draws().size(), 1u) << "beside the panel";
    // The hook is shared by all renderers and outlives this test, so it has to be cleared. The
    // last frame also shows that without a hook nothing is hidden, even with hideUnderInterface
    // still on.
    TextRenderer::coveredTest() = nullptr;
    Frame();
    EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(TextRendererTest, TextsAPanelCoversInPartAreLeftOutWhenTheRendererAsksForTheWholeBox)
{
    // A panel whose left edge lies a pixel right of the anchor: it covers
    // the right half of the centred text, not its anchor.
    static Vector3 anchor;
    anchor = camera->WorldToScreenPoint(text->transform().position());
    TextRenderer::coveredTest() = [](Vector2 p) { return p.x > anchor.x + 1.0f; };
    // Looks only at the box's right side: the centred text reaches past the edge there, although
    // its anchor does not.
    TextRenderer::coveredBoxTest() = [](Vector2, Vector2 hi) { return hi.x > anchor.x + 1.0f; };
    renderer->hideUnderInterface = true;
    struct Case {
        bool touching;
        std::size_t draws;
        const char* what;
    };
    // With `touching` off the box hook is not consulted and the free anchor decides; with it on,
    // the same panel hides the text.
    for (const Case& c :
         {Case{false, 1u, "the anchor alone is free"}, Case{true, 0u, "the box reaches under the panel"}}) {
        renderer->hideTouchingInterface = c.touching;
        Frame();
        EXPECT_EQ(Draws().size(), c.draws) << c.what;
    }
    // A panel wholly left of the text's box leaves it drawn.
    TextRenderer::coveredBoxTest() = [](Vector2 lo, Vector2) { return lo.x < anchor.x - 500.0f; };
    Frame();
    EXPECT_EQ(Draws().size(), 1u);
    // Both hooks are global and would otherwise act on later tests.
    TextRenderer::coveredTest() = nullptr;
    TextRenderer::coveredBoxTest() = nullptr;
}

// Reads the recorded matrix and projects through the overlay camera again, so the check is a round
// trip from layout pixel to world and back to screen.
TEST_F(TextRendererTest, ScreenSpaceTextsKeepTheirPixelsOnTheOverlayCameraOnly)
{
    SceneObject* overlayObject = SceneObject::Create("Overlay");
    // Moved and turned on purpose: the screen basis has to cancel the camera's own placement,
    // which a camera at the origin would not show.
    overlayObject->transform().position({50.0f, -20.0f, 7.0f});
    overlayObject->transform().rotation(Quaternion::Euler(10.0f, 30.0f, 0.0f));
    Camera* overlay = overlayObject->AddComponent<Camera>();
    overlay->depth(1.0f);
    overlay->clearFlags = CameraClearFlags::Depth;
    renderer->space = TextSpace::Screen;
    renderer->overlayCamera = overlay;
    text->sceneObject().transform().position({120.0f, 80.0f, 55.0f});  // pixels; z ignored
    text->sceneObject().transform().localScale({2.0f, 2.0f, 2.0f});

    // Both projections must give the same pixels, because the basis is measured from the camera
    // rather than derived from its kind.
    for (bool ortho : {false, true}) {
        overlay->orthographic(ortho);
        overlay->orthographicSize(3.0f);
        Frame();
        EXPECT_TRUE(Draws("Camera").empty()) << ortho;
        const auto& draws = Draws("Overlay");
        ASSERT_EQ(draws.size(), 1u) << ortho;
        // A layout pixel (x, y) lands on screen pixel position + 2 (x, y).
        for (const Vector2 local : {Vector2{0.0f, 0.0f}, Vector2{30.0f, -12.0f}, Vector2{-7.0f, 25.0f}}) {
            const Vector3 world = draws[0].localToWorld.MultiplyPoint3x4({local.x, local.y, 0.0f});
            const Vector3 screen = overlay->WorldToScreenPoint(world);
            // Traced for (30, -12): x is 120 + 2 * 30 = 180 and y is 80 - 2 * 12 = 56, with the
            // factor 2 coming from the object's scale.
            EXPECT_NEAR(screen.x, 120.0f + 2.0f * local.x, 0.05f) << ortho;
            EXPECT_NEAR(screen.y, 80.0f + 2.0f * local.y, 0.05f) << ortho;
            // The text lies halfway between the clip planes, so neither may cut it.
            EXPECT_GT(screen.z, overlay->nearClipPlane()) << ortho;
            EXPECT_LT(screen.z, overlay->farClipPlane()) << ortho;
        }
    }

    renderer->overlayCamera = nullptr;
    Frame();
    EXPECT_TRUE(Draws("Overlay").empty());
    EXPECT_TRUE(Draws("Camera").empty());
}

// Covers both release paths: a destroyed text is swept at the next refresh, and a destroyed
// renderer frees what it holds at once.
TEST_F(TextRendererTest, DestroyedTextsAndRendererReleaseTheirDeviceResources)
{
    SceneObject* second = SceneObject::Create("Second", &renderer->sceneObject());
    second->AddComponent<TextComponent>()->text("Moon");
    Frame();
    EXPECT_EQ(Draws().size(), 2u);
    // Taken with both texts drawn; one mesh less is expected once the second text is gone.
    const std::size_t meshes = host.gfx().liveMeshes();
    Object::DestroyImmediate(second);
    Frame();
    EXPECT_EQ(Draws().size(), 1u);
    EXPECT_EQ(host.gfx().liveMeshes(), meshes - 1);

    Object::DestroyImmediate(&renderer->sceneObject());
    // Counts all kinds of handles, so materials and page textures have to be released along with
    // the meshes.
    EXPECT_EQ(host.gfx().liveHandles(), 0u);
    // A renderer still subscribed to the scene would be called here after its destruction.
    Frame();
    EXPECT_TRUE(Draws().empty());
    EXPECT_TRUE(host.gfx().CheckClean());
}

// Resetting the context changes the shared generation, which makes Refresh rebuild the mesh
// although the text itself was not edited, and the new atlas has to be uploaded.
TEST_F(TextRendererTest, ANewSharedTextContextIsUploadedAgain)
{
    Frame();
    const std::size_t uploads = renderer->pageUploadCount();
    const std::size_t builds = renderer->meshBuildCount();
    TextContext::ResetShared();
    Frame();
    EXPECT_GT(renderer->pageUploadCount(), uploads);
    EXPECT_GT(renderer->meshBuildCount(), builds);
    ASSERT_EQ(Draws().size(), 1u);
    // Five letters with four vertices each.
    EXPECT_EQ(Vertices(Draws()[0].mesh), 20u);
    EXPECT_TRUE(host.gfx().faults().empty());
}

}  // namespace
}  // namespace Plat
