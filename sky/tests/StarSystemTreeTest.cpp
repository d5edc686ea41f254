// Multiple-star trees: walks, values along the main chain, names and the
// text form with its errors.

#include "sky/StarSpectralClassHelperTable.h"
#include "sky/StarsDataNode.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::Stars::Tests {

using Node = StarsData::Node;
// Builds small multiple-star trees by hand and checks the walks over them, the values a node finds
// through its relatives, the names, and the text form. Several tests share one Alpha Centauri
// tree: a root holding an inner pair and a far third star. Each tree is owned from its top node
// down, and the raw pointers used in the tests are borrowed from it, so the root must outlive
// them. The text tests call the Node functions directly or go through StarsData, whose
// OnBeforeSerialize fills the text and whose OnAfterDeserialize rebuilds the trees. An unknown
// number is NaN throughout.
constexpr float NaN = SpectralClass::NaN;

namespace {

// Star data is created only when a mass is given. A star made without one has a null starData, so
// a test that reads it must pass a mass or create it.
std::unique_ptr<Node> Star(int hip, const char* spec = "", float absMag = NaN, float bv = NaN, float mass = NaN)
{
    auto n = std::make_unique<Node>();
    n->nodeType = Node::NodeType::Star;
    n->HIPID = hip;
    n->specType = spec;
    n->absMag = absMag;
    n->colorIndex = bv;
    if (!std::isnan(mass)) {
        n->starData = std::make_unique<Node::StarData>();
        n->starData->massRatio = mass;
    }
    return n;
}

// Alpha Centauri: (A + B) with Proxima as the far companion.
std::unique_ptr<Node> AlphaCentauri()
{
    auto root = std::make_unique<Node>();
    root->nameUnique = "Alpha Centauri";
    auto inner = std::make_unique<Node>();
    inner->nameQueue = "Alpha Centauri AB";
    // AddChild takes over the new star and hands back a plain pointer, through which the rest is
    // filled in.
    Node* a = inner->AddChild(Star(71683, "G2V", 4.38f, 0.71f, 1.1f));
    a->nameUnique = "Rigil Kentaurus";
    // Only A gets coordinates and a position, so any other node that reports them must have found
    // A through the tree.
    a->ra = 14.660765;
    a->de = -60.833976;
    a->position = std::make_unique<MSpace>();
    // The length is sqrt(1 + 4 + 9) = sqrt(14), which the apparent magnitude test relies on.
    a->position->SetVector(1.0f, -2.0f, 3.0f);
    a->position->space(16);
    Node* b = inner->AddChild(Star(71681, "K1V", 5.71f, 0.88f, 0.9f));
    b->nameUnique = "Toliman";
    b->orbitalData = std::make_unique<Node::OrbitalData>();
    b->orbitalData->period = 79.91f;
    b->orbitalData->eccentricity = 0.5179f;
    b->orbitalData->smAxisAngleSec = 17.66f;
    root->AddChild(std::move(inner));
    // The unknown mass leaves Proxima without star data, so a sum of masses has to pass over it.
    Node* proxima = root->AddChild(Star(70890, "M5.5Ve", 15.5f, 1.82f, NaN));
    proxima->nameUnique = "Proxima Centauri";
    return root;
}

}  // namespace

TEST(StarSystemTree, WalksAndMainChain)
{
    auto root = AlphaCentauri();
    // Five nodes are the root, the inner pair's node and three stars; only the last three are of
    // type Star.
    EXPECT_EQ(root->GetNodesCount(), 5);
    EXPECT_EQ(root->GetStarsNodesCount(), 3);
    Node* inner = root->childs[0].get();
    Node* a = inner->childs[0].get();
    Node* b = inner->childs[1].get();
    Node* proxima = root->childs[1].get();
    EXPECT_EQ(b->GetRootNode(), root.get());
    EXPECT_EQ(root->GetFirstMainStarNodeDownwards(), a);
    EXPECT_EQ(root->FindNodeHIPID(70890), proxima);
    EXPECT_EQ(root->GetFirstHIPID(), 71683);
    std::vector<int> hips;
    root->GetAllHIPIDs(hips);
    // The second call on the same list must add nothing, because numbers already in it are
    // skipped.
    root->GetAllHIPIDs(hips);
    EXPECT_EQ(hips, (std::vector<int>{71683, 71681, 70890})) << "each number once";
    // A is the first child of a first child all the way from the root; B is a second child and so
    // leaves the primary branch.
    EXPECT_TRUE(a->IsPrimaryBranch());
    EXPECT_FALSE(b->IsPrimaryBranch());
    EXPECT_EQ(b->FindParentStarNode(), a);
    // Proxima hangs directly under the root, so the search goes up one level and then down through
    // the inner node to A. A itself leads the whole tree and has no parent star.
    EXPECT_EQ(proxima->FindParentStarNode(), a);
    EXPECT_EQ(a->FindParentStarNode(), nullptr);
    EXPECT_EQ(root->FindParentStarNode(), nullptr);
    // A base node without children on the way: no answer, no endless walk.
    auto broken = std::make_unique<Node>();
    broken->AddChild(std::make_unique<Node>());
    // The star is the second child, next to an empty base node that comes first. The search for
    // its parent star runs into that empty node.
    Node* lost = broken->AddChild(Star(1));
    Plat::Testing::LogCapture logs;
    EXPECT_EQ(lost->FindParentStarNode(), nullptr);
    EXPECT_TRUE(logs.Contains("error - node of type base should not be without childs"));
    // The walk down follows first children only: the star in second place is not taken as a
    // substitute.
    EXPECT_EQ(broken->GetFirstMainStarNodeDownwards(), nullptr);

    // Values from the nearest node of the main chain.
    EXPECT_FLOAT_EQ(inner->GetAbsMagNearestMain(), 4.38f);
    EXPECT_EQ(root->GetSpecTypeNearestMain(), "G2V");
    EXPECT_FLOAT_EQ(b->GetAbsMagNearestMain(), 5.71f) << "own value";
    EXPECT_FLOAT_EQ(root->GetColorIndexNearestMain(), 0.71f);
    double ra = 0.0;
    double de = 0.0;
    ASSERT_TRUE(proxima->GetRaDe(ra, de));
    EXPECT_DOUBLE_EQ(ra, 14.660765) << "found through the tree";
    ASSERT_NE(b->GetPosition(), nullptr);
    // B has no position of its own; -2 is the y of A's.
    EXPECT_FLOAT_EQ(b->GetPosition()->vector().y, -2.0f);
    EXPECT_FLOAT_EQ(root->GetCombinedMassRatio(), 2.0f) << "1.1 + 0.9, Proxima unknown";
    ASSERT_NE(a->GetSpecClass(), nullptr);
    // Only the text "G2V" was set, so the class is worked out from it on request.
    EXPECT_EQ(a->GetSpecClass()->mkClass, SpectralClass::MKClass::G);
}

TEST(StarSystemTree, BrightestOverTheMainChain)
{
    auto root = std::make_unique<Node>();
    // The root's own 0.5 must not hide the 0.2 two levels below, and the middle node without an
    // index must not stop the search.
    root->colorIndex = 0.5f;
    auto mid = std::make_unique<Node>();
    mid->AddChild(Star(1, "", NaN, 0.2f));
    root->AddChild(std::move(mid));
    EXPECT_FLOAT_EQ(root->GetColorIndexBrightestMain(), 0.2f);
    EXPECT_FLOAT_EQ(root->childs[0]->childs[0]->GetColorIndexBrightestMain(), 0.2f);
}

TEST(StarSystemTree, NamesAndToString)
{
    StarsData data;
    data.starHIPIDs = {-1, 71683, 71681};
    // The single designation belongs to star index 2, which is HIP 71681. HIP 71683 at index 1 has
    // nothing but its number.
    data.starBFDesignations = {{2}, {BayerFlamsteedDesignation{-1, 1, -1, 18}}};
    auto root = AlphaCentauri();
    Node* b = root->childs[0]->childs[1].get();
    // The system's name comes from the root, although B, which is asked, has a name of its own.
    EXPECT_EQ(b->GetSystemNameCombined(data, false), "Alpha Centauri");
    root->nameUnique.clear();
    // The root answers first, by its primary's catalogue number.
    EXPECT_EQ(b->GetSystemNameCombined(data, false), "HIP 71683");
    auto lone = Star(71681);
    EXPECT_EQ(lone->GetSystemNameCombined(data, false), "Beta Centauri");
    auto unknown = Star(5);
    // HIP 5 is not in the catalogue data and the node has no name, so the result is empty.
    EXPECT_EQ(unknown->GetSystemNameCombined(data, false), "");
    // B has both a name and a catalogue number, and the name wins. The number serves when there is
    // no name, and the place among the parent's children when there is neither, which is also
    // logged.
    EXPECT_EQ(b->ToString(), "NodeName[Toliman]");
    EXPECT_EQ(unknown->ToString(), "NodeHIPID[5]");
    auto anonymous = std::make_unique<Node>();
    Node* child = anonymous->AddChild(std::make_unique<Node>());
    Plat::Testing::LogCapture logs;
    EXPECT_EQ(child->ToString(), "NodeIndex[0]OfParent");
    EXPECT_TRUE(logs.Contains("cound not define node ToString()"));
}

TEST(StarSystemText, WritesRecordsInDepthFirstOrder)
{
    std::vector<std::unique_ptr<Node>> roots;
    auto root = std::make_unique<Node>();
    root->AddChild(Star(1));
    root->AddChild(Star(2));
    roots.push_back(std::move(root));
    const std::string text = Node::SerializeTrees(roots);
    const std::string empty = "<BLOCK><BLOCK>";
    // Each record starts with its number, its parent's number (-1 for a root) and the node type (0
    // base, 1 star). It holds 14 values, followed by two data blocks that stay empty when the node
    // has no such data. Numbers follow the walk, so a parent is always written before its
    // children.
    EXPECT_EQ(text,
              "0<VAR>-1<VAR>0<VAR><VAR><VAR>-1<VAR>-1<VAR><VAR>NaN<VAR>NaN<VAR>NaN<VAR>NaN<VAR><VAR>" + empty +
                  "<NODE>1<VAR>0<VAR>1<VAR><VAR><VAR>1<VAR>-1<VAR><VAR>NaN<VAR>NaN<VAR>NaN<VAR>NaN<VAR><VAR>" + empty +
                  "<NODE>2<VAR>0<VAR>1<VAR><VAR><VAR>2<VAR>-1<VAR><VAR>NaN<VAR>NaN<VAR>NaN<VAR>NaN<VAR><VAR>" + empty);
    EXPECT_EQ(Node::SerializeTrees({}), "");
    EXPECT_TRUE(Node::DeserializeTrees("").empty());
}

TEST(StarSystemTree, InitHierarchyPointsTheNodeAndItsDataBack)
{
    Node parent;
    auto child = Star(71683, "G2V", 4.38f, 0.71f, 1.1f);
    child->orbitalData = std::make_unique<Node::OrbitalData>();
    Node* c = parent.AddChild(std::move(child));
    EXPECT_EQ(c->parent, &parent);
    // Adding the child also sets the back pointers of its star and orbital data, not just its own.
    EXPECT_EQ(c->starData->parent, c);
    EXPECT_EQ(c->orbitalData->parent, c);
    // A node moved under another parent, and one without data.
    Node other;
    // The call takes a plain pointer and moves no ownership: the node still belongs to the first
    // parent, which therefore has to stay alive here.
    c->InitHierarchy(&other);
    EXPECT_EQ(c->parent, &other);
    Node bare;
    bare.InitHierarchy(nullptr);
    EXPECT_EQ(bare.parent, nullptr);
}

TEST(StarSystemText, RoundTripKeepsTreesAndValues)
{
    StarsData data;
    data.starSystems.push_back(AlphaCentauri());
    // This value is set only to show that it gets lost on the way through the text.
    data.starSystems[0]->childs[0]->childs[1]->smAxis = std::make_unique<MDist>(MDist::CreateAU(23.4f));
    data.starSystems.push_back(Star(32349, "A1V", 1.42f, 0.0f, 2.06f));
    data.OnBeforeSerialize();
    const std::string text = data.starSystemsSerialized;

    StarsData back;
    back.starSystemsSerialized = text;
    Plat::Testing::LogCapture logs;
    back.OnAfterDeserialize();
    // The capture began just before reading, so even one complaint about text the program wrote
    // itself would fail here.
    EXPECT_TRUE(logs.Lines().empty());
    ASSERT_EQ(back.starSystems.size(), 2u);
    Node* root = back.starSystems[0].get();
    ASSERT_EQ(root->childs.size(), 2u);
    EXPECT_EQ(root->name(), "Alpha Centauri");
    Node* inner = root->childs[0].get();
    EXPECT_EQ(inner->nameQueue, "Alpha Centauri AB");
    ASSERT_EQ(inner->childs.size(), 2u);
    Node* a = inner->childs[0].get();
    Node* b = inner->childs[1].get();
    EXPECT_EQ(a->parent, inner);
    EXPECT_EQ(a->HIPID, 71683);
    EXPECT_EQ(a->specType, "G2V");
    EXPECT_FLOAT_EQ(a->absMag, 4.38f);
    // Compared as a double: the text must carry more digits than a float holds.
    EXPECT_DOUBLE_EQ(a->de, -60.833976);
    EXPECT_FLOAT_EQ(a->position->vector().z, 3.0f);
    EXPECT_EQ(a->position->space(), 16);
    EXPECT_FLOAT_EQ(a->starData->massRatio, 1.1f);
    EXPECT_EQ(a->specClass, nullptr) << "caches are not written";
    ASSERT_NE(b->orbitalData, nullptr);
    EXPECT_FLOAT_EQ(b->orbitalData->period, 79.91f);
    EXPECT_FLOAT_EQ(b->orbitalData->eccentricity, 0.5179f);
    EXPECT_EQ(b->orbitalData->parent, b);
    EXPECT_EQ(b->starData->parent, b);
    EXPECT_EQ(b->smAxis, nullptr) << "the node's semi-major axis is not written";
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_EQ(root->childs[1]->name(), "Proxima Centauri");
    EXPECT_EQ(back.starSystems[1]->HIPID, 32349);
    back.OnBeforeSerialize();
    // The lost semi-major axis does not disturb this, since it was never part of the text.
    EXPECT_EQ(back.starSystemsSerialized, text) << "writing again gives the same text";
}

TEST(StarSystemText, BadRecordsAreLoggedAndLeftOut)
{
    Plat::Testing::LogCapture logs;
    const std::string record0 =
        "0<VAR>-1<VAR>0<VAR>Sys<VAR><VAR>-1<VAR>-1<VAR><VAR>NaN<VAR>NaN<VAR>NaN<VAR>NaN<VAR><VAR>";
    // Missing parent, a self parent, too few blocks, too few values, bad numbers.
    const std::string text =
        record0 + "<BLOCK><BLOCK>" +
        "<NODE>1<VAR>7<VAR>1<VAR>A<VAR><VAR>1<VAR>-1<VAR><VAR>NaN<VAR>NaN<VAR>NaN<VAR>NaN<VAR><VAR><BLOCK><BLOCK>" +
        "<NODE>2<VAR>2<VAR>1<VAR>B<VAR><VAR>1<VAR>-1<VAR><VAR>NaN<VAR>NaN<VAR>NaN<VAR>NaN<VAR><VAR><BLOCK><BLOCK>" +
        "<NODE>3<VAR>0<BLOCK>" + "<NODE>4<VAR>0<VAR>1<BLOCK><BLOCK>" +
        "<NODE>5<VAR>0<VAR>1<VAR>C<VAR><VAR>x<VAR>-1<VAR><VAR>NaN<VAR>NaN<VAR>NaN<VAR>NaN<VAR><VAR><BLOCK><BLOCK>" +
        "<NODE>6<VAR>0<VAR>1<VAR>D<VAR><VAR>9<VAR>-1<VAR><VAR>NaN<VAR>NaN<VAR>NaN<VAR>NaN<VAR><VAR><BLOCK>1<VAR>2<"
        "BLOCK>";
    // Record 1 names the absent parent 7, record 2 names itself, record 3 has two blocks, record 4
    // has three values and record 5 has "x" for a number. Records 0 and 6 remain, so the result is
    // one root with one child.
    const auto roots = Node::DeserializeTrees(text);
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(roots[0]->childs.size(), 1u);
    EXPECT_EQ(roots[0]->childs[0]->name(), "D");
    // Only NaN differs from itself, so this holds when the mass ratio is still unknown. The fault
    // lies in the star-data block alone, which is why node D itself is kept.
    EXPECT_EQ(roots[0]->childs[0]->starData->massRatio != roots[0]->childs[0]->starData->massRatio, true)
        << "a star-data block with the wrong count keeps its defaults";
    EXPECT_TRUE(logs.Contains("Node Deserialization Error : Could Not Find Serialized Parent ID[7]"));
    EXPECT_TRUE(logs.Contains("Node Deserialization Error : Could Not Find Serialized Parent ID[2]"));
    EXPECT_TRUE(logs.Contains("StarNode Deserialization Error : Block Count Must Be 3 : Current[2]"));
    EXPECT_TRUE(logs.Contains("StarNode Deserialization Error : Vars Count Must Be 14 : Current[3]"));
    EXPECT_TRUE(logs.Contains("StarData Deserialization Error"));
}

TEST(StarSystemText, DeepChainsStopAtTheDepthLimit)
{
    std::string text;
    for (int i = 0; i < 100; ++i) {
        if (i) text += "<NODE>";
        // Record i names i - 1 as its parent, so record 0 gets -1 and becomes the root, with 99
        // nodes in a single line below it.
        text += std::to_string(i) + "<VAR>" + std::to_string(i - 1) +
                "<VAR>0<VAR><VAR><VAR>-1<VAR>-1<VAR><VAR>NaN<VAR>NaN<VAR>NaN<VAR>NaN<VAR><VAR><BLOCK><BLOCK>";
    }
    Plat::Testing::LogCapture logs;
    const auto roots = Node::DeserializeTrees(text);
    ASSERT_EQ(roots.size(), 1u);
    // The root counts as depth 0 and nodes down to MaxDepth are kept, hence one more than the
    // limit. The chain of 100 must stay longer than that for the cut to show.
    EXPECT_EQ(roots[0]->GetNodesCount(), Node::MaxDepth + 1);
}

}  // namespace Caelix::Stars::Tests

namespace Caelix::Stars::Tests {

TEST(StarSystemTree, StarDataFillsGapsFromTheCatalogueFormulas)
{
    StarSpectralClassHelperTable tables;
    // The only row is for K1 V, so B finds its values there and A, a G2V star, does not.
    tables.tableBasic.rows.resize(1);
    auto& row = tables.tableBasic.rows[0];
    row.mkClass = SpectralClass::MKClass::K;
    row.mkClassExt = 1;
    row.yerkesClass = SpectralClass::YerkesClass::V;
    row.colorIndex = 0.86f;
    row.temperatureK = 5170;
    row.radiusRatio = 0.797f;
    row.massRatio = 0.85f;
    row.absMag = 5.95f;
    StarsData data;
    // The data keeps a plain pointer to the tables, which are declared first and so outlive it.
    data.starSpectralHelperTable = &tables;

    auto root = AlphaCentauri();
    Node* a = root->childs[0]->childs[0].get();
    Node* b = root->childs[0]->childs[1].get();
    // B's mass and index are blanked to force the way through the tables; the 0.9 and 0.88 it was
    // built with would otherwise be used.
    b->starData->massRatio = SpectralClass::NaN;
    b->colorIndex = SpectralClass::NaN;
    b->starData->parent = b;
    // B has no index of its own: the tables give K1V's.
    EXPECT_FLOAT_EQ(b->GetColorIndexOriginalOrCalculated(data), 0.86f);
    EXPECT_FLOAT_EQ(b->starData->GetMassRatioOriginalOrCalculated(data), 0.85f);
    EXPECT_FLOAT_EQ(b->starData->GetRadiusRatioOriginalOrCalculated(data), 0.797f);
    EXPECT_FLOAT_EQ(b->starData->GetSurfaceTemperatureKOriginalOrCalculated(data), 5170.0f);
    const MDist* radius = b->starData->GetRadiusOriginalOrCalculated(data);
    ASSERT_NE(radius, nullptr);
    // The size is asked for in units of 10^8 m, where the Sun's radius is 6.957: 0.797 x 6.957 is
    // about 5.545.
    EXPECT_NEAR(radius->GetSize(8), 0.797f * 6.957f, 1e-4f);
    // A star off the primary branch without an offset is not shown on its own.
    EXPECT_FALSE(b->HasValidDisplayParameters(data));
    a->starData->parent = a;
    // The table has no row for A's class, so its radius is given directly.
    a->starData->radiusRatio = 1.22f;
    EXPECT_TRUE(a->HasValidDisplayParameters(data));
    // The root is a base node and not a star, so there is nothing to display.
    EXPECT_FALSE(root->HasValidDisplayParameters(data));
    // Apparent magnitude from the position found in the tree (length sqrt(14) x 10^16 m).
    const float expected = StarsData::ComputeApparentMagnitudeFromDistanceSpace16(4.38f, std::sqrt(14.0f));
    // sqrt(14) x 10^16 m is about 1.21 parsecs, which brings absolute magnitude 4.38 to about
    // -0.20.
    EXPECT_NEAR(a->GetAppMagNearestMain(), expected, 1e-4f);
    // B, at absolute magnitude 5.71, is the fainter of the pair, so the pair's brightest value is
    // A's.
    EXPECT_NEAR(root->childs[0]->GetAppMagBrightestMain(), expected, 1e-4f);
}

}  // namespace Caelix::Stars::Tests
