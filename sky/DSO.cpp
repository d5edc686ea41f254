/*
 * Resolves translated names for deep-sky objects, decides whether the camera is inside one, and
 * prepares what each frame shows. Name getters go through CheckLanguage, which refills the cached
 * texts through UpdateLanguage when the language code has changed; a DSO and its MessierObject
 * keep separate caches. FinalizeView takes one of two paths: with an entry, the object's own node
 * is reset and a child particle carries the position; without one, the layer and transform steps
 * run, and there a Galaxy also fades its quad. The pointer test comes after the particle is
 * placed, because it reuses the position stored in that step.
 */
#include "sky/DSO.h"

#include "engine/ModelParticle.h"
#include "engine/PointerEvents.h"
#include "engine/Protoforms.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "engine/ViewCamera.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/services/Localization.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Caelix::DeepSpace {

namespace {

const std::string& CurrentCode() { return Plat::Localization::Instance().CurrentLanguageCode(); }

// The translation of a term; empty for an empty term or a missing one.
std::string Translate(std::string_view term)
{
    // A failed lookup returns a fresh empty string, so whatever it may have written to text is
    // dropped.
    std::string text;
    if (term.empty() || !Plat::Localization::Instance().TryGetTranslation(term, text)) return {};
    return text;
}

// Indexed by the numeric value of GalaxyType, so the order must match the enum: DwarfElliptical is
// 4 and picks the fifth path.
constexpr std::array<std::string_view, 8> kGalaxyPaths{
    "objects/types/dso/spiralGalaxy",          "objects/types/dso/barredSpiralGalaxy",
    "objects/types/dso/lenticularGalaxy",      "objects/types/dso/ellipticalGalaxy",
    "objects/types/dso/dwarfEllipticalGalaxy", "objects/types/dso/starburstGalaxy",
    "objects/types/dso/irregularGalaxy",       "objects/types/dso/dwarfIrregularGalaxy"};

// The first character in upper case (ASCII; other scripts stay as they are).
std::string UpperFirst(std::string text)
{
    // The inner cast is needed for non-ASCII bytes: where char is signed they are negative, and
    // passing such a value to std::toupper is undefined.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

// ---- DSO --------------------------------------------------------------------------

MessierObject* DSO::messier()
{
    // The flag is set even when nothing is found, so null is remembered too. An entry added to the
    // scene object after the first call is not noticed.
    if (!messierFindDone) {
        messierFindDone = true;
        _messier = GetComponent<MessierObject>();
    }
    return _messier.get();
}

bool DSO::isMajor()
{
    MessierObject* m = messier();
    return m && m->isMajor;
}

void DSO::CheckLanguage()
{
    // The flag covers the first call, when localizedLang is still empty and could equal an empty
    // current code. The call is virtual, so a Galaxy refills its centre name on the same check.
    if (!languageMade_ || localizedLang != CurrentCode()) UpdateLanguage();
}

void DSO::UpdateLanguage()
{
    languageMade_ = true;
    localizedLang = CurrentCode();
    // Cleared first because the branches below do not assign every field: the name fallback tests
    // for an empty text, and an object of kind Other without an override leaves its type path
    // untouched.
    localizedNamePath.clear();
    localizedName.clear();
    localizedAdvTypePath.clear();
    localizedAdvTypeName.clear();
    localizedDSOTypePath.clear();
    localizedDSOTypeName.clear();

    // Only this id is translated here; other objects take their raw id as their own name.
    // GetLocalizedNameCombined prefers the Messier entry's names when there is an entry.
    if (id == "milkyWay") {
        localizedNamePath = "objects/list/galaxies/" + id;
        localizedName = Translate(localizedNamePath);
    }
    if (localizedName.empty()) localizedName = !id.empty() ? id : sceneObject().name;

    MessierObject* m = messier();
    const bool overridden = m && m->messierTypeOverride != MessierTypeOverride::DontOverride;
    if (overridden) {
        localizedDSOTypePath = m->GetLocalizedMessierOverrideTypePath();
    } else if (dsoType() != DSOType::Other) {
        localizedDSOTypePath = GetLocalizedDSOTypePath(dsoType());
    }
    localizedDSOTypeName = Translate(localizedDSOTypePath);

    localizedAdvTypePath = GetLocalizedAdvTypePath();
    // An override replaces the detailed type as well, so an emission nebula marked DoubleStar is
    // not still called an emission nebula. Kinds without a detailed term repeat the general type.
    if (overridden || localizedAdvTypePath.empty()) {
        localizedAdvTypePath = localizedDSOTypePath;
        localizedAdvTypeName = localizedDSOTypeName;
    } else {
        localizedAdvTypeName = Translate(localizedAdvTypePath);
    }
}

std::string DSO::GetLocalizedName()
{
    CheckLanguage();
    return localizedName;
}

std::string DSO::GetLocalizedNameCombined()
{
    // With an entry the DSO's own name is not consulted, even when the common name is empty; the
    // Messier number stands in instead.
    if (MessierObject* m = messier()) return m->GetLocalizedNameCombined();
    return GetLocalizedName();
}

std::string DSO::GetLocalizedDSOTypeName()
{
    CheckLanguage();
    return localizedDSOTypeName;
}

std::string DSO::GetLocalizedAdvTypeName()
{
    CheckLanguage();
    // A detailed term that has a path but no translation leaves an empty name in the cache, so the
    // general type is substituted on reading.
    return localizedAdvTypeName.empty() ? localizedDSOTypeName : localizedAdvTypeName;
}

std::string DSO::GetLocalizedNameIncludingGalacticCenter(const View::Target& viewTarget, DSO& dso)
{
    // The galaxy test comes first, so the distance work is skipped for kinds that have no centre
    // name.
    if (Galaxy* g = dso.galaxy(); g && DoesDistanceCountAsInside(viewTarget, dso))
        return g->GetLocalizedNameGalacticCenter();
    return dso.GetLocalizedNameCombined();
}

std::string DSO::GetLocalizedNameIncludingGalacticCenter()
{
    if (Galaxy* g = galaxy(); g && DoesDistanceCountAsInside()) return g->GetLocalizedNameGalacticCenter();
    return GetLocalizedNameCombined();
}

bool DSO::DoesDistanceCountAsInside(const MDist& distance, const MDist& radius)
{
    // Reading both sizes in one exponent makes their ratio free of units. A distance of 3 with a
    // radius of 4 gives 0.75, inside; 4 with 4 gives 1, which the strict comparison counts as
    // outside.
    const int space = std::min(distance.space(), radius.space());
    const float r = radius.GetSize(space);
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(r > 0.0f)) return false;
    return distance.GetSize(space) / r < DistanceRadiusRatioToCountAsInside;
}

bool DSO::DoesDistanceCountAsInside(const View::Target& viewTarget, DSO& dso)
{
    bool matched = false;
    const Element::Target* t = &viewTarget.focus();
    // Looks for the object at the focus or among its parents. The depth limit ends the walk even
    // if the parent chain loops.
    for (int step = 0; t && step < Element::kMaxTreeDepth; ++step) {
        if (t->GetTypeValue() == Element::Target::Type::None || !t->IsValid()) break;
        if (t->EqualsCountingWithCreatedGroupChild(&dso.selfTarget())) {
            matched = true;
            break;
        }
        t = t->GetParent();
    }
    // When the view is focused on the object or on something below it, the view target's own
    // position already serves as the distance.
    if (matched) return DoesDistanceCountAsInside(viewTarget.position(), dso.radius());
    // An object with no view that was not attached to one this frame may hold an old viewPosition,
    // so the position is worked out afresh. The result goes into a static shared by all objects
    // and lasts only until the next such call.
    if (!dso.view && dso.frame_AttachToView != static_cast<int>(Plat::Time::frameCount())) {
        viewTarget.FindElementViewPositonAndRotation(dso.selfTarget(), dsoViewPosition, std::nan(""));
        return DoesDistanceCountAsInside(dsoViewPosition, dso.radius());
    }
    return DoesDistanceCountAsInside(dso.viewPosition(), dso.radius());
}

bool DSO::DoesDistanceCountAsInside()
{
    View* v = view.get();
    if (!v) v = selfTarget().FindViewInHierarchy(nullptr);
    if (!v) return false;
    return DoesDistanceCountAsInside(v->target(), *this);
}

Plat::Transform& DSO::viewTransform()
{
    // With an entry the object's own node is held at the origin, so only the particle's transform
    // tells where the object is seen.
    if (MessierObject* m = messier(); m && m->particle()) return m->particle()->transform();
    return transform();
}

void DSO::FinalizeView()
{
    // The entry's step replaces both virtual steps, so a Galaxy with an entry does not update its
    // quad's layer or opacity here.
    if (MessierObject* m = messier()) {
        m->FinalizeView(*this);
    } else {
        FinalizeView_Layer();
        FinalizeView_Transform();
    }
    FinalizeView_ExternalBundles();
}

void DSO::Describe(Plat::FieldList& f)
{
    Element::Describe(f);
    f.Add("appMag", &DSO::appMag);
    f.Add("absMag", &DSO::absMag);
    f.Add("ra", &DSO::ra);
    f.Add("de", &DSO::de);
}

// ---- Diffuse nebula --------------------------------------------------------------

std::string DiffuseNebula::GetLocalizedAdvTypePath()
{
    switch (diffuseNebulaType()) {
    case DiffuseNebulaType::EmissionNebula: return "objects/types/dso/emissionNebula";
    case DiffuseNebulaType::ReflectionNebula: return "objects/types/dso/reflectionNebula";
    // DarkNebula ends here; the empty path makes UpdateLanguage use the general type.
    default: return {};
    }
}

void DiffuseNebula::Describe(Plat::FieldList& f)
{
    DSO::Describe(f);
    f.Enum("_diffuseNebulaType", &DiffuseNebula::_diffuseNebulaType,
           {{"EmissionNebula", DiffuseNebulaType::EmissionNebula},
            {"ReflectionNebula", DiffuseNebulaType::ReflectionNebula},
            {"DarkNebula", DiffuseNebulaType::DarkNebula}});
}

// ---- Galaxy ------------------------------------------------------------------------

MDist Galaxy::visibleRadius()
{
    if (!visibleRadiusMade_) {
        visibleRadiusMade_ = true;
        // Only the size is scaled and the exponent stays: size 10 becomes 14.2 in the same space.
        // A radius changed after the first call has no effect on the kept value.
        _visibleRadius = MDist{radius().size() * 1.42f, radius().space()};
    }
    return _visibleRadius;
}

std::string Galaxy::GetLocalizedAdvTypePath()
{
    const int i = static_cast<int>(galaxyType());
    // A value outside the table gives an empty path, which UpdateLanguage treats as having no
    // detailed type.
    return i >= 0 && i < static_cast<int>(kGalaxyPaths.size()) ? std::string(kGalaxyPaths[static_cast<std::size_t>(i)])
                                                               : std::string();
}

void Galaxy::UpdateLanguage()
{
    DSO::UpdateLanguage();
    localizedNameGalacticCenter = Translate(localizedPathGalacticCenter);
}

std::string Galaxy::GetLocalizedNameGalacticCenter()
{
    CheckLanguage();
    return localizedNameGalacticCenter;
}

float Galaxy::QuadOpacity(float d)
{
    // The negated test also catches NaN. Halfway up the ramp, 0.0115 gives 0.0085 / 0.017 = 0.5,
    // and the ramp reaches 1 at 0.02 without a jump.
    if (!(d >= 0.003f)) return 0.0f;
    if (d < 0.02f) return (d - 0.003f) / 0.017f;
    return 1.0f;
}

void Galaxy::FinalizeView_Layer()
{
    ViewGroup* group = viewGroup.get();
    if (!group) return;
    SetLayerRecursive(sceneObject(), group->layer, 0);
    // The quad is a free scene reference that need not sit below this object, so it gets the layer
    // separately.
    if (Plat::Transform* q = quad.get()) SetLayerRecursive(q->sceneObject(), group->layer, 0);
}

void Galaxy::FinalizeView_Transform()
{
    DSO::FinalizeView_Transform();
    Plat::Transform* q = quad.get();
    if (!q) return;
    const float r = radius().GetSize(viewPlaneSpace);
    // Distance from the view's origin to the galaxy's plane, in radii; the radius is read in the
    // plane's own space so the two match. A zero radius gives NaN, which QuadOpacity turns into 0,
    // hiding the quad.
    const float d = r > 0.0f ? std::fabs(viewPlane.GetDistanceToPoint(Plat::Vector3::zero)) / r : NAN;
    const float a = QuadOpacity(d);
    Plat::SceneObject& o = q->sceneObject();
    if (!(a > 0.0f)) {
        if (o.activeSelf()) o.SetActive(false);
        return;
    }
    if (!o.activeSelf()) o.SetActive(true);
    // The picture's renderer may come a few frames after the quad is first
    // switched on (its package is read then): the tint is set when the
    // material or the opacity changes.
    if (!quadRenderer_ || &quadRenderer_->sceneObject() != &o) quadRenderer_ = o.GetComponent<Plat::MeshRenderer>();
    Plat::MeshRenderer* mr = quadRenderer_.get();
    // Returning without storing anything makes the next frame try again while the renderer or its
    // material is still missing. quadAlpha_ starts at -1, which no opacity equals, so the first
    // tint is sent.
    if (!mr || !mr->material || (mr->material == quadMaterial_ && a == quadAlpha_)) return;
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        device->SetColor(mr->material, Plat::Shader::PropertyToID("_TintColor"), Plat::Color{1.0f, 1.0f, 1.0f, a});
        // Recorded only once a device has received the colour; without a device the tint stays
        // pending.
        quadMaterial_ = mr->material;
        quadAlpha_ = a;
    }
}

void Galaxy::Describe(Plat::FieldList& f)
{
    DSO::Describe(f);
    f.Add("quad", &Galaxy::quad);
    f.Enum("_galaxyType", &Galaxy::_galaxyType,
           {{"Spiral", GalaxyType::Spiral},
            {"BarredSpiral", GalaxyType::BarredSpiral},
            {"Lenticular", GalaxyType::Lenticular},
            {"Elliptical", GalaxyType::Elliptical},
            {"DwarfElliptical", GalaxyType::DwarfElliptical},
            {"Starburst", GalaxyType::Starburst},
            {"Irregular", GalaxyType::Irregular},
            {"DwarfIrregular", GalaxyType::DwarfIrregular}});
    f.Add("localizedPathGalacticCenter", &Galaxy::localizedPathGalacticCenter);
}

// ---- Messier entry ----------------------------------------------------------------

DSO* MessierObject::dso()
{
    // Unlike DSO::messier, this repeats the lookup on each call until a DSO is found.
    if (!_dso) _dso = GetComponent<DSO>();
    return _dso.get();
}

void MessierObject::CheckLanguage()
{
    if (!languageMade_ || localizedLang != CurrentCode()) UpdateLanguage();
}

void MessierObject::UpdateLanguage()
{
    languageMade_ = true;
    // Only the language code is checked for changes, so after changing messierID or
    // messierTypeOverride the cached names stay as they were until UpdateLanguage runs again.
    localizedLang = CurrentCode();
    localizedCommonPath = GetLocalizedCommonPath(messierID);
    localizedCommonName = Translate(localizedCommonPath);
    // The number is appended whatever the translation gives, so this text is never empty and can
    // serve as the fallback in GetLocalizedNameCombined.
    localizedMessierIDName = UpperFirst(Translate("objects/types/messierId") + " " + std::to_string(messierID));
    localizedMessierTypeOverridePath = GetLocalizedMessierOverrideTypePath();
    localizedMessierTypeOverrideName = Translate(localizedMessierTypeOverridePath);
}

std::string MessierObject::GetLocalizedCommonName()
{
    CheckLanguage();
    return localizedCommonName;
}

std::string MessierObject::GetLocalizedMessierIDName()
{
    CheckLanguage();
    return localizedMessierIDName;
}

std::string MessierObject::GetLocalizedMessierOverrideTypeName()
{
    CheckLanguage();
    return localizedMessierTypeOverrideName;
}

std::string MessierObject::GetLocalizedNameCombined()
{
    CheckLanguage();
    return localizedCommonName.empty() ? localizedMessierIDName : localizedCommonName;
}

std::string MessierObject::GetLocalizedMessierOverrideTypePath()
{
    // The qualifier is needed: the bare name would find this member, which takes no argument, and
    // not the namespace function.
    return std::string(DeepSpace::GetLocalizedMessierOverrideTypePath(messierTypeOverride));
}

void MessierObject::FinalizeView(DSO& d)
{
    ViewGroup* group = d.viewGroup.get();
    View* v = d.view.get();
    if (!group || !v) return;
    if (sceneObject().layer() != group->layer) sceneObject().layer(group->layer);
    // Made once, on the first frame that has a group, a view and a prototype. The magnitude, scale
    // and texture type are copied only then, so a later change of d.absMag does not reach the
    // particle.
    if (!particle_) {
        Protoforms* holder = Protoforms::A.get();
        ModelParticle* source = holder ? holder->particle.get() : nullptr;
        // A missing prototype is looked for again each frame but logged only once per entry.
        if (!source) {
            if (!particleMissingLogged_) Plat::Log::Error("Protoforms particle Missing!");
            particleMissingLogged_ = true;
            return;
        }
        particle_ = Plat::Instantiate(*source, &sceneObject());
        if (!particle_) return;
        particle_->sceneObject().name = "Particle";
        particle_->magnitude().absMag = d.absMag;
        particle_->magnitude().minBrightness = 0.25f;
        particle_->textureType = ModelParticle::TextureType::Grid4x4;
        particle_->scale = 2.0f;
    }
    ModelParticle& p = *particle_;
    Plat::SceneObject& po = p.sceneObject();
    // The object's own node stays at the group's origin; the particle sits
    // where the object is seen.
    d._transformPosition = -d.viewPosition().GetVector(group->space);
    d._transformScale = 1.0f;
    Plat::Transform& t = d.transform();
    t.position(Plat::Vector3::zero);
    t.localScale(Plat::Vector3::one);
    Plat::Transform& pt = p.transform();
    pt.localPosition(d._transformPosition);
    if (group->camera) pt.rotation(group->camera->transform().rotation());
    if (po.layer() != group->layer) po.layer(group->layer);
    // Placed before it shows; switched on once and left on (not off and on
    // again each frame: that would rebuild its draw every frame).
    if (!po.activeSelf()) po.SetActive(true);
    p.magnitude().FinalizeTransform(p, *v, d.viewPosition(), group->space);
    FinalizePointer(d, *v, *group);
}

bool MessierObject::FindsPointer(const MessierData* holder, bool isMajor)
{
    const auto rule = holder ? holder->enableFindingPointerObject : MessierData::EnableFindingPointerObject::Major;
    return rule == MessierData::EnableFindingPointerObject::All ||
           (rule == MessierData::EnableFindingPointerObject::Major && isMajor);
}

void MessierObject::FinalizePointer(DSO& d, View& v, ViewGroup& group)
{
    PointerEvents* pointer = v.pointerEvents.get();
    if (!FindsPointer(data.get(), isMajor) || !pointer || !pointer->listeningElements || !group.camera) return;
    // The stored position can be projected as a scene point because FinalizeView has just put the
    // parent node at the origin with unit scale.
    const Plat::Vector3 q3 = group.camera->WorldToScreenPoint(d._transformPosition);
    // A point behind the camera can also project to screen coordinates near the pointer, so only
    // positive depth counts.
    if (!(q3.z > 0.0f)) return;
    const float h = v.camera().screenHeight;
    const float hit = v.hitScreenPercent;
    if (!(h > 0.0f) || !(hit > 0.0f)) return;
    const float dist = (Plat::Vector2(q3.x, q3.y) - pointer->position).magnitude();
    // Distances are fractions of the screen height, so the reach is a circle in pixels. With
    // height 1000, hit 0.05 and the pointer 20 pixels away, 0.02 is within reach and the weight is
    // 1 - 0.02 / 0.05 = 0.6. At exactly 50 pixels the weight is 0 and no hit is offered.
    if (dist / h <= hit) {
        const float weight = 1.0f - dist / h / hit;
        if (weight > 0.0f) pointer->ProcessElementHit(&d, weight);
    }
}

void MessierObject::Describe(Plat::FieldList& f)
{
    f.Add("data", &MessierObject::data);
    f.Add("messierID", &MessierObject::messierID);
    f.Add("isMajor", &MessierObject::isMajor);
    f.Enum("messierTypeOverride", &MessierObject::messierTypeOverride,
           {{"DontOverride", MessierTypeOverride::DontOverride},
            {"DiffuseNebulaAndOpenCluster", MessierTypeOverride::DiffuseNebulaAndOpenCluster},
            {"EmissionNebulaAndOpenCluster", MessierTypeOverride::EmissionNebulaAndOpenCluster},
            {"DoubleStar", MessierTypeOverride::DoubleStar},
            {"Asterism", MessierTypeOverride::Asterism},
            {"MilkyWayStarCloud", MessierTypeOverride::MilkyWayStarCloud}});
}

void MessierData::Describe(Plat::FieldList& f)
{
    f.Enum("enableFindingPointerObject", &MessierData::enableFindingPointerObject,
           {{"All", EnableFindingPointerObject::All},
            {"Major", EnableFindingPointerObject::Major},
            {"None", EnableFindingPointerObject::None}});
    f.Add("messierObjects", &MessierData::messierObjects);
}

}  // namespace Caelix::DeepSpace
