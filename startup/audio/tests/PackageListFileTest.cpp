// The font and sound package lists (Fonts/index.json, Audio/index.json)
// replaced by something that is no file: the loader says which list could
// not be read and where, instead of leaving the languages that need a font
// package (Korean, Chinese) or the music silently without one.

#include "platform/storage/PackedData.h"
#include "startup/audio/AudioBundleLoader.h"
#include "startup/base/FontBundleLoader.h"
#include "testing/LogCapture.h"
#include "testing/TestFiles.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PackageListFile, AListThatIsNoRegularFileIsLoggedWithItsPath)
{
    struct Case {
        const char* list;  // relative to the packed data root
        const char* kind;
        std::function<bool(Plat::Testing::TestHost&)> load;
    };
    const Case cases[] = {
        {"Fonts/index.json", "Font package list",
         [](Plat::Testing::TestHost& h) {
             return h.CreatePath("Fonts")->AddComponent<FontBundleLoader>()->LoadIndex();
         }},
        {"Audio/index.json", "Sound package list",
         [](Plat::Testing::TestHost& h) {
             return h.CreatePath("Audio")->AddComponent<AudioBundleLoader>()->LoadIndex();
         }},
    };
    enum class Kind { Missing, Fifo, Folder, Device };
    for (const Case& c : cases) {
        for (Kind kind : {Kind::Missing, Kind::Fifo, Kind::Folder, Kind::Device}) {
            SCOPED_TRACE(std::string(c.list) + " " + std::to_string(static_cast<int>(kind)));
            Plat::Testing::TempFolder root("caelix-lists");
            const fs::path file = root.path() / c.list;
            fs::create_directories(file.parent_path());
            switch (kind) {
            case Kind::Missing: break;
            case Kind::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
            case Kind::Folder: fs::create_directory(file); break;
            case Kind::Device: fs::create_symlink("/dev/zero", file); break;
            }
            Plat::PackedData::SetRoot(root.path());
            Plat::Testing::TestHost host;
            Plat::Testing::LogCapture log;
            ::alarm(60);  // a blocked open ends the process instead of hanging the run
            EXPECT_FALSE(c.load(host));
            ::alarm(0);
            const std::string line = std::string(c.kind) + " is not a regular file [" + file.string() + "]";
            EXPECT_EQ(log.Contains(Plat::LogLevel::Error, line), kind != Kind::Missing) << log.Dump();
            if (kind == Kind::Missing) {
                EXPECT_EQ(log.Count(Plat::LogLevel::Error), 0u) << log.Dump();
            }
            Plat::PackedData::SetRoot({});
        }
    }
}

}  // namespace
