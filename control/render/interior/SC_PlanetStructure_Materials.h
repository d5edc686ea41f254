#pragma once
// CaelixControl::SC_PlanetStructure_Materials: the shared layer materials of
// the cut-away models and their textures. The materials (one outer and one
// cut material per layer kind, PlanetStructureLayer::TextureType, drawn with
// the interior shader Space/Interior) live as long as the component; their
// textures come from the body texture package "structure" and fill the
// listed slots (`materialTextures`) only while the interior scene shows a
// body: setting the body loads the package, clearing it or disabling the
// component empties the slots and releases the package. A texture the
// package lacks leaves its slot as it was. Main thread only.

#include "control/render/interior/PlanetStructureSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace CaelixControl {

class SC_PlanetStructure;

class SC_PlanetStructure_Materials : public Plat::Behaviour {
public:
    class MaterialTexturesInfo {
    public:
        class TextureInfo {
        public:
            enum class Type : int {
                MainTex = 0,
                SpecGlossMap = 1,
                BumpMap = 2,
                ParallaxMap = 3,
                OcclusionMap = 4,
                EmissionMap = 5,
                DetailMask = 6,
                DetailAlbedoMap = 7,
                DetailNormalMap = 8
            };
            static constexpr int kTypeCount = 9;

            TextureInfo() = default;
            TextureInfo(Type t, std::string base);

            std::string typeName;
            Type type = Type::MainTex;
            std::string baseName;

            // "_MainTex" ... "_DetailNormalMap"; another value logs
            // "Texture type not found : " and gives an empty text.
            static std::string GetTypeName(Type t);
        };

        MaterialTexturesInfo() = default;
        // Authoring: a record of every texture set on the material, each
        // named by its texture's name cut at the first "." and then at the
        // first "_". `textureNames` gives the name of the texture in each
        // slot (empty: none set).
        MaterialTexturesInfo(std::string materialName, Plat::MaterialHandle m,
                             const std::array<std::string, TextureInfo::kTypeCount>& textureNames);

        std::string name;
        Plat::MaterialHandle material;
        std::vector<TextureInfo> textureInfos;

        // Authoring merge: entries of a type both have take the previous
        // base name; the previous record's other entries are appended.
        void AddFromPrev(const MaterialTexturesInfo& previous);

        static std::string BaseNameOf(std::string_view textureName);
    };

    // The package's single texture by name (tests and other packages put
    // their own finder here; the default asks the load queue).
    using TextureFinder = std::function<Plat::TextureHandle(std::string_view baseName)>;

    static inline SC_PlanetStructure_Materials* A = nullptr;

    std::vector<Plat::MaterialHandle> materials;
    std::vector<MaterialTexturesInfo> materialTextures;
    TextureFinder finder;

    SC_PlanetStructure_Materials();
    ~SC_PlanetStructure_Materials() override;

    void UpdateTexturesLoad();
    void LoadTextures();
    void LoadTexturesFinished();
    void UnloadTextures();

    // The shared outer / cut material of a layer kind (none before Awake or
    // without a graphics device).
    Plat::MaterialHandle OuterMaterial(PlanetStructureLayer::TextureType type) const;
    Plat::MaterialHandle CutMaterial(PlanetStructureLayer::TextureType type) const;
    // Loads of the package asked for and releases done, for tests.
    int loadCount() const { return loads_; }
    int unloadCount() const { return unloads_; }
    bool packageHeld() const { return held_; }

    static constexpr const char* kPackage = "structure";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe(bool on);
    void CreateMaterials();
    Plat::Ref<SC_PlanetStructure> scene_;
    struct Queue;
    std::unique_ptr<Queue> loadQueue_;
    std::array<Plat::MaterialHandle, PlanetStructureLayer::kTextureTypeCount> outer_{};
    std::array<Plat::MaterialHandle, PlanetStructureLayer::kTextureTypeCount> cut_{};
    int loads_ = 0;
    int unloads_ = 0;
    bool held_ = false;
    bool active_ = false;
};

}  // namespace CaelixControl
