/*
 * Makes one scene element per usable catalogue record. Awake loads the file named by CatalogueFile
 * and passes the records to MakeElements, which calls MakeElement for each; AddKind there picks
 * the component, and position, radius and magnitude are derived from the record. Messier objects
 * are also listed in messierData, where DSOPictures later looks up their distances. CatalogueFile
 * therefore has to be set before the maker wakes.
 */
#include "sky/DSOMaker.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "sky/DSO.h"
#include "sky/StarsData.h"

#include <cctype>
#include <cmath>
#include <iterator>

namespace Caelix::DeepSpace {

namespace {

// Metres per parsec as mantissa of 10^16.
constexpr float kParsec16 = 3.0856776f;
// Apparent size assumed when the catalogue gives none (arc minutes).
constexpr float kDefaultSizeArcmin = 1.0f;

// Where no distance is published an object stands at the typical distance
// of its kind (parsecs): the median of the published distances of the
// catalogue's Messier objects of that kind, by DSOType 0 to 6 (globular
// clusters, open clusters, galaxies, supernova remnants, diffuse and
// planetary nebulae, others). Such an object has no distance range.
constexpr float kTypicalDistancePc[] = {8800.0f, 885.0f, 12.6e6f, 2000.0f, 1250.0f, 785.0f, 750.0f};

DSO* AddKind(Plat::SceneObject& o, const DSORecord& r)
{
    switch (r.kind) {
    case DSOType::GlobularCluster: return o.AddComponent<GlobularCluster>();
    case DSOType::OpenCluster: return o.AddComponent<OpenCluster>();
    case DSOType::SupernovaRemnant: return o.AddComponent<SupernovaRemnant>();
    case DSOType::PlanetaryNebula: return o.AddComponent<PlanetaryNebula>();
    case DSOType::DiffuseNebula: {
        auto* n = o.AddComponent<DiffuseNebula>();
        using T = DiffuseNebula::DiffuseNebulaType;
        // The dark flag wins over the detail text; a detail other than "Reflection", an empty one
        // included, counts as emission.
        n->_diffuseNebulaType = r.dark                     ? T::DarkNebula
                                : r.detail == "Reflection" ? T::ReflectionNebula
                                                           : T::EmissionNebula;
        return n;
    }
    case DSOType::Galaxy: {
        auto* g = o.AddComponent<Galaxy>();
        using T = Galaxy::GalaxyType;
        static const std::pair<const char*, T> kTypes[] = {
            {"Spiral", T::Spiral},         {"BarredSpiral", T::BarredSpiral},       {"Lenticular", T::Lenticular},
            {"Elliptical", T::Elliptical}, {"DwarfElliptical", T::DwarfElliptical}, {"Starburst", T::Starburst},
            {"Irregular", T::Irregular},   {"DwarfIrregular", T::DwarfIrregular}};
        // A detail that matches no entry leaves the type the component was created with.
        for (const auto& [name, type] : kTypes)
            if (r.detail == name) g->_galaxyType = type;
        return g;
    }
    default: return o.AddComponent<DSO>();
    }
}

// "M 31" -> "m31", "NGC 7000" -> "ngc7000": lower case without blanks.
std::string IdOf(const DSORecord& r)
{
    // The number alone decides the id here, so the designation in `name` does not matter for
    // Messier objects.
    if (r.messier > 0) return "m" + std::to_string(r.messier);
    std::string id;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes outside ASCII can be.
    for (char c : r.name)
        if (c != ' ') id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Element::SanitizeID(id);
}

}  // namespace

float DSOMaker::TypicalDistancePc(DSOType kind)
{
    // A kind outside the table gets the entry for Other, so the result is always a positive
    // distance. DSOField places its sprites with the same values.
    const int k = static_cast<int>(kind);
    return k >= 0 && k < static_cast<int>(std::size(kTypicalDistancePc)) ? kTypicalDistancePc[k]
                                                                         : kTypicalDistancePc[6];
}

std::string& DSOMaker::CatalogueFile()
{
    // One path shared by the whole program and returned by reference: assigning to the result sets
    // it, and DSOField reads the same one.
    static std::string path;
    return path;
}

DSO* DSOMaker::MakeElement(const DSORecord& r, Plat::SceneObject& holder)
{
    const bool published = r.distancePc > 0.0f && std::isfinite(r.distancePc);
    // Decided before the child object is created, so a skipped record leaves nothing in the scene.
    if (!published && !placeWithoutDistance) return nullptr;
    const float distancePc = published ? r.distancePc : DSOMaker::TypicalDistancePc(r.kind);
    const std::string id = IdOf(r);
    Plat::SceneObject* o = Plat::SceneObject::Create(r.messier > 0 ? "M" + std::to_string(r.messier) : r.name, &holder);
    DSO* d = AddKind(*o, r);
    d->id = id;
    d->ra = r.ra;
    d->de = r.de;
    d->appMag = r.appMag;
    // Distance modulus: magnitude 5 at 1000 pc gives 5 - 15 + 5 = -5. An unknown magnitude stays
    // NaN.
    d->absMag = std::isnan(r.appMag) ? std::nanf("") : r.appMag - 5.0f * std::log10(distancePc) + 5.0f;
    const MDist distance{distancePc * kParsec16, 16};
    // LoadDSOCatalogue accepts a distance only together with its minimum and maximum, so both are
    // present here.
    if (published) {
        d->possibleDistanceMin = MDist{r.distanceMinPc * kParsec16, 16};
        d->possibleDistanceMax = MDist{r.distanceMaxPc * kParsec16, 16};
    }
    Stars::StarsData::ConvertRaDeToPosition3D(r.ra, r.de, distance, d->position());
    const float sizeArcmin = std::isfinite(r.majorAxis) && r.majorAxis > 0.0f ? r.majorAxis : kDefaultSizeArcmin;
    // The catalogue gives a full width in arc minutes and the call takes half of it in arc
    // seconds, hence 60 / 2 = 30: a width of 10 becomes 300.
    Stars::StarsData::ComputeSizeFromAngleSecAndDistance(sizeArcmin * 30.0f, distance, d->radius());
    d->includeParentRotation = false;
    if (Element* p = parent.get()) d->parentTarget().SetElement(p);
    if (r.messier > 0) {
        auto* m = o->AddComponent<MessierObject>();
        m->messierID = r.messier;
        m->ngcIcIDs = r.ngcIc;
        m->messierTypeOverride = r.typeOverride;
        m->isMajor = r.major;
        m->data = messierData.get();
        // Without messierData the component still exists but is not listed, and DSOPictures then
        // finds no distance for its picture.
        if (MessierData* data = messierData.get()) data->messierObjects.emplace_back(m);
    }
    return d;
}

int DSOMaker::MakeElements(const std::vector<DSORecord>& records, Plat::SceneObject& holder)
{
    int made = 0;
    for (const DSORecord& r : records)
        if (MakeElement(r, holder)) ++made;
    return made;
}

void DSOMaker::Awake()
{
    if (made_ || CatalogueFile().empty()) return;
    // Set before loading, so a file that fails is not read again on a later wake. An empty path
    // returns earlier and leaves the flag clear.
    made_ = true;
    std::vector<DSORecord> records;
    if (!LoadDSOCatalogueFile(CatalogueFile(), records)) return;
    const int made = MakeElements(records, sceneObject());
    Plat::Log::Info("Deep-sky objects made : objects[{}]", made);
}

void DSOMaker::Describe(Plat::FieldList& f)
{
    f.Add("parent", &DSOMaker::parent);
    f.Add("messierData", &DSOMaker::messierData);
    f.Add("placeWithoutDistance", &DSOMaker::placeWithoutDistance);
}

}  // namespace Caelix::DeepSpace
