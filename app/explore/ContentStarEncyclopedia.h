#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::
// ContentStarEncyclopedia: the page of a star of the catalogue: a header
// with its constellation, distance, apparent magnitude, right ascension,
// declination and catalogue designations, then one table per star of its
// system (from the star-system data, else from the catalogue lists; a
// spectral type naming a companion after "+" gives the companion a table
// of its own). Below the header a paragraph tells about the star when the
// terms hold a text for its Hipparcos number ("enc_star/hip<N>"); without
// one the paragraph is hidden. The tables' icons are scaled by relative
// radius. The header
// and the tables follow the language and unit choices after each frame's
// updates; the page is rebuilt only when the star changes.
//
//   auto* page = ContentStarEncyclopedia::Create(menuContent);
//   page->Init(ui);
//   page->SetTarget(starTarget);
//
// Main thread only.

#include "app/explore/StarNodeTable.h"
#include "engine/ElementTarget.h"
#include "engine/base/MSpace.h"
#include "engine/location/MetricSystem.h"
#include "platform/core/Ref.h"
#include "ui/base/ItemsListInstancer.h"

#include <string>
#include <vector>

namespace Plat {
class FieldList;
class RectTransform;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace Caelix::Stars {
class StarsGroup;
}

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

class ContentStarEncyclopedia : public Caelix::UI::ItemsListInstancer<ContentStarsEncyclopedia::StarNodeTable> {
public:
    using StarNodeTable = ContentStarsEncyclopedia::StarNodeTable;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<SKV3UIControl> ui;
    Plat::Ref<Stars::StarsGroup> starsGroup;
    int starID = -1;
    Element::Target starTarget;
    std::string localizedLang;
    MetricSystem::TemperatureUnit temperatureType = MetricSystem::TemperatureUnit::DegC;
    MetricSystem::DistanceUnit distanceType = MetricSystem::DistanceUnit::Km;
    std::vector<Stars::StarsData::Node*> starNodes;
    int starsCount = 0;
    int constellationID = -1;
    MSpace position;
    float absMag = NAN, appMag = NAN;
    double ra = NAN, de = NAN;
    int idHIP = -1, idHD = -1, idHR = -1;
    bool hasBF = false;
    std::vector<std::string> designationsFieldArr;
    Plat::Ref<Caelix::UI::UIButton> buttonVisit;
    Plat::Ref<Plat::TextComponent> fieldEncyclopedia;
    Plat::Ref<Plat::TextComponent> fieldValueConstellation, fieldValueDistance, fieldValueApparentMagnitude,
        fieldValueRightAscension, fieldValueDeclination;
    Plat::Ref<Plat::TextComponent> fieldOtherDesignations1;
    Plat::Ref<Plat::SceneObject> holderOtherDesignations2;
    Plat::Ref<Plat::TextComponent> fieldOtherDesignations2;
    // The star's descriptive text (hidden when it has none).
    Plat::Ref<Plat::TextComponent> fieldStarText;
    bool initDone = false;

    const std::string& poolItemName() const override;

    static ContentStarEncyclopedia* Create(Plat::RectTransform& parent, std::string name = "ContentStar");
    // The header, when the page has none.
    void Build();

    void Init(SKV3UIControl* manager);
    void SetTarget(const Element::Target& target);
    void UpdateLanguage();

    static int GetStarIDFromTarget(const Element::Target& target);
    // The icon scale of each table from the tables' radii in solar units
    // (NaN: unknown): the largest gets 1, the others by their share, at
    // least 0.25.
    static std::vector<float> ComputeIconScales(const std::vector<float>& radii);
    // Always a sign, up to two decimals ("+0.03", "+1.5", "-1.46").
    static std::string FormatApparentMagnitude(float mag);
    // The term of the descriptive text of the star with this Hipparcos
    // number ("enc_star/hip32349").
    static std::string StarTextTerm(int hip);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override { Build(); }
    void LateUpdate() override;

private:
    StarNodeTable* AddTable();
    std::vector<Plat::Ref<Plat::TextComponent>> headerTitles_;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
