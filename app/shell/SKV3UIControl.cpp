/*
 * Keeps the history of open screens and opens or closes them to match its top entry. One static
 * table ties each managed screen to its member, names and flags, and set-up, lookup, the history
 * text and the scene fields all read it. Init must run first, because it builds the list that the
 * tweens go through. After that SetScreen changes the history; the popup calls and the back key
 * end in it. DeserializeString rebuilds the history whole from text.
 */
#include "app/shell/SKV3UIControl.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3ScreenHooks.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "engine/View.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "startup/base/ProjectSwitcher.h"
#include "ui/base/CanvasUtils.h"
#include "ui/base/CanvasUtils_Scaler.h"

#include <algorithm>

namespace Caelix::SKV3::UI {

// The rows must stand in the order of the Managed enum, since operator[] and Get use the enum
// value as the index; a row out of place would hand out another screen. The two flags at the end
// are historyText and blocksView: Popup, with false and true, stays out of the saved history and
// stops the view.
const std::array<SKV3UIControl::ManagedInfo, SKV3UIControl::ManagedCount>& SKV3UIControl::ManagedTable()
{
    using C = SKV3UIControl;
    // The rows hold member pointers, not screens, so one table serves any instance and is built
    // once, on first use.
    static const std::array<ManagedInfo, ManagedCount> table{{
        {Managed::SceneView, &C::sceneView, "sceneView", "SKV3UIScreen_SceneView", "SceneView", true, false},
        {Managed::TimePlay, &C::timePlay, "timePlay", "SKV3UIScreen_TimePlay", "TimePlay", true, false},
        {Managed::DateTime, &C::dateTime, "dateTime", "SKV3UIScreen_DateTime", "DateTime", true, false},
        {Managed::GMTSelect, &C::gmtSelect, "gmtSelect", "SKV3UIScreen_GMTSelect", "GMTSelect", true, false},
        {Managed::Search, &C::search, "search", "SKV3UIScreen_Search", "Search", true, false},
        {Managed::Geo, &C::geo, "geo", "SKV3UIScreen_Geo", "Geo", true, false},
        {Managed::BodyDates, &C::bodyDates, "bodyDates", "SKV3UIScreen_BodyDates", "BodyDates", false, false},
        {Managed::Options, &C::options, "options", "SKV3UIScreen_Options", "Options", true, false},
        {Managed::OptionsVList, &C::optionsVList, "optionsVList", "SKV3UIScreen_OptionsVList", "OptionsVList", false,
         true},
        {Managed::ViewSelectList, &C::viewSelectList, "viewSelectList", "SKV3UIScreen_ViewSelectList", "ViewSelectList",
         true, true},
        {Managed::MainMenu, &C::mainMenu, "mainMenu", "SKV3UIScreen_MainMenu", "MainMenu", true, true},
        {Managed::Popup, &C::popup, "popup", "SKV3UIScreen_Popup", "Popup", false, true},
        {Managed::AudioPlayer, &C::audioPlayer, "audioPlayer", "SKV3UIScreen_AudioPlayer", "AudioPlayer", true, true},
        {Managed::Ads, &C::ads, "ads", "SKV3UIScreen_Ads", "Ads", false, true},
        {Managed::DesktopVersionUpdate, &C::desktopVersionUpdate, "desktopVersionUpdate",
         "SKV3UIScreen_DesktopVersionUpdate", "DesktopVersionUpdate", true, false},
        {Managed::Intro, &C::intro, "intro", "SKV3UIScreen_Intro", "Intro", true, false},
    }};
    return table;
}

// This is the name written into the history text and matched on reading, so after a change of
// className a text saved before no longer finds that screen.
std::string SKV3UIControl::QualifiedName(const ManagedInfo& info)
{
    return "Caelix.SKV3.UI.Screens." + std::string(info.className);
}

void SKV3UIControl::Init(SKV3Engine* e)
{
    engine = e;
    // Must follow the engine assignment, as the scale also reaches the view through the engine.
    SetManualUIScale(1.0f);
    screensList.clear();
    // Screens not set in the scene are left out. The list is complete before the first screen's
    // Init runs, so a screen may already look at it there.
    for (const ManagedInfo& info : ManagedTable())
        if (Screen* s = (this->*info.member).get()) screensList.emplace_back(s);
    for (const ScreenRef& s : screensList) s->Init(this);
    // The loading screen has no table row: it is not in the list, and the open and close tweens
    // here never touch it.
    if (Screen* l = loading.get()) l->Init(this);
}

SKV3UIControl::Screen* SKV3UIControl::screen() const
{
    return screenHistory.empty() ? nullptr : screenHistory.back().get();
}

bool SKV3UIControl::InHistory(const Screen* s) const
{
    return std::any_of(screenHistory.begin(), screenHistory.end(), [s](const ScreenRef& r) { return r.get() == s; });
}

const SKV3UIControl::ManagedInfo* SKV3UIControl::InfoOf(const Screen* s) const
{
    // Without this test a null argument would match the first member that is not set and return
    // its row.
    if (!s) return nullptr;
    for (const ManagedInfo& info : ManagedTable())
        if ((this->*info.member).get() == s) return &info;
    return nullptr;
}

void SKV3UIControl::SetScreen(Screen* s)
{
    if (!s || s == screen()) return;
    // A screen already in the history is returned to, not pushed again: with SceneView > Options >
    // OptionsVList, setting SceneView leaves just SceneView. So no screen stands in the history
    // twice.
    if (InHistory(s)) {
        while (screenHistory.back().get() != s) screenHistory.pop_back();
    } else {
        screenHistory.emplace_back(s);
    }
    // While the screens are hidden only the history moves; HideScreens(false) later opens whatever
    // is on top by then.
    if (hideScreens) return;
    // Goes through every listed screen and not just the previous one, so each screen but the new
    // one is told to close, whatever its state was.
    for (const ScreenRef& r : screensList) {
        Screen* m = r.get();
        if (!m) continue;
        if (m == s) {
            m->TweenOpen();
        } else {
            m->TweenClose();
        }
    }
}

void SKV3UIControl::SetScreenBack()
{
    if (screenHistory.size() <= 1) {
        Plat::Log::Info("cannot set screen back because there is no history");
        return;
    }
    // The entry below the top is in the history by definition, so SetScreen cuts back to it and
    // pushes nothing.
    SetScreen(screenHistory[screenHistory.size() - 2].get());
}

// The order of the tests decides who gets the key: first the explore menu, then the exit question,
// a popup that may not close, the intro, and last the plain step back.
void SKV3UIControl::CheckScreenBack()
{
    if (screenHistory.empty()) return;
    // The explore menu and its pages lie over the scene view inside one
    // screen: the key steps back through them before the history.
    if (auto* owner = dynamic_cast<Screens::ExploreMenuOwner*>(screen()); owner && owner->ExploreMenuBack()) return;
    if (screenHistory.size() == 1) {
        const ProjectSwitcher* edition = ProjectSwitcher::InstanceIfExists();
        if (edition && edition->disableExit) return;
        // The popup is pushed over the single screen, so the next back key finds two entries and
        // can step back from the question.
        SetPopup(Screens::PopupPreset::ExitApp);
        return;
    }
    Screens::SKV3UIScreen_Popup* p = popupScreen();
    // The key is used up here and the popup stays.
    if (p && screen() == p && p->disableClose) return;
    // The back key on the intro ends it as a tap does: going back alone
    // would leave it looping under the screen below, with no way out.
    if (Screen* top = screen(); top && top == intro.get()) {
        top->ActionClose();
        return;
    }
    SetScreenBack();
}

Screens::SKV3UIScreen_Popup* SKV3UIControl::popupScreen() const
{
    return dynamic_cast<Screens::SKV3UIScreen_Popup*>(popup.get());
}

void SKV3UIControl::SetPopup(Screens::PopupPreset preset)
{
    Screens::SKV3UIScreen_Popup* p = popupScreen();
    if (!p) {
        Plat::Log::Error("SKV3UIControl: no popup screen");
        return;
    }
    // The content is set before the screen opens. If the popup is already the current screen,
    // SetScreen returns at once and the new content simply takes the place of the old.
    p->SetPreset(preset);
    SetScreen(p);
}

void SKV3UIControl::SetPopupMessage(std::string_view message, bool closeable)
{
    Screens::SKV3UIScreen_Popup* p = popupScreen();
    if (!p) {
        Plat::Log::Error("SKV3UIControl: no popup screen");
        return;
    }
    p->ShowMessage(message, closeable);
    SetScreen(p);
}

void SKV3UIControl::SetPopupMessageWithActionOnClose(std::string_view message, std::function<void()> action)
{
    Screens::SKV3UIScreen_Popup* p = popupScreen();
    if (!p) {
        Plat::Log::Error("SKV3UIControl: no popup screen");
        return;
    }
    p->ShowMessageWithActionOnClose(message, std::move(action));
    SetScreen(p);
}

// Ids are compared exactly, case included. Null stands both for an unknown id and for a screen
// that is not set.
SKV3UIControl::Screen* SKV3UIControl::FindByScreenID(std::string_view id) const
{
    for (const ManagedInfo& info : ManagedTable())
        if (info.id == id) return (this->*info.member).get();
    return nullptr;
}

std::string SKV3UIControl::HistoryLog() const
{
    std::string out;
    for (const ScreenRef& r : screenHistory) {
        const ManagedInfo* info = InfoOf(r.get());
        if (!out.empty()) out += " > ";
        // Oldest first, for example "SceneView > Options"; an entry without a table row shows as
        // "?".
        out += info ? std::string(info->id) : std::string("?");
    }
    return out;
}

void SKV3UIControl::HideScreens(bool hide)
{
    // A repeated call does nothing, so the tweens are not started again. Only the current screen
    // is tweened, as SetScreen has already closed the others, and the history stays as it is.
    if (hide == hideScreens) return;
    hideScreens = hide;
    Screen* s = screen();
    if (!s) return;
    if (hide) {
        s->TweenClose();
    } else {
        s->TweenOpen();
    }
}

void SKV3UIControl::TweenFinish()
{
    for (const ScreenRef& r : screensList)
        if (Screen* m = r.get()) m->TweenFinish();
}

bool SKV3UIControl::CheckViewUpdateAllowedByUI() const
{
    // The view may also update when there is no current screen or it has no table row; only a
    // shown screen with blocksView stops it.
    if (hideScreens) return true;
    const ManagedInfo* info = InfoOf(screen());
    return !(info && info->blocksView);
}

void SKV3UIControl::SetManualUIScale(float scale)
{
    // The scale is stored even when the scaler or the view is not there, and each of them is
    // reached only if its whole chain is set.
    manualUIScale = scale;
    if (Caelix::UI::CanvasUtils* c = canvasUtils.get())
        if (Caelix::UI::CanvasUtils_Scaler* s = c->canvasScaler.get()) s->manualScale = scale;
    // The world texts (body names) scale with the interface.
    if (SKV3Engine* e = engine.get())
        if (View* v = e->view.get()) v->textUIScale = scale;
}

std::string SKV3UIControl::SerializeString() const
{
    std::string out;
    for (const ScreenRef& r : screenHistory) {
        const ManagedInfo* info = InfoOf(r.get());
        // Entries without the historyText flag are skipped: SceneView > MainMenu > Popup is
        // written as the first two. If nothing qualifies the text is empty, which
        // DeserializeString refuses.
        if (!info || !info->historyText) continue;
        if (!out.empty()) out += '|';
        out += QualifiedName(*info);
    }
    return out;
}

void SKV3UIControl::DeserializeString(std::string_view text)
{
    // An empty text is refused before the clear, so the present history survives it.
    if (text.empty()) {
        Plat::Log::Error("SKV3UIControl DeserializeString Error");
        return;
    }
    screenHistory.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no further bar, find gives npos and min turns it into the end of the text, so the
        // last name is read like the others.
        const std::size_t bar = std::min(text.find('|', start), text.size());
        const std::string_view name = text.substr(start, bar - start);
        for (const ManagedInfo& info : ManagedTable()) {
            Screen* s = (this->*info.member).get();
            // A name that is unknown, repeated or belongs to a screen not set here is passed over
            // without a log line; the rest keep their order.
            if (s && !InHistory(s) && QualifiedName(info) == name) {
                screenHistory.emplace_back(s);
                break;
            }
        }
        start = bar + 1;
    }
    // With no usable name the scene view becomes the only entry, so that there is a current screen
    // if it is set.
    if (screenHistory.empty() && sceneView) screenHistory.emplace_back(sceneView);
    Screen* top = screen();
    // The tweens are started here because SetScreen would return at once: the top entry is already
    // the current screen.
    for (const ScreenRef& r : screensList) {
        Screen* m = r.get();
        if (!m) continue;
        if (m == top) {
            m->TweenOpen();
        } else {
            m->TweenClose();
        }
    }
    // Ends the tweens just started, so that the restored state does not wait for them.
    TweenFinish();
}

void SKV3UIControl::Describe(Plat::FieldList& f)
{
    f.Add("engine", &SKV3UIControl::engine);
    f.Add("canvasUtils", &SKV3UIControl::canvasUtils);
    f.Add("canvasOffset", &SKV3UIControl::canvasOffset);
    f.Add("loading", &SKV3UIControl::loading);
    // The keys come from the table, so a new row brings its scene field with it. The list, the
    // history and the scale are not described here.
    for (const ManagedInfo& info : ManagedTable()) f.Add(std::string(info.field), info.member);
}

}  // namespace Caelix::SKV3::UI
