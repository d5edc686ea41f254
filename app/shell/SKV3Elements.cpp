/*
 * Looks up the scene's elements by their id strings and keeps the results in named fields and in
 * grouped lists. Init takes a snapshot of the elements below the engine's holder and resolves each
 * id against it, so it has to run before a field or list is read, and again after the scene's
 * elements change. The star group it finds is what the sun target is later built from, on first
 * request.
 */
#include "app/shell/SKV3Elements.h"

#include "engine/Body.h"
#include "engine/Element.h"
#include "engine/ElementGroup.h"
#include "engine/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/SafePath.h"

#include <string>
#include <utility>

namespace Caelix::SKV3 {

Element* SKV3Elements::GetElementByID(const std::vector<Plat::Ref<Element>>& list, std::string_view id)
{
    // Empty references are skipped and the comparison is exact, so "milkyway" does not find
    // "milkyWay".
    for (const Plat::Ref<Element>& e : list)
        if (Element* el = e.get(); el && el->id == id) return el;
    Plat::Log::Error("element id[{}] not found!", Plat::SafePath::Printable(id));
    return nullptr;
}

Body* SKV3Elements::GetBodyByID(const std::vector<Plat::Ref<Element>>& list, std::string_view id)
{
    Element* e = GetElementByID(list, id);
    // The lookup has already logged the missing element; returning here keeps it to one log line.
    if (!e) return nullptr;
    Body* b = e->body();
    if (!b) Plat::Log::Error("body id[{}] not found!", Plat::SafePath::Printable(id));
    return b;
}

void SKV3Elements::Init(Engine* e)
{
    engine = e;
    elements.clear();
    // A repeated Init must drop the target made on the former star group.
    sunTarget_ = ElementTarget();
    sunTargetMade_ = false;
    // Without an engine or holder the list stays empty, and the lookups below still run, log each
    // id and clear the fields.
    if (e && e->elementsHolder) {
        std::vector<Element*> found;
        e->elementsHolder->sceneObject().GetComponentsInChildren<Element>(true, found);
        for (Element* el : found) elements.emplace_back(el);
    }
    milkyway = GetElementByID(elements, "milkyWay");
    // An element with this id that is not a group also leaves the field empty, but without a log
    // line.
    stars = dynamic_cast<ElementGroup*>(GetElementByID(elements, "stars"));

    const auto body = [&](Plat::Ref<Body>& field, const char* id) {
        field = GetBodyByID(elements, id);
        return field;
    };
    const std::pair<Plat::Ref<Body>*, const char*> planetIds[] = {
        {&mercury, "mercury"}, {&venus, "venus"}, {&earth, "earth"},     {&mars, "mars"},
        {&jupiter, "jupiter"}, {&saturn, "saturn"}, {&uranus, "uranus"}, {&neptune, "neptune"}};
    const std::pair<Plat::Ref<Body>*, const char*> moonIds[] = {
        {&moon, "moon"},         {&phobos, "phobos"},   {&deimos, "deimos"},       {&callisto, "callisto"},
        {&europa, "europa"},     {&ganymede, "ganymede"}, {&io, "io"},             {&dione, "dione"},
        {&enceladus, "enceladus"}, {&hyperion, "hyperion"}, {&iapetus, "iapetus"}, {&mimas, "mimas"},
        {&rhea, "rhea"},         {&tethys, "tethys"},   {&titan, "titan"},         {&ariel, "ariel"},
        {&miranda, "miranda"},   {&oberon, "oberon"},   {&puck, "puck"},           {&titania, "titania"},
        {&umbriel, "umbriel"},   {&proteus, "proteus"}, {&triton, "triton"}};
    const std::pair<Plat::Ref<Body>*, const char*> dwarfIds[] = {
        {&ceres, "ceres"}, {&eris, "eris"}, {&haumea, "haumea"}, {&makemake, "makemake"}, {&pluto, "pluto"}};
    // Some ids differ from the field names: comet67P is looked up as "churyumov".
    const std::pair<Plat::Ref<Body>*, const char*> cometIds[] = {
        {&comet67P, "churyumov"},           {&cometEncke, "encke"},
        {&cometHalley, "halley"},           {&cometISON, "ison"},
        {&cometLinear209p, "linear209p"},   {&cometLovejoy2011, "lovejoy2011"},
        {&cometLovejoy2013, "lovejoy2013"}, {&cometPanStarrs, "panstarrs"},
        {&cometSidingSpring, "sidingspring"}};
    const std::pair<Plat::Ref<Body>*, const char*> craftIds[] = {{&iss, "iss"}, {&hst, "hst"}};
    const auto fill = [&](std::vector<Plat::Ref<Body>>& list, const auto& ids) {
        list.clear();
        // A missing id still adds an empty reference, so list positions follow the table: without
        // "venus", planets keeps 8 entries and planets[1] is empty.
        for (const auto& [field, id] : ids) list.push_back(body(*field, id));
    };
    fill(planets, planetIds);
    fill(moons, moonIds);
    fill(dwarfs, dwarfIds);
    fill(comets, cometIds);
    fill(spacecrafts, craftIds);
    asteroidBelt = GetElementByID(elements, "asteroidBelt");
    kuiperBelt = GetElementByID(elements, "kuiperBelt");
    // Copies of the fields, so this must follow the planets' fill.
    planetsInner = {mercury, venus, earth, mars};
    planetsOuter = {jupiter, saturn, uranus, neptune};
}

const ElementTarget& SKV3Elements::sunTarget()
{
    // The flag is set only once a star group exists, so a call before Init does not block a later
    // one from making the target.
    if (!sunTargetMade_ && stars) {
        sunTargetMade_ = true;
        sunTarget_ = ElementTarget(stars.get(), 0);
    }
    return sunTargetMade_ ? sunTarget_ : ElementTarget::Empty();
}

}  // namespace Caelix::SKV3
