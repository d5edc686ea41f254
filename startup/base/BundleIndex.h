#pragma once
// BundleIndex: what the package registries (bodies, fonts, sounds) read
// alike: the packed data's package list ("<folder>/index.json"), its entries
// {"path": text, "size": integer, "source": 0..4 or its name}, and the
// scene-file field "bundleSources" that holds a registry's entries. Entries
// with a path that is empty, absolute or climbs out ("..") are refused
// (logged with the registry's name) and skipped.

#include "platform/core/FieldList.h"
#include "startup/base/BundleLoader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BundleIndex {

using Source = BundleLoader::BundleSource::Source;

// True for a relative path without "..", backslashes or NUL.
bool IsSafeRelativePath(std::string_view path);
// "source" as its number (0..4) or its name ("StreamingAssets"...).
bool ReadSource(const nlohmann::json& j, Source& out);

struct Entry {
    std::string path;
    std::int64_t size = 0;
    Source source = Source::StreamingAssets;
};
// The accepted entries of an array, in order; refused ones are logged as
// "<registry> Bundle Source Refused : ...".
std::vector<Entry> ReadEntries(const nlohmann::json& j, std::string_view registry);

// The package list at indexPath in the packed data, parsed: none when there
// is no list (the usual case, quiet), or when it cannot be read or is not a
// JSON object (logged; `what` names it in the read error).
std::optional<nlohmann::json> ReadList(const char* indexPath, const char* what, std::string_view registry);

// A registry's entries as made from a list's "bundleSources" array.
template <class Source>
std::vector<Source> MakeSources(const nlohmann::json& j, std::string_view registry)
{
    std::vector<Source> out;
    for (Entry& e : ReadEntries(j, registry)) out.emplace_back(std::move(e.path), e.size, e.source);
    return out;
}

// The field "bundleSources" of a registry component (Registry::bundleSources,
// a vector of entries made from path, size and source).
template <class Registry>
void DescribeSources(Plat::FieldList& f, std::string_view registry)
{
    using Sources = decltype(Registry::bundleSources);
    using Source = typename Sources::value_type;
    Plat::FieldInfo info;
    info.name = "bundleSources";
    info.read = [registry](Plat::Component& c, const nlohmann::json& j, Plat::FieldContext&) {
        auto* self = dynamic_cast<Registry*>(&c);
        if (!self || !j.is_array()) return false;
        self->bundleSources = MakeSources<Source>(j, registry);
        return true;
    };
    info.write = [](const Plat::Component& c) {
        nlohmann::json out = nlohmann::json::array();
        if (const auto* self = dynamic_cast<const Registry*>(&c)) {
            for (const Source& b : self->bundleSources)
                out.push_back({{"path", b.path}, {"size", b.size}, {"source", static_cast<int>(b.source)}});
        }
        return out;
    };
    info.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<Registry*>(&dst);
        const auto* s = dynamic_cast<const Registry*>(&src);
        if (d && s) {
            d->bundleSources.clear();
            for (const Source& b : s->bundleSources) d->bundleSources.emplace_back(b.path, b.size, b.source);
        }
    };
    f.Custom(std::move(info));
}

}  // namespace BundleIndex
