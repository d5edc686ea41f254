/*
 * Reports an injected region if there is one, else derives a country code from the locale
 * environment and looks its name up in a JSON table. The injected region and the loaded table are
 * function-level statics without locking, so calls must not overlap.
 */
#include "engine/location/DeviceRegion.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/FileIO.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace Caelix {

namespace {

std::optional<DeviceRegion>& Injected()
{
    static std::optional<DeviceRegion> injected;
    return injected;
}

// Plain range tests, unlike std::isalpha, do not depend on the C locale.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Code -> English name, read once per content root.
const std::map<std::string, std::string>& CountryNames()
{
    static std::string loadedRoot;
    static bool loaded = false;
    static std::map<std::string, std::string> names;
    const std::string& root = Plat::SceneManager::ContentRoot();
    if (loaded && loadedRoot == root) return names;
    // Marked as loaded before reading, so a missing or broken file is not read again on each call;
    // the table stays empty until the content root changes.
    loaded = true;
    loadedRoot = root;
    names.clear();
    const std::filesystem::path path = std::filesystem::path(root) / "countries" / "names.json";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return names;
    const std::optional<std::string> text = Plat::FileIO::ReadText(path, std::size_t{1} << 20);
    if (!text) return names;
    // With exceptions turned off, bad JSON gives a discarded value, which the is_object test also
    // catches.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Plat::Log::Error("Country table unreadable [{}]", path.string());
        return names;
    }
    for (const auto& [code, name] : j.items()) {
        // Other keys are skipped. emplace keeps the first entry when two keys differ only in case.
        if (code.size() == 2 && IsAsciiLetter(code[0]) && IsAsciiLetter(code[1]) && name.is_string())
            names.emplace(std::string{ToUpperAscii(code[0]), ToUpperAscii(code[1])}, name.get<std::string>());
    }
    return names;
}

}  // namespace

void DeviceRegion::Inject(std::optional<DeviceRegion> region) { Injected() = std::move(region); }

std::string DeviceRegion::CodeFromLocaleName(std::string_view name)
{
    // language[_REGION][.encoding][@modifier]
    const std::size_t end = name.find_first_of(".@");
    if (end != std::string_view::npos) name = name.substr(0, end);
    const std::size_t sep = name.find_first_of("_-");
    if (sep == std::string_view::npos) return InvariantCode;
    const std::string_view region = name.substr(sep + 1);
    if (region.size() != 2 || !IsAsciiLetter(region[0]) || !IsAsciiLetter(region[1])) return InvariantCode;
    return std::string{ToUpperAscii(region[0]), ToUpperAscii(region[1])};
}

std::string DeviceRegion::EnglishNameOf(std::string_view code)
{
    if (code.size() != 2) return {};
    const std::string key{ToUpperAscii(code[0]), ToUpperAscii(code[1])};
    const auto& names = CountryNames();
    auto it = names.find(key);
    return it != names.end() ? it->second : std::string();
}

DeviceRegion DeviceRegion::Current()
{
    if (Injected()) return *Injected();
    const char* setting = nullptr;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty variable is passed over, but "C" in LC_ALL ends the search and gives "IV" even
        // if LANG names a region.
        if (v && *v) {
            setting = v;
            break;
        }
    }
    DeviceRegion r;
    r.twoLetterCode = CodeFromLocaleName(setting ? std::string_view(setting) : std::string_view());
    if (r.twoLetterCode != InvariantCode) r.englishName = EnglishNameOf(r.twoLetterCode);
    return r;
}

}  // namespace Caelix
