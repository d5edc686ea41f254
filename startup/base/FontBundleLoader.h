#pragma once
// FontBundleLoader: the registry of the font packages, one per language that
// needs a font of its own (Korean, Chinese), and its updater that performs a
// language change. One live instance, made from the persistent template
// "FontBundleLoader" on first use and kept across scene loads; the template
// lists the packages (by default those the font packer wrote, from
// "Fonts/index.json" in the packed data).
//
// A package's language comes from its file name: "korean-unbom" names the
// Korean package, "simhei sdf" the Chinese one. The updater loads the
// language's package through the local package loader (BundleLoader), adds
// its font to the text stack's fallback fonts (Plat::TextContext), switches
// the localisation service's language, lays every active text out again
// half a second later, and releases the previous language's package 2 s
// after the switch (the loader frees it more than 1 s after that). A
// language without a font package switches at once. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"
#include "startup/base/BundleLoader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
class FontFace;
}  // namespace Plat

class FontBundleLoader : public Plat::Singleton<FontBundleLoader> {
public:
    static constexpr const char* singletonTemplate = "FontBundleLoader";
    // The packer's list of the packages it wrote, in the packed data.
    static constexpr const char* IndexPath = "Fonts/index.json";
    // The folder of the font packages, and the version stamped on each entry.
    static inline const std::string folder = "Fonts";
    static constexpr int version = 1;
    // Seconds after a switch until the texts lay out again, and until the
    // previous package is released.
    static constexpr float ReLayoutDelay = 0.5f;
    static constexpr float UnloadDelay = 2.0f;

    using Source = BundleLoader::BundleSource::Source;

    class FontBundleSource : public BundleLoader::BundleSource {
    public:
        FontBundleSource() = default;
        // fileName is cut at the first ".bundle"; platform is the first
        // "_"-separated part when there are several; language by file name.
        FontBundleSource(std::string path, std::int64_t size, Source source);

        std::string platform;
        // "korean", "chinese", or empty when the name is not recognised.
        std::string language;
        // The loaded font, while the package is loaded and held a font.
        std::shared_ptr<Plat::FontFace> font;

        void CreateLoader() override;
        void ProccessAssets(BundleLoader::Loader& loader) override;
        void ProcessClearComplete(BundleLoader::Loader& loader) override;
    };

    class AutoUpdater : public Plat::Behaviour {
    public:
        // A package the updater holds across frames, by its path: the key of
        // its entry in the registry's list and of its loader in the loader
        // service, so that the list may be read again meanwhile. The font is
        // the one the updater gave the text stack.
        struct Held {
            std::string path;
            std::string language;
            std::shared_ptr<Plat::FontFace> font;

            bool empty() const { return path.empty(); }
            explicit operator bool() const { return !path.empty(); }
        };
        Held bundleCurrent;
        Held bundleLoading;
        Held bundleUnload;
        float bundleUnloadTime = -1.0f;
        // -1: no re-layout due.
        float langChangeTime = -1.0f;
        // Runs whenever a requested change is complete or cancelled.
        Plat::Event<> onFinish;

        bool loadFinished() const { return bundleLoading.empty(); }
        std::string languageCurrent() const { return bundleCurrent.language; }
        std::string languageLoading() const { return bundleLoading.language; }
        bool hasBundle() const { return !bundleLoading.empty() || !bundleCurrent.empty(); }

        // PreloadAndChange with the localisation service's current language.
        void LoadCurrent();
        void PreloadAndChange(std::string_view language);
        void CancelPreload();
        // While loading: the package's size (megabytes) and progress; else
        // the current package's size (-1 without one) and 1.
        float GetProgress(float& totalSize) const;
        float GetProgress() const;
        // Deactivates and activates again the object of every active text
        // component of the scene (kind T), so that each lays out again.
        template <class T>
        static int ReActivate();

        // The loader's on-load action.
        void LoadFinished();

        BundleLoader::Caller CallerKey() const { return BundleLoader::CallerKey(this); }

    protected:
        void Update() override;
        void OnDestroy() override;

    private:
        // The service's loader of a held package, or null.
        static BundleLoader::Loader* LoaderOf(const Held& held);
        // Takes the font out of the text stack and lets the package go now.
        void Release(Held& held);
    };

    std::vector<FontBundleSource> bundleSources;

    // The first entry of that language (case ignored), or null.
    FontBundleSource* GetFontBundle(std::string_view language);
    FontBundleSource* FindSource(std::string_view path);
    // The language of a package file name ("korean", "chinese"); empty (and
    // logged) when not recognised.
    static std::string GetFontLanguage(std::string_view fontFileName);
    // The updater, added to the service's object on first use.
    AutoUpdater* autoUpdater();

    // Reads the packer's list from the packed data; false when absent. The
    // list's language-name fonts (faces with only the letters of a
    // language's own name) join the text stack's fallback fonts for good,
    // so that the language list draws every name in any language.
    bool LoadIndex();
    static void AddLanguageNameFonts(const std::vector<std::string>& paths);
    static void Describe(Plat::FieldList& fields);

private:
    Plat::Ref<AutoUpdater> auto_;
};
