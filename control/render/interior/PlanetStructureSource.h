#pragma once
// CaelixControl::PlanetStructureLayer and PlanetStructureSource: the layer
// lists of the Control front end's cut-away models, innermost layer first,
// each layer's thickness in kilometres.
//
// The lists are the main front end's interior data (content/bodies/
// interior_layers.json, its sources in content/bodies/SOURCES.md) read
// through Caelix::PlanetStructure::ParseLayers, so that both front ends
// show one data set. Where the Control scene groups the layers differently
// (the layer counts it shows: Sun 3, Mercury 3, Venus 4, Earth 4, Mars 3,
// Jupiter 3, Saturn 3, Uranus 3, Neptune 3, Moon 5), the adaptation is named
// in kAdaptations beside its source: neighbouring shared layers are merged,
// or a shared layer is split at a published boundary. Main thread only.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CaelixControl {

class PlanetStructureLayer {
public:
    enum class TextureType : int {
        Radiance = 0,
        IronHeatSolid = 1,
        IronHeatMolten = 2,
        IronSolid = 3,
        RockMolten = 4,
        RockSolid = 5,
        RockDense = 6,
        Metal = 7,
        Gas = 8,
        Ice = 9
    };
    static constexpr int kTextureTypeCount = 10;

    PlanetStructureLayer(TextureType type, float km) : textureType(type), weightKm(km) {}

    TextureType textureType;
    float weightKm;
    // Outer radius of the layer over the body's radius (set by Init).
    float radiusRatio = 0.0f;
    // The shared data's kind of the layer ("Crust", "Mantle", ...): the
    // localisation of its name and the material follow it.
    std::string kind;
};

// A body of the shared data reduced to what the Control list reads:
// layers from the outermost to the innermost, weights as fractions of the
// body's radius.
struct SharedBody {
    std::string id;
    std::vector<std::pair<std::string, float>> layers;
};

class PlanetStructureSource {
public:
    // One body of the Control list.
    struct BodyEntry {
        const char* name;     // scene-object name of the body
        const char* id;       // id in the shared data
        int layerCount;       // layers the Control scene shows
        float radiusKm;       // mean radius
        const char* radiusSource;
    };
    static const std::span<const BodyEntry> Bodies();

    // How the Control scene groups the shared layers of a body (shared
    // layers counted from the outside in, as the shared data lists them).
    struct Adaptation {
        const char* id;
        enum class Kind { Merge, Split } kind;
        int sharedIndex;      // Merge: this layer and the next one inward become one
        float splitFraction;  // Split: the inner part's share of that layer
        // Merge: the merged layer's kind; Split: the inner part's kind.
        const char* resultKind;
        const char* source;
    };
    static const std::span<const Adaptation> Adaptations();
    // The entry of a body by scene name (case-insensitive), or null.
    static const BodyEntry* FindEntry(std::string_view bodyName);
    // Whether the Control list regroups the body's shared layers.
    static bool IsAdapted(std::string_view bodyName);

    // Body name (as the scene names it, "Earth") -> layers, innermost first.
    static inline std::map<std::string, std::vector<PlanetStructureLayer>> Layers;

    // Fills Layers from the shared data (the main front end's instance when
    // it has one, else the shared file). A body the shared data lacks, or
    // whose adapted count differs from the Control count, is logged and left
    // out. Returns the number of bodies filled.
    static int Init();
    // The same from layer data in hand (tests, and Init itself).
    static int InitFrom(const std::vector<SharedBody>& shared);

    // The layers of a body by name (case-insensitive); null when none.
    static const std::vector<PlanetStructureLayer>* Find(std::string_view bodyName);

    // Sets every radiusRatio from the thicknesses: the running sum over the
    // total, so the last (outermost) layer has 1. A total of 0 (or an empty
    // list) leaves every ratio 0 and divides by nothing.
    static void ComputeRatios(std::vector<PlanetStructureLayer>& layers);

    static PlanetStructureLayer::TextureType TextureFor(std::string_view kind, std::string_view bodyId);
};

// Reads the shared interior data (the content root's file, else the packed
// copy); empty with a logged error when it cannot be read or parsed.
std::vector<SharedBody> ReadSharedInteriorData();

}  // namespace CaelixControl
