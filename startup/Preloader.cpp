/*
 * Runs the start-up as a chain of phases from Pending to Finished, with branches for errors and a
 * restart. LateUpdate calls UpdateLoading, which runs the current phase's step; a step that
 * returns true moves on through GotoLoadingPhase, which calls UpdateLoading again in the same
 * frame. Steps that wait return false and run again next frame. The popup panel is shared state:
 * the loaders' hooks open it, the download steps wait while it is shown, and button actions close
 * it. AddHooks and RemoveHooks must pair up, since the loaders' caches hold a pointer to this
 * object.
 */
#include "startup/Preloader.h"

#include "engine/location/GeoFind.h"
#include "engine/location/MetricSystem.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Time.h"
#include "platform/gfx/Screen.h"
#include "platform/net/ByteDownload.h"
#include "platform/sensors/Permissions.h"
#include "platform/services/Localization.h"
#include "platform/storage/PackageCache.h"
#include "platform/storage/SafePath.h"
#include "platform/text/TextComponent.h"
#include "startup/audio/AudioManager.h"
#include "startup/PreloaderParts.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/base/BundleLoader.h"
#include "startup/base/ControlSKV3AssetsPreloader.h"
#include "startup/base/ProjectSwitcher.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/TextureQuality.h"
#include "ui/base/BidixSwitcher.h"
#include "ui/base/CanvasUtils_Scaler.h"
#include "ui/base/TermText.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Caelix {

namespace {

using Project = ProjectSwitcher::Project;
using Source = BundleLoader::BundleSource::Source;
constexpr const char* kLocationPermission = Plat::Permissions::FineLocation;
// The caller the start-up's downloads are loaded under.
constexpr const char kPreloaderCaller[] = "preloader";

// The gate as a named callable, so that it can be found again and removed.
struct PreloaderGate {
    Preloader* owner;
    bool operator()() const { return owner->OnLoadPrompt(); }
};

// A std::function cannot be compared with another, but target gives back the stored object when
// its type is PreloaderGate. Gates of other kinds yield null and stay, as do those of another
// Preloader, so just this owner's entries leave the list.
template <class T>
void RemoveGate(Brisko::Cache<T>& cache, const Preloader* owner)
{
    auto& gates = cache.onLoadPrompt;
    gates.erase(std::remove_if(gates.begin(), gates.end(),
                               [owner](const auto& f) {
                                   const PreloaderGate* g = f.template target<PreloaderGate>();
                                   return g && g->owner == owner;
                               }),
                gates.end());
}

// A reference whose object is gone is passed over, here as in IsActive and SetText, so the steps
// need not check the panels they switch.
void SetActive(const Plat::Ref<Plat::SceneObject>& o, bool active)
{
    if (Plat::SceneObject* s = o.get()) s->SetActive(active);
}

bool IsActive(const Plat::Ref<Plat::SceneObject>& o)
{
    const Plat::SceneObject* s = o.get();
    return s && s->activeSelf();
}

void SetText(const Plat::Ref<Plat::TextComponent>& t, const std::string& text)
{
    if (Plat::TextComponent* c = t.get()) c->text(text);
}

// Equal width for the characters keeps the sizes from shifting sideways as the numbers change.
std::string Mspace(const std::string& value) { return "<mspace=0.75em>" + value + "</mspace>"; }

}  // namespace

const char* Preloader::PhaseName(LoadingPhase phase)
{
    switch (phase) {
    case LoadingPhase::RestartInitializing: return "RestartInitializing";
    case LoadingPhase::RestartSceneLoading: return "RestartSceneLoading";
    case LoadingPhase::RestartFinised: return "RestartFinised";
    case LoadingPhase::Error: return "Error";
    case LoadingPhase::Pending: return "Pending";
    case LoadingPhase::Initializing: return "Initializing";
    case LoadingPhase::LoadingData: return "LoadingData";
    case LoadingPhase::DownloadingBodyBundles: return "DownloadingBodyBundles";
    case LoadingPhase::DownloadingAssets: return "DownloadingAssets";
    case LoadingPhase::LoadingAssets: return "LoadingAssets";
    case LoadingPhase::LoadingScene: return "LoadingScene";
    case LoadingPhase::Finishing: return "Finishing";
    case LoadingPhase::Finished: return "Finished";
    }
    return "None";
}

void Preloader::Describe(Plat::FieldList& f)
{
    f.Add("sceneName", &Preloader::sceneName);
    f.Add("enableSceneSwitch", &Preloader::enableSceneSwitch);
    f.Add("askForLocation", &Preloader::askForLocation);
    f.Add("canvasUtils", &Preloader::canvasUtils);
    f.Add("cloudURLBase", &Preloader::cloudURLBase);
    f.Add("homepageURLBase", &Preloader::homepageURLBase);
}

// Accepts a base of scheme and host and gives the reason for a refusal through why, which may be
// null. IsAllowed runs first, so the search for the scheme's end works on an address that has
// passed it.
bool Preloader::AcceptedSiteBase(std::string_view base, std::string* why)
{
    auto refuse = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    std::string reason;
    if (!Plat::ByteDownload::IsAllowed(base, &reason)) {
        if (why) *why = reason;
        return false;
    }
    // The position of the separator is also the scheme's length: 4 for http, 5 for https. The host
    // starts three characters later, at 7 or 8, and a slash, question mark or hash from there on
    // refuses the base, a lone trailing slash included.
    const std::size_t scheme = base.find("://");
    if (base.substr(scheme + 3).find_first_of("/?#") != std::string_view::npos)
        return refuse("scheme and host only, no path");
    // The address passed as http or https: "https" is the longer.
    if (scheme == 5) return true;
    // Plain http passes just for the loopback host, and just with testLoopbackSites set.
    if (testLoopbackSites && Plat::ByteDownload::Host(base) == "127.0.0.1") return true;
    return refuse("https required");
}

void Preloader::ApplySiteBases()
{
    if (cloudURLBase.empty() && homepageURLBase.empty()) return;
    // An empty or refused base keeps the value in force, so one bad field does not undo the other;
    // both are then set in one call.
    auto checked = [](const std::string& base, const std::string& current) {
        if (base.empty()) return current;
        std::string why;
        if (AcceptedSiteBase(base, &why)) return base;
        Plat::Log::Error("Content site refused [{}]: {}", Plat::SafePath::Printable(base), why);
        return current;
    };
    CaelixBundles::SetURLBases(checked(cloudURLBase, CaelixBundles::CloudURLBase()),
                               checked(homepageURLBase, CaelixBundles::HomepageURLBase()));
}

void Preloader::Log(std::string_view text) const { Plat::Log::Info("___Preloader : {}", text); }

// ---------------------------------------------------------------- layout

void Preloader::Build()
{
    namespace Kit = Caelix::UI::Kit;
    Plat::RectTransform* root = sceneObject().GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    // The whole canvas.
    root->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});

    // A wash over the planet behind the texts, faded in at start.
    Plat::RectTransform* background = Kit::Panel(*root, "BackgroundImage", Plat::Color(0.0f, 0.0f, 0.0f, 0.0f));
    backgroundImage = Kit::ImageOf(background);

    Plat::RectTransform* graphics = Kit::Rect(*root, "PreloaderGraphics");
    contentPreloaderGraphics = &graphics->sceneObject();
    Plat::RectTransform* title = Kit::Rect(*graphics, "Title");
    Kit::Place(title, Kit::Anchor::Top, {0.0f, 120.0f}, {900.0f, 60.0f});
    Kit::Label(*title, "FieldTitle", "Caelix", Kit::Title, Plat::TextAlignment::Center);
    Plat::RectTransform* captions = Kit::Rect(*graphics, "Captions");
    Kit::Place(captions, Kit::Anchor::Bottom, {0.0f, 200.0f}, {900.0f, 40.0f});
    fieldLoading = Kit::Localize(
        Kit::Label(*captions, "FieldLoading", "Loading", Kit::Heading, Plat::TextAlignment::Center),
        "ui/preloader/loading");
    fieldStarting = Kit::Localize(
        Kit::Label(*captions, "FieldStarting", "Starting", Kit::Heading, Plat::TextAlignment::Center),
        "ui/preloader/starting");
    Plat::RectTransform* status = Kit::Rect(*graphics, "Status");
    Kit::Place(status, Kit::Anchor::Bottom, {0.0f, Kit::Margin}, {1400.0f, 32.0f});
    fieldStatus =
        Kit::Label(*status, "FieldStatus", "", Kit::Smallest, Plat::TextAlignment::Center, Kit::TextSecondary);

    // The progress bar: a dim track and the filled part.
    auto* barComponent = PreloaderAddons::BuildLoaderBar(*root);
    contentLoaderBar = &barComponent->sceneObject();
    preloaderBar = barComponent;

    // The download panel: loaded and total size, or a percentage.
    Plat::RectTransform* download = Kit::Panel(*root, "DownloadProgress");
    Kit::Place(download, Kit::Anchor::Bottom, {0.0f, 260.0f}, {720.0f, 64.0f});
    contentDownloadProgress = &download->sceneObject();
    Plat::RectTransform* sizes = Kit::Rect(*download, "CntTypeSize");
    Plat::RectTransform* loaded = Kit::Rect(*sizes, "SizeDownloaded");
    loaded->Set({0.0f, 0.0f}, {0.5f, 1.0f}, {Kit::Margin, 0.0f}, {0.0f, 0.0f});
    contentDownloadProgress_FieldSizeDownloaded = Kit::Label(*loaded, "FieldSizeDownloaded", "", Kit::Body);
    Plat::RectTransform* total = Kit::Rect(*sizes, "SizeTotal");
    total->Set({0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-Kit::Margin, 0.0f});
    contentDownloadProgress_FieldSizeTotal =
        Kit::Label(*total, "FieldSizeTotal", "", Kit::Body, Plat::TextAlignment::Right);
    Plat::RectTransform* percent = Kit::Rect(*download, "CntTypePercent");
    contentDownloadProgress_FieldPercent =
        Kit::Label(*percent, "FieldPercent", "", Kit::Body, Plat::TextAlignment::Center);

    // The popup panel with its six contents.
    Plat::RectTransform* popup = Kit::Panel(*root, "Popup");
    Kit::Place(popup, Kit::Anchor::Center, {0.0f, 0.0f}, {880.0f, 360.0f});
    contentPopup = &popup->sceneObject();
    // The prompts' messages are terms; the two error contents show the
    // message of the error itself.
    struct ContentText {
        const char* name;
        const char* message;
        const char* term;
    };
    // The order is that of Popup: ShowPopup compares the index with the enumeration value and
    // popupActive casts it back, so an entry moved here needs the same move there. The index tests
    // in the loop below, such as 2 for the error and 3 for the custom error, depend on it as well.
    static constexpr std::array<ContentText, PopupCount> texts = {{
        {"CntPromptNoConnection", "No internet connection. The planet maps need a download.",
         "ui/preloader/noConnection"},
        {"CntPromptNoWifi", "You are not on Wi-Fi. Download the planet maps over mobile data?", "ui/preloader/noWifi"},
        {"CntPromptError", "", nullptr},
        {"CntCustomError", "", nullptr},
        {"CntRequestPermissionLocation", "Caelix uses your location to show the sky above you.",
         "ui/preloader/locationRequest"},
        {"CntRequestPermissionLocationFailed", "Without your location the sky is shown for a default place.",
         "ui/preloader/locationRefused"},
    }};
    for (int i = 0; i < PopupCount; ++i) {
        Plat::RectTransform* content = Kit::Rect(*popup, texts[i].name);
        popupContents[i] = &content->sceneObject();
        Plat::RectTransform* message = Kit::Rect(*content, "Message");
        message->Set({0.0f, 0.4f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, -Kit::Margin});
        Plat::TextComponent* field = Kit::Label(*message,
                                                i == 2   ? "FieldErrorMessage"
                                                : i == 3 ? "FieldMessage"
                                                         : "FieldText",
                                                texts[i].message, Kit::Body, Plat::TextAlignment::Center);
        if (texts[i].term) Kit::Localize(field, texts[i].term);
        // Kept because OnLoadErrorBundle, OnLoadErrorTexture and ShowCustomError write their text
        // into these fields later.
        if (i == 2) popupErrorMessage = field;
        if (i == 3) popupCustomMessage = field;
        Plat::RectTransform* buttons = Kit::Rect(*content, "Buttons");
        buttons->Set({0.0f, 0.0f}, {1.0f, 0.35f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, 0.0f});
        // x0 and x1 are fractions of the row's width, less one step on both sides: 0.0 to 0.5 is
        // the left half, 0.25 to 0.75 a single button in the middle.
        auto button = [&](const char* name, const char* label, const char* term, float x0, float x1) {
            Caelix::UI::UIButton* b = Kit::Localize(Kit::Button(*buttons, name, label), term);
            if (auto* rt = b->GetComponent<Plat::RectTransform>())
                rt->Set({x0, 0.0f}, {x1, 1.0f}, {Kit::Step, 0.0f}, {-Kit::Step, 0.0f});
            return b;
        };
        if (i <= 2) {
            // Without a network the download is tried again once it is back.
            Caelix::UI::UIButton* first = button(i == 2 ? "ButtonRetry" : "ButtonDownload",
                                                 i == 2   ? "Retry"
                                                 : i == 0 ? "Try again"
                                                          : "Download",
                                                 i == 2   ? "ui/preloader/retry"
                                                 : i == 0 ? "ui/preloader/tryAgain"
                                                          : "ui/preloader/download",
                                                 0.0f, 0.5f);
            first->onClick += {this, [this] { ButtonActionDownloadAnyway(); }};
            if (i < 2) {
                // Contents 0 and 1 get a size line inside the button, filled by ShowDownloadSize;
                // the retry button has none.
                Plat::RectTransform* sizeRect = Kit::Rect(first->sceneObject(), "ButtonDownload_FieldSize");
                sizeRect->Set({0.0f, 0.0f}, {1.0f, 0.3f}, {0.0f, 0.0f}, {0.0f, 0.0f});
                buttonDownloadSizeFields[i] =
                    Kit::Label(*sizeRect, "FieldSize", "", Kit::Smallest, Plat::TextAlignment::Center);
            }
            // Continue and Exit take the same right half; ShowPopup shows one of them, by
            // allowContinueOnConnectionPrompt.
            Caelix::UI::UIButton* cont = button("ButtonContinue", "Continue", "ui/preloader/continue", 0.5f, 1.0f);
            cont->onClick += {this, [this] { ButtonActionContinue(); }};
            buttonsContinue[i] = cont;
            Caelix::UI::UIButton* exit = button("ButtonExit", "Exit", "ui/preloader/exit", 0.5f, 1.0f);
            exit->onClick += {this, [this] { ButtonActionExitApp(); }};
            buttonsExit[i] = exit;
        } else if (i == 3) {
            button("ButtonTryAgain", "Try again", "ui/preloader/tryAgain", 0.0f, 0.5f)->onClick +=
                {this, [this] { ButtonActionRestart(); }};
            button("ButtonExit", "Exit", "ui/preloader/exit", 0.5f, 1.0f)->onClick +=
                {this, [this] { ButtonActionExitApp(); }};
        } else if (i == 4) {
            button("ButtonOk", "OK", "ui/common/ok", 0.25f, 0.75f)->onClick +=
                {this, [this] { ButtonAction_LocationRequestConfirm(); }};
        } else {
            button("ButtonOk", "OK", "ui/common/ok", 0.25f, 0.75f)->onClick +=
                {this, [this] { ButtonAction_LocationRequestFailedConfirm(); }};
        }
    }
}

// ---------------------------------------------------------------- lifecycle

std::function<void()>& Preloader::OnApplicationStartUp()
{
    // A function-local static, so the hook can be set before any Preloader exists.
    // StepInitializing calls it for SKV3 and passes over an empty one.
    static std::function<void()> hook;
    return hook;
}

void Preloader::Awake()
{
    // The bases are set here, ahead of Start, whose first UpdateLoading may already run on to the
    // step that builds the download addresses.
    ApplySiteBases();
    Build();
}

void Preloader::Start()
{
    // Kept for StepLoadingScene, which holds the chain back for the rest of this frame.
    creationFrame = Plat::Time::frameCount();
    loadingPhase = LoadingPhase::Pending;
    const float now = Plat::Time::realtimeSinceStartup();
    // phaseTime below zero means no earlier time is known, and the logged delta is then 0.
    Log(fmt::format("Created : Time[{:.3f}] Delta[{:.3f}]", now, phaseTime < 0.0f ? 0.0f : now - phaseTime));
    phaseTime = now;
    phaseFrame = creationFrame;
    backgroundAlpha_ = 0.0f;
    if (Plat::Image* b = backgroundImage.get()) b->color(Plat::Color(0.0f, 0.0f, 0.0f, 0.0f));
    SetActive(contentPreloaderGraphics, true);
    SetActive(contentDownloadProgress, false);
    SetActive(contentLoaderBar, true);
    SetActive(contentPopup, false);
    if (Plat::TextComponent* t = fieldLoading.get()) t->sceneObject().SetActive(true);
    if (Plat::TextComponent* t = fieldStarting.get()) t->sceneObject().SetActive(false);
    UpdateStatusText();
    // Hooks before the first step: the chain may reach the downloads within the call below, and
    // their prompts and errors must find this object.
    AddHooks();
    UpdateLoading();
}

void Preloader::LateUpdate()
{
    UpdateLoading();
    // Assets and scene make up half of the bar each: assets done and the scene at 0.4 give 0.5 +
    // 0.2 = 0.7. Package downloads do not count here; they have their own panel.
    loadedPercent = 0.5f * loadedPercentAssets + 0.5f * loadedPercentScene;
    if (PreloaderAddons::UIPreloaderBar* bar = preloaderBar.get()) bar->SetPercent(loadedPercent, true);
}

void Preloader::OnDestroy() { RemoveHooks(); }

void Preloader::AddHooks()
{
    // A second call must add nothing, or the gate would stand in the caches' lists twice.
    if (hooked_) return;
    hooked_ = true;
    if (Brisko::AssetBundlesLoader* a = Brisko::AssetBundlesLoader::Instance()) {
        a->cache().onLoadPrompt.push_back(PreloaderGate{this});
        a->cache().onLoadError += {this, &Preloader::OnLoadErrorBundle};
    }
    if (Brisko::TexturesLoader* t = Brisko::TexturesLoader::Instance()) {
        t->cache().onLoadPrompt.push_back(PreloaderGate{this});
        t->cache().onLoadError += {this, &Preloader::OnLoadErrorTexture};
    }
}

void Preloader::RemoveHooks()
{
    // StepFinishing, ButtonActionRestart and OnDestroy all call this, so a later call has to find
    // nothing to do.
    if (!hooked_) return;
    hooked_ = false;
    // Both caches: nothing may call into this scene's popups once it is gone.
    if (Brisko::AssetBundlesLoader* a = Brisko::AssetBundlesLoader::InstanceIfExists()) {
        RemoveGate(a->cache(), this);
        a->cache().onLoadError -= {this, &Preloader::OnLoadErrorBundle};
    }
    if (Brisko::TexturesLoader* t = Brisko::TexturesLoader::InstanceIfExists()) {
        RemoveGate(t->cache(), this);
        t->cache().onLoadError -= {this, &Preloader::OnLoadErrorTexture};
    }
}

// ---------------------------------------------------------------- phases

void Preloader::UpdateStatusText(std::string_view subText)
{
    const int p = static_cast<int>(loadingPhase);
    statusText = std::string("Status: ") + (p >= -4 && p <= 8 ? PhaseName(loadingPhase) : "None");
    if (!subText.empty()) statusText += ": " + std::string(subText);
    SetText(fieldStatus, statusText);
}

void Preloader::IncreaseLoadingPhase()
{
    // The next phase is the next number, so the enumeration's order is the order of the start-up,
    // and a phase added in between has to take its place there.
    GotoLoadingPhase(static_cast<LoadingPhase>(static_cast<int>(loadingPhase) + 1));
}

void Preloader::GotoLoadingPhase(LoadingPhase phase)
{
    const float now = Plat::Time::realtimeSinceStartup();
    // Logged before the change: the name is the phase being left, and Delta is the time spent in
    // it.
    Log(fmt::format("Phase {} : Time[{:.3f}] Delta[{:.3f}]", PhaseName(loadingPhase), now, now - phaseTime));
    loadingPhase = phase;
    phaseTime = now;
    phaseFrame = Plat::Time::frameCount();
    // The stall clock starts afresh, so time used by the previous phase is not held against this
    // one.
    progressChecker_Percent = 0.0f;
    progressChecker_Time = now;
    UpdateStatusText();
    // Runs the new phase at once, which makes this call recursive by way of UpdateLoading.
    UpdateLoading();
}

bool Preloader::ProgressCheckerCheck(float percent, std::string_view name)
{
    const float now = Plat::Time::realtimeSinceStartup();
    // A change of the value in either direction counts as life and restarts the clock. A download
    // that stays at 0.4 for longer than StallSeconds makes this return false, and the step then
    // carries on as if finished instead of waiting for good.
    if (percent != progressChecker_Percent) {
        progressChecker_Percent = percent;
        progressChecker_Time = now;
        return true;
    }
    if (now - progressChecker_Time <= StallSeconds) return true;
    UpdateStatusText("Time Error");
    Log(fmt::format("{} : Time Error -> Forced Finish on Time", name));
    return false;
}

void Preloader::ProgressCheckerClear()
{
    // No real progress is negative, so the next check sees a change and starts the clock anew.
    // Used while a popup waits for the user, whose time to answer must not count as a stall.
    progressChecker_Percent = -1.0f;
    progressChecker_Time = -1.0f;
}

void Preloader::UpdateLoading()
{
    // Phases that end at once run the next step in the same frame; the depth
    // guard keeps a chain of them finite.
    if (stepDepth_ > 16) return;
    // Paired with the decrement at the end; a return between the two would leave the count up and
    // in time stop the steps altogether.
    ++stepDepth_;
    if (UI::CanvasUtils_Scaler* s = canvasUtils.get()) s->UpdateCanvasScale();
    const bool popup = popupShown();
    const int p = static_cast<int>(loadingPhase);
    if (PreloaderAddons::UIPreloaderBar* bar = preloaderBar.get()) {
        // The bar's own increment rests while a popup is up, in the phases numbered below zero,
        // and once a download queue reports real progress.
        bool pause = popup || p < 0;
        if (loadingPhase == LoadingPhase::DownloadingBodyBundles && briskoBodyBundlesQueue)
            pause = pause || briskoBodyBundlesQueue->GetProgressBasedOnCount() > 0.0f;
        if (loadingPhase == LoadingPhase::DownloadingAssets) {
            if (briskoBundlesQueue) pause = pause || briskoBundlesQueue->GetProgressBasedOnCount() > 0.0f;
            if (briskoTexturesQueue) pause = pause || briskoTexturesQueue->GetProgressBasedOnCount() > 0.0f;
        }
        bar->pauseAutoIncement = pause;
    }
    if (Plat::Image* b = backgroundImage.get()) {
        // The wash fades in while the start-up runs and out for a restart.
        float a = backgroundAlpha_;
        const float dt = Plat::Time::deltaTime();
        if (p >= static_cast<int>(LoadingPhase::Error)) a += 2.0f * dt;
        if (p <= static_cast<int>(LoadingPhase::RestartFinised)) a -= 2.0f * dt;
        // The rate is two units per second: a pass with a frame time of 0.02 s changes the wash by
        // 0.04, and at one pass a frame a full fade takes half a second.
        backgroundAlpha_ = std::clamp(a, 0.0f, 1.0f);
        Plat::Color c = BackgroundColor;
        // The fade scales the colour's own alpha, which stays the upper limit.
        c.a *= backgroundAlpha_;
        b->color(c);
    }

    bool next = false;
    switch (loadingPhase) {
    case LoadingPhase::Pending: next = true; break;
    case LoadingPhase::Initializing: next = StepInitializing(); break;
    case LoadingPhase::LoadingData: next = StepLoadingData(); break;
    case LoadingPhase::DownloadingBodyBundles: next = StepDownloadingBodyBundles(); break;
    case LoadingPhase::DownloadingAssets:
        if (popup) {
            ProgressCheckerClear();
            break;
        }
        // This edition has no further packages.
        SetActive(contentDownloadProgress, false);
        SetActive(contentLoaderBar, true);
        next = true;
        break;
    case LoadingPhase::LoadingAssets: next = StepLoadingAssets(); break;
    case LoadingPhase::LoadingScene: next = StepLoadingScene(); break;
    case LoadingPhase::Finishing:
        StepFinishing();
        next = true;
        break;
    case LoadingPhase::Finished:
    case LoadingPhase::Error:
    // These phases have no step; they last until something else sets loadingPhase or the scene is
    // replaced.
    case LoadingPhase::RestartFinised: break;
    case LoadingPhase::RestartInitializing:
        SetActive(contentPreloaderGraphics, false);
        SetActive(contentDownloadProgress, false);
        SetActive(contentLoaderBar, false);
        SetActive(contentPopup, false);
        // Counted from phaseTime, which ButtonActionRestart sets itself, since it enters this
        // phase without GotoLoadingPhase.
        next = Plat::Time::realtimeSinceStartup() - phaseTime >= RestartInitSeconds;
        break;
    case LoadingPhase::RestartSceneLoading:
        // One load per restart, as the step runs again each frame until the load is far enough. An
        // active scene without a name falls back to EnginePreloader.
        if (!sceneRestart) {
            const std::string name = Plat::SceneManager::activeSceneName();
            sceneRestart =
                Plat::SceneManager::LoadSceneAsync(name.empty() ? std::string("EnginePreloader") : name, false);
        }
        if (sceneRestart->failed()) {
            // Nothing would replace this scene, whose panels are closed:
            // the custom error comes back with Try again and Exit.
            const std::string name = sceneRestart->sceneName();
            // The load and the phase must both be undone before ShowCustomError: with either in
            // place sceneLoadUnderWay() is true, and the call would merely hide the popup.
            sceneRestart.reset();
            loadingPhase = LoadingPhase::Error;
            ShowCustomError("Loading Error: Scene [" + name + "] could not be loaded");
            break;
        }
        // The scene was requested without activation, and 0.9 is taken as loaded; setting
        // allowSceneActivation then lets it replace this one.
        if (sceneRestart->isDone() || sceneRestart->progress() >= 0.9f) {
            sceneRestart->allowSceneActivation = true;
            next = true;
        }
        break;
    }
    if (next) IncreaseLoadingPhase();
    --stepDepth_;
}

bool Preloader::StepInitializing()
{
    if (PreloaderAddons::UIPreloaderBar* bar = preloaderBar.get()) bar->SetPercent(0.0f, false);
    const Project project = ProjectSwitcher::CurrentProject();
    // The edition's screen analytics enter their start-up mode.
    if (project == Project::SKV3) {
        UpdateStatusText("Init SKV3 Firebase");
        Log("Init SKV3 Firebase");
        if (const std::function<void()>& startUp = OnApplicationStartUp()) startUp();
    }
    // The desktop keeps running in the background anyway; the screen never
    // sleeps while the start-up runs.
    Plat::Screen::sleepTimeout(Plat::Screen::NeverSleep);
    switch (project) {
    case Project::SKV3:
        UpdateStatusText("Project SKV3 Found");
        Log("Project SKV3 Found");
        if (TextureQuality* q = TextureQuality::Instance()) q->Init();
        break;
    case Project::ProxyProject:
        UpdateStatusText("Project ProxyProject Found");
        Log("Project ProxyProject Found");
        break;
    default: break;
    }
    // An edition that speaks one language only makes it current.
    if (const ProjectSwitcher* edition = ProjectSwitcher::InstanceIfExists();
        edition && !edition->forceSingleLanguageCode.empty() &&
        !Plat::Localization::Instance().CurrentLanguageCode(edition->forceSingleLanguageCode))
        Plat::Log::Error("___Preloader : Forced Language Code Not Found : code[{}]",
                         Plat::SafePath::Printable(edition->forceSingleLanguageCode));
    // In force until StepFinishing sets LoadNewOnFinishPrevious.
    if (BundleLoader* loader = BundleLoader::Instance())
        loader->loadQueueManage = BundleLoader::LoadQueueManage::LoadNewOnFrame;
    // The template is looked up first, so that Instance() is asked just where the program has
    // registered one.
    if (Plat::TemplateRegistry::Global().Has(BidixSwitcher::singletonTemplate))
        if (BidixSwitcher* b = BidixSwitcher::Instance()) b->RegisterAuto();
    loadedPercentAssets = 0.0f;
    loadedPercentScene = 0.0f;
    return true;
}

bool Preloader::StepLoadingData()
{
    UpdateStatusText("Finding Geo Position");
    if (askForLocation) {
        // The status carries the question across frames. Denied shows the request popup, whose OK
        // sets DeniedAndInformedBeforeRequest; the next pass then asks the system. States without
        // a case here, DeniedAndRequestSent among them, let the start-up go on, and
        // StepLoadingScene looks at the answer later.
        switch (Engine::GetRequestedPermissionStatus(kLocationPermission)) {
        case PermissionStatus::DeniedAndInformedBeforeRequest:
            // Marked as sent before the request goes out, so that the next pass does not ask a
            // second time.
            Engine::SetRequestedPermissionStatus(kLocationPermission, PermissionStatus::DeniedAndRequestSent);
            Plat::Permissions::RequestUserPermission(kLocationPermission);
            return false;
        case PermissionStatus::Denied:
            // The check keeps the popup from being opened anew in each frame of waiting.
            if (popupActive() != Popup::RequestPermissionLocation) ShowPopup(Popup::RequestPermissionLocation);
            return false;
        case PermissionStatus::Allowed: Engine::ClearRequestedPermissionStatus(kLocationPermission); break;
        default: break;
        }
    }
    // The position look-up waits until the permission question is past, and runs once for this
    // object.
    if (!locationStarted_) {
        locationStarted_ = true;
        if (Plat::TemplateRegistry::Global().Has(GeoFind::singletonTemplate))
            if (GeoFind* g = GeoFind::Instance()) g->Find();
        if (Plat::TemplateRegistry::Global().Has(MetricSystem::singletonTemplate))
            if (MetricSystem* m = MetricSystem::Instance()) m->Init();
    }
    return true;
}

// The first pass collects the web sources into a queue and starts it, later passes show its
// progress, and the last one releases it and restores the loader's setting. Without loaders,
// without web sources, or with downloads skipped, the phase ends without a queue.
bool Preloader::StepDownloadingBodyBundles()
{
    BodyBundleLoader* bodies = BodyBundleLoader::Instance();
    Brisko::AssetBundlesLoader* bundles = Brisko::AssetBundlesLoader::Instance();
    const Project project = ProjectSwitcher::CurrentProject();
    const bool downloads = project == Project::SKV3 || project == Project::VR || project == Project::VRRingfall;
    // Downloads go through the platform's package cache: a start-up with
    // something to download waits for it, and after 10 s without it stops
    // with the error. One with every package on the device needs no cache
    // (a data folder that cannot be made does not keep it from starting).
    if (bodies && bundles && downloads && !skipDownloading && !briskoBodyBundlesQueue &&
        !Plat::PackageCache::ready()) {
        const bool web = std::any_of(bodies->bundleSources.begin(), bodies->bundleSources.end(), [](const auto& b) {
            return b.source == Source::DownloadFromHomepage || b.source == Source::DownloadFromCloud;
        });
        if (web) {
            // phaseTime was set on entering the phase, so the wait is counted from there.
            // ShowCustomError changes the phase itself, and the step returns false so that nothing
            // moves it on.
            if (Plat::Time::realtimeSinceStartup() - phaseTime > CacheWaitSeconds)
                ShowCustomError("Loading Error: Caching Could not be Initialized");
            return false;
        }
    }
    SetActive(contentLoaderBar, false);
    // Asked ahead of the queue: while a prompt or error is up, the queue is left as it is and the
    // stall clock is held back.
    if (popupShown()) {
        ProgressCheckerClear();
        return false;
    }
    if (!bodies || !bundles) return true;
    // Runs before the list is made, so that a package with a local file is not entered as a
    // download.
    bodies->UpdateWebSourceIfLocalFileExists();
    if (!skipDownloading && downloads) {
        if (!briskoBodyBundlesQueue) {
            std::vector<std::string> addresses;
            for (const BodyBundleLoader::BodyBundleSource& s : bodies->bundleSources) {
                if (s.source != Source::DownloadFromHomepage && s.source != Source::DownloadFromCloud) continue;
                addresses.push_back(s.GenerateURL());
                // Sizes are entered in megabytes, the unit ShowDownloadSize expects: 52428800
                // bytes become 50.
                bundles->fileSizes().AddFile(s.fileName, static_cast<float>(s.size) / (1024.0f * 1024.0f));
            }
            if (addresses.empty()) {
                bodies->RemoveWebSources();
                return true;
            }
            queueName = "Body Bundles";
            // The packages are fetched without being made. The setting belongs to the shared
            // loader, so the ways out of a download have to turn it back on: the release below, or
            // ButtonActionContinue.
            bundles->source().createItemOnLoad = false;
            briskoBodyBundlesQueue = std::make_unique<Brisko::AssetBundlesQueue>(std::move(addresses));
            // The caller given here must be the one given to Unload, or the items would stay held.
            if (briskoBodyBundlesQueue->LoadIfNotCached(kPreloaderCaller)) {
                UpdateStatusText("Starting To Download Planetary Textures");
                Log("Starting To Download BodyBundles");
            } else {
                UpdateStatusText("Downloading Planetary Textures Not Neccessary - All Cached");
                Log("Downloading BodyBundles Not Neccessary - All Cached");
            }
        }
        if (!briskoBodyBundlesQueue->ready()) {
            UpdateStatusText("Downloading Planetary Textures");
            const float progress = ShowDownloadingPanel(*briskoBodyBundlesQueue);
            // A stall falls through to the release below, and the start-up goes on without the
            // packages still outstanding.
            if (ProgressCheckerCheck(progress, "Downloading Planetary Textures")) return false;
        }
        briskoBodyBundlesQueue->Unload(kPreloaderCaller);
        // With the queue gone, another pass would build a new one, so from here on the step has to
        // end with true.
        briskoBodyBundlesQueue.reset();
        queueName.clear();
        bundles->source().createItemOnLoad = true;
        bodies->UpdateWebSourceIfLocalFileExists();
    }
    bodies->RemoveWebSources();
    return true;
}

bool Preloader::StepLoadingAssets()
{
    ControlSKV3AssetsPreloader* assets = ControlSKV3AssetsPreloader::Instance();
    // An edition without this preloader counts its half of the bar as done.
    if (!assets) {
        loadedPercentAssets = 1.0f;
        return true;
    }
    if (!assetsStarted_) {
        assetsStarted_ = true;
        // The sound service lives above the preload's library: hand it over.
        PreloaderAddons::HandAudioToAssetsPreloader(*assets);
        assets->Preload();
    }
    if (!assets->preloadFinished()) {
        loadedPercentAssets = assets->GetProgress();
        // As with the downloads, a stall ends the wait: the half is shown as full and the scene
        // loading follows.
        if (ProgressCheckerCheck(loadedPercentAssets, "Loading Assets")) return false;
    }
    loadedPercentAssets = 1.0f;
    return true;
}

bool Preloader::StepLoadingScene()
{
    if (!popupShown()) SetActive(contentLoaderBar, true);
    if (askForLocation) {
        const PermissionStatus s = Engine::GetRequestedPermissionStatus(kLocationPermission);
        // Two states let the start-up pass: the permission was given, or the user has confirmed
        // the notice that the sky is shown for a default place. Until then the notice stays up and
        // the main scene is not requested.
        if (s != PermissionStatus::Allowed && s != PermissionStatus::DeniedAndInformedAfterRequest) {
            if (popupActive() != Popup::RequestPermissionLocationFailed)
                ShowPopup(Popup::RequestPermissionLocationFailed);
            return false;
        }
    }
    // Never in the creation frame: the scene's first picture comes first.
    if (Plat::Time::frameCount() == creationFrame) return false;
    // Requested without activation, so the loaded scene waits until StepFinishing lets it in.
    if (!sceneLoad) sceneLoad = Plat::SceneManager::LoadSceneAsync(sceneName, false);
    if (!sceneLoad->isDone() && sceneLoad->progress() < 0.9f) {
        // Progress up to 0.9 is stretched to the full range: 0.45 reads as 0.5.
        loadedPercentScene = std::clamp(sceneLoad->progress() / 0.9f, 0.0f, 1.0f);
        // Negated: normal progress keeps the phase, while a stall ends it, and StepFinishing then
        // allows the activation of a load still under way.
        return !ProgressCheckerCheck(loadedPercentScene, "Loading Scene");
    }
    if (sceneLoad->failed()) {
        // The start-up scene stays, with Try again and Exit.
        sceneLoad.reset();
        // sceneLoad had to be cleared first, since ShowCustomError takes a load under way as a
        // reason to hide the popup instead.
        ShowCustomError("Loading Error: Scene [" + sceneName + "] could not be loaded");
        return false;
    }
    loadedPercentScene = 1.0f;
    return true;
}

void Preloader::StepFinishing()
{
    if (BundleLoader* loader = BundleLoader::Instance())
        loader->loadQueueManage = BundleLoader::LoadQueueManage::LoadNewOnFinishPrevious;
    Plat::Screen::sleepTimeout(Plat::Screen::SystemSetting);
    // From here on, prompts and errors of the loaders must no longer open this scene's popups,
    // which are about to go.
    RemoveHooks();
    if (Plat::TextComponent* t = fieldLoading.get()) t->sceneObject().SetActive(false);
    if (Plat::TextComponent* t = fieldStarting.get()) t->sceneObject().SetActive(true);
    // The bar shows full before the main scene replaces this one.
    if (PreloaderAddons::UIPreloaderBar* bar = preloaderBar.get()) bar->SetPercent(1.0f, false);
    // With enableSceneSwitch off, the scene stays loaded but held back.
    if (enableSceneSwitch && sceneLoad) sceneLoad->allowSceneActivation = true;
}

bool Preloader::sceneLoadUnderWay() const
{
    // The restart phases count as well, because between ButtonActionRestart and the load there is
    // no sceneRestart yet.
    return sceneLoad || sceneRestart || loadingPhase == LoadingPhase::RestartInitializing ||
           loadingPhase == LoadingPhase::RestartSceneLoading || loadingPhase == LoadingPhase::RestartFinised;
}

// ---------------------------------------------------------------- downloads

float Preloader::ShowDownloadingPanel(Brisko::AssetBundlesQueue& queue)
{
    const float known = queue.GetKnownSize();
    float loaded = 0.0f, total = 0.0f;
    float progress = queue.GetProgressBasedOnCount();
    // The share by size is preferred and the share by count is the fallback: 12.5 of 50 megabytes
    // gives 0.25, whatever the number of finished packages. A total of 0 also keeps the count,
    // which avoids the division.
    if (queue.GetProgressBasedOnSize(loaded, total)) {
        progress = total > 0.0f ? loaded / total : progress;
    } else {
        // Zeroed so that the total tells the code below that there are no sizes to show.
        loaded = total = 0.0f;
    }
    // The panel stays closed until something has arrived; before that the bar's own increment is
    // the sign of life.
    if (progress > 0.0f) {
        ShowDownloadSize(known);
        const bool bySize = total > 0.0f;
        if (bySize) {
            // At least four characters with one decimal: 3.2 is shown as 03.2, and 12.5 stays as
            // it is.
            SetText(contentDownloadProgress_FieldSizeDownloaded, Mspace(fmt::format("{:04.1f}", loaded)));
            SetText(contentDownloadProgress_FieldSizeTotal, Mspace(fmt::format("{:04.1f}", total)));
            SetText(contentDownloadProgress_FieldPercent, "");
        } else {
            SetText(contentDownloadProgress_FieldSizeDownloaded, "");
            SetText(contentDownloadProgress_FieldSizeTotal, "");
            // The fraction is cut to whole percent with at least two digits: 0.25 is shown as 25,
            // and 0.0625 as 06.
            SetText(contentDownloadProgress_FieldPercent,
                    Mspace(fmt::format("{:02d}", static_cast<int>(progress * 100.0f))));
        }
        SetActive(contentDownloadProgress, true);
    }
    return progress;
}

void Preloader::ShowDownloadSize(float megabytes)
{
    // Rounded up, so that part of a megabyte is not shown as nothing: 50.2 reads 51, and 0.3 reads
    // 1.
    const std::string size = fmt::format("{}", static_cast<int>(std::ceil(megabytes)));
    for (const auto& f : buttonDownloadSizeFields) SetText(f, size);
}

float Preloader::ShowDownloadingPanel(Brisko::TexturesQueue& queue) { return queue.GetProgress(); }

// The gate asked by the loaders' caches. True lets a load go on; after false,
// ButtonActionDownloadAnyway has the loaders try their pending items again. Consent holds for the
// kind of network it was given on: after mobile data was accepted, losing the connection prompts
// again.
bool Preloader::OnLoadPrompt()
{
    const Network current = Engine::internetReachability();
    if (current == Network::Wifi || current == allowedNetwork) return true;
    // The prompt says how much the download is before any of it has come.
    if (briskoBodyBundlesQueue) ShowDownloadSize(briskoBodyBundlesQueue->GetKnownSize());
    ShowPopup(current == Network::Data ? Popup::PromptNoWifi : Popup::PromptNoConnection);
    return false;
}

// The phase does not change here: the download step waits while the popup is up, and Retry asks
// the loader again with the queue left in place.
void Preloader::OnLoadErrorBundle(Brisko::CacheItem<Brisko::PackagePtr>& item)
{
    SetText(popupErrorMessage, Brisko::ErrorText(item));
    ShowPopup(Popup::PromptError);
}

void Preloader::OnLoadErrorTexture(Brisko::CacheItem<Caelix::ContentTexturePtr>& item)
{
    SetText(popupErrorMessage, Brisko::ErrorText(item));
    ShowPopup(Popup::PromptError);
}

// ---------------------------------------------------------------- popups

bool Preloader::popupShown() const { return IsActive(contentPopup); }

Preloader::Popup Preloader::popupActive() const
{
    // HidePopup closes the panel but leaves the content's own switch on, so the panel has to be
    // asked first; otherwise a closed popup would still be reported.
    if (!popupShown()) return Popup::None;
    for (int i = 0; i < PopupCount; ++i)
        if (IsActive(popupContents[i])) return static_cast<Popup>(i);
    return Popup::None;
}

void Preloader::ShowPopup(Popup popup)
{
    // One content is switched on and the others off, so a new popup replaces an open one.
    for (int i = 0; i < PopupCount; ++i) SetActive(popupContents[i], i == static_cast<int>(popup));
    for (const auto& b : buttonsContinue)
        if (Caelix::UI::UIButton* c = b.get()) c->sceneObject().SetActive(allowContinueOnConnectionPrompt);
    for (const auto& b : buttonsExit)
        if (Caelix::UI::UIButton* e = b.get()) e->sceneObject().SetActive(!allowContinueOnConnectionPrompt);
    SetActive(contentPreloaderGraphics, false);
    SetActive(contentDownloadProgress, false);
    SetActive(contentLoaderBar, false);
    SetActive(contentPopup, true);
}

void Preloader::HidePopup()
{
    // The download panel is not brought back here; ShowDownloadingPanel opens it again with the
    // next progress.
    SetActive(contentPreloaderGraphics, true);
    SetActive(contentLoaderBar, true);
    SetActive(contentPopup, false);
}

void Preloader::ButtonActionDownloadAnyway()
{
    // Closed before the reload, so that a prompt or error raised by it stays on screen.
    HidePopup();
    // The network in use at the press is the one accepted; OnLoadPrompt lets loads on it pass.
    allowedNetwork = Engine::internetReachability();
    if (Brisko::AssetBundlesLoader* a = Brisko::AssetBundlesLoader::InstanceIfExists()) a->ReloadPending();
    if (Brisko::TexturesLoader* t = Brisko::TexturesLoader::InstanceIfExists()) t->ReloadPending();
}

void Preloader::ButtonActionContinue()
{
    HidePopup();
    // With this set, StepDownloadingBodyBundles builds no new queue and moves on.
    skipDownloading = true;
    // A download under way is given up as a finished one is: its items
    // released, and the packages loaded from now on made again (left off,
    // no package loaded later would ever be made).
    Brisko::AssetBundlesLoader* bundles = Brisko::AssetBundlesLoader::InstanceIfExists();
    for (std::unique_ptr<Brisko::AssetBundlesQueue>* q : {&briskoBodyBundlesQueue, &briskoBundlesQueue}) {
        if (!*q) continue;
        (*q)->Unload(kPreloaderCaller);
        q->reset();
    }
    if (briskoTexturesQueue) {
        briskoTexturesQueue->Unload(kPreloaderCaller);
        briskoTexturesQueue.reset();
    }
    queueName.clear();
    if (bundles) bundles->source().createItemOnLoad = true;
}

void Preloader::ButtonActionExitApp()
{
    UpdateStatusText("Quitting");
    Log("Quitting");
    Plat::Application::Quit();
}

void Preloader::ButtonActionRestart()
{
    // A restart now would put a second scene load beside the one under way, so the button just
    // closes the popup.
    if (sceneLoadUnderWay()) {
        HidePopup();
        return;
    }
    // Unhooked before the caches are cleared, so that nothing the clearing causes opens a popup.
    RemoveHooks();
    if (Brisko::AssetBundlesLoader* a = Brisko::AssetBundlesLoader::InstanceIfExists()) a->ClearCache();
    if (Brisko::TexturesLoader* t = Brisko::TexturesLoader::InstanceIfExists()) t->ClearCache();
    // Set directly, since GotoLoadingPhase would run the step at once, inside the button's
    // handler. LateUpdate picks the phase up, and its step closes the popup that is still open
    // here.
    loadingPhase = LoadingPhase::RestartInitializing;
    phaseTime = Plat::Time::realtimeSinceStartup();
    phaseFrame = Plat::Time::frameCount();
    UpdateStatusText();
}

void Preloader::ButtonAction_LocationRequestConfirm()
{
    // StepLoadingData is waiting for this state and sends the system's request on its next pass.
    Engine::SetRequestedPermissionStatus(kLocationPermission, PermissionStatus::DeniedAndInformedBeforeRequest);
    HidePopup();
}

void Preloader::ButtonAction_LocationRequestFailedConfirm()
{
    // One of the two states StepLoadingScene accepts, so the start-up goes on without the
    // location.
    Engine::SetRequestedPermissionStatus(kLocationPermission, PermissionStatus::DeniedAndInformedAfterRequest);
    HidePopup();
}

void Preloader::ShowCustomError(std::string_view message)
{
    if (sceneLoadUnderWay()) {
        HidePopup();
        return;
    }
    // Set directly, because this is called from inside a step. That step must not ask for the next
    // phase afterwards, or UpdateLoading would move on from Error.
    loadingPhase = LoadingPhase::Error;
    phaseTime = Plat::Time::realtimeSinceStartup();
    phaseFrame = Plat::Time::frameCount();
    UpdateStatusText();
    customErrorText = std::string(message);
    SetText(popupCustomMessage, customErrorText);
    ShowPopup(Popup::CustomError);
}

}  // namespace Caelix
