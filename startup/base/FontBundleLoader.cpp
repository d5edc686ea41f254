#include "startup/base/FontBundleLoader.h"

#include "platform/core/DataFile.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/PackedData.h"
#include "platform/text/FontFace.h"
#include "platform/text/RightToLeftTextComponent.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextContext.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

namespace {

using Loader = BundleLoader::Loader;
using Source = FontBundleLoader::Source;

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && Lower(a) == Lower(b); }

std::string CutAtBundle(std::string name)
{
    if (const std::size_t cut = name.find(".bundle"); cut != std::string::npos) name.resize(cut);
    return name;
}

// A path inside the packed data: relative, no "..", no backslash.
bool IsSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::string_view rest = path;
    for (;;) {
        const std::size_t s = rest.find('/');
        if (rest.substr(0, s) == "..") return false;
        if (s == std::string_view::npos) return true;
        rest.remove_prefix(s + 1);
    }
}

bool ReadSource(const nlohmann::json& j, Source& out)
{
    static constexpr std::pair<const char*, Source> names[] = {
        {"Default", Source::Default},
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
        if (v < 0 || v > 4) return false;
        out = static_cast<Source>(v);
        return true;
    }
    return false;
}

// Reads a list of {"path", "size", "source"} entries; refused ones are logged.
std::vector<FontBundleLoader::FontBundleSource> ReadEntries(const nlohmann::json& j)
{
    std::vector<FontBundleLoader::FontBundleSource> list;
    if (!j.is_array()) return list;
    for (const nlohmann::json& e : j) {
        if (!e.is_object() || !e.contains("path") || !e["path"].is_string()) {
            Plat::Log::Error("FontBundleLoader Bundle Source Refused : entry without a path");
            continue;
        }
        const std::string& path = e["path"].get_ref<const std::string&>();
        if (!IsSafeRelativePath(path)) {
            Plat::Log::Error("FontBundleLoader Bundle Source Refused : path[" + path + "]");
            continue;
        }
        std::int64_t size = 0;
        if (e.contains("size") && e["size"].is_number_integer()) size = e["size"].get<std::int64_t>();
        Source source = Source::StreamingAssets;
        if (e.contains("source") && !ReadSource(e["source"], source)) {
            Plat::Log::Error("FontBundleLoader Bundle Source Refused : source of path[" + path + "]");
            continue;
        }
        list.emplace_back(path, size, source);
    }
    return list;
}

}  // namespace

// ---------------------------------------------------------------- registry

std::string FontBundleLoader::GetFontLanguage(std::string_view fontFileName)
{
    const std::string lower = Lower(fontFileName);
    const std::string name = CutAtBundle(lower);
    if (name.find("korean-unbom") != std::string::npos) return "korean";
    if (name.find("simhei sdf") != std::string::npos) return "chinese";
    Plat::Log::Error("FontLanguage error: not recognized fontName[" + lower + "][" + name + "]");
    return {};
}

FontBundleLoader::FontBundleSource* FontBundleLoader::GetFontBundle(std::string_view language)
{
    const std::string wanted = Lower(language);
    if (wanted.empty()) return nullptr;
    for (FontBundleSource& b : bundleSources)
        if (b.language == wanted) return &b;
    return nullptr;
}

FontBundleLoader::FontBundleSource* FontBundleLoader::FindSource(std::string_view path)
{
    for (FontBundleSource& b : bundleSources)
        if (b.path == path) return &b;
    return nullptr;
}

FontBundleLoader::AutoUpdater* FontBundleLoader::autoUpdater()
{
    if (AutoUpdater* a = auto_.get()) return a;
    AutoUpdater* a = sceneObject().GetComponent<AutoUpdater>();
    if (!a) a = sceneObject().AddComponent<AutoUpdater>();
    auto_ = a;
    return a;
}

bool FontBundleLoader::LoadIndex()
{
    // No list at all leaves the scene's own sources; a list that is there
    // but cannot be read (a folder, a FIFO, a device...) is logged with its
    // path, since the packages it names are then missing.
    const auto path = Plat::PackedData::Resolve(IndexPath);
    std::error_code ec;
    if (!path || !std::filesystem::exists(*path, ec)) return false;
    const auto text = Plat::FileIO::ReadText(*path, Plat::DataFile::SmallJsonMaxBytes, "Font package list");
    if (!text) return false;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("bundleSources") || !j["bundleSources"].is_array()) {
        Plat::Log::Error(std::string("FontBundleLoader : package list [") + IndexPath + "] does not parse");
        return false;
    }
    bundleSources = ReadEntries(j["bundleSources"]);
    return true;
}

void FontBundleLoader::Describe(Plat::FieldList& f)
{
    Plat::FieldInfo info;
    info.name = "bundleSources";
    info.read = [](Plat::Component& c, const nlohmann::json& j, Plat::FieldContext&) {
        auto* self = dynamic_cast<FontBundleLoader*>(&c);
        if (!self || !j.is_array()) return false;
        self->bundleSources = ReadEntries(j);
        return true;
    };
    info.write = [](const Plat::Component& c) {
        nlohmann::json out = nlohmann::json::array();
        if (const auto* self = dynamic_cast<const FontBundleLoader*>(&c)) {
            for (const FontBundleSource& b : self->bundleSources)
                out.push_back({{"path", b.path}, {"size", b.size}, {"source", static_cast<int>(b.source)}});
        }
        return out;
    };
    info.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<FontBundleLoader*>(&dst);
        const auto* s = dynamic_cast<const FontBundleLoader*>(&src);
        if (d && s) {
            d->bundleSources.clear();
            for (const FontBundleSource& b : s->bundleSources) d->bundleSources.emplace_back(b.path, b.size, b.source);
        }
    };
    f.Custom(std::move(info));
}

// ---------------------------------------------------------------- package entry

FontBundleLoader::FontBundleSource::FontBundleSource(std::string p, std::int64_t s, Source src)
    : BundleSource(std::move(p), s, src, FontBundleLoader::version)
{
    fileName = CutAtBundle(fileName);
    if (const std::size_t cut = fileName.find('_'); cut != std::string::npos) platform = fileName.substr(0, cut);
    language = GetFontLanguage(fileName);
}

void FontBundleLoader::FontBundleSource::CreateLoader()
{
    if (loader) return;
    BundleLoader* service = BundleLoader::Instance();
    if (!service) return;
    // The registry's list may be replaced; the loader finds its entry by path.
    const std::string key = path;
    auto find = [key]() -> FontBundleSource* {
        FontBundleLoader* reg = FontBundleLoader::Instance();
        return reg ? reg->FindSource(key) : nullptr;
    };
    AttachLoader(
        service->GetOrCreateLoader(path, source, version, crc),
        [find](Loader& l) {
            if (FontBundleSource* s = find()) s->ProccessAssets(l);
        },
        [find](Loader& l) {
            if (FontBundleSource* s = find()) s->ProcessClearComplete(l);
        });
}

void FontBundleLoader::FontBundleSource::ProccessAssets(Loader& l)
{
    BundleSource::ProccessAssets(l);
    if (l.assets.empty()) {
        Plat::Log::Error("font processing error : loader assets not found");
        return;
    }
    BundleLoader::Asset& first = l.assets[0];
    if (first.bytes.empty() && !first.texture) {
        Plat::Log::Error("font processing error : loader asset is null");
        return;
    }
    if (first.type != Plat::PackageAssetType::Font) {
        Plat::Log::Error(std::string("font processing error : loader asset is not a font asset, type[") +
                         Plat::ContentPackage::TypeName(first.type) + "]");
        return;
    }
    std::shared_ptr<Plat::FontFace> face = Plat::FontFace::LoadMemory(first.bytes, first.name);
    if (!face->valid()) {
        Plat::Log::Error("font processing error : loader asset is not a font asset, type[font, unreadable]");
        return;
    }
    font = std::move(face);
}

void FontBundleLoader::FontBundleSource::ProcessClearComplete(Loader& l)
{
    BundleSource::ProcessClearComplete(l);
    if (font) Plat::TextContext::RemoveFallbackFont(font.get());
    font.reset();
}

// ---------------------------------------------------------------- updater

BundleLoader::Loader* FontBundleLoader::AutoUpdater::LoaderOf(const Held& held)
{
    const BundleLoader* service = held.empty() ? nullptr : BundleLoader::Instance();
    return service ? service->GetLoader(held.path) : nullptr;
}

void FontBundleLoader::AutoUpdater::Release(Held& held)
{
    if (held.empty()) return;
    const Held leaving = std::move(held);
    held = {};
    if (leaving.font) Plat::TextContext::RemoveFallbackFont(leaving.font.get());
    if (BundleLoader* service = BundleLoader::Instance()) service->Unload(leaving.path, CallerKey());
    Plat::Log::Info("Font package released : language[" + leaving.language + "] path[" + leaving.path + "]");
}

void FontBundleLoader::AutoUpdater::LoadCurrent()
{
    PreloadAndChange(Plat::Localization::Instance().CurrentLanguage());
}

void FontBundleLoader::AutoUpdater::PreloadAndChange(std::string_view language)
{
    FontBundleLoader* reg = FontBundleLoader::Instance();
    if (bundleLoading) {
        if (EqualsNoCase(bundleLoading.language, language)) return;
        if (BundleLoader::Loader* l = LoaderOf(bundleLoading)) l->Unload(CallerKey());
        bundleLoading = {};
    } else if (bundleCurrent && EqualsNoCase(bundleCurrent.language, language)) {
        onFinish();
        return;
    }
    FontBundleSource* entry = reg ? reg->GetFontBundle(language) : nullptr;
    if (entry && entry->path == bundleUnload.path) bundleUnload = {};
    if (entry && entry->path != bundleCurrent.path) {
        entry->CreateLoader();
        if (!entry->loader) {
            Plat::Log::Error("BundleLoader Missing!");
            onFinish();
            return;
        }
        bundleLoading = {entry->path, entry->language, nullptr};
        Plat::Ref<AutoUpdater> self(this);
        entry->loader->Load(CallerKey(), [self] {
            if (AutoUpdater* u = self.get()) u->LoadFinished();
        });
        return;
    }
    if (entry) {  // the current package itself
        onFinish();
        return;
    }
    // A language that needs no font package.
    const float now = Plat::Time::time();
    langChangeTime = now;
    Plat::Localization::Instance().CurrentLanguage(language);
    if (bundleCurrent) {
        Release(bundleUnload);
        bundleUnload = std::move(bundleCurrent);
        bundleCurrent = {};
        bundleUnloadTime = now;
    }
    onFinish();
}

void FontBundleLoader::AutoUpdater::LoadFinished()
{
    const BundleLoader::Loader* l = LoaderOf(bundleLoading);
    if (!l || !l->finished()) return;
    // The entry as the list has it now (the list may have been read again
    // while the package loaded); gone from the list, the load is dropped.
    FontBundleLoader* reg = FontBundleLoader::Instance();
    const FontBundleSource* entry = reg ? reg->FindSource(bundleLoading.path) : nullptr;
    if (!entry) {
        Plat::Log::Error("Font package left the package list while loading : path[" + bundleLoading.path + "]");
        CancelPreload();
        return;
    }
    const float now = Plat::Time::time();
    if (bundleCurrent) {
        Release(bundleUnload);
        bundleUnload = std::move(bundleCurrent);
        bundleUnloadTime = now;
    }
    bundleCurrent = {entry->path, entry->language, entry->font};
    bundleLoading = {};
    if (bundleCurrent.font) Plat::TextContext::AddFallbackFont(bundleCurrent.font);
    langChangeTime = now;
    Plat::Localization::Instance().CurrentLanguage(bundleCurrent.language);
    Plat::Log::Info("Font package in use : language[" + bundleCurrent.language + "] path[" + bundleCurrent.path + "]" +
                    (bundleCurrent.font ? "" : " (no font)"));
    onFinish();
}

void FontBundleLoader::AutoUpdater::CancelPreload()
{
    if (!bundleLoading) return;
    if (BundleLoader::Loader* l = LoaderOf(bundleLoading)) l->Unload(CallerKey());
    bundleLoading = {};
    onFinish();
}

float FontBundleLoader::AutoUpdater::GetProgress(float& totalSize) const
{
    if (const BundleLoader::Loader* l = LoaderOf(bundleLoading)) {
        totalSize = l->fileSize;
        return l->progress();
    }
    const BundleLoader::Loader* current = LoaderOf(bundleCurrent);
    totalSize = current ? current->fileSize : -1.0f;
    return 1.0f;
}

float FontBundleLoader::AutoUpdater::GetProgress() const
{
    const BundleLoader::Loader* l = LoaderOf(bundleLoading);
    return l ? l->progress() : 1.0f;
}

template <class T>
int FontBundleLoader::AutoUpdater::ReActivate()
{
    // Marking a text makes it lay itself out again on next use, which is
    // what switching its object off and on would do, without running the
    // other components' enable and disable hooks.
    std::vector<T*> texts;
    Plat::Scene::Current().FindObjectsOfType(texts);
    for (T* t : texts) t->SetDirty();
    return static_cast<int>(texts.size());
}

template int FontBundleLoader::AutoUpdater::ReActivate<Plat::TextComponent>();
template int FontBundleLoader::AutoUpdater::ReActivate<Plat::RightToLeftTextComponent>();

void FontBundleLoader::AutoUpdater::Update()
{
    const float now = Plat::Time::time();
    if (bundleUnload && now >= bundleUnloadTime + UnloadDelay) Release(bundleUnload);
    if (langChangeTime != -1.0f && now > langChangeTime + ReLayoutDelay) {
        langChangeTime = -1.0f;
        // Right-to-left texts are text components too: one pass marks both.
        const int count = ReActivate<Plat::TextComponent>();
        Plat::Log::Info("Texts laid out again after the language switch : count[" + std::to_string(count) + "]");
    }
}

void FontBundleLoader::AutoUpdater::OnDestroy()
{
    // The fonts leave the text stack with the updater; the packages go with
    // the loader service, which outlives no scene of its own.
    for (Held* b : {&bundleCurrent, &bundleLoading, &bundleUnload}) {
        if (b->font) Plat::TextContext::RemoveFallbackFont(b->font.get());
        *b = {};
    }
}
