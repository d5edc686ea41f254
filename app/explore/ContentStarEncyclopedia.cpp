/*
 * Fills the page of a star: header rows from the star catalogue, then one table per star of its
 * system. SetTarget resolves the target to a star group and an index, creates the tables,
 * completes their magnitudes, scales their icons and ends in UpdateLanguage, which writes the
 * header texts and refreshes the tables. LateUpdate calls UpdateLanguage again when the language
 * or a unit changes. The group and index kept in starsGroup and starID, and the nodes in
 * starNodes, are shared between these steps, so they are set before the texts are written.
 */
#include "app/explore/ContentStarEncyclopedia.h"

#include "app/shell/SKV3UIControl.h"
#include "engine/Element.h"
#include "engine/base/MDist.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/BayerFlamsteedDesignation.h"
#include "sky/Constellation.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsData.h"
#include "sky/StarsGroup.h"
#include "ui/base/UIKit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

namespace {

// The order has to match the values array in Build, and UpdateLanguage uses the same index for the
// titles. Each term starts with the 16 characters "enc_star_params/", which Build cuts off to name
// the row.
constexpr const char* kHeaderTerms[] = {"enc_star_params/constellation", "enc_star_params/distance",
                                        "enc_star_params/apparentMagnitude", "enc_star_params/rightAscension",
                                        "enc_star_params/declination"};

// Our text engine keeps lines together by itself: no-break tags would show.
std::string WithoutNoBreakTags(std::string text)
{
    for (const std::string_view tag : {std::string_view("<nobr>"), std::string_view("</nobr>")})
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at))
            text.erase(at, tag.size());
    return text;
}

}  // namespace

const std::string& ContentStarEncyclopedia::poolItemName() const
{
    // Static, so that the returned reference outlives the call.
    static const std::string name = "StarNodeTable_Empty";
    return name;
}

ContentStarEncyclopedia* ContentStarEncyclopedia::Create(Plat::RectTransform& parent, std::string name)
{
    Plat::RectTransform* rect = Caelix::UI::Kit::Rect(parent, std::move(name));
    return rect->sceneObject().AddComponent<ContentStarEncyclopedia>();
}

void ContentStarEncyclopedia::Build()
{
    // Set by the first row built below, so a second call leaves the finished page alone.
    if (fieldValueConstellation) return;
    using namespace Caelix::UI;
    Plat::RectTransform* rect = GetComponent<Plat::RectTransform>();
    if (!rect) rect = sceneObject().AddComponent<Plat::RectTransform>();
    auto* layout = sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    layout->spacing(Kit::Step);
    layout->padding({Kit::Margin, Kit::Margin, Kit::Step * 2.0f, Kit::Margin});
    // The widths first, so that the paragraph's height is that of its lines
    // at the width it is drawn at.
    layout->childControlWidth(true);
    layout->childForceExpandWidth(true);
    layout->childControlHeight(true);
    layout->childForceExpandHeight(false);
    // The page's heading while the star is visited (its visit button then
    // hides); shown by the explore menu.
    fieldEncyclopedia = Kit::Label(*rect, "Encyclopedia", "Encyclopedia", Kit::Heading);
    fieldEncyclopedia->sceneObject().SetActive(false);
    Plat::Ref<Plat::TextComponent>* values[] = {&fieldValueConstellation, &fieldValueDistance,
                                                &fieldValueApparentMagnitude, &fieldValueRightAscension,
                                                &fieldValueDeclination};
    // Adds one row. With a term, the title takes the left 45 percent and the value is
    // right-aligned in the rest; without one, the value fills the whole width from the left. The
    // row is returned so that the caller can keep its scene object.
    const auto line = [&](const char* name, const char* term, Plat::Ref<Plat::TextComponent>* value) {
        Plat::RectTransform* row = Kit::Rect(*rect, name);
        auto* size = row->sceneObject().AddComponent<Plat::LayoutElement>();
        size->minHeight(34.0f);
        size->preferredHeight(34.0f);
        if (term) {
            Plat::RectTransform* title = Kit::Rect(*row, "Title");
            title->Set({0.0f, 0.0f}, {0.45f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
            // Rows without a term add nothing here, so the indexes of headerTitles_ stay equal to
            // those of kHeaderTerms.
            headerTitles_.emplace_back(
                Kit::Label(*title, "Text", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary));
        }
        Plat::RectTransform* v = Kit::Rect(*row, "Value");
        v->Set({term ? 0.45f : 0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        *value = Kit::Label(*v, "Text", "", Kit::Body, term ? Plat::TextAlignment::Right : Plat::TextAlignment::Left);
        return row;
    };
    for (int i = 0; i < 5; ++i) line(kHeaderTerms[i] + 16, kHeaderTerms[i], values[i]);
    line("OtherDesignations1", nullptr, &fieldOtherDesignations1);
    // The scene object of this row is kept because UpdateLanguage hides the whole row when it has
    // nothing to show.
    holderOtherDesignations2 = &line("OtherDesignations2", nullptr, &fieldOtherDesignations2)->sceneObject();
    fieldStarText = Kit::Label(*rect, "StarText", "", Kit::Body, Plat::TextAlignment::Left, Kit::TextSecondary + 0.16f);
    fieldStarText->enableWordWrapping(true);
    // Hidden until UpdateLanguage finds a text for the star.
    fieldStarText->sceneObject().SetActive(false);
}

std::string ContentStarEncyclopedia::StarTextTerm(int hip) { return "enc_star/hip" + std::to_string(hip); }

void ContentStarEncyclopedia::Init(SKV3UIControl* manager)
{
    // The first manager stays; later calls are ignored.
    if (initDone) return;
    initDone = true;
    ui = manager;
}

// A target can name a star in two ways: as a star group with a key, or as an element that stands
// for a key of such a group. Anything else gives -1.
int ContentStarEncyclopedia::GetStarIDFromTarget(const Element::Target& target)
{
    if (target.GetTypeValue() == Element::Target::Type::Group &&
        dynamic_cast<Stars::StarsGroup*>(target.GetElementGroup()))
        return target.GetElementGroupKey();
    Element* e = target.GetElement();
    if (e && dynamic_cast<Stars::StarsGroup*>(e->keyElementGroup.get())) return e->keyElementKey;
    return -1;
}

// Gives icon scales relative to the largest radius of the system, with 0.25 as the lower limit. An
// unknown radius (NaN) is treated as 0: radii of 10 and NaN give the scales 1 and 0.25. The result
// has one entry per radius, in the same order, which SetTarget relies on.
std::vector<float> ContentStarEncyclopedia::ComputeIconScales(const std::vector<float>& radii)
{
    float lo = FLT_MAX, hi = -FLT_MAX;
    for (float r : radii) {
        if (std::isnan(r)) {
            lo = 0.0f;
            continue;
        }
        hi = std::max(hi, r);
        lo = std::min(lo, r);
    }
    const float low = std::max(lo / hi, 0.25f);
    std::vector<float> scales;
    for (float r : radii) {
        if (std::isnan(r)) r = 0.0f;
        // The equality test avoids dividing 0 by 0, as for a single star of radius 1.
        scales.push_back(low == hi ? 1.0f : low + (1.0f - low) * std::clamp((r - low) / (hi - low), 0.0f, 1.0f));
    }
    return scales;
}

// Writes up to two decimals with a sign and without trailing zeros: 1.5 gives "+1.5", 2 gives "+2"
// and -1.46 gives "-1.46". NaN gives an empty text.
std::string ContentStarEncyclopedia::FormatApparentMagnitude(float mag)
{
    if (std::isnan(mag)) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(std::fabs(mag)));
    std::string digits = buf;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // The point ends the trimming of zeros, so "10.00" becomes "10." and then "10", not "1".
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    // Decided on the trimmed digits, so that -0.001, which prints as 0, gives "+0" and not "-0".
    const bool negative = mag < 0.0f && digits != "0";
    return (negative ? "-" : "+") + digits;
}

ContentStarEncyclopedia::StarNodeTable* ContentStarEncyclopedia::AddTable()
{
    StarNodeTable* table = AddItem();
    if (table) table->Build();
    return table;
}

void ContentStarEncyclopedia::SetTarget(const Element::Target& target)
{
    Stars::StarsGroup* group = nullptr;
    int id = -1;
    // A target that leads to no star leaves the page as it is.
    if (!Stars::StarsGroup::FindStarIDFromTargetHierarchy(&target, group, id, true) || !group || id < 0) return;
    // The same index in another group is another star, so both are compared before the rebuild is
    // skipped.
    if (id == starID && group == starsGroup.get()) return;
    starsGroup = group;
    starID = id;
    starTarget.SetElement(group, id);
    // The tables of the previous star go before new ones are added.
    ClearItems();
    const Stars::StarsData& data = group->stars.data;
    starNodes.clear();
    data.GetAllStarNodesInStarSystem(id, starNodes);

    std::vector<StarNodeTable*> tables;
    // Runs the given fill step on a new table and remembers the table; if none could be made, the
    // star is skipped and the passes below never meet a null.
    const auto add = [&](auto&& fill) {
        if (StarNodeTable* t = AddTable()) {
            fill(*t);
            tables.push_back(t);
        }
    };
    if (!starNodes.empty()) {
        for (Stars::StarsData::Node* node : starNodes) {
            const Stars::SpectralClassPtr& cls = node->GetSpecClass();
            if (!cls || !cls->HasValidBinary()) {
                add([&](StarNodeTable& t) { t.SetFromNode(data, node, cls); });
                continue;
            }
            Stars::SpectralClassPtr main, companion;
            // A binary class describes two stars in one entry, so it is split and the main part
            // gets this node's table.
            cls->SplitToSpecClassMainAndBinary(main, companion);
            add([&](StarNodeTable& t) { t.SetFromNode(data, node, main); });
            // The companion gets a table from the class only while the node counts at most one
            // star.
            if (node->GetStarsNodesCount() <= 1) add([&](StarNodeTable& t) { t.SetFromSpecClass(data, companion); });
        }
    } else {
        // Without star nodes the catalogue's spectral type is all there is to go by; a binary type
        // still gives two tables.
        const Stars::SpectralClassPtr cls = Stars::SpectralClass::Parse(data.starSpectralTypes.Get(id));
        if (cls && cls->HasValidBinary()) {
            Stars::SpectralClassPtr main, companion;
            cls->SplitToSpecClassMainAndBinary(main, companion);
            add([&](StarNodeTable& t) { t.SetFromData(data, id, main); });
            add([&](StarNodeTable& t) { t.SetFromSpecClass(data, companion); });
        } else {
            add([&](StarNodeTable& t) { t.SetFromData(data, id, cls); });
        }
    }
    // Nodes without places of their own stand at the catalogue's distance.
    if (id >= 0 && static_cast<std::size_t>(id) < data.starPositions.size()) {
        // Fills in an apparent magnitude where a table has just an absolute one; values already
        // present are kept, and a distance of 0 leaves the magnitude unknown.
        const float distance = data.starPositions[static_cast<std::size_t>(id)].magnitude();
        for (StarNodeTable* t : tables)
            if (std::isnan(t->appMag) && !std::isnan(t->absMag) && distance > 0.0f)
                t->appMag = Stars::StarsData::ComputeApparentMagnitudeFromDistanceSpace16(t->absMag, distance);
    }
    starsCount = static_cast<int>(tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i)
        tables[i]->FinalizeFieldsAndRows(tables.size() == 1 ? 0 : static_cast<int>(i) + 1);
    std::vector<float> radii;
    for (StarNodeTable* t : tables) radii.push_back(t->radiusRatioCalculated);
    // The scales depend on the largest and smallest radius, so they are computed after the radii
    // of all the tables have been collected.
    const std::vector<float> scales = ComputeIconScales(radii);
    for (std::size_t i = 0; i < tables.size(); ++i) tables[i]->SetStarIconScale(scales[i]);
    localizedLang.clear();
    UpdateLanguage();
}

void ContentStarEncyclopedia::LateUpdate()
{
    const MetricSystem* m = MetricSystem::InstanceIfExists();
    // The fallback units are the same as in UpdateLanguage; if they differed, a missing
    // MetricSystem would cause a refresh in each frame.
    const auto t = m ? m->temperature.metricType() : MetricSystem::TemperatureUnit::DegC;
    const auto d = m ? m->distance.metricType() : MetricSystem::DistanceUnit::Km;
    if (localizedLang != Plat::Localization::Instance().CurrentLanguageCode() || t != temperatureType ||
        d != distanceType)
        UpdateLanguage();
}

void ContentStarEncyclopedia::UpdateLanguage()
{
    auto& l10n = Plat::Localization::Instance();
    const MetricSystem* metric = MetricSystem::InstanceIfExists();
    // Language and units are recorded before the early returns below, so that a page without a
    // star does not refresh again and again from LateUpdate.
    localizedLang = l10n.CurrentLanguageCode();
    temperatureType = metric ? metric->temperature.metricType() : MetricSystem::TemperatureUnit::DegC;
    distanceType = metric ? metric->distance.metricType() : MetricSystem::DistanceUnit::Km;
    for (std::size_t i = 0; i < headerTitles_.size() && i < 5; ++i)
        if (headerTitles_[i]) headerTitles_[i]->text(l10n.GetTranslation(kHeaderTerms[i]));
    Stars::StarsGroup* group = starsGroup.get();
    if (!group || starID < 0) return;
    const Stars::StarsData& data = group->stars.data;
    if (static_cast<std::size_t>(starID) >= data.starPositions.size()) return;

    const Plat::Vector3 p = data.starPositions[static_cast<std::size_t>(starID)];
    position.vector(p);
    // Star positions are taken as vectors of space 16, the same space SetTarget assumes when it
    // computes a magnitude from the distance.
    position.space(16);
    constellationID = group->constellations.data.FindConstellationIDFromPosition(p);
    // The catalogue columns may be shorter than the list of positions; past their end the
    // magnitude is NaN and the HIP number below is -1.
    absMag =
        starID < static_cast<int>(data.starAbsMags.size()) ? data.starAbsMags[static_cast<std::size_t>(starID)] : NAN;
    appMag = data.ComputeStarAppMag(starID);
    // The coordinates of the first star node take precedence; without them they are derived from
    // the position.
    if (starNodes.empty() || !starNodes.front()->GetRaDe(ra, de)) Stars::StarsData::ConvertPosition3DToRaDe(p, ra, de);
    idHIP = starID < static_cast<int>(data.starHIPIDs.size()) ? data.starHIPIDs[static_cast<std::size_t>(starID)] : -1;
    // -1 marks a missing HD or HR number, which is then left out of the designations.
    if (!data.starIDsHD.Get(starID, idHD)) idHD = -1;
    if (!data.starIDsHR.Get(starID, idHR)) idHR = -1;
    Stars::BayerFlamsteedDesignation bf;
    hasBF = data.starBFDesignations.Get(starID, bf);

    const auto set = [](Plat::Ref<Plat::TextComponent>& field, const std::string& text) {
        if (field) field->text(text);
    };
    const Stars::Constellation* c = group->constellations.data.Get(constellationID);
    set(fieldValueConstellation, c ? c->GetCurrentName() : std::string());
    MDist distance;
    distance.CopyFrom(position);
    set(fieldValueDistance,
        distance.ToStringLabel(MDist::NameType::Shortest, distanceType == MetricSystem::DistanceUnit::Mi, true));
    set(fieldValueApparentMagnitude, FormatApparentMagnitude(appMag));
    set(fieldValueRightAscension, WithoutNoBreakTags(Stars::StarsData::ConvertRaToLabelsLocalizedGlyphon(ra)));
    set(fieldValueDeclination, WithoutNoBreakTags(Stars::StarsData::ConvertDeToLabelsLocalizedGlyphon(de)));

    // The order of the entries decides their row: the first two go to the first row, the rest to
    // the second.
    designationsFieldArr.clear();
    if (hasBF) designationsFieldArr.push_back(bf.GetCombinedName(true, true));
    designationsFieldArr.push_back("HIP " + std::to_string(idHIP));
    if (idHD >= 0) designationsFieldArr.push_back("HD " + std::to_string(idHD));
    if (idHR >= 0) designationsFieldArr.push_back("HR " + std::to_string(idHR));
    std::string first, second;
    const std::size_t n = std::min<std::size_t>(designationsFieldArr.size(), 4);
    for (std::size_t i = 0; i < n; ++i) {
        std::string& into = i < 2 ? first : second;
        into += designationsFieldArr[i];
        // The comma also follows the last entry of the first row when a second row continues it:
        // four entries give "a, b, " and "c, d".
        if (i + 1 < n) into += ", ";
    }
    set(fieldOtherDesignations1, first);
    set(fieldOtherDesignations2, second);
    // The second row takes up space only when there are three or more designations.
    if (holderOtherDesignations2) holderOtherDesignations2->SetActive(designationsFieldArr.size() > 2);

    std::string text;
    // A text is looked up only for a positive HIP number, and an empty translation hides the
    // paragraph like a missing one.
    const bool hasText = idHIP > 0 && l10n.TryGetTranslation(StarTextTerm(idHIP), text) && !text.empty();
    if (fieldStarText) {
        fieldStarText->text(hasText ? text : std::string());
        fieldStarText->sceneObject().SetActive(hasText);
    }

    // The tables are refreshed together with the header, so that the whole page changes language
    // and units at once.
    for (Plat::Ref<StarNodeTable>& table : items)
        if (table) table->FinalizeFieldsAndRows();
}

void ContentStarEncyclopedia::Describe(Plat::FieldList& f) { ItemsListInstancer<StarNodeTable>::Describe(f); }

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
