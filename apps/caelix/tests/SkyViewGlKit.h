#pragma once
// Offscreen runs of the main scene looking at the Earth from 3 x 10^k m on
// the far side from a sky direction, so that the sky behind the Earth is
// that direction's: the scene text can be changed before it loads, and the
// elements' packages load on a worker that each frame waits for.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/CaelixBundleExternal.h"
#include "platform/host/Host.h"
#include "sky/StarsData.h"
#include "startup/CachedBundleLoader.h"

#include <functional>
#include <string>

namespace Caelix::Program::Tests {

// Calls `edit` on every component of the given type in the scene text.
inline bool EditComponents(std::string& text, const std::string& type,
                           const std::function<void(nlohmann::json& object, nlohmann::json& component)>& edit)
{
    nlohmann::json scene = nlohmann::json::parse(text, nullptr, false);
    if (scene.is_discarded() || !scene.contains("objects")) return false;
    bool found = false;
    auto walk = [&](auto&& self, nlohmann::json& object) -> void {
        if (!object.is_object()) return;
        if (object.contains("components"))
            for (nlohmann::json& c : object["components"])
                if (c.value("type", "") == type) {
                    edit(object, c);
                    found = true;
                }
        if (object.contains("children"))
            for (nlohmann::json& child : object["children"]) self(self, child);
    };
    for (nlohmann::json& o : scene["objects"]) walk(walk, o);
    text = scene.dump();
    return found;
}

class SkyViewGl : public MainSceneGl {
protected:
    // Renders a few frames toward (RA hours, Dec degrees), the camera 3 x
    // 10^distanceSpace m from the Earth; `edit` changes the
    // scene text first (false: the run is not made); `onPixels` sees the last
    // frame while the scene stands.
    Plat::ImageData RunToward(float raHours, float deDegrees, const std::function<bool(std::string&)>& edit,
                              const std::function<void()>& onPixels = {}, int distanceSpace = 7)
    {
        const Plat::Vector3 d = Stars::StarsData::ConvertRaDeToPosition3D(raHours, deDegrees);
        const nlohmann::json position{{"_vector", {-d.x * 3.0f, -d.y * 3.0f, -d.z * 3.0f}}, {"_space", distanceSpace}};
        return RunFrom(position, "", edit, onPixels, 6);
    }

    // Renders `frames` frames with the camera at `position` (a scene
    // distance vector) from the focus element at path `focus` (empty: the
    // scene's own focus, the Earth); `edit` and `onPixels` as above.
    Plat::ImageData RunFrom(const nlohmann::json& position, const std::string& focus,
                            const std::function<bool(std::string&)>& edit, const std::function<void()>& onPixels,
                            int frames)
    {
        CachedBundleLoader loader;
        CaelixBundleExternal::loader = &loader;
        Plat::ImageData image;
        bool loaded = false;
        Plat::HostOptions o = Offscreen(frames);
        o.onStart = [&](Plat::Scene&) {
            RegisterEverything(host.registry(), host.templates());
            std::string text = ReadMainScene();
            loaded = LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content") &&
                     WithViewPosition(text, position, focus) && (!edit || edit(text)) && host.LoadSceneText(text);
            Plat::SceneObject* e = host.scene().Find("Main/Engine");
            engine = e ? e->GetComponent<SKV3::SKV3Engine>() : nullptr;
            view = engine ? engine->view.get() : nullptr;
            if (engine && engine->ui && !withInterface) engine->ui->sceneObject().SetActive(false);
        };
        o.onFrame = [&](Plat::Scene&, int) {
            // What loads on a worker is there for the next frame.
            loader.WaitAll();
            WaitForWorkers();
            return loaded;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            image = pixels;
            if (onPixels) onPixels();
        };
        EXPECT_EQ(Plat::Host::Run(o), 0);
        CaelixBundleExternal::loader = nullptr;
        EXPECT_TRUE(loaded);
        return image;
    }

    // Other workers of the scene to wait for between frames (none here).
    virtual void WaitForWorkers() {}
};

}  // namespace Caelix::Program::Tests
