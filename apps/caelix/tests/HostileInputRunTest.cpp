// The program run on damaged input, one case a row, for each front end and
// the stereo edition: settings files that are no file (a link to /dev/zero,
// a FIFO, a folder, an oversized file), a FIFO in place of a file the
// program writes in its data folder, a settings text full of bad items,
// broken scenes, a data folder that cannot keep the settings or cannot be
// made, a full analytics log that cannot be rotated, a stored place that is
// no place, start options that do not apply, control characters in an
// argument and an overlong search. Each row checks the exit code, the log
// line that says why, that the stored files (the user's kept settings, the
// files given to the program) did not change and that nothing was written
// beside them; a start that fails writes no frame. Every run is bounded by
// `timeout`, so a blocking open fails the row instead of hanging the test.

#include "app/shell/SKV3Options.h"
#include "platform/services/Analytics.h"
#include "platform/storage/PrefStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    // Stays -1 when there is no exit code to report: popen failed, or the shell was ended by a
    // signal. No row expects -1, so both cases fail the row.
    int exitCode = -1;
    std::string output;
};

// timeout's own exit code when it had to stop the program.
constexpr int kTimedOut = 124;

// The command goes through a shell, so `environment` must be a list of NAME='value' words and
// `arguments` must already be quoted by the row. Rows rely on this: some use `$(printf ...)` to
// put raw control bytes into an argument.
ProgramRun RunProgram(const std::string& environment, const std::string& arguments)
{
    ProgramRun run;
    // `timeout` sends TERM after 150 seconds and KILL 10 seconds later. `env` sets the variables
    // for the program alone, not for the test. Standard error joins the pipe, so a row finds its
    // line whichever stream it was printed on, and the empty standard input keeps the program from
    // waiting on a terminal.
    const std::string command =
        "timeout -k 10 150 env " + environment + " '" + CAELIX_PROGRAM_PATH + "' " + arguments + " 2>&1 </dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    // The pipe is read to its end before pclose; a program with more output than the pipe holds
    // would otherwise block on its write. Appending by length keeps zero bytes in the output.
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    // pclose gives a wait status, not an exit code: an exit with 2 has to be taken out with
    // WEXITSTATUS before it equals 2.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The bytes of a regular file, read without blocking; "<not a file>" else.
std::string Contents(const fs::path& p)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait forever, and some rows
    // leave a FIFO in the folder that is read here. Links are followed, so the link to /dev/zero
    // opens the device itself.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "<missing>";
    // The type is asked of the open descriptor, so the check and the reading concern the same
    // file. A device, FIFO or folder gives the fixed text, which then compares equal before and
    // after a run as long as it is still no regular file.
    struct stat st {};
    std::string out;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return "<not a file>";
    }
    char buf[65536];
    // Reading ends once 8 MiB are held, which is 128 full buffers of 65536 bytes. For the 64 MiB
    // settings file the comparison therefore covers its first 8 MiB.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0 && out.size() < (8u << 20);)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return out;
}

// Counts matches that do not overlap: "aa" is found twice in "aaaa". `part` must not be empty,
// since the search would then never move on; the caller passes "[Error]" or a text it has checked.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
    return count;
}

// The content folder mirrored as links to its files, so that one file can
// be replaced without touching the real one.
void Mirror(const fs::path& from, const fs::path& to)
{
    // `from` should be an absolute path: it becomes the start of every link target, and a relative
    // target would be looked up from the link's own folder.
    fs::create_directories(to);
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        // The iterator gives a folder before the entries in it, so the parent of each link has
        // been made by the time the link is.
        const fs::path target = to / fs::relative(e.path(), from);
        if (e.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(e.path(), target);
    }
}

// Gives a test its own folder with a data folder and a preference store in it, holding one known
// setting. Rows point the program there through XDG_DATA_HOME, so the user's real data folder is
// not used.
class HostileInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name and the process id keep test processes that run at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() /
              ("caelix-hostile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        // A process id can come round again, so a folder left by a run that was cut short is
        // removed first.
        fs::remove_all(dir);
        fs::create_directories(dataFolder());
        // The user's kept settings, which no row may change.
        auto store = Plat::PrefStore::OpenFile(dataFolder() / "prefs.sqlite");
        // Were the store held in memory alone, nothing would reach the file, and comparing the
        // kept settings before and after a run would prove nothing.
        ASSERT_TRUE(store->IsPersistent());
        store->SetString(Caelix::SKV3::SKV3Options::SavedOptionsKey, "showPathLines=False");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The program adds "caelix" to XDG_DATA_HOME, which the test sets to `dir`/data. The log lines
    // that rows expect, such as [%/data/caelix/prefs.sqlite], depend on this same path.
    fs::path dataFolder() const { return dir / "data" / "caelix"; }
    // Opens the store anew at each call, so it reports what the file holds after another process
    // has used it. Read-only access keeps the look itself from changing the file.
    std::string KeptSettings() const
    {
        auto store = Plat::PrefStore::OpenFile(dataFolder() / "prefs.sqlite", Plat::PrefStore::Access::ReadOnly);
        return store->GetString(Caelix::SKV3::SKV3Options::SavedOptionsKey, "<none>");
    }

    fs::path dir;
};

// One row of the table. Rows are filled by position, so a new field belongs at the end with a
// default value, or every row has to change.
struct Case {
    const char* name;
    // Makes what the row needs in the test's folder; returns the arguments.
    std::function<std::string(const fs::path& dir, const fs::path& data, std::string& environment)> setUp;
    // In these rows 2 goes with arguments or settings files that are refused, 1 with a start-up or
    // a saving of settings that failed, and 0 with a run that reported the problem and went on.
    int exitCode;
    // The markers are resolved in this text and in the arguments; `absent` and `once` are searched
    // for as written, so they must hold no marker.
    std::string line;               // a line (part) the output must hold; "@" stands for the row's
                                    // folder, "%" for the test's
    std::string absent;             // a text the output must not hold; empty: none
    // Bounds the count of "[Error]" in the output, for the rows whose settings text has thousands
    // of bad items.
    std::size_t maxErrorLines = 0;  // 0: not checked
    std::string once = {};          // a text the output must hold exactly once; empty: none
};

// A broken copy of one scene file of the content folder (the rest linked).
std::string BrokenScene(const fs::path& d, const char* scene, const char* text, std::string& environment)
{
    // `text` is cut-off JSON that cannot be parsed. The empty return value lets a row write the
    // call in front of its arguments, so the files and the environment are ready before the
    // arguments are put together.
    Mirror(std::string(CAELIX_SOURCE_DIR) + "/content", d / "content");
    // The link has to go before the writing: opening it for output would follow it and overwrite
    // the scene in the source tree.
    fs::remove(d / "content/scenes" / scene);
    std::ofstream(d / "content/scenes" / scene) << text;
    // Added to the environment, with a space in front, so that XDG_DATA_HOME stays set beside it.
    environment += " CAELIX_CONTENT_DIR='" + (d / "content").string() + "'";
    return {};
}

// Stores the Control front end's place in the user's preference store.
void StorePlace(const fs::path& data, float lat, float lon)
{
    // Called from a row's setUp, so the values are in the file before the program starts. They
    // stay in the shared store until the loop deletes both keys at the end of the row.
    auto store = Plat::PrefStore::OpenFile(data / "prefs.sqlite");
    store->SetFloat("GeoLocLat", lat);
    store->SetFloat("GeoLocLon", lon);
}

// The PNG files in a folder (none when it is missing).
std::size_t Frames(const fs::path& folder)
{
    // With the error code given, a missing folder yields an empty range instead of an exception,
    // so a run that never made its frames folder counts 0.
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".png") ++n;
    return n;
}

// Puts the row's folder in place of "@" and the test's in place of "%": "[@/zero.txt]" becomes the
// path of zero.txt in the case folder.
std::string Replace(std::string text, const fs::path& caseDir, const fs::path& dir)
{
    // The search begins again at the start after each replacement, so the folder paths put in must
    // hold neither marker themselves.
    for (std::size_t at; (at = text.find_first_of("@%")) != std::string::npos;)
        text.replace(at, 1, (text[at] == '@' ? caseDir : dir).string());
    return text;
}

// Rows run one after another on the same data folder. For each, the loop reads the kept settings,
// lets the row prepare its files, notes their bytes, runs the program, checks output and files,
// and then undoes what the row did so the next one starts from the same state.
TEST_F(HostileInput, EachCaseExitsAsItShouldSaysWhyAndKeepsTheStoredFiles)
{
    // Begins with a space because rows append it to their own options. Its "@" is resolved later,
    // when the loop knows the case folder.
    const std::string frames = " --offscreen --frames 2 --out '@/frames'";
    // The text has 60 + 4 + 100 = 164 characters, the middle four taking two bytes each. The
    // expected line keeps the first 64 characters, which are 68 bytes; a cut at 64 bytes would
    // keep just two of the four.
    const std::string longSearch = std::string(60, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" + std::string(100, 'b');
    // The lambdas hold `frames` and `longSearch` by reference, so both must outlive this list. The
    // list is not const because two more rows may be added below.
    std::vector<Case> cases = {
        {"settings file links to /dev/zero",
         [&](const fs::path& d, const fs::path&, std::string&) {
             fs::create_symlink("/dev/zero", d / "zero.txt");
             return "--settings '" + (d / "zero.txt").string() + "'" + frames;
         },
         2, "Settings file is not a regular file [@/zero.txt]", "", 0},
        {"settings file is a FIFO",
         [&](const fs::path& d, const fs::path&, std::string&) {
             ::mkfifo((d / "fifo.txt").c_str(), 0600);
             return "--settings '" + (d / "fifo.txt").string() + "'" + frames;
         },
         2, "Settings file is not a regular file [@/fifo.txt]", "", 0},
        {"settings file is a folder",
         [&](const fs::path& d, const fs::path&, std::string&) {
             fs::create_directory(d / "folder.txt");
             return "--settings '" + (d / "folder.txt").string() + "'" + frames;
         },
         2, "Settings file is not a regular file [@/folder.txt]", "", 0},
        {"settings file is oversized",
         [&](const fs::path& d, const fs::path&, std::string&) {
             std::ofstream(d / "big.txt") << "showStars=False";
             // 64 << 20 is 67,108,864 bytes, which the file system can show as length without
             // storing them.
             fs::resize_file(d / "big.txt", std::uintmax_t{64} << 20);  // sparse
             return "--settings '" + (d / "big.txt").string() + "'" + frames;
         },
         2, "Settings file too large [@/big.txt]", "", 0},
        {"settings file is missing",
         [&](const fs::path& d, const fs::path&, std::string&) {
             return "--settings '" + (d / "none.txt").string() + "'" + frames;
         },
         2, "Settings file not found [@/none.txt]", "", 0},
        {"settings text with 60,000 bad items",
         [&](const fs::path& d, const fs::path&, std::string&) {
             // One good item comes first, then 60,000 unknown ones. The expected line speaks of
             // 59,980 more, so 20 are reported singly before the summary, far below the 200 error
             // lines the row allows.
             std::string text = "showScaleGrid=False";
             for (int i = 0; i < 60000; ++i) text += "|showCometz=True";
             std::ofstream(d / "bad.txt") << text << '\n';
             return "--settings '" + (d / "bad.txt").string() + "'" + frames;
         },
         0, "SKV3Options: and 59980 more bad items in the settings text", "", 200},
        {"out-of-range schematic size",
         [&](const fs::path&, const fs::path&, std::string&) {
             // The first item starts the text, hence "item 1, byte 0" in the expected line.
             return "--set 'schematizeSizesSolarSystem=1e30|schematizeSizesNightsky=-1'" + frames;
         },
         0, "SKV3Options ValueFloat DeserializeValue Error [item 1, byte 0] [schematizeSizesSolarSystem=1e30]", "", 0},
        {"the analytics log is a FIFO",
         [&](const fs::path&, const fs::path& data, std::string&) {
             // The analytics folder does not exist yet at this point, and mkfifo does not make
             // parent folders. A blocking open of this FIFO for writing would wait for a reader
             // that never comes.
             fs::create_directories(data / "analytics");
             ::mkfifo((data / "analytics/events.log").c_str(), 0600);
             return frames;
         },
         0, "analytics log cannot be written [%/data/caelix/analytics/events.log]: not a regular file", "", 0},
        {"the preference store's log is a FIFO",
         [&](const fs::path&, const fs::path& data, std::string&) {
             ::mkfifo((data / "prefs.sqlite-wal").c_str(), 0600);
             return frames;
         },
         0, "Preferences: [%/data/caelix/prefs.sqlite-wal] is not a regular file; values are kept in memory only", "",
         0},
        {"the main scene is broken",
         [&](const fs::path& d, const fs::path&, std::string& environment) {
             Mirror(std::string(CAELIX_SOURCE_DIR) + "/content", d / "content");
             fs::remove(d / "content/scenes/main.json");
             std::ofstream(d / "content/scenes/main.json") << "{ \"objects\": [ {";
             environment += " CAELIX_CONTENT_DIR='" + (d / "content").string() + "'";
             return frames;
         },
         1, "caelix: the start-up stopped: Loading Error: Scene [main] could not be loaded", "first frame", 0},
        {"the start-up scene is broken",
         [&](const fs::path& d, const fs::path&, std::string& environment) {
             Mirror(std::string(CAELIX_SOURCE_DIR) + "/content", d / "content");
             fs::remove(d / "content/scenes/EnginePreloader.json");
             std::ofstream(d / "content/scenes/EnginePreloader.json") << "[1, 2";
             environment += " CAELIX_CONTENT_DIR='" + (d / "content").string() + "'";
             return frames;
         },
         1, "caelix: could not load scene [EnginePreloader]", "first frame", 0},
        {"settings remembered without a data folder",
         [&](const fs::path& d, const fs::path&, std::string& environment) {
             // The data folder's parent is a file: the folder cannot be made.
             std::ofstream(d / "plain-file") << "x";
             // Assigned, not appended: this replaces the data folder the loop had set. No folder
             // can be made below a plain file, so the store has nowhere to put its file.
             environment = "XDG_DATA_HOME='" + (d / "plain-file").string() + "'";
             return "--remember-settings --set showStars=False" + frames;
         },
         1, "caelix: the view settings were not kept: the preference store has no file", "", 0},
        // ---- the Control front end ----
        {"Control: the main scene is broken",
         [&](const fs::path& d, const fs::path&, std::string& environment) {
             return BrokenScene(d, "SceneSKV3.json", "{ \"objects\": [ {", environment) + "--front-end control" +
                    frames;
         },
         1, "caelix: the start-up stopped: Loading Error: Scene [SceneSKV3] could not be loaded", "first frame", 0,
         "ControlPreloader: Loading Error: Scene [SceneSKV3] could not be loaded"},
        {"Control: the start-up scene is broken",
         [&](const fs::path& d, const fs::path&, std::string& environment) {
             return BrokenScene(d, "SceneSKV3Preloader.json", "[1, 2", environment) + "--front-end control" + frames;
         },
         1, "caelix: could not load scene [SceneSKV3Preloader]", "first frame", 0},
        {"Control: settings items it has and has not",
         [&](const fs::path&, const fs::path&, std::string&) {
             // Three items, three outcomes: the first is applied, the second is a name this front
             // end does not have, the third has a value that is neither True nor False. That is
             // why the expected count of applied items is 1.
             return "--front-end control --set 'show_planet_orbits=False|showPathLines=False|show_comets=maybe'" +
                    frames;
         },
         0, "caelix: the Control front end has no setting [showPathLines]", "", 0,
         "caelix: applied 1 settings items to the Control front end's views"},
        {"Control: a settings value that is no switch state",
         [&](const fs::path&, const fs::path&, std::string&) {
             return "--front-end control --set 'show_comets=maybe'" + frames;
         },
         0, "caelix: the Control setting [show_comets] takes True or False, not [maybe]", "", 0},
        {"Control: settings text with 60,000 bad items",
         [&](const fs::path& d, const fs::path&, std::string&) {
             // The same kind of text as in the main front end's row, but here the summary speaks
             // of 59,990 more, so 10 of the 60,000 are reported singly.
             std::string text = "show_planet_orbits=False";
             for (int i = 0; i < 60000; ++i) text += "|showCometz=True";
             std::ofstream(d / "bad.txt") << text << '\n';
             return "--front-end control --settings '" + (d / "bad.txt").string() + "'" + frames;
         },
         0, "caelix: and 59990 more settings items the Control front end left out", "", 200},
        {"Control: a stored place at 91 degrees",
         [&](const fs::path&, const fs::path& data, std::string&) {
             // One degree past the pole, with a longitude that is in range, so the latitude alone
             // makes the place invalid.
             StorePlace(data, 91.0f, 10.0f);
             return "--front-end control" + frames;
         },
         0, "LoadKeepvault : Stored Location Invalid - Lat[91] Lon[10]", "", 0},
        {"Control: a stored place that is not a number",
         [&](const fs::path&, const fs::path& data, std::string&) {
             // NaN compares false with every bound, so a test for "below -90 or above 90" would
             // let it pass; this row needs the place refused all the same.
             StorePlace(data, std::numeric_limits<float>::quiet_NaN(), 10.0f);
             return "--front-end control" + frames;
         },
         0, "LoadKeepvault : Stored Location Invalid", "", 0},
        {"Control: a stored place at infinity",
         [&](const fs::path&, const fs::path& data, std::string&) {
             StorePlace(data, 10.0f, std::numeric_limits<float>::infinity());
             return "--front-end control" + frames;
         },
         0, "LoadKeepvault : Stored Location Invalid", "", 0},
        // ---- start options that do not apply ----
        {"--view on the main front end",
         [&](const fs::path&, const fs::path&, std::string&) { return "--view nightsky" + frames; }, 2,
         "caelix: --view applies to the Control front end only", "", 0},
        {"--edition on the Control front end",
         [&](const fs::path&, const fs::path&, std::string&) { return "--front-end control --edition VR" + frames; }, 2,
         "caelix: --edition applies to the main front end only", "", 0},
        {"--scene on the Control front end",
         [&](const fs::path&, const fs::path&, std::string&) { return "--front-end control --scene main" + frames; }, 2,
         "caelix: --scene applies to the main front end only", "", 0},
        {"a body after a view that shows none",
         [&](const fs::path&, const fs::path&, std::string&) {
             return "--front-end control --view nightsky:Mars" + frames;
         },
         2, "caelix: the view [nightsky] shows no one body", "", 0},
        {"a Control view list that does not exist",
         [&](const fs::path&, const fs::path&, std::string&) {
             return "--front-end control --screen ViewSelect:Bogus" + frames;
         },
         2, "caelix: no Control screen [ViewSelect:Bogus]", "opened", 0},
        {"a main screen that does not exist",
         [&](const fs::path&, const fs::path&, std::string&) { return "--screen Orbit" + frames; }, 2,
         "caelix: no screen [Orbit] (screens: ", "opened", 0},
        {"--search on the stereo edition",
         [&](const fs::path&, const fs::path&, std::string&) { return "--edition VR --search Mars" + frames; },
         2, "caelix: --search applies to the front ends only", "", 0},
        {"--save-settings on the Control front end",
         [&](const fs::path& d, const fs::path&, std::string&) {
             // out.txt is not there before the run, so if the program wrote it the check for files
             // beside the row's own would fail.
             return "--front-end control --save-settings '" + (d / "out.txt").string() + "'" + frames;
         },
         2, "caelix: --save-settings applies to the main front end's view settings only", "", 0},
        {"control characters in an argument",
         [&](const fs::path&, const fs::path&, std::string&) {
             // The shell's printf turns \033 and \007 into the bytes 0x1b and 0x07. The output
             // must show them spelled out as \x1b and \x07, and the raw 0x1b byte must not occur
             // anywhere in it.
             return "--screen \"$(printf '\\033]0;owned\\007\\033[2J')\"" + frames;
         },
         2, "caelix: no screen [\\x1b]0;owned\\x07\\x1b[2J]", "\x1b", 0},
        {"control characters in an unknown argument",
         [&](const fs::path&, const fs::path&, std::string&) { return "\"$(printf -- '--\\302\\23331m')\"" + frames; },
         2, "caelix: unknown argument [--\\u009b31m]", "\xC2\x9B", 0},
        // ---- the stereo edition ----
        {"stereo: the main scene is broken",
         [&](const fs::path& d, const fs::path&, std::string& environment) {
             return BrokenScene(d, "main.json", "{ \"objects\": [ {", environment) + "--edition VR" + frames;
         },
         1, "caelix: the start-up stopped: Loading Error: Scene [main] could not be loaded", "first frame", 0,
         "CaelixVR_Preloader: Loading Error: Scene [main] could not be loaded"},
        {"stereo: its start-up scene is broken",
         [&](const fs::path& d, const fs::path&, std::string& environment) {
             return BrokenScene(d, "CaelixVR_Preloader.json", "[1, 2", environment) + "--edition VR" + frames;
         },
         1, "caelix: the start-up stopped: Loading Error: Scene [CaelixVR_Preloader] could not be loaded",
         "first frame", 0},
        {"stereo: view settings",
         [&](const fs::path&, const fs::path&, std::string&) {
             return "--edition VR --set 'showStars=False|showPathLines=True'" + frames;
         },
         2,
         "caelix: --set and --settings do not apply to the stereo edition (it sets the view at every viewpoint): "
         "showStars, showPathLines",
         "", 0},
        {"stereo: a screen to open",
         [&](const fs::path&, const fs::path&, std::string&) { return "--edition VR --screen Options" + frames; }, 2,
         "caelix: --screen applies to the main and Control front ends only", "", 0},
        {"stereo: the intro asked for",
         [&](const fs::path&, const fs::path&, std::string&) { return "--edition VR --no-intro" + frames; }, 2,
         "caelix: --intro and --no-intro apply to the main and Control front ends only", "", 0},
        // ---- the data folder ----
        {"the data folder cannot be made",
         [&](const fs::path& d, const fs::path&, std::string& environment) {
             // Here nothing asks for settings to be kept, so the missing data folder does not end
             // the run: the exit code is 0 and the message comes exactly once.
             std::ofstream(d / "plain-file") << "x";
             environment = "XDG_DATA_HOME='" + (d / "plain-file").string() + "'";
             return frames;
         },
         0, "Cannot create data folder [@/plain-file/caelix]", "", 0, "Cannot create data folder"},
        {"a full analytics log whose old copy is a folder",
         [&](const fs::path&, const fs::path& data, std::string&) {
             // Makes the analytics folder as well. A file cannot be renamed onto a folder, so
             // moving the full log to this name fails.
             fs::create_directories(data / "analytics/events.log.1");
             // Leaves 10 bytes below the cap, so a longer entry cannot be added without going over
             // it.
             std::ofstream(data / "analytics/events.log") << std::string(Plat::Analytics::MaxLogBytes - 10, 'x');
             return frames;
         },
         0, "analytics log [%/data/caelix/analytics/events.log] is full and cannot be moved to [", "", 0},
        {"an overlong search",
         [&](const fs::path&, const fs::path&, std::string&) { return "--search '" + longSearch + "'" + frames; }, 0,
         "caelix: search [" + std::string(60, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9]", "", 0},
    };
    // Permissions do not bind the superuser: this row runs for other users.
    if (::geteuid() != 0) {
        cases.push_back({"settings remembered into a read-only data folder",
                         [&](const fs::path&, const fs::path& data, std::string&) {
                             fs::permissions(data / "prefs.sqlite", fs::perms::owner_read);
                             // The folder keeps its search permission, so files in it can still be
                             // reached, but without write permission none can be created or
                             // removed there.
                             fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
                             return "--remember-settings --set showStars=False" + frames;
                         },
                         1,
                         "caelix: the view settings were not kept: the preference store "
                         "[%/data/caelix/prefs.sqlite] is read-only",
                         "", 0});
        cases.push_back({"analytics in a read-only data folder",
                         [&](const fs::path&, const fs::path& data, std::string&) {
                             // prefs.sqlite keeps its own permissions here; what fails is making
                             // the analytics folder inside a folder that cannot be written.
                             fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
                             return frames;
                         },
                         0,
                         "Could not resolve all Firebase dependencies: Unavailable (the folder "
                         "[%/data/caelix/analytics] cannot be made: Permission denied; no analytics are kept)",
                         "", 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir / "case";
        fs::create_directories(caseDir);
        // The starting value for a row. Its setUp gets this string by reference and may add to it
        // or replace it.
        std::string environment = "XDG_DATA_HOME='" + (dir / "data").string() + "'";
        // What is stored before the run: the kept settings, the row's files.
        const std::string kept = KeptSettings();
        // Runs after the kept settings were read, because some rows make the store unreadable or
        // read-only, and before the files are noted, because it is what creates them.
        const std::string arguments = Replace(c.setUp(caseDir, dataFolder(), environment), caseDir, dir);
        // Serves twice: its bytes are compared after the run, and its paths are the names allowed
        // in the folder then.
        std::map<fs::path, std::string> before;
        for (const auto& e : fs::directory_iterator(caseDir))
            if (e.path().filename() != "content") before[e.path()] = Contents(e.path());

        const ProgramRun run = RunProgram(environment, arguments);
        // No row expects 124, so the next check would fail too; this one is here to name the
        // reason.
        EXPECT_NE(run.exitCode, kTimedOut) << "the program hung\n" << run.output.substr(0, 4000);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output.substr(0, 4000);
        const std::string line = Replace(c.line, caseDir, dir);
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output.substr(0, 4000);
        if (!c.absent.empty()) {
            EXPECT_EQ(run.output.find(c.absent), std::string::npos) << run.output.substr(0, 4000);
        }
        if (c.maxErrorLines > 0) {
            EXPECT_LE(Occurrences(run.output, "[Error]"), c.maxErrorLines) << run.output.substr(0, 4000);
        }
        if (!c.once.empty()) {
            EXPECT_EQ(Occurrences(run.output, c.once), 1u) << c.once << "\n" << run.output.substr(0, 4000);
        }
        // A start that was refused or failed shows nothing: no frame of it
        // is written.
        if (c.exitCode == 2 || c.line.find("the start-up stopped") != std::string::npos ||
            c.line.find("could not load scene") != std::string::npos) {
            // The condition leaves out the rows that end with 1 because settings were not kept:
            // their expected lines match neither text, so their frames are not counted.
            EXPECT_EQ(Frames(caseDir / "frames"), 0u) << run.output.substr(0, 4000);
        }
        // Nothing is written beside the row's own files but the frames.
        for (const auto& e : fs::directory_iterator(caseDir)) {
            const fs::path name = e.path().filename();
            if (name == "content" || name == "frames") continue;
            EXPECT_TRUE(before.count(e.path())) << "written outside the data folder: " << e.path();
        }
        // The analytics log keeps to its cap.
        std::error_code sizeError;
        // Rows that leave no analytics log set the error code, and the size check is then skipped.
        const auto logSize = fs::file_size(dataFolder() / "analytics/events.log", sizeError);
        if (!sizeError) {
            EXPECT_LE(logSize, Plat::Analytics::MaxLogBytes);
        }

        // A file that the program removed reads as "<missing>" and so differs from its noted
        // bytes.
        for (const auto& [path, bytes] : before) {
            EXPECT_EQ(Contents(path), bytes) << path;
        }
        // Undoes the read-only rows. It has to come before the removals and the store below, which
        // need write permission on the folder.
        fs::permissions(dataFolder(), fs::perms::owner_all);
        fs::permissions(dataFolder() / "prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write);
        fs::remove_all(caseDir);
        // Takes away a FIFO, a full log or a folder in the old copy's place, any of which would
        // change what the next row's run reports.
        fs::remove_all(dataFolder() / "analytics");
        // The row's stored place goes with it.
        {
            // The inner block lets go of this handle before KeptSettings opens the file again.
            auto store = Plat::PrefStore::OpenFile(dataFolder() / "prefs.sqlite");
            store->DeleteKey("GeoLocLat");
            store->DeleteKey("GeoLocLon");
        }
        // The error code keeps a missing file from throwing. The FIFO has to go before the last
        // check, since a store that finds it there keeps its values in memory, as that row's
        // expected line says.
        std::error_code ec;
        if (fs::status(dataFolder() / "prefs.sqlite-wal", ec).type() == fs::file_type::fifo)
            fs::remove(dataFolder() / "prefs.sqlite-wal");
        // Compared last, once permissions are restored and the FIFO is gone, so a difference means
        // the stored settings changed and not that the file could not be read.
        EXPECT_EQ(KeptSettings(), kept);
    }
}

}  // namespace
