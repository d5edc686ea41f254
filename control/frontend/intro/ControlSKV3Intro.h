#pragma once
// CaelixControl::ControlSKV3Intro: the intro the Control front end plays on
// a fresh start. The interface is hidden and picking is off; the
// heliocentric view is prepared for ten frames, then six scripted camera
// scenes (IntroSteps) play in a loop while the welcome texts come and go on
// a fixed schedule. The first pointer release (or the back key, through
// Finish) ends it: the steps are stopped, the view switches go back to their
// defaults, the observer place back to the user's, and the end action runs
// (the controller's first start: the heliocentric view, the clock on real
// time).
//
// What other libraries of the scene build (the view switch sets, the body
// and star picking, the sun flare, the star field opacity, the ground
// grid) is reached through Hooks(); an empty hook does nothing. Main thread
// only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace Plat {
class Scene;
class TextComponent;
}

namespace CaelixControl {

class ControlSKV3;
class TechUI_HideOnTime;
class ViewConstruct;

class ControlSKV3Intro : public Plat::Behaviour {
public:
    enum class Status : int { None = 0, Loading = 1, Running = 2 };
    using OnInteractDelegate = std::function<void()>;
    using Action = std::function<void()>;

    static constexpr const char* StartingTerm = "ui/common/starting";
    // Frames the heliocentric view stays enabled before the first step.
    static constexpr int PreloadFrames = 10;

    // The welcome texts: shown once t (seconds since the first step) reaches
    // `at` (and, for the third, while the Earth-dawn step plays).
    struct TopicEntry {
        const char* term;
        float at;
        float fontSize;
        bool setColor;
        Plat::Color color;
        float displaySeconds;
        float nextAt;
    };
    static const TopicEntry Topics[4];

    // The scene parts other libraries build.
    struct SceneHooks {
        // Body and star picking on or off.
        std::function<void(bool)> setPicking;
        // One view switch by name ("show_planets") on or off.
        std::function<void(ViewConstruct&, const std::string&, bool)> setSwitch;
        // Every view's switches back to their defaults.
        std::function<void()> resetSwitches;
        // The solar-system selection's body by object name (empty: none).
        std::function<void(const std::string&)> selectBody;
        // The sun flare's occlusion taken at once.
        std::function<void()> flareOcclusionImmediate;
        // The star field's opacity (the near-stars sky box takes its square).
        std::function<void(float)> starsOpacity;
        // The near-stars ground grid's fade.
        std::function<void(float)> groundFade;
        // The night-sky camera finder: following the selected body?, follow
        // it, switch the finder off.
        std::function<bool(ViewConstruct&)> nightskyFollowsSelection;
        std::function<void(ViewConstruct&)> nightskyFollowSelection;
        std::function<void(ViewConstruct&)> nightskyFinderOff;
    };
    static SceneHooks& Hooks();

    class IntroStep {
    public:
        explicit IntroStep(ControlSKV3Intro& owner) : intro(&owner) {}
        virtual ~IntroStep() = default;
        ControlSKV3Intro* intro;
        std::vector<ViewConstruct*> views;
        float timeStart = -1.0f;
        bool isPlaying = false;

        virtual void Register();
        virtual void Unregister();
        virtual void Run() { Run(0); }
        virtual void Run(int localStep);
        virtual void Stop();
        virtual void Update() {}
        virtual const char* Name() const = 0;
        // Seconds since the step began.
        float Elapsed() const;
    };

    ControlSKV3Intro();
    ~ControlSKV3Intro() override;

    Plat::Ref<TechUI_HideOnTime> topicTimer;
    Plat::Ref<Plat::TextComponent> topic;
    std::vector<std::pair<const void*, Action>> onUpdate;
    std::vector<std::unique_ptr<IntroStep>> steps;
    bool initDone = false;
    Status status = Status::None;
    float timeStart = 0.0f;
    OnInteractDelegate onInteract;
    int topicKey = -1;
    std::string topicLocalizedText;
    float timeTopicNext = -1.0f;
    bool mouseDown = false;
    int preloadHeliocentricFrame = 0;
    Action preloadHeliocentricAction;
    // The controller whose views and interface the intro drives; the
    // controller of the scene when null.
    Plat::Ref<ControlSKV3> controller;

    void Run(OnInteractDelegate onInteractAction);
    void Finish();
    void Next();
    void Init();
    void Register();
    void Unregister();
    void StopSteps();
    void PreloadHeliocentric(Action onLoad);
    void UpdateTopicLocalizedText();
    // Lays out the text panel (a canvas of its own on the intro's object).
    void BuildTextPanel();
    // The step playing now, or null.
    IntroStep* PlayingStep() const;
    ControlSKV3* Controller() const;

    // The clock: engine time in seconds (replaceable by tests).
    static std::function<float()>& Now();
    // Whether a fresh start plays the intro (the program's --intro and
    // --no-intro; off, the controller's first start follows at once).
    static bool& AutoStart();
    // The primary pointer (mouse button or a touch) held?
    static std::function<bool()>& PointerHeld();

    // Adds an action to onUpdate under a key (once: an earlier one of that
    // key is removed first) or removes it.
    void AddUpdate(const void* key, Action action);
    void RemoveUpdate(const void* key);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowTopic(const TopicEntry& entry);
    void OnLanguage() { UpdateTopicLocalizedText(); }
    std::uint64_t languageToken_ = 0;
    bool languageHooked_ = false;
    bool runningUpdates_ = false;
};

// Adds the intro to a Control main scene built with its shell: the intro's
// object and its text panel, wired to the controller's link (the link's
// intro hooks). Returns the intro.
ControlSKV3Intro* AddControlIntro(Plat::Scene& scene, ControlSKV3& controller);

}  // namespace CaelixControl
