#pragma once
// Caelix::Body: the element of every celestial body (the Sun and other stars,
// planets, moons, dwarf planets, comets, spacecraft, Earth satellites).
//
// A body copies its position, rotation and radius at the displayed day number
// from the orbit component on its scene object (Calc), decides each attach
// whether it is drawn as its 3D model, as a screen-size particle, both or
// not at all, places model and particle in its view group, offers itself to
// the pointer, and answers the view's geometric questions (maximum view
// distance, distance to the surface, visible edge, nearer point, light
// occlusion). It owns its particle and its orbit path (PathLine); the model
// and the orbit component belong to the scene object.
//
// Units: distances are metres x 10^exponent (MDist/MSpace); angles degrees;
// day numbers double. A NaN day number leaves the body as it stands.
// Main thread only. The static scratch values are valid inside one call.

#include "engine/Element.h"
#include "engine/View.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace Plat {
class FieldList;
struct Matrix4x4;
}  // namespace Plat

namespace Caelix {

class Calc;
class Model;
class ModelPlanet;
class ModelComet;
class ModelParticle;
class PathLine;

class Body : public Element {
public:
    enum class BodyType : int { Planet = 0, Moon = 1, Dwarf = 2, Star = 3, Comet = 4, Spacecraft = 5, Other = 6 };
    enum class DisplayType : int { None = 0, Particle = 1, Model = 2, ModelAndParticle = 3 };

    // ---- Fields, in declaration order ------------------------------------
    BodyType type = BodyType::Planet;
    DisplayType _displayType = DisplayType::None;
    MDist _visibleRadiusDerivedFrom;
    MDist _visibleRadius;
    bool enableDisplay = true;
    bool enableModel = true;
    bool enableParticle = true;
    bool enableLightOcclusion = true;
    float absMag = std::nanf("");

private:
    // What calc() and the orbit-path check last found, each
    // valid while Calc::ChangeCount() still equals the count beside it (0:
    // nothing kept). Beside the kind and display fields, which the walks
    // read anyway, so that the walks over thousands of satellites read one
    // place of each.
    bool orbitSeen_ = false;
    std::uint64_t calcSeenAt_ = 0;
    Calc* calcSeen_ = nullptr;
    std::uint64_t orbitSeenAt_ = 0;

public:
    Plat::Ref<Calc> _calc;
    Plat::Ref<Model> model;
    Plat::Ref<ModelPlanet> modelPlanet;
    Plat::Ref<ModelComet> modelComet;
    Plat::Ref<ModelParticle> particle;
    // The body's orbit path, or null.
    Plat::Ref<PathLine> pathLine;
    bool enablePathLine = true;
    std::string localizedName;
    std::string localizedLang;

    // Shared scratch values of the view-distance and lowest-point searches.
    static MDist tempDist;
    static MSpace tempSpace;

    DisplayType displayType() const { return _displayType; }
    // The orbit component on the same scene object, looked up once (null
    // when there is none).
    Calc* calc();

    // ---- Element overrides ---------------------------------------------------
    MDist visibleRadius() override;
    void UpdateViewDistanceMax() override;
    bool useLight() override;
    Plat::Transform& viewTransform() override;
    Body* body() override { return this; }
    bool isLightSource() override { return type == BodyType::Star; }
    float CalculateLightOcclusionIntensity(const MSpace& lightViewPosition) override;
    using Element::UpdatePositionRotationAndRadius;
    void UpdatePositionRotationAndRadius(double jd) override;
    void BeforeAttachToViewIncludingChilds(View& view) override;
    using Element::AttachToView;
    void AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                      const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                      const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                      const ViewReadyCallback* callOnViewPositionAndRotationReady) override;
    bool UpdateViewNearFar(View& view) override;
    // A star at the top of the tree (the Sun): the whole sky and every
    // body hang below it, so its range never keeps the walk from them; the
    // star itself is drawn only within its own limit (`_viewDistanceMax`).
    MDist viewDistanceMax() override;
    bool IsTreeTopStar();
    void FinalizeView() override;
    bool FindRelativePositionAndRotationOfElement(const Target& target, MSpace& position, Plat::Quaternion& rotation,
                                                  const Target* from, double jd) override;

    // Whether the orbit component accepts that day number (NaN: as it stands;
    // no component: always).
    virtual bool IsJDAllowed(double jd);
    // The maximum view distance of a body, normalised.
    static void CalculateViewDistanceMax(Body& body, MDist& result);
    using Element::CalculateViewDistanceMax;

    // ---- Geometry ----------------------------------------------------------------
    // The point of the visible edge nearest to a camera-space ray, in scene
    // space; false (point zero) without a shown planet model or from inside.
    bool GetNearestPointOnEdgeFromRay(const Plat::Vector3& ray, Plat::Vector3& point);
    // The same for a body frame built from a view position and rotation
    // (result in camera space at the position's exponent).
    bool GetNearestPointOnEdgeFromRay(const MSpace& viewPosition, const Plat::Quaternion& viewRotation,
                                      const Plat::Vector3& ray, Plat::Vector3& point);
    // How far the ray passes outside the disc as a fraction of its apparent
    // radius (negative inside); NaN without an edge point.
    float CalculateEdgeDistancePercentFromRay(const Plat::Vector3& ray);
    float CalculateEdgeDistancePercentFromRay(const MSpace& viewPosition, const Plat::Quaternion& viewRotation,
                                              const Plat::Vector3& ray, Plat::Vector3& edgePoint);
    // Whether the point at view position `point` is nearer to the camera than
    // the body's visible surface, the body standing at `bodyViewPosition`.
    virtual bool IsPointNearer(const MSpace& bodyViewPosition, const Plat::Quaternion& bodyViewRotation,
                               const MSpace& point);
    // The body's radius along the line of sight from a view target.
    virtual void CalculateViewRadiusFromViewTarget(const View::Target& target, float& size, int& space);
    // The distance from a view target to the body's surface.
    virtual void CalculateViewDistanceFromRadius(const View::Target& target, float& size, int& space);
    void CalculateViewDistanceFromRadius(const View::Target& target, MDist& distance);
    float CalculateViewDistanceFromRadius(const View::Target& target, int space);
    // The surface point under the camera, in camera space at the view
    // position's exponent (the centre when the surface is negligible).
    void CalculateViewPositionOnGround(const MSpace& viewPosition, const Plat::Quaternion& viewRotation,
                                       Plat::Vector3& vector, int& space);
    void CalculateDistanceFromGround(const MSpace& viewPosition, const Plat::Quaternion& viewRotation, float& size,
                                     int& space);
    void CalculateDistanceFromGround(const MSpace& viewPosition, const Plat::Quaternion& viewRotation, MDist& distance);
    // Orbit extremes; heights are the y axis relative to the parent.
    bool FindLowestOrbitPoint(MSpace& position, double jd);
    bool FindLowestOrbitPointOfChildMoons(MSpace& position, double jd);
    bool FindLargestSMAxisOfChildMoons(MDist& result);

    // True for the kinds that hide what lies behind them in the depth sort.
    bool IsOccludingType() const
    {
        return type == BodyType::Planet || type == BodyType::Moon || type == BodyType::Dwarf || type == BodyType::Star;
    }

    // ---- Orbit path --------------------------------------------------------------
    void InitPathLine(PathLine* external);
    PathLine* ClearAndReturnPathLine();

    // ---- Orbit component -------------------------------------------------------
    // Replaces the orbit component by a new one of type T that copies it.
    template <class T>
    T* SwitchCalc()
    {
        T* created = sceneObject().AddComponent<T>();
        SwitchCalcTo(created);
        return created;
    }

    // ---- Names -----------------------------------------------------------------------
    const std::string& GetLocalizedName();
    void ClearLocalizedName();
    std::string GetLocalizedTypeName();
    static std::string GetLocalizedTypeName(Body& body);
    std::string GetSpacecraftLocalizedName(bool preferAbbr);
    // Terms; empty optional-like strings mean none (see BodyNames.cpp).
    static std::string GetLocalizedPath(Body& body);
    static std::string GetLocalizedTypePath(Body& body);
    static std::string GetLocalizedTypePathAlt(Body& body);
    static std::string GetLocalizedTypeNameAlt(Body& body);
    static std::string GetSpacecraftLocalizedPathFull(Body& body);
    static std::string GetSpacecraftLocalizedPathAbbr(Body& body);
    static std::string GetSpacecraftLocalizedPath(Body& body, bool preferAbbr);
    // The yellow-dwarf star-type name the Sun falls back to; the sky
    // catalogue installs the real one. Null: the id stands in.
    using StarTypeNameHook = std::string (*)();
    static StarTypeNameHook& yellowDwarfName();

    static void Describe(Plat::FieldList& fields);

private:
    void SwitchCalcTo(Calc* created);
    // The body frame (translate by -V, rotate by R, scale by the radius at
    // V's exponent times radiusScale).
    Plat::Matrix4x4 BodyFrame(const MSpace& viewPosition, const Plat::Quaternion& viewRotation) const;
    static bool EdgePoint(const Plat::Vector3& p, const Plat::Vector3& u, Plat::Vector3& local);
    Plat::Vector3 RadiusScale();
    void FinalizeModel(ViewGroup& group);
    void FinalizeParticle(ViewGroup& group, View& view);
    void FinalizePointer(ViewGroup& group, View& view);
    Body* ParentBody() const;

    bool particleTemplateMissingLogged_ = false;
};

}  // namespace Caelix
