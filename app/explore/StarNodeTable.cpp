/*
 * Fills one star's table in two steps: a SetFrom method clears the old values and gathers new
 * ones, then FinalizeFieldsAndRows turns them into texts and hides what is unknown. NaN, None, an
 * empty string or an empty gradient stands for an unknown value. Numbers come in pairs: the plain
 * member holds what the source gives, the one ending in Calculated may also hold an estimate, and
 * the choice between them is made at display time. Clearing puts the queue number back to 0, so it
 * has to be given after the values. Build makes the titles and rows once, so both Awake and
 * FinalizeFieldsAndRows can call it.
 */
#include "app/explore/StarNodeTable.h"

#include "app/explore/StarSelectListButton.h"

#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "engine/base/MetricsTemperature.h"
#include "engine/location/MetricSystem.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsData.h"
#include "sky/base/StarGradientMapIcon.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::ContentStarsEncyclopedia {

namespace {

using Stars::SpectralClass;

// An empty text switches off the field's whole scene object. A null field is skipped, so a table
// whose template lacks one still works.
void Show(Plat::TextComponent* field, const std::string& text)
{
    if (!field) return;
    field->text(text);
    field->sceneObject().SetActive(!text.empty());
}

// Visibility is decided by the text, so callers pass an empty string for an unknown value. Rows
// are appended to shown in call order, which the striping in FinalizeFieldsAndRows relies on.
void ShowRow(StarNodeTable::StarTableRow& row, const std::string& text,
             std::vector<StarNodeTable::StarTableRow*>& shown)
{
    if (row.field) row.field->text(text);
    if (row.holder) row.holder->SetActive(!text.empty());
    if (!text.empty()) shown.push_back(&row);
}

// True when the class can back a temperature estimate. The null test comes first, so callers may
// pass an unset class. An extension of 0 counts as known, since NaN marks a missing one.
bool HasMkAndSub(const SpectralClass* c)
{
    return c && c->mkClass != SpectralClass::MKClass::None && !std::isnan(c->mkClassExt);
}
// The stricter test, for radius and mass: without the Yerkes class, stars of very different size
// share the same MK class.
bool HasAllClasses(const SpectralClass* c)
{
    return HasMkAndSub(c) && c->yerkesClass != SpectralClass::YerkesClass::None;
}

}  // namespace

// Leaves iconScale, visibleRows and the built scene objects alone, so a table can be filled again
// without being rebuilt.
void StarNodeTable::ClearValues()
{
    starQueue = 0;
    starName.clear();
    starNameAlt.clear();
    starBaseType = SpectralClass::StarBaseType::None;
    starColorType = SpectralClass::StarColorType::None;
    specType.clear();
    specClass.reset();
    absMag = appMag = colorIndex = radiusRatio = massRatio = NAN;
    colorIndexCalculated = radiusRatioCalculated = massRatioCalculated = NAN;
    temperatureK = temperatureKCalculated = NAN;
    ra = de = NAN;
    starIconGradient.reset();
}

// One known value among those tested is enough. Magnitudes and temperature are not tested, so a
// star known by these alone counts as having no data unless they led to a gradient.
bool StarNodeTable::HasValidData() const
{
    return !(!starIconGradient && starName.empty() && starNameAlt.empty() &&
             starBaseType == SpectralClass::StarBaseType::None && specType.empty() && std::isnan(radiusRatio) &&
             std::isnan(massRatio) && std::isnan(ra) && std::isnan(de));
}

// Returns false with the table cleared when the node is null, is not a star or carries no star
// data; values of an earlier star don't survive a failed call.
bool StarNodeTable::SetFromNode(const Stars::StarsData& data, Stars::StarsData::Node* node,
                                const Stars::SpectralClassPtr& overrideClass)
{
    ClearValues();
    if (!node || node->nodeType != Stars::StarsData::Node::NodeType::Star || !node->starData) {
        Plat::Log::Error("cound not set SecondaryStarTable from non-star node " + (node ? node->ToString() : "null"));
        return false;
    }
    // An override replaces the class and its source text together, so the spectral row agrees with
    // the class used for the icon and the estimates.
    specClass = overrideClass ? overrideClass : node->GetSpecClass();
    specType = overrideClass ? overrideClass->source : node->specType;
    starName = node->nameUnique;
    starNameAlt = node->nameQueue;
    // The loop below needs this value: with absMag unknown it doesn't run and appMag stays NaN.
    // Otherwise it climbs from the node through its parents and stops at the first place that
    // isn't the origin, because a zero distance gives no usable magnitude.
    absMag = node->absMag;
    // The node's own place or its system's; a system without places in its
    // nodes gets its distance from the catalogue (the star page).
    for (const Stars::StarsData::Node* n = node; n && std::isnan(appMag) && !std::isnan(absMag); n = n->parent)
        if (n->position && n->position->vector().sqrMagnitude() != 0.0f)
            appMag = Stars::StarsData::ComputeApparentMagnitudeFromDistanceSpace16(absMag, n->position->GetSize(16));
    colorIndex = node->colorIndex;
    auto& star = *node->starData;
    temperatureK = star.temperatureK;
    radiusRatio = star.radiusRatio;
    massRatio = star.massRatio;
    // Has to follow colorIndex, temperatureK and specClass, which it reads.
    CalculateMissing(data);
    // This fallback also accepts estimates that CalculateMissing turned down as imprecise.
    // FinalizeFieldsAndRows still shows the result only when HasMkAndSub holds.
    if (std::isnan(temperatureKCalculated))
        temperatureKCalculated = star.GetSurfaceTemperatureKOriginalOrCalculated(data);
    radiusRatioCalculated = star.GetRadiusRatioOriginalOrCalculated(data);
    massRatioCalculated = star.GetMassRatioOriginalOrCalculated(data);
    starBaseType = SpectralClass::GetStarBaseType(specClass.get());
    starColorType = SpectralClass::GetStarColorType(specClass.get(), colorIndex);
    // Uses the completed colour index, while the colour type above uses the catalogue's own, so a
    // missing index can still give a coloured icon.
    starIconGradient = SpectralClass::GetStarGradient(colorIndexCalculated, specClass.get());
    return HasValidData();
}

// Does for a catalogue ID what SetFromNode does for a node. The values come from separate lists
// that may each lack the star, so gaps are turned into NaN one by one.
bool StarNodeTable::SetFromData(const Stars::StarsData& data, int starID, const Stars::SpectralClassPtr& overrideClass)
{
    ClearValues();
    const std::string& catalogueType = data.starSpectralTypes.Get(starID);
    specClass = overrideClass ? overrideClass : SpectralClass::Parse(catalogueType);
    specType = overrideClass ? overrideClass->source : catalogueType;
    starName = data.GetStarNameCombined(starID, false);
    // An ID that is negative or past the end of a list reads as NaN. The sign is tested before the
    // cast, which would turn -1 into a huge index.
    const auto at = [&](const std::vector<float>& list) {
        return starID >= 0 && static_cast<std::size_t>(starID) < list.size() ? list[static_cast<std::size_t>(starID)]
                                                                             : NAN;
    };
    absMag = at(data.starAbsMags);
    appMag = data.ComputeStarAppMag(starID);
    colorIndex = at(data.starColorIndices);
    // Get reports a miss by returning false, and the member is then set to NaN explicitly, so
    // nothing depends on what a failed lookup leaves in it.
    if (!data.starTemperaturesK.Get(starID, temperatureK)) temperatureK = NAN;
    if (!data.starRadiusRatios.Get(starID, radiusRatio)) radiusRatio = NAN;
    if (!data.starMassRatios.Get(starID, massRatio)) massRatio = NAN;
    CalculateMissing(data);
    // The plain member stays NaN when the catalogue has no radius, so the display can still tell a
    // given value from an estimate. The mass is handled alike.
    radiusRatioCalculated = std::isnan(radiusRatio) ? data.GetStarRadiusRatio(starID) : radiusRatio;
    massRatioCalculated = std::isnan(massRatio) ? data.GetStarMassRatio(starID) : massRatio;
    starBaseType = SpectralClass::GetStarBaseType(specClass.get());
    starColorType = SpectralClass::GetStarColorType(specClass.get(), colorIndex);
    starIconGradient = SpectralClass::GetStarGradient(colorIndexCalculated, specClass.get());
    return HasValidData();
}

// Fills the table when nothing but a class is known. Names, magnitudes and the plain numbers stay
// unknown, and no gradient is set, so FinalizeFieldsAndRows falls back to the white star's and,
// for a queue number above 0, to a numbered title.
bool StarNodeTable::SetFromSpecClass(const Stars::StarsData& data, const Stars::SpectralClassPtr& cls)
{
    ClearValues();
    if (!cls) return false;
    specClass = cls;
    specType = cls->source;
    starBaseType = SpectralClass::GetStarBaseType(cls.get());
    starColorType = SpectralClass::GetStarColorType(cls.get(), NAN);
    if (Stars::StarsData::GetStarSurfaceTemperatureK_HasPreciseData(cls.get(), NAN))
        temperatureKCalculated = data.GetStarSurfaceTemperatureK(cls.get(), NAN);
    // The colour index and magnitude are passed as NaN, so the class is the sole basis for radius
    // and mass and has to be complete.
    if (HasAllClasses(cls.get())) {
        radiusRatioCalculated = data.GetStarRadiusRatio(NAN, NAN, cls.get());
        massRatioCalculated = data.GetStarMassRatio(NAN, NAN, cls.get());
    }
    return HasValidData();
}

// Expects colorIndex, temperatureK and specClass to be set, and writes the two calculated members
// from them without touching the originals.
void StarNodeTable::CalculateMissing(const Stars::StarsData& data)
{
    // The colour index from the temperature and class, the temperature from
    // the class and colour index where the class's tables are precise.
    colorIndexCalculated = colorIndex;
    temperatureKCalculated = temperatureK;
    const SpectralClass* c = specClass.get();
    if (std::isnan(colorIndexCalculated))
        colorIndexCalculated = Stars::StarsData::ConvertTemperatureKToColorIndex(temperatureK, c);
    // Passes the catalogue's colorIndex, not the calculated one, so a temperature isn't derived
    // from an index that was itself an estimate.
    if (std::isnan(temperatureKCalculated) &&
        Stars::StarsData::GetStarSurfaceTemperatureK_HasPreciseData(c, colorIndex))
        temperatureKCalculated = data.GetStarSurfaceTemperatureK(c, colorIndex);
}

// Without a metric system the second figure is in Celsius.
std::string StarNodeTable::TemperatureText(float kelvin)
{
    const MetricSystem* metric = MetricSystem::InstanceIfExists();
    const bool f = metric && metric->temperature.IsImperial();
    const float degrees = f ? Metrics::Temperature::ConvertKelvinToFahrenheit(kelvin)
                            : Metrics::Temperature::ConvertKelvinToCelsius(kelvin);
    // Both figures are rounded separately from the exact kelvin value. In imperial units 5772 K
    // gives 577.2, so 5770, and 9929.93 °F gives 992.993, so 9930. In the default rounding mode a
    // tie goes to the even ten: 5765 becomes 5760.
    const auto tens = [](float v) { return MDist::NumToString(std::nearbyint(v / 10.0f) * 10.0f); };
    return tens(kelvin) + "K (" + tens(degrees) + (f ? "°F)" : "°C)");
}

// Can be called again after any change of values or queue number: texts, visibility, stripes and
// the object's name are all made anew.
void StarNodeTable::FinalizeFieldsAndRows()
{
    Build();
    // Queue 0 takes titleIconOnly, which has text fields too; any other number takes
    // titleWithIcon. The loop below then leaves one title active, as all three are children of the
    // same layout.
    StarTableTitle& title = starQueue == 0 ? titleIconOnly : titleWithIcon;
    for (StarTableTitle* t : {&titleWithIcon, &titleWithoutIcon, &titleIconOnly})
        if (t->holder) t->holder->SetActive(t == &title);
    if (Stars::StarGradientMapIcon* icon = title.icon.get()) {
        std::optional<Plat::Gradient> g = starIconGradient;
        if (!g) g = SpectralClass::GetStarGradient(SpectralClass::StarColorType::White);
        if (g) icon->SetGradient(*g);
    }

    // Copies, so an estimate chosen for display doesn't overwrite the source value and a later
    // call with another queue number decides afresh.
    float temperature = temperatureK, radius = radiusRatio, mass = massRatio;
    // From queue number 2 on, estimates are not used and unknown values hide their rows.
    if (starQueue <= 1) {
        if (std::isnan(temperature) && HasMkAndSub(specClass.get())) temperature = temperatureKCalculated;
        // Radius and mass need more than the temperature does: a colour index with an absolute
        // magnitude, or a complete class. A star with just MK class and extension therefore gets
        // an estimated temperature but no estimated radius or mass.
        if ((!std::isnan(colorIndex) && !std::isnan(absMag)) || HasAllClasses(specClass.get())) {
            if (std::isnan(radius)) radius = radiusRatioCalculated;
            if (std::isnan(mass)) mass = massRatioCalculated;
        }
    }

    auto& l10n = Plat::Localization::Instance();
    Show(title.fieldMain.get(), starName);
    const bool mainShown = !starName.empty();
    // Brackets mark the second name as an addition to the first; standing alone, it is shown bare.
    Show(title.fieldMainAlt.get(), starNameAlt.empty() ? std::string()
                                   : mainShown         ? "[" + starNameAlt + "]"
                                                       : starNameAlt);
    // Runs after the fields were hidden for their empty names and shows the main one again, with
    // the translated word for a star and the queue number.
    if (starQueue > 0 && starName.empty() && starNameAlt.empty())
        Show(title.fieldMain.get(), l10n.GetTranslation("objects/types/star") + " " + std::to_string(starQueue));
    Show(title.fieldSub.get(), SpectralClass::GetStarTypeName(starBaseType, starColorType));

    // Holds pointers to this table's own row members, so it is rebuilt here and must not be used
    // after the table is gone.
    visibleRows.clear();
    const std::string sun = " x " + l10n.GetTranslation("objects/list/sun");
    // These calls keep the order in which Build creates the rows; otherwise neighbouring rows
    // could get the same background.
    ShowRow(rowSpecType, specType, visibleRows);
    ShowRow(rowRadiusRatio, std::isnan(radius) ? std::string() : MDist::NumToString(radius) + sun, visibleRows);
    ShowRow(rowMassRatio, std::isnan(mass) ? std::string() : MDist::NumToString(mass) + sun, visibleRows);
    ShowRow(rowTemperature, std::isnan(temperature) ? std::string() : TemperatureText(temperature), visibleRows);
    ShowRow(rowRA, std::isnan(ra) ? std::string() : Stars::StarsData::ConvertRaToLabelsLocalizedGlyphon(ra),
            visibleRows);
    ShowRow(rowDE, std::isnan(de) ? std::string() : Stars::StarsData::ConvertDeToLabelsLocalizedGlyphon(de),
            visibleRows);
    // Counts shown rows, not all rows. With the mass unknown, spectral type, radius and
    // temperature get indices 0, 1 and 2, so on, off, on.
    for (std::size_t i = 0; i < visibleRows.size(); ++i)
        if (visibleRows[i]->bg) visibleRows[i]->bg->SetActive(i % 2 == 0);

    std::string name;
    // The first shown text names the scene object: main name, then second name, then the kind.
    // With none of them, the queue number does.
    for (Plat::TextComponent* t : {title.fieldMain.get(), title.fieldMainAlt.get(), title.fieldSub.get()}) {
        if (t && t->sceneObject().activeSelf() && !t->text().empty()) {
            name = t->text();
            break;
        }
    }
    if (name.empty()) name = starQueue == 0 ? "MainStar" : "StarQueue" + std::to_string(starQueue);
    sceneObject().name = "StarNodeTable_" + name;
}

// Reaches icons that exist at the time of the call, so the titles have to be built before it.
// titleWithoutIcon is left out because Build gives it no icon.
void StarNodeTable::SetStarIconScale(float scale)
{
    iconScale = scale;
    for (StarTableTitle* t : {&titleWithIcon, &titleIconOnly})
        if (t->icon) Plat::SetDrawnScale(t->icon->sceneObject(), {scale, scale, 1.0f});
}

void StarNodeTable::Build()
{
    // This one field tells whether the table has its rows. A template that sets it is taken as it
    // is and nothing is added, which is why FinalizeFieldsAndRows checks the other references for
    // null.
    if (rowSpecType.field) return;
    using namespace Caelix::UI;
    Plat::RectTransform* rect = GetComponent<Plat::RectTransform>();
    if (!rect) rect = sceneObject().AddComponent<Plat::RectTransform>();
    // A layout group already on the object is kept with its own settings.
    if (!GetComponent<Plat::LayoutGroup>()) {
        auto* layout = sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
        // Lets the group apply the heights asked for by the layout elements below, while the next
        // call keeps spare height from stretching the rows.
        layout->childControlHeight(true);
        layout->childForceExpandHeight(false);
    }
    const auto makeTitle = [&](StarTableTitle& t, const char* name, bool withIcon, bool withTexts) {
        Plat::RectTransform* holder = Kit::Rect(*rect, name);
        auto* size = holder->sceneObject().AddComponent<Plat::LayoutElement>();
        size->minHeight(TitleHeight);
        size->preferredHeight(TitleHeight);
        t.holder = &holder->sceneObject();
        float left = 0.0f;
        if (withIcon) {
            Plat::RectTransform* icon = Kit::Rect(*holder, "Icon");
            icon->anchorMin({0.0f, 0.5f});
            icon->anchorMax({0.0f, 0.5f});
            icon->pivot({0.5f, 0.5f});
            icon->sizeDelta({TitleHeight * 0.8f, TitleHeight * 0.8f});
            // The icon is 64 x 0.8 = 51.2 wide and centred at 32, so it spans 6.4 to 57.6 in the
            // square at the title's left. Its centred pivot makes SetStarIconScale grow it evenly.
            icon->anchoredPosition({TitleHeight * 0.5f, 0.0f});
            // The icon reads its grey star when it wakes: given before that.
            icon->sceneObject().SetActive(false);
            auto* image = icon->sceneObject().AddComponent<Stars::StarGradientMapIcon>();
            image->raycastTarget(false);
            image->texture = StarSelectList::StarListButton::StarIconTexture();
            icon->sceneObject().SetActive(true);
            t.icon = image;
            // Moves the texts right by the icon's square; without an icon they start at the left
            // edge.
            left = TitleHeight;
        }
        if (!withTexts) return;
        Plat::RectTransform* main = Kit::Rect(*holder, "Main");
        // The upper 55% of the title is shared by the main name, with 60% of the width, and the
        // second name, with the rest. The kind takes the full width below.
        main->Set({0.0f, 0.45f}, {0.6f, 1.0f}, {left + Kit::Step, 0.0f}, {0.0f, 0.0f});
        t.fieldMain = Kit::Label(*main, "Text", "", Kit::Heading);
        Plat::RectTransform* alt = Kit::Rect(*holder, "MainAlt");
        alt->Set({0.6f, 0.45f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-Kit::Step, 0.0f});
        t.fieldMainAlt = Kit::Label(*alt, "Text", "", Kit::Caption, Plat::TextAlignment::Right, Kit::TextSecondary);
        Plat::RectTransform* sub = Kit::Rect(*holder, "Sub");
        sub->Set({0.0f, 0.0f}, {1.0f, 0.45f}, {left + Kit::Step, 0.0f}, {0.0f, 0.0f});
        t.fieldSub = Kit::Label(*sub, "Text", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
    };
    makeTitle(titleWithIcon, "TitleWithIcon", true, true);
    makeTitle(titleWithoutIcon, "TitleWithoutIcon", false, true);
    makeTitle(titleIconOnly, "TitleIconOnly", true, true);
    titleWithoutIcon.holder->SetActive(false);
    // The holder carries background and text together, so ShowRow hides both by switching off one
    // object and the row's height leaves the layout.
    const auto makeRow = [&](StarTableRow& row, const char* name) {
        Plat::RectTransform* holder = Kit::Rect(*rect, name);
        auto* size = holder->sceneObject().AddComponent<Plat::LayoutElement>();
        size->minHeight(RowHeight);
        size->preferredHeight(RowHeight);
        row.holder = &holder->sceneObject();
        row.bg = &Kit::Panel(*holder, "Bg", Kit::Lighter(Kit::PanelColor, 0.08f))->sceneObject();
        Plat::RectTransform* text = Kit::Rect(*holder, "Value");
        text->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Step * 2.0f, 0.0f}, {-Kit::Step * 2.0f, 0.0f});
        row.field = Kit::Label(*text, "Text", "", Kit::Body);
    };
    makeRow(rowSpecType, "RowSpecType");
    makeRow(rowRadiusRatio, "RowRadiusRatio");
    makeRow(rowMassRatio, "RowMassRatio");
    makeRow(rowTemperature, "RowTemperature");
    makeRow(rowRA, "RowRA");
    makeRow(rowDE, "RowDE");
}

void StarNodeTable::Describe(Plat::FieldList& f) { (void)f; }

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::ContentStarsEncyclopedia
