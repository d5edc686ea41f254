// The program itself, run as a user runs it: offscreen frames, what it
// prints and how it exits.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

struct ProgramOutput {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

ProgramOutput RunProgram(const std::string& arguments, const std::string& environment = "")
{
    ProgramOutput run;
    const std::string command = environment + " '" + CAELIX_PROGRAM_PATH + "' " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per test process: other runs of these tests on the
        // same machine (other checkouts) work beside it.
        std::string name = info->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests
        dir = std::filesystem::temp_directory_path() / ("caelix-run-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(ProgramRun, FramesLostOnAFullDiskAreCountedAndFailTheRun)
{
    std::filesystem::create_symlink("/dev/full", dir / "frame_00001.png");
    const ProgramOutput run = RunProgram("--offscreen --frames 3 --out '" + dir.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("frame_00001.png: could not be written: No space left on device"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("caelix: wrote 2 frames to " + dir.string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("caelix: 1 of 3 frames could not be written"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_00000.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_00002.png"));
}

TEST_F(ProgramRun, EveryNthFrameIsWrittenWhenAsked)
{
    const ProgramOutput run = RunProgram("--offscreen --frames 7 --every 3 --out '" + dir.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("caelix: wrote 3 frames to " + dir.string()), std::string::npos) << run.output;
    for (int f = 0; f < 7; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05d.png", f);
        EXPECT_EQ(std::filesystem::exists(dir / name), f % 3 == 0) << name;
    }
    const ProgramOutput help = RunProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--every N"), std::string::npos) << help.output;
    EXPECT_EQ(RunProgram("--every 0").exitCode, 2);
}

// ---- Damaged data files ---------------------------------------------------
// Each data file the program reads at start, in turn replaced by something
// that is no readable file: the program still starts, names the file and the
// reason in its log, and writes its frames. (The scene file itself is left
// out: without it there is nothing to show, and that run fails with the
// reason, see SceneSourceTest.)

enum class Damage { Fifo, Folder, DevZero, Oversized };

std::string DamageName(Damage d)
{
    switch (d) {
    case Damage::Fifo: return "Fifo";
    case Damage::Folder: return "Folder";
    case Damage::DevZero: return "DevZero";
    case Damage::Oversized: return "Oversized";
    }
    return "Other";
}

class DamagedDataFile : public ProgramRun, public ::testing::WithParamInterface<Damage> {};

// The content folder mirrored as links to its files, so that one file at a
// time can be replaced without touching the real one.
void Mirror(const std::filesystem::path& from, const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(e.path(), from);
        if (e.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(e.path(), target);
    }
}

TEST_P(DamagedDataFile, TheProgramStartsLogsTheReasonAndWritesItsFrames)
{
    namespace fs = std::filesystem;
    const fs::path content = dir / "content";
    Mirror(std::string(CAELIX_SOURCE_DIR) + "/content", content);
    const fs::path stars = dir / "stars";
    fs::create_directories(stars);
    fs::create_symlink(CAELIX_STAR_CATALOGUE, stars / "stars.cat");
    fs::create_symlink(fs::path(CAELIX_STAR_CATALOGUE).parent_path() / "constellations.json",
                       stars / "constellations.json");
    const fs::path dso = dir / "dso.json";
    fs::create_symlink(CAELIX_DSO_CATALOGUE, dso);
    const std::string environment = "CAELIX_CONTENT_DIR='" + content.string() + "' CAELIX_STAR_CATALOGUE='" +
                                    (stars / "stars.cat").string() + "' CAELIX_DSO_CATALOGUE='" + dso.string() + "'";
    const std::vector<fs::path> files = {
        content / "terms/languages.json",
        content / "terms/en.json",
        content / "bodies/interior_layers.json",
        content / "satellites/default.tle",
        stars / "stars.cat",
        stars / "constellations.json",
        dso,
    };
    for (const fs::path& file : files) {
        ASSERT_TRUE(fs::is_symlink(file)) << file;
        const fs::path original = fs::read_symlink(file);
        fs::remove(file);
        const char* reason = "is not a regular file [";
        switch (GetParam()) {
        case Damage::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file; break;
        case Damage::Folder: fs::create_directory(file); break;
        case Damage::DevZero: fs::create_symlink("/dev/zero", file); break;
        case Damage::Oversized:
            // Sparse, past every kind's cap: it costs no disk.
            std::fclose(std::fopen(file.c_str(), "wb"));
            fs::resize_file(file, std::uintmax_t{300} << 20);
            reason = "too large [";
            break;
        }
        const fs::path frames = dir / ("frames-" + file.filename().string());
        const ProgramOutput run =
            RunProgram("--offscreen --frames 2 --out '" + frames.string() + "'", "timeout 120 env " + environment);
        EXPECT_EQ(run.exitCode, 0) << file << "\n" << run.output;
        EXPECT_NE(run.output.find("caelix: wrote 2 frames to " + frames.string()), std::string::npos) << file << "\n"
                                                                                                      << run.output;
        EXPECT_NE(run.output.find(reason + file.string() + "]"), std::string::npos) << file << "\n" << run.output;
        fs::remove_all(file);
        fs::create_symlink(original, file);
        fs::remove_all(frames);
    }
}

INSTANTIATE_TEST_SUITE_P(EachKind, DamagedDataFile,
                         ::testing::Values(Damage::Fifo, Damage::Folder, Damage::DevZero, Damage::Oversized),
                         [](const ::testing::TestParamInfo<Damage>& info) { return DamageName(info.param); });

}  // namespace
