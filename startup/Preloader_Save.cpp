/*
 * Takes a start-up scene through its phases until the main scene may replace it. Start hooks the
 * two content caches and makes the first step; LateUpdate makes one more per frame and feeds the
 * bar. UpdateLoading runs the current phase and, once that is done, IncreaseLoadingPhase moves on
 * and calls it again, so quick phases share a frame. The caches call back into OnLoadPrompt and
 * the error handlers, which can open a popup and set promptShown; the download phase and the bar
 * heed that flag until HidePopup clears it.
 */
#include "startup/Preloader_Save.h"

#include "engine/location/GeoFind.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Screen.h"
#include "platform/storage/PackageCache.h"
#include "platform/text/TextComponent.h"
#include "startup/base/BundleLoader.h"
#include "startup/base/ControlSKV3AssetsPreloader.h"
#include "startup/base/ProjectSwitcher.h"
#include "startup/content/CaelixBundles.h"
#include "ui/base/TermText.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Caelix {

namespace {

using Project = ProjectSwitcher::Project;
constexpr const char kPreloaderCaller[] = "preloader";

// The download gate as a named type instead of a lambda, because RemoveGate has to recognise it
// again inside the stored function. It holds a bare pointer, so it must leave the caches before
// its owner is destroyed; RemoveHooks sees to that.
struct SaveGate {
    Preloader_Save* owner;
    bool operator()() const { return owner->OnLoadPrompt(); }
};

// Takes out just the gates of this owner. target gives null for a callable of another type, so
// gates that others have added stay in the list.
template <class T>
void RemoveGate(Brisko::Cache<T>& cache, const Preloader_Save* owner)
{
    std::erase_if(cache.onLoadPrompt, [owner](const auto& f) {
        const SaveGate* g = f.template target<SaveGate>();
        return g && g->owner == owner;
    });
}

// t is clamped, so past 1 the result stays at b. ApplyPlanetPercent relies on this, as its t runs
// up to 2.
float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// An empty reference is skipped, so a scene may leave out the object.
void SetActive(const Plat::Ref<Plat::SceneObject>& o, bool active)
{
    if (Plat::SceneObject* s = o.get()) s->SetActive(active);
}

void SetText(const Plat::Ref<Plat::TextComponent>& t, const std::string& text)
{
    if (Plat::TextComponent* c = t.get()) c->text(text);
}

// Gives the characters one fixed advance, so a changing number does not shift sideways as it
// counts.
std::string Mspace(const std::string& value) { return "<mspace=1.5em>" + value + "</mspace>"; }

}  // namespace

const char* Preloader_Save::PhaseName(LoadingPhase phase)
{
    switch (phase) {
    case LoadingPhase::Pending: return "Pending";
    case LoadingPhase::Initializing: return "Initializing";
    case LoadingPhase::LoadingData: return "LoadingData";
    case LoadingPhase::DownloadingAssets: return "DownloadingAssets";
    case LoadingPhase::LoadingAssets: return "LoadingAssets";
    case LoadingPhase::ShowingPlanet: return "ShowingPlanet";
    case LoadingPhase::LoadingScene: return "LoadingScene";
    case LoadingPhase::Finishing: return "Finishing";
    case LoadingPhase::Finished: return "Finished";
    }
    return "None";
}

// The fields a scene can set. The panels, popups and buttons are not among them, since Build makes
// those at wake.
void Preloader_Save::Describe(Plat::FieldList& f)
{
    f.Add("sceneName", &Preloader_Save::sceneName);
    f.Add("enableSceneSwitch", &Preloader_Save::enableSceneSwitch);
    f.Add("preloaderImageLogoHolder", &Preloader_Save::preloaderImageLogoHolder);
    f.Add("preloaderImageLogo", &Preloader_Save::preloaderImageLogo);
    f.Add("preloaderImagePlanetHolder", &Preloader_Save::preloaderImagePlanetHolder);
    f.Add("preloaderBar", &Preloader_Save::preloaderBar);
    f.Add("preloaderPlanet", &Preloader_Save::preloaderPlanet);
    f.Add("preloaderPlanetScale", &Preloader_Save::preloaderPlanetScale);
    f.Add("contentPreloaderGraphics", &Preloader_Save::contentPreloaderGraphics);
}

void Preloader_Save::Awake() { Build(); }

void Preloader_Save::Build()
{
    namespace Kit = Caelix::UI::Kit;
    // A scene object without a rectangle gets one here; it is then stretched over its whole
    // parent, and the panels below are anchored to it.
    Plat::RectTransform* root = sceneObject().GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    root->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});

    // The download panel: loaded and total size, or a percentage.
    Plat::RectTransform* download = Kit::Panel(*root, "DownloadProgress");
    Kit::Place(download, Kit::Anchor::Bottom, {0.0f, 260.0f}, {720.0f, 64.0f});
    contentDownloadProgress = &download->sceneObject();
    // The size pair and the percentage fill the same panel; ShowDownloadingPanel switches one on
    // and the other off.
    Plat::RectTransform* sizes = Kit::Rect(*download, "CntTypeSize");
    contentDownloadProgress_CntTypeSize = &sizes->sceneObject();
    Plat::RectTransform* loaded = Kit::Rect(*sizes, "SizeDownloaded");
    loaded->Set({0.0f, 0.0f}, {0.5f, 1.0f}, {Kit::Margin, 0.0f}, {0.0f, 0.0f});
    contentDownloadProgress_CntTypeSize_FieldSizeDownloaded = Kit::Label(*loaded, "FieldSizeDownloaded", "", Kit::Body);
    Plat::RectTransform* total = Kit::Rect(*sizes, "SizeTotal");
    total->Set({0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-Kit::Margin, 0.0f});
    contentDownloadProgress_CntTypeSize_FieldSizeTotal =
        Kit::Label(*total, "FieldSizeTotal", "", Kit::Body, Plat::TextAlignment::Right);
    Plat::RectTransform* percent = Kit::Rect(*download, "CntTypePercent");
    contentDownloadProgress_CntTypePercent = &percent->sceneObject();
    contentDownloadProgress_CntTypePercent_FieldPercent =
        Kit::Label(*percent, "FieldPercent", "", Kit::Body, Plat::TextAlignment::Center);

    // The popup panel: the two connection prompts and the download error.
    Plat::RectTransform* popup = Kit::Panel(*root, "Popup");
    Kit::Place(popup, Kit::Anchor::Center, {0.0f, 0.0f}, {880.0f, 360.0f});
    contentPopup = &popup->sceneObject();
    struct ContentText {
        const char* name;
        const char* message;
        const char* term;
    };
    // The order must follow the values of Popup: ShowPopup compares the index with the enum value,
    // and popupActive casts the index back to it.
    static constexpr std::array<ContentText, PopupCount> texts = {{
        {"CntPromptNoConnection", "No internet connection. The planet maps need a download.",
         "ui/preloader/noConnection"},
        {"CntPromptNoWifi", "You are not on Wi-Fi. Download the planet maps over mobile data?", "ui/preloader/noWifi"},
        {"CntPromptError", "", nullptr},
    }};
    for (int i = 0; i < PopupCount; ++i) {
        Plat::RectTransform* content = Kit::Rect(*popup, texts[i].name);
        popupContents[i] = &content->sceneObject();
        Plat::RectTransform* message = Kit::Rect(*content, "Message");
        message->Set({0.0f, 0.4f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, -Kit::Margin});
        // The error content starts with no text and no term, because OnLoadErrorBundle writes the
        // message at run time.
        Plat::TextComponent* field = Kit::Label(*message, i == 2 ? "FieldErrorMessage" : "FieldText", texts[i].message,
                                                Kit::Body, Plat::TextAlignment::Center);
        if (texts[i].term) Kit::Localize(field, texts[i].term);
        if (i == 2) popupErrorMessage = field;
        Plat::RectTransform* buttons = Kit::Rect(*content, "Buttons");
        buttons->Set({0.0f, 0.0f}, {1.0f, 0.35f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, 0.0f});
        // x0 and x1 are fractions of the button row: 0 to 0.5 is the left half, 0.5 to 1 the right
        // half, with a Step kept free at either side.
        auto button = [&](const char* name, const char* label, const char* term, float x0, float x1) {
            Caelix::UI::UIButton* b = Kit::Localize(Kit::Button(*buttons, name, label), term);
            if (auto* rt = b->GetComponent<Plat::RectTransform>())
                rt->Set({x0, 0.0f}, {x1, 1.0f}, {Kit::Step, 0.0f}, {-Kit::Step, 0.0f});
            return b;
        };
        Caelix::UI::UIButton* first = i == 2 ? button("ButtonRetry", "Retry", "ui/preloader/retry", 0.0f, 0.5f)
                                             : button("ButtonDownload", "Download", "ui/preloader/download", 0.0f, 0.5f);
        // Retry and Download share one action: both close the popup, accept the present network
        // and start the pending loads again.
        first->onClick += {this, [this] { ButtonActionDownloadAnyway(); }};
        buttonsDownload[i] = first;
        // The two connection prompts show the download's size in the lower 30 % of the button;
        // Retry has no such field.
        if (i < 2) {
            Plat::RectTransform* sizeRect = Kit::Rect(first->sceneObject(), "ButtonDownload_FieldSize");
            sizeRect->Set({0.0f, 0.0f}, {1.0f, 0.3f}, {0.0f, 0.0f}, {0.0f, 0.0f});
            buttonDownloadSizeFields[i] =
                Kit::Label(*sizeRect, "FieldSize", "", Kit::Smallest, Plat::TextAlignment::Center);
        }
        Caelix::UI::UIButton* exit = button("ButtonExit", "Exit", "ui/preloader/exit", 0.5f, 1.0f);
        exit->onClick += {this, [this] { ButtonActionExitApp(); }};
        buttonsExit[i] = exit;
    }
    // Both panels start hidden. The first progress brings up the download panel, and a closed gate
    // or a package error brings up the popup.
    SetActive(contentDownloadProgress, false);
    SetActive(contentPopup, false);
}

// The panel is tested first because HidePopup switches off the panel alone: the content shown last
// stays active inside it and would otherwise still be reported.
Preloader_Save::Popup Preloader_Save::popupActive() const
{
    const Plat::SceneObject* panel = contentPopup.get();
    if (!panel || !panel->activeSelf()) return Popup::None;
    for (int i = 0; i < PopupCount; ++i)
        if (const Plat::SceneObject* c = popupContents[i].get(); c && c->activeSelf()) return static_cast<Popup>(i);
    return Popup::None;
}

// Switches on the one content whose index matches and the others off, so a second call replaces
// the popup on show. The graphics and the download panel give way to it, and promptShown keeps
// ShowDownloadingPanel from bringing the latter back.
void Preloader_Save::ShowPopup(Popup popup)
{
    for (int i = 0; i < PopupCount; ++i) SetActive(popupContents[i], i == static_cast<int>(popup));
    SetActive(contentPreloaderGraphics, false);
    SetActive(contentDownloadProgress, false);
    SetActive(contentPopup, true);
    promptShown = true;
}

// The download panel is not restored here; the next ShowDownloadingPanel call does that if there
// is progress to show.
void Preloader_Save::HidePopup()
{
    SetActive(contentPreloaderGraphics, true);
    SetActive(contentPopup, false);
    promptShown = false;
}

void Preloader_Save::ShowDownloadingPanel(Brisko::TexturesQueue& queue)
{
    float loaded = 0.0f, total = 0.0f;
    float progress = queue.GetProgressBasedOnCount();
    const bool bySize = queue.GetProgressBasedOnSize(loaded, total);
    SetActive(contentDownloadProgress_CntTypeSize, bySize);
    SetActive(contentDownloadProgress_CntTypePercent, !bySize);
    if (bySize) {
        SetText(contentDownloadProgress_CntTypeSize_FieldSizeDownloaded, Mspace(fmt::format("{:04.1f}", loaded)));
        SetText(contentDownloadProgress_CntTypeSize_FieldSizeTotal, Mspace(fmt::format("{:04.1f}", total)));
        // From here progress is only compared with 0, so the loaded size can stand in for the
        // fraction.
        progress = loaded;
    } else {
        SetText(contentDownloadProgress_CntTypePercent_FieldPercent,
                Mspace(fmt::format("{:02d}", static_cast<int>(std::lround(progress * 100.0f)))));
    }
    // The panel stays hidden until something has arrived, and while a popup is open.
    if (progress > 0.0f && !promptShown) SetActive(contentDownloadProgress, true);
}

void Preloader_Save::Start()
{
    const float now = Plat::Time::realtimeSinceStartup();
    Plat::Log::Info("___Preloader : Created : Time[{:.3f}] Delta[0.000]", now);
    loadingPhase = LoadingPhase::Pending;
    phaseTime = now;
    if (Plat::Transform* t = preloaderImagePlanetHolder.get()) t->sceneObject().SetActive(false);
    // The logo shows first; the planet stays off until ApplyPlanetPercent switches it on.
    if (Plat::Transform* t = preloaderImageLogoHolder.get()) t->sceneObject().SetActive(true);
    // Both caches: a download while the start-up runs passes the gate.
    if (Brisko::AssetBundlesLoader* a = Brisko::AssetBundlesLoader::Instance()) {
        a->cache().onLoadPrompt.push_back(SaveGate{this});
        a->cache().onLoadError += {this, &Preloader_Save::OnLoadErrorBundle};
    }
    if (Brisko::TexturesLoader* t = Brisko::TexturesLoader::Instance()) {
        t->cache().onLoadPrompt.push_back(SaveGate{this});
        t->cache().onLoadError += {this, &Preloader_Save::OnLoadErrorTexture};
    }
    // Set before the first step, since RemoveHooks does nothing without it and the steps lead on
    // to Finishing, which calls it.
    hooked_ = true;
    UpdateLoading();
}

void Preloader_Save::LateUpdate()
{
    UpdateLoading();
    // Assets and scene count half each: assets at 0.6 with the scene at 0 give 0.3. The texture
    // download has no share in this; it shows in its own panel.
    loadedPercent = 0.5f * loadedPercentAssets + 0.5f * loadedPercentScene;
    if (PreloaderAddons::UIPreloaderBar_Old* bar = preloaderBar.get()) bar->SetPercent(loadedPercent, true);
}

void Preloader_Save::OnDestroy() { RemoveHooks(); }

// Runs from Finishing and again from OnDestroy; the flag turns the second call into nothing.
// OnDestroy covers an object destroyed before it reached Finishing.
void Preloader_Save::RemoveHooks()
{
    if (!hooked_) return;
    hooked_ = false;
    // InstanceIfExists instead of Instance, as a loader that is already gone has no hooks left to
    // take out.
    if (Brisko::AssetBundlesLoader* a = Brisko::AssetBundlesLoader::InstanceIfExists()) {
        RemoveGate(a->cache(), this);
        a->cache().onLoadError -= {this, &Preloader_Save::OnLoadErrorBundle};
    }
    if (Brisko::TexturesLoader* t = Brisko::TexturesLoader::InstanceIfExists()) {
        RemoveGate(t->cache(), this);
        t->cache().onLoadError -= {this, &Preloader_Save::OnLoadErrorTexture};
    }
}

// Measures from the start of the current phase, whether or not there was progress. It writes a log
// line when the limit has passed, so callers ask it last, after their own test for being done.
bool Preloader_Save::TimedOut() const
{
    if (Plat::Time::realtimeSinceStartup() - phaseTime <= PhaseLimitSeconds) return false;
    Plat::Log::Info("___Preloader : Phase {} : Forced Finish on Time", PhaseName(loadingPhase));
    return true;
}

// The line is logged before the phase and its time change, so it names the phase that ended and
// how long it took. The closing call runs the new phase at once instead of a frame later.
void Preloader_Save::IncreaseLoadingPhase()
{
    const float now = Plat::Time::realtimeSinceStartup();
    Plat::Log::Info("___Preloader : Phase {} : Time[{:.3f}] Delta[{:.3f}]", PhaseName(loadingPhase), now,
                    now - phaseTime);
    loadingPhase = static_cast<LoadingPhase>(static_cast<int>(loadingPhase) + 1);
    phaseTime = now;
    UpdateLoading();
}

void Preloader_Save::ApplyPlanetPercent(float percent)
{
    planetPercent = std::clamp(percent, 0.0f, 1.0f);
    const float t = planetPercent / 0.5f;
    if (Plat::Transform* logo = preloaderImageLogoHolder.get()) {
        const float s = Lerp01(1.0f, 0.7f, t);
        Plat::SetDrawnScale(logo->sceneObject(), {s, s, s});
    }
    if (Plat::CanvasGroup* g = preloaderImageLogo.get()) g->alpha(Lerp01(1.0f, 0.0f, t));
    if (Plat::Transform* planet = preloaderImagePlanetHolder.get()) {
        const float s = Lerp01(0.7f, 1.0f, t) * preloaderPlanetScale;
        Plat::SetDrawnScale(planet->sceneObject(), {s, s, s});
        planet->sceneObject().SetActive(true);
        if (Plat::CanvasGroup* g = planet->sceneObject().GetComponent<Plat::CanvasGroup>())
            g->alpha(Lerp01(0.0f, 1.0f, t));
    }
}

// Returns true when the phase may end. It is called again on later steps until then, so the queue
// is made once and kept in briskoTexturesQueue.
bool Preloader_Save::StepDownloadingAssets()
{
    // The downloads go through the platform's package cache.
    if (!Plat::PackageCache::ready()) return TimedOut();
    // Another project has no textures to fetch here and passes straight on.
    if (ProjectSwitcher::CurrentProject() != Project::SKV3) return true;
    // While a popup is open the queue is left alone, and the time limit keeps running.
    if (promptShown) return TimedOut();
    if (!briskoTexturesQueue) {
        const std::string home = CaelixBundles::HomepageURL();
        briskoTexturesQueue = std::make_unique<Brisko::TexturesQueue>(std::vector<std::string>{
            home + "/resources/Textures/messier_1-64.jpg", home + "/resources/Textures/messier_65-110.jpg",
            home + "/resources/Banners/telvik_banner_lumbra.png", home + "/resources/Banners/telvik_banner_ostrel.png",
            home + "/resources/Banners/telvik_banner_varnik.png"});
        // Rounded up, so a size of 12.1 reads "13". The fields are filled before the load is
        // started, because the gate may open a prompt that shows them.
        const std::string size =
            fmt::format("{}", static_cast<int>(std::ceil(briskoTexturesQueue->GetKnownSize())));
        for (const auto& f : buttonDownloadSizeFields) SetText(f, size);
        if (briskoTexturesQueue->LoadIfNotCached(kPreloaderCaller)) {
            Plat::Log::Info("___Preloader : Starting To Download Textures");
        } else {
            Plat::Log::Info("___Preloader : Downloading Textures Not Neccessary - All Cached");
        }
    }
    // A failed picture counts as done: the start-up goes on without it.
    const bool settled = std::all_of(briskoTexturesQueue->cacheItems.begin(), briskoTexturesQueue->cacheItems.end(),
                                     [](const auto& i) { return !i || i->ready || i->isError; });
    if (!settled) ShowDownloadingPanel(*briskoTexturesQueue);
    // The time limit is asked only while something is still open, so a normal end logs no forced
    // finish.
    if (settled || TimedOut()) {
        SetActive(contentDownloadProgress, false);
        return true;
    }
    return false;
}

// One step of the start-up. A phase sets next when it is done; otherwise it is run again on the
// next frame. Code placed in a phase must therefore bear being repeated, or guard itself as the
// queue, the asset preload, the tween and the scene load do.
void Preloader_Save::UpdateLoading()
{
    // IncreaseLoadingPhase calls back into this method, so phases that pass at once nest. The nine
    // phases handled below fit within the limit, which stops a runaway chain.
    if (stepDepth_ > 12) return;
    ++stepDepth_;
    if (PreloaderAddons::UIPreloaderBar_Old* bar = preloaderBar.get()) {
        // The bar's own creep rests while the user has to answer, and once the download counts
        // finished textures.
        bool pause = promptShown;
        if (loadingPhase == LoadingPhase::DownloadingAssets && briskoTexturesQueue)
            pause = pause || briskoTexturesQueue->GetProgressBasedOnCount() > 0.0f;
        bar->pauseAutoIncement = pause;
    }
    bool next = false;
    switch (loadingPhase) {
    case LoadingPhase::Pending: next = true; break;
    case LoadingPhase::Initializing: {
        if (PreloaderAddons::UIPreloaderBar_Old* bar = preloaderBar.get()) bar->SetPercent(0.0f, false);
        // A display that may sleep could interrupt a long start-up; Finishing hands the setting
        // back to the system.
        Plat::Screen::sleepTimeout(Plat::Screen::NeverSleep);
        const Project project = ProjectSwitcher::CurrentProject();
        if (project == Project::SKV3) Plat::Log::Info("___Preloader : Project SKV3 Found");
        if (project == Project::ProxyProject) Plat::Log::Info("___Preloader : Project ProxyProject Found");
        // Applies to the start-up alone: Finishing sets LoadNewOnFinishPrevious, whatever mode was
        // set before.
        if (BundleLoader* loader = BundleLoader::Instance())
            loader->loadQueueManage = BundleLoader::LoadQueueManage::LoadNewOnFrame;
        loadedPercentAssets = loadedPercentScene = 0.0f;
        next = true;
        break;
    }
    case LoadingPhase::LoadingData:
        // The look-up is only started; the phase does not wait for a position.
        if (Plat::TemplateRegistry::Global().Has(GeoFind::singletonTemplate))
            if (GeoFind* g = GeoFind::Instance()) g->Find();
        next = true;
        break;
    case LoadingPhase::DownloadingAssets: next = StepDownloadingAssets(); break;
    case LoadingPhase::LoadingAssets: {
        ControlSKV3AssetsPreloader* assets = ControlSKV3AssetsPreloader::Instance();
        // The phase is stepped once a frame, but Preload must run once.
        if (assets && !assetsStarted_) {
            assetsStarted_ = true;
            assets->Preload();
        }
        // Without a preload object the phase passes at once. On a finish or a forced end the share
        // jumps to 1, so the bar does not stay short.
        if (assets && !assets->preloadFinished() && !TimedOut()) {
            loadedPercentAssets = assets->GetProgress();
            break;
        }
        loadedPercentAssets = 1.0f;
        next = true;
        break;
    }
    case LoadingPhase::ShowingPlanet:
        if (PreloaderAddons::UIPreloaderPlanet* planet = preloaderPlanet.get()) planet->AttachMaterials();
        // The tween is made on the first step and then writes planetPercent by itself; later steps
        // just draw the value. With the OutSine ease the value reaches 0.5 after a third of the
        // time, which is when the cross-fade is complete.
        if (planetTweener.empty()) {
            planetTweener = Plat::Tween::Value(*this, 0.0f, 1.0f, 1.0f, [this](float v) { planetPercent = v; });
            planetTweener.SetEase(Plat::Ease::OutSine);
        }
        ApplyPlanetPercent(planetPercent);
        if (planetPercent >= 1.0f) {
            // The logo is already transparent by now; switching it off ends its drawing as well.
            if (Plat::Transform* logo = preloaderImageLogoHolder.get()) logo->sceneObject().SetActive(false);
            next = true;
        }
        break;
    case LoadingPhase::LoadingScene:
        // Loaded with activation held, so the main scene can't replace this one before Finishing
        // has run.
        if (!sceneLoad) sceneLoad = Plat::SceneManager::LoadSceneAsync(sceneName, false);
        // A held load stops at 0.9 and does not report done, so 0.9 counts as fully read. The
        // share is scaled to match: 0.45 gives 0.5.
        if (!sceneLoad->isDone() && sceneLoad->progress() < 0.9f && !TimedOut()) {
            loadedPercentScene = std::clamp(sceneLoad->progress() / 0.9f, 0.0f, 1.0f);
            break;
        }
        // A failure is logged and the phases go on.
        if (sceneLoad->failed()) Plat::Log::Error("___Preloader : Scene [{}] could not be loaded", sceneName);
        loadedPercentScene = 1.0f;
        next = true;
        break;
    case LoadingPhase::Finishing:
        if (BundleLoader* loader = BundleLoader::Instance())
            loader->loadQueueManage = BundleLoader::LoadQueueManage::LoadNewOnFinishPrevious;
        Plat::Screen::sleepTimeout(Plat::Screen::SystemSetting);
        // The hooks go before the scene is let in, so loads of the main scene no longer pass this
        // object's gate or open its popups.
        RemoveHooks();
        // With enableSceneSwitch off the loaded scene stays held and this one remains.
        if (enableSceneSwitch && sceneLoad) sceneLoad->allowSceneActivation = true;
        next = true;
        break;
    // The last phase never sets next, so the frames that follow change nothing here.
    case LoadingPhase::Finished: break;
    }
    if (next) IncreaseLoadingPhase();
    --stepDepth_;
}

// Asked by the caches before a download. Wi-Fi passes, and so does the network type the user
// accepted. If mobile data was accepted and the connection then drops, the types differ and the
// no-connection prompt opens.
bool Preloader_Save::OnLoadPrompt()
{
    const Network current = Engine::internetReachability();
    if (current == Network::Wifi || current == allowedNetwork) return true;
    ShowPopup(current == Network::Data ? Popup::PromptNoWifi : Popup::PromptNoConnection);
    return false;
}

// Logged without a popup, because StepDownloadingAssets counts a failed texture as done.
void Preloader_Save::OnLoadErrorTexture(Brisko::CacheItem<Caelix::ContentTexturePtr>& item)
{
    Plat::Log::Error("___Preloader : {}", Brisko::ErrorText(item));
}

// Unlike a texture, a failed package stops for the user: the message goes into the error content,
// and Retry loads again.
void Preloader_Save::OnLoadErrorBundle(Brisko::CacheItem<Brisko::PackagePtr>& item)
{
    Plat::Log::Error("___Preloader : {}", Brisko::ErrorText(item));
    SetText(popupErrorMessage, Brisko::ErrorText(item));
    ShowPopup(Popup::PromptError);
}

// The order matters. The reloads can pass through OnLoadPrompt again, so the accepted network must
// be stored first, and the old popup must be closed first or HidePopup would close one that the
// reload has just opened.
void Preloader_Save::ButtonActionDownloadAnyway()
{
    HidePopup();
    allowedNetwork = Engine::internetReachability();
    if (Brisko::AssetBundlesLoader* a = Brisko::AssetBundlesLoader::InstanceIfExists()) a->ReloadPending();
    if (Brisko::TexturesLoader* t = Brisko::TexturesLoader::InstanceIfExists()) t->ReloadPending();
}

void Preloader_Save::ButtonActionExitApp() { Plat::Application::Quit(); }

}  // namespace Caelix
