// Scene files are read only when they are regular files of bounded size: a
// folder, a device, a FIFO or an oversized file is refused with the reason,
// promptly, and the scene already loaded stays as it was.

#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneManager.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Plat::LogLevel;

struct SceneSources : testing::Test {
    Plat::Testing::TestHost host;
    fs::path root;
    void SetUp() override
    {
        // mkdtemp needs the six trailing X characters and overwrites them in place, so the pattern
        // must be a writable string. Afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "scene-sources-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "scenes");
        Plat::SceneManager::SetContentRoot(root.string());
        // Stands for the scene already loaded. If it is still there after a refused load, the old
        // scene was not cleared first.
        host.scene().CreateObject("Kept");
    }
    void TearDown() override
    {
        // With an error code the removal doesn't throw, so a cleanup problem can't break the test
        // run.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Mirrors how LoadScene turns a name into a file: the "scenes" folder under the content root,
    // plus ".json".
    fs::path Scene(const char* name) const { return root / "scenes" / (std::string(name) + ".json"); }
};

TEST_F(SceneSources, EachKindOfNonRegularFileIsRefusedWithItsReason)
{
    fs::create_directory(Scene("folder"));
    fs::create_symlink("/dev/zero", Scene("zero"));
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test. The
    // file's kind must be found out without such an open.
    ASSERT_EQ(::mkfifo(Scene("fifo").c_str(), 0600), 0);
    // The link exists but its target doesn't. That counts as not found, not as a wrong kind of
    // file.
    fs::create_symlink(Scene("nowhere"), Scene("dangling"));
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"folder", "Scene file is not a regular file [{}]"},
        {"zero", "Scene file is not a regular file [{}]"},
        {"fifo", "Scene file is not a regular file [{}]"},
        {"dangling", "Scene file not found [{}]"},
        {"missing", "Scene file not found [{}]"},
    };
    for (const auto& c : cases) {
        Plat::Testing::LogCapture log;
        EXPECT_FALSE(Plat::SceneManager::LoadScene(c.name)) << c.name;
        std::string expected = c.message;
        // Swaps the two characters "{}" for the full path, because the message names the file and
        // not the scene.
        expected.replace(expected.find("{}"), 2, Scene(c.name).string());
        EXPECT_TRUE(log.Contains(LogLevel::Error, expected)) << c.name << "\n" << log.Dump();
        EXPECT_NE(host.scene().Find("Kept"), nullptr) << c.name;
    }
}

TEST_F(SceneSources, FileOverTheSizeCapIsRefusedWithoutReadingIt)
{
    {
        // The inner scope closes the stream, so the empty file exists before it is resized.
        std::ofstream out(Scene("huge"));
    }
    // Sparse: costs no disk space.
    fs::resize_file(Scene("huge"), Plat::SceneFile::MaxFileBytes + 1);
    Plat::Testing::LogCapture log;
    EXPECT_FALSE(Plat::SceneManager::LoadScene("huge"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene file too large [" + Scene("huge").string() + "]")) << log.Dump();
    std::string text;
    // Calls the reader directly to check that a refusal also leaves the output string empty.
    EXPECT_FALSE(Plat::SceneFile::ReadText(Scene("huge").string(), text));
    EXPECT_TRUE(text.empty());
    EXPECT_NE(host.scene().Find("Kept"), nullptr);
}

TEST_F(SceneSources, LinkToARegularSceneFileLoads)
{
    {
        // The real file lies outside the "scenes" folder, and only the link is inside it.
        std::ofstream out(root / "real.json");
        out << R"({"objects": [{"name": "Linked"}]})";
    }
    fs::create_symlink(root / "real.json", Scene("linked"));
    EXPECT_TRUE(Plat::SceneManager::LoadScene("linked"));
    EXPECT_NE(host.scene().Find("Linked"), nullptr);
    // Loads the same link once more through the file path, into a scene separate from the host's.
    Plat::Scene scene;
    EXPECT_TRUE(Plat::SceneFile::LoadFile(Scene("linked").string(), scene));
}

TEST_F(SceneSources, LoadFileRefusesAFolder)
{
    Plat::Testing::LogCapture log;
    Plat::Scene scene;
    EXPECT_FALSE(Plat::SceneFile::LoadFile(root.string(), scene));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene file is not a regular file [" + root.string() + "]"));
}

}  // namespace
