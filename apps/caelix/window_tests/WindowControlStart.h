#pragma once
// The Control program as the window tests start it: the program's
// components and the Control start-up registered, its terms and content
// root, the star catalogue, and its start installed with or without the
// intro. A test then loads CaelixControl::ControlStartSceneName in its
// host's onStart and waits for what it checks.

#include "apps/caelix/ProgramComponents.h"
#include "control/frontend/intro/ControlStart.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "sky/StarsGroup.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::Program::Tests::WindowKit {

inline ::testing::AssertionResult PrepareControlProgram(Plat::Testing::TestHost& host, bool intro)
{
    Plat::Application::Reset();
    RegisterEverything(host.registry(), host.templates());
    CaelixControl::RegisterControlStartComponents(host.registry());
    const std::string content = std::string(CAELIX_SOURCE_DIR) + "/content";
    if (!LoadProgramTerms(content)) return ::testing::AssertionFailure() << "no program terms in " << content;
    Plat::SceneManager::SetContentRoot(content);
    Caelix::Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    CaelixControl::InstallControlStart({}, intro);
    return ::testing::AssertionSuccess();
}

}  // namespace Caelix::Program::Tests::WindowKit
