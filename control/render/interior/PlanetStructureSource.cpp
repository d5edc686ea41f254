/*
 * Turns the shared interior data into the layer lists the cut-away models are built from.
 * ReadSharedInteriorData fetches thickness fractions, and InitFrom merges or splits layers for
 * some bodies, checks the resulting count, converts to kilometres and stores the list in the
 * static Layers. Shared lists run from the surface inward, stored lists from the centre outward.
 * Lookups ignore case.
 */
#include "control/render/interior/PlanetStructureSource.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PackedData.h"
#include "render/PlanetStructure.h"

namespace CaelixControl {

namespace {

// Mean radii; the layer thicknesses are the shared fractions of these.
constexpr PlanetStructureSource::BodyEntry kBodies[] = {
    {"Sun", "sun", 3, 695700.0f, "IAU 2015 Resolution B3, nominal solar radius"},
    {"Mercury", "mercury", 3, 2439.4f, "IAU WGCCRE 2015 (Archinal et al. 2018, Celest. Mech. Dyn. Astr. 130)"},
    {"Venus", "venus", 4, 6051.8f, "IAU WGCCRE 2015 (Archinal et al. 2018)"},
    {"Earth", "earth", 4, 6371.0f, "PREM (Dziewonski & Anderson 1981), radius 6371 km"},
    {"Mars", "mars", 3, 3389.5f, "IAU WGCCRE 2015 (Archinal et al. 2018)"},
    {"Jupiter", "jupiter", 3, 69911.0f, "IAU WGCCRE 2015 (Archinal et al. 2018), mean radius"},
    {"Saturn", "saturn", 3, 58232.0f, "IAU WGCCRE 2015 (Archinal et al. 2018), mean radius"},
    {"Uranus", "uranus", 3, 25362.0f, "IAU WGCCRE 2015 (Archinal et al. 2018), mean radius"},
    {"Neptune", "neptune", 3, 24622.0f, "IAU WGCCRE 2015 (Archinal et al. 2018), mean radius"},
    {"Moon", "moon", 5, 1737.4f, "IAU WGCCRE 2015 (Archinal et al. 2018)"},
};

// Mercury, Mars, Uranus, Neptune and the Moon take the shared layers as
// they are; the others are regrouped here.
constexpr PlanetStructureSource::Adaptation kAdaptations[] = {
    // Standard solar model: core to 0.25 R, radiative zone to 0.70 R,
    // convective zone to the surface; the shared photosphere shell (drawn
    // 0.01 R) belongs to the convective zone here.
    {"sun", PlanetStructureSource::Adaptation::Kind::Merge, 0, 0.0f, "ConvectiveZone",
     "standard solar model (core 0.25 R, radiative zone to 0.70 R); photosphere within the convective zone"},
    // PREM: upper and lower mantle (Moho at 24.4 km depth to the core at
    // 2891 km) shown as one mantle; crust, outer core (to 5150 km depth) and
    // inner core (radius 1221.5 km) as shared.
    {"earth", PlanetStructureSource::Adaptation::Kind::Merge, 1, 0.0f, "Mantle",
     "PREM (Dziewonski & Anderson 1981): mantle 24.4-2891 km depth as one layer"},
    // Jupiter and Saturn: the thin shared atmosphere shell joins the
    // molecular hydrogen envelope (Guillot 2005, Annu. Rev. Earth Planet.
    // Sci. 33): envelope, metallic hydrogen, core.
    {"jupiter", PlanetStructureSource::Adaptation::Kind::Merge, 0, 0.0f, "Mantle",
     "Guillot 2005: molecular envelope (with its atmosphere), metallic hydrogen, core"},
    {"saturn", PlanetStructureSource::Adaptation::Kind::Merge, 0, 0.0f, "Mantle",
     "Guillot 2005: molecular envelope (with its atmosphere), metallic hydrogen, core"},
    // Venus has no seismic data; its core (radius about 3200 km in the
    // shared data) is split into a liquid outer and a solid inner core at
    // the Earth's proportion (PREM inner core 1221.5 of 3480 km core radius).
    {"venus", PlanetStructureSource::Adaptation::Kind::Split, 2, 1221.5f / 3480.0f, "InnerCore",
     "core split at PREM's inner-core proportion (1221.5 / 3480 km); Venus has no seismic model"},
};

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

const std::span<const PlanetStructureSource::BodyEntry> PlanetStructureSource::Bodies() { return kBodies; }

const std::span<const PlanetStructureSource::Adaptation> PlanetStructureSource::Adaptations() { return kAdaptations; }

// Only the name is lowered, so ids in the table must be lower case. The result points into the
// static table and stays valid; an unknown name gives null.
const PlanetStructureSource::BodyEntry* PlanetStructureSource::FindEntry(std::string_view bodyName)
{
    const std::string key = Lower(bodyName);
    for (const BodyEntry& e : kBodies)
        if (key == e.id) return &e;
    return nullptr;
}

// False for an unknown body as well as for one that takes the shared layers unchanged.
bool PlanetStructureSource::IsAdapted(std::string_view bodyName)
{
    const BodyEntry* e = FindEntry(bodyName);
    if (e == nullptr) return false;
    for (const Adaptation& a : kAdaptations)
        if (std::string_view(a.id) == e->id) return true;
    return false;
}

// The order of the tests counts: the Sun is decided before any kind is looked at. The same kind
// can differ by body: "Mantle" is Gas for Jupiter, Ice for Uranus and RockDense for the Earth.
// Unlisted kinds fall back to RockSolid.
PlanetStructureLayer::TextureType PlanetStructureSource::TextureFor(std::string_view kind, std::string_view bodyId)
{
    using T = PlanetStructureLayer::TextureType;
    const bool sun = bodyId == "sun";
    const bool gasGiant = bodyId == "jupiter" || bodyId == "saturn";
    const bool iceGiant = bodyId == "uranus" || bodyId == "neptune";
    if (sun) return T::Radiance;
    if (kind == "Atmosphere") return T::Gas;
    if (kind == "InnerCore") return T::IronHeatSolid;
    if (kind == "OuterCore") return T::IronHeatMolten;
    if (kind == "Core") return gasGiant || iceGiant ? T::RockDense : T::IronSolid;
    if (kind == "Crust") return T::RockSolid;
    if (kind == "InnerMantle") return gasGiant ? T::Metal : T::RockMolten;
    if (kind == "Mantle") return gasGiant ? T::Gas : (iceGiant ? T::Ice : T::RockDense);
    return T::RockSolid;
}

// Expects the layers innermost first, so each ratio is the layer's outer radius over the whole.
// Thicknesses of 1000, 2000 and 1000 km give 0.25, 0.75 and 1. A total of zero gives 0 for each
// layer instead of a division by zero.
void PlanetStructureSource::ComputeRatios(std::vector<PlanetStructureLayer>& layers)
{
    float total = 0.0f;
    for (const PlanetStructureLayer& l : layers) total += l.weightKm;
    float running = 0.0f;
    for (PlanetStructureLayer& l : layers) {
        running += l.weightKm;
        l.radiusRatio = total > 0.0f ? running / total : 0.0f;
    }
}

// Replaces all earlier lists and returns how many bodies were filled. A body that is missing or
// has the wrong layer count is logged and left out, so Find returns null for it, and the others
// still load.
int PlanetStructureSource::InitFrom(const std::vector<SharedBody>& shared)
{
    Layers.clear();
    int filled = 0;
    for (const BodyEntry& entry : kBodies) {
        const auto it = std::find_if(shared.begin(), shared.end(), [&](const SharedBody& b) { return b.id == entry.id; });
        if (it == shared.end()) {
            Plat::Log::Error("[PlanetStructureSource] The interior data has no body [{}]", entry.id);
            continue;
        }
        // Outermost first while adapting, as the shared data lists them.
        std::vector<std::pair<std::string, float>> layers = it->layers;
        for (const Adaptation& a : kAdaptations) {
            if (std::string_view(a.id) != entry.id) continue;
            const auto i = static_cast<std::size_t>(a.sharedIndex);
            // Layer i is folded into its inner neighbour, which takes the new name and the summed
            // weight. For the Earth, index 1 joins index 2 and five layers become four. The bound
            // ensures that a neighbour exists.
            if (a.kind == Adaptation::Kind::Merge && i + 1 < layers.size()) {
                layers[i + 1].first = a.resultKind;
                layers[i + 1].second += layers[i].second;
                layers.erase(layers.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (a.kind == Adaptation::Kind::Split && i < layers.size()) {
                // Read before the weight is overwritten, since both parts derive from it. Venus's
                // fraction is about 0.351, so a core of 0.5 becomes roughly 0.324 outer and 0.176
                // inner, and the sum is unchanged.
                const float whole = layers[i].second;
                layers[i].first = "OuterCore";
                layers[i].second = whole * (1.0f - a.splitFraction);
                // Inserted after the outer part because the list still runs inward.
                layers.insert(layers.begin() + static_cast<std::ptrdiff_t>(i) + 1, {a.resultKind, whole * a.splitFraction});
            }
        }
        // Checked after adapting, so it also rejects a body whose merge or split was skipped for
        // want of layers.
        if (static_cast<int>(layers.size()) != entry.layerCount) {
            Plat::Log::Error("[PlanetStructureSource] [{}] has {} layers, {} expected", entry.id, layers.size(),
                             entry.layerCount);
            continue;
        }
        std::vector<PlanetStructureLayer> list;
        list.reserve(layers.size());
        // Walks backwards to put the innermost layer first, as ComputeRatios and the model builder
        // expect. Fractions become kilometres here: 0.1 of the Moon's 1737.4 km is 173.74 km.
        for (auto l = layers.rbegin(); l != layers.rend(); ++l) {
            list.emplace_back(TextureFor(l->first, entry.id), l->second * entry.radiusKm);
            list.back().kind = l->first;
        }
        ComputeRatios(list);
        Layers[entry.name] = std::move(list);
        ++filled;
    }
    return filled;
}

// Prefers the lists the main PlanetStructure already holds, then the file under the content root,
// then the packed copy. The result is a full copy, so it does not depend on the local parse buffer
// or the main instance.
std::vector<SharedBody> ReadSharedInteriorData()
{
    std::vector<Caelix::PlanetStructure::BodyLayers> parsed;
    const std::vector<Caelix::PlanetStructure::BodyLayers>* source = nullptr;
    if (Caelix::PlanetStructure* main = Caelix::PlanetStructure::A.get(); main && !main->bodyLayers.empty()) {
        source = &main->bodyLayers;
    } else {
        const std::string file = "bodies/interior_layers.json";
        const std::string& root = Plat::SceneManager::ContentRoot();
        std::optional<std::string> text;
        std::error_code ec;
        // With the error code, a file system failure counts as a missing file instead of throwing.
        if (!root.empty() && std::filesystem::exists(root + "/" + file, ec)) {
            std::string read;
            if (Plat::DataFile::ReadText(root + "/" + file, Plat::DataFile::SmallJsonMaxBytes, "Interior layers file",
                                         read))
                text = std::move(read);
        }
        // Reached also when the file exists but could not be read.
        if (!text) text = Plat::PackedData::ReadText(file);
        if (!text) {
            Plat::Log::Error("[PlanetStructureSource] Cannot read [{}]", file);
            return {};
        }
        // The empty result makes InitFrom log every body as missing and return 0.
        if (!Caelix::PlanetStructure::ParseLayers(*text, parsed)) return {};
        source = &parsed;
    }
    std::vector<SharedBody> out;
    for (const Caelix::PlanetStructure::BodyLayers& b : *source) {
        SharedBody body;
        body.id = b.id;
        for (const Caelix::PlanetStructure::Layer& l : b.layers)
            body.layers.emplace_back(std::string(Caelix::PlanetStructure::LayerTypeName(l.type)), l.weight);
        out.push_back(std::move(body));
    }
    return out;
}

// A failed read still clears Layers, so earlier lists do not survive it.
int PlanetStructureSource::Init() { return InitFrom(ReadSharedInteriorData()); }

const std::vector<PlanetStructureLayer>* PlanetStructureSource::Find(std::string_view bodyName)
{
    // Keys keep the table's spelling, such as "Earth", so both sides are lowered. The returned
    // pointer is valid only until InitFrom next clears Layers.
    const std::string key = Lower(bodyName);
    for (const auto& [name, layers] : Layers)
        if (Lower(name) == key) return &layers;
    return nullptr;
}

}  // namespace CaelixControl
