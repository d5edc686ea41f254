/*
 * Answers questions about catalogue stars by index: names, systems, star counts, types, order,
 * brightness, temperature, radius and mass. Index 0 is the Sun, for which several methods return a
 * fixed value before they look at the lists. The system trees know stars by HIP number, so two
 * maps from star index to tree node are built at the first query and dropped when the trees are
 * deserialized. Physical values come from a stored entry if there is one, else from spectral type,
 * colour index and magnitude. NaN stands for an unknown number and is handed on to the caller.
 */
#include "sky/StarsData.h"
#include "sky/MultipleStar.h"

#include "sky/StarsDataNode.h"

#include "engine/Body.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace Caelix::Stars {

namespace {
constexpr float NaN = SpectralClass::NaN;
// Get returns a reference, so a missing entry needs a string that outlives the call.
const std::string EmptyText;
}  // namespace

// Two steps: the star's entry is an index into specTypes, which lets stars share one text. With
// keys {2, 0}, star 0 gets specTypes[2]. A negative or too large key counts as no type. The
// reference points into the dictionary and holds only while specTypes is unchanged.
const std::string& StarsData::IDSpecTypeDictionary::Get(int id) const
{
    if (id < 0 || static_cast<std::size_t>(id) >= starSpecTypeKeys.size()) return EmptyText;
    const int key = starSpecTypeKeys[static_cast<std::size_t>(id)];
    if (key < 0 || static_cast<std::size_t>(key) >= specTypes.size()) return EmptyText;
    return specTypes[static_cast<std::size_t>(key)];
}

StarsData::StarsData() = default;
StarsData::~StarsData() = default;
StarsData::StarsData(StarsData&&) noexcept = default;
StarsData& StarsData::operator=(StarsData&&) noexcept = default;

const std::string& StarsData::SpectralTypeOf(int starID) const { return starSpectralTypes.Get(starID); }

// Checks against the given list's own size, so a list shorter than the catalogue yields NaN for
// the stars it doesn't reach.
float StarsData::ValueOr(const std::vector<float>& list, int starID) const
{
    if (starID < 0 || static_cast<std::size_t>(starID) >= list.size()) return NaN;
    return list[static_cast<std::size_t>(starID)];
}

// --- Names ----------------------------------------------------------------

std::string StarsData::GetStarNameCombined(int starID, bool bfAbbr) const
{
    // Stands before the range check, so the Sun has its translated name even while the catalogue
    // is empty.
    if (starID == 0) return Plat::Localization::Instance().GetTranslation("objects/list/sun");
    if (starID < 0 || static_cast<std::size_t>(starID) >= starHIPIDs.size()) {
        Plat::Log::Error("error starID out of range : id[{}]", starID);
        return {};
    }
    std::string name;
    // A stored but empty name counts as none, and the search goes on to the designation.
    if (starNames.Get(starID, name) && !name.empty()) return name;
    BayerFlamsteedDesignation designation;
    if (starBFDesignations.Get(starID, designation)) {
        name = designation.GetCombinedName(bfAbbr, bfAbbr);
        if (!name.empty()) return name;
    }
    // A designation that fails its checks falls back to the catalogue number.
    return "HIP " + std::to_string(starHIPIDs[static_cast<std::size_t>(starID)]);
}

// The name of the system's root wins; a star without a system, or with a nameless one, goes by its
// own name.
std::string StarsData::GetStarSystemNameCombined(int starID, bool bfAbbr) const
{
    if (Node* root = GetStarSystem(starID)) {
        std::string name = root->GetSystemNameCombined(*this, bfAbbr);
        if (!name.empty()) return name;
    }
    return GetStarNameCombined(starID, bfAbbr);
}

// A star that has a node in the generic system is named by that system; otherwise the abbreviated
// catalogue name is used.
std::string StarsData::GetStarNameCombinedBasedOnDistance(int starID) const
{
    if (genericStarSystem) {
        if (GenericStarSystem::StarNodeHierarchy* h = genericStarSystem->FindHNode(starID))
            return genericStarSystem->GetStarNameCombinedBasedOnDistance(*h);
    }
    return GetStarNameCombined(starID, true);
}

std::string StarsData::GetStarNameCombinedBasedOnDistance(Body& body) const
{
    // A wrong type is only logged; the lookup still runs and ends with the body's own id at the
    // latest.
    if (body.type != Body::BodyType::Star) Plat::Log::Error("trying to get star name of body that is not type star");
    if (genericStarSystem) {
        if (GenericStarSystem::StarNodeHierarchy* h = genericStarSystem->FindHNode(&body))
            return genericStarSystem->GetStarNameCombinedBasedOnDistance(*h);
    }
    // The key is a star index only for a body that belongs to a group, hence both tests.
    if (body.keyElementGroup && IsValidStarID(body.keyElementKey)) return GetStarNameCombined(body.keyElementKey, true);
    return body.id;
}

// --- Systems --------------------------------------------------------------

void StarsData::Init()
{
    // Repeated calls do nothing until OnAfterDeserialize clears the flag, since the new trees need
    // their own Init.
    if (initDone) return;
    initDone = true;
    for (auto& root : starSystems) root->Init(*this);
}

void StarsData::OnBeforeSerialize() { starSystemsSerialized = Node::SerializeTrees(starSystems); }

void StarsData::OnAfterDeserialize()
{
    starSystems = Node::DeserializeTrees(starSystemsSerialized);
    // Both maps hold raw pointers into the trees just replaced. They must be emptied along with
    // the flag, so that the next lookup fills them from the new trees.
    mapsBuilt_ = false;
    starSystemsStarIDDict_.clear();
    starNodesStarIDDict_.clear();
    initDone = false;
}

// Runs at the first lookup, and later calls return at once. Changes to the HIP numbers or the
// trees stay unnoticed until mapsBuilt_ is reset.
void StarsData::BuildSystemMaps() const
{
    if (mapsBuilt_) return;
    mapsBuilt_ = true;
    std::unordered_map<int, int> firstIndex;
    // emplace keeps the first entry of a repeated number: with {5, 9, 5}, HIP 5 leads to index 0,
    // and index 2 finds no system. -1 marks a star without a number.
    for (std::size_t i = 0; i < starHIPIDs.size(); ++i)
        if (starHIPIDs[i] != -1) firstIndex.emplace(starHIPIDs[i], static_cast<int>(i));
    for (const auto& root : starSystems) {
        std::vector<int> hips;
        root->GetAllHIPIDs(hips);
        for (int hip : hips) {
            const auto it = firstIndex.find(hip);
            // Assignment overwrites, so a number found in two trees belongs to the later one.
            if (it != firstIndex.end()) starSystemsStarIDDict_[it->second] = root.get();
        }
        std::vector<Node*> nodes;
        root->GetAllNodesWithHIPID(nodes);
        for (Node* n : nodes) {
            const auto it = firstIndex.find(n->HIPID);
            if (it == firstIndex.end()) continue;
            // The number may sit on a node above the stars, so the map stores the main star below
            // it. If there is none, null is stored and GetStarNode answers as for an unmapped
            // star.
            Node* star = n->GetFirstMainStarNodeDownwards();
            if (!star) Plat::Log::Error("could not find star node for hip id [{}]", n->HIPID);
            starNodesStarIDDict_[it->second] = star;
        }
    }
}

StarsData::Node* StarsData::GetStarSystem(int starID) const
{
    BuildSystemMaps();
    const auto it = starSystemsStarIDDict_.find(starID);
    return it == starSystemsStarIDDict_.end() ? nullptr : it->second;
}

StarsData::Node* StarsData::GetStarNode(int starID) const
{
    // A star without a HIP number can't be in the map, so this returns without building it.
    if (starID < 0 || static_cast<std::size_t>(starID) >= starHIPIDs.size() ||
        starHIPIDs[static_cast<std::size_t>(starID)] == -1)
        return nullptr;
    BuildSystemMaps();
    const auto it = starNodesStarIDDict_.find(starID);
    return it == starNodesStarIDDict_.end() ? nullptr : it->second;
}

void StarsData::GetAllStarNodesInStarSystem(int starID, std::vector<Node*>& list) const
{
    if (Node* root = GetStarSystem(starID)) root->GetAllStarNodes(list);
}

// The list is left untouched when the star has no system.
void StarsData::GetAllStarIDsInStarSystem(int starID, std::vector<int>& list) const
{
    if (Node* root = GetStarSystem(starID)) root->GetAllStarIDs(list, *this);
}

int StarsData::GetFirstStarIDInStarSystem(int starID) const
{
    Node* root = GetStarSystem(starID);
    // A star outside all systems is its own first star.
    return root ? root->GetFirstStarID(*this) : starID;
}

// Without countInWholeSystem the count starts at the star's node and climbs while that node is its
// parent's first child, so a leading star stands for its whole group. In a tree of A (Aa, Ab) and
// B, Aa climbs through A to the root and covers three stars, while Ab or B covers only itself.
int StarsData::GetStarsCount(int starID, bool countInWholeSystem) const
{
    std::vector<Node*> nodes;
    if (countInWholeSystem) {
        GetAllStarNodesInStarSystem(starID, nodes);
    } else if (Node* n = GetStarNode(starID)) {
        while (n->parent && !n->parent->childs.empty() && n->parent->childs.front().get() == n) n = n->parent;
        n->GetAllStarNodes(nodes);
    }
    // With no node to count, the spectral type alone decides: 2 if it describes a valid binary,
    // else 1.
    if (nodes.empty()) {
        const SpectralClassPtr c = SpectralClass::Parse(SpectralTypeOf(starID));
        return c && c->HasValidBinary() ? 2 : 1;
    }
    int count = 0;
    for (Node* n : nodes) {
        ++count;
        const SpectralClassPtr& c = n->GetSpecClass();
        // A binary type on a single node stands for two stars, so three nodes with one such type
        // give 4. A node that already counts two or more stars gets no extra one.
        if (c && c->HasValidBinary() && n->GetStarsNodesCount() < 2) ++count;
    }
    return count;
}

// --- Types, colours, sorting ------------------------------------------------

std::string StarsData::GetStarTypeNameBase()
{
    static std::string lang;
    static std::string name;
    static bool fetched = false;
    const Plat::Localization& loc = Plat::Localization::Instance();
    // The translation is fetched again only when the language code changes; the separate flag
    // forces the first fetch whatever that code is.
    if (!fetched || lang != loc.CurrentLanguageCode()) {
        fetched = true;
        lang = loc.CurrentLanguageCode();
        name = loc.GetTranslation("objects/types/star");
    }
    return name;
}

std::string StarsData::GetStarTypeName(const SpectralClass* specClass, float colorIndex)
{
    std::string name = SpectralClass::GetStarTypeName(specClass, colorIndex);
    return name.empty() ? GetStarTypeNameBase() : name;
}

std::string StarsData::GetStarTypeName(std::string_view specType, float colorIndex)
{
    // The local pointer keeps the parsed class alive during the call, which receives only a raw
    // pointer.
    const SpectralClassPtr c = SpectralClass::Parse(specType);
    return GetStarTypeName(c.get(), colorIndex);
}

std::string StarsData::GetStarTypeName(int starID) const
{
    return GetStarTypeName(SpectralTypeOf(starID), ValueOr(starColorIndices, starID));
}

std::optional<Plat::Gradient> StarsData::GetStarGradient(int starID) const
{
    return SpectralClass::GetStarGradient(ValueOr(starColorIndices, starID), SpectralTypeOf(starID));
}

// Ascending order: -1 puts starID1 first. For magnitudes this means the brighter star, as a lower
// magnitude is brighter.
int StarsData::CompareStars(int starID1, int starID2, SortType sortType) const
{
    const auto position = [&](int id) {
        return IsValidStarID(id) ? starPositions[static_cast<std::size_t>(id)] : Plat::Vector3{NaN, NaN, NaN};
    };
    float a = NaN;
    float b = NaN;
    switch (sortType) {
    case SortType::AbsMag:
        a = ValueOr(starAbsMags, starID1);
        b = ValueOr(starAbsMags, starID2);
        break;
    case SortType::AppMag:
        a = ComputeApparentMagnitudeFromDistanceSpace16(ValueOr(starAbsMags, starID1), position(starID1).magnitude());
        b = ComputeApparentMagnitudeFromDistanceSpace16(ValueOr(starAbsMags, starID2), position(starID2).magnitude());
        break;
    case SortType::Distance:
        // Squared distances order the same way as distances and need no root.
        a = position(starID1).sqrMagnitude();
        b = position(starID2).sqrMagnitude();
        break;
    case SortType::ColorIndex: {
        a = ValueOr(starColorIndices, starID1);
        b = ValueOr(starColorIndices, starID2);
        if (a == b) return 0;
        // A missing colour index ranks after any number: NaN against 0.65 gives 1, 0.65 against
        // NaN gives -1.
        if (std::isnan(a)) return 1;
        if (std::isnan(b)) return -1;
        return a < b ? -1 : 1;
    }
    default: return 0;
    }
    if (a == b) return 0;
    return a > b ? 1 : -1;
}

void StarsData::SortStarsList(std::vector<int>& starIDs, SortType sortType) const
{
    // The comparison answers 1 for two NaN keys both ways, which is not a
    // strict weak order: sort by a total order on the same keys instead
    // (NaN keys last, equal keys in id order).
    const auto key = [&](int id) {
        switch (sortType) {
        case SortType::AbsMag: return ValueOr(starAbsMags, id);
        case SortType::AppMag:
            return IsValidStarID(id)
                       ? ComputeApparentMagnitudeFromDistanceSpace16(
                             ValueOr(starAbsMags, id), starPositions[static_cast<std::size_t>(id)].magnitude())
                       : NaN;
        case SortType::Distance:
            return IsValidStarID(id) ? starPositions[static_cast<std::size_t>(id)].sqrMagnitude() : NaN;
        case SortType::ColorIndex: return ValueOr(starColorIndices, id);
        // Equal keys for an unknown sort type leave the list in its incoming order.
        default: return 0.0f;
        }
    };
    // The sort is stable, so stars with equal keys keep their order from the list passed in.
    std::stable_sort(starIDs.begin(), starIDs.end(), [&](int x, int y) {
        const float a = key(x);
        const float b = key(y);
        // True only for a number against NaN; two NaN keys count as equal. Keys {NaN, 2, NaN, 1}
        // end as {1, 2, NaN, NaN}.
        if (std::isnan(a) || std::isnan(b)) return !std::isnan(a) && std::isnan(b);
        return a < b;
    });
}

// Compares squared distances from the origin and takes the root only of the two winners. Squares
// of 0, 25 and 4 make star 2 the nearest at 2 and star 1 the furthest at 5. On a tie the lower
// index stays. If no star qualifies, the id remains -1 and the distance 0.
void StarsData::UpdateNearestAndFurthestStar()
{
    nearestStarID = -1;
    furthestStarID = -1;
    nearestStarDistM16 = 0.0f;
    furthestStarDistM16 = 0.0f;
    float nearest = std::numeric_limits<float>::max();
    float furthest = 0.0f;
    for (std::size_t i = 0; i < starPositions.size(); ++i) {
        const float d = starPositions[i].sqrMagnitude();
        // Index 0 is the Sun and must not win as its own nearest star.
        if (i > 0 && d < nearest) {
            nearest = d;
            nearestStarID = static_cast<int>(i);
        }
        if (d > furthest) {
            furthest = d;
            furthestStarID = static_cast<int>(i);
        }
    }
    if (nearestStarID >= 0) nearestStarDistM16 = std::sqrt(nearest);
    if (furthestStarID >= 0) furthestStarDistM16 = std::sqrt(furthest);
}

// --- Per-star values --------------------------------------------------------

float StarsData::ComputeStarAppMag(int starID) const
{
    if (starID == 0) return SunAppMag;
    if (!IsValidStarID(starID)) return NaN;
    return ComputeApparentMagnitudeFromDistanceSpace16(ValueOr(starAbsMags, starID),
                                                       starPositions[static_cast<std::size_t>(starID)].magnitude());
}

// The conversion from colour index comes first; the helper table is asked only when that gives
// NaN.
float StarsData::GetStarSurfaceTemperatureK(const SpectralClass* specClass, float colorIndex) const
{
    const float t = ConvertColorIndexToTemperatureK(colorIndex, specClass);
    if (!std::isnan(t) || !starSpectralHelperTable) return t;
    return starSpectralHelperTable->FindTemperatureK(specClass, colorIndex);
}

// Here the table comes first, and the fallback derives the radius from temperature and absolute
// magnitude.
float StarsData::GetStarRadiusRatio(float colorIndex, float absMag, const SpectralClass* specClass) const
{
    const float r =
        starSpectralHelperTable ? starSpectralHelperTable->FindRadiusRatio(colorIndex, absMag, specClass) : NaN;
    if (!std::isnan(r)) return r;
    return ComputeStarRadiusRatio(GetStarSurfaceTemperatureK(specClass, colorIndex), absMag);
}

// Mass has no formula to fall back on: without a table the answer is NaN.
float StarsData::GetStarMassRatio(float colorIndex, float absMag, const SpectralClass* specClass) const
{
    return starSpectralHelperTable ? starSpectralHelperTable->FindMassRatio(colorIndex, absMag, specClass) : NaN;
}

float StarsData::GetStarSurfaceTemperatureK(int starID) const
{
    if (starID == 0) return 5778.0f;
    float stored = NaN;
    // A stored temperature takes precedence, which also saves parsing the spectral type.
    if (starTemperaturesK.Get(starID, stored)) return stored;
    const SpectralClassPtr c = SpectralClass::Parse(SpectralTypeOf(starID));
    return GetStarSurfaceTemperatureK(c.get(), ValueOr(starColorIndices, starID));
}

float StarsData::GetStarRadiusRatio(int starID) const
{
    if (starID == 0) return 1.0f;
    float stored = NaN;
    if (starRadiusRatios.Get(starID, stored)) return stored;
    const SpectralClassPtr c = SpectralClass::Parse(SpectralTypeOf(starID));
    return GetStarRadiusRatio(ValueOr(starColorIndices, starID), ValueOr(starAbsMags, starID), c.get());
}

bool StarsData::GetStarRadius(int starID, float& radius, int& space) const
{
    if (starID == 0) {
        radius = 696.342f;
        space = 6;
        return true;
    }
    return ComputeStarRadius(GetStarRadiusRatio(starID), radius, space);
}

// Same order as for the radius: the Sun's fixed ratio, the stored value, then the estimate, which
// may be NaN.
float StarsData::GetStarMassRatio(int starID) const
{
    if (starID == 0) return 1.0f;
    float stored = NaN;
    if (starMassRatios.Get(starID, stored)) return stored;
    const SpectralClassPtr c = SpectralClass::Parse(SpectralTypeOf(starID));
    return GetStarMassRatio(ValueOr(starColorIndices, starID), ValueOr(starAbsMags, starID), c.get());
}

}  // namespace Caelix::Stars
