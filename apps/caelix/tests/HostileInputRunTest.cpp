// The program run on damaged input, one case a row: settings files that are
// no file (a link to /dev/zero, a FIFO, a folder, an oversized file), a FIFO
// in place of a file the program writes in its data folder, a settings text
// full of bad items, broken scenes, a data folder that cannot keep the
// settings and an overlong search. Each row checks the exit code, the log
// line that says why, and that the stored files (the user's kept settings,
// the files given to the program) did not change. Every run is bounded by
// `timeout`, so a blocking open fails the row instead of hanging the test.

#include "app/shell/SKV3Options.h"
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
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// timeout's own exit code when it had to stop the program.
constexpr int kTimedOut = 124;

ProgramRun RunProgram(const std::string& environment, const std::string& arguments)
{
    ProgramRun run;
    const std::string command =
        "timeout -k 10 150 env " + environment + " '" + CAELIX_PROGRAM_PATH + "' " + arguments + " 2>&1 </dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The bytes of a regular file, read without blocking; "<not a file>" else.
std::string Contents(const fs::path& p)
{
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "<missing>";
    struct stat st {};
    std::string out;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return "<not a file>";
    }
    char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0 && out.size() < (8u << 20);)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return out;
}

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
    fs::create_directories(to);
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(e.path(), from);
        if (e.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(e.path(), target);
    }
}

class HostileInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("caelix-hostile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dataFolder());
        // The user's kept settings, which no row may change.
        auto store = Plat::PrefStore::OpenFile(dataFolder() / "prefs.sqlite");
        ASSERT_TRUE(store->IsPersistent());
        store->SetString(Caelix::SKV3::SKV3Options::SavedOptionsKey, "showPathLines=False");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dataFolder() const { return dir / "data" / "caelix"; }
    std::string KeptSettings() const
    {
        auto store = Plat::PrefStore::OpenFile(dataFolder() / "prefs.sqlite", Plat::PrefStore::Access::ReadOnly);
        return store->GetString(Caelix::SKV3::SKV3Options::SavedOptionsKey, "<none>");
    }

    fs::path dir;
};

struct Case {
    const char* name;
    // Makes what the row needs in the test's folder; returns the arguments.
    std::function<std::string(const fs::path& dir, const fs::path& data, std::string& environment)> setUp;
    int exitCode;
    std::string line;               // a line (part) the output must hold; "@" stands for the row's
                                    // folder, "%" for the test's
    std::string absent;             // a text the output must not hold; empty: none
    std::size_t maxErrorLines = 0;  // 0: not checked
};

std::string Replace(std::string text, const fs::path& caseDir, const fs::path& dir)
{
    for (std::size_t at; (at = text.find_first_of("@%")) != std::string::npos;)
        text.replace(at, 1, (text[at] == '@' ? caseDir : dir).string());
    return text;
}

TEST_F(HostileInput, EachCaseExitsAsItShouldSaysWhyAndKeepsTheStoredFiles)
{
    const std::string frames = " --offscreen --frames 2 --out '@/frames'";
    const std::string longSearch = std::string(60, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" + std::string(100, 'b');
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
             std::string text = "showScaleGrid=False";
             for (int i = 0; i < 60000; ++i) text += "|showCometz=True";
             std::ofstream(d / "bad.txt") << text << '\n';
             return "--settings '" + (d / "bad.txt").string() + "'" + frames;
         },
         0, "SKV3Options: and 59980 more bad items in the settings text", "", 200},
        {"out-of-range schematic size",
         [&](const fs::path&, const fs::path&, std::string&) {
             return "--set 'schematizeSizesSolarSystem=1e30|schematizeSizesNightsky=-1'" + frames;
         },
         0, "SKV3Options ValueFloat DeserializeValue Error [item 1, byte 0] [schematizeSizesSolarSystem=1e30]", "", 0},
        {"the analytics log is a FIFO",
         [&](const fs::path&, const fs::path& data, std::string&) {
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
             environment = "XDG_DATA_HOME='" + (d / "plain-file").string() + "'";
             return "--remember-settings --set showStars=False" + frames;
         },
         1, "caelix: the view settings were not kept: the preference store has no file", "", 0},
        {"an overlong search",
         [&](const fs::path&, const fs::path&, std::string&) { return "--search '" + longSearch + "'" + frames; }, 0,
         "caelix: search [" + std::string(60, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9]", "", 0},
    };
    // Permissions do not bind the superuser: this row runs for other users.
    if (::geteuid() != 0) {
        cases.push_back({"settings remembered into a read-only data folder",
                         [&](const fs::path&, const fs::path& data, std::string&) {
                             fs::permissions(data / "prefs.sqlite", fs::perms::owner_read);
                             fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
                             return "--remember-settings --set showStars=False" + frames;
                         },
                         1,
                         "caelix: the view settings were not kept: the preference store "
                         "[%/data/caelix/prefs.sqlite] is read-only",
                         "", 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir / "case";
        fs::create_directories(caseDir);
        std::string environment = "XDG_DATA_HOME='" + (dir / "data").string() + "'";
        // What is stored before the run: the kept settings, the row's files.
        const std::string kept = KeptSettings();
        const std::string arguments = Replace(c.setUp(caseDir, dataFolder(), environment), caseDir, dir);
        std::map<fs::path, std::string> before;
        for (const auto& e : fs::directory_iterator(caseDir))
            if (e.path().filename() != "content") before[e.path()] = Contents(e.path());

        const ProgramRun run = RunProgram(environment, arguments);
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

        for (const auto& [path, bytes] : before) {
            EXPECT_EQ(Contents(path), bytes) << path;
        }
        fs::permissions(dataFolder(), fs::perms::owner_all);
        fs::permissions(dataFolder() / "prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write);
        fs::remove_all(caseDir);
        fs::remove_all(dataFolder() / "analytics");
        std::error_code ec;
        if (fs::status(dataFolder() / "prefs.sqlite-wal", ec).type() == fs::file_type::fifo)
            fs::remove(dataFolder() / "prefs.sqlite-wal");
        EXPECT_EQ(KeptSettings(), kept);
    }
}

}  // namespace
