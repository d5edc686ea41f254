// Every language the program offers reads as one language: each interface
// term of the English file ("ui/", "basics/", the kinds of objects, the
// interior layers and their depths) has a text of the language's own in
// one of the term sources the program loads (the authored files, the
// calendar words from CLDR, the object names from Debian's catalogues); the
// object names the catalogues give reach the lookups; and the texts drawn
// on the scene view, the settings screen and the time screens after a
// language switch are none of the English interface texts (outside the
// words a language writes the same way, as "OK" or "km"). The encyclopedia
// texts may stay English (they fall back) and are not checked; the labels
// of its tables are.

#include "app/screens/timeplace/CitiesList.h"
#include "app/shell/SKV3UIControl.h"
#include "app/screens/timeplace/SKV3UIScreen_Geo.h"
#include "apps/caelix/tests/MainSceneFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "startup/Preloader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using M = SKV3::UI::SKV3UIControl::Managed;

nlohmann::json ReadJson(const std::string& path)
{
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The terms of the English file a screen shows as interface words (the
// object names, the encyclopedia and the long texts are others).
bool IsInterfaceTerm(const std::string& term)
{
    for (const char* prefix : {"ui/", "basics/", "objects/types/", "sky/", "interior/"}) {
        if (term.rfind(prefix, 0) == 0) return term.find("/text/") == std::string::npos;
    }
    return term == "objects/list/solarSystem" || term == "objects/list/sun" ||
           (term.rfind("objects/list/planets/", 0) == 0 && term.ends_with("_moonName"));
}

// The labels of the encyclopedia's tables and its note on a missing page
// (the encyclopedia's own texts may stay English).
bool IsEncyclopediaLabel(const std::string& term)
{
    for (const char* prefix : {"ui/", "enc_planet_params/", "enc_messier_params/", "enc_star_params/"}) {
        if (term.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

void Flatten(const nlohmann::json& node, const std::string& prefix, std::map<std::string, std::string>& out)
{
    for (const auto& [key, value] : node.items()) {
        if (value.is_object())
            Flatten(value, prefix + key + "/", out);
        else if (value.is_string())
            out[prefix + key] = value.get<std::string>();
    }
}

std::map<std::string, std::string> EnglishInterfaceTerms()
{
    std::map<std::string, std::string> out;
    std::map<std::string, std::string> all;
    Flatten(ReadJson(std::string(CAELIX_SOURCE_DIR) + "/content/terms/en.json"), "", all);
    for (const auto& [term, text] : all) {
        if (IsInterfaceTerm(term)) out[term] = text;
    }
    all.clear();
    Flatten(ReadJson(std::string(CAELIX_SOURCE_DIR) + "/content/terms/encyclopedia/en.json"), "", all);
    for (const auto& [term, text] : all) {
        if (IsEncyclopediaLabel(term)) out[term] = text;
    }
    return out;
}

std::vector<std::string> OtherLanguages()
{
    std::vector<std::string> out;
    const nlohmann::json index = ReadJson(std::string(CAELIX_SOURCE_DIR) + "/content/terms/languages.json");
    if (!index.is_object() || !index.contains("languages")) return out;
    for (const nlohmann::json& l : index["languages"]) {
        const std::string name = l.value("name", "");
        if (!name.empty() && name != "English") out.push_back(name);
    }
    return out;
}

// The language's own text of a term in any source (no fallback), or null.
const std::string* OwnText(const std::string& language, const std::string& term)
{
    for (const Plat::Localization::Source& source : Plat::Localization::Instance().Sources()) {
        for (const Plat::Localization::Language& l : source.languages) {
            if (l.name != language) continue;
            const auto it = l.terms.find(term);
            if (it != l.terms.end() && !it->second.empty()) return &it->second;
        }
    }
    return nullptr;
}

// The English interface texts a language does not write the same way, with
// their terms.
std::map<std::string, std::string> ForeignWords(const std::map<std::string, std::string>& english,
                                                const std::string& language)
{
    std::map<std::string, std::string> foreign;
    for (const auto& [term, text] : english) {
        const std::string* own = OwnText(language, term);
        if (text.size() > 1 && (!own || *own != text)) foreign.emplace(text, term);
    }
    return foreign;
}

// The active texts of the scene that are English interface words of
// `foreign`, one line each; empty when none.
std::string EnglishTextsDrawn(Plat::Scene& scene, const std::map<std::string, std::string>& foreign)
{
    std::vector<Plat::TextComponent*> texts;
    scene.FindObjectsOfType(texts);
    std::string drawn;
    for (Plat::TextComponent* t : texts) {
        if (!t->sceneObject().activeInHierarchy() || t->text().empty()) continue;
        const auto it = foreign.find(t->text());
        if (it != foreign.end())
            drawn += "  [" + t->sceneObject().name + "] \"" + t->text() + "\" (" + it->second + ")\n";
    }
    return drawn;
}

class LanguagesComplete : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        Plat::Localization::Instance().Clear();
    }
    void TearDown() override
    {
        Plat::Localization::Instance().CurrentLanguage("English");
        MainSceneTest::TearDown();
    }
};

TEST_F(LanguagesComplete, EveryInterfaceTermOfTheEnglishFileHasATextInEveryLanguage)
{
    ASSERT_TRUE(LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content"));
    const std::map<std::string, std::string> english = EnglishInterfaceTerms();
    ASSERT_GT(english.size(), 300u);
    const std::vector<std::string> languages = OtherLanguages();
    ASSERT_EQ(languages.size(), 4u);
    for (const std::string& language : languages) {
        std::string missing;
        int count = 0;
        for (const auto& [term, text] : english) {
            if (OwnText(language, term)) continue;
            missing += "  " + term + " (\"" + text + "\")\n";
            ++count;
        }
        EXPECT_EQ(count, 0) << language << " lacks these interface terms:\n" << missing;
    }
    // The calendar words come from CLDR through ICU.
    if (Plat::PackedData::Exists("Terms/languages.json")) {
        EXPECT_EQ(Plat::Localization::Instance().GetTranslation("basics/monthn/array0", "German"), "Januar");
        EXPECT_EQ(Plat::Localization::Instance().GetTranslation("basics/dayn/array1", "German"), "Montag");
    }
}

TEST_F(LanguagesComplete, ObjectNamesComeFromTheCataloguesAndTheRestStayEnglish)
{
    if (!Plat::PackedData::Exists("ObjectNames/languages.json"))
        GTEST_SKIP() << "no object names (stellarium-data, kstars-data: tools/objectnames)";
    ASSERT_TRUE(LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content"));
    const Plat::Localization& l = Plat::Localization::Instance();
    struct Case {
        const char* language;
        const char* term;
        const char* text;
    };
    const Case cases[] = {
        {"German", "objects/list/planets/mercury", "Merkur"},
        {"German", "objects/list/planets/venus", "Venus"},
        {"German", "objects/list/planets/earth", "Erde"},
        {"German", "objects/list/planets/jupiter/ganymede", "Ganymed"},
        {"German", "objects/list/constellations/array82", "Gro\u00dfer B\u00e4r"},
        {"Korean", "objects/list/planets/earth", "\uc9c0\uad6c"},                       // 지구
        {"Korean", "objects/list/constellations/array82", "\ud070\uacf0\uc790\ub9ac"},  // 큰곰자리
        {"Chinese", "objects/list/planets/jupiter", "\u6728\u661f"},                    // 木星
        {"Chinese", "objects/list/constellations/array59", "\u730e\u6237\u5ea7"},       // 猎户座
        {"Persian", "objects/list/planets/earth", "\u0632\u0645\u06cc\u0646"},          // زمین
        // A designation no catalogue translates keeps its English form.
        {"German", "objects/list/comets/encke", "2P/Encke"},
        {"Korean", "objects/list/spacecrafts/voyager1", "Voyager 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(l.GetTranslation(c.term, c.language), c.text) << c.language << " " << c.term;
}

TEST_F(LanguagesComplete, TheScreensDrawNoEnglishInterfaceWordAfterASwitch)
{
    ASSERT_TRUE(Load());
    host.Step(3);
    SKV3::UI::SKV3UIControl* ui = engine->ui.get();
    ASSERT_NE(ui, nullptr);
    const std::map<std::string, std::string> english = EnglishInterfaceTerms();
    for (const std::string& language : OtherLanguages()) {
        ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage(language));
        const std::map<std::string, std::string> foreign = ForeignWords(english, language);
        for (M screen : {M::SceneView, M::Options, M::TimePlay, M::DateTime}) {
            ui->SetScreen(screen);
            host.Step(40);
            const std::string drawn = EnglishTextsDrawn(host.scene(), foreign);
            EXPECT_EQ(drawn, "") << language << ", screen " << static_cast<int>(screen)
                                 << ": English interface texts drawn:\n"
                                 << drawn;
        }
        ui->SetScreen(M::SceneView);
        host.Step(10);
    }
}

TEST_F(LanguagesComplete, TheStartUpScreenItsPromptsAndButtonsFollowTheLanguage)
{
    RegisterEverything(host.registry(), host.templates());
    ASSERT_TRUE(LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content"));
    std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/EnginePreloader.json");
    std::stringstream scene;
    scene << in.rdbuf();
    ASSERT_TRUE(host.LoadSceneText(scene.str()));
    Preloader* p = host.scene().FindObjectOfType<Preloader>();
    ASSERT_NE(p, nullptr);
    // The start-up scene stays: only its texts are looked at.
    p->enableSceneSwitch = false;
    host.Step();
    const std::map<std::string, std::string> english = EnglishInterfaceTerms();
    for (const std::string& language : OtherLanguages()) {
        ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage(language));
        const std::map<std::string, std::string> foreign = ForeignWords(english, language);
        // The "loading" caption, and the "starting" one the last phase shows.
        for (bool starting : {false, true}) {
            p->fieldLoading->sceneObject().SetActive(!starting);
            p->fieldStarting->sceneObject().SetActive(starting);
            EXPECT_EQ(EnglishTextsDrawn(host.scene(), foreign), "") << language << " caption";
        }
        EXPECT_EQ(p->fieldLoading->text(),
                  Plat::Localization::Instance().GetTranslation("ui/preloader/loading", language));
        // Every popup, with Continue and with Exit on the prompts.
        for (bool allowContinue : {true, false}) {
            p->allowContinueOnConnectionPrompt = allowContinue;
            for (int popup = 0; popup < Preloader::PopupCount; ++popup) {
                p->ShowPopup(static_cast<Preloader::Popup>(popup));
                EXPECT_EQ(EnglishTextsDrawn(host.scene(), foreign), "")
                    << language << ", popup " << popup << (allowContinue ? " with Continue" : " with Exit");
            }
        }
        p->HidePopup();
    }
    // Back in English the words are the English file's (a hidden text
    // takes the language when it shows again).
    ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage("English"));
    p->fieldLoading->sceneObject().SetActive(true);
    p->allowContinueOnConnectionPrompt = true;
    p->ShowPopup(Preloader::Popup::PromptNoConnection);
    EXPECT_EQ(p->fieldLoading->text(), "Loading");
    EXPECT_EQ(p->buttonsContinue[0]->GetComponentInChildren<Plat::TextComponent>(true)->text(), "Continue");
}

TEST_F(LanguagesComplete, TheLocationScreenNamesItsCitiesAndCountriesInTheLanguage)
{
    if (!Plat::PackedData::Exists("Terms/languages.json")) GTEST_SKIP() << "no calendar words (tools/calendarterms)";
    ASSERT_TRUE(Load());
    host.Step(3);
    SKV3::UI::SKV3UIControl* ui = engine->ui.get();
    ASSERT_NE(ui, nullptr);
    auto* geo = dynamic_cast<SKV3::UI::Screens::SKV3UIScreen_Geo*>(ui->Get(M::Geo));
    ASSERT_NE(geo, nullptr);
    struct Case {
        const char* language;
        std::set<std::string> shown;  // among the drawn city and country names
    };
    const Case cases[] = {
        {"German", {"Moskau", "Wien", "Teheran", "Sankt Petersburg", "Vereinigte Staaten", "\u00d6sterreich"}},
        {"Chinese", {"\u83ab\u65af\u79d1", "\u5fb7\u9ed1\u5170", "\u5317\u4eac", "\u4fc4\u7f57\u65af"}},
        // English keeps the list's own names.
        {"English", {"Moscow", "St. Petersburg", "Tehran", "USA", "UK"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage(c.language));
        ui->SetScreen(M::Geo);
        host.Step(20);
        std::set<std::string> drawn;
        std::vector<SKV3::UI::Screens::Components::Geo::CitiesList::Cell*> cells;
        host.scene().FindObjectsOfType(cells);
        for (SKV3::UI::Screens::Components::Geo::CitiesList::Cell* cell : cells) {
            if (cell->fieldCity) drawn.insert(cell->fieldCity->text());
            if (cell->fieldCountry) drawn.insert(cell->fieldCountry->text());
        }
        for (const std::string& name : c.shown) EXPECT_TRUE(drawn.count(name)) << c.language << ": " << name;
        ui->SetScreen(M::SceneView);
        host.Step(10);
    }
}

}  // namespace
}  // namespace Caelix::Program::Tests
