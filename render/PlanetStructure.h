#pragma once
// Caelix::PlanetStructure: the interior layers of every body with a known
// interior (the Sun, the planets, the Moon, Ceres, Pluto), and the preset
// materials and textures from which the layer shells of the cut-away are
// coloured. One instance lives in the main scene (the static `A`); when its
// `bodyLayers` is empty at Awake it reads `layersFile` (relative to the
// content root, "bodies/interior_layers.json" by default). Layers go from the
// outermost to the innermost; a layer's weight is its thickness as a fraction
// of the body's radius, the innermost one's its radius. A body's further
// texts each name the layer they belong to. The presets draw with the
// interior shader (Space/Interior: the layer's albedo, highlight and glow,
// the metals and the ice also reflecting the cut-away's probe); they are
// made on the current graphics device at Awake and released at OnDestroy.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/Texture2D.h"
#include "platform/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Plat {
class FieldList;
class GfxDevice;
}  // namespace Plat

namespace Caelix {

class PlanetStructure : public Plat::Behaviour {
public:
    enum class TextureType { None = 0, Rock, RockNormal, Iron, MetallicCut, Lava, RadianceCut, Ice, RadialCut };

    class Materials {
    public:
        enum class Type {
            Color = 0,
            IronRock,
            IronMetallic,
            IronMolten,
            IronGlow,
            LavaLiquid,
            Dirt,
            Ice,
            Atmosphere,
            Convective
        };
        enum class Position { Cut = 0, Sph = 1 };

        // Values applied to a material copied from a preset.
        class Vars {
        public:
            Plat::Color colorAlbedo = Plat::Color::white;
            Plat::Color colorSpecular = Plat::Color::black;
            Plat::Color colorEmission = Plat::Color::black;
            int textureTiling = 1;

            // Each given value replaces the stored one.
            void Set(std::optional<Plat::Color> albedo = {}, std::optional<Plat::Color> specular = {},
                     std::optional<Plat::Color> emission = {}, std::optional<int> tiling = {});
            // "_Color", "_SpecColor", "_EmissionColor", then the "_MainTex"
            // scale (as "_MainTex_ST" = tiling, tiling, 0, 0).
            void Apply(Plat::GfxDevice& device, Plat::MaterialHandle material) const;
        };

        explicit Materials(Type t = Type::Color) : type(t) {}
        Type type;
        Vars cut;
        Vars sph;

        // Copies of the singleton's presets with `sph` / `cut` applied; empty
        // without a singleton or a device. The caller destroys them.
        Plat::MaterialHandle CreateMaterialSph() const;
        Plat::MaterialHandle CreateMaterialCut() const;
    };

    class Layer {
    public:
        enum class Type {
            Atmosphere = 0,
            Crust,
            Mantle,
            InnerMantle,
            Core,
            OuterCore,
            InnerCore,
            Photosphere,
            ConvectiveZone,
            RadiativeZone
        };

        Layer(Type t, float w, Materials::Type materialType) : type(t), weight(w), materials(materialType) {}
        Type type;
        float weight;
        Materials materials;
        std::string localizedPathTopic;
        std::string localizedPathTopicSub;

        Layer& SetMaterialVarsSph(std::optional<Plat::Color> albedo = {}, std::optional<Plat::Color> specular = {},
                                  std::optional<Plat::Color> emission = {}, std::optional<int> tiling = {});
        Layer& SetMaterialVarsCut(std::optional<Plat::Color> albedo = {}, std::optional<Plat::Color> specular = {},
                                  std::optional<Plat::Color> emission = {}, std::optional<int> tiling = {});
    };

    class BodyLayers {
    public:
        struct Text {
            Text(std::string path, int layer) : localizedPath(std::move(path)), layerID(layer) {}
            std::string localizedPath;
            int layerID;
        };
        BodyLayers(std::string bodyId, std::vector<Layer> list) : id(std::move(bodyId)), layers(std::move(list)) {}
        std::string id;
        std::vector<Layer> layers;
        std::vector<Text> texts;
    };

    // ---- Fields, in declaration order ------------------------------------
    static inline Plat::Ref<PlanetStructure> A;
    std::vector<BodyLayers> bodyLayers;
    bool initDone = false;
    Plat::MaterialHandle materialDefault, materialIronRockSph, materialIronMetallicSph, materialIronMetallicCut,
        materialIronMoltenSph, materialIronGlowSph, materialLavaLiquidSph, materialLavaLiquidCut, materialDirtSph,
        materialDirtCut, materialIceSph, materialIceCut, materialAtmosphereCut, materialConvectiveCut;
    Plat::TextureHandle textureRock, textureRockNormal, textureIron, textureMetallicCut, textureLava,
        textureRadianceCut, textureIce, textureRadialCut;
    // Where the layer lists come from when the scene gives none.
    std::string layersFile = "bodies/interior_layers.json";

    PlanetStructure();

    // The id index of `bodyLayers` (id -> position, in list order; a
    // repeated id keeps its first entry), built on first use and again when
    // bodies were added since.
    void Init();
    const std::unordered_map<std::string, std::size_t>& bodyIDDict();
    // This instance's entry for the body, or null. The pointer is good until
    // `bodyLayers` next changes: look up again rather than keep it.
    BodyLayers* FindBodyLayers(std::string_view bodyID);

    // The singleton's entry for the body, or null (also without a singleton).
    static BodyLayers* GetBodyLayers(std::string_view bodyID);

    Plat::MaterialHandle GetMaterialWithTexturesPreset(Materials::Type type, Materials::Position position) const;
    // A new copy of the preset on the device the presets were made on.
    Plat::MaterialHandle CreateMaterialWithTextures(Materials::Type type, Materials::Position position) const;
    Plat::TextureHandle GetTexture(TextureType type) const;
    Plat::GfxDevice* device() const { return device_; }

    // Reads layer lists from JSON text ({"bodies":[{"id","layers":[{"type",
    // "weight","material","sph":{...},"cut":{...},"topic","topicSub"}],
    // "texts":[{"path","layer"}]}]}), a text's layer being an index into
    // that body's layers. Unknown kinds, bad numbers or colours, a text
    // without a path or of a layer the body does not have fail with a logged
    // error naming the body; the list is then left empty.
    static bool ParseLayers(std::string_view text, std::vector<BodyLayers>& out);
    static std::string_view LayerTypeName(Layer::Type type);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CreatePresets();
    void ReleasePresets();
    // The eight layer textures, drawn here (PlanetStructureTextures.cpp),
    // and each preset's main texture from them.
    void CreateTextures();
    void ApplyPresetTextures();
    std::vector<Plat::Texture2DRef> textures_;
    std::unordered_map<std::string, std::size_t> _bodyIDDict;
    std::size_t indexedCount_ = 0;
    Plat::GfxDevice* device_ = nullptr;
};

}  // namespace Caelix
