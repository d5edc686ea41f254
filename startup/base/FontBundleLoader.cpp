/*
 * Keeps the list of font packages and carries out language changes that may need one. LoadIndex
 * fills the list, and an entry's CreateLoader ties it to a loader whose callbacks set or drop the
 * entry's font. The updater moves a package through three slots: PreloadAndChange puts it in
 * bundleLoading, LoadFinished makes it bundleCurrent, and the next switch parks it in bundleUnload
 * until Update releases it. Slots and callbacks refer to entries by path, because the list can be
 * replaced while a load is running.
 */
#include "startup/base/FontBundleLoader.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PackedData.h"
#include "platform/services/Localization.h"
#include "platform/text/FontFace.h"
#include "platform/text/RightToLeftTextComponent.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextContext.h"
#include "startup/base/BundleIndex.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace {

using Loader = BundleLoader::Loader;
using Source = FontBundleLoader::Source;

// Changes ASCII letters only, so the bytes of other UTF-8 characters pass through untouched and
// the result does not depend on the locale.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && Lower(a) == Lower(b); }

// Cuts at the first match, so "simhei sdf.bundle.x" becomes "simhei sdf". The match is
// case-sensitive, which is why GetFontLanguage lowers the name before calling this.
std::string CutAtBundle(std::string name)
{
    if (const std::size_t cut = name.find(".bundle"); cut != std::string::npos) name.resize(cut);
    return name;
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
    // Entries with an unrecognised file name carry an empty language, so without this test an
    // empty request would match one of them.
    if (wanted.empty()) return nullptr;
    for (FontBundleSource& b : bundleSources)
        if (b.language == wanted) return &b;
    return nullptr;
}

// Compares the path exactly. The pointer leads into bundleSources and must not be kept across a
// reload of the list.
FontBundleLoader::FontBundleSource* FontBundleLoader::FindSource(std::string_view path)
{
    for (FontBundleSource& b : bundleSources)
        if (b.path == path) return &b;
    return nullptr;
}

FontBundleLoader::AutoUpdater* FontBundleLoader::autoUpdater()
{
    if (AutoUpdater* a = auto_.get()) return a;
    // An updater already on the object is adopted before a new one is added, so repeated calls do
    // not pile up components.
    AutoUpdater* a = sceneObject().GetComponent<AutoUpdater>();
    if (!a) a = sceneObject().AddComponent<AutoUpdater>();
    auto_ = a;
    return a;
}

bool FontBundleLoader::LoadIndex()
{
    const auto j = BundleIndex::ReadList(IndexPath, "Font package list", "FontBundleLoader");
    // Both failure returns come before the assignment, so a failed read leaves the previous list
    // in place.
    if (!j) return false;
    if (!j->contains("bundleSources") || !(*j)["bundleSources"].is_array()) {
        Plat::Log::Error(std::string("FontBundleLoader : package list [") + IndexPath + "] does not parse");
        return false;
    }
    // Replaces the whole list, which ends every pointer to an earlier entry; holders must look
    // theirs up again by path.
    bundleSources = BundleIndex::MakeSources<FontBundleSource>((*j)["bundleSources"], "FontBundleLoader");
    if (j->contains("languageNameFonts") && (*j)["languageNameFonts"].is_array()) {
        std::vector<std::string> paths;
        for (const nlohmann::json& p : (*j)["languageNameFonts"])
            if (p.is_string()) paths.push_back(p.get<std::string>());
        AddLanguageNameFonts(paths);
    }
    return true;
}

void FontBundleLoader::AddLanguageNameFonts(const std::vector<std::string>& paths)
{
    // Read once a run and kept: a few kilobytes each.
    static std::vector<std::pair<std::string, std::shared_ptr<Plat::FontFace>>> loaded;
    for (const std::string& path : paths) {
        auto it = std::find_if(loaded.begin(), loaded.end(), [&](const auto& l) { return l.first == path; });
        if (it == loaded.end()) {
            std::shared_ptr<Plat::FontFace> face;
            if (auto bytes = Plat::PackedData::ReadBytes(path))
                face = Plat::FontFace::LoadMemory(std::move(*bytes), path);
            if (!face || !face->valid())
                Plat::Log::Error("FontBundleLoader : language name font unreadable [" + path + "]");
            // The entry is stored even when no face could be made, so an unreadable path is logged
            // once and not read again in this run.
            it = loaded.emplace(loaded.end(), path, std::move(face));
        }
        if (it->second) Plat::TextContext::AddFallbackFont(it->second);
    }
}

void FontBundleLoader::Describe(Plat::FieldList& f)
{
    BundleIndex::DescribeSources<FontBundleLoader>(f, "FontBundleLoader");
}

// ---------------------------------------------------------------- package entry

FontBundleLoader::FontBundleSource::FontBundleSource(std::string p, std::int64_t s, Source src)
    : BundleSource(std::move(p), s, src, FontBundleLoader::version)
{
    fileName = CutAtBundle(fileName);
    // For "android_korean-unbom.bundle" the file name becomes "android_korean-unbom", the platform
    // "android" and the language "korean". Without an underscore the platform stays empty.
    if (const std::size_t cut = fileName.find('_'); cut != std::string::npos) platform = fileName.substr(0, cut);
    language = GetFontLanguage(fileName);
}

void FontBundleLoader::FontBundleSource::CreateLoader()
{
    // Repeated calls keep the loader already attached. Without the loader service the entry stays
    // without one, which PreloadAndChange checks for.
    if (loader) return;
    BundleLoader* service = BundleLoader::Instance();
    if (!service) return;
    // The registry's list may be replaced; the loader finds its entry by path.
    const std::string key = path;
    // Captures a copy of the path rather than this entry, whose address ends with the list. When
    // the registry or the entry is gone, the callbacks do nothing.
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

// Takes the font from the first asset only. Each failed check returns before font is assigned; if
// the entry then has no font, LoadFinished still switches the language and logs "(no font)".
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
    // The removal goes by raw pointer, so it comes before the reference is dropped.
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
    // The slot is emptied before any outside call, so code reached from here sees it free. The
    // local copy keeps the font alive until the text stack has let it go.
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

// Handles a request according to what is loading or current. A language with a package switches
// only in LoadFinished, so the old language stays in use while it loads; one without a package
// switches here.
void FontBundleLoader::AutoUpdater::PreloadAndChange(std::string_view language)
{
    FontBundleLoader* reg = FontBundleLoader::Instance();
    if (bundleLoading) {
        // The load under way already serves this request, and onFinish will come when it ends.
        if (EqualsNoCase(bundleLoading.language, language)) return;
        // A different language replaces the pending load. onFinish does not run for the dropped
        // request, only for the one that follows.
        if (BundleLoader::Loader* l = LoaderOf(bundleLoading)) l->Unload(CallerKey());
        bundleLoading = {};
    } else if (bundleCurrent && EqualsNoCase(bundleCurrent.language, language)) {
        onFinish();
        return;
    }
    FontBundleSource* entry = reg ? reg->GetFontBundle(language) : nullptr;
    // The package is wanted again during its unload delay. Its pending release is forgotten, since
    // Update would otherwise unload it under the same caller key that the new load uses.
    if (entry && entry->path == bundleUnload.path) bundleUnload = {};
    if (entry && entry->path != bundleCurrent.path) {
        entry->CreateLoader();
        if (!entry->loader) {
            Plat::Log::Error("BundleLoader Missing!");
            onFinish();
            return;
        }
        // Must be set before Load: LoadFinished finds its package through this slot and returns
        // early when it is empty.
        bundleLoading = {entry->path, entry->language, nullptr};
        // The load may outlast the updater, so the action holds a reference it can test instead of
        // a bare this.
        Plat::Ref<AutoUpdater> self(this);
        entry->loader->Load(CallerKey(), [self] {
            if (AutoUpdater* u = self.get()) u->LoadFinished();
        });
        return;
    }
    // Reached when a pending load was dropped in favour of the language already in use, for
    // example Korean current, Chinese loading, Korean asked for again.
    if (entry) {  // the current package itself
        onFinish();
        return;
    }
    // A language that needs no font package.
    const float now = Plat::Time::time();
    langChangeTime = now;
    Plat::Localization::Instance().CurrentLanguage(language);
    if (bundleCurrent) {
        // There is a single unload slot, so its occupant must go before the current package takes
        // it. If Korean gives way to Chinese at 10 s and Chinese to English at 11 s, Korean is
        // released at 11 s and Chinese from 13 s.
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
    // A call that arrives after the load was cancelled finds the slot empty, hence no loader, and
    // changes nothing.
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
    // The slot shares ownership of the font, so the updater can still remove it from the text
    // stack after the list has been replaced.
    bundleCurrent = {entry->path, entry->language, entry->font};
    bundleLoading = {};
    if (bundleCurrent.font) Plat::TextContext::AddFallbackFont(bundleCurrent.font);
    langChangeTime = now;
    Plat::Localization::Instance().CurrentLanguage(bundleCurrent.language);
    Plat::Log::Info("Font package in use : language[" + bundleCurrent.language + "] path[" + bundleCurrent.path + "]" +
                    (bundleCurrent.font ? "" : " (no font)"));
    onFinish();
}

// Drops the pending load and leaves the current package and language as they are. onFinish still
// runs so that listeners stop waiting, but not when nothing was loading.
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
    // Having no loader is reported as -1, distinct from a real size; callers that use the size as
    // a weight must handle it.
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

// The template's body is visible only in this source file, so a component kind used from elsewhere
// needs its own instantiation here or it will not link.
template int FontBundleLoader::AutoUpdater::ReActivate<Plat::TextComponent>();
template int FontBundleLoader::AutoUpdater::ReActivate<Plat::RightToLeftTextComponent>();

void FontBundleLoader::AutoUpdater::Update()
{
    const float now = Plat::Time::time();
    // After a switch at 10 s, the texts are marked on the first frame past 10.5 s and the old
    // package is released on the first frame at or after 12 s.
    if (bundleUnload && now >= bundleUnloadTime + UnloadDelay) Release(bundleUnload);
    if (langChangeTime != -1.0f && now > langChangeTime + ReLayoutDelay) {
        // Cleared so that the pass runs once per switch. Another switch within the delay
        // overwrites the time, and one pass then serves both.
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
        // A loading package has no font in its slot yet, hence the test.
        if (b->font) Plat::TextContext::RemoveFallbackFont(b->font.get());
        *b = {};
    }
}
