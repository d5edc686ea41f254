// The reflection-probe control: its probes found among its children, each
// rendered into its own cube texture on the control's layer with the listed
// objects hidden meanwhile, the finished cube given to its probe, and the
// first probe's state logged only when it changes.

#include "render/ReflectionProbesControl.h"

#include "platform/core/SceneObject.h"
#include "platform/gfx/Layers.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix {
namespace {

int CountLines(const Plat::Testing::LogCapture& logs, const std::string& text)
{
    int n = 0;
    for (const Plat::Testing::LogLine& l : logs.Lines()) n += l.message == text ? 1 : 0;
    return n;
}

class ReflectionProbesControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = Plat::SceneObject::Create("Probes");
        root->layer(11);
        control = root->AddComponent<ReflectionProbesControl>();
        control->textureSize = 16;
    }
    Plat::ReflectionProbe* AddProbe(const char* name)
    {
        return Plat::SceneObject::Create(name, root)->AddComponent<Plat::ReflectionProbe>();
    }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::SceneObject* root = nullptr;
    ReflectionProbesControl* control = nullptr;
};

TEST_F(ReflectionProbesControlTest, ChildProbesRenderIntoTheirCubesAndTheListedObjectsKeepTheirFlags)
{
    EXPECT_EQ(ReflectionProbesControl().textureSize, 256);
    Plat::ReflectionProbe* a = AddProbe("A");
    Plat::ReflectionProbe* b = AddProbe("B");
    Plat::ReflectionProbe* off = AddProbe("Off");
    off->sceneObject().SetActive(false);
    Plat::SceneObject* shown = Plat::SceneObject::Create("Shown");
    Plat::SceneObject* already = Plat::SceneObject::Create("AlreadyOff");
    already->SetActive(false);
    control->hideInReflection = {shown, already, nullptr};
    host.Step();

    control->RenderReflections();
    ASSERT_EQ(control->probes.size(), 2u);  // the inactive one is left out
    ASSERT_EQ(control->textures.size(), 2u);
    EXPECT_EQ(control->textures[0]->size, 16);
    EXPECT_NE(control->textures[0], control->textures[1]);
    EXPECT_EQ(a->cullingMask, Plat::Layers::Bit(11));
    EXPECT_EQ(b->cullingMask, Plat::Layers::Bit(11));
    EXPECT_TRUE(a->IsFinishedRendering(control->renderIDs[0]));
    EXPECT_TRUE(b->IsFinishedRendering(control->renderIDs[1]));
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(already->activeSelf());
    EXPECT_EQ(CountLines(logs, "i[0] IsFinishedRendering:True"), 1);

    // The next frame hands each probe its cube; the unchanged state is not
    // logged again, nor on a second request.
    EXPECT_EQ(a->customBakedTexture, nullptr);
    host.Step();
    EXPECT_EQ(a->customBakedTexture, control->textures[0]);
    EXPECT_EQ(b->customBakedTexture, control->textures[1]);
    control->RenderReflections();
    host.Step(3);
    EXPECT_EQ(CountLines(logs, "i[0] IsFinishedRendering:True"), 1);
    EXPECT_EQ(control->textures[0], a->customBakedTexture);
}

TEST_F(ReflectionProbesControlTest, WithoutProbesNothingRendersOrLogs)
{
    control->RenderReflections();
    host.Step(2);
    EXPECT_TRUE(control->probes.empty());
    EXPECT_TRUE(control->textures.empty());
    EXPECT_EQ(CountLines(logs, "i[0] IsFinishedRendering:True") + CountLines(logs, "i[0] IsFinishedRendering:False"),
              0);
    // A listed probe that is gone is skipped.
    control->probes.emplace_back(nullptr);
    control->RenderReflections();
    host.Step();
    EXPECT_EQ(ReflectionProbesControl::FinishedLine(0, false), "i[0] IsFinishedRendering:False");
}

}  // namespace
}  // namespace Caelix
