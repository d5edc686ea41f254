#pragma once
// Caelix::ModelStar: the model of the Sun and of every star drawn as a
// sphere. Its faces ("Space/Star") colour the grey of the star's surface
// map through a 128 x 1 gradient map baked from one number, the star's
// point on a colour scale from red (0) to blue (1), taken from its B-V
// index or else its spectral class; the Sun sits at 1/3. The same point
// colours the corona, the prominence and the lens-flare colour. All star
// models load the one package "star" (the Sun's maps when it has none).
// The corona stays on at every level of detail once the faces exist.
// Main thread only.

#include "platform/math/Gradient.h"
#include "render/ModelPlanetSphere.h"

#include <array>
#include <limits>
#include <memory>
#include <string_view>

namespace Caelix {

namespace Stars {
class SpectralClass;
}

class SpaceCorona;
class SpaceProminence;

class ModelStar : public ModelPlanetSphere {
public:
    static constexpr int gradientTextureSize = 128;
    static constexpr float SunPercent = 0.33333334f;

    bool enableCorona = true;
    bool enableProminence = true;
    Plat::Gradient gradient;
    float colorPercent = std::numeric_limits<float>::quiet_NaN();
    Plat::Color colorFlare{1.0f, 1.0f, 1.0f, 1.0f};

    static std::array<Plat::Gradient, 5> StarGradientBWTexture;
    static Plat::Gradient StarGradientCorona;
    static Plat::Gradient StarGradientLens;
    static bool initColorsDone;

    ModelStar();
    ~ModelStar() override;

    std::string loadID() override;
    void CheckComponents() override;
    void LoadTexturesFinished() override;
    void UnloadTextures() override;
    void UpdateEffects(bool forceUpdate) override;
    void Clear() override;
    void FinalizeOnViewGroupsReady(ViewGroup& viewGroup) override;
    virtual bool coronaShouldBeEnabled();
    virtual bool prominenceShouldBeEnabled();

    SpaceCorona* GetCorona();
    SpaceProminence* GetProminence();
    void UpdateCorona();
    void UpdateProminence();
    void UpdateGradient();
    void UpdateGradient(Plat::Material& material);

    void SetColorFromStarData(float colorIndex, std::string_view specType);
    void SetColorFromStarData(float colorIndex, const Stars::SpectralClass* specClass);
    void SetColorSun() { SetColorFromPercent(SunPercent); }
    void SetColorFromPercent(float percent);
    // The five-colour gradient of one point of the scale; null for NaN.
    static std::unique_ptr<Plat::Gradient> GetStarGradientFromPercent(float gradientPercent);
    static void InitColors();

    Plat::TextureHandle gradientTexture() const { return gradientTexture_; }

    static void Describe(Plat::FieldList& fields);

private:
    void ReleaseGradientTexture();

    // Whether the first drawn frame looked for the Sun's colours.
    bool sunChecked_ = false;

    Plat::Ref<SpaceCorona> corona_;
    Plat::Ref<SpaceProminence> prominence_;
    Plat::TextureHandle gradientTexture_;
    Plat::GfxDevice* gradientDevice_ = nullptr;
    std::array<std::uint8_t, gradientTextureSize * 4> pixels_{};
};

}  // namespace Caelix
