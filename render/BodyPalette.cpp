/*
 * Picks a body's colour by searching a small fixed table for its id, falling back to one colour
 * per kind. The overload for a body pointer goes through the one for id and type.
 */
#include "render/BodyPalette.h"

namespace Caelix {

namespace {

struct Entry {
    std::string_view id;
    Plat::Color color;
};

// Ids must match exactly, case included: "mars" gets its own reddish colour, while "Mars" falls
// through to the colour of its kind.
constexpr Entry kKnown[] = {
    {"sun", {1.0f, 0.93f, 0.75f}},      {"mercury", {0.62f, 0.6f, 0.57f}}, {"venus", {0.92f, 0.84f, 0.64f}},
    {"earth", {0.32f, 0.5f, 0.86f}},    {"moon", {0.66f, 0.65f, 0.63f}},   {"mars", {0.82f, 0.45f, 0.28f}},
    {"jupiter", {0.86f, 0.76f, 0.62f}}, {"saturn", {0.9f, 0.82f, 0.6f}},   {"uranus", {0.62f, 0.84f, 0.9f}},
    {"neptune", {0.38f, 0.52f, 0.95f}}, {"pluto", {0.8f, 0.72f, 0.62f}},
};

}  // namespace

Plat::Color BodyPalette::ColorOfType(Body::BodyType type)
{
    switch (type) {
    case Body::BodyType::Planet: return {0.75f, 0.72f, 0.68f};
    case Body::BodyType::Moon: return {0.62f, 0.61f, 0.6f};
    case Body::BodyType::Dwarf: return {0.72f, 0.66f, 0.6f};
    case Body::BodyType::Star: return {1.0f, 0.93f, 0.75f};
    case Body::BodyType::Comet: return {0.72f, 0.8f, 0.86f};
    case Body::BodyType::Spacecraft: return {0.86f, 0.86f, 0.86f};
    case Body::BodyType::Other: break;
    }
    // Reached for Other and for a value outside the enumeration.
    return {0.7f, 0.7f, 0.7f};
}

Plat::Color BodyPalette::ColorFor(std::string_view id, Body::BodyType type)
{
    for (const Entry& e : kKnown) {
        if (e.id == id) return e.color;
    }
    return ColorOfType(type);
}

Plat::Color BodyPalette::ColorFor(const Body* body)
{
    if (!body) return ColorOfType(Body::BodyType::Other);
    return ColorFor(body->id, body->type);
}

}  // namespace Caelix
