// The device resources every distant-body quad shares (the dot, the quad
// mesh, the brightness atlas) across devices: a device made at the very
// address of a destroyed one gets resources of its own, and what the dead
// device's users give back leaves the new device's resources alone.

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "render/QuadAtlas.h"
#include "render/SharedGfx.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace Caelix {
namespace {

TEST(SharedDeviceResources, ADeviceMadeWhereADeadOneLivedGetsResourcesOfItsOwn)
{
    Plat::Testing::LogCapture log;  // the first device dies with its resources in use
    std::optional<Plat::NullGfxDevice> slot;
    std::shared_ptr<QuadAtlas> atlas = QuadAtlas::Acquire();

    // The first device: every resource is made on it, and it is destroyed
    // while users still hold them.
    Plat::GfxDevice* const first = &slot.emplace();
    Plat::GfxDevice* const before = Plat::GfxDevice::SetCurrent(first);
    const std::uint64_t firstSerial = first->serial();
    ASSERT_NE(firstSerial, 0u);
    ASSERT_TRUE(SharedGfx::AcquireDot());
    ASSERT_TRUE(SharedGfx::AcquireQuad());
    ASSERT_TRUE(atlas->Texture());
    Plat::GfxDevice::SetCurrent(nullptr);
    slot.reset();

    // The second device lives at the same address, under another serial.
    Plat::NullGfxDevice& second = slot.emplace();
    ASSERT_EQ(static_cast<Plat::GfxDevice*>(&second), first);
    EXPECT_NE(second.serial(), firstSerial);
    Plat::GfxDevice::SetCurrent(&second);
    EXPECT_EQ(Plat::GfxDevice::CurrentSerial(), second.serial());

    const Plat::TextureHandle dot = SharedGfx::AcquireDot();
    const Plat::MeshHandle quad = SharedGfx::AcquireQuad();
    const Plat::TextureHandle cells = atlas->Texture();
    EXPECT_TRUE(second.IsAlive(dot));
    EXPECT_TRUE(second.IsAlive(quad));
    EXPECT_TRUE(second.IsAlive(cells));
    EXPECT_EQ(SharedGfx::dotUsers(), 1);
    EXPECT_EQ(SharedGfx::quadUsers(), 1);

    // The dead device's users give theirs back: nothing of the new device
    // is touched.
    SharedGfx::ReleaseDot(firstSerial);
    SharedGfx::ReleaseQuad(firstSerial);
    EXPECT_TRUE(second.IsAlive(dot));
    EXPECT_TRUE(second.IsAlive(quad));
    EXPECT_EQ(SharedGfx::dotUsers(), 1);

    // The new device's own users release everything it holds.
    SharedGfx::ReleaseDot(second.serial());
    SharedGfx::ReleaseQuad(second.serial());
    atlas.reset();
    EXPECT_EQ(SharedGfx::dotUsers(), 0);
    EXPECT_EQ(SharedGfx::quadUsers(), 0);
    EXPECT_TRUE(second.CheckClean()) << second.faults().size() << " faults";
    Plat::GfxDevice::SetCurrent(before);
    slot.reset();
}

TEST(SharedDeviceResources, EveryDeviceHasASerialOfItsOwn)
{
    std::optional<Plat::NullGfxDevice> a;
    std::optional<Plat::NullGfxDevice> b;
    a.emplace();
    b.emplace();
    const std::uint64_t first = a->serial();
    EXPECT_NE(first, b->serial());
    a.reset();
    a.emplace();
    EXPECT_NE(a->serial(), first);
    EXPECT_NE(a->serial(), b->serial());
}

}  // namespace
}  // namespace Caelix
