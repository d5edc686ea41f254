// The encyclopedia texts that come with the app: every Messier object has
// its English text and title terms, the named stars have theirs under
// Hipparcos numbers of catalogue stars, every text uses only the style tags
// our text engine knows (balanced), every term the explore pages ask for by
// a fixed name exists, and every shipped language falls back to the English
// texts.

#include "app/explore/ContentStarEncyclopedia.h"

#include "platform/services/Localization.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"
#include "sky/StarsCatalogueFile.h"
#include "sky/StarsData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {
namespace {

const std::string kRoot = CAELIX_SOURCE_DIR;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Term path -> text of a nested terms file.
void Flatten(const nlohmann::json& node, const std::string& path, std::map<std::string, std::string>& out)
{
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            Flatten(it.value(), path.empty() ? it.key() : path + "/" + it.key(), out);
    } else if (node.is_string()) {
        out[path] = node.get<std::string>();
    }
}

// Empty when every '<' opens or closes a tag the text engine knows and the
// tags are balanced; else what is wrong.
std::string TagFault(const std::string& utf8)
{
    const std::u32string text = Plat::Utf8::Decode(utf8);
    std::vector<std::u32string> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'<') continue;
        const std::size_t n = Plat::RichText::MatchTag(text, i);
        if (n == 0) return "unknown tag at " + std::to_string(i);
        const bool closing = text[i + 1] == U'/';
        std::u32string name;
        for (std::size_t k = i + (closing ? 2 : 1); k < i + n && text[k] != U'>' && text[k] != U'='; ++k)
            name += static_cast<char32_t>(std::tolower(static_cast<int>(text[k])));
        if (!closing) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return "unbalanced closing tag at " + std::to_string(i);
        } else {
            open.pop_back();
        }
        i += n - 1;
    }
    return open.empty() ? std::string() : "unclosed tag";
}

class EncyclopediaTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& l10n = Plat::Localization::Instance();
        l10n.Clear();
        ASSERT_TRUE(l10n.LoadFolder(kRoot + "/content/terms"));
        ASSERT_TRUE(l10n.LoadFolder(kRoot + "/content/terms/encyclopedia"));
        ASSERT_TRUE(l10n.CurrentLanguage("English"));
        const nlohmann::json j =
            nlohmann::json::parse(ReadFile(kRoot + "/content/terms/encyclopedia/en.json"), nullptr, false);
        ASSERT_TRUE(j.is_object());
        Flatten(j, "", english);
    }
    void TearDown() override { Plat::Localization::Instance().CurrentLanguage("English"); }
    static std::string English(const std::string& term)
    {
        return Plat::Localization::Instance().GetTranslation(term, "English");
    }
    std::map<std::string, std::string> english;
};

TEST_F(EncyclopediaTexts, EveryMessierObjectHasItsTextAndTitleTerms)
{
    ASSERT_FALSE(English("objects/types/messierId").empty());
    ASSERT_FALSE(English("ui/common/underConstruction").empty());
    for (int m = 1; m <= 110; ++m) {
        const std::string text = English("enc_messier/m" + std::to_string(m));
        EXPECT_GE(text.size(), 80u) << "M" << m << ": " << text;
        EXPECT_NE(text, English("ui/common/underConstruction")) << "M" << m;
    }
    // The common names the titles show, where an object has one, and the
    // text speaks of the same object.
    const std::pair<int, const char*> named[] = {
        {1, "Crab"},  {31, "Andromeda"}, {42, "Orion"}, {45, "Pleiades"},  {51, "Whirlpool"},
        {57, "Ring"}, {104, "Sombrero"}, {97, "Owl"},   {63, "Sunflower"}, {83, "Pinwheel"},
    };
    for (const auto& [m, word] : named) {
        const std::string n = std::to_string(m);
        EXPECT_NE(English("objects/list/messier/m" + n).find(word), std::string::npos) << "title of M" << m;
        EXPECT_NE(English("enc_messier/m" + n).find(word), std::string::npos) << "text of M" << m;
    }
}

TEST_F(EncyclopediaTexts, NamedStarsHaveTextsUnderHipparcosNumbersOfCatalogueStars)
{
    Stars::StarsData catalogue;
    ASSERT_TRUE(Stars::LoadStarsCatalogueFile(CAELIX_STAR_CATALOGUE, catalogue));
    const std::set<int> hips(catalogue.starHIPIDs.begin(), catalogue.starHIPIDs.end());
    // Each text must speak of its own star: a wrong number would show it on
    // another star's page.
    const std::pair<int, const char*> stars[] = {
        {32349, "Sirius"},
        {30438, "Canopus"},
        {69673, "Arcturus"},
        {71683, "Alpha Centauri A"},
        {71681, "Alpha Centauri B"},
        {70890, "Proxima"},
        {91262, "Vega"},
        {24608, "Capella"},
        {24436, "Rigel"},
        {37279, "Procyon"},
        {27989, "Betelgeuse"},
        {7588, "Achernar"},
        {68702, "Hadar"},
        {97649, "Altair"},
        {60718, "Acrux"},
        {21421, "Aldebaran"},
        {80763, "Antares"},
        {65474, "Spica"},
        {37826, "Pollux"},
        {113368, "Fomalhaut"},
        {102098, "Deneb"},
        {62434, "Mimosa"},
        {49669, "Regulus"},
        {11767, "Polaris"},
        {87937, "Barnard"},
        {104214, "61 Cygni"},
        {104217, "61 Cygni"},
        {8102, "Tau Ceti"},
        {16537, "Epsilon Eridani"},
        {65378, "Mizar"},
        {65477, "Alcor"},
        {14576, "Algol"},
        {36850, "Castor"},
        {33579, "Adhara"},
        {61084, "Gacrux"},
        {25336, "Bellatrix"},
        {26311, "Alnilam"},
        {26727, "Alnitak"},
        {54061, "Dubhe"},
        {95947, "Albireo"},
        {10826, "Mira"},
    };
    for (const auto& [hip, name] : stars) {
        const std::string text = English(ContentStarEncyclopedia::StarTextTerm(hip));
        EXPECT_EQ(text.rfind(name, 0), 0u) << "HIP " << hip << ": " << text;
    }
    int count = 0;
    for (const auto& [term, text] : english) {
        if (term.rfind("enc_star/", 0) != 0) continue;
        ++count;
        int hip = 0;
        ASSERT_EQ(std::sscanf(term.c_str(), "enc_star/hip%d", &hip), 1) << term;
        EXPECT_EQ(term, ContentStarEncyclopedia::StarTextTerm(hip));
        EXPECT_TRUE(hips.count(hip)) << term << " names no star of the catalogue";
    }
    EXPECT_GE(count, static_cast<int>(std::size(stars)));
    // The principal stars the star list shows first have their texts (HIP
    // 68002, Zeta Centauri, carries another star's name in the catalogue).
    const std::set<int> without = {68002};
    const std::size_t listed = std::min<std::size_t>(catalogue.primaryStarIDs.size(), 100);
    ASSERT_GE(listed, 100u);
    for (std::size_t i = 0; i < listed; ++i) {
        const int hip = catalogue.starHIPIDs[static_cast<std::size_t>(catalogue.primaryStarIDs[i])];
        if (without.count(hip)) continue;
        EXPECT_FALSE(English(ContentStarEncyclopedia::StarTextTerm(hip)).empty())
            << "HIP " << hip << ", principal star " << i;
    }
}

TEST_F(EncyclopediaTexts, EveryTextUsesOnlyKnownBalancedTags)
{
    ASSERT_GT(english.size(), 300u);
    for (const auto& [term, text] : english) {
        EXPECT_EQ(TagFault(text), "") << term << ": " << text;
        EXPECT_EQ(text.find("  "), std::string::npos) << term;
    }
    // The checker itself tells faults apart.
    const std::pair<const char*, bool> cases[] = {
        {"10<sup>24</sup> kg", true}, {"<b>bold <i>both</i></b>", true}, {"a < b", false},
        {"<sup>open", false},         {"<b>x</i></b>", false},           {"<nobr>x</nobr>", false},
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(TagFault(text).empty(), ok) << text;
}

TEST_F(EncyclopediaTexts, EveryTermTheExplorePagesNameExistsInEnglish)
{
    // Whole term literals in the pages' sources (a literal followed by "+"
    // or holding a format field is a prefix: its terms are checked above).
    const std::regex literal(
        R"re("((?:enc_[a-z_]+|ui/common|objects/(?:types|list))/[A-Za-z0-9_/]+)"\s*([+,;)}\]]))re");
    int checked = 0;
    for (const std::string folder : {"/app/explore", "/sky"}) {
        for (const auto& entry : std::filesystem::directory_iterator(kRoot + folder)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string source = ReadFile(entry.path());
            for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator();
                 ++it) {
                if ((*it)[2] == "+") continue;
                const std::string term = (*it)[1];
                ++checked;
                EXPECT_FALSE(English(term).empty()) << term << " in " << entry.path().filename();
            }
        }
    }
    EXPECT_GE(checked, 20);
}

TEST_F(EncyclopediaTexts, EveryShippedLanguageFallsBackToTheEnglishTexts)
{
    auto& l10n = Plat::Localization::Instance();
    const std::string terms[] = {"enc_messier/m31", "enc_messier/m110", "enc_star/hip32349",
                                 "enc_planet_basics/earth/array0/text", "enc_messier_params/distance"};
    // Whether a language's own files hold the term.
    const auto own = [&](const std::string& language, const std::string& term) {
        for (const Plat::Localization::Source& source : l10n.Sources())
            for (const Plat::Localization::Language& l : source.languages)
                if (l.name == language && l.terms.find(term) != l.terms.end()) return true;
        return false;
    };
    const std::vector<std::string> codes = l10n.GetAllLanguagesCode();
    ASSERT_GE(codes.size(), 5u);
    int fellBack = 0;
    for (const std::string& code : codes) {
        ASSERT_TRUE(l10n.CurrentLanguageCode(code)) << code;
        for (const std::string& term : terms) {
            std::string text;
            EXPECT_TRUE(l10n.TryGetTranslation(term, text)) << code << " " << term;
            EXPECT_FALSE(text.empty()) << code << " " << term;
            if (own(l10n.CurrentLanguage(), term)) continue;
            EXPECT_EQ(text, English(term)) << code << " " << term;
            ++fellBack;
        }
    }
    EXPECT_GT(fellBack, 0);
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
