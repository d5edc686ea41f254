#pragma once
// Caelix::BidixTextHooks: what the right-to-left switch needs of the
// rich-text components, as hooks that the text package fills in when it
// registers its components (tests fill them with small stand-ins). Until
// they are filled no component counts as a text, so the switch tracks
// nothing and a companion cannot be registered (logged).
//
// The text package raises onTextCreated at the end of each text component's
// creation step and onTextDestroyed at the end of its destruction step, for
// both kinds (canvas and world-space) and their right-to-left variants.
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"

#include <functional>
#include <string_view>

namespace Caelix {

class BidixTextHooks {
public:
    // What a component is to the switch. SubMesh: a sub-mesh child of a
    // text (drawn for extra fonts or sprites); hidden while a companion shows.
    enum class TextKind { None = 0, Canvas = 1, World = 2, CanvasRTL = 3, WorldRTL = 4, SubMesh = 5 };

    static BidixTextHooks& Instance();

    Plat::Event<Plat::Component&> onTextCreated;
    Plat::Event<Plat::Component&> onTextDestroyed;

    // The kind of a component (None for anything that is not a text).
    std::function<TextKind(const Plat::Component&)> kindOf;
    // Adds a text component of the given right-to-left kind to an object;
    // null when it cannot.
    std::function<Plat::Component*(Plat::SceneObject&, TextKind)> addText;
    // Switches a text component on or off.
    std::function<void(Plat::Component&, bool)> setEnabled;
    // The text (UTF-8, with its rich-text tags) of a text component.
    std::function<std::string_view(const Plat::Component&)> textOf;
    // Copies every display property but the text, the right-to-left flag and
    // the font materials from a source text to its right-to-left companion.
    std::function<void(const Plat::Component& source, Plat::Component& rtl)> copyValues;
    // Hands a right-to-left text its new text: keep numbers in reading
    // order, no own tag fixing, forced fixing as given, right-to-left on, the
    // text set, then its character support and displayed text refreshed.
    std::function<void(Plat::Component& rtl, std::string_view text, bool forceFix)> showRtlText;
    // True when the right-to-left text shows its characters in reverse
    // order: its tag pairs are then handed over inverted (InvertTags) so
    // they read correctly after the reversal. A text that lays out with the
    // bidirectional algorithm (the platform's) reverses nothing and takes the
    // source text as it is, tags unchanged.
    bool rtlReversesCharacters = true;
    // Canvas texts: on = take or add the object's vertical layout group,
    // enable it, no forced child expansion, children aligned middle centre;
    // off = destroy that group at once.
    std::function<void(Plat::SceneObject&, bool on)> verticalLayout;

    // kindOf, or None while it is unset.
    TextKind KindOf(const Plat::Component& c) const { return kindOf ? kindOf(c) : TextKind::None; }
    static bool IsRtlKind(TextKind k) { return k == TextKind::CanvasRTL || k == TextKind::WorldRTL; }
    // The first live component of that kind on the object, or null.
    Plat::Component* Find(const Plat::SceneObject& object, TextKind kind) const;

    // Empties every hook and event.
    void Reset();
};

}  // namespace Caelix
