#pragma once
// Caelix::VR::VRPoint and its kinds: self-contained descriptions of a
// viewpoint placed in the scene, each with two label texts. SetPoint puts
// the view into the preset's own state (schematic sizes, the clock at `jd`
// with its speed and play type, the focus, the target's place and turn, the
// first-person walker's sizes and speed, an ambient light); UnsetPoint
// stops the walker. The viewpoint switch of the stereo engine (VRPoints)
// does not use them: the viewpoint screen reads their texts (GetText1 the
// title, GetText2 the line under it) for its buttons.
//
// The kinds: VRPointApollo11 and VRPointCuriosity (their landing moment,
// the one LandingMoments keeps), VRPointHelio (the orrery: every planet
// model gets a collider to walk against while it is set), VRPointISS (the
// station's present height), VRPointNightSky (the observer's place). Main
// thread only.

#include "engine/ElementTarget.h"
#include "engine/base/MSpace.h"
#include "engine/base/Date.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/time/DateTime.h"

#include <array>
#include <string>
#include <vector>

namespace Plat {
class TextComponent;
}

namespace Caelix {
class CalcTle;
class Element;
class View;
}  // namespace Caelix

namespace Caelix::VR {

class VREngine;
class VRPoints;

class VRPoint : public Plat::Behaviour {
public:
    // ---- Fields, in declaration order ------------------------------------
    Element::Target parentTarget;
    MSpace viewPosition;
    Plat::Quaternion viewRotation = Plat::Quaternion::identity;
    Date::PlayType playType = Date::PlayType::Actual;
    float playSpeed = 1.0f;
    double jd = 0.0;
    bool schematizeSizes = false;
    bool useCharacterController = true;
    int CCSpace = 0;
    float CCHeight = 1.0f;
    float CCRadius = 1.0f;
    float CCYCenterPercent = 0.0f;
    float moveSpeed = 1.0f;
    bool changeAmbient = false;
    Plat::Color ambientColor{0.2f, 0.2f, 0.2f, 1.0f};
    Plat::Ref<VRPoints> control;
    std::vector<Plat::Ref<Plat::TextComponent>> texts1;
    std::vector<Plat::Ref<Plat::TextComponent>> texts2;
    static const std::array<const char*, 12> monthNamesShort;

    Element* parent() const;
    VREngine* engine() const;
    View* view() const;

    virtual void SetPoint();
    virtual void UnsetPoint();
    virtual std::string GetText1() const { return {}; }
    virtual std::string GetText2() const { return {}; }

    // "2019 apr 01, 05:00:00, UTC: +2": the clock's local date and time.
    std::string GetDateTextAct() const;
    // "1969 jul 20, 20:17 UTC".
    static std::string GetDateTextUTC(Plat::DateTime utc);
    // "Lat: 46.05°N Lon: 14.5°E".
    std::string GetLocationTextActLine1() const;
    // "Latitude: 46° 03' 00" North<br>Longitude: 14° 30' 00" East".
    std::string GetLocationTextActLines2() const;
    static std::string LocationLine1(double latitude, double longitude);
    static std::string LocationLines2(double latitude, double longitude);
};

class VRPointApollo11 : public VRPoint {
public:
    Plat::DateTime landingDate;
    VRPointApollo11();
    void InitRealDate();
    std::string GetText1() const override { return "Apollo11 Lander"; }
    std::string GetText2() const override;
};

class VRPointCuriosity : public VRPoint {
public:
    Plat::DateTime landingDate;
    VRPointCuriosity();
    void InitRealDate();
    std::string GetText1() const override { return "Curiosity Rover"; }
    std::string GetText2() const override;
};

class VRPointHelio : public VRPoint {
public:
    std::vector<Element*> elementsAll;
    void SetPoint() override;
    void UnsetPoint() override;
    std::string GetText1() const override { return "Solar System"; }
    std::string GetText2() const override;

private:
    void GatherElements();
};

class VRPointISS : public VRPoint {
public:
    // The station's two-line-element calculation, found on first use.
    CalcTle* calcISS() const;
    std::string GetText1() const override { return "ISS"; }
    std::string GetText2() const override;

private:
    mutable CalcTle* calcISS_ = nullptr;
};

class VRPointNightSky : public VRPoint {
public:
    void SetPoint() override {}
    std::string GetText1() const override { return "Night Sky"; }
    std::string GetText2() const override;
};

}  // namespace Caelix::VR
