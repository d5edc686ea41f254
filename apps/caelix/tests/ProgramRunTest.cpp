// The program itself, run as a user runs it: offscreen frames, what it
// prints and how it exits.

#include "platform/gfx/draw/ImageFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

struct ProgramOutput {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// environment: "NAME=value " assignments put before the command.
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

TEST_F(ProgramRun, EveryNthFrameIsWrittenWhenAskedAndAPlainRunLogsNoError)
{
    const ProgramOutput run = RunProgram("--offscreen --frames 7 --every 3 --out '" + dir.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("caelix: wrote 3 frames to " + dir.string()), std::string::npos) << run.output;
    // A plain run, start-up scene included, logs no error.
    EXPECT_EQ(run.output.find("[Error]"), std::string::npos) << run.output;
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

TEST_F(ProgramRun, TheControlFrontEndStartsOffscreenAndBadNamesAreRefusedWithTheList)
{
    const ProgramOutput run = RunProgram("--front-end control --offscreen --frames 3 --out '" + dir.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("caelix: wrote 3 frames to " + dir.string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("46 bodies placed"), std::string::npos) << run.output;
    Plat::ImageData frame;
    ASSERT_TRUE(Plat::ImageFile::Load((dir / "frame_00002.png").string(), frame));
    // The Sun's ball is at the middle of the picture.
    const std::size_t mid = (static_cast<std::size_t>(frame.height / 2) * frame.width + frame.width / 2) * 4;
    EXPECT_GT(frame.rgba[mid], 200) << "red at the centre";

    const ProgramOutput frontEnd = RunProgram("--front-end Bogus");
    EXPECT_EQ(frontEnd.exitCode, 2);
    EXPECT_NE(frontEnd.output.find("the front ends are: main, control"), std::string::npos) << frontEnd.output;
    for (const char* name : {"VR", "None"}) {
        const ProgramOutput other =
            RunProgram(std::string("--edition ") + name + " --offscreen --frames 3 --out '" + dir.string() + "'");
        EXPECT_EQ(other.exitCode, 0) << name << "\n" << other.output;
    }
    const ProgramOutput edition = RunProgram("--edition Bogus");
    EXPECT_EQ(edition.exitCode, 2);
    EXPECT_NE(edition.output.find("the editions are: SKV3, VR, VRRingfall, ProxyProject, None"), std::string::npos)
        << edition.output;
    const ProgramOutput help = RunProgram("--help");
    EXPECT_NE(help.output.find("--front-end NAME"), std::string::npos);
    EXPECT_NE(help.output.find("--edition NAME"), std::string::npos);
}

// The proxy edition: the main scene's engine switch starts the proxy engine,
// which shows its one element (the Moon's landscape) from three of its
// radii, 30 degrees up, with no labels: the landscape stands lighter than
// the starry black above it. (Without its engine in the main scene the
// window stayed black.)
TEST_F(ProgramRun, TheProxyEditionShowsItsOneElement)
{
    const ProgramOutput run =
        RunProgram("--edition ProxyProject --offscreen --frames 60 --every 59 --out '" + dir.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[Error]"), std::string::npos) << run.output;
    Plat::ImageData frame;
    ASSERT_TRUE(Plat::ImageFile::Load((dir / "frame_00059.png").string(), frame));
    const auto mean = [&frame](double x0, double x1, double y0, double y1) {
        double sum = 0.0;
        int n = 0;
        for (int y = static_cast<int>((1.0 - y1) * frame.height); y < static_cast<int>((1.0 - y0) * frame.height); ++y) {
            for (int x = static_cast<int>(x0 * frame.width); x < static_cast<int>(x1 * frame.width); ++x) {
                const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++n;
            }
        }
        return n > 0 ? sum / n : 0.0;
    };
    // The landscape in the middle (fractions from the top), the sky above.
    const double ground = mean(0.4, 0.6, 0.45, 0.6), sky = mean(0.0, 1.0, 0.0, 0.05);
    EXPECT_GT(ground, sky + 4.0) << "ground " << ground << ", sky " << sky;
}

// The language asked for reaches the Control front end too (its font
// loader comes with its main scene, after the start-up scene): the left
// bar's first button reads "Ansicht", not "View", so its pixels differ.
TEST_F(ProgramRun, TheControlFrontEndShowsTheLanguageAskedFor)
{
    const auto buttonInk = [&](const std::string& language) {
        const std::filesystem::path out = dir / language;
        const ProgramOutput run = RunProgram("--front-end control --language " + language +
                                             " --offscreen --frames 40 --every 39 --out '" + out.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << language << "\n" << run.output;
        Plat::ImageData frame;
        std::vector<int> ink;
        if (!Plat::ImageFile::Load((out / "frame_00039.png").string(), frame)) return ink;
        // The first button of the left bar, at the top left (rows bottom to top).
        for (int y = 20; y < 60; ++y)
            for (int x = 20; x < 175; ++x)
                ink.push_back(frame.rgba[(static_cast<std::size_t>(frame.height - 1 - y) * frame.width + x) * 4]);
        return ink;
    };
    const std::vector<int> english = buttonInk("English");
    const std::vector<int> german = buttonInk("German");
    ASSERT_FALSE(english.empty());
    ASSERT_EQ(english.size(), german.size());
    int differing = 0;
    for (std::size_t i = 0; i < english.size(); ++i) differing += std::abs(english[i] - german[i]) > 60 ? 1 : 0;
    EXPECT_GT(differing, 40) << "the button's text did not change with the language";
}

// Each screen a start option can name opens (a body in any letter case);
// an unknown body is logged and leaves the start screen.
TEST_F(ProgramRun, TheControlFrontEndOpensTheScreenItIsTold)
{
    struct Case {
        const char* screen;
        const char* log;
    };
    const Case cases[] = {
        {"Options", "caelix: opened Control screen [Options]"},
        {"TimePlay", "caelix: opened Control screen [TimePlay]"},
        {"DateTime", "caelix: opened Control screen [DateTime]"},
        {"MainMenu", "caelix: opened Control screen [MainMenu]"},
        {"PlanetMenu:mars", "caelix: opened Control screen [PlanetMenu:mars]"},
        {"Encyclopedia:JUPITER", "caelix: opened Control screen [Encyclopedia:JUPITER]"},
        {"PlanetMenu:Vulcan", "caelix: no body [Vulcan] for the Control screen [PlanetMenu]"},
    };
    for (const Case& c : cases) {
        const ProgramOutput run = RunProgram(std::string("--front-end control --screen ") + c.screen +
                                             " --offscreen --frames 20 --out '" + dir.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << c.screen << "\n" << run.output;
        EXPECT_NE(run.output.find(c.log), std::string::npos) << c.screen << "\n" << run.output;
    }
    // A screen it has not is refused before the start, with the list.
    const ProgramOutput unknown =
        RunProgram("--front-end control --screen Orbit --offscreen --frames 2 --out '" + dir.string() + "'");
    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
    EXPECT_NE(unknown.output.find("caelix: no Control screen [Orbit]: the Control screens are Search[:TEXT]"),
              std::string::npos)
        << unknown.output;
}

// Every front end and edition gives back what it made on the device before
// the device goes: the device closes with nothing left alive.
TEST_F(ProgramRun, EachFrontEndLeavesNothingOnTheDeviceAtExit)
{
    for (const char* front : {"", "--front-end control", "--front-end control --view nightsky", "--edition VR"}) {
        const ProgramOutput run =
            RunProgram(std::string(front) + " --offscreen --frames 4 --out '" + dir.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << front << "\n" << run.output;
        EXPECT_EQ(run.output.find("[GL] Device closed with"), std::string::npos) << front << "\n" << run.output;
    }
}

TEST_F(ProgramRun, TheControlFrontEndOpensTheViewItIsToldAndRefusesAnUnknownOne)
{
    for (const char* view : {"nightsky", "starsNear", "planetSystem:Saturn", "planetStructure", "planetList"}) {
        const ProgramOutput run = RunProgram(std::string("--front-end control --view ") + view +
                                             " --offscreen --frames 4 --out '" + dir.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << view << "\n" << run.output;
        const std::string id = std::string(view).substr(0, std::string(view).find(':'));
        EXPECT_NE(run.output.find("Control views: start view [" + id + "]"), std::string::npos) << run.output;
    }
    const ProgramOutput bad = RunProgram("--front-end control --view orbit");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("the views are: heliocentric, nightsky, starsNear, planetSystem, planetStructure, "
                              "planetList"),
              std::string::npos)
        << bad.output;
    EXPECT_NE(RunProgram("--help").output.find("--view ID"), std::string::npos);
}

// The share of pixels of two PNG files whose strongest channel differs by
// more than 24; 1 when either does not read or the sizes differ.
double DifferentShare(const std::filesystem::path& a, const std::filesystem::path& b)
{
    Plat::ImageData x, y;
    if (!Plat::ImageFile::Load(a.string(), x) || !Plat::ImageFile::Load(b.string(), y)) return 1.0;
    if (x.width != y.width || x.height != y.height || x.rgba.empty()) return 1.0;
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < x.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(x.rgba[i + c]) - int(y.rgba[i + c])));
        if (d > 24) ++n;
    }
    return double(n) / double(x.rgba.size() / 4);
}

std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- The start-up scene ----------------------------------------------------
// The program's start as the user sees it, its start-up frames written too:
// the log names the start-up phases in order and then the engine's start;
// the frames before the main scene's first show the progress bar (the
// widest run of the accent blue in the lower half) never shrinking and full
// in the last of them, and the planet turning.

struct Rgb {
    int r, g, b;
};
Rgb PixelAt(const Plat::ImageData& img, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}
bool IsAccent(Rgb p) { return std::abs(p.r - 79) < 40 && std::abs(p.g - 163) < 40 && p.b > 200; }

// The widest accent run of the lower half (rows count from the bottom) and its row.
int BarFill(const Plat::ImageData& img, int* rowOut = nullptr)
{
    int best = 0;
    for (int y = 0; y < img.height / 2; ++y) {
        int n = 0;
        for (int x = 0; x < img.width; ++x) n += IsAccent(PixelAt(img, x, y)) ? 1 : 0;
        if (n > best) {
            best = n;
            if (rowOut) *rowOut = y;
        }
    }
    return best;
}

// The planet's box with the start-up scene's wash taken out: the wash is a
// uniform blend toward its colour, read off the frame's corner (the 3D
// background behind it is black); its opacity there is blue / 32.
std::vector<Rgb> PlanetBox(const Plat::ImageData& img)
{
    const Rgb wash = PixelAt(img, 4, img.height - 5);
    const float keep = 1.0f - std::clamp(static_cast<float>(wash.b) / 32.0f, 0.0f, 0.5f);
    std::vector<Rgb> out;
    for (int y = img.height * 36 / 100; y < img.height * 78 / 100; ++y)
        for (int x = img.width * 38 / 100; x < img.width * 62 / 100; ++x) {
            const Rgb p = PixelAt(img, x, y);
            out.push_back({static_cast<int>((p.r - wash.r) / keep), static_cast<int>((p.g - wash.g) / keep),
                           static_cast<int>((p.b - wash.b) / keep)});
        }
    return out;
}

TEST_F(ProgramRun, TheStartUpSceneLogsItsPhasesFillsItsBarAndTurnsItsPlanetBeforeTheMainScene)
{
    const ProgramOutput run = RunProgram("--offscreen --start-frames --frames 140 --out '" + dir.string() + "'",
                                         "XDG_DATA_HOME='" + (dir / "data").string() + "' ");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = 0;
    for (const char* phase : {"Pending", "Initializing", "LoadingData", "DownloadingBodyBundles", "DownloadingAssets",
                              "LoadingAssets", "LoadingScene", "Finishing"}) {
        const std::string line = std::string("___Preloader : Phase ") + phase + " : Time[";
        const std::size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << phase << "\n" << run.output;
        at = found + line.size();
    }
    EXPECT_NE(run.output.find("___Engine Init()", at), std::string::npos) << "the engine starts after the phases";

    const std::string first = "caelix: main scene's first frame (frame ";
    const std::size_t f = run.output.find(first);
    ASSERT_NE(f, std::string::npos) << run.output;
    const int mainFrame = std::atoi(run.output.c_str() + f + first.size());
    ASSERT_GE(mainFrame, 3) << "start-up frames before the main scene";
    ASSERT_LT(mainFrame, 140);
    auto frame = [&](int i) {
        Plat::ImageData img;
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05d.png", i);
        EXPECT_TRUE(Plat::ImageFile::Load((dir / name).string(), img)) << name;
        return img;
    };
    // The bar: never shrinking, full in the last start-up frame.
    int shown = 0, row = -1;
    const Plat::ImageData last = frame(mainFrame - 1);
    const int full = BarFill(last, &row);
    for (int i = 0; i < mainFrame; ++i) {
        const int now = BarFill(frame(i));
        EXPECT_GE(now, shown - 1) << "frame " << i << ": the bar shrank";
        shown = std::max(shown, now);
    }
    EXPECT_EQ(shown, full);
    // Full: the fill covers its track, the dim strip of the first frame's bar row.
    const Plat::ImageData start = frame(0);
    ASSERT_GE(row, 0);
    const int background = PixelAt(start, 4, row).b;
    int track = 0;
    for (int x = 0; x < start.width; ++x) track += PixelAt(start, x, row).b >= background + 6 ? 1 : 0;
    EXPECT_GT(track, start.width / 5) << "the track of the bar";
    EXPECT_GE(full, track - 4) << "the bar is full before the main scene";
    EXPECT_LT(BarFill(frame(mainFrame)), full / 2) << "the main scene has no start-up bar";

    // The planet: there, and turned between a middle and the last start-up
    // frame (its maps are on it by then).
    const std::vector<Rgb> a = PlanetBox(frame(std::max(1, mainFrame / 2)));
    const std::vector<Rgb> b = PlanetBox(last);
    ASSERT_EQ(a.size(), b.size());
    std::size_t lit = 0, moved = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        lit += b[i].r + b[i].g + b[i].b > 30 ? 1 : 0;
        const int d = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
        moved += d > 24 ? 1 : 0;
    }
    EXPECT_GT(lit, a.size() / 3) << "the planet fills its box: " << lit << " of " << a.size();
    EXPECT_GT(moved, a.size() / 200) << "the planet turns: " << moved << " of " << a.size() << " pixels changed";
}

// A settings text saved in one run and loaded in the next gives the second
// run the first run's picture; the preference store does the same across
// runs. Each run keeps its preferences in the test's own data folder.
// The mean of the brightest channel over the ring between r0 and r1 pixels
// of the picture's centre; -1 when the file cannot be read.
double RingLevel(const std::filesystem::path& file, float r0, float r1)
{
    Plat::ImageData img;
    if (!Plat::ImageFile::Load(file.string(), img) || img.rgba.empty()) return -1.0;
    const float cx = img.width * 0.5f, cy = img.height * 0.5f;
    double sum = 0.0;
    int n = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d < r0 || d > r1) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
            sum += std::max({img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]});
            ++n;
        }
    }
    return n > 0 ? sum / n : -1.0;
}

TEST_F(ProgramRun, TheMoonBesideTheEnlargedEarthOfTheStartViewHasNoGlow)
{
    // The start view: the Earth in the middle, enlarged by the schematic
    // sizes, the Moon beside it. The Moon's distant-body quad, faded out
    // there, once kept its template's unit size: a white disc several Earth
    // radii wide over the Moon. The sky around the Earth (outside its disc,
    // its label and the Moon) is the same with the moons switched off.
    auto run = [&](const std::string& name, const std::string& args) {
        const std::filesystem::path out = dir / name;
        const ProgramOutput r = RunProgram("--offscreen --frames 61 --every 60 --out '" + out.string() + "' " + args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return out / "frame_00060.png";
    };
    const double with = RingLevel(run("moons", ""), 55.0f, 90.0f);
    const double without = RingLevel(run("none", "--set showMoons=False"), 55.0f, 90.0f);
    ASSERT_GE(with, 0.0);
    ASSERT_GE(without, 0.0);
    EXPECT_LT(with - without, 4.0) << "around the Earth: " << with << " with the moons, " << without << " without";
}

TEST_F(ProgramRun, SettingsSavedInOneRunGiveTheNextRunTheSamePicture)
{
    const std::string data = "XDG_DATA_HOME='" + (dir / "data").string() + "' ";
    // The data folder goes in front of the program, in the environment.
    auto run = [&](const std::string& name, const std::string& args) {
        const std::filesystem::path out = dir / name;
        const std::string command = data + "'" + CAELIX_PROGRAM_PATH + "' --offscreen --frames 30 --every 29 --out '" +
                                    out.string() + "' " + args + " > '" + (dir / (name + ".log")).string() +
                                    "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / (name + ".log"));
        return out / "frame_00029.png";
    };

    const std::filesystem::path file = dir / "settings.txt";
    const auto first = run("first", "--set 'showPathLines=False|showScaleGrid=False|showMessierObjects=True' "
                                    "--save-settings '" + file.string() + "'");
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("showPathLines=False|showScaleGrid=False"), std::string::npos) << text;
    const auto second = run("second", "--settings '" + file.string() + "'");
    const auto plain = run("plain", "");
    EXPECT_LT(DifferentShare(first, second), 0.01);
    EXPECT_GT(DifferentShare(first, plain), 0.01) << "the settings changed nothing";

    // Remembered in the preference store, they come back without options.
    const auto kept = run("kept", "--set 'showStars=False|showPathLines=False' --remember-settings");
    const auto again = run("again", "");
    EXPECT_LT(DifferentShare(kept, again), 0.01);
    EXPECT_GT(DifferentShare(kept, plain), 0.01);

    // A settings file that cannot be read is a bad argument.
    EXPECT_EQ(RunProgram("--offscreen --frames 1 --settings '" + (dir / "none.txt").string() + "'").exitCode, 2);
}

TEST_F(ProgramRun, TheSearchListIsLoggedAtStartAndASearchPrintsItsBestMatches)
{
    const ProgramOutput run = RunProgram("--offscreen --frames 3 --search sirus --out '" + dir.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The catalogue's real counts: every body, the 110 Messier objects and
    // the Milky Way, the 88 constellations, the named and designated stars.
    EXPECT_NE(run.output.find("Search List Init Done, Count: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Messier[111] Constellations[88] Stars["), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("caelix: search [sirus]\n   1. Sirius"), std::string::npos) << run.output;

    const ProgramOutput hip = RunProgram("--offscreen --frames 2 --search 'HIP 32349' --out '" + dir.string() + "'");
    EXPECT_NE(hip.output.find("   1. HIP 32349 / Sirius"), std::string::npos) << hip.output;
    const ProgramOutput none = RunProgram("--offscreen --frames 2 --search 'hr 999999' --out '" + dir.string() + "'");
    EXPECT_NE(none.output.find("caelix: search [hr 999999]\n  no results"), std::string::npos) << none.output;
    EXPECT_EQ(RunProgram("--language Klingon").exitCode, 2);
}

// The Control front end's search, as its typed search lists it: a misspelt
// star and a comet come first under the names a user knows, in other
// languages too (a comet's object name, "CometHalley", never shows). The
// typed search's other cases run in the front end's own tests
// (ProgramSearchGl).
TEST_F(ProgramRun, TheControlFrontEndsSearchFindsStarsConstellationsAndCometsByTheirNames)
{
    struct Case {
        const char* language;
        const char* query;
        const char* first;
    };
    const Case cases[] = {
        {"English", "Sirus", "   1. Sirius / Alpha Canis Majoris (Star)"},
        {"English", "Halley", "   1. Halley's Comet (1P) (Comet)"},
        {"German", "Halley", "   1. Halleyscher Komet (1P) (Komet)"},
        {"Chinese", "哈雷", "   1. 哈雷彗星 (1P) (彗星)"},
    };
    for (const Case& c : cases) {
        const ProgramOutput run =
            RunProgram(std::string("--front-end control --no-intro --language ") + c.language + " --search '" + c.query +
                       "' --offscreen --frames 20 --out '" + dir.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << c.query << "\n" << run.output;
        const std::string head = std::string("caelix: search [") + c.query + "]\n" + c.first;
        EXPECT_NE(run.output.find(head), std::string::npos) << c.language << " " << c.query << "\n" << run.output;
        EXPECT_EQ(run.output.find("CometHalley ("), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("objects/"), std::string::npos) << run.output;
    }
}

}  // namespace

namespace {

// Without a sound device the program says so once and runs on; the music
// the build packed plays from the start (here into SDL's disk driver, with
// the preferences of a fresh data folder).
TEST_F(ProgramRun, PlaysMusicAndRunsOnWithoutASoundDevice)
{
    const std::string data = "XDG_DATA_HOME='" + (dir / "data").string() + "' ";
    const ProgramOutput none = RunProgram("--offscreen --frames 3 --out '" + dir.string() + "'", data +
                                          "SDL_AUDIODRIVER=no-such-driver ");
    EXPECT_EQ(none.exitCode, 0) << none.output;
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = none.output.find("[Audio]", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 1u) << none.output;
    EXPECT_NE(none.output.find("[Warning] [Audio] No sound device ("), std::string::npos) << none.output;

    const std::filesystem::path raw = dir / "out.raw";
    const ProgramOutput disk = RunProgram("--offscreen --frames 40 --out '" + dir.string() + "'",
                                          data + "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() + "' ");
    EXPECT_EQ(disk.exitCode, 0) << disk.output;
    std::FILE* f = std::fopen(raw.string().c_str(), "rb");
    ASSERT_NE(f, nullptr) << disk.output;
    // The driver writes silence of its own until the device starts (as long
    // as a loaded machine keeps the program from starting it, and at the
    // driver's own pace, tens of megabytes of it): the whole file is read,
    // and the level is measured from the first sound on.
    std::vector<float> block(std::size_t{1} << 20);
    std::size_t total = 0, count = 0;
    bool sounding = false;
    double sum = 0;
    constexpr std::size_t kMeasured = std::size_t{1} << 20;
    for (std::size_t n; count < kMeasured && (n = std::fread(block.data(), sizeof(float), block.size(), f)) > 0;) {
        total += n;
        for (std::size_t i = 0; i < n && count < kMeasured; ++i) {
            if (!sounding && block[i] == 0.0f) continue;
            sounding = true;
            sum += static_cast<double>(block[i]) * block[i];
            ++count;
        }
    }
    std::fclose(f);
    ASSERT_TRUE(sounding) << "silent: " << total << " samples";
    EXPECT_GT(std::sqrt(sum / static_cast<double>(count)), 0.005) << "silent after the first sound: " << count;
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
