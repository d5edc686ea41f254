// caelix_textures OUT_DIR [SHARE_ROOT]: writes the body texture packages and
// OUT_DIR/index.json (the package list of the body registry). Packages that
// are current are skipped; bodies are converted in parallel.

#include "platform/core/Log.h"
#include "tools/textures/BodyTextureConverter.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

// Converts the default bodies on a small pool of worker threads, then lists the packages in
// index.json. The workers share an atomic counter that hands out bodies, a success flag and totals
// behind a mutex. The index is built only after the workers are joined, from file sizes on disk
// and not from the totals, so packages skipped as current are listed too.
int main(int argc, char** argv)
{
    using namespace Caelix::Tools;
    if (argc < 2) {
        std::fprintf(stderr, "usage: caelix_textures OUT_DIR [SHARE_ROOT]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path share = argc > 2 ? argv[2] : "/usr/share";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Body> bodies = DefaultBodies(share);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex statsMutex;
    ConvertStats total;
    auto work = [&] {
        // fetch_add returns the value before the addition, so no two workers take the same body.
        for (std::size_t i; (i = next.fetch_add(1)) < bodies.size();) {
            ConvertStats s;
            if (!ConvertBody(bodies[i], out, s)) ok = false;
            std::lock_guard lock(statsMutex);
            total.written += s.written;
            total.current += s.current;
            total.skipped += s.skipped;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the lower bound still gives one
    // worker.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();

    nlohmann::json list = nlohmann::json::array();
    for (const Body& b : bodies) {
        for (const int res : kResolutions) {
            const std::string name = std::string(kPlatform) + "_" + b.baseName + "_" + std::to_string(res) + ".bundle";
            const auto size = std::filesystem::file_size(out / name, ec);
            // A package without a readable size, as for a body without maps, stays out of the
            // index.
            if (ec) continue;
            list.push_back({{"path", "Bodies/" + name}, {"size", size}, {"source", "StreamingAssets"}});
        }
    }
    const std::string text = nlohmann::json{{"bundleSources", list}}.dump(1);
    const auto index = out / "index.json";
    std::string old;
    if (std::ifstream in(index); in) old.assign(std::istreambuf_iterator<char>(in), {});
    // An unchanged index keeps its modification time.
    if (old != text) {
        const auto tmp = out / "index.json.tmp";
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // the rename.
        std::ofstream(tmp) << text;
        std::filesystem::rename(tmp, index, ec);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("Body textures: %d written, %d current, %d bodies without maps, %.1f s\n", total.written, total.current,
                total.skipped, seconds);
    return ok ? 0 : 1;
}
