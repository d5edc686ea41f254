/*
 * Keeps a back stack of screen and view pairs, with the shown one on top, and turns each
 * navigation into a request against it. The shortcuts and most back buttons end in
 * SetScreenAndView, which trims or extends the stack, prepares the camera, enables the view and
 * then switches the panels. Going back is a request for an older entry, which cuts off what lies
 * above it. The Link supplies body data and carries out the camera moves. The first navigation or
 * Start, whichever comes first, also wires the buttons.
 */
#include "control/frontend/ControlUI.h"

#include "control/frontend/CorePanels.h"
#include "control/scene/ViewConstruct.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

ControlUI::ControlUI() : SavedScreenAndViews(std::make_shared<ScreenAndViewList>()) {}
ControlUI::~ControlUI() = default;

// Falls back to the built-in link when none is set or the set one has been destroyed.
ControlShellLink& ControlUI::Link() { return link ? *link : defaultLink_; }

ScreenAndViewList& ControlUI::Stack()
{
    // The list is held by a shared pointer that can be replaced or cleared from outside, so a
    // missing one is made again here.
    if (!SavedScreenAndViews) SavedScreenAndViews = std::make_shared<ScreenAndViewList>();
    return *SavedScreenAndViews;
}

bool ControlUI::IsView(ViewConstruct* v, const Plat::Ref<ViewConstruct>& which) const
{
    // The null test matters: without it, a missing view would match an unset reference and take
    // the wrong branch.
    return v && which.get() == v;
}

// Registers before the first frame unless a navigation came first.
void ControlUI::Start() { Register(); }

// ---- the back stack ----

UIScreenAndViewValue* ControlUI::vAct() const
{
    // An empty or missing stack gives null, and viewAct and custAct turn that into no view and an
    // empty list.
    if (!SavedScreenAndViews || SavedScreenAndViews->empty()) return nullptr;
    return SavedScreenAndViews->back().get();
}
ViewConstruct* ControlUI::viewAct() const
{
    UIScreenAndViewValue* e = vAct();
    return e ? e->view() : nullptr;
}
std::vector<std::string> ControlUI::custAct() const
{
    UIScreenAndViewValue* e = vAct();
    return e ? e->custom : std::vector<std::string>{};
}
UIScreenAndViewValue* ControlUI::vPrev() const
{
    // The previous entry exists only from two entries on; with two, it is index 0.
    if (!SavedScreenAndViews || SavedScreenAndViews->size() < 2) return nullptr;
    return (*SavedScreenAndViews)[SavedScreenAndViews->size() - 2].get();
}
ViewConstruct* ControlUI::viewPrev() const
{
    UIScreenAndViewValue* e = vPrev();
    return e ? e->view() : nullptr;
}
std::vector<std::string> ControlUI::custPrev() const
{
    UIScreenAndViewValue* e = vPrev();
    return e ? e->custom : std::vector<std::string>{};
}
UIScreen ControlUI::screenPrev() const
{
    UIScreenAndViewValue* e = vPrev();
    return e ? e->screen : UIScreen::None;
}

// ---- the core step ----

void ControlUI::SetScreenAndView(const ScreenAndViewPtr& vIn)
{
    if (!vIn) return;
    // A navigation may come before Start. Registering here first keeps the later Start from hiding
    // the panels this call shows.
    Register();
    const ScreenAndViewPtr v = vIn;  // the caller's entry may leave the stack below
    ViewConstruct* view = v->view();

    // A structure request without an interior opens the body's planet menu.
    if (IsView(view, views.planetStructure) && !Link().HasInterior(v->bodyName())) {
        // The nested call does the whole step with the planet-system view, so this one must return
        // at once or the structure entry would be pushed as well.
        SetScreenAndView(UIScreen::PlanetMenu, views.planetSystem.get(), v->custom);
        return;
    }

    // View-select screens are stepping stones and are taken off the top first. With Heliocentric
    // and ViewSelectBase on the stack, choosing the night sky leaves Heliocentric and Nightsky, so
    // going back skips the selector.
    ScreenAndViewList& s = Stack();
    while (!s.empty() && IsViewSelectScreen(s.back()->screen)) s.pop_back();

    // Read after the selectors are gone, so the camera moves from the last real screen. The shared
    // pointer keeps the entry alive even if the trimming below removes it.
    const ScreenAndViewPtr previous = s.empty() ? nullptr : s.back();

    // One options tab replaces another, so going back leaves the options instead of walking
    // through the tabs visited.
    if (previous && IsOptionTab(v->screen) && IsOptionTab(previous->screen)) s.pop_back();

    // Searches from the top for an equal entry and drops all above it. With A, B, C on the stack,
    // asking for B leaves A, B. This is what makes a step back work and keeps repeated visits from
    // growing the stack.
    for (std::size_t i = s.size(); i-- > 0;) {
        if (*s[i] == *v) {
            s.resize(i + 1);
            break;
        }
    }
    // After a match the top already equals the request and nothing is pushed; otherwise the
    // request becomes the new top.
    if (s.empty() || !(*s.back() == *v)) s.push_back(v);
    // When an equal but different object was kept, it takes over the new custom strings, so the
    // entry names the body just asked for.
    if (s.back() != v) s.back()->custom = v->custom;

    // Has to come before EnableView, because a view carries out its prepared camera move when it
    // is enabled.
    PrepareCamera(*v, previous.get());

    if (view) Link().EnableView(*view);
    // The screen value is set first, since OnUIScreenChange reads it to choose the panels.
    Screen.v(v->screen);
    OnUIScreenChange();

    // The window sound marks a change of view; opening another screen over the same view is
    // silent.
    if (!previous || previous->view() != view) Link().PlayWindowOpen(this);
}

void ControlUI::SetScreenAndView(UIScreen screen, ViewConstruct* view, std::vector<std::string> custom)
{
    SetScreenAndView(std::make_shared<UIScreenAndViewValue>(screen, view, std::move(custom)));
}

void ControlUI::SetScreenAndView(UIScreen screen)
{
    // Keeps the view and custom strings of the top entry, so a dialog opens over the present scene
    // and body. With an empty stack the current view is used without a body.
    if (UIScreenAndViewValue* top = vAct())
        SetScreenAndView(screen, top->view(), top->custom);
    else
        SetScreenAndView(screen, Link().CurrentView(), {});
}

void ControlUI::SetScreenAndView(ViewConstruct* view)
{
    // The counterpart for views: the screen and custom strings stay and the view changes.
    if (UIScreenAndViewValue* top = vAct())
        SetScreenAndView(top->screen, view, top->custom);
    else
        SetScreenAndView(Screen.v(), view, {});
}

void ControlUI::LoadLastScreenAndView()
{
    ScreenAndViewList& s = Stack();
    if (s.size() < 2) return;
    // Asks for the second entry from the top; the core step finds it and cuts the top off. A copy
    // of the pointer is passed because the stack changes during the call.
    SetScreenAndView(ScreenAndViewPtr(s[s.size() - 2]));
}

void ControlUI::RemoveScreen(UIScreen screen)
{
    ScreenAndViewList& s = Stack();
    std::erase_if(s, [screen](const ScreenAndViewPtr& e) { return e->screen == screen; });
    // If the removed screen was showing, the new top is opened in its place. When the stack is
    // left empty, the screen value and panels stay as they were.
    if (screen == Screen.v() && !s.empty()) SetScreenAndView(ScreenAndViewPtr(s.back()));
}

void ControlUI::RemoveFromSavedScreenAndViews(UIScreen screen)
{
    // Runs from the end so that erasing does not shift entries still to be checked. Only the
    // history changes; the shown screen and view stay.
    ScreenAndViewList& s = Stack();
    for (std::size_t i = s.size(); i-- > 0;)
        if (s[i]->screen == screen) s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
}

void ControlUI::RemoveFromSavedScreenAndViews(ViewConstruct* view)
{
    ScreenAndViewList& s = Stack();
    for (std::size_t i = s.size(); i-- > 0;)
        if (s[i]->view() == view) s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
}

// ---- camera preparation ----

PlanetCameraPrep ControlUI::PreparePlanetCamera(UIScreenAndViewValue& v, UIScreenAndViewValue* previous,
                                                bool bodyUpdated)
{
    using Zoom = PlanetCameraPrep::Zoom;
    using ZoomMotion = PlanetCameraPrep::ZoomMotion;
    // Compares where the camera comes from with where it goes. Menu and selector screens want the
    // planet near, the others far, and a move is needed when that changes or the body does.
    ViewConstruct* prevView = previous ? previous->view() : nullptr;
    const bool fromMenu = previous && IsPlanetMenuScreen(previous->screen);
    const bool toMenu = IsPlanetMenuScreen(v.screen) || IsViewSelectScreen(v.screen);
    PlanetCameraPrep prep;
    // Coming from neither planet view counts as a new body, even if the view still holds the same
    // one from an earlier visit.
    if (!previous || (!IsView(prevView, views.planetSystem) && !IsView(prevView, views.planetStructure))) {
        prep.raiseBodyUpdated = true;
        bodyUpdated = true;
    }
    const bool same = fromMenu == toMenu;
    // From PlanetSystem to PlanetMenu this gives Near, a short motion and a rotation. Two screens
    // of the same sort with an unchanged body leave the camera alone.
    if (!same || bodyUpdated) {
        prep.cameraActionZoomMotion = ZoomMotion::Short;
        prep.cameraActionZoom = toMenu ? Zoom::Near : Zoom::Far;
        prep.cameraActionRotate = true;
    }
    // From the planet list the zoom is applied without a motion.
    if (IsView(prevView, views.planetList)) prep.cameraActionZoomMotion = ZoomMotion::None;
    const bool toStructure = IsView(v.view(), views.planetStructure);
    const bool fromStructure = IsView(prevView, views.planetStructure);
    // Switching between the structure and planet-system views at the same distance replaces the
    // choice above, even for a new body. Entering the structure sets Near and rotates without
    // motion; leaving it asks for no zoom or rotation. From PlanetSystem straight to the structure
    // the distance differs, so the short motion stays.
    if ((toStructure && same) || (!toStructure && fromStructure && same)) {
        prep.cameraActionZoomMotion = ZoomMotion::None;
        prep.cameraActionRotate = toStructure;
        prep.cameraActionZoom = toStructure ? Zoom::Near : Zoom::None;
    }
    return prep;
}

HeliocentricCameraPrep ControlUI::PrepareHeliocentricCamera(UIScreenAndViewValue& v, UIScreenAndViewValue* previous)
{
    using Action = HeliocentricCameraPrep::Action;
    using Motion = HeliocentricCameraPrep::Motion;
    HeliocentricCameraPrep prep;
    ViewConstruct* prevView = previous ? previous->view() : nullptr;
    // A first start or the night sky leads to the inner planets, and the planet-system view to
    // Current. Coming from other views, such as the planet list, the camera stays put.
    if (!previous || IsView(prevView, views.nightsky))
        prep.cameraAction = Action::InnerPlanets;
    else if (IsView(prevView, views.planetSystem))
        prep.cameraAction = Action::Current;
    if (!previous) {
        ViewConstruct* view = v.view();
        const bool active = view && Link().IsViewActiveAndEnabled(*view);
        const auto zoom = view ? Link().GetHeliocentricZoom(*view) : std::nullopt;
        // With limits of, say, 0.6 from outside and 0.4 from inside, a zoom of 0.7 starts
        // FromOuter, 0.3 starts FromInner and 0.5 falls to the last branch. An inactive view or an
        // unknown zoom also starts FromOuter.
        if (!active || !zoom || zoom->zoom >= zoom->fromOuterLimit) {
            prep.cameraActionMotion = Motion::FromOuter;
        } else if (zoom->zoom <= zoom->fromInnerLimit) {
            prep.cameraActionMotion = Motion::FromInner;
        } else {
            // Between the limits an already active camera is left where it is, which also cancels
            // InnerPlanets chosen above.
            prep.cameraAction = Action::None;
            prep.cameraActionMotion = Motion::None;
        }
    } else {
        prep.cameraActionMotion = prep.cameraAction != Action::None ? Motion::FromInner : Motion::None;
    }
    return prep;
}

void ControlUI::PrepareCamera(UIScreenAndViewValue& v, UIScreenAndViewValue* previous)
{
    ViewConstruct* view = v.view();
    if (!view) return;
    if (IsView(view, views.planetSystem) || IsView(view, views.planetStructure)) {
        // The body is set first because its returned flag decides whether PreparePlanetCamera
        // starts a new move.
        const bool bodyUpdated = Link().SetPlanetViewBody(*view, v.bodyName());
        Link().ApplyPlanetCamera(*view, PreparePlanetCamera(v, previous, bodyUpdated));
    } else if (IsView(view, views.heliocentric)) {
        Link().ApplyHeliocentricCamera(*view, PrepareHeliocentricCamera(v, previous));
    } else if (IsView(view, views.nightsky)) {
        ViewConstruct* prevView = previous ? previous->view() : nullptr;
        // Nothing is prepared for a first entry or when the previous entry was already the night
        // sky, so the present field of view is kept.
        if (previous && prevView != view) {
            NightskyCameraPrep prep;
            prep.cameraAction = NightskyCameraPrep::Action::DefFOV;
            prep.cameraActionMotion = IsView(prevView, views.planetSystem) ? NightskyCameraPrep::Motion::FromInner
                                                                           : NightskyCameraPrep::Motion::FromOuter;
            Link().ApplyNightskyCamera(*view, prep);
        }
    }
}

// ---- shortcuts ----

void ControlUI::SetViewHeliocentric() { SetScreenAndView(UIScreen::Heliocentric, views.heliocentric.get(), {}); }
void ControlUI::SetViewNightsky() { SetScreenAndView(UIScreen::Nightsky, views.nightsky.get(), {}); }
void ControlUI::SetViewStarsNear() { SetScreenAndView(UIScreen::StarsNear, views.starsNear.get(), {}); }

void ControlUI::SetViewFlip()
{
    ViewConstruct* helio = views.heliocentric.get();
    ViewConstruct* stars = views.starsNear.get();
    // Goes by which view is enabled, not by the stack: from heliocentric or near stars to the
    // night sky, and from anything else to heliocentric.
    if ((helio && Link().IsViewActiveAndEnabled(*helio)) || (stars && Link().IsViewActiveAndEnabled(*stars)))
        SetViewNightsky();
    else
        SetViewHeliocentric();
}

void ControlUI::SetScreenTimePlay() { SetScreenAndView(UIScreen::TimePlay); }
void ControlUI::SetScreenDateTime() { SetScreenAndView(UIScreen::DateTime); }
void ControlUI::SetScreenGMT() { SetScreenAndView(UIScreen::GMT); }
void ControlUI::SetScreenOptions() { SetScreenAndView(UIScreen::OptionsView); }
void ControlUI::SetScreenMainMenu() { SetScreenAndView(UIScreen::MainMenu); }
void ControlUI::SetScreenAudio() { SetScreenAndView(UIScreen::Audio); }
void ControlUI::ShowPopup() { SetScreenAndView(UIScreen::Popup); }

void ControlUI::SetScreenSearch()
{
    ViewConstruct* view = viewAct();
    const std::string id = view ? view->id : std::string();
    std::string body;
    // The body is passed on only from the planet-system view. The search gets its context before
    // its screen is shown.
    if (id == "planetSystem" && views.planetSystem) body = Link().PlanetViewBody(*views.planetSystem);
    Link().SetSearchView(id, body);
    SetScreenAndView(UIScreen::Search);
}

void ControlUI::SetViewPlanetMenu(const std::string& body)
{
    SetScreenAndView(UIScreen::PlanetMenu, views.planetSystem.get(), {body});
}

void ControlUI::SetViewPlanetMenuLast(const std::string& body)
{
    ScreenAndViewList& s = Stack();
    // Takes the topmost menu entry and reopens that same face for the new body; with no such entry
    // the default menu opens.
    for (std::size_t i = s.size(); i-- > 0;) {
        if (IsPlanetMenuScreen(s[i]->screen)) {
            SetScreenAndView(s[i]->screen, s[i]->view(), {body});
            return;
        }
    }
    SetViewPlanetMenu(body);
}

void ControlUI::SetViewPlanetSystem(const std::string& body)
{
    // Differs from SetViewPlanetOrbit only in the zoom target, 1 here and 0 there.
    if (views.planetSystem) Link().SetOrbitZoomFinal(*views.planetSystem, 1.0f);
    SetScreenAndView(UIScreen::PlanetSystem, views.planetSystem.get(), {body});
}

void ControlUI::SetViewPlanetOrbit(const std::string& body)
{
    if (views.planetSystem) Link().SetOrbitZoomFinal(*views.planetSystem, 0.0f);
    SetScreenAndView(UIScreen::PlanetSystem, views.planetSystem.get(), {body});
}

void ControlUI::SetViewPlanetSystemLast(const std::string& body)
{
    // If the planet-system view is anywhere on the stack, it is reopened without touching
    // ZoomFinal; only a first visit sets it to 1.
    for (const ScreenAndViewPtr& e : Stack()) {
        if (IsView(e->view(), views.planetSystem)) {
            SetScreenAndView(UIScreen::PlanetSystem, views.planetSystem.get(), {body});
            return;
        }
    }
    SetViewPlanetSystem(body);
}

void ControlUI::SetViewPlanetStructure(const std::string& body)
{
    // Tested here as well as in the core step, so that a body without an interior is not set on
    // the structure view.
    if (!Link().HasInterior(body)) {
        SetViewPlanetMenu(body);
        return;
    }
    if (views.planetStructure) Link().SetPlanetViewBody(*views.planetStructure, body);
    SetScreenAndView(UIScreen::PlanetMenuStructure, views.planetStructure.get(), {body});
}

void ControlUI::SetViewPlanetEncyclopedia(const std::string& body)
{
    SetScreenAndView(UIScreen::PlanetMenuEncyclopedia, views.planetSystem.get(), {body});
}

void ControlUI::SetViewPlanetList()
{
    const std::string body = views.planetSystem ? Link().PlanetViewBody(*views.planetSystem) : std::string();
    // The list is filled before it is shown. Its screen is None, so no interface panels appear
    // over it.
    Link().SetPlanetListFromBody(body);
    SetScreenAndView(UIScreen::None, views.planetList.get(), {});
}

void ControlUI::SetViewPlanetMenuFromPlanetList()
{
    const ControlShellLink::PlanetListChoice choice = Link().PlanetListBody();
    switch (choice.type) {
        case PlanetMenuType::Encyclopedia: SetViewPlanetEncyclopedia(choice.bodyName); break;
        case PlanetMenuType::Structure: SetViewPlanetStructure(choice.bodyName); break;
        default: SetViewPlanetMenu(choice.bodyName); break;
    }
}

void ControlUI::SelBodyAction()
{
    const auto sel = Link().GetSelectedBody();
    if (!sel) return;
    // The comet screen opens over the current view and keeps its custom strings, while other
    // bodies move to the planet-system view.
    if (sel->isComet)
        SetScreenAndView(UIScreen::CometDates);
    else
        SetViewPlanetMenu(sel->name);
}

// ---- back buttons ----

void ControlUI::PlanetMenuBack()
{
    ScreenAndViewList& s = Stack();
    if (s.size() < 2) return;
    const UIScreen current = Screen.v();
    if (current == UIScreen::PlanetMenuStructure || current == UIScreen::PlanetMenuEncyclopedia) {
        // The structure and encyclopedia faces return to the nearest planet-system entry below the
        // top, carrying the present body along. The loop's first index is size minus 2, which
        // skips the current entry.
        for (std::size_t i = s.size() - 1; i-- > 0;) {
            if (IsView(s[i]->view(), views.planetSystem)) {
                SetScreenAndView(s[i]->screen, s[i]->view(), custAct());
                return;
            }
        }
    }
    if (IsView(viewPrev(), views.planetSystem)) {
        // A body that is not resolved counts as none.
        auto key = [this](const std::string& name) { return Link().HasBody(name) ? name : std::string(); };
        const std::vector<std::string> act = custAct(), prev = custPrev();
        const std::string body = key(act.empty() ? std::string() : act.front());
        const std::string prevBody = key(prev.empty() ? std::string() : prev.front());
        const std::string planet = body.empty() ? std::string() : key(Link().PlanetOfBody(body));
        // Io's menu over Jupiter's scene has Jupiter as its planet and goes one step back. Mars
        // over Jupiter's scene matches neither way, so the search below returns to the latest
        // heliocentric or night-sky entry, or one step back if there is none.
        if (body != prevBody && prevBody != planet) {
            for (std::size_t i = s.size(); i-- > 0;) {
                if (IsView(s[i]->view(), views.heliocentric) || IsView(s[i]->view(), views.nightsky)) {
                    SetScreenAndView(ScreenAndViewPtr(s[i]));
                    return;
                }
            }
            LoadLastScreenAndView();
            return;
        }
    }
    LoadLastScreenAndView();
}

void ControlUI::PlanetSceneBack()
{
    if (Stack().size() < 2) return;
    auto key = [this](const std::vector<std::string>& c) {
        return (!c.empty() && Link().HasBody(c.front())) ? c.front() : std::string();
    };
    // When the previous entry showed another body, its screen is reopened with the present body:
    // PlanetSystem of Io over PlanetMenu of Jupiter goes back to PlanetMenu of Io. Unresolved
    // names count as empty and so compare equal.
    if (IsView(viewPrev(), views.planetSystem) && key(custAct()) != key(custPrev()))
        SetScreenAndView(screenPrev(), viewPrev(), custAct());
    else
        LoadLastScreenAndView();
}

void ControlUI::CloseFrom(UIScreen own)
{
    // A close request from a screen that is no longer showing is ignored, so it can't step back
    // from whatever replaced it. OptionsView and ViewSelectBase each stand for their whole group.
    const UIScreen current = Screen.v();
    bool isCurrent = current == own;
    if (own == UIScreen::OptionsView) isCurrent = IsOptionScreen(current);
    if (own == UIScreen::ViewSelectBase) isCurrent = IsViewSelectScreen(current);
    if (isCurrent) LoadLastScreenAndView();
}

void ControlUI::ViewSelectBack()
{
    const UIScreen current = Screen.v();
    // A sub-page goes back to the selector's base page by name, because the core step has already
    // taken that page off the stack.
    if (current == UIScreen::ViewSelectPlanetExplore || current == UIScreen::ViewSelectPlanetSystem)
        SetScreenAndView(UIScreen::ViewSelectBase);
    else if (current == UIScreen::ViewSelectBase)
        LoadLastScreenAndView();
}

// ---- display ----

void ControlUI::Show(Panel p)
{
    // The enumerator is the index into panels, so the two must keep the same order. Panels not set
    // in the scene are skipped.
    if (Plat::SceneObject* node = panels[static_cast<std::size_t>(p)].get()) node->SetActive(true);
}

void ControlUI::HideUIElements()
{
    for (const Plat::Ref<Plat::SceneObject>& node : panels)
        if (Plat::SceneObject* n = node.get()) n->SetActive(false);
}

void ControlUI::OnUIScreenChange()
{
    ControlShellLink& l = Link();
    l.OnScreenChangeRecorded();
    // Everything is hidden first, so each case below names only what its screen shows and nothing
    // is left over from the last one.
    HideUIElements();
    const UIScreen screen = Screen.v();
    switch (screen) {
        case UIScreen::None: break;
        case UIScreen::Heliocentric:
        case UIScreen::Nightsky:
        case UIScreen::StarsNear:
            Show(Panel::LeftPanel);
            // The three sky screens share one set of panels, except that near stars has no bottom
            // panel.
            if (screen != UIScreen::StarsNear) Show(Panel::BottomPanel);
            Show(Panel::ZoomBar);
            Show(Panel::ScreenTopics);
            Show(Panel::SelBodyPanel);
            Show(Panel::SearchPointer);
            Show(Panel::TRButtons);
            break;
        case UIScreen::PlanetSystem:
            Show(Panel::PlanetScene);
            Show(Panel::BottomPanel);
            Show(Panel::ZoomBar);
            Show(Panel::ScreenTopics);
            Show(Panel::SelBodyPanel);
            Show(Panel::SearchPointer);
            break;
        case UIScreen::TimePlay:
            Show(Panel::TimePlay);
            Show(Panel::SearchPointer);
            Show(Panel::TRButtons);
            break;
        case UIScreen::DateTime:
        case UIScreen::GMT:
        case UIScreen::Search:
            Show(screen == UIScreen::DateTime ? Panel::DateTime : screen == UIScreen::GMT ? Panel::GMT : Panel::Search);
            l.ForceFlareOccludedByUI();
            break;
        case UIScreen::OptionsView:
        case UIScreen::OptionsLocation:
        case UIScreen::OptionsSystem:
        case UIScreen::OptionsLanguage:
        case UIScreen::OptionsResolution:
        case UIScreen::OptionsGMT:
            Show(Panel::Options);
            // All option tabs share one panel; the screen value tells it which content to show.
            l.SetOptionsContentType(screen);
            l.ForceFlareOccludedByUI();
            break;
        case UIScreen::CometDates: Show(Panel::CometDates); break;
        case UIScreen::PlanetMenu:
            Show(Panel::PlanetMenu);
            l.ShowPlanetMenu(PlanetMenuType::Default);
            break;
        case UIScreen::PlanetMenuStructure:
            Show(Panel::PlanetMenu);
            l.ShowPlanetMenu(PlanetMenuType::Structure);
            Show(Panel::LayerBoxes);
            break;
        case UIScreen::PlanetMenuEncyclopedia:
            Show(Panel::PlanetMenu);
            l.ShowPlanetMenu(PlanetMenuType::Encyclopedia);
            break;
        case UIScreen::Popup: Show(Panel::Popup); break;
        case UIScreen::MainMenu: Show(Panel::MainMenu); break;
        case UIScreen::ViewSelectBase:
        case UIScreen::ViewSelectPlanetExplore:
        case UIScreen::ViewSelectPlanetSystem: {
            Show(Panel::ViewSelect);
            // The first custom string is the body name; the selector gets an empty one when there
            // is none.
            const std::vector<std::string> c = custAct();
            l.SetViewSelect(screen, c.empty() ? std::string() : c.front());
            break;
        }
        case UIScreen::Audio: Show(Panel::Audio); break;
        case UIScreen::DesktopVersionUpdate: Show(Panel::DesktopVersion); break;
    }
    // Last, so that the layout is computed from the final set of visible panels.
    l.ForceCanvasRebuild();
}

void ControlUI::Register()
{
    if (registered) return;
    // Set before the work below, so a navigation started from within it does not register again.
    registered = true;
    Link().UpdateCanvasScale();
    HideUIElements();
    if (ControlUI_CoreLeftPanel* left = CoreLeftPanel.get()) {
        // The handlers capture this, so the ControlUI must be alive whenever a panel calls them.
        left->OnButtonView = [this] { SetScreenAndView(UIScreen::ViewSelectBase); };
        left->OnButtonOptions = [this] { SetScreenOptions(); };
        left->OnButtonFind = [this] { SetScreenSearch(); };
    }
    if (ControlUI_CoreBottomPanel* bottom = CoreBottomPanel.get()) {
        bottom->OnButtonPlay = [this] { SetScreenTimePlay(); };
        bottom->OnButtonTime = [this] { SetScreenDateTime(); };
    }
    if (ControlUI_TRButtons* tr = TRButtons.get()) {
        tr->onButtonMain = [this] { SetScreenMainMenu(); };
        tr->onButtonAudio = [this] { SetScreenAudio(); };
    }
    Link().WireScreens(*this);
}

}  // namespace CaelixControl
