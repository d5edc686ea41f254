#pragma once
// What the views' display switches reach in the shared Control scene.
//
// The bodies (shown, hidden, their orbit lines) are found below the hub's
// solar-system root. The body labels, the star field's lines, labels and
// selection, the belts and the body selection are drawn by their own parts:
// each fills its hooks in OptionsSceneLinks::A() when it is built, and an
// empty hook does nothing (so a switch whose target is not in the scene
// changes nothing but its own value). Main thread only.

#include <functional>

#include "control/scene/SolarBody.h"

namespace CaelixControl {

struct OptionsSceneLinks {
    // The kinds of body label (SolarBodyTopicList types).
    enum class LabelKind : int { Sun = 0, Planets = 1, Moons = 2, Dwarfs = 3, Comets = 4 };

    // ---- body labels ----
    std::function<void(LabelKind, bool)> enableLabelKind;
    // The body's own label forced on (true) or released (false).
    std::function<void(const SolarBody&, bool)> forceBodyLabel;
    std::function<void()> disableAllLabels;
    // ---- star field ----
    std::function<void(bool)> constellationLines;
    std::function<void(bool)> constellationNames;
    std::function<void(bool)> starNames;
    std::function<void(bool)> constellationNamesLatin;
    // Stars hoverable and selectable / constellations hoverable and
    // selectable.
    std::function<void(bool)> starsPickable;
    std::function<void(bool)> constellationsPickable;
    // Hovered and selected star / constellation cleared.
    std::function<void()> clearStarPick;
    std::function<void()> clearConstellationPick;
    // ---- solar system ----
    // The asteroid belt and the Kuiper belt.
    std::function<void(bool)> belts;
    // The body selection's `selectable`.
    std::function<void(bool)> bodiesSelectable;

    // The program's links.
    static OptionsSceneLinks& A();
};

// The bodies below the hub's solar-system root.
namespace OptionsBodies {
// Every body of the type shown or hidden, except `except`.
void Show(SolarBody::Type type, bool on, const SolarBody* except = nullptr);
// The orbit lines of every body of the type, except `except`.
void ShowOrbits(SolarBody::Type type, bool on, const SolarBody* except = nullptr);
// The moons of a planet (its PlanetSystem list), or their orbit lines.
void ShowMoons(const SolarBody* planet, bool on);
void ShowMoonOrbits(const SolarBody* planet, bool on);
}  // namespace OptionsBodies

// The two selectable kinds on the star selection: turning one kind on
// clears the hovered and selected object of the other kind, turning it off
// clears its own.
void SetSelectableStars(bool value);
void SetSelectableConstellations(bool value);

}  // namespace CaelixControl
