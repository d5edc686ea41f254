#pragma once
// The language list of the options-list screen: the data source of a
// recycled scroll list with one cell per language of the localisation
// service, sorted by name, the current one marked; a tap changes the
// language through the font package loader (FontBundleLoader). Each
// language is shown by its own name (the term "ui/language/ownName" of its
// own file; the service's name where it has none). The entries are rebuilt
// only when the number of languages changes; each opening binds the cells
// again and scrolls the current language to the middle. Main thread only.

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

namespace Caelix::SKV3::UI::Screens::Components::OptionsVList::SelectLanguage {

class LanguagesList;

class LanguageCell : public Plat::Behaviour {
public:
    struct LanguageData {
        // The language's name as the localisation service lists it.
        std::string name;
        // What the cell shows: the language's name in that language.
        std::string label;
        bool sel = false;
        std::function<void(LanguageData&)> triggerAction;
    };

    Plat::Ref<Plat::TextComponent> field;
    Plat::Ref<Caelix::UI::UIButton> button;

    // Builds the cell's face below its object (once).
    void Build();
    void OnClick();
    // Binds the entry `index` of `owner`'s list (none for null or -1); the
    // cell keeps the index, never a pointer into the entries, so a rebuilt
    // list is read as it is now.
    void Set(LanguagesList* owner, int index);
    // The bound entry; null when none is bound or it is gone.
    LanguageData* language() const;

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Plat::Ref<LanguagesList> owner_;
    int index_ = -1;
};

class LanguagesList : public Plat::Behaviour, public Plat::IRecycledListDataSource {
public:
    using LanguageData = LanguageCell::LanguageData;
    static constexpr float CellHeight = 72.0f;
    // The term each language file gives its own name under.
    static constexpr std::string_view TermOwnName = "ui/language/ownName";
    // A language's own name: the term of its own file (never the fallback
    // language's), else the localisation service's name for it.
    static std::string OwnName(const std::string& language);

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
    void OnEnable() override
    {
        pendingScrollPosition = true;
        pendingReload_ = true;
    }
    void LateUpdate() override { Refresh(); }

private:
    // The cells are bound again at the next refresh (after an opening).
    bool pendingReload_ = true;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::OptionsVList::SelectLanguage
