#pragma once
// Plat::SceneManager: named scenes, loaded from <content root>/scenes/<name>.json
// ("EnginePreloader", "main", ...). Loading a scene destroys the current
// scene's objects except those marked DontDestroyOnLoad, then builds the file
// into Scene::Current(). Scene names are plain file names: a name with a path
// separator, "..", or characters outside [A-Za-z0-9_.-] is refused with
// "Invalid scene name [name]".
//
// The content root is set by the host (by default the CAELIX_CONTENT_DIR
// environment variable, else "content" beside the working directory).

#include "platform/core/AsyncOperation.h"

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
    // Loads at the end of the current frame (after the deferred destroys);
    // the operation is done from the next frame on. Awaitable in a routine.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Reloads the active scene by name.
    static bool ReloadActiveScene();
    static const std::string& activeSceneName();

    // Called by Scene::EndFrame: carries out a pending asynchronous load.
    static void RunPendingLoad();
    static void Reset();
};

}  // namespace Plat
