// The pool the scene makes its objects in: slots reused by size, the heap for
// what does not fit, each freed the way it was made, destructors run once.

#include "platform/core/Component.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Plat::ObjectPool;

struct Counted : Plat::Component {
    static inline int destroyed = 0;
    std::uint8_t payload[100] = {};
    ~Counted() override { ++destroyed; }
};

struct Large : Plat::Component {
    std::uint8_t payload[ObjectPool::kLargest + 1] = {};
};

struct alignas(128) OverAligned : Plat::Component {
    int value = 7;
};

TEST(ObjectPool, FreedSlotGoesToTheNextObjectOfItsSize)
{
    Counted::destroyed = 0;
    Plat::Owned<Counted> first = ObjectPool::Make<Counted>();
    void* const slot = first.get();
    const Plat::Ref<Counted> ref(first.get());
    first.reset();
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_EQ(ref.get(), nullptr);
    Plat::Owned<Counted> second = ObjectPool::Make<Counted>();
    EXPECT_EQ(static_cast<void*>(second.get()), slot);
    EXPECT_EQ(second->payload[0], 0);
}

TEST(ObjectPool, ObjectsMadeOneAfterAnotherLieInSlotOrder)
{
    // Sizes no other test frees, so both come from the chunk's end.
    struct Odd : Plat::Component {
        std::uint8_t payload[2000] = {};
    };
    Plat::Owned<Odd> a = ObjectPool::Make<Odd>();
    Plat::Owned<Odd> b = ObjectPool::Make<Odd>();
    const auto step = reinterpret_cast<std::uintptr_t>(b.get()) - reinterpret_cast<std::uintptr_t>(a.get());
    // Either next to each other, or b opened a new chunk.
    if (step < ObjectPool::kChunk) {
        EXPECT_EQ(step, (sizeof(Odd) + ObjectPool::kSlot - 1) / ObjectPool::kSlot * ObjectPool::kSlot);
    }
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.get()) % ObjectPool::kSlot, 0u);
}

// Several chunks' worth of objects whose size does not divide a chunk: each
// new chunk hands the old one's rest to the free lists, and freeing them all
// leaves every chunk reachable (the sanitizer build checks both).
TEST(ObjectPool, ChunksFilledOneAfterAnotherHandOverTheirRestsAndAllComeBack)
{
    struct Big : Plat::Component {
        std::uint8_t payload[3000] = {};
    };
    std::vector<Plat::Owned<Big>> made;
    const std::size_t count = 3 * ObjectPool::kChunk / sizeof(Big);
    for (std::size_t i = 0; i < count; ++i) {
        made.push_back(ObjectPool::Make<Big>());
        made.back()->payload[0] = static_cast<std::uint8_t>(i);
    }
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(made[i]->payload[0], static_cast<std::uint8_t>(i)) << i;
    made.clear();
    // The rests of the chunks serve smaller objects.
    std::vector<Plat::Owned<Counted>> small;
    for (int i = 0; i < 64; ++i) small.push_back(ObjectPool::Make<Counted>());
    for (const auto& c : small) EXPECT_EQ(c->payload[0], 0);
}

TEST(ObjectPool, LargeAndOverAlignedObjectsUseTheHeapAndFreeThere)
{
    static_assert(!ObjectPool::Pooled(sizeof(Large), alignof(Large)));
    static_assert(!ObjectPool::Pooled(sizeof(OverAligned), alignof(OverAligned)));
    Plat::Owned<Large> large = ObjectPool::Make<Large>();
    Plat::Owned<OverAligned> aligned = ObjectPool::Make<OverAligned>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned.get()) % 128u, 0u);
    EXPECT_EQ(aligned->value, 7);
    large.reset();
    aligned.reset();
}

TEST(ObjectPool, SceneComponentsComeFromThePoolAndLeaveWithTheirObject)
{
    Plat::Testing::TestHost host;
    Counted::destroyed = 0;
    Plat::SceneObject* object = host.scene().CreateObject("Pooled", nullptr);
    Counted* c = object->AddComponent<Counted>();
    const Plat::Ref<Counted> ref(c);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c) % ObjectPool::kSlot, 0u);
    Plat::Object::DestroyImmediate(object);
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
