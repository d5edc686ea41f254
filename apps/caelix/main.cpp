// caelix: the program. Registers every library, loads the main scene (whose
// edition switch starts the application engine) and runs the frame loop:
// in a window when a display is reachable, otherwise offscreen for a fixed
// number of frames, writing each frame (or every Nth) as a PNG file and
// saying where. Exits 0 when all went well, 1 when the scene, the window or
// a frame file failed (frames lost on a full disk among them), when an
// start-up stopped on an error (a broken main scene of any front end or
// edition: offscreen the run ends there with the reason; in a window the
// start-up screen's error popup shows it) or when --remember-settings could not keep the
// settings, 2 on a bad argument (a settings file that is no readable
// regular file, or larger than 1 MiB, among them) or on an option that does
// not apply to the front end or edition asked for. Arguments are echoed with
// their control characters escaped.
//
//   caelix [--frames N] [--every N] [--offscreen] [--out DIR] [--scene NAME] [--start-frames]
//          [--set ITEMS] [--settings FILE] [--save-settings FILE] [--remember-settings]
//          [--language NAME] [--search TEXT] [--screen ID] [--front-end NAME] [--view ID] [--edition NAME]
//          [--help]
//
// The view settings start from their defaults, then the user's saved slot in
// the preference store ("SavedOptions"), then a settings file, then --set
// items; --save-settings writes the settings at the end of the run as a
// settings file, --remember-settings into the saved slot.
//
// Content is looked up in CAELIX_CONTENT_DIR, else "content" beside the
// executable, else the source tree's content folder; the generated packed
// data in the build tree's generated/content. CAELIX_STAR_CATALOGUE and
// CAELIX_DSO_CATALOGUE name other star and deep-sky catalogues than the
// build's.
//
// The stereo editions (--edition VR, VRRingfall) run the stereo engine on
// the main scene, made when its engine switch chooses it: it opens with the mode choice (VR headset or phone in the
// hand); the headset mode draws both eyes side by side on the "cardboard"
// viewer, the head turning with the right mouse button dragged or the arrow
// keys. CAELIX_XR_TEST=unsupported or never-loads makes the viewer
// unsupported or never finish loading (the headset choice then says so).

#include "app/intro/SKV3Intro.h"
#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "apps/caelix/ProgramComponents.h"
#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/frontend/options/OptionsScreensBuilder.h"
#include "control/render/ControlMainScene.h"
#include "control/frontend/intro/ControlPreloader.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/intro/TessorScene.h"
#include "control/views/ControlViewsBuild.h"
#include "control/viewoptions/Options.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TerminalText.h"
#include "platform/core/SceneManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/host/Host.h"
#include "platform/services/Localization.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/PackedData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "startup/EngineSwitcher.h"
#include "startup/Preloader.h"
#include "sky/DSOMaker.h"
#include "startup/CachedBundleLoader.h"
#include "startup/base/FontBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "sky/StarsGroup.h"
#include "ui/search/SearchNames.h"
#include "engine/Engine.h"
#include "platform/xr/XRDisplay.h"
#include "engine/View.h"
#include "platform/core/SceneObject.h"
#include "vr/VRComponents.h"
#include "vr/engine/VREngine.h"
#include "vr/engine/VRPreloader.h"
#include "vr/engine/VRScene.h"

#include <malloc.h>

#include <cctype>
#include <cstddef>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kOffscreenFrames = 180;
constexpr int kMaxFrames = 1'000'000;
// Frames the scene runs after the engine's start before --screen opens.
constexpr int kScreenSettleFrames = 20;
// The start-up scene, and the most frames it may run before every frame
// counts (a minute offscreen; its own stall rule ends a phase after 20 s).
constexpr const char* kStartScene = "EnginePreloader";
constexpr int kMaxStartFrames = 3600;
// A settings file is one line of about 1.5 KB: anything above this is not one.
constexpr std::size_t kSettingsMaxBytes = Plat::DataFile::MiB;
// The search field's cap, in characters.
constexpr std::size_t kSearchMaxCharacters = Caelix::UI::SearchNames::FieldCharacterLimit;

#ifdef CAELIX_BUILD_DIR
constexpr const char* kBuildDir = CAELIX_BUILD_DIR;
#else
constexpr const char* kBuildDir = ".";
#endif

void PrintHelp()
{
    std::printf(
        "Usage: caelix [--frames N] [--every N] [--offscreen] [--out DIR] [--scene NAME]\n"
        "              [--language NAME] [--search TEXT] [--screen ID] [--intro | --no-intro]\n"
        "              [--front-end NAME] [--view ID] [--edition NAME] [--help]\n"
        "Shows the solar system: the Sun, the planets, dwarf planets, moons, comets,\n"
        "spacecraft and Earth satellites where they are now, with their orbit paths.\n"
        "\n"
        "  --frames N    frames to run (1 to %d); default: until the window is\n"
        "                closed, or %d frames (3 s) offscreen\n"
        "  --every N     offscreen: write only every Nth frame as a PNG file\n"
        "                (frames 0, N, 2N, ...; default 1, every frame)\n"
        "  --offscreen   render without a window even when a display is reachable\n"
        "  --out DIR     folder for the offscreen PNG frames (default %s/frames)\n"
        "  --scene NAME  scene to start in, from <content>/scenes/NAME.json (default\n"
        "                EnginePreloader, the start-up scene that opens main)\n"
        "  --start-frames  count and write the start-up scene's frames too (by\n"
        "                default frames count from the main scene's first one)\n"
        "  --set ITEMS   view settings as name=value items joined by |, for example\n"
        "                \"showPathLines=False|showEquatorialGrid=True\"; on the Control\n"
        "                front end its views' display switches, for example\n"
        "                \"show_planet_orbits=False\" (items it has not are named in\n"
        "                the log); the stereo editions take none\n"
        "  --settings FILE        view settings read from a settings file (the\n"
        "                         same text; --set items come after it)\n"
        "  --save-settings FILE   write the view settings at the end of the run\n"
        "  --remember-settings    keep the view settings at the end of the run in\n"
        "                         the preference store; later runs start with them\n"
        "  --language NAME  the language of the texts: English, German, Persian,\n"
        "                Korean or Chinese (default English)\n"
        "  --search TEXT once started, search the bodies, stars, constellations\n"
        "                and deep-sky objects by name or catalogue number\n"
        "                (HIP, HD, HR) and print the best matches (on the Control\n"
        "                front end: its bodies, stars and constellations)\n"
        "  --intro, --no-intro  play the intro (the scripted flight over the\n"
        "                solar system, the sky and the galaxy, until a tap) at a\n"
        "                start without a saved state; default: in a window only\n"
        "  --screen ID   once started, open the screen whose id is ID (SceneView,\n"
        "                TimePlay, Options, MainMenu, Popup, ...); on the Control\n"
        "                front end Search[:TEXT], ViewSelect[:Explore],\n"
        "                Encyclopedia:BODY, PlanetMenu:BODY, TimePlay, DateTime,\n"
        "                GMT, Options, MainMenu, Audio or Popup\n"
        "  --front-end NAME  main (default) or control: the second front end, with\n"
        "                its own views, screens and intro over the same bodies,\n"
        "                stars, clock and place\n"
        "  --view ID     with --front-end control: once started, open the view\n"
        "                heliocentric, nightsky, starsNear, planetSystem,\n"
        "                planetStructure or planetList; the planet views may name\n"
        "                a body after a colon, in any letter case\n"
        "                (planetSystem:Mars; default and unknown names: Earth);\n"
        "                tessor opens the cube satellite around the Earth\n"
        "  --edition NAME  the edition the main front end starts as: SKV3 (default),\n"
        "                VR, VRRingfall, ProxyProject or None; VR and VRRingfall\n"
        "                run the stereo engine: a mode choice, then both eyes\n"
        "                side by side (turn the head with the right mouse\n"
        "                button dragged or the arrow keys) or one view turned\n"
        "                by dragging\n"
        "  --help        this text\n"
        "An option that does not apply to the front end or edition asked for\n"
        "(--view without --front-end control, --edition or --scene with it,\n"
        "--save-settings or --remember-settings off the main front end,\n"
        "--search, --screen, --intro or --no-intro on the stereo editions) is\n"
        "refused with exit code 2.\n"
        "\n"
        "In the window, Escape (or closing the window) goes back one screen; on\n"
        "the first screen it asks before quitting; during the intro it ends the\n"
        "intro, as a click does.\n"
        "\n"
        "Without a display the program runs offscreen and writes frame_00000.png,\n"
        "frame_00001.png, ... into the frames folder. It exits non-zero when a\n"
        "frame could not be written (the log says why).\n",
        kMaxFrames, kOffscreenFrames, kBuildDir);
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

bool ParseCount(std::string_view text, int& out)
{
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < 1 || v > kMaxFrames) return false;
    out = v;
    return true;
}

// The same test the window code makes: a display server is named, or SDL is
// told which video driver to use.
bool DisplayReachable()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

// Tests that read what the sky looks like at an hour hold the clock at one
// instant: CAELIX_TEST_UTC=YYYY-MM-DDTHH:MM (UTC). A value that does not
// read as such an instant is named and left out.
void HoldClockForTests()
{
    const char* text = std::getenv("CAELIX_TEST_UTC");
    if (!text || !*text) return;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char tail = 0;
    std::optional<Plat::DateTime> at;
    if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d%c", &year, &month, &day, &hour, &minute, &tail) == 5)
        at = Plat::DateTime::TryCreate(year, month, day, hour, minute, 0, 0, Plat::DateTimeKind::Utc);
    if (!at) {
        std::fprintf(stderr, "caelix: CAELIX_TEST_UTC=%s is not an instant YYYY-MM-DDTHH:MM; the clock runs\n", text);
        return;
    }
    Plat::Clock::SetFakeUtcNow(*at);
}

std::string Absolute(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

// The settings of the main scene's settings model, or empty when the scene
// has none.
std::string CurrentSettings(Plat::Scene& scene, bool remember)
{
    Caelix::SKV3::SKV3Options* o = scene.FindObjectOfType<Caelix::SKV3::SKV3Options>(true);
    if (!o) return {};
    if (remember) o->SaveKeepsakeValues();
    return o->SerializeString();
}

// Reads a settings file through the data file reader (a regular file, no
// blocking, capped); false when refused (logged with the reason).
bool ReadSettingsFile(const std::string& path, std::string& out)
{
    if (!Plat::DataFile::ReadText(path, kSettingsMaxBytes, "Settings file", out)) return false;
    // One line of text: the line end is not part of it.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return true;
}

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == count) return text.substr(0, i);
    }
    return text;
}

// An argument as it may be shown on the terminal: control characters escaped.
std::string Shown(std::string_view text) { return Plat::TerminalText::Printable(text); }

// The name=value items of a settings text joined by "|" (empty items left out).
struct SettingsItem {
    std::string name;
    std::string value;
    bool hasValue = false;
};
std::vector<SettingsItem> SettingsItems(const std::string& text)
{
    std::vector<SettingsItem> items;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t to = text.find('|', from);
        if (to == std::string::npos) to = text.size();
        const std::string item = text.substr(from, to - from);
        if (!item.empty()) {
            const std::size_t eq = item.find('=');
            items.push_back({item.substr(0, eq), eq == std::string::npos ? std::string() : item.substr(eq + 1),
                             eq != std::string::npos});
        }
        from = to + 1;
    }
    return items;
}

// The names of settings items for a message: the first ten, then how many more.
std::string ItemNames(const std::vector<SettingsItem>& items)
{
    constexpr std::size_t shown = 10;
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < shown; ++i) {
        if (!out.empty()) out += ", ";
        out += Shown(items[i].name);
    }
    if (items.size() > shown) out += " and " + std::to_string(items.size() - shown) + " more";
    return out;
}

bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Applies the settings items to the Control front end's display switches
// (the views' sets in `scene`): an item whose name is a switch of one or
// more views and whose value is True or False sets it in each of them; every
// other item is named in the log (the first ten, then how many more).
// Returns how many were applied.
std::size_t ApplyControlSettings(Plat::Scene& scene, const std::string& text)
{
    std::vector<CaelixControl::Options*> sets;
    scene.FindObjectsOfType(sets, true);
    std::size_t applied = 0, refused = 0;
    constexpr std::size_t named = 10;
    for (const SettingsItem& item : SettingsItems(text)) {
        const bool on = SameLetters(item.value, "True");
        const bool off = SameLetters(item.value, "False");
        std::vector<CaelixControl::Options::Value*> switches;
        for (CaelixControl::Options* set : sets)
            if (CaelixControl::Options::Value* v = set->Find(item.name)) switches.push_back(v);
        if (!switches.empty() && (on || off)) {
            for (CaelixControl::Options::Value* v : switches) v->v(on);
            ++applied;
            continue;
        }
        if (++refused > named) continue;
        if (switches.empty()) {
            Plat::Log::Error(
                "caelix: the Control front end has no setting [{}]: its settings are the views' display "
                "switches (show_planets, show_planet_orbits, show_constellations, ...); item left out",
                item.name);
        } else {
            Plat::Log::Error("caelix: the Control setting [{}] takes True or False, not [{}]; item left out", item.name,
                             item.value);
        }
    }
    if (refused > named)
        Plat::Log::Error("caelix: and {} more settings items the Control front end left out", refused - named);
    Plat::Log::Info("caelix: applied {} settings items to the Control front end's views", applied);
    return applied;
}

// Whether the Control front end has a screen of that id (see
// CaelixControl::OpenControlScreen); why says what is wrong when not.
bool KnownControlScreen(const std::string& id, std::string& why)
{
    const std::size_t colon = id.find(':');
    const std::string name = id.substr(0, colon);
    const std::string arg = colon == std::string::npos ? std::string() : id.substr(colon + 1);
    const bool hasArg = colon != std::string::npos;
    if (name == "Search") return true;
    if (name == "ViewSelect") {
        if (!hasArg || arg == "Explore" || arg == "PlanetSystem") return true;
        why = "the view list opens as ViewSelect, ViewSelect:Explore or ViewSelect:PlanetSystem";
        return false;
    }
    if (name == "Encyclopedia" || name == "PlanetMenu") {
        if (!arg.empty()) return true;
        why = name + " names a body after a colon (" + name + ":Mars)";
        return false;
    }
    for (const char* plain : {"TimePlay", "DateTime", "GMT", "Options", "MainMenu", "Audio", "Popup"}) {
        if (name != plain) continue;
        if (!hasArg) return true;
        why = name + " takes nothing after a colon";
        return false;
    }
    why =
        "the Control screens are Search[:TEXT], ViewSelect[:Explore|:PlanetSystem], Encyclopedia:BODY, "
        "PlanetMenu:BODY, TimePlay, DateTime, GMT, Options, MainMenu, Audio, Popup";
    return false;
}

bool KnownLanguage(const std::string& name)
{
    for (const std::string& known : Plat::Localization::Instance().GetAllLanguages()) {
        if (known.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same =
                std::tolower(static_cast<unsigned char>(known[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return true;
    }
    return false;
}

// The first rows of a search, as the search screen would list them.
void PrintSearch(Caelix::View& view, const std::string& text)
{
    const Caelix::UI::SearchNames::SortedList* list = Caelix::UI::SearchNames::Search(view, text);
    std::printf("caelix: search [%s]\n", Shown(text).c_str());
    if (!list || list->targets.empty() || list->targets[0]->dist == Caelix::UI::SearchNames::NoMatch) {
        std::printf("  no results\n");
        return;
    }
    for (std::size_t i = 0; i < list->targets.size() && i < 10; ++i) {
        const Caelix::UI::SearchNames::SearchTarget& t = *list->targets[i];
        if (t.dist == Caelix::UI::SearchNames::NoMatch) break;
        const std::string alt = t.GetNameAlt();
        std::printf("  %2zu. %s%s%s (%s) distance %d\n", i + 1, t.GetNameMain().c_str(), alt.empty() ? "" : " / ",
                    alt.c_str(), t.GetNameType().c_str(), t.dist);
    }
}

// Why a start-up scene stopped (the message its error popup shows); empty
// while none did. Each front end and edition has its own start-up scene.
std::string StartUpError(Plat::Scene& scene)
{
    if (const Caelix::Preloader* p = scene.FindObjectOfType<Caelix::Preloader>(false);
        p && p->phase() == Caelix::Preloader::LoadingPhase::Error)
        return p->customError().empty() ? std::string("the start-up failed") : p->customError();
    if (const CaelixControl::ControlPreloader* p = scene.FindObjectOfType<CaelixControl::ControlPreloader>(false))
        return p->error();
    if (const CaelixVR::CaelixVR_Preloader* p = scene.FindObjectOfType<CaelixVR::CaelixVR_Preloader>(false))
        return p->error();
    return {};
}

// Opens the managed screen whose analytics id is `id` once the application
// engine has set up the screen manager; true when that was decided (opened,
// or an unknown id logged).
bool OpenScreen(Plat::Scene& scene, const std::string& id)
{
    using Caelix::SKV3::UI::SKV3UIControl;
    SKV3UIControl* ui = scene.FindObjectOfType<SKV3UIControl>(false);
    // The engine initialises the manager and opens the scene view in one
    // frame; the screen opens once the scene has been stepped a little
    // after that (the add-ons switched on at start placed by the view), as
    // a user would open it, since a screen that holds the view back keeps
    // the scene as it last stood.
    static int settled = 0;
    if (!ui || !ui->engine) return false;
    if (++settled < kScreenSettleFrames) return false;
    SKV3UIControl::Screen* target = ui->FindByScreenID(id);
    if (!target) {
        std::string known;
        for (const SKV3UIControl::ManagedInfo& info : SKV3UIControl::ManagedTable()) {
            if (!ui->Get(info.which)) continue;
            if (!known.empty()) known += ", ";
            known += info.id;
        }
        Plat::Log::Error("caelix: no screen [{}] in this scene (screens: {})", id, known);
        return true;
    }
    // The popup shows the exit question (it has no content of its own).
    if (target == ui->Get(SKV3UIControl::Managed::Popup)) {
        ui->SetPopup(Caelix::SKV3::UI::Screens::PopupPreset::ExitApp);
    } else {
        ui->SetScreen(target);
    }
    Plat::Log::Info("caelix: opened screen [{}]; history {}", id, ui->HistoryLog());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto processStart = std::chrono::steady_clock::now();
    // Large buffers (decoded maps on their way to the device, mesh data,
    // frame pixels) are taken from the system and given back when freed.
    // Left to itself the allocator raises that threshold after the first
    // such free and keeps later ones in its heaps, where the loads' buffers,
    // made on worker threads and freed on this one, pile up; two heaps for
    // every thread keep the rest from spreading over one heap per thread.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
    HoldClockForTests();
    int frames = 0;
    int every = 1;
    bool offscreen = false;
    std::string out;
    std::string sceneName = kStartScene;
    bool startFrames = false;
    std::string settingsText;
    std::string settingsFile;
    std::string saveSettings;
    bool rememberSettings = false;
    std::string language;
    std::string search;
    bool searchAsked = false;
    // The intro plays at a first start in a window; offscreen frames show
    // the scene unless it is asked for.
    int introAsked = -1;
    std::string screenId;
    bool controlFrontEnd = false;
    std::string startView;
    bool editionGiven = false;
    // The settings items the Control front end applies once it runs.
    std::string controlSettings;
    bool sceneGiven = false;
    bool settingsGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--offscreen") {
            offscreen = true;
            continue;
        }
        if (arg == "--start-frames") {
            startFrames = true;
            continue;
        }
        if (arg == "--frames" && i + 1 < argc) {
            if (!ParseCount(argv[++i], frames)) {
                std::fprintf(stderr, "caelix: --frames needs a whole number from 1 to %d\n", kMaxFrames);
                return 2;
            }
            continue;
        }
        if (arg == "--every" && i + 1 < argc) {
            if (!ParseCount(argv[++i], every)) {
                std::fprintf(stderr, "caelix: --every needs a whole number from 1 to %d\n", kMaxFrames);
                return 2;
            }
            continue;
        }
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
            if (out.empty()) {
                std::fprintf(stderr, "caelix: --out needs a folder\n");
                return 2;
            }
            continue;
        }
        if (arg == "--scene" && i + 1 < argc) {
            sceneName = argv[++i];
            sceneGiven = true;
            continue;
        }
        if (arg == "--set" && i + 1 < argc) {
            if (!settingsText.empty()) settingsText += '|';
            settingsText += argv[++i];
            settingsGiven = true;
            continue;
        }
        if (arg == "--settings" && i + 1 < argc) {
            settingsFile = argv[++i];
            settingsGiven = true;
            continue;
        }
        if (arg == "--save-settings" && i + 1 < argc) {
            saveSettings = argv[++i];
            if (saveSettings.empty()) {
                std::fprintf(stderr, "caelix: --save-settings needs a file\n");
                return 2;
            }
            continue;
        }
        if (arg == "--remember-settings") {
            rememberSettings = true;
            continue;
        }
        if (arg == "--language" && i + 1 < argc) {
            language = argv[++i];
            continue;
        }
        if (arg == "--intro" || arg == "--no-intro") {
            introAsked = arg == "--intro" ? 1 : 0;
            continue;
        }
        if (arg == "--screen" && i + 1 < argc) {
            screenId = argv[++i];
            if (screenId.empty()) {
                std::fprintf(stderr, "caelix: --screen needs a screen id\n");
                return 2;
            }
            continue;
        }
        if (arg == "--front-end" && i + 1 < argc) {
            const std::string_view name = argv[++i];
            if (name != "main" && name != "control") {
                std::fprintf(stderr, "caelix: unknown front end [%s]; the front ends are: main, control\n",
                             Shown(argv[i]).c_str());
                return 2;
            }
            controlFrontEnd = name == "control";
            continue;
        }
        if (arg == "--view" && i + 1 < argc) {
            startView = argv[++i];
            if (!CaelixControl::IsControlViewId(startView) && startView != CaelixControl::TessorStartView) {
                std::fprintf(stderr,
                             "caelix: unknown view [%s]; the views are: heliocentric, nightsky, starsNear, "
                             "planetSystem, planetStructure, planetList, tessor\n",
                             Shown(argv[i]).c_str());
                return 2;
            }
            continue;
        }
        if (arg == "--edition" && i + 1 < argc) {
            const auto project = Caelix::ProjectSwitcher::ParseProject(argv[++i]);
            if (!project) {
                std::fprintf(stderr,
                             "caelix: unknown edition [%s]; the editions are: SKV3, VR, VRRingfall, ProxyProject, "
                             "None\n",
                             Shown(argv[i]).c_str());
                return 2;
            }
            Caelix::ProjectSwitcher::StartProject() = *project;
            editionGiven = true;
            continue;
        }
        if (arg == "--search" && i + 1 < argc) {
            search = argv[++i];
            searchAsked = true;
            // As the search field takes it: at most its cap of characters.
            if (std::string cut = FirstCharacters(search, kSearchMaxCharacters); cut.size() < search.size()) {
                std::fprintf(stderr, "caelix: the search text is cut to its first %zu characters\n",
                             kSearchMaxCharacters);
                search = std::move(cut);
            }
            continue;
        }
        std::fprintf(stderr, "caelix: unknown argument [%s]\n", Shown(argv[i]).c_str());
        PrintHelp();
        return 2;
    }
    // Options that do not apply to the front end or edition asked for are
    // refused, each with the reason.
    const auto edition = Caelix::ProjectSwitcher::StartProject();
    const bool stereoEdition =
        edition == Caelix::ProjectSwitcher::Project::VR || edition == Caelix::ProjectSwitcher::Project::VRRingfall;
    {
        std::string refused;
        if (!startView.empty() && !controlFrontEnd) {
            refused = "--view applies to the Control front end only (with --front-end control)";
        } else if (controlFrontEnd && editionGiven) {
            refused = "--edition applies to the main front end only; the Control front end has no editions";
        } else if (controlFrontEnd && sceneGiven) {
            refused = "--scene applies to the main front end only; the Control front end starts in its own scene";
        } else if (!startView.empty() && startView.find(':') != std::string::npos &&
                   !CaelixControl::ControlViewTakesBody(startView.substr(0, startView.find(':')))) {
            refused = "the view [" + Shown(startView.substr(0, startView.find(':'))) +
                      "] shows no one body; only planetSystem, planetStructure and planetList name one after a colon";
        } else if ((controlFrontEnd || stereoEdition) && (!saveSettings.empty() || rememberSettings)) {
            refused = std::string(saveSettings.empty() ? "--remember-settings" : "--save-settings") +
                      " applies to the main front end's view settings only";
        } else if (stereoEdition && searchAsked) {
            refused = "--search applies to the front ends only; the stereo edition has no search";
        } else if (stereoEdition && introAsked >= 0) {
            refused =
                "--intro and --no-intro apply to the main and Control front ends only; the stereo edition plays its "
                "own intro at its first start in the hand";
        } else if (stereoEdition && !screenId.empty()) {
            refused =
                "--screen applies to the main and Control front ends only; the stereo edition opens its "
                "own screens";
        } else if (controlFrontEnd && !screenId.empty()) {
            std::string why;
            if (!KnownControlScreen(screenId, why)) refused = "no Control screen [" + Shown(screenId) + "]: " + why;
        } else if (!screenId.empty() && !Caelix::SKV3::UI::SKV3UIControl::ManagedTable().empty()) {
            bool known = false;
            std::string ids;
            for (const auto& info : Caelix::SKV3::UI::SKV3UIControl::ManagedTable()) {
                known = known || info.id == screenId;
                if (!ids.empty()) ids += ", ";
                ids += info.id;
            }
            if (!known) refused = "no screen [" + Shown(screenId) + "] (screens: " + ids + ")";
        }
        if (!refused.empty()) {
            std::fprintf(stderr, "caelix: %s\n", refused.c_str());
            return 2;
        }
    }
    {
        std::string start;
        if (!settingsFile.empty() && !ReadSettingsFile(settingsFile, start)) {
            std::fprintf(stderr, "caelix: could not read the settings file [%s]\n", Shown(settingsFile).c_str());
            return 2;
        }
        if (!settingsText.empty()) {
            if (!start.empty()) start += '|';
            start += settingsText;
        }
        // The stereo edition sets the view itself at every viewpoint: no
        // view setting applies there.
        if (stereoEdition && settingsGiven) {
            std::fprintf(stderr,
                         "caelix: --set and --settings do not apply to the stereo edition (it sets the view at every "
                         "viewpoint): %s\n",
                         ItemNames(SettingsItems(start)).c_str());
            return 2;
        }
        if (controlFrontEnd) {
            controlSettings = start;
        } else {
            Caelix::SKV3::SKV3Options::StartText() = start;
        }
    }
    if (!DisplayReachable()) offscreen = true;
    Caelix::SKV3::SKV3Intro::AutoStart() = introAsked < 0 ? !offscreen : introAsked == 1;
    if (out.empty()) out = std::string(kBuildDir) + "/frames";
    out = Absolute(out);

    Caelix::Program::RegisterEverything(Plat::ComponentRegistry::Global(), Plat::TemplateRegistry::Global());
    CaelixControl::RegisterControlStartComponents(Plat::ComponentRegistry::Global());
    const std::string content = FindContentRoot(argc > 0 ? argv[0] : "caelix");
    Plat::SceneManager::SetContentRoot(content);
    // The reviewed content, then what the build's converters generated into
    // its own tree (body textures, the sky box, deep-sky pictures, fonts,
    // sounds).
    Plat::PackedData::SetRoots({content, std::string(kBuildDir) + "/generated/content"});
    Caelix::Program::LoadProgramTerms(content);
    if (!language.empty() && !KnownLanguage(language)) {
        std::fprintf(stderr, "caelix: unknown language [%s]\n", Shown(language).c_str());
        return 2;
    }
    // The star catalogue the build makes (tools/stars), unless another is named.
    if (const char* env = std::getenv("CAELIX_STAR_CATALOGUE"); env && *env) {
        Caelix::Stars::StarsGroup::CatalogueFile() = env;
    } else {
        Caelix::Stars::StarsGroup::CatalogueFile() = std::string(kBuildDir) + "/generated/stars/stars.cat";
    }

    // The elements' optional packages (the stereo sky box, models, terrains)
    // through the content-package cache: packed, kept in the data folder or
    // fetched from the content server.
    Caelix::CachedBundleLoader bundleLoader;
    Caelix::CaelixBundleExternal::loader = &bundleLoader;
    // The deep-sky catalogue the build makes (tools/dso), unless another is named.
    if (const char* env = std::getenv("CAELIX_DSO_CATALOGUE"); env && *env) {
        Caelix::DeepSpace::DSOMaker::CatalogueFile() = env;
    } else {
        Caelix::DeepSpace::DSOMaker::CatalogueFile() = std::string(kBuildDir) + "/generated/dso/dso.json";
    }

    Plat::Scene scene;
    Plat::Scene::SetCurrent(&scene);

    Plat::HostOptions options;
    options.scene = &scene;
    options.mode = offscreen ? Plat::HostMode::Offscreen : Plat::HostMode::Auto;
    // A window falling back to offscreen (no context) also writes its frames.
    options.outputFolder = out;
    options.frameEvery = every;
    // A window draws only the frames that show something new and waits on
    // its events in between; offscreen runs draw every frame they step.
    options.drawOnChange = !offscreen;
    options.frameCount = frames > 0 ? frames : (offscreen ? kOffscreenFrames : 0);
    // The frames asked for are those of the main scene: the start-up
    // scene's run before them uncounted.
    const char* const startScene = controlFrontEnd ? CaelixControl::ControlStartSceneName : kStartScene;
    bool loaded = false;
    // A start whose first scene could not be read shows nothing: no frame
    // of it counts or is written.
    options.countFrame = [&loaded, startScene, startFrames] {
        if (!loaded) return false;
        if (startFrames) return true;
        const std::string& n = Plat::SceneManager::activeSceneName();
        return n != startScene && !Caelix::VR::IsVRStartScene(n);
    };
    options.maxUncountedFrames = kMaxStartFrames;
    // The stereo editions: their engine switches the display on when the
    // headset mode is chosen.
    if (stereoEdition) {
        // The stereo engine is made when the main scene's engine switch
        // chooses it (again after a restart through the start-up scene).
        Caelix::EngineSwitcher::VREngineMaker() = [](Plat::Scene& s) -> Caelix::Engine* {
            Caelix::Engine* engine = Caelix::VR::BuildVREdition(s);
            if (!engine) std::fprintf(stderr, "caelix: the stereo engine did not start\n");
            return engine;
        };
        // Its own start-up scene comes between the common one and the main scene.
        Caelix::VR::InstallVRStart(Plat::ComponentRegistry::Global());
        // The edition's analytics check starts with the start-up.
        if (edition == Caelix::ProjectSwitcher::Project::VR) {
            Caelix::VR::SkyvaneVRFirebase::Instance().UpdateAsPreloader();
        } else {
            Caelix::VRRingfall::VRRingfallFirebase::Instance().UpdateAsPreloader();
        }
        if (const char* test = std::getenv("CAELIX_XR_TEST"); test && *test) {
            Plat::XRDisplay::testUnsupported = std::string_view(test) == "unsupported";
            Plat::XRDisplay::testNeverLoads = std::string_view(test) == "never-loads";
        }
    }
    // The scene is loaded once the device is current, so that what it makes
    // on the device at start is made on the real one.
    std::string controlLanguage;
    options.onStart = [&](Plat::Scene&) {
        // The Control front end starts through its own start-up scene, which
        // loads its main scene (built by the start path once it is in place).
        if (controlFrontEnd) {
            CaelixControl::InstallControlStart(startView, Caelix::SKV3::SKV3Intro::AutoStart());
            loaded = Plat::SceneManager::LoadScene(CaelixControl::ControlStartSceneName);
            if (!loaded)
                std::fprintf(stderr, "caelix: could not load scene [%s] from %s\n",
                             CaelixControl::ControlStartSceneName, content.c_str());
            // Its font loader comes with the held main scene: the language
            // switch waits for it (below).
            controlLanguage = language;
            return;
        }
        loaded = Plat::SceneManager::LoadScene(sceneName);
        if (!loaded) {
            std::fprintf(stderr, "caelix: could not load scene [%s] from %s\n", Shown(sceneName).c_str(),
                         Shown(content).c_str());
        }
        // A language switch as the language list makes it: the texts change
        // once the language's font package (if it needs one) has loaded.
        if (loaded && !language.empty()) {
            if (FontBundleLoader* fonts = FontBundleLoader::Instance())
                fonts->autoUpdater()->PreloadAndChange(language);
        }
    };
    // Offscreen, nobody can answer the start-up scene's error popup (Try
    // again, Exit): the run stops there and fails with its message. In a
    // window the popup waits for the user; a run that ends on it fails the
    // same way (Try again clears it).
    std::string startError;
    // Until the main scene's first frame is on screen (the cold start).
    bool mainShown = false;
    options.onFrame = [&](Plat::Scene& s, int) {
        if (!controlLanguage.empty() && loaded) {
            if (FontBundleLoader* fonts = FontBundleLoader::Instance()) {
                fonts->autoUpdater()->PreloadAndChange(controlLanguage);
                controlLanguage.clear();
            }
        }
        if (loaded && !mainShown) {
            startError = StartUpError(s);
            if (offscreen && !startError.empty()) return false;
        }
        // The Control front end's settings, once its controller runs (its
        // start resets the views' switches).
        if (!controlSettings.empty() && loaded && CaelixControl::ControlSKV3::A &&
            CaelixControl::ControlSKV3::A->status == CaelixControl::ControlSKV3::Status::Running) {
            ApplyControlSettings(s, controlSettings);
            controlSettings.clear();
        }
        // The screen asked for, once the engine has opened the first screen.
        if (!screenId.empty() && loaded) {
            if (controlFrontEnd ? CaelixControl::OpenControlScreen(screenId) : OpenScreen(s, screenId))
                screenId.clear();
        }
        // The search, once the engine has built the list for its view.
        if (searchAsked && controlFrontEnd) {
            if (CaelixControl::PrintControlSearch(search)) searchAsked = false;
        } else if (searchAsked && Caelix::UI::SearchNames::view()) {
            searchAsked = false;
            PrintSearch(*Caelix::UI::SearchNames::view(), search);
        }
        return loaded;
    };
    // When the main scene's first frame is on screen (the cold start), once.
    options.onFrameDrawn = [&](Plat::Scene&, int frame) {
        if (mainShown || !loaded || !startError.empty() ||
            Plat::SceneManager::activeSceneName() == startScene ||
            Caelix::VR::IsVRStartScene(Plat::SceneManager::activeSceneName()))
            return;
        mainShown = true;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
        std::printf("caelix: main scene's first frame (frame %d) drawn %.3f s after start\n", frame, seconds);
        std::fflush(stdout);
    };
    // The scene's device resources go back while the device is current.
    std::string finalSettings;
    options.onStop = [&](Plat::Scene& s) {
        if (loaded && (!saveSettings.empty() || rememberSettings)) finalSettings = CurrentSettings(s, rememberSettings);
        s.DestroyAll(false);
    };

    Plat::HostReport report;
    const int rc = Plat::Host::Run(options, &report);
    Caelix::EngineSwitcher::VREngineMaker() = nullptr;
    scene.DestroyAll(false);
    Plat::Scene::SetCurrent(nullptr);
    Caelix::CaelixBundleExternal::loader = nullptr;
    // The sound stops once every source is gone.
    Plat::AudioDevice::CloseShared();
    if (rc != 0) {
        std::fprintf(stderr, "caelix: %s\n",
                     report.failure.empty() ? "the program could not run" : report.failure.c_str());
        return 1;
    }
    if (!loaded) return 1;
    if (!startError.empty()) {
        std::fprintf(stderr, "caelix: the start-up stopped: %s\n", startError.c_str());
        return 1;
    }
    int result = 0;
    if (rememberSettings) {
        const Plat::PrefStore& store = Plat::PlayerPrefs::Store();
        if (finalSettings.empty() || !store.IsPersistent() ||
            store.GetString(Caelix::SKV3::SKV3Options::SavedOptionsKey) != finalSettings) {
            const std::string file = "[" + store.FilePath().string() + "]";
            // A store read as a copy though its file and folder take writes:
            // the disk refused them (full, or failing), not the permissions.
            const bool permitted = ::access(store.FilePath().c_str(), W_OK) == 0 &&
                                   ::access(store.FilePath().parent_path().c_str(), W_OK) == 0;
            std::string why;
            if (store.IsReadOnlyCopy()) {
                why = permitted ? file +
                                      " could not be written: the disk took no writes (full, or failing; the "
                                      "log above says why)"
                                : file + " is read-only";
            } else if (store.FilePath().empty()) {
                why = "has no file (the log above says why)";
            } else {
                why = file + " could not be written (the log above says why)";
            }
            std::fprintf(stderr, "caelix: the view settings were not kept: the preference store %s\n", why.c_str());
            result = 1;
        }
    }
    if (!saveSettings.empty()) {
        if (finalSettings.empty() || !Plat::FileIO::WriteAtomic(saveSettings, finalSettings + "\n")) {
            std::fprintf(stderr, "caelix: could not write the settings to [%s]\n", Shown(saveSettings).c_str());
            return 1;
        }
        std::printf("caelix: wrote the view settings to %s\n", Shown(saveSettings).c_str());
    }
    if (report.framesWritten > 0) {
        std::printf("caelix: wrote %d frames to %s (%s ... %s)\n", report.framesWritten, out.c_str(),
                    Plat::Host::FramePath(out, report.firstWritten).c_str(),
                    Plat::Host::FramePath(out, report.lastWritten).c_str());
    }
    if (report.framesLost > 0) {
        std::fprintf(stderr, "caelix: %d of %d frames could not be written to %s (the log above says why)\n",
                     report.framesLost, report.framesLost + report.framesWritten, out.c_str());
        return 1;
    }
    return result;
}
