#pragma once
// Plat::SceneManager: named scenes, loaded from <content root>/scenes/<name>.json
// ("EnginePreloader", "main", ...). Loading a scene destroys the current
// scene's objects except those marked DontDestroyOnLoad, then builds the file
// into Scene::Current(). Scene names are plain file names: a name with a path
// separator, "..", or characters outside [A-Za-z0-9_.-] is refused with
// "Invalid scene name [name]".
//
// An asynchronous load reads and parses the file at the end of the frame it
// was asked in (its progress is then 0.9); with activation allowed it builds
// the scene at the end of that frame or the next and is done from the next
// frame on. With activation held (allowSceneActivation false) the current
// scene runs on until the holder allows it; a file that cannot be read or
// parsed finishes the operation with `failed` set and leaves the current
// scene as it was.
//
// The content root is set by the host (by default the CAELIX_CONTENT_DIR
// environment variable, else "content" beside the working directory).

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace Plat {

class SceneManager {
public:
    static void SetContentRoot(std::string path);
    static const std::string& ContentRoot();
    // <root>/scenes/<name>.json, or "" for an invalid name.
    static std::string ScenePath(std::string_view name);

    // Loads now; false (logged) when the name is invalid, the file is missing,
    // is not a regular file, is too large (SceneFile::ReadText) or does not
    // parse; the current scene is then left as it was.
    static bool LoadScene(std::string_view name);
    // An asynchronous load (see above).
    class LoadOperation : public AsyncOperation {
    public:
        bool isDone() const override { return done_; }
        float progress() const override { return done_ ? 1.0f : progress_; }
        // False holds the built scene back; true lets it replace the current one.
        bool allowSceneActivation = true;
        bool failed() const { return failed_; }
        const std::string& sceneName() const { return name_; }

    private:
        friend class SceneManager;
        std::string name_;
        bool read_ = false;
        bool done_ = false;
        bool failed_ = false;
        float progress_ = 0.0f;
        std::shared_ptr<void> document_;
    };
    // Loads at the end of the current frame (after the deferred destroys);
    // the operation is done from the next frame on. Awaitable in a routine.
    // A newer request replaces a pending one (which completes, failed).
    static std::shared_ptr<LoadOperation> LoadSceneAsync(std::string_view name, bool allowSceneActivation = true);
    // Reloads the active scene by name.
    static bool ReloadActiveScene();
    static const std::string& activeSceneName();
    // Fired after a scene was built (by a load, an asynchronous load or a
    // reload) into Scene::Current().
    static Event<>& sceneLoaded();

    // Called by Scene::EndFrame: carries out a pending asynchronous load.
    static void RunPendingLoad();
    static void Reset();
};

}  // namespace Plat
