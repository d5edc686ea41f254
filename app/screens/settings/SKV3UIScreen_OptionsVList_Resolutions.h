#pragma once
// The screen-mode list of the options-list screen: the data source of a
// recycled scroll list with a resizable-window entry first and then one
// entry per size the display offers (Plat::DisplayModes, from the smallest
// up, each size once whatever its refresh rates); the entry of the current
// state is marked: the window while not full screen, else the full-screen
// size. A tap switches the display through the window host and goes back
// to the settings; the choice is kept in the preference store and applied
// again at the next start (ApplySaved). The entries are rebuilt only when
// the number of sizes changes. Main thread only.

#include "platform/canvas/RecycledScrollList.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class TextComponent;
}

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens {
class SKV3UIScreen_OptionsVList;
}

namespace Caelix::SKV3::UI::Screens::Components::OptionsVList::SelectResolution {

class ResolutionsList;

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const Resolution&) const = default;
};

class ResolutionCell : public Plat::Behaviour {
public:
    struct ResolutionData {
        std::string name;
        Resolution resolution;
        // The resizable-window entry.
        bool windowed = false;
        bool sel = false;
        std::function<void(ResolutionData&)> triggerAction;
    };

    Plat::Ref<Plat::TextComponent> field;
    Plat::Ref<Caelix::UI::UIButton> button;

    // Builds the cell's face below its object (once).
    void Build();
    void OnClick();
    // Binds the entry `index` of `owner`'s list (none for null or -1) and
    // names the cell's object "Cell_Windowed" or "Cell_<width>x<height>".
    void Set(ResolutionsList* owner, int index);
    // The bound entry; null when none is bound or it is gone.
    ResolutionData* data() const;

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Name();
    Plat::Ref<ResolutionsList> owner_;
    int index_ = -1;
};

class ResolutionsList : public Plat::Behaviour, public Plat::IRecycledListDataSource {
public:
    using ResolutionData = ResolutionCell::ResolutionData;
    static constexpr float CellHeight = 72.0f;
    static constexpr std::string_view TermResizableWindow = "ui/options/system/resolution/resizableWindow";
    // The preference keys of the last choice: its size and whether it is
    // full screen (1) or the resizable window (0).
    static constexpr std::string_view PrefWidth = "DesktopResolutionWidth";
    static constexpr std::string_view PrefHeight = "DesktopResolutionHeight";
    static constexpr std::string_view PrefFullscreen = "DesktopResolutionFullscreen";

    Plat::Ref<SKV3UIControl> ui;
    bool initDone = false;
    Plat::RecycledScrollList* list = nullptr;
    Resolution currentResolution;
    bool currentFullscreen = false;
    std::string currentLanguageCode;
    std::vector<ResolutionData> data;
    // The resizable-window entry's index in `data` (0 once built, -1 before).
    int dataWindowed = -1;
    bool pendingScrollPosition = true;
    SKV3UIScreen_OptionsVList* screen = nullptr;

    void Init(SKV3UIControl* manager);
    void Refresh();
    void DataAction(ResolutionData& entry);

    // The sizes of the display's modes from the last listed to the first,
    // each width and height once (the first met).
    static std::vector<Resolution> KeptResolutions();
    // Switches the display and keeps the choice; false when refused.
    static bool Apply(int width, int height, bool fullScreen);
    // The kept choice, applied when it differs from the display's state;
    // a kept size the display does not offer full screen is logged and left.
    static void ApplySaved();
    // The text of the current state: the resizable window, or the size.
    static std::string CurrentName();

    int CellCount(Plat::RecycledScrollList& list) override;
    float CellSize(Plat::RecycledScrollList& list, int dataIndex) override;
    Plat::RectTransform* CellView(Plat::RecycledScrollList& list, int dataIndex) override;

protected:
    void OnEnable() override
    {
        pendingScrollPosition = true;
        pendingReload_ = true;
        markedVersion_ = ~0u;
    }
    void LateUpdate() override { Refresh(); }

private:
    void Mark();
    bool pendingReload_ = true;
    unsigned markedVersion_ = ~0u;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::OptionsVList::SelectResolution
