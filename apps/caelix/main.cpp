// caelix: loads the main scene and steps it for a fixed number of frames.
//
//   caelix [--frames N] [--scene NAME] [--help]
//
// Content is looked up in CAELIX_CONTENT_DIR, else "content" beside the
// executable, else the source tree's content folder.

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr long kMaxFrames = 10'000'000;

void PrintHelp()
{
    std::printf(
        "Usage: caelix [--frames N] [--scene NAME] [--help]\n"
        "  --frames N    frames to step at 1/60 s each (default 120, 0 to %ld)\n"
        "  --scene NAME  scene to load from <content>/scenes/NAME.json (default main)\n"
        "  --help        this text\n",
        kMaxFrames);
}

std::string FindContentRoot(const char* argv0)
{
    if (const char* env = std::getenv("CAELIX_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path() / "content";
        if (std::filesystem::is_directory(beside / "scenes", ec)) return beside.string();
    }
#ifdef CAELIX_SOURCE_DIR
    return std::string(CAELIX_SOURCE_DIR) + "/content";
#else
    return "content";
#endif
}

bool ParseFrames(std::string_view text, long& out)
{
    long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < 0 || v > kMaxFrames) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    long frames = 120;
    std::string sceneName = "main";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--frames" && i + 1 < argc) {
            if (!ParseFrames(argv[++i], frames)) {
                std::fprintf(stderr, "caelix: --frames needs a whole number from 0 to %ld\n", kMaxFrames);
                return 2;
            }
            continue;
        }
        if (arg == "--scene" && i + 1 < argc) {
            sceneName = argv[++i];
            continue;
        }
        std::fprintf(stderr, "caelix: unknown argument [%s]\n", argv[i]);
        PrintHelp();
        return 2;
    }

    Plat::RegisterCoreComponents(Plat::ComponentRegistry::Global());
    Plat::SceneManager::SetContentRoot(FindContentRoot(argc > 0 ? argv[0] : "caelix"));

    Plat::Scene scene;
    Plat::Scene::SetCurrent(&scene);
    if (!Plat::SceneManager::LoadScene(sceneName)) {
        std::fprintf(stderr, "caelix: could not load scene [%s] from %s\n", sceneName.c_str(),
                     Plat::SceneManager::ContentRoot().c_str());
        Plat::Scene::SetCurrent(nullptr);
        return 1;
    }
    std::printf("Loaded scene [%s]: %zu objects, %zu components\n", sceneName.c_str(), scene.objectCount(),
                scene.componentCount());

    const auto start = std::chrono::steady_clock::now();
    for (long f = 0; f < frames; ++f) scene.Step(kFrameSeconds);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double meanMs = frames > 0 ? elapsed * 1000.0 / static_cast<double>(frames) : 0.0;
    std::printf("Stepped %ld frames, mean %.4f ms per frame\n", frames, meanMs);

    scene.DestroyAll(false);
    Plat::Scene::SetCurrent(nullptr);
    return 0;
}
