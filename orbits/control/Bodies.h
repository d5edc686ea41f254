#pragma once

#include <span>

#include "orbits/control/CalcOrbital.h"

// The bodies of the Control front end, each with its constants in its
// constructor (the Sun, the Earth, the Moon and Pluto are kinds of their own,
// declared with the kinds).
namespace CaelixControl {

class CalcMercury final : public CalcElliptic {
public:
    CalcMercury();
};

class CalcVenus final : public CalcElliptic {
public:
    CalcVenus();
};

class CalcMars final : public CalcElliptic {
public:
    CalcMars();
};

class CalcPhobos final : public CalcElliptic2 {
public:
    CalcPhobos();
};

class CalcDeimos final : public CalcElliptic2 {
public:
    CalcDeimos();
};

class CalcJupiter final : public CalcElliptic {
public:
    CalcJupiter();
};

class CalcIo final : public CalcElliptic2 {
public:
    CalcIo();
};

class CalcEuropa final : public CalcElliptic2 {
public:
    CalcEuropa();
};

class CalcGanymede final : public CalcElliptic2 {
public:
    CalcGanymede();
};

class CalcCallisto final : public CalcElliptic2 {
public:
    CalcCallisto();
};

class CalcSaturn final : public CalcElliptic {
public:
    CalcSaturn();
};

class CalcMimas final : public CalcElliptic2 {
public:
    CalcMimas();
};

class CalcEnceladus final : public CalcElliptic2 {
public:
    CalcEnceladus();
};

class CalcTethys final : public CalcElliptic2 {
public:
    CalcTethys();
};

class CalcDione final : public CalcElliptic2 {
public:
    CalcDione();
};

class CalcRhea final : public CalcElliptic2 {
public:
    CalcRhea();
};

class CalcTitan final : public CalcElliptic2 {
public:
    CalcTitan();
};

class CalcHyperion final : public CalcElliptic2 {
public:
    CalcHyperion();
};

class CalcIapetus final : public CalcElliptic2 {
public:
    CalcIapetus();
};

class CalcUranus final : public CalcElliptic {
public:
    CalcUranus();
};

class CalcMiranda final : public CalcElliptic2 {
public:
    CalcMiranda();
};

class CalcAriel final : public CalcElliptic2 {
public:
    CalcAriel();
};

class CalcUmbriel final : public CalcElliptic2 {
public:
    CalcUmbriel();
};

class CalcTitania final : public CalcElliptic2 {
public:
    CalcTitania();
};

class CalcOberon final : public CalcElliptic2 {
public:
    CalcOberon();
};

class CalcPuck final : public CalcElliptic2 {
public:
    CalcPuck();
};

class CalcNeptune final : public CalcElliptic {
public:
    CalcNeptune();
};

class CalcTriton final : public CalcElliptic2 {
public:
    CalcTriton();
};

class CalcProteus final : public CalcElliptic2 {
public:
    CalcProteus();
};

class CalcCeres final : public CalcElliptic {
public:
    CalcCeres();
};

class CalcEris final : public CalcElliptic {
public:
    CalcEris();
};

class CalcHaumea final : public CalcElliptic {
public:
    CalcHaumea();
};

class CalcMakemake final : public CalcElliptic {
public:
    CalcMakemake();
};

class CalcHalley final : public CalcElliptic {
public:
    CalcHalley();
};

class CalcEncke final : public CalcElliptic {
public:
    CalcEncke();
};

class Calc67P final : public CalcElliptic {
public:
    Calc67P();
};

class CalcLinear209p final : public CalcElliptic {
public:
    CalcLinear209p();
};

class CalcISON final : public CalcParabolic {
public:
    CalcISON();
};

class CalcLovejoy2011 final : public CalcParabolic {
public:
    CalcLovejoy2011();
};

class CalcLovejoy2013 final : public CalcParabolic {
public:
    CalcLovejoy2013();
};

class CalcPanStarrs final : public CalcParabolic {
public:
    CalcPanStarrs();
};

class CalcSidingSpring final : public CalcParabolic {
public:
    CalcSidingSpring();
};

// One body of the scene: its object name, the name of the body it orbits
// (empty for the bodies around the Sun and the Sun itself) and the step that
// adds its component to an object. In the scene's order: the Sun, each
// planet followed by its moons, the dwarf planets, the comets.
struct BodyDef {
    const char* name;
    const char* parent;
    CalcOrbital* (*add)(Plat::SceneObject& object);
};

// The 46 bodies.
std::span<const BodyDef> BodyTable();

}  // namespace CaelixControl
