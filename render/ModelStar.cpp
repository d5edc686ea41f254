/*
 * Turns one number per star, its place on the red-to-blue scale, into everything the star shows in
 * colour. SetColorFromPercent is the centre: it mixes the star's own gradient from shared tables,
 * bakes that into a small texture for the sphere's materials, then tints the prominence, the
 * corona and the lens flare. The SetColorFromStarData overloads and SetColorSun only work out the
 * number and lead there. The tables are static and filled on first use, while the baked texture
 * belongs to one model and one graphics device, so it is dropped when either goes.
 */
#include "render/ModelStar.h"

#include "engine/Body.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldCodecGradient.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/SpaceShaders.h"
#include "render/SpaceEffects.h"
#include "sky/base/SpectralClass.h"

#include <algorithm>
#include <cmath>

namespace Caelix {

// Shared by all stars and without colours until InitColors has run, so code that evaluates one of
// these tables must make sure of that call first.
std::array<Plat::Gradient, 5> ModelStar::StarGradientBWTexture;
Plat::Gradient ModelStar::StarGradientCorona;
Plat::Gradient ModelStar::StarGradientLens;
bool ModelStar::initColorsDone = false;

namespace {

// Where the five colours of a table row sit on the scale. The second is SunPercent, so the second
// column of each table below is exactly the Sun's colour.
constexpr float kTimes[5] = {0.0f, 0.33333334f, 0.6666667f, 0.8333333f, 1.0f};

// Builds a gradient from five 0-255 colours placed at kTimes; the single alpha key keeps it opaque
// along its whole length.
Plat::Gradient Table(const int (&rgb)[5][3])
{
    std::vector<Plat::GradientColorKey> keys;
    for (int k = 0; k < 5; ++k)
        keys.emplace_back(Plat::Color(rgb[k][0] / 255.0f, rgb[k][1] / 255.0f, rgb[k][2] / 255.0f, 1.0f), kTimes[k]);
    Plat::Gradient g;
    g.SetKeys(std::move(keys), {Plat::GradientAlphaKey(1.0f, 0.0f)});
    return g;
}

// Clamps before scaling, so a colour outside 0 to 1 cannot wrap round in the byte; 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

ModelStar::ModelStar() { shader = std::string(Plat::SpaceShaders::kStar); }

ModelStar::~ModelStar() { ReleaseGradientTexture(); }

void ModelStar::InitColors()
{
    if (initColorsDone) return;
    initColorsDone = true;
    // The first index is the step of surface brightness, dark to bright, and the second is the
    // place on the colour scale. Each row becomes one gradient along the scale.
    const int bw[5][5][3] = {
        {{150, 10, 10}, {150, 10, 10}, {145, 150, 150}, {45, 110, 150}, {65, 55, 230}},
        {{215, 40, 0}, {255, 105, 0}, {175, 190, 190}, {110, 180, 210}, {125, 120, 240}},
        {{255, 95, 0}, {255, 190, 70}, {210, 230, 230}, {175, 235, 255}, {175, 175, 255}},
        {{255, 170, 70}, {255, 245, 120}, {230, 240, 240}, {215, 245, 255}, {225, 230, 255}},
        {{255, 245, 140}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
    };
    for (int i = 0; i < 5; ++i) StarGradientBWTexture[static_cast<std::size_t>(i)] = Table(bw[i]);
    StarGradientCorona = Table({{255, 110, 0}, {255, 170, 0}, {235, 255, 255}, {150, 230, 255}, {150, 155, 255}});
    StarGradientLens = Table({{70, 15, 15}, {255, 195, 145}, {150, 170, 170}, {90, 170, 210}, {135, 190, 255}});
}

// Cuts across the five tables at p: each gives the colour of one brightness step, and the steps
// are spread evenly from 0 to 1. For the Sun (1/3) the keys are 150,10,10 at 0, then 255,105,0 at
// 0.25, 255,190,70 at 0.5, 255,245,120 at 0.75 and white at 1.
std::unique_ptr<Plat::Gradient> ModelStar::GetStarGradientFromPercent(float p)
{
    // Tested before the clamp, because std::clamp hands a NaN back unchanged.
    if (std::isnan(p)) return nullptr;
    InitColors();
    p = std::clamp(p, 0.0f, 1.0f);
    std::vector<Plat::GradientColorKey> keys;
    for (int k = 0; k < 5; ++k)
        keys.emplace_back(StarGradientBWTexture[static_cast<std::size_t>(k)].Evaluate(p), k * 0.25f);
    auto g = std::make_unique<Plat::Gradient>();
    g->SetKeys(std::move(keys), {Plat::GradientAlphaKey(1.0f, 0.0f)});
    return g;
}

std::string ModelStar::loadID() { return "star"; }

void ModelStar::CheckComponents()
{
    if (componentsChecked) return;
    ModelPlanetSphere::CheckComponents();
    corona_ = sceneObject().GetComponent<SpaceCorona>();
    prominence_ = sceneObject().GetComponent<SpaceProminence>();
    // Both effects start switched off; UpdateEffects turns them on once their conditions hold.
    if (SpaceCorona* c = corona_.get()) c->enabled(false);
    if (SpaceProminence* p = prominence_.get()) p->enabled(false);
}

SpaceCorona* ModelStar::GetCorona()
{
    CheckComponents();
    return corona_.get();
}

SpaceProminence* ModelStar::GetProminence()
{
    CheckComponents();
    return prominence_.get();
}

// Needs the first mesh's detail levels as well as the created mesh, which the prominence does not.
bool ModelStar::coronaShouldBeEnabled() { return corona_ && enableCorona && meshCreated && !mesh1LODs.empty(); }

bool ModelStar::prominenceShouldBeEnabled() { return prominence_ && enableProminence && meshCreated; }

void ModelStar::UpdateEffects(bool forceUpdate)
{
    ModelPlanetSphere::UpdateEffects(forceUpdate);
    // The corona is refreshed only when its state differs from the wanted one or when forced, so
    // an unchanged frame costs one comparison.
    if (SpaceCorona* c = corona_.get(); c && (c->enabled() != coronaShouldBeEnabled() || forceUpdate)) UpdateCorona();
    if (SpaceProminence* p = prominence_.get(); p && (p->enabled() != prominenceShouldBeEnabled() || forceUpdate))
        UpdateProminence();
}

void ModelStar::UpdateCorona()
{
    CheckComponents();
    SpaceCorona* c = corona_.get();
    if (!c) return;
    c->enabled(coronaShouldBeEnabled());
    if (!c->enabled()) return;
    // Unlike the atmosphere, the corona takes no inner material.
    FeedShell(*c, "Corona");
}

void ModelStar::UpdateProminence()
{
    CheckComponents();
    if (SpaceProminence* p = prominence_.get()) p->enabled(prominenceShouldBeEnabled());
}

void ModelStar::LoadTexturesFinished()
{
    ModelPlanetSphere::LoadTexturesFinished();
    // White leaves the star's colour to the gradient map instead of tinting it a second time.
    for (const Plat::MaterialRef& m : materials)
        if (m && m->HasProperty("_Color")) m->SetColor("_Color", Plat::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The maps may arrive before the first effect update (a resident
    // package answers at once): the effects are looked up first.
    CheckComponents();
    if (SpaceProminence* p = prominence_.get()) {
        p->mainTexture = Tex1("prominence");
        p->UpdateMaterial();
    }
    UpdateGradient();
}

void ModelStar::UnloadTextures()
{
    // The prominence lets go of its texture before the base class unloads the maps, so its
    // material is not left holding one of them.
    if (SpaceProminence* p = prominence_.get()) {
        p->mainTexture = {};
        p->UpdateMaterial();
    }
    ModelPlanetSphere::UnloadTextures();
}

void ModelStar::Clear()
{
    ModelPlanetSphere::Clear();
    ReleaseGradientTexture();
}

// Destroys the texture only while the device that made it is still the current one; otherwise the
// handle is merely forgotten. The fields are reset either way, so Clear followed by the destructor
// releases nothing twice.
void ModelStar::ReleaseGradientTexture()
{
    if (gradientTexture_ && gradientDevice_ && gradientDevice_ == Plat::GfxDevice::Current())
        gradientDevice_->DestroyTexture(gradientTexture_);
    gradientTexture_ = {};
    gradientDevice_ = nullptr;
}

void ModelStar::UpdateGradient()
{
    for (const Plat::MaterialRef& m : materials)
        if (m) UpdateGradient(*m);
}

void ModelStar::UpdateGradient(Plat::Material& material)
{
    if (!material.HasProperty("_GradientMap")) {
        Plat::Log::Error("material is missing property _GradientMap - is correctly set SpriteGradientMap shader?");
        return;
    }
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // A handle means nothing to another device, so after a device change the texture is made anew
    // below.
    if (gradientTexture_ && gradientDevice_ != device) ReleaseGradientTexture();
    // Texel i samples the gradient at i / 128, so texel 64 holds the colour at 0.5. The four bytes
    // of a texel lie together in the order r, g, b, a.
    for (int i = 0; i < gradientTextureSize; ++i) {
        const Plat::Color c = gradient.Evaluate(static_cast<float>(i) / gradientTextureSize);
        const std::size_t o = static_cast<std::size_t>(i) * 4;
        pixels_[o] = Byte(c.r);
        pixels_[o + 1] = Byte(c.g);
        pixels_[o + 2] = Byte(c.b);
        pixels_[o + 3] = Byte(c.a);
    }
    if (!device) return;
    // All materials of the model share this one texture: the first creates it, later calls rewrite
    // its pixels in place and the handle stays the same.
    if (!gradientTexture_) {
        Plat::TextureDesc desc;
        desc.width = gradientTextureSize;
        desc.height = 1;
        desc.wrap = Plat::TextureWrapMode::Clamp;
        gradientTexture_ = device->CreateTexture(desc, pixels_);
        gradientDevice_ = device;
    } else {
        device->UpdateTexture(gradientTexture_, pixels_);
    }
    material.SetTexture("_GradientMap", gradientTexture_);
}

void ModelStar::SetColorFromStarData(float colorIndex, std::string_view specType)
{
    // The local pointer keeps the parsed class alive while the other overload uses it.
    const Stars::SpectralClassPtr parsed = Stars::SpectralClass::Parse(specType);
    SetColorFromStarData(colorIndex, parsed.get());
}

void ModelStar::SetColorFromStarData(float colorIndex, const Stars::SpectralClass* specClass)
{
    SetColorFromPercent(Stars::SpectralClass::GetColorIndexPercent(colorIndex, specClass));
}

void ModelStar::SetColorFromPercent(float percent)
{
    if (std::isnan(percent)) percent = SunPercent;
    // colorPercent starts as NaN, which equals nothing, so the first call always gets past this
    // test.
    if (percent == colorPercent) return;
    colorPercent = percent;
    // This call also fills the shared tables through InitColors, which the corona and lens lookups
    // below rely on. It cannot return null here, as NaN was replaced above.
    if (auto g = GetStarGradientFromPercent(percent)) gradient = *g;
    UpdateGradient();
    CheckComponents();
    const Plat::Color corona = StarGradientCorona.Evaluate(percent);
    if (SpaceProminence* p = prominence_.get()) {
        p->color = Plat::Color(corona.r, corona.g, corona.b, 1.0f);
        p->UpdateMaterial();
    }
    if (SpaceCorona* c = corona_.get()) {
        // One colour throughout, with only the opacity rising from 0 to 1 along the gradient. The
        // lookup has to be rebuilt afterwards to take up the new keys.
        c->densityColor.SetKeys({Plat::GradientColorKey(corona, 0.0f)},
                                {Plat::GradientAlphaKey(0.0f, 0.0f), Plat::GradientAlphaKey(1.0f, 1.0f)});
        c->UpdateColorLookup();
    }
    colorFlare = StarGradientLens.Evaluate(percent);
}

void ModelStar::FinalizeOnViewGroupsReady(ViewGroup& viewGroup)
{
    // A star never recoloured keeps the gradient it has (its template's, or
    // the default one). Only the Sun itself (the star group's key 0, id
    // "sun") takes the Sun's colours when first drawn, as the star systems
    // colour the stars they make.
    if (!sunChecked_) {
        // Set before the search, so a star without a fitting Body is not looked up again on every
        // later call.
        sunChecked_ = true;
        const Body* body = sceneObject().GetComponentInParent<Body>(true);
        if (std::isnan(colorPercent) && body && body->type == Body::BodyType::Star && body->id == "sun") SetColorSun();
    }
    ModelPlanetSphere::FinalizeOnViewGroupsReady(viewGroup);
    // The prominence planes face the group's camera.
    if (SpaceProminence* p = prominence_.get(); p && viewGroup.camera)
        if (Plat::SceneObject* plane = p->plane())
            plane->transform().rotation(viewGroup.camera->transform().rotation());
}

void ModelStar::Describe(Plat::FieldList& fields)
{
    ModelPlanetSphere::Describe(fields);
    // colorPercent is not added here, so a gradient set through these fields does not count as a
    // recolouring and the Sun check above still sees NaN.
    fields.Add("enableCorona", &ModelStar::enableCorona);
    fields.Add("enableProminence", &ModelStar::enableProminence);
    fields.Add("gradient", &ModelStar::gradient);
}

}  // namespace Caelix
