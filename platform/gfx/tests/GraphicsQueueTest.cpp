// The immediate draw queue of Graphics on the recording device: a draw queued
// for a mesh that is destroyed before the frame is rendered never reaches the
// device, while the draws of the meshes still alive are kept in their order.

#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace Plat {
namespace {

class GraphicsQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        Graphics::ResetGlobals();
        Screen::SetResolution(200, 100);
        SceneObject::Create("Camera")->AddComponent<Camera>();
        material = host.gfx().CreateMaterial("Unlit/Color");
    }
    void TearDown() override
    {
        host.gfx().DestroyMaterial(material);
        Graphics::ResetGlobals();
    }

    MeshHandle Triangle()
    {
        MeshData d;
        d.vertices = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}};
        d.indices = {0, 1, 2};
        return host.gfx().CreateMesh(d);
    }

    std::vector<MeshHandle> DrawnMeshes()
    {
        std::vector<MeshHandle> out;
        if (const auto* c = host.gfx().lastFrame().FindCamera("Camera")) {
            for (const DrawCall& d : c->draws) out.push_back(d.mesh);
        }
        return out;
    }

    Testing::TestHost host;
    Testing::LogCapture logs;
    MaterialHandle material;
};

TEST_F(GraphicsQueue, DrawOfMeshDestroyedBeforeTheFrameIsDropped)
{
    const MeshHandle kept = Triangle();
    const MeshHandle gone = Triangle();
    const MeshHandle later = Triangle();
    ASSERT_TRUE(kept && gone && later);
    // A first update draws all three; a second one of the same frame
    // destroys one and draws the others again.
    Graphics::DrawMesh(kept, Matrix4x4::identity, material, 0);
    Graphics::DrawMesh(gone, Matrix4x4::identity, material, 0);
    Graphics::DrawMesh(later, Matrix4x4::identity, material, 0);
    host.gfx().DestroyMesh(gone);
    EXPECT_EQ(Graphics::queuedDrawCount(), 2u);
    Graphics::DrawMesh(later, Matrix4x4::identity, material, 0);
    Graphics::RenderFrame(host.scene());

    EXPECT_EQ(DrawnMeshes(), (std::vector<MeshHandle>{kept, later, later}));
    EXPECT_TRUE(host.gfx().faults().empty()) << host.gfx().faults().front();
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u) << logs.Dump();
    EXPECT_EQ(Graphics::queuedDrawCount(), 0u);

    // The none handle and a mesh that was never queued leave the queue alone.
    Graphics::DrawMesh(kept, Matrix4x4::identity, material, 0);
    Graphics::MeshDestroyed(MeshHandle{});
    host.gfx().DestroyMesh(later);
    EXPECT_EQ(Graphics::queuedDrawCount(), 1u);
    Graphics::RenderFrame(host.scene());
    EXPECT_EQ(DrawnMeshes(), (std::vector<MeshHandle>{kept}));
    host.gfx().DestroyMesh(kept);
}

TEST_F(GraphicsQueue, FramesNotRenderedLeaveOneDrawOfEachObject)
{
    // A window that draws only what changed steps frames it does not
    // render: an object queued again in each of them is drawn once, not
    // once per skipped frame; one queued in a skipped frame only is kept.
    const MeshHandle glow = Triangle();
    const MeshHandle once = Triangle();
    ASSERT_TRUE(glow && once);
    Graphics::DrawMesh(once, Matrix4x4::identity, material, 0);
    for (int frame = 0; frame < 5; ++frame) {
        Graphics::DrawMesh(glow, Matrix4x4::identity, material, 0);
        host.Step();
    }
    Graphics::DrawMesh(glow, Matrix4x4::identity, material, 0);
    EXPECT_EQ(Graphics::queuedDrawCount(), 2u);
    Graphics::RenderFrame(host.scene());
    EXPECT_EQ(DrawnMeshes(), (std::vector<MeshHandle>{once, glow}));
    // Another layer or material is another object.
    Graphics::DrawMesh(glow, Matrix4x4::identity, material, 0);
    host.Step();
    Graphics::DrawMesh(glow, Matrix4x4::identity, material, 1);
    EXPECT_EQ(Graphics::queuedDrawCount(), 2u);
    // A mesh destroyed while its stale draw waits leaves the rest in order.
    host.gfx().DestroyMesh(once);
    host.Step();
    Graphics::DrawMesh(glow, Matrix4x4::identity, material, 0);
    EXPECT_EQ(Graphics::queuedDrawCount(), 2u);
    Graphics::RenderFrame(host.scene());
    EXPECT_EQ(Graphics::queuedDrawCount(), 0u);
    host.gfx().DestroyMesh(glow);
}

}  // namespace
}  // namespace Plat
