/*
 * Holds the inner layers of each body and makes the materials they are drawn with. Awake reads the
 * layers from JSON, unless some are already there, and then builds a set of preset materials on
 * the current graphics device. Bodies are found by id through an index of list positions that is
 * rebuilt when the list grows or an entry no longer matches. A layer gets its material through the
 * shared instance A: the preset for its type and position is copied, and the layer's own colours
 * and tiling are written over the copy.
 */
#include "render/PlanetStructure.h"

#include "platform/core/FieldList.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/SpaceShaders.h"
#include "platform/math/Vector4.h"
#include "platform/storage/PackedData.h"

#include <filesystem>
#include <system_error>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <optional>

namespace Caelix {

namespace {

// The place of a name is its Layer::Type value: ParseLayer casts the index to the enum and
// LayerTypeName goes the other way. The order must therefore follow the enum.
constexpr std::array<std::string_view, 10> kLayerNames = {"Atmosphere",     "Crust",        "Mantle",    "InnerMantle",
                                                          "Core",           "OuterCore",    "InnerCore", "Photosphere",
                                                          "ConvectiveZone", "RadiativeZone"};
// Ordered by Materials::Type in the same way. Entry 0, "Color", is also what a layer without a
// "material" key gets.
constexpr std::array<std::string_view, 10> kMaterialNames = {"Color",      "IronRock",   "IronMetallic", "IronMolten",
                                                             "IronGlow",   "LavaLiquid", "Dirt",         "Ice",
                                                             "Atmosphere", "Convective"};

// Exact, case-sensitive match; -1 for an unknown name, which callers must test before casting to
// an enum.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

int Hex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Plat::Color> ParseColor(const nlohmann::json& v)
{
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha starts at 1, so the short form without alpha digits is opaque.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Each round takes two digits, and i / 2 is the channel. "#ff8000" runs with i = 0, 2 and 4,
    // giving 1.0, 128 / 255 = 0.502 and 0.0.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = Hex(s[i + 1]);
        const int lo = Hex(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Plat::Color{c[0], c[1], c[2], c[3]};
}

// Everything is read and checked before the one Set call, so a bad value leaves vars untouched.
// Missing keys are fine and keep the value vars already has, but a key that is present must be
// valid.
bool ParseVars(const nlohmann::json& j, PlanetStructure::Materials::Vars& vars)
{
    if (!j.is_object()) return false;
    std::optional<Plat::Color> colors[3];
    const char* keys[3] = {"colorAlbedo", "colorSpecular", "colorEmission"};
    for (int i = 0; i < 3; ++i) {
        if (!j.contains(keys[i])) continue;
        colors[i] = ParseColor(j[keys[i]]);
        if (!colors[i]) return false;
    }
    std::optional<int> tiling;
    if (j.contains("textureTiling")) {
        const auto& t = j["textureTiling"];
        // The range is tested on the wide type first, so a number too large for int is refused
        // rather than narrowed into range.
        if (!t.is_number_integer() || t.get<long long>() < 1 || t.get<long long>() > 1024) return false;
        tiling = t.get<int>();
    }
    vars.Set(colors[0], colors[1], colors[2], tiling);
    return true;
}

// Reads one layer, or gives nullopt if a required key is missing or a present one is malformed.
// "type" and "weight" are required; the material, the two sets of variables and the topics are
// optional.
std::optional<PlanetStructure::Layer> ParseLayer(const nlohmann::json& j)
{
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string() || !j.contains("weight") ||
        !j["weight"].is_number())
        return std::nullopt;
    const int type = IndexOf(kLayerNames, j["type"].get_ref<const std::string&>());
    const double weight = j["weight"].get<double>();
    int material = 0;
    if (j.contains("material")) {
        if (!j["material"].is_string()) return std::nullopt;
        material = IndexOf(kMaterialNames, j["material"].get_ref<const std::string&>());
    }
    // Catches the -1 of an unknown type or material name before the casts below could turn it into
    // an enum value.
    if (type < 0 || material < 0 || !std::isfinite(weight) || weight > 1.0) return std::nullopt;
    PlanetStructure::Layer layer(static_cast<PlanetStructure::Layer::Type>(type), static_cast<float>(weight),
                                 static_cast<PlanetStructure::Materials::Type>(material));
    if (j.contains("sph") && !ParseVars(j["sph"], layer.materials.sph)) return std::nullopt;
    if (j.contains("cut") && !ParseVars(j["cut"], layer.materials.cut)) return std::nullopt;
    // Each JSON key is paired with the field it fills, so both topics go through the same check.
    for (auto [key, field] :
         {std::pair{"topic", &layer.localizedPathTopic}, std::pair{"topicSub", &layer.localizedPathTopicSub}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string()) return std::nullopt;
        *field = j[key].get<std::string>();
    }
    return layer;
}

// [{"path": localisation path, "layer": index into the body's layers}].
bool ParseTexts(const nlohmann::json& j, PlanetStructure::BodyLayers& body)
{
    if (!j.is_array()) return false;
    for (const auto& t : j) {
        if (!t.is_object() || !t.contains("path") || !t["path"].is_string() || !t.contains("layer") ||
            !t["layer"].is_number_integer())
            return false;
        const std::string& path = t["path"].get_ref<const std::string&>();
        const long long layer = t["layer"].get<long long>();
        // The index must point into this body's own layers, so the layers have to be in place
        // before the texts are read. With three layers, 0 to 2 are accepted.
        if (path.empty() || layer < 0 || layer >= static_cast<long long>(body.layers.size())) return false;
        // Texts added before a bad one stay in the body; ParseLayers deals with that by clearing
        // its whole result on failure.
        body.texts.emplace_back(path, static_cast<int>(layer));
    }
    return true;
}

}  // namespace

// ---- Vars, Materials, Layer -------------------------------------------------

void PlanetStructure::Materials::Vars::Set(std::optional<Plat::Color> albedo, std::optional<Plat::Color> specular,
                                           std::optional<Plat::Color> emission, std::optional<int> tiling)
{
    // An empty optional means "leave as it is", which lets callers change one value without
    // knowing the others.
    if (albedo) colorAlbedo = *albedo;
    if (specular) colorSpecular = *specular;
    if (emission) colorEmission = *emission;
    if (tiling) textureTiling = *tiling;
}

void PlanetStructure::Materials::Vars::Apply(Plat::GfxDevice& device, Plat::MaterialHandle material) const
{
    // The property ids are looked up once, on the first call, and reused for all later materials.
    static const int color = Plat::Shader::PropertyToID("_Color");
    static const int spec = Plat::Shader::PropertyToID("_SpecColor");
    static const int emission = Plat::Shader::PropertyToID("_EmissionColor");
    static const int mainTexST = Plat::Shader::PropertyToID("_MainTex_ST");
    device.SetColor(material, color, colorAlbedo);
    device.SetColor(material, spec, colorSpecular);
    device.SetColor(material, emission, colorEmission);
    const float t = static_cast<float>(textureTiling);
    // The first two numbers are the scale and the last two the offset: a tiling of 4 gives 4, 4,
    // 0, 0 and repeats the texture four times each way.
    device.SetVector(material, mainTexST, Plat::Vector4{t, t, 0.0f, 0.0f});
}

namespace {
// Shared by the sphere and cut variants. The handle is empty when there is no instance, no device
// or no preset. The copy is not recorded here, and ReleasePresets does not destroy it, so it is
// the caller's to release.
Plat::MaterialHandle CreateApplied(PlanetStructure::Materials::Type type, PlanetStructure::Materials::Position pos,
                                   const PlanetStructure::Materials::Vars& vars)
{
    PlanetStructure* ps = PlanetStructure::A.get();
    if (!ps || !ps->device()) return {};
    Plat::MaterialHandle m = ps->CreateMaterialWithTextures(type, pos);
    if (m) vars.Apply(*ps->device(), m);
    return m;
}
}  // namespace

Plat::MaterialHandle PlanetStructure::Materials::CreateMaterialSph() const
{
    return CreateApplied(type, Position::Sph, sph);
}

Plat::MaterialHandle PlanetStructure::Materials::CreateMaterialCut() const
{
    return CreateApplied(type, Position::Cut, cut);
}

// Changes only the values given and returns the layer itself, so calls can be chained while a
// layer is being built.
PlanetStructure::Layer& PlanetStructure::Layer::SetMaterialVarsSph(std::optional<Plat::Color> albedo,
                                                                   std::optional<Plat::Color> specular,
                                                                   std::optional<Plat::Color> emission,
                                                                   std::optional<int> tiling)
{
    materials.sph.Set(albedo, specular, emission, tiling);
    return *this;
}

PlanetStructure::Layer& PlanetStructure::Layer::SetMaterialVarsCut(std::optional<Plat::Color> albedo,
                                                                   std::optional<Plat::Color> specular,
                                                                   std::optional<Plat::Color> emission,
                                                                   std::optional<int> tiling)
{
    materials.cut.Set(albedo, specular, emission, tiling);
    return *this;
}

// ---- PlanetStructure --------------------------------------------------------

PlanetStructure::PlanetStructure()
{
    // The first instance becomes the shared one; later ones leave it in place.
    if (!A) A = this;
}

// Builds the id index, or returns at once if the number of bodies is the same as at the last
// build. An entry renamed in place does not change that number; FindBodyLayers checks for it.
void PlanetStructure::Init()
{
    // The index holds positions, never addresses: bodies added later (which
    // may move the list) make it rebuild instead of pointing into freed
    // storage.
    if (initDone && indexedCount_ == bodyLayers.size()) return;
    initDone = true;
    indexedCount_ = bodyLayers.size();
    _bodyIDDict.clear();
    // try_emplace keeps the entry that is already there, so of two bodies with the same id the
    // first in the list is found.
    for (std::size_t i = 0; i < bodyLayers.size(); ++i) _bodyIDDict.try_emplace(bodyLayers[i].id, i);
}

const std::unordered_map<std::string, std::size_t>& PlanetStructure::bodyIDDict()
{
    Init();
    return _bodyIDDict;
}

// The result points into bodyLayers and is good only until that list is next changed, since
// growing it may move the entries. Look the body up again rather than keeping the pointer.
PlanetStructure::BodyLayers* PlanetStructure::FindBodyLayers(std::string_view bodyID)
{
    Init();
    auto it = _bodyIDDict.find(std::string(bodyID));
    if (it == _bodyIDDict.end()) return nullptr;
    // An entry renamed in place since the index was built: build it anew.
    if (it->second >= bodyLayers.size() || bodyLayers[it->second].id != bodyID) {
        // The number of bodies is unchanged in this case, so without resetting the flag Init would
        // return early and keep the stale index.
        initDone = false;
        Init();
        it = _bodyIDDict.find(std::string(bodyID));
        if (it == _bodyIDDict.end()) return nullptr;
    }
    return &bodyLayers[it->second];
}

// Null means either that there is no shared instance or that the body has no layers listed.
PlanetStructure::BodyLayers* PlanetStructure::GetBodyLayers(std::string_view bodyID)
{
    PlanetStructure* ps = A.get();
    return ps ? ps->FindBodyLayers(bodyID) : nullptr;
}

// Types without a preset of their own for a position fall back to the default one: IronRock has a
// sphere preset, but its cut face uses materialDefault, and Atmosphere is the reverse. The handles
// returned are the shared presets, so changing one changes it for everybody.
Plat::MaterialHandle PlanetStructure::GetMaterialWithTexturesPreset(Materials::Type type,
                                                                    Materials::Position position) const
{
    const bool sph = position == Materials::Position::Sph;
    switch (type) {
    case Materials::Type::IronRock: return sph ? materialIronRockSph : materialDefault;
    case Materials::Type::IronMetallic: return sph ? materialIronMetallicSph : materialIronMetallicCut;
    case Materials::Type::IronMolten: return sph ? materialIronMoltenSph : materialDefault;
    case Materials::Type::IronGlow: return sph ? materialIronGlowSph : materialDefault;
    case Materials::Type::LavaLiquid: return sph ? materialLavaLiquidSph : materialLavaLiquidCut;
    case Materials::Type::Dirt: return sph ? materialDirtSph : materialDirtCut;
    case Materials::Type::Ice: return sph ? materialIceSph : materialIceCut;
    case Materials::Type::Atmosphere: return sph ? materialDefault : materialAtmosphereCut;
    case Materials::Type::Convective: return sph ? materialDefault : materialConvectiveCut;
    case Materials::Type::Color: break;
    }
    return materialDefault;
}

Plat::MaterialHandle PlanetStructure::CreateMaterialWithTextures(Materials::Type type,
                                                                 Materials::Position position) const
{
    const Plat::MaterialHandle preset = GetMaterialWithTexturesPreset(type, position);
    if (!device_ || !preset) return {};
    // A copy, so that the colours and tiling later applied for one layer do not show on other
    // layers using the same preset.
    return device_->CopyMaterial(preset);
}

// Gives an empty handle for None, and for the other types too while no textures have been made.
Plat::TextureHandle PlanetStructure::GetTexture(TextureType type) const
{
    switch (type) {
    case TextureType::Rock: return textureRock;
    case TextureType::RockNormal: return textureRockNormal;
    case TextureType::Iron: return textureIron;
    case TextureType::MetallicCut: return textureMetallicCut;
    case TextureType::Lava: return textureLava;
    case TextureType::RadianceCut: return textureRadianceCut;
    case TextureType::Ice: return textureIce;
    case TextureType::RadialCut: return textureRadialCut;
    case TextureType::None: break;
    }
    return {};
}

std::string_view PlanetStructure::LayerTypeName(Layer::Type type)
{
    const auto i = static_cast<std::size_t>(type);
    // A value outside the table falls back to a valid name instead of reading past the end.
    return i < kLayerNames.size() ? kLayerNames[i] : std::string_view("Atmosphere");
}

// Replaces the contents of out. It is all or nothing: any bad body, layer or text logs an error,
// empties out and returns false, so a caller never sees half a file.
bool PlanetStructure::ParseLayers(std::string_view text, std::vector<BodyLayers>& out)
{
    out.clear();
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested on the next line.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("bodies") || !doc["bodies"].is_array()) {
        Plat::Log::Error("[PlanetStructure] Layer data is not readable");
        return false;
    }
    for (const auto& b : doc["bodies"]) {
        if (!b.is_object() || !b.contains("id") || !b["id"].is_string() || !b.contains("layers") ||
            !b["layers"].is_array()) {
            Plat::Log::Error("[PlanetStructure] Layer data has a body without id or layers");
            out.clear();
            return false;
        }
        const std::string id = b["id"].get<std::string>();
        std::vector<Layer> layers;
        for (const auto& l : b["layers"]) {
            std::optional<Layer> layer = ParseLayer(l);
            if (!layer) {
                Plat::Log::Error("[PlanetStructure] Bad layer of [{}]", id);
                out.clear();
                return false;
            }
            layers.push_back(std::move(*layer));
        }
        // The body is added before its texts are read, as ParseTexts checks their indices against
        // its layers. The reference stays valid because nothing more is added to out until the
        // next round.
        BodyLayers& body = out.emplace_back(id, std::move(layers));
        if (b.contains("texts") && !ParseTexts(b["texts"], body)) {
            Plat::Log::Error("[PlanetStructure] Bad text of [{}]", id);
            out.clear();
            return false;
        }
    }
    return true;
}

void PlanetStructure::CreatePresets()
{
    device_ = Plat::GfxDevice::Current();
    // Without a device the presets stay empty, and CreateMaterialWithTextures then returns empty
    // handles.
    if (!device_) return;
    // Every preset draws with the interior shader: the layer's colour,
    // highlight and glow (Vars) reach the pixels; the metals and the ice
    // are glossier and reflect the cut-away's probe.
    auto make = [this](float glossiness, bool reflective) {
        const Plat::MaterialHandle m = device_->CreateMaterial(Plat::SpaceShaders::kInterior);
        device_->SetColor(m, Plat::Shader::PropertyToID("_Color"), Plat::Color(1.0f, 1.0f, 1.0f, 1.0f));
        device_->SetColor(m, Plat::Shader::PropertyToID("_Ambient"), Plat::Color(0.15f, 0.15f, 0.15f, 1.0f));
        device_->SetFloat(m, Plat::Shader::PropertyToID("_Glossiness"), glossiness);
        device_->SetFloat(m, Plat::Shader::PropertyToID("_REFLECTION"), reflective ? 1.0f : 0.0f);
        return m;
    };
    materialDefault = make(0.2f, false);
    materialIronRockSph = make(0.3f, false);
    materialIronMetallicSph = make(0.3f, true);
    materialIronMetallicCut = make(0.3f, true);
    materialIronMoltenSph = make(0.5f, false);
    materialIronGlowSph = make(0.4f, false);
    materialLavaLiquidSph = make(0.5f, false);
    materialLavaLiquidCut = make(0.3f, false);
    materialDirtSph = make(0.1f, false);
    materialDirtCut = make(0.1f, false);
    materialIceSph = make(0.8f, true);
    materialIceCut = make(0.6f, true);
    materialAtmosphereCut = make(0.2f, false);
    materialConvectiveCut = make(0.2f, false);
    // These two run last, when every preset above exists.
    CreateTextures();
    ApplyPresetTextures();
}

// Materials are destroyed only while the device that made them is still the current one, as the
// handles have no use on another.
void PlanetStructure::ReleasePresets()
{
    if (device_ && device_ == Plat::GfxDevice::Current()) {
        for (Plat::MaterialHandle* m :
             {&materialDefault, &materialIronRockSph, &materialIronMetallicSph, &materialIronMetallicCut,
              &materialIronMoltenSph, &materialIronGlowSph, &materialLavaLiquidSph, &materialLavaLiquidCut,
              &materialDirtSph, &materialDirtCut, &materialIceSph, &materialIceCut, &materialAtmosphereCut,
              &materialConvectiveCut}) {
            // Empty handles are skipped, and each one is reset after its material is destroyed, so
            // none is destroyed twice.
            if (*m) device_->DestroyMaterial(*m);
            *m = {};
        }
    }
    textures_.clear();
    for (Plat::TextureHandle* t : {&textureRock, &textureRockNormal, &textureIron, &textureMetallicCut, &textureLava,
                                   &textureRadianceCut, &textureIce, &textureRadialCut})
        *t = {};
    // With no device left, CreateMaterialWithTextures gives empty handles and a second release
    // passes over the materials.
    device_ = nullptr;
}

void PlanetStructure::Awake()
{
    if (!A) A = this;
    // Layers already in the list win: the file is read only when there are none.
    if (bodyLayers.empty() && !layersFile.empty()) {
        // The content root the program runs with, else the packed data's.
        const std::string& root = Plat::SceneManager::ContentRoot();
        std::optional<std::string> text;
        // A content root without the file leaves it to the packed data; a
        // file there that cannot be read (a folder, a FIFO...) is logged.
        std::error_code ec;
        // The overload taking an error code does not throw; a failed check counts as the file not
        // being there.
        if (!root.empty() && std::filesystem::exists(root + "/" + layersFile, ec)) {
            std::string read;
            if (Plat::DataFile::ReadText(root + "/" + layersFile, Plat::DataFile::SmallJsonMaxBytes,
                                         "Interior layers file", read))
                text = std::move(read);
        }
        // Reached with text still empty when there is no content root, no such file in it, or the
        // file could not be read. A file that was read but does not parse does not come back here:
        // ParseLayers then leaves the list empty.
        if (!text) text = Plat::PackedData::ReadText(layersFile);
        if (!text)
            Plat::Log::Error("[PlanetStructure] Cannot read [{}]", layersFile);
        else
            ParseLayers(*text, bodyLayers);
    }
    // Runs whether or not the layers could be loaded, so materials are available for layers added
    // later by code.
    CreatePresets();
}

void PlanetStructure::OnDestroy() { ReleasePresets(); }

void PlanetStructure::Describe(Plat::FieldList& fields) { fields.Add("layersFile", &PlanetStructure::layersFile); }

}  // namespace Caelix
