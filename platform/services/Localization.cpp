/*
 * Loads languages and their term tables from folders or memory and answers lookups by term path.
 * LoadFolder checks the index, fills one Source and passes it to AddSource, which also picks a
 * first language when none is current. The lookup methods share Find, which tries the asked
 * language in all sources before any fallback. The current language is held by name, not by
 * pointer, so it survives changes to the source list; both switching methods end in SetCurrent,
 * which fires the event.
 */
#include "platform/services/Localization.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/services/TermFile.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <optional>

namespace Plat {

namespace {

constexpr int kMaxDepth = 32;
// Returned by reference when nothing is found, so it has to outlive the call.
const std::string kEmpty;

// Folds ASCII letters only and ignores the locale; bytes of accented or non-Latin letters must
// match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// A plain file name inside the folder: letters, digits, "_", "-", "." only,
// not starting with ".".
bool IsPlainFileName(std::string_view name)
{
    // The empty test comes first because front() needs a character. The leading dot rule turns
    // away "..", and the character list below turns away any "/", so "en.json" passes while
    // "../en.json" and "a/en.json" do not.
    if (name.empty() || name.size() > 128 || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Through the shared data-file reader: regular files only, never blocking,
// capped; the reason of a refusal is logged there.
std::optional<std::string> ReadFile(const std::string& path, std::string_view kind)
{
    std::string text;
    if (!DataFile::ReadText(path, Localization::MaxFileBytes, kind, text)) return std::nullopt;
    return text;
}

// Nesting depth of objects and arrays, strings skipped.
int NestingDepth(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so the quote in \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
            // For {"languages": [{"name": "English"}]} the depth goes 1, 2, 3 and the result is 3.
            deepest = depth > deepest ? depth : deepest;
        } else if (c == '}' || c == ']') {
            // Unmatched closers can take depth below zero. The deepest value does not drop, and
            // such text is left for the parser to reject.
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> ParseJson(const std::string& text)
{
    // Measured on the raw text, before the parser builds anything; 32 levels pass and 33 are
    // refused.
    if (NestingDepth(text) > kMaxDepth) {
        return std::nullopt;
    }
    try {
        // The false argument makes bad syntax come back as a discarded value instead of an
        // exception; the catch is for what can still be thrown, such as a failed allocation.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded()) {
            return std::nullopt;
        }
        return j;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

Localization& Localization::Instance()
{
    static Localization instance;
    return instance;
}

bool Localization::LoadFolder(std::string_view folder)
{
    const std::string base(folder);
    const std::string indexPath = base + "/languages.json";
    const std::optional<std::string> indexText = ReadFile(indexPath, "Language list");
    if (!indexText) return false;
    const std::optional<nlohmann::json> index = ParseJson(*indexText);
    // The order matters: operator[] on a const json object requires the key to exist, so contains
    // has to come first.
    if (!index || !index->is_object() || !index->contains("languages") || !(*index)["languages"].is_array()) {
        Log::Error(fmt::format("Localization: [{}] is not a language index", indexPath));
        return false;
    }
    Source source;
    source.name = base;
    for (const nlohmann::json& entry : (*index)["languages"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Log::Error(fmt::format("Localization: language entry without a name in [{}]", indexPath));
            continue;
        }
        Language language;
        language.name = entry["name"].get<std::string>();
        if (entry.contains("code") && entry["code"].is_string()) {
            language.code = entry["code"].get<std::string>();
        }
        std::string file;
        if (entry.contains("file") && entry["file"].is_string()) {
            file = entry["file"].get<std::string>();
        }
        // An entry without a "file" text leaves the name empty and is refused here as well.
        if (!IsPlainFileName(file)) {
            Log::Error(fmt::format("Localization: refused file name [{}] of language [{}]", file, language.name));
        } else {
            const std::string path = base + "/" + file;
            const std::optional<std::string> text = ReadFile(path, "Term file");
            if (text) {
                // Keeps every term that reads; the others are logged by line.
                TermFile::Read(*text, path, language.terms);
            }
        }
        // Added even when its file was refused or unreadable, so the language can still be listed
        // and selected, and its lookups use the fallback rule.
        source.languages.push_back(std::move(language));
    }
    AddSource(std::move(source));
    return true;
}

void Localization::AddSource(Source source)
{
    // Growing the vector can move the sources, so a Language pointer or reference must not be kept
    // across this call.
    sources_.push_back(std::move(source));
    // A later source does not change the choice: if the first one holds just Korean, Korean stays
    // current when English arrives afterwards.
    if (currentName_.empty()) {
        PickInitialLanguage();
    }
}

// Fires no event. With the name empty again, the next AddSource picks a first language anew.
void Localization::Clear()
{
    sources_.clear();
    currentName_.clear();
    currentSource_ = 0;
    currentIndex_ = 0;
}

bool Localization::SetLanguageCode(std::string_view languageName, std::string_view code)
{
    bool found = false;
    for (Source& source : sources_) {
        for (Language& language : source.languages) {
            if (EqualsIgnoreCase(language.name, languageName)) {
                // No refresh is needed for the current language, as CurrentLanguageCode reads the
                // code from the table.
                language.code = std::string(code);
                found = true;
            }
        }
    }
    return found;
}

// Makes two passes, so a real translation in a later source beats a fallback in an earlier one: if
// the first source has a term in English only and the second has it in Korean, asking for Korean
// gives the second's text. Within a pass the earlier source wins. A stored empty text counts as
// found.
const std::string* Localization::Find(std::string_view term, std::string_view language) const
{
    for (const Source& source : sources_) {
        for (const Language& candidate : source.languages) {
            if (EqualsIgnoreCase(candidate.name, language)) {
                // TermHash is transparent, so the string_view is looked up without building a
                // string.
                const auto it = candidate.terms.find(term);
                if (it != candidate.terms.end()) {
                    return &it->second;
                }
            }
        }
    }
    // Also reached when no source knows the asked language, so a mistyped override still yields
    // fallback text.
    for (const Source& source : sources_) {
        if (source.onMissingTranslation != MissingTranslation::Fallback || source.languages.empty()) {
            continue;
        }
        // Starts from the first language, which the check above guarantees to exist, and gives way
        // to the one named "English" if the source has it.
        const Language* fallback = &source.languages.front();
        for (const Language& candidate : source.languages) {
            if (candidate.name == FallbackLanguage) {
                fallback = &candidate;
                break;
            }
        }
        const auto it = fallback->terms.find(term);
        if (it != fallback->terms.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

const std::string& Localization::GetTranslation(std::string_view term, std::string_view overrideLanguage) const
{
    const std::string* text = Find(term, overrideLanguage.empty() ? std::string_view(currentName_) : overrideLanguage);
    return text != nullptr ? *text : kEmpty;
}

// Unlike GetTranslation, this tells a missing term (false) from one whose text is empty (true).
// The text is copied, so it stays valid when the sources change.
bool Localization::TryGetTranslation(std::string_view term, std::string& out, std::string_view overrideLanguage) const
{
    const std::string* text = Find(term, overrideLanguage.empty() ? std::string_view(currentName_) : overrideLanguage);
    if (text == nullptr) {
        out.clear();
        return false;
    }
    out = *text;
    return true;
}

// Follows the fallback rule too, so true does not mean that the asked language itself has the
// term.
bool Localization::HasTranslation(std::string_view term, std::string_view overrideLanguage) const
{
    return Find(term, overrideLanguage.empty() ? std::string_view(currentName_) : overrideLanguage) != nullptr;
}

const Localization::Language* Localization::FindLanguageByName(std::string_view name) const
{
    for (const Source& source : sources_) {
        for (const Language& language : source.languages) {
            if (EqualsIgnoreCase(language.name, name)) {
                return &language;
            }
        }
    }
    return nullptr;
}

void Localization::SetCurrent(const Language& language, bool notify)
{
    const bool changed = currentName_ != language.name;
    // Stored before the event fires, so handlers that look up terms already get the new language.
    // The stored spelling is used: "korean" becomes "Korean", and asking for it again fires
    // nothing.
    currentName_ = language.name;
    if (changed && notify) {
        OnLocalizeEvent();
    }
}

void Localization::PickInitialLanguage()
{
    const Language* language = FindLanguageByName(FallbackLanguage);
    if (language == nullptr) {
        for (const Source& source : sources_) {
            if (!source.languages.empty()) {
                language = &source.languages.front();
                break;
            }
        }
    }
    // If all sources are empty, no language becomes current and the next AddSource tries again.
    if (language != nullptr) {
        SetCurrent(*language, false);
    }
}

bool Localization::CurrentLanguage(std::string_view name)
{
    const Language* language = FindLanguageByName(name);
    if (language == nullptr) {
        Log::Error(fmt::format("Localization: unknown language [{}]", name));
        return false;
    }
    SetCurrent(*language, true);
    return true;
}

bool Localization::CurrentLanguageCode(std::string_view code)
{
    // Languages may have no code yet; without this test an empty code would match the first of
    // them.
    if (!code.empty()) {
        for (const Source& source : sources_) {
            for (const Language& language : source.languages) {
                if (EqualsIgnoreCase(language.code, code)) {
                    SetCurrent(language, true);
                    // Leaves both loops at once, which matters because a handler of the event may
                    // have changed the sources being walked.
                    return true;
                }
            }
        }
    }
    Log::Error(fmt::format("Localization: unknown language code [{}]", code));
    return false;
}

const std::string& Localization::CurrentLanguageCode() const
{
    // The remembered position is only a hint. Sources may have been cleared or edited through
    // Sources(), so both indexes are checked against the sizes and the name is compared before it
    // is used.
    if (currentSource_ < sources_.size() && currentIndex_ < sources_[currentSource_].languages.size() &&
        sources_[currentSource_].languages[currentIndex_].name == currentName_) {
        return sources_[currentSource_].languages[currentIndex_].code;
    }
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        for (std::size_t l = 0; l < sources_[s].languages.size(); ++l) {
            if (sources_[s].languages[l].name == currentName_) {
                // Written from a const method through mutable members, so even this getter must
                // stay on the main thread.
                currentSource_ = s;
                currentIndex_ = l;
                return sources_[s].languages[l].code;
            }
        }
    }
    // Reached when no language is current, or when the current one is no longer in any source.
    return kEmpty;
}

std::vector<std::string> Localization::GetAllLanguages() const
{
    std::vector<std::string> names;
    for (const Source& source : sources_) {
        for (const Language& language : source.languages) {
            bool seen = false;
            for (const std::string& name : names) {
                seen = seen || EqualsIgnoreCase(name, language.name);
            }
            // The first spelling is kept: "English", "Korean" and then "english", "French" give
            // English, Korean, French.
            if (!seen) {
                names.push_back(language.name);
            }
        }
    }
    return names;
}

std::vector<std::string> Localization::GetAllLanguagesCode() const
{
    std::vector<std::string> codes;
    for (const std::string& name : GetAllLanguages()) {
        const Language* language = FindLanguageByName(name);
        // A language without a code adds an empty string, so entry i here belongs to entry i of
        // GetAllLanguages. For a name held by several sources, the code comes from the first.
        codes.push_back(language != nullptr ? language->code : std::string());
    }
    return codes;
}

}  // namespace Plat
