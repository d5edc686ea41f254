#pragma once
// The planet models with maps and effects of their own, each a
// ModelPlanetSphere:
// - ModelEarth: day map, night lights ("_Illum", keyword "_EMISSION"),
//   specular map ("_SpecMap", "_SPECGLOSSMAP"), normal map with
//   "_BumpScale" = `normalStrength`, fixed colour and shininess values, and
//   the cloud map "cld" for its cloud sphere.
// - ModelSaturn, ModelUranus: the ring texture "ring" on the ring; Saturn's
//   faces cast and receive shadows and its shadow components are fed them.
// - ModelVenus: a second set of face materials, the surface below the
//   clouds, shown instead of the cloud tops on request.
// Main thread only.

#include "render/ModelPlanetSphere.h"

namespace Caelix {

class ModelEarth : public ModelPlanetSphere {
public:
    void CreateMaterials() override;
    void LoadTexturesFinished() override;
    void UnloadTextures() override;
};

// The ring texture of Saturn and Uranus.
class ModelRinged : public ModelPlanetSphere {
public:
    void LoadTexturesFinished() override;
    void UnloadTextures() override;
};

class ModelSaturn : public ModelRinged {
public:
    bool _ringShadowsEnabled = true;
    void Create() override;
};

class ModelUranus : public ModelRinged {};

class ModelVenus : public ModelPlanetSphere {
public:
    std::array<Plat::MaterialRef, 6> materialsSurface;

    void CreateMaterials() override;
    void LoadTexturesFinished() override;
    void UnloadTextures() override;
    void Clear() override;
    void SetTextureSurface(bool v, bool force);
    bool IsTextureSurface() const { return isSurface_; }

private:
    bool isSurface_ = false;
};

}  // namespace Caelix
