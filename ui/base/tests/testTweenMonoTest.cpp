// The speed tweener's test driver: started, it carries its object to the
// finish and stands; stopped half-way, it stays where it is.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "testing/TestHost.h"
#include "ui/base/testTweenMono.h"

#include <gtest/gtest.h>

TEST(testTweenMono, CarriesItsObjectToTheFinishAndStopsWhereItIsTold)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = Plat::SceneObject::Create("Tweened");
    auto* mono = o->AddComponent<testTweenMono>();
    mono->SetTestValues();
    ASSERT_TRUE(mono->tweener.has_value());
    mono->tweener->valueFinish = 10.0f;
    mono->tweener->valuePSMax = 5.0f;
    mono->StartTween();
    host.StepSeconds(1.0);
    const float mid = o->transform().localPosition().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 10.0f);
    host.StepSeconds(10.0);
    EXPECT_EQ(mono->tweener->status, SpeedTweener::Status::Stop);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 10.0f);

    mono->StartTween();  // from 0 again
    host.StepSeconds(1.0);
    mono->StopTween();
    const float stopped = o->transform().localPosition().x;
    host.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, stopped);
}
