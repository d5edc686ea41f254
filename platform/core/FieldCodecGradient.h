#pragma once
// Plat::FieldCodec<Gradient>: a colour gradient in a scene file, as
// {"colorKeys": [{"color": colour, "time": t}, ...], "alphaKeys":
// [{"alpha": a, "time": t}, ...], "mode": "Blend" | "Fixed"}. Each member is
// optional (a missing key list reads as none: white, or opaque); a key
// without a finite time or value, or a member of the wrong kind, refuses the
// whole value. Include it where a component describes a Gradient field.

#include "platform/core/FieldCodec.h"
#include "platform/math/Gradient.h"

namespace Plat {

template <>
struct FieldCodec<Gradient> {
    static bool Read(const nlohmann::json& j, Gradient& v, FieldContext&);
    static nlohmann::json Write(const Gradient& v);
    static void Remap(Gradient&, const RemapTable&) {}
};

}  // namespace Plat
