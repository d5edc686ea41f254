#pragma once
// The main scene with the intro beginning at the engine's start, as the
// program has it at a first start in a window, among the program's stars
// (the first step turns around the Sun among them).

#include "apps/caelix/tests/MainSceneFixture.h"

#include "app/intro/SKV3Intro.h"
#include "sky/StarsGroup.h"

namespace Caelix::Program::Tests {

class MainSceneIntroTest : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        SKV3::SKV3Intro::AutoStart() = true;
    }
    void TearDown() override
    {
        SKV3::SKV3Intro::AutoStart() = false;
        Stars::StarsGroup::CatalogueFile().clear();
        MainSceneTest::TearDown();
    }
};

}  // namespace Caelix::Program::Tests
