#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"

#include <cstdlib>

namespace Plat {

namespace {

struct ManagerState {
    std::string contentRoot;
    bool rootSet = false;
    std::string activeName;
    std::string pendingName;
    std::shared_ptr<AsyncFlag> pendingOp;
};

ManagerState& State()
{
    static ManagerState s;
    return s;
}

bool ValidName(std::string_view name)
{
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

void SceneManager::SetContentRoot(std::string path)
{
    State().contentRoot = std::move(path);
    State().rootSet = true;
}

const std::string& SceneManager::ContentRoot()
{
    ManagerState& s = State();
    if (!s.rootSet) {
        const char* env = std::getenv("CAELIX_CONTENT_DIR");
        s.contentRoot = (env && *env) ? env : "content";
        s.rootSet = true;
    }
    return s.contentRoot;
}

std::string SceneManager::ScenePath(std::string_view name)
{
    if (!ValidName(name)) return {};
    return ContentRoot() + "/scenes/" + std::string(name) + ".json";
}

bool SceneManager::LoadScene(std::string_view name)
{
    const std::string path = ScenePath(name);
    if (path.empty()) {
        Log::Error("Invalid scene name [{}]", name);
        return false;
    }
    std::string text;
    if (!SceneFile::ReadText(path, text)) return false;
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Scene file parse error [{}]", path);
        return false;
    }
    Scene& scene = Scene::Current();
    scene.DestroyAll(true);
    scene.name = std::string(name);
    State().activeName = std::string(name);
    return SceneFile::LoadJson(doc, scene, path);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    ManagerState& s = State();
    if (s.pendingOp) s.pendingOp->Complete();  // the newer request replaces it
    s.pendingName = std::string(name);
    s.pendingOp = std::make_shared<AsyncFlag>();
    return s.pendingOp;
}

bool SceneManager::ReloadActiveScene()
{
    const std::string name = State().activeName;
    if (name.empty()) {
        Log::Error("No active scene to reload");
        return false;
    }
    return LoadScene(name);
}

const std::string& SceneManager::activeSceneName() { return State().activeName; }

void SceneManager::RunPendingLoad()
{
    ManagerState& s = State();
    if (!s.pendingOp) return;
    std::shared_ptr<AsyncFlag> op = std::move(s.pendingOp);
    std::string name = std::move(s.pendingName);
    s.pendingOp.reset();
    s.pendingName.clear();
    LoadScene(name);
    op->Complete();
}

void SceneManager::Reset()
{
    ManagerState& s = State();
    s.activeName.clear();
    s.pendingName.clear();
    s.pendingOp.reset();
}

}  // namespace Plat
