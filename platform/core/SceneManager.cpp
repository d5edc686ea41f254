/*
 * Loads scenes by name: the name is checked and turned into a path, the file is read and parsed,
 * and only then is the current scene emptied and rebuilt. LoadScene does this in one call, while
 * LoadSceneAsync only records a request that RunPendingLoad carries out. Both share
 * ReadSceneDocument and BuildScene, and a single ManagerState holds the content root, the active
 * name and at most one pending request.
 */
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
    std::shared_ptr<SceneManager::LoadOperation> pendingOp;
};

ManagerState& State()
{
    static ManagerState s;
    return s;
}

// Dots are allowed characters, so "." and any name containing ".." need their own tests; "a..b" is
// refused too. No separator is accepted, which keeps the name a single path component.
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
    // The environment is read once, on first use, unless SetContentRoot came earlier. An empty
    // variable counts as unset.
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

namespace {

// Reads and parses a scene file; false (logged) when it cannot.
bool ReadSceneDocument(std::string_view name, std::string& path, nlohmann::json& doc)
{
    path = SceneManager::ScenePath(name);
    if (path.empty()) {
        Log::Error("Invalid scene name [{}]", name);
        return false;
    }
    std::string text;
    if (!SceneFile::ReadText(path, text)) return false;
    doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Scene file parse error [{}]", path);
        return false;
    }
    return true;
}

// The document is already parsed here, so an unreadable file never costs the current scene. The
// names are set before LoadJson, so components that wake during the build see the new one.
bool BuildScene(std::string_view name, const nlohmann::json& doc, const std::string& path)
{
    Scene& scene = Scene::Current();
    scene.DestroyAll(true);
    scene.name = std::string(name);
    State().activeName = std::string(name);
    const bool built = SceneFile::LoadJson(doc, scene, path);
    if (built) SceneManager::sceneLoaded()();
    return built;
}

}  // namespace

Event<>& SceneManager::sceneLoaded()
{
    static Event<> event;
    return event;
}

bool SceneManager::LoadScene(std::string_view name)
{
    std::string path;
    nlohmann::json doc;
    if (!ReadSceneDocument(name, path, doc)) return false;
    return BuildScene(name, doc, path);
}

std::shared_ptr<SceneManager::LoadOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                                          bool allowSceneActivation)
{
    ManagerState& s = State();
    // Callers may still hold the replaced operation, so it is finished as failed and its parsed
    // document is released.
    if (s.pendingOp) {
        // The newer request replaces it.
        s.pendingOp->failed_ = true;
        s.pendingOp->done_ = true;
        s.pendingOp->document_.reset();
    }
    s.pendingOp = std::make_shared<LoadOperation>();
    // The name is not checked here; an invalid one makes the operation fail in RunPendingLoad.
    s.pendingOp->name_ = std::string(name);
    s.pendingOp->allowSceneActivation = allowSceneActivation;
    return s.pendingOp;
}

bool SceneManager::ReloadActiveScene()
{
    // A copy, because BuildScene writes activeName while the view passed to LoadScene is still in
    // use.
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
    LoadOperation& op = *s.pendingOp;
    struct Document {
        std::string path;
        nlohmann::json doc;
    };
    // The file is read once, however many frames activation is held back. If activation is
    // allowed, the build follows in the same call.
    if (!op.read_) {
        op.read_ = true;
        auto d = std::make_shared<Document>();
        if (!ReadSceneDocument(op.name_, d->path, d->doc)) {
            op.failed_ = true;
            op.done_ = true;
            // This may destroy the operation, so op must not be touched afterwards.
            s.pendingOp.reset();
            return;
        }
        op.document_ = d;
        op.progress_ = 0.9f;
    }
    if (!op.allowSceneActivation) return;
    // The operation leaves the manager before the build, so that a scene
    // that asks for another load while it wakes starts a fresh request.
    std::shared_ptr<LoadOperation> held = std::move(s.pendingOp);
    s.pendingOp.reset();
    std::shared_ptr<Document> d = std::static_pointer_cast<Document>(held->document_);
    // d keeps the document alive for the build; a caller keeping the operation does not keep the
    // JSON.
    held->document_.reset();
    if (!BuildScene(held->name_, d->doc, d->path)) held->failed_ = true;
    // Set last, so code that wakes during the build still sees the operation as unfinished.
    held->done_ = true;
}

// The content root and the sceneLoaded handlers are kept.
void SceneManager::Reset()
{
    ManagerState& s = State();
    s.activeName.clear();
    s.pendingOp.reset();
}

}  // namespace Plat
