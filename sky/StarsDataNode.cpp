/*
 * Links nodes into trees, looks up values across them, and turns whole trees to and from one text.
 * Children are owned through unique_ptr while parent links are raw pointers, which the hierarchy
 * set-up must fill before a lookup can climb. A lookup tries the node itself first and then its
 * relatives: position and coordinates may come from anywhere in the tree, magnitude, colour and
 * spectral type only from the chain of first children. Values computed from the reference data are
 * kept in separate fields, so a stored value still wins. The writer numbers nodes parent first,
 * and the reader relies on that order to rebuild the links.
 */
#include "sky/StarsDataNode.h"

#include "platform/core/Log.h"
#include "platform/format/Format.h"
#include "sky/StarSpectralClassHelperTable.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Caelix::Stars {

using Node = StarsData::Node;

namespace {

constexpr float NaN = SpectralClass::NaN;

// Pieces of `text` between `delimiter`s, empty pieces kept.
std::vector<std::string_view> Split(std::string_view text, std::string_view delimiter)
{
    // The pieces are views into `text` and must not outlive it. Empty text gives one empty piece,
    // and "a<VAR><VAR>b" gives three with an empty middle one, so the value counts checked by the
    // readers stay exact. The delimiter must not be empty, or `start` would stop advancing.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(delimiter, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
}

std::string Join(const std::vector<std::string>& values, std::string_view delimiter)
{
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += delimiter;
        out += values[i];
    }
    return out;
}

// NaN gets a fixed spelling that Read tests for before parsing, so an unknown value survives a
// write and a read.
std::string Num(float v) { return std::isnan(v) ? "NaN" : Plat::Format::General(v); }
std::string Num(double v) { return std::isnan(v) ? "NaN" : Plat::Format::General(v, 15); }

bool Read(std::string_view text, float& out)
{
    if (text == "NaN") {
        out = NaN;
        return true;
    }
    return Plat::Format::TryParse(text, out);
}
bool Read(std::string_view text, double& out)
{
    if (text == "NaN") {
        out = std::nan("");
        return true;
    }
    return Plat::Format::TryParse(text, out);
}
bool Read(std::string_view text, int& out) { return Plat::Format::TryParse(text, out); }

}  // namespace

// --- Set-up ----------------------------------------------------------------

void Node::Init(const StarsData& data)
{
    if (parent) {
        // Only the entry point insists on the root; InitStarIDs itself runs on a subtree too,
        // which GetAllStarIDs and GetFirstStarID make use of.
        Plat::Log::Error("init should be called only on root node");
        return;
    }
    InitStarIDs(data);
}

void Node::InitStarIDs(const StarsData& data)
{
    // The flag is kept per node and set even when the number is not found, so the linear catalogue
    // search runs once per node. A HIPID changed afterwards is not resolved again.
    if (!starIDsInitDone) {
        starIDsInitDone = true;
        // A node without a number keeps the starID it already has, for instance one read from the
        // text.
        if (HIPID != -1) {
            const auto it = std::find(data.starHIPIDs.begin(), data.starHIPIDs.end(), HIPID);
            // The star id is the index in starHIPIDs: a number found in the third entry gives 2.
            starID = it == data.starHIPIDs.end() ? -1 : static_cast<int>(it - data.starHIPIDs.begin());
        }
    }
    // The walk goes on below a node that is already done, so children added later still get their
    // ids.
    for (auto& c : childs) c->InitStarIDs(data);
}

void Node::InitHierarchy(Node* parentNode)
{
    // Only this node's links are set, not those of its children; each child got its own when it
    // was added.
    parent = parentNode;
    if (starData) starData->parent = this;
    if (orbitalData) orbitalData->parent = this;
}

Node* Node::AddChild(std::unique_ptr<Node> child)
{
    // The child must not be null. Its heap address does not change when ownership moves into
    // `childs`, so the back pointers set here stay right, also when the vector grows.
    child->InitHierarchy(this);
    childs.push_back(std::move(child));
    return childs.back().get();
}

int Node::Depth() const
{
    // A root has depth 0 and its children 1; DeserializeTrees compares this with MaxDepth.
    int depth = 0;
    for (const Node* n = parent; n; n = n->parent) ++depth;
    return depth;
}

// --- Walks -------------------------------------------------------------------

Node* Node::GetRootNode()
{
    Node* n = this;
    while (n->parent) n = n->parent;
    return n;
}

void Node::GetAllNodes(std::vector<Node*>& list)
{
    list.push_back(this);
    for (auto& c : childs) c->GetAllNodes(list);
}

void Node::GetAllStarNodes(std::vector<Node*>& list)
{
    if (nodeType == NodeType::Star) list.push_back(this);
    for (auto& c : childs) c->GetAllStarNodes(list);
}

void Node::GetAllNodesWithHIPID(std::vector<Node*>& list)
{
    if (HIPID != -1) list.push_back(this);
    for (auto& c : childs) c->GetAllNodesWithHIPID(list);
}

void Node::GetAllNodesWithStarID(const StarsData& data, std::vector<Node*>& list)
{
    // Looks in the catalogue instead of reading starID, so the answer does not depend on
    // InitStarIDs having run. The price is a linear search for each numbered node.
    if (HIPID != -1 && std::find(data.starHIPIDs.begin(), data.starHIPIDs.end(), HIPID) != data.starHIPIDs.end())
        list.push_back(this);
    for (auto& c : childs) c->GetAllNodesWithStarID(data, list);
}

int Node::GetNodesCount()
{
    int count = 1;
    for (auto& c : childs) count += c->GetNodesCount();
    return count;
}

int Node::GetStarsNodesCount()
{
    int count = nodeType == NodeType::Star ? 1 : 0;
    for (auto& c : childs) count += c->GetStarsNodesCount();
    return count;
}

Node* Node::FindNodeHIPID(int hipID)
{
    // The node itself is tested before its children, so with repeated numbers the first in
    // depth-first order wins. Asking for -1 matches the first node that has no number.
    if (HIPID == hipID) return this;
    for (auto& c : childs)
        if (Node* found = c->FindNodeHIPID(hipID)) return found;
    return nullptr;
}

void Node::GetAllHIPIDs(std::vector<int>& list)
{
    std::vector<Node*> nodes;
    GetAllNodesWithHIPID(nodes);
    for (Node* n : nodes) list.push_back(n->HIPID);
    // The first occurrence is kept and the order preserved, counting entries the caller passed in:
    // a list holding 5, with nodes 7, 5, 7 below, ends as 5, 7.
    std::unordered_set<int> seen;
    std::vector<int> unique;
    for (int id : list)
        if (seen.insert(id).second) unique.push_back(id);
    list = std::move(unique);
}

int Node::GetFirstHIPID()
{
    if (HIPID != -1) return HIPID;
    for (auto& c : childs) {
        const int id = c->GetFirstHIPID();
        if (id != -1) return id;
    }
    return -1;
}

void Node::GetAllStarIDs(std::vector<int>& list, const StarsData& data)
{
    // Makes sure the ids are resolved before they are read. Unlike GetAllHIPIDs, repeats are kept.
    InitStarIDs(data);
    std::vector<Node*> nodes;
    GetAllNodes(nodes);
    for (Node* n : nodes)
        if (n->starID != -1) list.push_back(n->starID);
}

int Node::GetFirstStarID(const StarsData& data)
{
    InitStarIDs(data);
    std::vector<Node*> nodes;
    GetAllNodes(nodes);
    for (Node* n : nodes)
        if (n->starID != -1) return n->starID;
    return -1;
}

Node* Node::GetFirstMainStarNodeDownwards()
{
    Node* n = this;
    while (n) {
        if (n->nodeType == NodeType::Star) return n;
        if (n->childs.empty()) return nullptr;
        n = n->childs.front().get();
    }
    return nullptr;
}

bool Node::IsPrimaryBranch() const
{
    // One step that is not a first child anywhere on the way up is enough to fail. A root has no
    // step to check and counts as primary.
    for (const Node* n = this; n->parent; n = n->parent)
        if (!n->IsFirstChildOf(n->parent)) return false;
    return true;
}

Node* Node::FindParentStarNode()
{
    // Up while coming from a first child; at the first non-first child turn
    // down the main chain of that ancestor. A base node without children
    // ends the search with no answer instead of walking on.
    const Node* from = this;
    Node* n = parent;
    while (n) {
        if (n->nodeType == NodeType::Star) {
            Plat::Log::Error("error - star node cannot have parent of type star node");
            return nullptr;
        }
        if (from->IsFirstChildOf(n)) {
            from = n;
            n = n->parent;
            continue;
        }
        // Down the main chain from this ancestor.
        Node* down = n;
        while (down->nodeType != NodeType::Star) {
            if (down->childs.empty()) {
                Plat::Log::Error("error - node of type base should not be without childs");
                return nullptr;
            }
            down = down->childs.front().get();
        }
        return down;
    }
    return nullptr;
}

// --- Names and values ---------------------------------------------------------

std::string Node::GetSystemNameCombined(const StarsData& data, bool bfAbbr)
{
    // The parent is asked first and asks its own parent in turn, so the topmost ancestor with an
    // answer names the whole system, and a node's own name counts only when nothing above it
    // yields one.
    if (parent) {
        std::string fromParent = parent->GetSystemNameCombined(data, bfAbbr);
        if (!fromParent.empty()) return fromParent;
    }
    if (!name().empty()) return name();
    // Without a name the first number in the subtree stands in: its Bayer or Flamsteed designation
    // if there is one, else "HIP" and the number. A number that is not in the catalogue gives an
    // empty string, which lets the child that asked try its own name.
    const int hip = GetFirstHIPID();
    if (hip == -1) return {};
    const auto it = std::find(data.starHIPIDs.begin(), data.starHIPIDs.end(), hip);
    if (it == data.starHIPIDs.end()) return {};
    BayerFlamsteedDesignation bf;
    if (data.starBFDesignations.Get(static_cast<int>(it - data.starHIPIDs.begin()), bf))
        return bf.GetCombinedName(bfAbbr, bfAbbr);
    return "HIP " + std::to_string(hip);
}

std::string Node::ToString() const
{
    if (!name().empty()) return "NodeName[" + name() + "]";
    if (HIPID != -1) return "NodeHIPID[" + std::to_string(HIPID) + "]";
    // An unnamed node without a number is described by its index and its parent's text,
    // recursively: the second child of a node named X becomes "NodeIndex[1]OfParentNodeName[X]".
    if (parent) {
        for (std::size_t i = 0; i < parent->childs.size(); ++i)
            if (parent->childs[i].get() == this)
                return "NodeIndex[" + std::to_string(i) + "]OfParent" + parent->ToString();
    }
    Plat::Log::Error("cound not define node ToString()");
    return {};
}

const SpectralClassPtr& Node::GetSpecClass()
{
    // Parsed on first use and kept. Changing specType later has no effect while specClass is set.
    if (!specClass && !specType.empty()) specClass = SpectralClass::Parse(specType);
    return specClass;
}

const MSpace* Node::GetPosition(const Node* from) const
{
    // A zero vector means no position, so a non-null pointer alone is not enough.
    if (position && position->vector().sqrMagnitude() != 0.0f) return position.get();
    // Searches the tree as a graph without direction: up first, then down. `from` is the neighbour
    // that asked and is skipped; without it parent and child would call each other forever.
    if (parent && parent != from)
        if (const MSpace* p = parent->GetPosition(this)) return p;
    for (const auto& c : childs)
        if (c.get() != from)
            if (const MSpace* p = c->GetPosition(this)) return p;
    // Only the outermost call has no `from`, so a failed search logs once and not at each node
    // visited.
    if (!from)
        Plat::Log::Error("position could not be found for node [" + name() + "] hip[" + std::to_string(HIPID) + "]");
    return nullptr;
}

bool Node::GetRaDe(double& outRa, double& outDe, const Node* from) const
{
    if (!std::isnan(ra) && !std::isnan(de)) {
        outRa = ra;
        outDe = de;
        return true;
    }
    // Same walk as GetPosition. Both coordinates must be known on one node; they are never mixed
    // from two.
    if (parent && parent != from && parent->GetRaDe(outRa, outDe, this)) return true;
    for (const auto& c : childs)
        if (c.get() != from && c->GetRaDe(outRa, outDe, this)) return true;
    // A dead end sets the outputs to NaN, and a branch that succeeds later overwrites them, so
    // after a false result both are NaN.
    outRa = std::nan("");
    outDe = std::nan("");
    if (!from)
        Plat::Log::Info("ra de could not be be found for node [" + name() + "] hip[" + std::to_string(HIPID) + "]");
    return false;
}

float Node::GetAbsMagNearestMain(const Node* from) const
{
    if (!std::isnan(absMag)) return absMag;
    // Climbs only while this node is its parent's first child, so a companion never takes the
    // primary's magnitude. Ancestors are preferred to descendants.
    if (parent && parent != from && IsFirstChildOf(parent)) {
        const float v = parent->GetAbsMagNearestMain(this);
        if (!std::isnan(v)) return v;
    }
    // On the way up `from` is the first child, so the walk does not turn back into the branch it
    // came from.
    if (!childs.empty() && childs.front().get() != from) return childs.front()->GetAbsMagNearestMain(this);
    return NaN;
}

std::string Node::GetSpecTypeNearestMain(const Node* from) const
{
    if (!specType.empty()) return specType;
    if (parent && parent != from && IsFirstChildOf(parent)) {
        std::string v = parent->GetSpecTypeNearestMain(this);
        if (!v.empty()) return v;
    }
    if (!childs.empty() && childs.front().get() != from) return childs.front()->GetSpecTypeNearestMain(this);
    return {};
}

float Node::GetColorIndexNearestMain(const Node* from) const
{
    if (!std::isnan(colorIndex)) return colorIndex;
    if (parent && parent != from && IsFirstChildOf(parent)) {
        const float v = parent->GetColorIndexNearestMain(this);
        if (!std::isnan(v)) return v;
    }
    if (!childs.empty() && childs.front().get() != from) return childs.front()->GetColorIndexBrightestMain(this);
    return NaN;
}

namespace {

template <class Get>
float Brightest(const Node& node, float own, const Node* from, Get get)
{
    // Visits the whole first-child chain in both directions, because `get` calls back the public
    // method that uses this helper, and keeps the smallest number. Lower magnitudes are brighter:
    // own NaN, 4.8 above and 1.4 below give 1.4. For the colour index the smallest value is the
    // bluest.
    float best = own;
    const auto take = [&](float v) {
        // NaN makes every ordered comparison false, so a `best` that is still unknown needs its
        // own test or it would never be replaced.
        if (!std::isnan(v) && (std::isnan(best) || v < best)) best = v;
    };
    // Spelled out here because IsFirstChildOf is private to Node and this is a free function.
    if (node.parent && node.parent != from && !node.parent->childs.empty() &&
        node.parent->childs.front().get() == &node)
        take(get(*node.parent, &node));
    if (!node.childs.empty() && node.childs.front().get() != from) take(get(*node.childs.front(), &node));
    return best;
}

}  // namespace

float Node::GetAbsMagBrightestMain(const Node* from) const
{
    return Brightest(*this, absMag, from, [](const Node& n, const Node* f) { return n.GetAbsMagBrightestMain(f); });
}

float Node::GetColorIndexBrightestMain(const Node* from) const
{
    return Brightest(*this, colorIndex, from,
                     [](const Node& n, const Node* f) { return n.GetColorIndexBrightestMain(f); });
}

const SpectralClassPtr& Node::GetSpecClassNearestMain()
{
    // The result goes into the same field that GetSpecClass returns, so a node without its own
    // type can afterwards report the class of a relative on its chain.
    if (!specClass) {
        const std::string text = GetSpecTypeNearestMain();
        if (!text.empty()) specClass = SpectralClass::Parse(text);
    }
    return specClass;
}

namespace {

float AppMag(const Node& node, float absMag)
{
    const MSpace* p = node.GetPosition();
    if (!p || std::isnan(absMag)) return NaN;
    // The distance is taken in space 16, the scale this magnitude function expects; the two must
    // change together.
    return StarsData::ComputeApparentMagnitudeFromDistanceSpace16(absMag, p->GetSize(16));
}

}  // namespace

float Node::GetAppMagNearestMain() const { return AppMag(*this, GetAbsMagNearestMain()); }
float Node::GetAppMagBrightestMain() const { return AppMag(*this, GetAbsMagBrightestMain()); }

float Node::GetColorIndexOriginalOrCalculated(const StarsData& data)
{
    // Stored indices on the chain are looked up on each call, before the kept estimate, so a value
    // filled in later takes over.
    const float brightest = GetColorIndexBrightestMain();
    if (!std::isnan(brightest)) return brightest;
    if (std::isnan(colorIndexCalculated) && data.starSpectralHelperTable) {
        if (const SpectralClassPtr& c = GetSpecClassNearestMain())
            colorIndexCalculated = data.starSpectralHelperTable->FindColorIndex(*c);
    }
    return colorIndexCalculated;
}

bool Node::HasValidDisplayParameters(const StarsData& data)
{
    if (nodeType == NodeType::Base || !starData) return false;
    // A star off the primary branch needs an offset from its parent, since a zero or missing one
    // means its place is unknown. Stars on the primary branch can do without.
    if (!IsPrimaryBranch() && !(positionRelative && positionRelative->vector().sqrMagnitude() > 0.0f)) return false;
    return !std::isnan(GetColorIndexOriginalOrCalculated(data)) &&
           !std::isnan(starData->GetRadiusRatioOriginalOrCalculated(data));
}

float Node::StarData::GetSurfaceTemperatureKOriginalOrCalculated(const StarsData& data)
{
    if (!std::isnan(temperatureK)) return temperatureK;
    // `parent` is set by InitHierarchy. Until then, or without the helper table, the result stays
    // NaN and is tried again on the next call.
    if (std::isnan(temperatureKCalculated) && parent && data.starSpectralHelperTable)
        temperatureKCalculated = data.starSpectralHelperTable->FindTemperatureK(parent->GetSpecClassNearestMain().get(),
                                                                                parent->GetColorIndexBrightestMain());
    return temperatureKCalculated;
}

float Node::StarData::GetRadiusRatioOriginalOrCalculated(const StarsData& data)
{
    if (!std::isnan(radiusRatio)) return radiusRatio;
    // The owner's colour may itself be an estimate, which this call then leaves stored in the
    // owner's colorIndexCalculated.
    if (std::isnan(radiusRatioCalculated) && parent)
        radiusRatioCalculated =
            data.GetStarRadiusRatio(parent->GetColorIndexOriginalOrCalculated(data), parent->GetAbsMagNearestMain(),
                                    parent->GetSpecClassNearestMain().get());
    return radiusRatioCalculated;
}

float Node::StarData::GetMassRatioOriginalOrCalculated(const StarsData& data)
{
    if (!std::isnan(massRatio)) return massRatio;
    if (std::isnan(massRatioCalculated) && parent)
        massRatioCalculated =
            data.GetStarMassRatio(parent->GetColorIndexOriginalOrCalculated(data), parent->GetAbsMagNearestMain(),
                                  parent->GetSpecClassNearestMain().get());
    return massRatioCalculated;
}

const MDist* Node::StarData::GetRadiusOriginalOrCalculated(const StarsData& data)
{
    // Order of preference: a stored radius above zero, one from the stored ratio, one from the
    // estimated ratio. The returned pointer belongs to this object.
    if (radius && radius->size() > 0.0f) return radius.get();
    float size = NaN;
    int space = 0;
    if (!std::isnan(radiusRatio)) {
        if (!StarsData::ComputeStarRadius(radiusRatio, size, space)) return nullptr;
        // Goes into the stored field, as it follows from a stored ratio, so SerializeString writes
        // it from then on. The estimate further down goes to radiusCalculated, which is not
        // written.
        radius = std::make_unique<MDist>(size, space);
        return radius.get();
    }
    if (radiusCalculated && radiusCalculated->size() > 0.0f) return radiusCalculated.get();
    if (!StarsData::ComputeStarRadius(GetRadiusRatioOriginalOrCalculated(data), size, space)) return nullptr;
    radiusCalculated = std::make_unique<MDist>(size, space);
    return radiusCalculated.get();
}

float Node::GetCombinedMassRatio() const
{
    // Descends through base nodes only; a star node answers for itself and its children are not
    // added. Only stored ratios count: stars of 1.1, 0.9 and one unknown give 2.0.
    if (nodeType == NodeType::Base) {
        float sum = 0.0f;
        for (const auto& c : childs) sum += c->GetCombinedMassRatio();
        return sum;
    }
    if (starData && !std::isnan(starData->massRatio) && starData->massRatio > 0.0f) return starData->massRatio;
    return 0.0f;
}

// --- Text form -------------------------------------------------------------------

std::string Node::StarData::SerializeString() const
{
    // The order and number of values must match the indices in DeserializeString. A missing radius
    // leaves an empty piece, so the count stays six.
    return Join({Num(radiusRatio), Num(massRatio), radius ? radius->SerializeString() : std::string(),
                 Num(radiusScale.x), Num(radiusScale.y), Num(temperatureK)},
                DelimeterVariable);
}

void Node::StarData::DeserializeString(std::string_view source)
{
    const auto v = Split(source, DelimeterVariable);
    // Everything is read into a local object first, so a bad value in the middle leaves this
    // object unchanged. The fields are then copied one by one, which keeps `parent` and the
    // calculated values.
    StarData read;
    bool ok = v.size() == 6 && Read(v[0], read.radiusRatio) && Read(v[1], read.massRatio) &&
              Read(v[3], read.radiusScale.x) && Read(v[4], read.radiusScale.y) && Read(v[5], read.temperatureK);
    if (ok && !v[2].empty()) {
        read.radius = std::make_unique<MDist>();
        ok = read.radius->DeserializeString(v[2]);
    }
    if (!ok) {
        Plat::Log::Error("StarData Deserialization Error");
        return;
    }
    radiusRatio = read.radiusRatio;
    massRatio = read.massRatio;
    radius = std::move(read.radius);
    radiusScale = read.radiusScale;
    temperatureK = read.temperatureK;
}

std::string Node::OrbitalData::SerializeString() const
{
    return Join(
        {Num(period), Num(smAxisAngleSec), smAxis ? smAxis->SerializeString() : std::string(), Num(eccentricity),
         Num(inclination), Num(longitudeOfNode), Num(periastronYear), Num(argumentOfPeriastron)},
        DelimeterVariable);
}

void Node::OrbitalData::DeserializeString(std::string_view source)
{
    const auto v = Split(source, DelimeterVariable);
    OrbitalData read;
    bool ok = v.size() == 8 && Read(v[0], read.period) && Read(v[1], read.smAxisAngleSec) &&
              Read(v[3], read.eccentricity) && Read(v[4], read.inclination) && Read(v[5], read.longitudeOfNode) &&
              Read(v[6], read.periastronYear) && Read(v[7], read.argumentOfPeriastron);
    if (ok && !v[2].empty()) {
        read.smAxis = std::make_unique<MDist>();
        ok = read.smAxis->DeserializeString(v[2]);
    }
    if (!ok) {
        Plat::Log::Error("OrbitalData Deserialization Error");
        return;
    }
    // The move assignment replaces every field, so the back pointer has to be carried over or it
    // would become null.
    read.parent = parent;
    *this = std::move(read);
}

std::string Node::SerializeStringIncludingChilds(int& idNext, int idParent) const
{
    // The number is taken before the children are written, so a parent's record and id come before
    // theirs. A root with children A and B, where A has one child, gives root 0, A 1, A's child 2
    // and B 3. These ids are new on each write; serializedID is not used.
    const int id = idNext++;
    const std::vector<std::string> values = {
        std::to_string(id), std::to_string(idParent), nodeType == NodeType::Base ? "0" : "1", nameUnique, nameQueue,
        std::to_string(HIPID), std::to_string(starID), specType, Num(absMag), Num(colorIndex), Num(ra), Num(de),
        // A zero position counts as absent and is written as such, so that
        // a text read and written again stays the same.
        position && position->vector().sqrMagnitude() != 0.0f ? position->SerializeString() : std::string(),
        positionRelative && positionRelative->vector().sqrMagnitude() != 0.0f ? positionRelative->SerializeString()
                                                                              : std::string()};
    std::string out = Join(values, DelimeterVariable);
    // Both block delimiters are written even when there is no star or orbital data, because the
    // reader wants exactly three blocks.
    out += DelimeterBlock;
    if (starData) out += starData->SerializeString();
    out += DelimeterBlock;
    if (orbitalData) out += orbitalData->SerializeString();
    for (const auto& c : childs) {
        out += DelimeterNode;
        out += c->SerializeStringIncludingChilds(idNext, id);
    }
    return out;
}

std::unique_ptr<Node> Node::DeserializeString(std::string_view source)
{
    const auto blocks = Split(source, DelimeterBlock);
    if (blocks.size() != 3) {
        Plat::Log::Error("StarNode Deserialization Error : Block Count Must Be 3 : Current[{}]", blocks.size());
        return nullptr;
    }
    const auto v = Split(blocks[0], DelimeterVariable);
    if (v.size() != 14) {
        Plat::Log::Error("StarNode Deserialization Error : Vars Count Must Be 14 : Current[{}]", v.size());
        return nullptr;
    }
    auto node = std::make_unique<Node>();
    // The indices follow the order written by SerializeStringIncludingChilds; a new value means
    // changing both places and the count of 14.
    bool ok = Read(v[0], node->serializedID) && Read(v[1], node->serializedIDParent) && Read(v[5], node->HIPID) &&
              Read(v[6], node->starID) && Read(v[8], node->absMag) && Read(v[9], node->colorIndex) &&
              Read(v[10], node->ra) && Read(v[11], node->de);
    // The text codes run opposite to the enum, where Star is 0 and Base is 1, so a plain cast
    // would swap the types. Anything other than "0" reads as a star.
    node->nodeType = v[2] == "0" ? NodeType::Base : NodeType::Star;
    node->nameUnique = std::string(v[3]);
    node->nameQueue = std::string(v[4]);
    node->specType = std::string(v[7]);
    // Both objects are created even when their text is empty, so on a node read from text absence
    // shows only as a zero vector, never as a null pointer.
    node->position = std::make_unique<MSpace>();
    node->positionRelative = std::make_unique<MSpace>();
    if (ok && !v[12].empty()) ok = node->position->DeserializeString(v[12]);
    if (ok && !v[13].empty()) ok = node->positionRelative->DeserializeString(v[13]);
    if (!ok) {
        Plat::Log::Error("StarNode Deserialization Error : Value Not Read [" + std::string(blocks[0]) + "]");
        return nullptr;
    }
    if (!blocks[1].empty()) {
        // A star or orbit block that does not read costs only its own values: the error is logged
        // and the node keeps an object with defaults.
        node->starData = std::make_unique<StarData>();
        node->starData->DeserializeString(blocks[1]);
    }
    if (!blocks[2].empty()) {
        node->orbitalData = std::make_unique<OrbitalData>();
        node->orbitalData->DeserializeString(blocks[2]);
    }
    // The node is still unlinked here, and its star and orbital data have no owner yet;
    // DeserializeTrees sets that through InitHierarchy.
    return node;
}

std::vector<std::unique_ptr<Node>> Node::DeserializeTrees(std::string_view text)
{
    std::vector<std::unique_ptr<Node>> roots;
    if (text.empty()) return roots;
    // Nodes read so far by serial number; a parent must come earlier.
    std::vector<std::pair<int, Node*>> bySerial;
    for (std::string_view piece : Split(text, DelimeterNode)) {
        std::unique_ptr<Node> node = DeserializeString(piece);
        // A bad record is skipped and not entered in bySerial, so the records below it find no
        // parent and drop out as well, while other branches are still read.
        if (!node) continue;
        for (const auto& seen : bySerial) {
            if (seen.first == node->serializedID) {
                Plat::Log::Error("Node Deserialization Error : Repeated Serialized ID[{}]", node->serializedID);
                // The earlier record keeps the number. The loop must end right here, as its
                // condition reads through `node`.
                node.reset();
                break;
            }
        }
        if (!node) continue;
        // Copied now because `node` is moved away before the number is entered in bySerial.
        const int id = node->serializedID;
        if (node->serializedIDParent == -1) {
            node->InitHierarchy(nullptr);
            roots.push_back(std::move(node));
            // The raw pointer stays good when `roots` grows, since the vector moves the
            // unique_ptrs and not the nodes.
            bySerial.emplace_back(id, roots.back().get());
            continue;
        }
        Node* parentNode = nullptr;
        for (const auto& seen : bySerial)
            if (seen.first == node->serializedIDParent) parentNode = seen.second;
        if (!parentNode) {
            Plat::Log::Error("Node Deserialization Error : Could Not Find Serialized Parent ID[{}]",
                             node->serializedIDParent);
            continue;
        }
        // With a limit of 32, a parent at depth 31 may take a child at 32, but a parent at 32 may
        // not, as 33 is over the limit. This also bounds the recursion of the walks over a tree
        // that was read.
        if (parentNode->Depth() + 1 > MaxDepth) {
            Plat::Log::Error("Node Deserialization Error : Tree Too Deep At Serialized ID[{}]", id);
            continue;
        }
        bySerial.emplace_back(id, parentNode->AddChild(std::move(node)));
    }
    return roots;
}

std::string Node::SerializeTrees(const std::vector<std::unique_ptr<Node>>& roots)
{
    std::string out;
    // One counter runs through all trees, because the reader rejects a number repeated anywhere in
    // the text. A first tree of three nodes takes 0 to 2 and the next root gets 3.
    int next = 0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (i) out += DelimeterNode;
        // Parent -1 marks a root for the reader.
        out += roots[i]->SerializeStringIncludingChilds(next, -1);
    }
    return out;
}

}  // namespace Caelix::Stars
