/*
 * Turns the localisation service's languages into the entries of a recycled scroll list and
 * switches the language on a tap. The list refreshes itself in each late update: it rebuilds the
 * entries if needed, reloads the cells, brings the marks up to date and scrolls, in that order.
 * Cells hold only an index back into the entries and read their label and mark from there in their
 * own late update. A tap runs from the cell through the entry's `triggerAction` to `DataAction`,
 * which starts the font loader; `OnLoadFinish` then closes the loading display and leaves the
 * screen. Without a font loader both steps run in one go.
 */
#include "app/screens/settings/SKV3UIScreen_OptionsVList_Languages.h"

#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "startup/base/FontBundleLoader.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <algorithm>

namespace Caelix::SKV3::UI::Screens::Components::OptionsVList::SelectLanguage {

namespace Kit = Caelix::UI::Kit;
namespace Rows = Caelix::SKV3::UI::Screens::Components::Options::Rows;

namespace {

// The number of language names of every source, each name once, counted
// without building the list.
std::size_t CountLanguages(const Plat::Localization& loc)
{
    std::size_t n = 0;
    const auto& sources = loc.Sources();
    for (std::size_t s = 0; s < sources.size(); ++s) {
        for (std::size_t l = 0; l < sources[s].languages.size(); ++l) {
            const std::string& name = sources[s].languages[l].name;
            bool seen = false;
            // A name counts only where it is first met: earlier sources are searched whole, its
            // own source only up to the entry itself. {English, German} and {German, French} give
            // 3.
            for (std::size_t ps = 0; ps <= s && !seen; ++ps) {
                const std::size_t end = ps == s ? l : sources[ps].languages.size();
                for (std::size_t pl = 0; pl < end && !seen; ++pl) seen = sources[ps].languages[pl].name == name;
            }
            if (!seen) ++n;
        }
    }
    return n;
}

// Takes the first non-empty own-name term in source order. A source that lists the language
// without the term is passed over, so a later one can still supply it; a language no source lists
// gets its own `name` back.
std::string OwnNameIn(const Plat::Localization& loc, const std::string& name)
{
    for (const Plat::Localization::Source& source : loc.Sources())
        for (const Plat::Localization::Language& l : source.languages) {
            if (l.name != name) continue;
            if (auto it = l.terms.find(LanguagesList::TermOwnName); it != l.terms.end() && !it->second.empty())
                return it->second;
        }
    return name;
}

// The registry is asked first, so `Instance()` is reached only where the loader's template is
// registered. Callers take null as "no font packages".
FontBundleLoader::AutoUpdater* Fonts()
{
    if (!Plat::TemplateRegistry::Global().Has(FontBundleLoader::singletonTemplate)) return nullptr;
    FontBundleLoader* loader = FontBundleLoader::Instance();
    return loader ? loader->autoUpdater() : nullptr;
}

}  // namespace

std::string LanguagesList::OwnName(const std::string& language)
{
    return OwnNameIn(Plat::Localization::Instance(), language);
}

// ---- Cell --------------------------------------------------------------------------

void LanguageCell::Build()
{
    // The button doubles as the mark that the face exists, so a second call adds nothing.
    if (button) return;
    Caelix::UI::UIButton* b = Rows::CellButton(sceneObject(), [this] { OnClick(); });
    field = Kit::LabelOf(b);
    button = b;
}

void LanguageCell::OnClick()
{
    if (LanguageData* l = language(); l && l->triggerAction) l->triggerAction(*l);
}

LanguageCell::LanguageData* LanguageCell::language() const
{
    // The range is checked against the entries as they are now: with index 5 and a list rebuilt to
    // 4 entries the cell counts as unbound, and taps and updates do nothing.
    LanguagesList* list = owner_.get();
    if (!list || index_ < 0 || index_ >= static_cast<int>(list->data.size())) return nullptr;
    return &list->data[static_cast<std::size_t>(index_)];
}

void LanguageCell::Set(LanguagesList* owner, int index)
{
    owner_ = owner;
    index_ = owner ? index : -1;
    // Binding names the object too, so the name follows a new index without waiting for
    // `OnEnable`.
    if (LanguageData* l = language()) sceneObject().name = "Cell_" + l->name;
}

void LanguageCell::LateUpdate()
{
    LanguageData* l = language();
    if (!l) return;
    // Mark and label are pulled from the entry at every update, so the list only has to change its
    // entries. The text is written only when it differs.
    Rows::Select(button.get(), l->sel);
    if (Plat::TextComponent* f = field.get(); f && f->text() != l->label) f->text(l->label);
}

void LanguageCell::OnEnable()
{
    if (LanguageData* l = language()) sceneObject().name = "Cell_" + l->name;
}

void LanguageCell::OnDisable() { sceneObject().name = "EmptyCell"; }

// ---- List --------------------------------------------------------------------------

void LanguagesList::Init(SKV3UIControl* manager)
{
    // Only the first call counts; a manager passed later is ignored.
    if (initDone) return;
    initDone = true;
    ui = manager;
}

int LanguagesList::CellCount(Plat::RecycledScrollList&) { return static_cast<int>(data.size()); }

float LanguagesList::CellSize(Plat::RecycledScrollList&, int) { return CellHeight; }

Plat::RectTransform* LanguagesList::CellView(Plat::RecycledScrollList& l, int dataIndex)
{
    Plat::RectTransform* view = l.DequeueCell();
    if (!view) return nullptr;
    // A recycled view keeps its component and face, but also its former index, so `Set` must run
    // for old and new cells alike.
    auto* cell = view->GetComponent<LanguageCell>();
    if (!cell) {
        cell = view->sceneObject().AddComponent<LanguageCell>();
        cell->Build();
    }
    cell->Set(this, dataIndex);
    return view;
}

void LanguagesList::UpdateSelection()
{
    const Plat::Localization& loc = Plat::Localization::Instance();
    currentLanguageCode = loc.CurrentLanguageCode();
    // Entries are matched by the service's name, never by the label shown.
    for (LanguageData& d : data) d.sel = d.name == loc.CurrentLanguage();
}

void LanguagesList::Refresh()
{
    const Plat::Localization& loc = Plat::Localization::Instance();
    // This runs at every refresh, so the names are fetched and sorted only when the count differs.
    // The count has to agree with the length of `GetAllLanguages()`, or the entries would be
    // rebuilt each time.
    if (CountLanguages(loc) != data.size()) {
        std::vector<std::string> names = loc.GetAllLanguages();
        std::sort(names.begin(), names.end());
        data.clear();
        for (std::string& n : names) {
            LanguageData d;
            // The label is looked up before `n` is moved from; the other way round the lookup
            // would get a moved-from string.
            d.label = OwnNameIn(loc, n);
            d.name = std::move(n);
            d.triggerAction = [this](LanguageData& e) { DataAction(e); };
            data.push_back(std::move(d));
        }
        pendingReload_ = true;
        currentLanguageCode.clear();
        // Any language differs from the empty mark.
        UpdateSelection();
        pendingScrollPosition = true;
    }
    // After a rebuild and at each opening the visible cells are bound again:
    // the list may have recycled them meanwhile.
    if (pendingReload_ && list) {
        // The flag waits until a list is assigned, so entries built before that still reach it.
        pendingReload_ = false;
        list->dataSource = this;
        if (!data.empty()) list->ReloadData();
    }
    // Catches a language change made anywhere else, without a rebuild.
    if (currentLanguageCode != loc.CurrentLanguageCode()) UpdateSelection();
    if (pendingScrollPosition) {
        // Comes last because it needs the marks set above. The flag is cleared even if no entry is
        // marked, so there is one attempt per opening or rebuild.
        pendingScrollPosition = false;
        const auto sel = std::find_if(data.begin(), data.end(), [](const LanguageData& d) { return d.sel; });
        if (sel != data.end() && list) list->JumpToDataIndex(int(sel - data.begin()), 0.5f, 0.5f);
    }
}

void LanguagesList::DataAction(LanguageData& entry)
{
    FontBundleLoader::AutoUpdater* fonts = Fonts();
    if (!fonts) {
        // No font packages: the language switches at once.
        Plat::Localization::Instance().CurrentLanguage(entry.name);
        OnLoadFinish();
        return;
    }
    // Removing before adding keeps the handler attached once when a second language is tapped
    // during a load; otherwise one finish would run it twice.
    fonts->onFinish -= {this, &LanguagesList::OnLoadFinish};
    fonts->onFinish += {this, &LanguagesList::OnLoadFinish};
    // A copy: the entries may be rebuilt while the fonts load.
    const std::string name = entry.name;
    // The handler is attached before this call, so a finish raised within the call is not missed.
    fonts->PreloadAndChange(name);
    // A load that is already finished here must not bring up the loading display, as no later
    // finish would hide it.
    if (!fonts->loadFinished() && screen) {
        // The cancel action holds a `Ref` and checks it, as it may be pressed after the updater is
        // gone.
        Plat::Ref<FontBundleLoader::AutoUpdater> f(fonts);
        screen->ShowLoadingWithCancel([f] {
            if (FontBundleLoader::AutoUpdater* u = f.get()) u->CancelPreload();
        });
    }
}

void LanguagesList::OnLoadFinish()
{
    FontBundleLoader::AutoUpdater* fonts = Fonts();
    // Detached at once, so that a later load started elsewhere does not run this screen's way
    // back.
    if (fonts) fonts->onFinish -= {this, &LanguagesList::OnLoadFinish};
    if (screen) screen->HideLoading();
    // If the loader reports that the load did not finish, the marks are left to the next refresh.
    if (!fonts || fonts->loadFinished()) UpdateSelection();
    SKV3UIControl* m = ui.get();
    if (!m || !screen) return;
    // The content is chosen before the screen is set, and the screen is set before going back, so
    // that the step back starts from this screen.
    screen->SetContent(SKV3UIScreen_OptionsVList::ContentType::SelectLanguage);
    m->SetScreen(screen);
    m->SetScreenBack();
}

}  // namespace Caelix::SKV3::UI::Screens::Components::OptionsVList::SelectLanguage
