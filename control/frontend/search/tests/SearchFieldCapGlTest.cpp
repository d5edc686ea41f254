// The Control front end's search field, as its build makes it, takes at most
// as many characters as the main front end's search: a longer text given to
// the search screen (the program's --screen Search:TEXT) is cut at that
// cap, counted in characters, not bytes.

#include <gtest/gtest.h>

#include <string>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/frontend/search/ControlUI_ScreenSearch.h"
#include "control/frontend/search/ControlUI_SearchManual.h"
#include "control/render/ControlMainScene.h"
#include "control/scene/ControlComponents.h"
#include "engine/location/LocationComponents.h"
#include "platform/canvas/InputField.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/services/Localization.h"
#include "ui/search/SearchNames.h"

namespace {

using namespace CaelixControl;

class SearchFieldCapGl : public Plat::Testing::OffscreenGlTest {};

TEST_F(SearchFieldCapGl, ALongerTextIsCutAtTheMainFrontEndsCapInCharacters)
{
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    Plat::Localization::Instance().CurrentLanguage("English");
    // 60 ASCII characters, then two-byte ones well past the cap.
    const std::string two = "\xC3\xA9";
    std::string text(60, 'a');
    for (int i = 0; i < 5000; ++i) text += two;
    const std::string expected = std::string(60, 'a') + two + two + two + two;

    ControlSKV3* controller = nullptr;
    Plat::InputField* field = nullptr;
    Plat::HostOptions o;
    o.width = 320;
    o.height = 180;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 600;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        BuildControlMainScene(s);
        controller = BuildControlShell(s);
        AddControlSearchScreens(*controller);
    };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!OpenControlScreen("Search:" + text)) return true;
        Plat::SceneObject* panel = controller->ui->panels[static_cast<std::size_t>(ControlUI::Panel::Search)].get();
        auto* screen = panel ? panel->GetComponent<ControlUI_ScreenSearch>() : nullptr;
        if (screen && screen->searchManual) field = screen->searchManual->inputField.get();
        return false;
    };
    o.onStop = [&](Plat::Scene& s) {
        if (field) {
            EXPECT_EQ(field->characterLimit, ControlUI_SearchManual::FieldCharacterLimit);
            EXPECT_EQ(field->text(), expected);
        }
        s.DestroyAll(false);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(ControlUI_SearchManual::FieldCharacterLimit, Caelix::UI::SearchNames::FieldCharacterLimit);
}

}  // namespace
