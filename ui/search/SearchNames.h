#pragma once
// Caelix::UI::SearchNames: the name search over the bodies, the Messier
// objects, the Milky Way, the constellations and the named or designated
// stars of a view, and the lookup of star catalogue numbers (HIP, HD, HR).
//
// One shared list of targets is built per view (Init), each with its
// searchable names in lower case. A search ranks the whole list against the
// input by an edit distance in which typing the beginning of a name counts
// as the whole name (DistAdv), compared word by word when either side has
// several words, ties broken by the characters shared and then by the
// difference in length. A target without names, or a name of spaces alone,
// never matches: its distance is the largest int, and a sum of distances
// over several words stops there instead of overflowing. Names change with
// the language (UpdateLocalizedNames); a matched index is kept inside its
// list when the names are rebuilt.
//
// A search computes the distance of the input to every name and sorts the
// list; it does not allocate once the list and its scratch have grown. The
// caller throttles it (the search screen asks at most once every 0.5 s).
// Static service; main thread only.

#include "engine/ElementTargetIncludingConstellation.h"
#include "platform/core/Ref.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Caelix {
class View;
}

namespace Caelix::UI {

class SearchNames {
public:
    // Designated stars join the list until the star ids reach this many.
    static constexpr int StarDesignationsCap = 1000;
    // The most characters the search field takes (a longer text is cut).
    static constexpr int FieldCharacterLimit = 64;
    static constexpr int NoMatch = INT_MAX;

    // One searchable name: lower-case UTF-8 (matched; shown as written), its UTF-16 code units
    // (compared), the code units sorted (shared-character count) and the
    // word spans between single spaces.
    struct Name {
        std::string text;
        // The name as written (trimmed), shown to the user; empty: `text`.
        std::string written;
        std::u16string units;
        std::u16string sortedUnits;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> words;
        bool hasSpace = false;

        void Set(std::string_view lowerUtf8);
        // The name as written: kept for display, lower-cased for matching.
        void SetWritten(std::string_view name);
        const std::string& Shown() const { return written.empty() ? text : written; }
    };

    // A word of the input (or the whole input) prepared for the
    // bit-parallel distance: for each code unit, the mask of the places
    // where the word holds it. Words longer than 64 units use the matrix.
    struct Pattern {
        std::u16string units;
        std::uint64_t ascii[128] = {};
        std::vector<std::pair<char16_t, std::uint64_t>> other;
        bool bitParallel = false;

        void Set(std::u16string_view word);
        std::uint64_t Eq(char16_t c) const;
    };

    // The input of a search: lower-case, trimmed, as code units with its
    // words and sorted units, and its patterns.
    struct Input {
        Name name;
        Pattern whole;
        std::vector<Pattern> words;
        bool empty() const { return name.units.empty(); }
        void Set(std::string_view typed);
    };

    class SearchTarget : public ElementTargetIncludingConstellation {
    public:
        SearchTarget();
        int dist = NoMatch;
        int match = 0;
        int diflength = NoMatch;
        std::vector<Name> names;
        int namesKeyMatch = -1;

        void ClearElement() override;
        // Copies the target and every ranking value and name.
        void CopyFrom(const SearchTarget& other);
        using ElementTargetIncludingConstellation::CopyFrom;

        // Names by kind (see the table in SearchNames.cpp); a body or
        // constellation rebuilds only its localised name after the first
        // call, a star builds its names once, a deep-sky object every time.
        void UpdateNames();
        // Trimmed and lower-cased; -1 appends unless listed; else moves or
        // inserts it at that index.
        void AddNameManual(std::string_view name, int index);
        // Swaps two names, neither of them index 0.
        void SwitchNames(int a, int b);
        void UpdateDistFromInput(const Input& input);

        // The name to show, the second name and the localised kind; empty
        // for none.
        std::string GetNameMain() const;
        std::string GetNameAlt() const;
        std::string GetNameType() const;

        // The star id when the target is a star of a stars group, else -1.
        int StarID() const;
        // The element of an element target (a body or a deep-sky object),
        // else null.
        Element* PlainElement() const;

    private:
        const std::string& NameAt(int index) const;
        void AddName(std::string_view name);
        bool HasName(std::string_view lower) const;
        void ClampMatchIndex();
    };

    class SortedList {
    public:
        std::vector<std::unique_ptr<SearchTarget>> targets;

        SearchTarget& AddTarget();
        void SortByInput(std::string_view input);
        void SortByInput(const Input& input);
        static int CompareResult(const SearchTarget& a, const SearchTarget& b);

    private:
        // Scratch of the sort, kept between searches.
        std::vector<std::uint64_t> keys_;
        std::vector<std::unique_ptr<SearchTarget>> order_;
    };

    class Levenshtein {
    public:
        static int Dist(std::u16string_view s, std::u16string_view t);
        static int DistAdv(std::u16string_view s, std::u16string_view t);
        static int DistAdvMultiWord(const Name& s, const Name& t);
        // The same for a prepared input (bit-parallel; equal results).
        static int DistAdvMultiWord(const Input& s, const Name& t);
        // Dist of the first `length` units of the pattern and a text.
        static int Dist(const Pattern& pattern, std::size_t length, std::u16string_view text);
        // Characters shared, counted with multiplicity (sorted code units).
        static int Match(const Name& s, const Name& t);
        static int FindCommonElements(std::u16string_view sortedA, std::u16string_view sortedB);
        // UTF-8 front ends (tests, callers with plain text).
        static int DistAdvMultiWord(std::string_view s, std::string_view t);
        static int Match(std::string_view s, std::string_view t);
    };

    // Builds the shared list for a view; nothing when it was built for it.
    static void Init(View& view);
    // The ranked list, best first: the shared list, or (with catalogue
    // hits) a list of its own; valid until the next search. Null: no list
    // (a prefixed catalogue number that names no star).
    static const SortedList* Search(View& view, std::string_view typedName);
    static void UpdateLocalizedNames();

    // "hip 123", "hd 123", "hr 123" (prefix in any case, the number in
    // 32 bits): whether a number was parsed, with the star id (-1 none)
    // and the display name ("HIP 123").
    static bool FindStarIDInCatalogueIDs(std::string_view text, int& starID, std::string& displayName);
    static bool FindStarIDInHIPCatalogue(std::string_view text, int& starID, std::string& displayName);
    static bool FindStarIDInHDCatalogue(std::string_view text, int& starID, std::string& displayName);
    static bool FindStarIDInHRCatalogue(std::string_view text, int& starID, std::string& displayName);
    static std::unique_ptr<SearchTarget> CreateStarIDSearchTarget(int starID, std::string_view displayName);

    static const SortedList& list() { return list_; }
    static View* view() { return view_.get(); }
    // Forgets the list (tests, scene reloads that keep the same view address).
    static void Reset();

    // Lower-case text (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic).
    static std::string ToLower(std::string_view utf8);
    static std::string_view Trim(std::string_view text);

private:
    static SortedList list_;
    static SortedList hits_;
    static Plat::Ref<View> view_;
    static bool subscribed_;
};

}  // namespace Caelix::UI
