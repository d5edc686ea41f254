#pragma once
// CaelixControl::SearchNames: the Control front end's name search. One
// instance (A) on a scene object. Given what the user typed and a number of
// result slots, it compares the text with the names of the hub's bodies, the
// constellations and the named stars by an edit distance in which a
// candidate that starts like the query is compared over the query's length
// only (so a partly typed name matches the whole name), keeps the best
// matches in a fixed-size array and returns it sorted best first (smaller
// distance; on equal distance more shared characters), empty slots last.
// A query of fewer than two characters gives only empty slots; a name is
// taken when its distance is at most half the query's length, rounded up.
//
// Each object has two name slots, lower-cased and trimmed: bodies their
// object name and localised name (in English only the localised one is
// compared), constellations their Latin and localised names, stars their
// proper name and simple Bayer name. The localised names follow the
// language. The constellation and star names come from the star lists
// through ConstellationSource and StarSource.
//
// The edit distance and the shared-character count are the main front
// end's (Caelix::UI::SearchNames::Levenshtein), over UTF-16 code units. The
// result array is reused while the slot count stays the same; a search
// allocates nothing else once the names are collected. Main thread only.

#include <array>
#include <climits>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ui/search/SearchNames.h"

namespace CaelixControl {

class SearchNames : public Plat::Behaviour {
public:
    // The live instance (null once it is gone).
    static inline Plat::Ref<SearchNames> A;

    struct DistMatch {
        int dist = 0;
        int match = 0;

        static constexpr DistMatch NoMatch() { return DistMatch{INT_MAX, 0}; }
        // Better is less: a smaller distance, or on equal distances more
        // shared characters.
        friend bool operator<(const DistMatch& a, const DistMatch& b)
        {
            return a.dist < b.dist || (a.dist == b.dist && a.match > b.match);
        }
        friend bool operator>(const DistMatch& a, const DistMatch& b) { return b < a; }
        friend bool operator<=(const DistMatch& a, const DistMatch& b) { return !(b < a); }
        friend bool operator>=(const DistMatch& a, const DistMatch& b) { return !(a < b); }
        friend bool operator==(const DistMatch& a, const DistMatch& b) = default;
        std::size_t Hash() const { return std::hash<int>{}(dist) ^ std::hash<int>{}(match); }
    };

    struct Result {
        enum class Type : int { None = 0, Body = 1, Star = 2, Constellation = 3 };
        Type type = Type::None;
        int id = -1;
        DistMatch dist;

        Result() = default;
        Result(Type t, int i) : type(t), id(i) {}
        static Result Empty() { return Result(); }
    };

    // The best results of one search.
    class ResultRange {
    public:
        std::vector<Result> results;
        int cnt = 0;
        int distMaxKey = -1;
        DistMatch distMax;

        virtual ~ResultRange() = default;
        // `size` empty slots (the array is kept when it has that size).
        void Clear(int size);
        // Keeps the result when a slot is free or it is not worse than the
        // worst kept one (which it then replaces); returns whether it was
        // kept.
        bool Check(const DistMatch& value, int id, Result::Type type);
        // Filled slots best first, empty ones last.
        void Sort();
        static bool CompareResult(const Result& a, const Result& b);
    };

    using Name = Caelix::UI::SearchNames::Name;
    using Names = std::array<Name, 2>;

    // The names of one kind of object.
    class ResultGroup : public ResultRange {
    public:
        explicit ResultGroup(Result::Type t) : type(t) {}
        ~ResultGroup() override = default;

        Result::Type type;
        // Ids in the order they were added, and each id's two names.
        std::vector<int> ids;
        std::unordered_map<int, Names> names;
        int disableNamesKey = -1;
        bool initDone = false;

        virtual void Init();
        virtual void UpdateLocalizedNames() {}

        // The group's matches into the range.
        void Search(std::string_view name, ResultRange& range);
        // This group alone into its own range, sorted.
        const std::vector<Result>& Search(std::string_view name, int size);
        // The best distance of the query to the names (the slot numbered
        // disableNamesKey and empty names skipped); NoMatch for none.
        DistMatch MinDistFromMultipleNames(const Name& query, const Names& candidates) const;

        // The two names of an id (lower-cased, trimmed), or null.
        const Names* NamesOf(int id) const;
        // Adds or replaces an id's names.
        void SetNames(int id, std::string_view first, std::string_view second);
        void SetName(int id, int slot, std::string_view name);
    };

    // One named object of the star lists: its id (the constellation's id or
    // the star's key) and its two names.
    struct NamedEntry {
        int id = -1;
        std::string first;
        std::string second;
    };
    using EntrySource = std::function<std::vector<NamedEntry>()>;

    class BodiesGroup : public ResultGroup {
    public:
        BodiesGroup() : ResultGroup(Result::Type::Body) {}
        void Init() override;
        void UpdateLocalizedNames() override;
    };

    class ConstellationsGroup : public ResultGroup {
    public:
        ConstellationsGroup() : ResultGroup(Result::Type::Constellation) {}
        void Init() override;
        void UpdateLocalizedNames() override;
    };

    class StarsGroup : public ResultGroup {
    public:
        StarsGroup() : ResultGroup(Result::Type::Star) {}
        void Init() override;
    };

    class Levenshtein {
    public:
        // Edit distance over characters (UTF-8 in, code units compared).
        static int Dist(std::string_view s, std::string_view t);
        // Dist with the candidate cut to the query's length when their
        // first characters agree.
        static int DistAdv(std::string_view s, std::string_view t);
        // Characters shared, counted with multiplicity.
        static int Match(std::string_view s, std::string_view t);
        template <class Sequence>
        static int FindCommonElements(const Sequence& a, const Sequence& b)
        {
            std::map<typename Sequence::value_type, int> countA, countB;
            for (const auto& e : a) ++countA[e];
            for (const auto& e : b) ++countB[e];
            int common = 0;
            for (const auto& [e, n] : countA) {
                const auto it = countB.find(e);
                if (it != countB.end()) common += n < it->second ? n : it->second;
            }
            return common;
        }
    };

    // The constellations (id, Latin name, localised name) and the named
    // stars with Bayer letters (key, name, simple Bayer name), from the star
    // lists; unset: none.
    static EntrySource& ConstellationSource();
    static EntrySource& StarSource();

    SearchNames();
    ~SearchNames() override;

    BodiesGroup bodies;
    ConstellationsGroup constellations;
    StarsGroup stars;
    ResultRange results;

    // `size` results, best first, empty slots last; the array is reused by
    // the next search of the same size.
    const std::vector<Result>& Search(std::string_view name, int size);
    void UpdateLocalizedNames();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace CaelixControl
