#pragma once
// Caelix::DeepSpace::DSO: a deep-sky object element (galaxy, star cluster,
// nebula) placed by the view like any element, with its magnitudes, sky
// position (right ascension in hours, declination in degrees, J2000) and the
// range of its published distances. One class per kind (GlobularCluster,
// OpenCluster, Galaxy, SupernovaRemnant, DiffuseNebula, PlanetaryNebula); a
// plain DSO is of kind Other.
//
// Caelix::DeepSpace::MessierObject is the Messier entry, a second component
// on the same scene object: number, NGC and IC numbers, type override, the
// major flag and the camera-facing particle quad that shows the object
// (sized and shaded by its absolute magnitude). Caelix::DeepSpace::MessierData
// holds the entries and the pointer rule.
//
// Names are cached per language code and rebuilt when the code changes;
// names are plain text (callers escape them before markup). A missing
// translation gives the empty text, and a DSO's own name falls back to its
// id (then to its scene object's name). Main thread only.

#include "engine/Element.h"
#include "engine/View.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "sky/DSOCatalogue.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
class MeshRenderer;
class Transform;
}  // namespace Plat

namespace Caelix {
class ModelParticle;
}

namespace Caelix::DeepSpace {

class MessierObject;
class MessierData;
class GlobularCluster;
class OpenCluster;
class Galaxy;
class SupernovaRemnant;
class DiffuseNebula;
class PlanetaryNebula;

class DSO : public Element {
public:
    using DSOType = DeepSpace::DSOType;
    using NGCIC = DeepSpace::NGCIC;

    // The camera is inside when its distance is below this many radii.
    static constexpr float DistanceRadiusRatioToCountAsInside = 1.0f;
    static inline MSpace dsoViewPosition;

    float appMag = std::nanf("");
    float absMag = std::nanf("");
    float ra = 0.0f;
    float de = 0.0f;
    // The range of the published distances; a zero size: not given.
    MDist possibleDistanceMin;
    MDist possibleDistanceMax;

    // ---- Kinds -----------------------------------------------------------
    virtual GlobularCluster* globularCluster() { return nullptr; }
    virtual OpenCluster* openCluster() { return nullptr; }
    virtual Galaxy* galaxy() { return nullptr; }
    virtual SupernovaRemnant* supernovaRemnant() { return nullptr; }
    virtual DiffuseNebula* diffuseNebula() { return nullptr; }
    virtual PlanetaryNebula* planetaryNebula() { return nullptr; }
    virtual DSOType dsoType() { return DSOType::Other; }
    DSO* dso() override { return this; }

    // ---- Names -------------------------------------------------------------
    // Refills the cached names for the current language.
    virtual void UpdateLanguage();
    // The detailed type term: empty here; galaxies and nebulae give theirs.
    virtual std::string GetLocalizedAdvTypePath() { return {}; }

    // The Messier entry on the same object, looked up once; null when none.
    MessierObject* messier();
    bool isMajor();

    std::string GetLocalizedName();
    std::string GetLocalizedNameCombined();
    std::string GetLocalizedDSOTypeName();
    // The detailed type name, or the general one when that is empty.
    std::string GetLocalizedAdvTypeName();
    // The galactic centre's name when the object is a galaxy with the
    // camera inside it; else the combined name.
    std::string GetLocalizedNameIncludingGalacticCenter();
    static std::string GetLocalizedNameIncludingGalacticCenter(const View::Target& viewTarget, DSO& dso);

    // Whether the camera counts as inside the object: nearer its centre than
    // DistanceRadiusRatioToCountAsInside radii (compared in the smaller of
    // the two exponents). The form on the object uses its view, or the view
    // found up its target hierarchy; without one it gives false.
    bool DoesDistanceCountAsInside();
    static bool DoesDistanceCountAsInside(const View::Target& viewTarget, DSO& dso);
    static bool DoesDistanceCountAsInside(const MDist& distance, const MDist& radius);

    static std::string GetLocalizedDSOTypePath(DSOType type)
    {
        return std::string(DeepSpace::GetLocalizedDSOTypePath(type));
    }
    std::string GetLocalizedDSOTypePath() { return GetLocalizedDSOTypePath(dsoType()); }

    // ---- Frame -----------------------------------------------------------
    // No distance limit: far objects fade by their magnitude, not by size.
    void UpdateViewDistanceMax() override { _viewDistanceMax = MDist{}; }
    // The Messier particle's transform once it exists, else the object's own.
    Plat::Transform& viewTransform() override;
    // With a Messier entry its finalize step; otherwise the layer and
    // transform steps; then the external-package step.
    void FinalizeView() override;

    static void Describe(Plat::FieldList& fields);

protected:
    std::string localizedLang;
    bool languageMade_ = false;
    std::string localizedNamePath, localizedName;
    std::string localizedAdvTypePath, localizedAdvTypeName;
    std::string localizedDSOTypePath, localizedDSOTypeName;

    // Compares the cached code with the current one and updates on change.
    void CheckLanguage();

private:
    bool messierFindDone = false;
    Plat::Ref<MessierObject> _messier;
};

class GlobularCluster : public DSO {
public:
    GlobularCluster* globularCluster() override { return this; }
    DSOType dsoType() override { return DSOType::GlobularCluster; }
};

class OpenCluster : public DSO {
public:
    OpenCluster* openCluster() override { return this; }
    DSOType dsoType() override { return DSOType::OpenCluster; }
};

class SupernovaRemnant : public DSO {
public:
    SupernovaRemnant* supernovaRemnant() override { return this; }
    DSOType dsoType() override { return DSOType::SupernovaRemnant; }
};

class PlanetaryNebula : public DSO {
public:
    PlanetaryNebula* planetaryNebula() override { return this; }
    DSOType dsoType() override { return DSOType::PlanetaryNebula; }
};

class DiffuseNebula : public DSO {
public:
    enum class DiffuseNebulaType : int { EmissionNebula = 0, ReflectionNebula = 1, DarkNebula = 2 };
    DiffuseNebulaType _diffuseNebulaType = DiffuseNebulaType::EmissionNebula;

    DiffuseNebula* diffuseNebula() override { return this; }
    DSOType dsoType() override { return DSOType::DiffuseNebula; }
    virtual DiffuseNebulaType diffuseNebulaType() { return _diffuseNebulaType; }
    virtual void diffuseNebulaType(DiffuseNebulaType value) { _diffuseNebulaType = value; }
    std::string GetLocalizedAdvTypePath() override;

    static void Describe(Plat::FieldList& fields);
};

class Galaxy : public DSO {
public:
    enum class GalaxyType : int {
        Spiral = 0,
        BarredSpiral = 1,
        Lenticular = 2,
        Elliptical = 3,
        DwarfElliptical = 4,
        Starburst = 5,
        Irregular = 6,
        DwarfIrregular = 7
    };

    // The optional flat image quad in the galaxy's plane (scene reference).
    Plat::Ref<Plat::Transform> quad;
    GalaxyType _galaxyType = GalaxyType::BarredSpiral;
    std::string localizedPathGalacticCenter = "objects/types/dso/galacticCenter";
    std::string localizedNameGalacticCenter;

    Galaxy* galaxy() override { return this; }
    DSOType dsoType() override { return DSOType::Galaxy; }
    virtual GalaxyType galaxyType() { return _galaxyType; }
    virtual void galaxyType(GalaxyType value) { _galaxyType = value; }
    // 1.42 x the radius, made on first use and kept.
    MDist visibleRadius() override;
    Shape shape() override { return Shape::Plane; }
    void FinalizeView_Layer() override;
    void FinalizeView_Transform() override;
    void UpdateLanguage() override;
    std::string GetLocalizedAdvTypePath() override;
    std::string GetLocalizedNameGalacticCenter();

    // The image quad's opacity at a distance from the galaxy's plane given
    // in radii: 0 below 0.003, rising to 1 at 0.02, 1 beyond (NaN gives 0).
    static float QuadOpacity(float planeDistanceInRadii);

    static void Describe(Plat::FieldList& fields);

private:
    bool visibleRadiusMade_ = false;
    MDist _visibleRadius;
    // The quad's renderer (looked up until found) and the tint last given
    // to its material.
    Plat::Ref<Plat::MeshRenderer> quadRenderer_;
    Plat::MaterialHandle quadMaterial_;
    float quadAlpha_ = -1.0f;
};

class MessierObject : public Plat::Behaviour {
public:
    using MessierTypeOverride = DeepSpace::MessierTypeOverride;

    Plat::Ref<MessierData> data;
    int messierID = 0;
    std::vector<DSO::NGCIC> ngcIcIDs;
    MessierTypeOverride messierTypeOverride = MessierTypeOverride::DontOverride;
    bool isMajor = false;

    DSO* dso();
    std::string GetLocalizedCommonName();
    std::string GetLocalizedMessierIDName();
    std::string GetLocalizedMessierOverrideTypeName();
    // The common name, or the Messier-number name when it is empty.
    std::string GetLocalizedNameCombined();
    static std::string GetLocalizedCommonPath(int messierID) { return DeepSpace::GetLocalizedCommonPath(messierID); }
    std::string GetLocalizedMessierOverrideTypePath();
    void UpdateLanguage();
    // Places, sizes and shades the particle and offers the pointer hit.
    void FinalizeView(DSO& dso);

    ModelParticle* particle() { return particle_.get(); }
    // Whether the pointer looks for an entry under the holder's rule (no
    // holder: Major).
    static bool FindsPointer(const MessierData* holder, bool isMajor);

    static void Describe(Plat::FieldList& fields);

private:
    friend class DSO;
    void CheckLanguage();
    void FinalizePointer(DSO& dso, View& view, ViewGroup& group);

    Plat::Ref<DSO> _dso;
    std::string localizedLang;
    bool languageMade_ = false;
    std::string localizedCommonPath, localizedCommonName;
    std::string localizedMessierIDName;
    std::string localizedMessierTypeOverridePath, localizedMessierTypeOverrideName;
    Plat::Ref<ModelParticle> particle_;
    bool particleMissingLogged_ = false;
};

class MessierData : public Plat::Behaviour {
public:
    enum class EnableFindingPointerObject : int { All = 0, Major = 1, None = 2 };
    EnableFindingPointerObject enableFindingPointerObject = EnableFindingPointerObject::Major;
    std::vector<Plat::Ref<MessierObject>> messierObjects;

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::DeepSpace
