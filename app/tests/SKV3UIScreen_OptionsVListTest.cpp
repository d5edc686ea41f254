// The language list through the screen manager, over the font package
// loader with a Korean package (DejaVu Sans stands in for the face): the
// list is sorted and marks the current language; the current language goes
// back at once; a language whose fonts load shows the cancellable loading
// note until the switch, and a cancel keeps the old language.

#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList_Languages.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/gfx/Screen.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/storage/FileIO.h"
#include "platform/text/FontChain.h"
#include "platform/text/TextComponent.h"
#include "startup/base/BundleLoader.h"
#include "startup/base/FontBundleLoader.h"
#include "startup/base/StartupBaseComponents.h"
#include "startup/content/tests/ContentTestKit.h"
#include "testing/TestHost.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace Caelix::SKV3::UI {
namespace {

using Screens::SKV3UIScreen;
using Screens::SKV3UIScreen_OptionsVList;
using BSource = BundleLoader::BundleSource::Source;
using Screens::Components::OptionsVList::SelectLanguage::LanguagesList;

std::vector<std::uint8_t> FontPackage()
{
    const auto path = Plat::FontChain::SystemFontFolder() / "truetype" / "dejavu" / "DejaVuSans.ttf";
    auto bytes = Plat::FileIO::ReadBytes(path);
    Plat::ContentPackageWriter w;
    w.Add("Face", Plat::PackageAssetType::Font, "face.ttf", bytes ? *bytes : std::vector<std::uint8_t>{});
    return w.ToBytes();
}

class LanguageList : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(Plat::FontChain::SystemFontFolder() / "truetype" / "dejavu" / "DejaVuSans.ttf"))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        ContentTestKit::WriteFile(packed.path() / "Fonts/linux_korean-unbom.bundle", FontPackage());
        Plat::Localization& loc = Plat::Localization::Instance();
        loc.Clear();
        Plat::Localization::Source terms;
        terms.name = "test";
        // Not in name order; each names itself in its own words, English
        // does not.
        const std::pair<const char*, const char*> languages[] = {
            {"Persian", "فارسی"}, {"English", ""}, {"Korean", "한국어"}, {"Chinese", "中文"}, {"German", "Deutsch"}};
        for (const auto& [name, own] : languages) {
            Plat::Localization::Language l{name, "", {}};
            if (*own) l.terms.emplace(std::string(LanguagesList::TermOwnName), own);
            terms.languages.push_back(std::move(l));
        }
        loc.AddSource(std::move(terms));
        loc.CurrentLanguage("English");
        RegisterStartupBaseComponents(host.registry());
        RegisterStartupBaseTemplates(host.templates());
        BundleLoader::Instance()->loadQueueManage = BundleLoader::LoadQueueManage::LoadImmediate;
        FontBundleLoader* fonts = FontBundleLoader::Instance();
        ASSERT_NE(fonts, nullptr);
        fonts->bundleSources.clear();
        fonts->bundleSources.emplace_back("Fonts/linux_korean-unbom.bundle", 2000000, BSource::StreamingAssets);

        Plat::Screen::SetResolution(1920, 1080);
        Plat::SceneObject* canvas = host.CreatePath("Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        canvas->AddComponent<Plat::Canvas>();
        ui = canvas->AddComponent<SKV3UIControl>();
        Plat::SceneObject* from = host.CreatePath("Canvas/Options");
        from->AddComponent<Plat::RectTransform>();
        ui->options = from->AddComponent<SKV3UIScreen>();
        Plat::SceneObject* o = host.CreatePath("Canvas/OptionsVList");
        o->AddComponent<Plat::RectTransform>();
        screen = o->AddComponent<SKV3UIScreen_OptionsVList>();
        ui->optionsVList = screen;
        if (withPopup) {
            Plat::SceneObject* p = host.CreatePath("Canvas/Popup");
            p->AddComponent<Plat::RectTransform>();
            ui->popup = p->AddComponent<Screens::SKV3UIScreen_Popup>();
        }
        ui->Init(nullptr);
        ui->SetScreen(SKV3UIControl::Managed::Options);
        screen->SetContent(SKV3UIScreen_OptionsVList::ContentType::SelectLanguage);
        ui->SetScreen(screen);
        host.Step();
        list = screen->contentSelectLanguage;
    }
    void TearDown() override
    {
        Plat::Localization::Instance().Clear();
        Plat::Screen::Reset();
    }
    template <class F>
    void StepUntil(F done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    Screens::Components::OptionsVList::SelectLanguage::LanguageCell::LanguageData& Entry(std::string_view name)
    {
        for (auto& d : list->data)
            if (d.name == name) return d;
        ADD_FAILURE() << name;
        return list->data.front();
    }

    // The cell of a language in the open list, once the list has bound it
    // (a frame after an opening, which binds the cells again).
    Plat::SceneObject* Cell(const std::string& name)
    {
        host.Step();
        Plat::SceneObject* cell = nullptr;
        StepUntil([&] { return (cell = list->sceneObject().Find("Content/Cell_" + name)) != nullptr; });
        return cell;
    }

    // The scene has the popup screen (the font wait is its cancellable
    // loading popup); without it the list shows a note of its own.
    bool withPopup = false;
    ContentTestKit::PackedRoot packed;
    Plat::Testing::TestHost host;
    SKV3UIControl* ui = nullptr;
    SKV3UIScreen_OptionsVList* screen = nullptr;
    Screens::Components::OptionsVList::SelectLanguage::LanguagesList* list = nullptr;
};

TEST_F(LanguageList, EntriesAreSortedAndTheCurrentOneIsMarkedInItsCell)
{
    std::vector<std::string> names;
    for (const auto& d : list->data) names.push_back(d.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Chinese", "English", "German", "Korean", "Persian"}));
    EXPECT_TRUE(Entry("English").sel);
    EXPECT_FALSE(Entry("German").sel);
    EXPECT_EQ(screen->GetSubScreenID(), "SelectLanguage");
    Plat::Canvas::ForceUpdateCanvases();
    list->list->ReloadData();
    list->list->Refresh();
    host.Step();
    Plat::SceneObject* cell = list->sceneObject().Find("Content/Cell_English");
    ASSERT_NE(cell, nullptr);
    auto* button = cell->GetComponentInChildren<Caelix::UI::UIButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->sel().v());
}

TEST_F(LanguageList, TheCurrentLanguageReturnsAtOnceWithoutTheLoadingNote)
{
    Entry("English").triggerAction(Entry("English"));
    EXPECT_FALSE(screen->loadingShown());
    EXPECT_EQ(ui->screen(), ui->options.get());
    // A language without a font package switches at once too.
    ui->SetScreen(screen);
    Entry("German").triggerAction(Entry("German"));
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "German");
    EXPECT_EQ(ui->screen(), ui->options.get());
}

TEST_F(LanguageList, AFontToLoadShowsTheNoteUntilTheSwitchAndACancelKeepsTheLanguage)
{
    Entry("Korean").triggerAction(Entry("Korean"));
    EXPECT_TRUE(screen->loadingShown());
    EXPECT_EQ(ui->screen(), screen);
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "English");
    StepUntil([&] { return !screen->loadingShown(); });
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "Korean");
    EXPECT_EQ(ui->screen(), ui->options.get());
    host.Step();
    EXPECT_TRUE(Entry("Korean").sel);

    // Back to English (no package: at once), then Korean cancelled.
    ui->SetScreen(screen);
    Entry("English").triggerAction(Entry("English"));
    ui->SetScreen(screen);
    host.Step();
    Entry("Korean").triggerAction(Entry("Korean"));
    if (screen->loadingShown()) {
        Plat::SceneObject* cancel = screen->sceneObject().Find("LoadingWithCancel/LoadingPanel/buttonCancel");
        ASSERT_NE(cancel, nullptr);
        cancel->GetComponent<Caelix::UI::UIButton>()->ClickTrigger();
        EXPECT_FALSE(screen->loadingShown());
        EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "English");
        EXPECT_TRUE(Entry("English").sel);
    }
    EXPECT_EQ(ui->screen(), ui->options.get());
}

class LanguageListWithPopup : public LanguageList {
protected:
    LanguageListWithPopup() { withPopup = true; }
};

TEST_F(LanguageListWithPopup, TheFontWaitIsThePopupsCancellableLoadingWhichTheBackKeyCannotClose)
{
    Screens::SKV3UIScreen_Popup* popup = ui->popupScreen();
    ASSERT_NE(popup, nullptr);
    Entry("Korean").triggerAction(Entry("Korean"));
    ASSERT_TRUE(screen->loadingShown());
    EXPECT_EQ(ui->screen(), ui->popup.get());
    EXPECT_EQ(popup->preset, Screens::PopupPreset::LoadingWithCancel);
    EXPECT_FALSE(screen->sceneObject().Find("LoadingWithCancel")->activeSelf()) << "no note of the list's own";
    // The back key does not close it.
    popup->ActionClose();
    EXPECT_EQ(ui->screen(), ui->popup.get());
    StepUntil([&] { return !screen->loadingShown(); });
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "Korean");
    EXPECT_EQ(ui->screen(), ui->options.get()) << "the popup and the list closed";

    // A cancel on the popup's button keeps the language.
    ui->SetScreen(screen);
    Entry("English").triggerAction(Entry("English"));
    ui->SetScreen(screen);
    host.Step();
    Entry("Korean").triggerAction(Entry("Korean"));
    if (screen->loadingShown()) {
        ASSERT_NE(popup->contentLoadingWithCancel, nullptr);
        popup->contentLoadingWithCancel->buttonCancel->ClickTrigger();
        EXPECT_FALSE(screen->loadingShown());
        EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "English");
    }
    EXPECT_EQ(ui->screen(), ui->options.get());
}

// Three switches in a row, each by a tap on the language's cell after the
// list was closed and opened again: each one takes, and the reopened list
// marks the new language alone. Each cell shows the language's own name.
TEST_F(LanguageList, EveryOpeningSwitchesAgainAndMarksTheNewLanguageInItsOwnName)
{
    const std::pair<const char*, const char*> switches[] = {
        {"German", "Deutsch"}, {"Persian", "فارسی"}, {"Chinese", "中文"}};
    std::string before = "English";
    for (const auto& [name, own] : switches) {
        SCOPED_TRACE(name);
        ui->SetScreen(screen);
        Plat::SceneObject* cell = Cell(name);
        ASSERT_NE(cell, nullptr);
        auto* button = cell->GetComponentInChildren<Caelix::UI::UIButton>();
        ASSERT_NE(button, nullptr);
        host.Step();
        auto* label = cell->GetComponentInChildren<Plat::TextComponent>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), own);
        button->ClickTrigger();
        EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), name);
        EXPECT_EQ(ui->screen(), ui->options.get());
        // Closed (its cells disabled), then opened again.
        StepUntil([&] { return !screen->sceneObject().activeSelf(); });
        ASSERT_FALSE(screen->sceneObject().activeSelf());
        ui->SetScreen(screen);
        Plat::SceneObject* now = Cell(name);
        Plat::SceneObject* old = Cell(before);
        ASSERT_NE(now, nullptr);
        ASSERT_NE(old, nullptr);
        host.Step();
        EXPECT_TRUE(now->GetComponentInChildren<Caelix::UI::UIButton>()->sel().v());
        EXPECT_FALSE(old->GetComponentInChildren<Caelix::UI::UIButton>()->sel().v());
        ui->SetScreen(SKV3UIControl::Managed::Options);
        StepUntil([&] { return !screen->sceneObject().activeSelf(); });
        before = name;
    }
    // A language without its own name keeps the service's.
    EXPECT_EQ(Entry("English").label, "English");
}

}  // namespace
}  // namespace Caelix::SKV3::UI
