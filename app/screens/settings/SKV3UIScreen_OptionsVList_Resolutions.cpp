/*
 * Offers the display's full-screen sizes and a resizable window as entries of a recycled scroll
 * list, and switches the display on a tap. The first `Init` applies the stored choice; after that
 * each late update compares sizes, language and display state with what was last seen and repeats
 * only the steps whose input changed. A tap runs from the cell through `triggerAction` to
 * `DataAction` and `Apply`, which stores the choice only once the display has accepted the
 * request. The static functions work on the display and the preferences alone and need no list
 * object.
 */
#include "app/screens/settings/SKV3UIScreen_OptionsVList_Resolutions.h"

#include "app/screens/settings/SKV3UIScreen_OptionsVList.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/DisplayModes.h"
#include "platform/services/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <algorithm>

namespace Caelix::SKV3::UI::Screens::Components::OptionsVList::SelectResolution {

namespace Kit = Caelix::UI::Kit;
namespace Rows = Caelix::SKV3::UI::Screens::Components::Options::Rows;

namespace {

std::string SizeName(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

// ---- Cell --------------------------------------------------------------------------

void ResolutionCell::Build()
{
    // A set button means the face is built; calling again is harmless to it.
    if (button) return;
    Caelix::UI::UIButton* b = Rows::CellButton(sceneObject(), [this] { OnClick(); });
    field = Kit::LabelOf(b);
    button = b;
}

void ResolutionCell::OnClick()
{
    if (ResolutionData* d = data(); d && d->triggerAction) d->triggerAction(*d);
}

ResolutionCell::ResolutionData* ResolutionCell::data() const
{
    ResolutionsList* list = owner_.get();
    // The index is checked at each use, because a rebuild can leave a cell pointing past the end
    // of the entries.
    if (!list || index_ < 0 || index_ >= static_cast<int>(list->data.size())) return nullptr;
    return &list->data[static_cast<std::size_t>(index_)];
}

void ResolutionCell::Name()
{
    const ResolutionData* d = data();
    // An unbound cell keeps whatever name its object has.
    if (!d) return;
    sceneObject().name =
        d->windowed ? std::string("Cell_Windowed")
                    : "Cell_" + std::to_string(d->resolution.width) + "x" + std::to_string(d->resolution.height);
}

void ResolutionCell::Set(ResolutionsList* owner, int index)
{
    owner_ = owner;
    index_ = owner ? index : -1;
    Name();
}

void ResolutionCell::LateUpdate()
{
    const ResolutionData* d = data();
    if (!d) return;
    Rows::Select(button.get(), d->sel);
    if (Plat::TextComponent* f = field.get(); f && f->text() != d->name) f->text(d->name);
}

void ResolutionCell::OnEnable() { Name(); }

// Only the name changes here; owner and index stay, so `OnEnable` can restore the name from them.
void ResolutionCell::OnDisable() { sceneObject().name = "EmptyCell"; }

// ---- List --------------------------------------------------------------------------

void ResolutionsList::Init(SKV3UIControl* manager)
{
    if (initDone) return;
    initDone = true;
    ui = manager;
    // Inside the once-only part, so opening the screen again does not force the stored mode onto
    // the display.
    ApplySaved();
}

std::vector<Resolution> ResolutionsList::KeptResolutions()
{
    std::vector<Resolution> kept;
    const std::vector<Plat::DisplayModes::Mode>& modes = Plat::DisplayModes::Modes();
    // Walking backwards keeps, for a size listed with several refresh rates, the rate listed last.
    // Modes 1280x720 at 60, 1920x1080 at 60 and 1920x1080 at 144 give 1920x1080 at 144, then
    // 1280x720 at 60.
    for (auto it = modes.rbegin(); it != modes.rend(); ++it) {
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](const Resolution& r) {
            return r.width == it->width && r.height == it->height;
        });
        if (!seen) kept.push_back({it->width, it->height, it->refreshRate});
    }
    return kept;
}

bool ResolutionsList::Apply(int width, int height, bool fullScreen)
{
    // A refused request leaves the preferences alone, so the next start does not ask for a mode
    // that was turned down.
    if (!Plat::DisplayModes::Request(width, height, fullScreen)) return false;
    Plat::PlayerPrefs::SetInt(PrefWidth, width);
    Plat::PlayerPrefs::SetInt(PrefHeight, height);
    Plat::PlayerPrefs::SetInt(PrefFullscreen, fullScreen ? 1 : 0);
    Plat::PlayerPrefs::Save();
    return true;
}

void ResolutionsList::ApplySaved()
{
    // `Apply` writes the three keys together, so this one stands for them all: without it no
    // choice was made and the display is left as it is.
    if (!Plat::PlayerPrefs::HasKey(PrefFullscreen)) return;
    const bool fullScreen = Plat::PlayerPrefs::GetInt(PrefFullscreen, 0) == 1;
    const int width = Plat::PlayerPrefs::GetInt(PrefWidth, 0);
    const int height = Plat::PlayerPrefs::GetInt(PrefHeight, 0);
    // A missing width or height reads as 0, and the size test below then prevents a request for an
    // empty window.
    if (!fullScreen) {
        // The resizable window: left as the window opened, only a full
        // screen kept from before is left.
        if (Plat::DisplayModes::fullScreen() && width > 0 && height > 0)
            Plat::DisplayModes::Request(width, height, false);
        return;
    }
    // The stored size is checked against the modes of the present display, which may not be the
    // one it was chosen on.
    const std::vector<Resolution> kept = KeptResolutions();
    const bool offered = std::any_of(kept.begin(), kept.end(),
                                     [&](const Resolution& r) { return r.width == width && r.height == height; });
    if (!offered) {
        Plat::Log::Warning("The kept screen mode {} x {} is not offered by this display; the window stays", width,
                           height);
        return;
    }
    // Already in the stored state: asking again would be a needless mode switch.
    if (Plat::DisplayModes::fullScreen() && Plat::DisplayModes::width() == width &&
        Plat::DisplayModes::height() == height)
        return;
    // Goes to the display directly instead of through `Apply`, since the values are already
    // stored.
    Plat::DisplayModes::Request(width, height, true);
}

std::string ResolutionsList::CurrentName()
{
    if (!Plat::DisplayModes::fullScreen())
        return Plat::Localization::Instance().GetTranslation(std::string(TermResizableWindow));
    return SizeName(Plat::DisplayModes::width(), Plat::DisplayModes::height());
}

int ResolutionsList::CellCount(Plat::RecycledScrollList&) { return static_cast<int>(data.size()); }

float ResolutionsList::CellSize(Plat::RecycledScrollList&, int) { return CellHeight; }

Plat::RectTransform* ResolutionsList::CellView(Plat::RecycledScrollList& l, int dataIndex)
{
    Plat::RectTransform* view = l.DequeueCell();
    if (!view) return nullptr;
    auto* cell = view->GetComponent<ResolutionCell>();
    // Only a view without the component gets a new cell and face; a recycled one is just bound to
    // its new index.
    if (!cell) {
        cell = view->sceneObject().AddComponent<ResolutionCell>();
        cell->Build();
    }
    cell->Set(this, dataIndex);
    return view;
}

void ResolutionsList::Mark()
{
    // The refresh rate is left at 0, so sizes are compared by width and height; the whole-struct
    // comparison would fail against a mode with a real rate.
    currentResolution = {Plat::DisplayModes::width(), Plat::DisplayModes::height(), 0};
    currentFullscreen = Plat::DisplayModes::fullScreen();
    for (ResolutionData& d : data) {
        // A 1920x1080 window marks the window entry, not the full-screen entry of equal size. A
        // full-screen size that is not among the entries leaves none marked.
        d.sel = d.windowed ? !currentFullscreen
                           : currentFullscreen && d.resolution.width == currentResolution.width &&
                                 d.resolution.height == currentResolution.height;
    }
}

void ResolutionsList::Refresh()
{
    const std::vector<Resolution> kept = KeptResolutions();
    // The window entry makes the list one longer than the sizes: 5 sizes need 6 entries. With no
    // sizes there is no window entry either, and without the separate case 0 entries would be
    // compared with 1 and rebuilt at every refresh.
    const bool rebuild = kept.empty() ? !data.empty() : data.size() != kept.size() + 1;
    if (rebuild) {
        data.clear();
        dataWindowed = -1;
        if (!kept.empty()) {
            ResolutionData w;
            w.windowed = true;
            // The window entry carries the last kept size, which is the first one the display
            // lists; `DataAction` asks for it when leaving full screen.
            w.resolution = kept.back();
            w.triggerAction = [this](ResolutionData& e) { DataAction(e); };
            data.push_back(std::move(w));
            dataWindowed = 0;
        }
        for (const Resolution& r : kept) {
            ResolutionData d;
            d.name = SizeName(r.width, r.height);
            d.resolution = r;
            d.triggerAction = [this](ResolutionData& e) { DataAction(e); };
            data.push_back(std::move(d));
        }
        pendingReload_ = true;
        // These resets make the later steps of this same refresh run: the language step fills in
        // the window entry's name, left empty above, and `Mark` sets the marks on the new entries.
        currentResolution = {};
        currentLanguageCode.clear();
        markedVersion_ = ~0u;
        pendingScrollPosition = true;
    }
    if (pendingReload_ && list) {
        pendingReload_ = false;
        list->dataSource = this;
        if (!data.empty()) list->ReloadData();
    }
    const Plat::Localization& loc = Plat::Localization::Instance();
    // The empty test matters when the service's own code is empty: it would equal the cleared one,
    // and the window entry would stay without a name.
    if (currentLanguageCode != loc.CurrentLanguageCode() || currentLanguageCode.empty()) {
        currentLanguageCode = loc.CurrentLanguageCode();
        if (dataWindowed >= 0)
            data[static_cast<std::size_t>(dataWindowed)].name = loc.GetTranslation(std::string(TermResizableWindow));
    }
    // The request counter alone is not enough, since a window can be resized without any request;
    // the live state is compared as well.
    if (markedVersion_ != Plat::DisplayModes::requests() || currentFullscreen != Plat::DisplayModes::fullScreen() ||
        currentResolution.width != Plat::DisplayModes::width() ||
        currentResolution.height != Plat::DisplayModes::height()) {
        markedVersion_ = Plat::DisplayModes::requests();
        Mark();
    }
    // Runs after `Mark`, because the entry to scroll to is found by its mark.
    if (pendingScrollPosition) {
        pendingScrollPosition = false;
        const auto sel = std::find_if(data.begin(), data.end(), [](const ResolutionData& d) { return d.sel; });
        if (sel != data.end() && list) list->JumpToDataIndex(int(sel - data.begin()), 0.5f, 0.5f);
    }
}

void ResolutionsList::DataAction(ResolutionData& entry)
{
    // A copy: the entries may be rebuilt by what follows.
    const ResolutionData chosen = entry;
    const bool full = Plat::DisplayModes::fullScreen();
    if (chosen.windowed) {
        // Already a window: the screen stays open, as no change was made.
        if (!full) return;
        if (!Apply(chosen.resolution.width, chosen.resolution.height, false)) return;
    } else {
        // Only the same size in full screen counts as no change. Tapping 1920 x 1080 while in a
        // window of that size still switches to full screen.
        if (full && Plat::DisplayModes::width() == chosen.resolution.width &&
            Plat::DisplayModes::height() == chosen.resolution.height)
            return;
        if (!Apply(chosen.resolution.width, chosen.resolution.height, true)) return;
    }
    // Reached only after an accepted switch; a refused one leaves the list open for another
    // choice.
    if (SKV3UIControl* m = ui.get()) m->SetScreenBack();
}

}  // namespace Caelix::SKV3::UI::Screens::Components::OptionsVList::SelectResolution
