#include "startup/base/BodyBundleLoader.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PackedData.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace {

using Source = BodyBundleLoader::Source;

bool ReadSource(const nlohmann::json& j, Source& out)
{
    static constexpr std::pair<const char*, Source> names[] = {
        {"StreamingAssets", Source::StreamingAssets},
        {"PersistentData", Source::PersistentData},
        {"DownloadFromHomepage", Source::DownloadFromHomepage},
        {"DownloadFromCloud", Source::DownloadFromCloud},
    };
    if (j.is_string()) {
        for (const auto& [n, v] : names) {
            if (j.get_ref<const std::string&>() == n) {
                out = v;
                return true;
            }
        }
        return false;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < 0 || v > 3) return false;
        out = static_cast<Source>(v);
        return true;
    }
    return false;
}

}  // namespace

BodyBundleLoader::BodyBundleSource::BodyBundleSource(std::string p, std::int64_t s, Source src)
    : path(std::move(p)), size(s), source(src)
{
    ParseFileName();
}

void BodyBundleLoader::BodyBundleSource::ParseFileName()
{
    const std::size_t slash = path.rfind('/');
    fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string stem = fileName;
    if (const std::size_t cut = stem.find(".bundle"); cut != std::string::npos) stem.resize(cut);

    platform.clear();
    baseName.clear();
    resolution = 0;
    std::vector<std::string_view> parts;
    std::string_view rest = stem;
    for (;;) {
        const std::size_t u = rest.find('_');
        parts.push_back(rest.substr(0, u));
        if (u == std::string_view::npos) break;
        rest.remove_prefix(u + 1);
    }
    if (parts.size() != 3) return;
    platform = std::string(parts[0]);
    baseName = std::string(parts[1]);
    int value = 0;
    const std::string_view digits = parts[2];
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    resolution = (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) ? value : -1;
}

bool BodyBundleLoader::IsSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t s = rest.find('/');
        const std::string_view part = rest.substr(0, s);
        if (part == "..") return false;
        if (s == std::string_view::npos) break;
        rest.remove_prefix(s + 1);
    }
    return true;
}

void BodyBundleLoader::UpdateWebSourceIfLocalFileExists()
{
    for (BodyBundleSource& b : bundleSources) {
        if (!b.IsWebSource() || !IsSafeRelativePath(b.path)) continue;
        if (Plat::PackedData::Exists(b.path)) {
            b.source = Source::StreamingAssets;
        } else if (Plat::DataFolder::Exists(b.path)) {
            b.source = Source::PersistentData;
        }
    }
}

void BodyBundleLoader::RemoveWebSources()
{
    for (std::size_t i = bundleSources.size(); i-- > 0;) {
        if (bundleSources[i].IsWebSource()) bundleSources.erase(bundleSources.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BodyBundleLoader::Describe(Plat::FieldList& f)
{
    Plat::FieldInfo info;
    info.name = "bundleSources";
    info.read = [](Plat::Component& c, const nlohmann::json& j, Plat::FieldContext&) {
        auto* self = dynamic_cast<BodyBundleLoader*>(&c);
        if (!self || !j.is_array()) return false;
        std::vector<BodyBundleSource> list;
        for (const nlohmann::json& e : j) {
            if (!e.is_object() || !e.contains("path") || !e["path"].is_string()) {
                Plat::Log::Error("BodyBundleLoader Bundle Source Refused : entry without a path");
                continue;
            }
            const std::string& path = e["path"].get_ref<const std::string&>();
            if (!IsSafeRelativePath(path)) {
                Plat::Log::Error("BodyBundleLoader Bundle Source Refused : path[" + path + "]");
                continue;
            }
            std::int64_t size = 0;
            if (e.contains("size") && e["size"].is_number_integer()) size = e["size"].get<std::int64_t>();
            Source source = Source::StreamingAssets;
            if (e.contains("source") && !ReadSource(e["source"], source)) {
                Plat::Log::Error("BodyBundleLoader Bundle Source Refused : source of path[" + path + "]");
                continue;
            }
            list.emplace_back(path, size, source);
        }
        self->bundleSources = std::move(list);
        return true;
    };
    info.write = [](const Plat::Component& c) {
        nlohmann::json out = nlohmann::json::array();
        if (const auto* self = dynamic_cast<const BodyBundleLoader*>(&c)) {
            for (const BodyBundleSource& b : self->bundleSources)
                out.push_back({{"path", b.path}, {"size", b.size}, {"source", static_cast<int>(b.source)}});
        }
        return out;
    };
    info.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<BodyBundleLoader*>(&dst);
        const auto* s = dynamic_cast<const BodyBundleLoader*>(&src);
        if (d && s) d->bundleSources = s->bundleSources;
    };
    f.Custom(std::move(info));
}
