#pragma once
// Caelix::Stars::StarsData::Node: a node of a multiple-star tree. Base nodes
// stand for a system or sub-system (their first child is the main
// component), star nodes for one star. A node may carry names, a Hipparcos
// number (resolved to a catalogue star id by Init), a spectral type, an
// absolute magnitude and B-V index (NaN when unknown), J2000 coordinates
// (hours, degrees; NaN when unknown), its position relative to the Sun and
// its offset from its parent (zero: absent), physical data and its orbit.
//
// The trees travel as one text: node records joined by "<NODE>", each of
// three blocks joined by "<BLOCK>" (node, star data, orbit), each block of
// values joined by "<VAR>". The reader checks block and value counts, takes
// a parent only from an earlier record (so no cycle can form) and limits
// the depth of a tree; bad records are logged and left out. Main thread only.

#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/math/Vector2.h"
#include "sky/StarsData.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Caelix::Stars {

class StarsData::Node {
public:
    enum class NodeType { Star = 0, Base = 1 };

    static constexpr std::string_view DelimeterNode = "<NODE>";
    static constexpr std::string_view DelimeterBlock = "<BLOCK>";
    static constexpr std::string_view DelimeterVariable = "<VAR>";
    // Deepest tree the reader builds (real systems have a few levels).
    static constexpr int MaxDepth = 32;

    struct StarData {
        Node* parent = nullptr;
        float radiusRatio = SpectralClass::NaN;
        float massRatio = SpectralClass::NaN;
        std::unique_ptr<MDist> radius;
        Plat::Vector2 radiusScale{1.0f, 1.0f};
        float temperatureK = SpectralClass::NaN;
        // Computed values, kept once found (not written to the text).
        float radiusRatioCalculated = SpectralClass::NaN;
        float massRatioCalculated = SpectralClass::NaN;
        float temperatureKCalculated = SpectralClass::NaN;
        std::unique_ptr<MDist> radiusCalculated;

        // Stored, else computed from the owner's class, colour and magnitude.
        float GetSurfaceTemperatureKOriginalOrCalculated(const StarsData& data);
        float GetRadiusRatioOriginalOrCalculated(const StarsData& data);
        float GetMassRatioOriginalOrCalculated(const StarsData& data);
        // Metres; null when nothing is known.
        const MDist* GetRadiusOriginalOrCalculated(const StarsData& data);
        bool HasValidDisplayParameters(const StarsData& data)
        {
            return !std::isnan(GetRadiusRatioOriginalOrCalculated(data));
        }

        std::string SerializeString() const;
        // Six values; another count logs "StarData Deserialization Error"
        // and keeps the defaults.
        void DeserializeString(std::string_view source);
    };

    struct OrbitalData {
        Node* parent = nullptr;
        float period = 0.0f;          // years
        float smAxisAngleSec = 0.0f;  // arc seconds
        std::unique_ptr<MDist> smAxis;
        float eccentricity = 0.0f;
        float inclination = 0.0f;      // degrees
        float longitudeOfNode = 0.0f;  // degrees
        float periastronYear = 0.0f;
        float argumentOfPeriastron = 0.0f;  // degrees

        std::string SerializeString() const;
        // Eight values; another count logs "OrbitalData Deserialization Error".
        void DeserializeString(std::string_view source);
    };

    int serializedID = -1;
    int serializedIDParent = -1;
    NodeType nodeType = NodeType::Base;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> childs;
    std::string nameUnique;
    std::string nameQueue;
    int HIPID = -1;
    int starID = -1;
    std::string specType;
    SpectralClassPtr specClass;
    float absMag = SpectralClass::NaN;
    float colorIndex = SpectralClass::NaN;
    double ra = static_cast<double>(SpectralClass::NaN);
    double de = static_cast<double>(SpectralClass::NaN);
    std::unique_ptr<MSpace> position;
    std::unique_ptr<MSpace> positionRelative;
    // Semi-major axis of the node's orbit, or null; not part of the text.
    // When set and not zero it is the orbit's size, before the orbital
    // data's own.
    std::unique_ptr<MDist> smAxis;
    std::unique_ptr<StarData> starData;
    std::unique_ptr<OrbitalData> orbitalData;
    bool starIDsInitDone = false;

    // --- Set-up ------------------------------------------------------------
    void Init(const StarsData& data);
    void InitStarIDs(const StarsData& data);
    // Sets `parent` and points the star and orbital data back at this node.
    void InitHierarchy(Node* parentNode);
    // Takes the child as the last one and runs its InitHierarchy.
    Node* AddChild(std::unique_ptr<Node> child);

    // --- Walks (depth first, node before children) --------------------------
    Node* GetRootNode();
    void GetAllNodes(std::vector<Node*>& list);
    void GetAllStarNodes(std::vector<Node*>& list);
    void GetAllNodesWithHIPID(std::vector<Node*>& list);
    void GetAllNodesWithStarID(const StarsData& data, std::vector<Node*>& list);
    int GetNodesCount();
    int GetStarsNodesCount();
    Node* FindNodeHIPID(int hipID);
    // Appends the subtree's numbers, then drops repeats of the whole list.
    void GetAllHIPIDs(std::vector<int>& list);
    int GetFirstHIPID();
    void GetAllStarIDs(std::vector<int>& list, const StarsData& data);
    int GetFirstStarID(const StarsData& data);
    // The node when it is a star node, else down the first children; null
    // when a base node without children is met.
    Node* GetFirstMainStarNodeDownwards();
    bool IsPrimaryBranch() const;
    // The primary star this node's branch hangs from; null for a root, a
    // node of the primary branch, or a base node without children on the way.
    Node* FindParentStarNode();

    // --- Names and values ----------------------------------------------------
    const std::string& name() const { return nameUnique.empty() ? nameQueue : nameUnique; }
    std::string GetSystemNameCombined(const StarsData& data, bool bfAbbr);
    std::string ToString() const;
    const SpectralClassPtr& GetSpecClass();
    const MSpace* GetPosition(const Node* from = nullptr) const;
    bool GetRaDe(double& outRa, double& outDe, const Node* from = nullptr) const;
    float GetAbsMagNearestMain(const Node* from = nullptr) const;
    std::string GetSpecTypeNearestMain(const Node* from = nullptr) const;
    float GetColorIndexNearestMain(const Node* from = nullptr) const;
    float GetAbsMagBrightestMain(const Node* from = nullptr) const;
    float GetColorIndexBrightestMain(const Node* from = nullptr) const;
    const SpectralClassPtr& GetSpecClassNearestMain();
    // Apparent magnitude at the node's (or its nearest) position; NaN when
    // no position or magnitude is known.
    float GetAppMagNearestMain() const;
    float GetAppMagBrightestMain() const;
    // The brightest B-V of the main chain, else from the reference tables.
    float GetColorIndexOriginalOrCalculated(const StarsData& data);
    bool HasValidDisplayParameters(const StarsData& data);
    float colorIndexCalculated = SpectralClass::NaN;
    // Sum over star nodes of their mass ratios above 0.
    float GetCombinedMassRatio() const;

    // --- Text form --------------------------------------------------------------
    std::string SerializeStringIncludingChilds(int& idNext, int idParent) const;
    // One record; null (logged) when it does not have 3 blocks and 14 node
    // values or a number does not read.
    static std::unique_ptr<Node> DeserializeString(std::string_view source);
    // The trees of a whole text, roots in text order.
    static std::vector<std::unique_ptr<Node>> DeserializeTrees(std::string_view text);
    static std::string SerializeTrees(const std::vector<std::unique_ptr<Node>>& roots);

private:
    int Depth() const;
    bool IsFirstChildOf(const Node* p) const { return p && !p->childs.empty() && p->childs.front().get() == this; }
};

}  // namespace Caelix::Stars
