// Caelix::Body: localised names of bodies and of their kinds, from the
// localisation service's terms. An empty string stands for "no term"; a
// missing translation never fails: the body's id stands in.

#include "engine/Body.h"

#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"

#include <string>

namespace Caelix {

namespace {

// The id comes from whatever element the parent target resolves to, so a moon hung on a group gets
// its key element's id. Without such an element the result is empty and the moon's path keeps a
// doubled slash: "objects/list/planets//io" instead of "objects/list/planets/jupiter/io".
std::string ParentID(Body& body)
{
    Element* parent = body.parentTarget().GetElementOrCreatedGroupKeyElement();
    return parent ? parent->id : std::string();
}

std::string Translate(const std::string& term)
{
    if (term.empty()) return {};
    return Plat::Localization::Instance().GetTranslation(term);
}

}  // namespace

// Returns a reference to a function-local static, so a caller installs the hook by assigning to
// the result. It is null until then, and GetLocalizedTypeNameAlt tests for that before calling it.
Body::StarTypeNameHook& Body::yellowDwarfName()
{
    static StarTypeNameHook hook = nullptr;
    return hook;
}

std::string Body::GetLocalizedPath(Body& body)
{
    switch (body.type) {
    case BodyType::Planet: return "objects/list/planets/" + body.id;
    case BodyType::Moon: return "objects/list/planets/" + ParentID(body) + "/" + body.id;
    case BodyType::Dwarf: return "objects/list/dwarfPlanets/" + body.id;
    case BodyType::Comet: return "objects/list/comets/" + body.id;
    case BodyType::Spacecraft: return GetSpacecraftLocalizedPath(body, true);
    // The scene's Sun is named by its term wherever it hangs (it need not be
    // the star group's key child); other stars are named by their group.
    case BodyType::Star: return body.id == "sun" ? "objects/list/sun" : std::string();
    case BodyType::Other: return {};
    }
    // Reached only by a type value that matches no case, since each case returns.
    Plat::Log::Error("localized path not found for body");
    return {};
}

// The name is cached together with the language code it was built for, so a language change
// rebuilds it on the next call. A changed id, type or group key is not noticed; ClearLocalizedName
// must be called for those. The returned reference is to the member, whose text changes on a
// rebuild or clear.
const std::string& Body::GetLocalizedName()
{
    const std::string& code = Plat::Localization::Instance().CurrentLanguageCode();
    if (!localizedLang.empty() && localizedLang == code) return localizedName;
    localizedLang = code;
    std::string name;
    // A body that is the key child of a group takes the name the group gives that key; -1 means it
    // has no key.
    if (keyElementGroup && keyElementKey != -1) {
        name = keyElementGroup->GetKeyChildName(keyElementKey);
    } else {
        const std::string term = GetLocalizedPath(*this);
        name = term.empty() ? id : Translate(term);
    }
    if (name.empty()) name = id;
    localizedName = std::move(name);
    return localizedName;
}

void Body::ClearLocalizedName()
{
    // Clearing the language is what forces the rebuild: with the code still matching, the emptied
    // name would be returned as a cache hit.
    localizedName.clear();
    localizedLang.clear();
}

// The term is returned only if a translation exists, so callers can read an empty result as "try
// the other form".
std::string Body::GetSpacecraftLocalizedPathFull(Body& body)
{
    if (body.type != BodyType::Spacecraft) return {};
    std::string term = "objects/list/spacecrafts/" + body.id;
    return Plat::Localization::Instance().HasTranslation(term) ? term : std::string();
}

std::string Body::GetSpacecraftLocalizedPathAbbr(Body& body)
{
    if (body.type != BodyType::Spacecraft) return {};
    std::string term = "objects/list/spacecrafts/" + body.id + "_abbr";
    return Plat::Localization::Instance().HasTranslation(term) ? term : std::string();
}

// The preference only sets the order. With a full term but no "_abbr" term, preferAbbr = true
// still returns the full one; the result is empty only if both are missing.
std::string Body::GetSpacecraftLocalizedPath(Body& body, bool preferAbbr)
{
    std::string full = GetSpacecraftLocalizedPathFull(body);
    std::string abbr = GetSpacecraftLocalizedPathAbbr(body);
    if (preferAbbr) return abbr.empty() ? full : abbr;
    return full.empty() ? abbr : full;
}

// Not cached, unlike GetLocalizedName. Other body types get their id, because both term look-ups
// return empty for them.
std::string Body::GetSpacecraftLocalizedName(bool preferAbbr)
{
    const std::string term = GetSpacecraftLocalizedPath(*this, preferAbbr);
    if (term.empty()) return id;
    std::string text = Translate(term);
    return text.empty() ? id : text;
}

std::string Body::GetLocalizedTypePath(Body& body)
{
    switch (body.type) {
    case BodyType::Planet: return "objects/types/planet";
    // The kind name of a moon depends on its parent, for example
    // "objects/list/planets/jupiter_moonName".
    case BodyType::Moon: return "objects/list/planets/" + ParentID(body) + "_moonName";
    case BodyType::Dwarf: return "objects/types/dwarfPlanet";
    case BodyType::Star: return "objects/types/star";
    case BodyType::Comet: return "objects/types/comet";
    case BodyType::Spacecraft: return "objects/types/spacecraft";
    case BodyType::Other: return {};
    }
    return {};
}

std::string Body::GetLocalizedTypeName(Body& body)
{
    std::string text = Translate(GetLocalizedTypePath(body));
    return text.empty() ? body.id : text;
}

std::string Body::GetLocalizedTypeName() { return GetLocalizedTypeName(*this); }

std::string Body::GetLocalizedTypePathAlt(Body& body)
{
    if (body.type == BodyType::Planet) {
        const std::string& id = body.id;
        if (id == "mercury" || id == "venus" || id == "earth" || id == "mars") {
            return "objects/types/planetTypes/terrestrialPlanet";
        }
        if (id == "jupiter" || id == "saturn") return "objects/types/planetTypes/gasGiant";
        if (id == "uranus" || id == "neptune") return "objects/types/planetTypes/iceGiant";
        return "objects/types/planet";
    }
    // Left without a term so that GetLocalizedTypeNameAlt goes on to the hook.
    if (body.type == BodyType::Star && body.id == "sun") return {};
    return GetLocalizedTypePath(body);
}

std::string Body::GetLocalizedTypeNameAlt(Body& body)
{
    std::string text = Translate(GetLocalizedTypePathAlt(body));
    if (!text.empty()) return text;
    if (body.id == "sun" && yellowDwarfName()) {
        // The first call fetches the hook, the second runs it.
        std::string name = yellowDwarfName()();
        if (!name.empty()) return name;
    }
    return body.id;
}

}  // namespace Caelix
