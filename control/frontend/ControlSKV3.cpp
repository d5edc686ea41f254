/*
 * Drives the front end's life through one status value: Register moves None to Loading, and
 * RunCheck goes on to Running, either directly from a stored state or by way of Intro and
 * RunFirstStart. Unregister returns it to None, so a later enable goes through the same path
 * again. Scene work goes through Link(), while screen changes go to the ControlUI and its back
 * stack. Find requests and outside links are separate entry points that do not look at the status.
 */
#include "control/frontend/ControlSKV3.h"

#include "control/scene/ScreenTopicList.h"

#include <cctype>

#include "control/frontend/ControlUI.h"
#include "control/frontend/UILoadingTopic.h"
#include "control/frontend/ViewSave.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/ViewConstruct.h"
#include "platform/core/Log.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/Screen.h"
#include "platform/input/Input.h"
#include "platform/services/Browser.h"

namespace CaelixControl {

ControlSKV3* ControlSKV3::A = nullptr;

ControlSKV3::ControlSKV3() { A = this; }
ControlSKV3::~ControlSKV3()
{
    if (A == this) A = nullptr;
}

// Resolved anew on each call: this object's own link, then the interface's, then the built-in
// fallback. A LinkRef tests false once its link is destroyed, so a torn-down scene drops through
// to the next choice and callers get a valid reference. Don't store the result across frames.
ControlShellLink& ControlSKV3::Link()
{
    if (link) return *link;
    if (ControlUI* u = ui.get(); u && u->link) return *u->link;
    return fallbackLink_;
}

// The scene's fields are set after the component is made; the first
// registration waits for them, until the start before the first frame.
void ControlSKV3::Start()
{
    // Set before registering, so that later enables register by themselves. An enable that comes
    // before Start does nothing.
    started_ = true;
    Register();
}

void ControlSKV3::OnEnable()
{
    if (started_) Register();
}

void ControlSKV3::OnDisable() { Unregister(); }

// A press and release that fall into one frame (a quick tap on a busy or
// sleeping window) count as held for that frame, so no press is lost.
void ControlSKV3::Update()
{
    CheckEscape(Plat::Input::GetKey(Plat::KeyCode::Escape) || Plat::Input::GetKeyDown(Plat::KeyCode::Escape));
}

void ControlSKV3::Register()
{
    // Makes a second call harmless. Without it the saved sleep timeout would be overwritten with
    // NeverSleep and could not be restored.
    if (status != Status::None) return;
    status = Status::Loading;
    sleepTimeoutArchive = Plat::Screen::sleepTimeout();
    Plat::Screen::sleepTimeout(Plat::Screen::NeverSleep);
    ControlShellLink& l = Link();
    l.StartServices();
    l.DeactivateBaseCameras();
    // The action captures this, so it is installed with this as its owner and removed under the
    // same owner in Unregister.
    l.SetFindAction([this](const ControlShellLink::FindTarget& t) { FindObject(t); }, this);
    l.PublishCanvasScaler(true);

    ControlUI* u = ui.get();
    if (Control* hub = Control::A) {
        // The hub's old views are disabled before the list is cleared, because afterwards the hub
        // no longer names them.
        for (const Plat::Ref<ViewConstruct>& view : hub->views)
            if (ViewConstruct* v = view.get()) v->Disable();
        hub->views.clear();
        for (const Plat::Ref<ViewConstruct>* v : {&view_heliocentric, &view_nightsky, &view_planetSystem,
                                                  &view_planetStructure, &view_planetList, &view_starsNear})
            hub->views.push_back(*v);
    }
    if (u) {
        // Filled in the member order of ControlViews. This has to precede RunCheck, since
        // SetViewHeliocentric takes its view from here.
        u->views = {view_heliocentric, view_nightsky, view_planetSystem, view_planetStructure, view_planetList,
                    view_starsNear};
    }
    l.ResetViewOptions();
    l.ActivateUICamera();
    if (u && u->loadingTopic) u->loadingTopic->ShowLocalized(this, StartTerm, UILoadingTopic::PositionType::OnBottom);
    RunCheck();
}

void ControlSKV3::Unregister()
{
    // Pairs with the guard in Register, so the sleep timeout is restored only if it was saved.
    if (status == Status::None) return;
    status = Status::None;
    Plat::Screen::sleepTimeout(sleepTimeoutArchive);
    Link().ClearFindAction(this);
    Link().PublishCanvasScaler(false);
    // The labels' interface scale belongs to this front end's canvas, which
    // may go before the link does.
    ScreenTopicList::ScreenScale() = nullptr;
}

void ControlSKV3::RunCheck()
{
    ControlUI* u = ui.get();
    // A stored state skips the intro and the clock reset in RunFirstStart, so the scene continues
    // where it was saved.
    if (ViewSave::HasLoadVars()) {
        ViewSave::Load(*this);
        status = Status::Running;
    } else {
        if (Control* hub = Control::A)
            for (const Plat::Ref<ViewConstruct>& view : hub->views)
                if (ViewConstruct* v = view.get()) v->Disable();
        // Set before RunIntro, because RunFirstStart sets Running and may run inside that call;
        // setting Intro afterwards would undo it. When RunIntro returns false there is no intro to
        // run the end action, so it is called here.
        status = Status::Intro;
        if (!Link().RunIntro([this] { RunFirstStart(); })) RunFirstStart();
    }
    if (u && u->loadingTopic) u->loadingTopic->Hide(this);
}

void ControlSKV3::RunFirstStart()
{
    ControlUI* u = ui.get();
    // Opens the heliocentric view only when nothing is on the back stack, so a navigation made
    // during the intro is kept.
    if (u && u->SavedScreenAndViews->empty()) u->SetViewHeliocentric();
    status = Status::Running;
    if (Control* hub = Control::A; hub && hub->date) {
        hub->date->SetDateNow();
        hub->date->SetPlayType(DateControl::PlayType::Actual);
    }
}

void ControlSKV3::SetQuality(int quality)
{
    if (ControlUI* u = ui.get(); u && u->loadingTopic)
        u->loadingTopic->Show(this, UILoadingTopic::PositionType::Center);
    // Quality 2 gives level 5 and 1 gives level 2; other values, negative ones included, give 0.
    const int level = quality == 2 ? 5 : quality == 1 ? 2 : 0;
    Plat::QualitySettings::SetQualityLevel(level, true);
    RestartScene();
}

void ControlSKV3::RestartScene()
{
    if (ControlUI* u = ui.get(); u && u->loadingTopic)
        u->loadingTopic->Show(this, UILoadingTopic::PositionType::Center);
    // The state is saved before the scene load is requested, while the views and the back stack
    // still exist. RunCheck picks it up after the restart.
    ViewSave::Save(*this);
    Link().LoadStartScene();
}

void ControlSKV3::CheckEscape(bool escHeld)
{
    // Acts on changes only: held for ten frames, the key triggers one step back on the first, and
    // the release just rearms it.
    if (escHeld == isEscDown) return;
    isEscDown = escHeld;
    if (escHeld) TriggerEscape();
}

void ControlSKV3::TriggerEscape()
{
    ControlUI* u = ui.get();
    switch (status) {
        case Status::Running:
            if (!u) return;
            // The top of the stack is the screen now shown, so with one entry there is nothing to
            // return to and the exit question appears instead.
            if (u->SavedScreenAndViews->size() < 2)
                Link().ShowExitQuestion(*u);
            else
                u->LoadLastScreenAndView();
            break;
        // Finishing the intro runs its end action, RunFirstStart, which sets the status to
        // Running.
        case Status::Intro: Link().FinishIntro(); break;
        case Status::None:
        case Status::Loading: break;
    }
}

// ---- find ----

void ControlSKV3::FindObject()
{
    ControlShellLink& l = Link();
    // At most one target is used; a body goes before a constellation, and a constellation before a
    // star.
    if (auto t = l.SelectedBodyTarget()) {
        FindObject(*t);
    } else if (auto c = l.SelectedConstellationTarget()) {
        FindObject(*c);
    } else if (auto s = l.SelectedStarTarget()) {
        FindObject(*s);
    }
}

void ControlSKV3::FindObject(const ControlShellLink::FindTarget& target)
{
    using Kind = ControlShellLink::FindTarget::Kind;
    // A body is identified by name and the other kinds by record; a target lacking its own
    // identifier is dropped before anything is selected.
    if (target.kind == Kind::Body ? target.bodyName.empty() : target.record == nullptr) return;
    switch (target.kind) {
        case Kind::Body: FindBody(target); break;
        case Kind::Constellation: FindConstellation(target); break;
        case Kind::Star: FindStar(target); break;
    }
}

void ControlSKV3::FindTyped(const ControlShellLink::FindTarget& target, bool nearStarsToo)
{
    ControlShellLink& l = Link();
    // The selection changes even when no current view can show the target.
    l.Select(target);
    ViewConstruct* current = l.CurrentView();
    if (!current) return;
    if (current == view_nightsky.get())
        l.FollowInNightsky(*current, target);
    else if (current == view_heliocentric.get() || current == view_planetSystem.get() ||
             (nearStarsToo && current == view_starsNear.get()))
        l.FindInView(*current, target);
}

// Bodies are not searched for in the near-stars view, while constellations and stars are.
void ControlSKV3::FindBody(const ControlShellLink::FindTarget& target) { FindTyped(target, false); }
void ControlSKV3::FindConstellation(const ControlShellLink::FindTarget& target) { FindTyped(target, true); }
void ControlSKV3::FindStar(const ControlShellLink::FindTarget& target) { FindTyped(target, true); }

// ---- links ----

bool (*&ControlSKV3::Opener())(std::string_view)
{
    // Returned by reference, so assigning to Opener() replaces the function for all later calls.
    static bool (*opener)(std::string_view) = &Plat::Browser::Open;
    return opener;
}

namespace {
// Only s is lowered, so the prefix must be given in lower case. The cast to unsigned char is
// needed because tolower is undefined for negative values other than EOF.
bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Trailing slashes are cut from the root, so "root/" and "/lab" join as "root/lab" and not
// "root//lab".
std::string Below(const std::string& root, std::string_view path)
{
    std::string out = root;
    while (!out.empty() && out.back() == '/') out.pop_back();
    out += path;
    return out;
}
}  // namespace

// The scheme is tested before the opener is reached. A mailto address passes only when mailAllowed
// is set, which OpenContactEmail does and OpenURL does not.
bool ControlSKV3::OpenChecked(std::string_view url, bool mailAllowed)
{
    const bool https = StartsWithNoCase(url, "https://");
    const bool mail = mailAllowed && StartsWithNoCase(url, "mailto:");
    if (!https && !mail) {
        Plat::Log::Error("ControlSKV3: refused link [{}]", url);
        return false;
    }
    return Opener()(url);
}

bool ControlSKV3::OpenURL(std::string_view url) { return OpenChecked(url, false); }
bool ControlSKV3::OpenHomepage() { return OpenURL(Below(homepageUrl, "/")); }
bool ControlSKV3::OpenHomepageRegister() { return OpenURL(Below(homepageUrl, "/account/register")); }
bool ControlSKV3::OpenHomepageDesktopDownload() { return OpenURL(Below(homepageUrl, "/download")); }
bool ControlSKV3::OpenHomepageLab() { return OpenURL(Below(homepageUrl, "/lab")); }
bool ControlSKV3::OpenHomepageNewsletter() { return OpenURL(newsletterUrl); }
bool ControlSKV3::OpenContactEmail() { return OpenChecked("mailto:" + contactEmail, true); }
bool ControlSKV3::OpenOnGooglePlay() { return OpenURL(googlePlayUrl); }
bool ControlSKV3::OpenOnAppStore() { return OpenURL(appStoreUrl); }
bool ControlSKV3::OpenSocialPage() { return OpenURL(socialUrl); }

}  // namespace CaelixControl
