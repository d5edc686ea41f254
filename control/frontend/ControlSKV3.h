#pragma once

#include <string>
#include <string_view>

#include "control/frontend/ControlShellLink.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace CaelixControl {

class ControlUI;
class ViewConstruct;

// The application object of the Control front end: one beside the hub in
// the main scene (A). It registers the six views, decides at start whether
// the scene continues a state kept across a restart or plays the intro,
// turns the back key into one step back or the exit question, changes the
// graphics quality by restarting the scene, carries out "find" requests and
// opens the fixed outside links. Registers when created or enabled (once
// per enabled life), unregisters when disabled. Main thread only.
class ControlSKV3 : public Plat::Behaviour {
public:
    enum class Status : int { None = 0, Loading = 1, Intro = 2, Running = 3 };
    static constexpr const char* StartTerm = "ui/common/starting";
    static constexpr const char* StartSceneName = "SceneSKV3Preloader";

    // The last controller constructed (null once it is gone).
    static ControlSKV3* A;

    ControlSKV3();
    ~ControlSKV3() override;

    Plat::Ref<ViewConstruct> view_heliocentric;
    Plat::Ref<ViewConstruct> view_nightsky;
    Plat::Ref<ViewConstruct> view_planetSystem;
    Plat::Ref<ViewConstruct> view_planetStructure;
    Plat::Ref<ViewConstruct> view_planetList;
    Plat::Ref<ViewConstruct> view_starsNear;
    Plat::Ref<ControlUI> ui;
    // The link to the scene's services (the state machine's when null).
    LinkRef link;
    Status status = Status::None;
    int sleepTimeoutArchive = 0;
    bool isEscDown = false;

    // The outside links: settings (scene fields), https only.
    std::string homepageUrl = "https://caelix.example.org";
    std::string newsletterUrl = "https://lists.example.org/subscribe?u=caelix&id=news";
    std::string contactEmail = "contact@caelix.example.org";
    std::string googlePlayUrl = "https://play.google.com/store/apps/details?id=org.example.caelix";
    std::string appStoreUrl = "https://apps.apple.com/app/id0000000000";
    std::string socialUrl = "https://social.example.org/caelix";

    void Register();
    void Unregister();
    void RunCheck();
    void RunFirstStart();
    // 0, 1, 2: low, medium, high (graphics levels 0, 2, 5); then a restart.
    void SetQuality(int quality);
    void RestartScene();
    void TriggerEscape();
    // Watches the back key: acts on the frame it goes down.
    void CheckEscape(bool escHeld);

    void FindObject();
    void FindObject(const ControlShellLink::FindTarget& target);
    void FindBody(const ControlShellLink::FindTarget& target);
    void FindConstellation(const ControlShellLink::FindTarget& target);
    void FindStar(const ControlShellLink::FindTarget& target);

    // Opens an outside address: https: only, or mailto: for the contact
    // link; others are refused (logged). False when refused or not started.
    bool OpenURL(std::string_view url);
    bool OpenHomepage();
    bool OpenHomepageRegister();
    bool OpenHomepageDesktopDownload();
    bool OpenHomepageLab();
    bool OpenHomepageNewsletter();
    bool OpenContactEmail();
    bool OpenOnGooglePlay();
    bool OpenOnAppStore();
    bool OpenSocialPage();

    // The fixed opener, replaceable by tests (default: the desktop's
    // browser opener).
    static bool (*&Opener())(std::string_view);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ControlShellLink& Link();
    void FindTyped(const ControlShellLink::FindTarget& target, bool nearStarsToo);
    bool OpenChecked(std::string_view url, bool mailAllowed);
    bool started_ = false;
    ControlShellLink fallbackLink_;
};

}  // namespace CaelixControl
