#pragma once
// Plat::Localization: translated terms by path, the current language, the
// list of languages and a change event.
//
// Terms are paths of words joined by "/" ("basics/dist/km_abbr"). Languages
// come in sources; each source holds languages (a name such as "English", a
// code such as "en", which may be empty until the start-up code fills it in)
// and their term tables, and says what a lookup gives when the asked language
// lacks a term: the text of the source's fallback language ("English", else
// the source's first language), or nothing.
//
// On disk a source is a folder with "languages.json":
//     {"languages": [{"name": "English", "code": "en", "file": "en.json"}, ...]}
// and one JSON file per language: an object of term paths to texts, flat
// ("basics/num/kilo": "kilo") or nested ({"basics": {"num": {"kilo": ...}}}),
// nested keys being joined with "/". File names must be plain names inside the
// folder; anything else is refused and logged. A language file keeps every
// term that reads: a bad term or line is logged with the file and the line
// and skipped (see TermFile.h); nothing throws.
//
// Lookups do not allocate: they return references into the tables (or to an
// empty string), valid until the sources change. Main thread only.

#include "platform/core/Event.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Plat {

class Localization {
public:
    // What a lookup gives when the language lacks the term.
    enum class MissingTranslation { Fallback = 0, Empty = 1 };

    struct TermHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using TermTable = std::unordered_map<std::string, std::string, TermHash, std::equal_to<>>;

    struct Language {
        std::string name;
        std::string code;
        TermTable terms;
    };

    struct Source {
        std::string name;
        std::vector<Language> languages;
        MissingTranslation onMissingTranslation = MissingTranslation::Fallback;
    };

    // The name of the language a source falls back to.
    static constexpr std::string_view FallbackLanguage = "English";
    // Largest language file read, in bytes.
    static constexpr std::size_t MaxFileBytes = 16u * 1024u * 1024u;

    // The process-wide service.
    static Localization& Instance();

    // Loads a source from a folder (see above) and appends it. Returns false,
    // after logging, when the index cannot be read; a language whose file
    // cannot be read is logged and kept without terms, one whose file is
    // partly bad keeps the terms that read. When no language is current yet,
    // the fallback language (or the first) becomes current, without an event.
    bool LoadFolder(std::string_view folder);
    // Appends a source built in memory (same rule for the current language).
    void AddSource(Source source);
    // Forgets every source and the current language.
    void Clear();

    // The raw sources, for the start-up code that fills in missing codes.
    std::vector<Source>& Sources() { return sources_; }
    const std::vector<Source>& Sources() const { return sources_; }
    // Sets the code of every language of that name (case-insensitive).
    // Returns whether one was found.
    bool SetLanguageCode(std::string_view languageName, std::string_view code);

    // The translation of a term in the current language, or in
    // `overrideLanguage` (a name) when given; missing terms follow each
    // source's rule; an empty string when none has it.
    const std::string& GetTranslation(std::string_view term, std::string_view overrideLanguage = {}) const;
    // The same; false (and `out` empty) when no text was found.
    bool TryGetTranslation(std::string_view term, std::string& out, std::string_view overrideLanguage = {}) const;
    // Whether a lookup would find a text.
    bool HasTranslation(std::string_view term, std::string_view overrideLanguage = {}) const;

    // The current language by name ("English"); empty before any load.
    const std::string& CurrentLanguage() const { return currentName_; }
    // Switches by name, case-insensitive ("korean" finds "Korean"). Fires
    // OnLocalizeEvent when the language changed. An unknown name is logged
    // and changes nothing; returns whether the name was known.
    bool CurrentLanguage(std::string_view name);
    // The current language's code ("en"); empty when it has none. Follows
    // codes filled in later through Sources() or SetLanguageCode.
    const std::string& CurrentLanguageCode() const;
    // Switches by code, case-insensitive, like CurrentLanguage.
    bool CurrentLanguageCode(std::string_view code);

    // Names and codes of every language of every source, in source order,
    // each name once.
    std::vector<std::string> GetAllLanguages() const;
    std::vector<std::string> GetAllLanguagesCode() const;

    // Fired after the current language changed.
    Event<> OnLocalizeEvent;

private:
    const std::string* Find(std::string_view term, std::string_view language) const;
    const Language* FindLanguageByName(std::string_view name) const;
    void SetCurrent(const Language& language, bool notify);
    void PickInitialLanguage();

    std::vector<Source> sources_;
    std::string currentName_;
    // Where the current language was last found (checked by name on use).
    mutable std::size_t currentSource_ = 0;
    mutable std::size_t currentIndex_ = 0;
};

}  // namespace Plat
