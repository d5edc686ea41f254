#pragma once
// A test host with every library registered and the program's main scene
// (content/scenes/main.json) loaded as the program loads it; the log is
// captured from before the load.

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3Options.h"
#include "apps/caelix/ProgramComponents.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PackedData.h"
#include "platform/storage/PlayerPrefs.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Caelix::Program::Tests {

inline std::string ReadMainScene()
{
    std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/main.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets the position of the view's target in the scene text, and with
// `focus` (a scene path) its focus; false when the text has no view.
inline bool WithViewPosition(std::string& text, const nlohmann::json& position, const std::string& focus = {})
{
    nlohmann::json scene = nlohmann::json::parse(text, nullptr, false);
    if (scene.is_discarded()) return false;
    bool found = false;
    auto walk = [&](auto&& self, nlohmann::json& object) -> void {
        if (!object.is_object()) return;
        if (object.contains("components") && object["components"].is_array()) {
            for (nlohmann::json& c : object["components"]) {
                if (c.value("type", "") == "Caelix.View" && c.contains("fields")) {
                    c["fields"]["_target"]["_position"] = position;
                    if (!focus.empty())
                        c["fields"]["_target"]["_focus"] = {{"dataType", "Element"}, {"element", focus}};
                    found = true;
                }
            }
        }
        if (object.contains("children") && object["children"].is_array()) {
            for (nlohmann::json& child : object["children"]) self(self, child);
        }
    };
    if (scene.contains("objects") && scene["objects"].is_array()) {
        for (nlohmann::json& o : scene["objects"]) walk(walk, o);
    }
    if (found) text = scene.dump();
    return found;
}

class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
        // Offline, as the program runs by default.
        ::unsetenv("CAELIX_WEB_HOST");
        // The music plays to no device (a test that listens names its own
        // driver), so a machine without sound logs no fallback.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override { Plat::PackedData::SetRoot({}); }

    // Registers everything, loads the scene; engine and view are found.
    // The main scene; with `viewPosition` (the view target's position field,
    // for example {"_sphere": [270, 15, 3.2], "_space": 7}) the camera starts
    // there instead of at the scene's own start, around `focus` (a scene
    // path) when given.
    bool Load(const nlohmann::json& viewPosition = nullptr, const std::string& focus = {})
    {
        // The user's saved choice of real sizes, read at the start.
        if (realSizes)
            Plat::PlayerPrefs::SetString(SKV3::SKV3Options::SavedOptionsKey,
                                         "schematizeSizesSolarSystem=0|schematizeSizesSolarSystemArchive=0");
        const bool loaded = LoadScene(viewPosition, focus);
        if (realSizes) Plat::PlayerPrefs::DeleteKey(SKV3::SKV3Options::SavedOptionsKey);
        return loaded;
    }
    bool LoadScene(const nlohmann::json& viewPosition, const std::string& focus)
    {
        RegisterEverything(host.registry(), host.templates());
        if (!LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content")) return false;
        std::string text = ReadMainScene();
        if (!viewPosition.is_null() && !WithViewPosition(text, viewPosition, focus)) return false;
        if (text.empty() || !host.LoadSceneText(text)) return false;
        Plat::SceneObject* e = host.scene().Find("Main/Engine");
        engine = e ? e->GetComponent<SKV3::SKV3Engine>() : nullptr;
        view = engine ? engine->view.get() : nullptr;
        return engine && view;
    }

    // Every error line of the run. The desktop has no location service and
    // the scene sets no look-up host, so the location look-up is off (an
    // Info line) and the fixed place stays: no errors at all are expected.
    std::string UnexpectedErrors() const
    {
        std::string out;
        for (const Plat::Testing::LogLine& l : logs.Lines()) {
            if (l.level == Plat::LogLevel::Error) out += l.message + "\n";
        }
        return out;
    }

    // True: the scene starts at real body sizes, as a user who chose them
    // (the solar-system preset's default is schematic sizes).
    bool realSizes = false;
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    SKV3::SKV3Engine* engine = nullptr;
    View* view = nullptr;
};

}  // namespace Caelix::Program::Tests
