#pragma once
// The language list of the options-list screen: the data source of a
// recycled scroll list with one cell per language of the localisation
// service, sorted by name, the current one marked; a tap changes the
// language through the font package loader (FontBundleLoader). The list is
// rebuilt only when the number of languages changes; each opening scrolls
// the current language to the middle. Main thread only.

#include "platform/canvas/RecycledScrollList.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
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

namespace Caelix::SKV3::UI::Screens::Components::OptionsVList::SelectLanguage {

class LanguagesList;

class LanguageCell : public Plat::Behaviour {
public:
    struct LanguageData {
        std::string name;
        bool sel = false;
        std::function<void(LanguageData&)> triggerAction;
    };

    Plat::TextComponent* field = nullptr;
    LanguageData* language = nullptr;
    Caelix::UI::UIButton* button = nullptr;

    // Builds the cell's face below its object (once).
    void Build();
    void OnClick();
    void Set(LanguageData* entry);

protected:
    void LateUpdate() override;
    void OnDisable() override;
};

class LanguagesList : public Plat::Behaviour, public Plat::IRecycledListDataSource {
public:
    using LanguageData = LanguageCell::LanguageData;
    static constexpr float CellHeight = 72.0f;

    Plat::Ref<SKV3UIControl> ui;
    bool initDone = false;
    Plat::RecycledScrollList* list = nullptr;
    std::vector<LanguageData> data;
    std::string currentLanguageCode;
    bool pendingScrollPosition = true;
    // The screen the list belongs to.
    SKV3UIScreen_OptionsVList* screen = nullptr;

    void Init(SKV3UIControl* manager);
    void Refresh();
    void DataAction(LanguageData& entry);
    void OnLoadFinish();
    // Step 2 of the refresh: the selection marks for the current language.
    void UpdateSelection();

    int CellCount(Plat::RecycledScrollList& list) override;
    float CellSize(Plat::RecycledScrollList& list, int dataIndex) override;
    Plat::RectTransform* CellView(Plat::RecycledScrollList& list, int dataIndex) override;

protected:
    void OnEnable() override { pendingScrollPosition = true; }
    void LateUpdate() override { Refresh(); }
};

}  // namespace Caelix::SKV3::UI::Screens::Components::OptionsVList::SelectLanguage
