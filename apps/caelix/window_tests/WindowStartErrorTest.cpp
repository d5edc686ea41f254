// A main scene that cannot be read, in the program's window on a real X
// display (ctest runs this under Xvfb): the program is started as a user
// starts it, on a copy of the content folder whose main scene is broken,
// for the Control front end and for the stereo edition. Its start-up scene
// shows the error popup with the reason (bright text in the middle of the
// otherwise dark start-up screen), the back key leaves, and the program
// exits with code 1 and the reason. Every stage waits on its own clock with
// a generous limit.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits until `done` holds, up to `seconds`.
template <class F>
bool WaitFor(F done, double seconds)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

// The content folder mirrored as links to its files, with one scene file
// replaced by broken text.
void MirrorWithBrokenScene(const fs::path& from, const fs::path& to, const std::string& scene)
{
    fs::create_directories(to);
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(e.path(), from);
        if (e.is_directory()) {
            fs::create_directories(target);
        } else if (fs::relative(e.path(), from) != fs::path("scenes") / scene) {
            fs::create_symlink(e.path(), target);
        }
    }
    std::ofstream(to / "scenes" / scene) << "{ \"objects\": [ {";
}

// Bright pixels (every channel above 150) in the middle 600 x 200 pixels of
// the program's window, read from a screenshot; -1 when none was taken.
int BrightInTheMiddle(const fs::path& dir)
{
    const fs::path shot = dir / "shot.txt";
    const fs::path png = dir / "shot.png";
    const std::string command = "import -window \"$(xdotool search --name '^Caelix$' | head -n 1)\" '" + png.string() +
                                "' 2>/dev/null && convert '" + png.string() +
                                "' -gravity center -crop 600x200+0+0 +repage -colorspace Gray -threshold 59% "
                                "-format '%[fx:int(mean*w*h+0.5)]' info: > '" +
                                shot.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return -1;
    const std::string text = Read(shot);
    return text.empty() ? -1 : std::atoi(text.c_str());
}

struct Edition {
    const char* name;
    const char* arguments;
    const char* scene;
    const char* reason;
};

const Edition kEditions[] = {
    {"Control", "--front-end control", "SceneSKV3.json", "Loading Error: Scene [SceneSKV3] could not be loaded"},
    {"Stereo", "--edition VR", "main.json", "Loading Error: Scene [main] could not be loaded"},
};

TEST(WindowStartError, TheBrokenMainSceneShowsItsReasonAndTheBackKeyEndsTheRunWithIt)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    for (const Edition& e : kEditions) {
        SCOPED_TRACE(e.name);
        const fs::path dir = fs::temp_directory_path() /
                             ("caelix-window-start-error-" + std::string(e.name) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        MirrorWithBrokenScene(std::string(CAELIX_SOURCE_DIR) + "/content", dir / "content", e.scene);
        const fs::path log = dir / "log.txt";
        const fs::path rc = dir / "rc.txt";
        const std::string command = "(timeout -k 10 240 env CAELIX_CONTENT_DIR='" + (dir / "content").string() +
                                    "' XDG_DATA_HOME='" + (dir / "data").string() + "' '" + CAELIX_PROGRAM_PATH + "' " +
                                    e.arguments + " > '" + log.string() + "' 2>&1; echo $? > '" + rc.string() + "') &";
        ASSERT_EQ(std::system(command.c_str()), 0);

        // The popup with the reason, within the start-up's own limit.
        EXPECT_TRUE(WaitFor([&] { return Read(log).find(e.reason) != std::string::npos; }, 90.0)) << Read(log);
        int bright = -1;
        EXPECT_TRUE(WaitFor(
            [&] {
                bright = BrightInTheMiddle(dir);
                return bright > 200;
            },
            30.0))
            << "no popup text in the middle of the window: " << bright << " bright pixels\n"
            << Read(log);

        // The back key leaves; the run fails with the reason.
        const std::string escape =
            "xdotool search --name '^Caelix$' mousemove --window %1 100 100 sleep 0.3 key Escape >/dev/null 2>&1";
        EXPECT_TRUE(WaitFor(
            [&] {
                if (fs::exists(rc)) return true;
                std::system(escape.c_str());
                return WaitFor([&] { return fs::exists(rc) && !Read(rc).empty(); }, 5.0);
            },
            60.0));
        EXPECT_EQ(std::atoi(Read(rc).c_str()), 1) << Read(log);
        EXPECT_NE(Read(log).find(std::string("caelix: the start-up stopped: ") + e.reason), std::string::npos)
            << Read(log);
        fs::remove_all(dir);
    }
}

}  // namespace
