#pragma once
// Caelix::Stars::GenericStarSystem: the builder of star bodies for the star
// group. A single catalogue star becomes one body at its catalogue position;
// a star of a multiple-star tree becomes the body of its main line with, as
// child bodies, every companion of the tree that has no catalogue star id of
// its own, each on its elliptic orbit around the star it belongs to. Members
// with their own star id get their own hierarchy when that star is asked for.
//
// The run-time hierarchy (StarNodeHierarchy) is built once from the
// catalogue's trees (Init). Bodies are pooled: removed stars go back to the
// pool and are reset when taken again; nothing is destroyed while the
// builder lives. A body comes from the template star body when one is set,
// else it is made bare (Body and a plain calculation).
//
// Companion orbits: the mean anomaly is 0 at day 0 and grows by
// 360 / (365.25 x period) degrees a day (period in Julian years), so a
// companion comes back to its place after exactly one period.
// Main thread only.

#include "engine/Body.h"
#include "engine/View.h"
#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "sky/StarsData.h"
#include "sky/StarsDataNode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Caelix {
class CalcElliptic;
class Model;
class PathLine;
}  // namespace Caelix

namespace Plat {
class SceneObject;
}

namespace Caelix::Stars {

class StarsGroup;

class GenericStarSystem {
public:
    struct StarNodeHierarchy {
        StarsData::Node* node = nullptr;
        StarNodeHierarchy* parent = nullptr;
        std::vector<std::unique_ptr<StarNodeHierarchy>> childs;
        int starID = -1;
        MSpace position;
        MSpace positionRelativeToStarsGroup;
        MSpace positionRelativeToRootNode;
        float absMag = SpectralClass::NaN;
        Plat::Ref<Body> starBody;

        // Depth first from this node (itself, then its companions).
        StarNodeHierarchy* FindHNode(const StarsData::Node* find);
        StarNodeHierarchy* FindHNode(const Body* body);
        StarNodeHierarchy* FindHNode(int findStarID);
        StarNodeHierarchy* FindHNodeRoot();
    };

    // Degrees a day of the mean anomaly for a period in Julian years.
    static float MeanMotionDegreesPerDay(float periodYears) { return 360.0f / (365.25f * periodYears); }

    StarsGroup* starsGroup = nullptr;
    // The template star body (may be null: bare bodies are made).
    Plat::Ref<Body> protoformStar;
    std::vector<Plat::Ref<Body>> stars;
    std::vector<StarsData::Node*> starNodes;
    std::vector<StarNodeHierarchy*> starHNodes;
    std::map<int, Plat::Ref<Body>> starIDs;
    std::vector<Plat::Ref<Body>> starsPool;
    // Orbit path lines of removed companions, set aside for reuse.
    std::vector<Plat::Ref<PathLine>> pathLinesPool;
    std::map<int, std::unique_ptr<StarNodeHierarchy>> hNodes;
    bool initDone = false;

    GenericStarSystem() = default;
    GenericStarSystem(const GenericStarSystem&) = delete;
    GenericStarSystem& operator=(const GenericStarSystem&) = delete;

    // The body of a catalogue star (the same body when it was added before).
    Body* AddStar(int starID, View* view);
    // Returns the star's bodies to the pool; nothing for an id not added.
    void RemoveStar(int starID, View* view);
    // A new star model for a picture of the star: a copy of the template
    // body's model made under `holder`, coloured from the catalogue (the
    // Sun by the Sun's colouring), scaled by the star's shape and named by
    // its key-child id. Null without a template star model or for an id
    // outside the catalogue.
    Model* CreateStarModel(int starID, Plat::SceneObject* holder);

    StarsData::Node* GetNodeFromStarBody(const Body* body) const;
    Body* GetStarBodyFromNode(const StarsData::Node* node) const;
    StarNodeHierarchy* FindHNode(const StarsData::Node* node);
    StarNodeHierarchy* FindHNode(const Body* body);
    StarNodeHierarchy* FindHNode(int starID);
    StarNodeHierarchy* FindHNodeRoot(int starID);
    int FindHNodeRootStarID(int starID);

    void Init();
    // The label name of a built star: the primary of a (sub-)system carries
    // the system's name while its companions sit within 0.15 of the screen
    // height of it and none is selected or hovered; otherwise its own name.
    std::string GetStarNameCombinedBasedOnDistance(StarNodeHierarchy& hNode);
    // "sun" for the Sun, else "starID" + the id.
    static std::string GetStarID(int starID);
    std::string GetStarID(const StarNodeHierarchy& hNode) const;
    static bool IsNodeInMainHierarchyDownwards(const StarsData::Node* node, const StarsData::Node* nodeFind);

private:
    StarsData* data() const;
    std::unique_ptr<StarNodeHierarchy> CreateHierarchyNode(int starID, StarsData::Node* node);
    void UpdateStarNodePosition(StarNodeHierarchy& hNode);
    Body* AddStar(StarNodeHierarchy& hNode, View* view);
    Body* AddStar();
    void UpdateStarCalc(Body& body, StarNodeHierarchy& hNode);
    void AddStarFinalize(StarNodeHierarchy& hNode);
    void AddStarFinalize(Element& element);
    bool FindAndAddMissingOrbitalParameters(CalcElliptic& calc, StarNodeHierarchy& hNode, const StarNodeHierarchy* from,
                                            int depth);
    void RemoveStarsHierarchy(Element& element, View* view, int depth);
    bool IsOwnStar(const Body* body) const;
    std::vector<int> tempStarIDs_;
};

}  // namespace Caelix::Stars
