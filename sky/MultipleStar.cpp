/*
 * Turns the catalogue's node trees into trees of run-time nodes and, on request, into bodies that
 * stand still or move on orbits. Init builds and places the run-time trees; AddStar by star ID
 * then makes a body for each node of one tree, links them parent to child, completes radii and
 * orbits, and last computes the positions. RemoveStar takes the bodies down again and keeps them
 * and their path lines in pools, while the run-time tree stays for the next time. The lists stars,
 * starNodes and starHNodes share their indices, so an entry must be added to or erased from all
 * three together.
 */
#include "sky/MultipleStar.h"

#include "engine/Engine.h"
#include "engine/base/Date.h"
#include "engine/PathLine.h"
#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "orbits/Calc.h"
#include "orbits/CalcElliptic.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "render/ModelStar.h"
#include "sky/StarsGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Caelix::Stars {

using Node = StarsData::Node;
using HNode = GenericStarSystem::StarNodeHierarchy;

namespace {

// The first child is the main star of its parent and stands for it in the run-time tree. Climbing
// while this holds leads to the highest node a star stands for. A root has no parent and gives
// false.
bool IsFirstChild(const Node* n)
{
    return n->parent && !n->parent->childs.empty() && n->parent->childs.front().get() == n;
}

// Null matches nothing, not even null. Two different bodies match by ID only when the ID is not
// empty, so bodies that have no ID yet are not taken for each other.
bool SameBody(const Body* a, const Body* b) { return a && b && (a == b || (!a->id.empty() && a->id == b->id)); }

// A number other than 0 (NaN counts as other than 0, as the orbit data does).
bool NotZero(float v) { return v != 0.0f; }

// Unknown angles and eccentricities come as NaN, which would spread through the whole orbit
// calculation. The 0 put in their place is later read as "missing" by AddStarFinalize.
float OrZero(float v) { return std::isnan(v) ? 0.0f : v; }

// The orbit's semi-major axis in AU: the node's own when it has one other
// than zero, else the orbital data's stored length, else its angle at the
// system's distance; NaN when none is known.
float OrbitSMAxisAU(const Node& node, float distancePC)
{
    // NaN passes a test against 0, so it needs its own check here. The tests below use "greater
    // than", which NaN fails by itself.
    if (node.smAxis && node.smAxis->size() != 0.0f && !std::isnan(node.smAxis->size())) return node.smAxis->GetSizeAU();
    const Node::OrbitalData* o = node.orbitalData.get();
    if (!o) return SpectralClass::NaN;
    if (o->smAxis && o->smAxis->size() > 0.0f) return o->smAxis->GetSizeAU();
    // One arcsecond at one parsec spans one AU, so the product is already in AU: 0.5 arcseconds at
    // 10 parsecs give 5 AU.
    if (o->smAxisAngleSec > 0.0f && distancePC > 0.0f) return o->smAxisAngleSec * distancePC;
    return SpectralClass::NaN;
}

}  // namespace

// ---- Run-time nodes ---------------------------------------------------------

namespace {

// Depth first: the node itself, then its companions in order.
template <class Match>
HNode* FindDepthFirst(HNode& h, const Match& match)
{
    if (match(h)) return &h;
    for (auto& c : h.childs)
        if (HNode* found = FindDepthFirst(*c, match)) return found;
    return nullptr;
}

// The map is ordered, so the trees are searched by rising star ID and the first match wins.
template <class Match>
HNode* FindInRoots(std::map<int, std::unique_ptr<HNode>>& roots, const Match& match)
{
    for (auto& [id, root] : roots)
        if (HNode* found = FindDepthFirst(*root, match)) return found;
    return nullptr;
}

}  // namespace

HNode* HNode::FindHNode(const Node* find)
{
    return FindDepthFirst(*this, [find](const HNode& h) { return h.node == find; });
}

// Nodes have a body only while their star is added; the others hold null, which SameBody refuses.
HNode* HNode::FindHNode(const Body* body)
{
    return FindDepthFirst(*this, [body](const HNode& h) { return SameBody(h.starBody.get(), body); });
}

// Here -1 is compared like any other number and finds the first node without an ID. The look-up
// over all trees refuses it.
HNode* HNode::FindHNode(int findStarID)
{
    return FindDepthFirst(*this, [findStarID](const HNode& h) { return h.starID == findStarID; });
}

HNode* HNode::FindHNodeRoot()
{
    HNode* h = this;
    while (h->parent) h = h->parent;
    return h;
}

// ---- Look-ups ------------------------------------------------------------------

StarsData* GenericStarSystem::data() const { return starsGroup ? &starsGroup->stars.data : nullptr; }

HNode* GenericStarSystem::FindHNode(const Node* node)
{
    return FindInRoots(hNodes, [node](const HNode& h) { return h.node == node; });
}

HNode* GenericStarSystem::FindHNode(const Body* body)
{
    if (!body) return nullptr;
    return FindInRoots(hNodes, [body](const HNode& h) { return SameBody(h.starBody.get(), body); });
}

HNode* GenericStarSystem::FindHNode(int starID)
{
    // Companions without a catalogue ID carry -1, so this value would otherwise return whichever
    // of them comes first.
    if (starID == -1) return nullptr;
    return FindInRoots(hNodes, [starID](const HNode& h) { return h.starID == starID; });
}

HNode* GenericStarSystem::FindHNodeRoot(int starID)
{
    HNode* h = FindHNode(starID);
    return h ? h->FindHNodeRoot() : nullptr;
}

int GenericStarSystem::FindHNodeRootStarID(int starID)
{
    HNode* h = FindHNodeRoot(starID);
    return h ? h->starID : -1;
}

// The index in stars leads to the node. The result is also null for an added star that has no
// hierarchy, because AddStar stores a null node for it.
StarsData::Node* GenericStarSystem::GetNodeFromStarBody(const Body* body) const
{
    if (!body) return nullptr;
    for (std::size_t i = 0; i < stars.size() && i < starNodes.size(); ++i)
        if (SameBody(stars[i].get(), body)) return starNodes[i];
    return nullptr;
}

Body* GenericStarSystem::GetStarBodyFromNode(const Node* node) const
{
    // The node is tested because stars without a hierarchy have null in starNodes; a null argument
    // would otherwise return the first of them.
    for (std::size_t i = 0; i < stars.size() && i < starNodes.size(); ++i)
        if (node && starNodes[i] == node) return stars[i].get();
    return nullptr;
}

bool GenericStarSystem::IsOwnStar(const Body* body) const
{
    // Compares the object itself and not its ID, unlike SameBody, since this decides which bodies
    // are finalized and which go back to the pool.
    return std::any_of(stars.begin(), stars.end(), [body](const Plat::Ref<Body>& b) { return b.get() == body; });
}

std::string GenericStarSystem::GetStarID(int starID) { return starID == 0 ? "sun" : "starID" + std::to_string(starID); }

std::string GenericStarSystem::GetStarID(const HNode& hNode) const
{
    // The node's own name comes first, then the parent body's ID with the place among its
    // companions: the second companion of "X" becomes "X_1". AddStar gives the parent its ID
    // before it adds the companions, so the ID is there to build on.
    if (!hNode.node->name().empty()) return hNode.node->name();
    if (hNode.parent && hNode.parent->starBody) {
        const auto& siblings = hNode.parent->childs;
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == &hNode) return hNode.parent->starBody->id + "_" + std::to_string(i);
    }
    if (hNode.node->parent) return hNode.node->parent->name();
    Plat::Log::Error("could not acquire ID of star!");
    return "UnknownStar";
}

bool GenericStarSystem::IsNodeInMainHierarchyDownwards(const Node* node, const Node* nodeFind)
{
    // Follows first children only, so it asks whether nodeFind is on the chain of main stars that
    // starts at node, node itself included. The depth limit ends the walk even if the nodes form a
    // loop.
    for (int depth = 0; node && depth <= Node::MaxDepth; ++depth) {
        if (node == nodeFind) return true;
        if (node->childs.empty()) return false;
        node = node->childs.front().get();
    }
    return false;
}

// ---- Names -------------------------------------------------------------------

std::string GenericStarSystem::GetStarNameCombinedBasedOnDistance(HNode& hNode)
{
    // The name depends on what can be told apart in the view: while a star and its companions look
    // like one point it carries the name of the system, and as they separate it gets the name of a
    // smaller group or its own.
    const StarsData& d = *data();
    Node* node = hNode.node;
    const auto catalogueName = [&] { return d.GetStarNameCombined(hNode.starID, true); };
    // Without a body there is no place in the view to measure from, so distance plays no part.
    if (!hNode.starBody) return hNode.starID != -1 ? catalogueName() : node->GetRootNode()->name();
    // A companion does not stand for a larger group and keeps its own name at every distance.
    if (!IsFirstChild(node)) return hNode.starID != -1 ? catalogueName() : node->name();
    const Node* parentNode = node->parent;
    const auto ownName = [&] {
        if (hNode.starID != -1) return catalogueName();
        return !parentNode->name().empty() ? parentNode->name() : node->name();
    };
    if (hNode.childs.empty()) {
        if (hNode.starID != -1) return catalogueName();
        return !parentNode->name().empty() ? parentNode->name() : d.GetStarNameCombined(-1, true);
    }
    View* v = starsGroup ? starsGroup->view.get() : nullptr;
    const MSpace& vp = hNode.starBody->viewPosition();
    // The factor is worked out for a length in vp's space, so the lengths multiplied with it below
    // must be asked for in that space too. Without a view it is 0 and nothing counts as apart.
    const float f = v ? v->camera().QuadScreenSizePer(vp.size()) : 0.0f;
    const PointerEvents* events = v ? v->pointerEvents.get() : nullptr;
    const auto apart = [&](Element& e) {
        if (f * e.position().GetSize(vp.space()) > 0.15f) return true;
        // A star that is selected or under the pointer counts as apart however close it looks, so
        // that the names differ as soon as the user deals with one of them.
        return events && (e.selfTarget() == events->GetElementSel() || e.selfTarget() == events->GetElementOver());
    };
    bool anyApart = false;
    for (auto& c : hNode.childs) {
        Body* b = c->starBody.get();
        if (!b || !b->enableDisplay || !apart(*b)) continue;
        bool inBranch = false;
        // Climbs from the companion to see whether it lies below this star's own parent node. If
        // so, the closest group is already resolved and the star can use its own node's name.
        for (const Node* n = c->node; n && !inBranch; n = n->parent) inBranch = n == parentNode;
        if (inBranch && !node->name().empty()) return node->name();
        anyApart = true;
    }
    if (anyApart) return !parentNode->name().empty() ? parentNode->name() : ownName();
    // No companion of the tree is apart. Stars of the same system with a catalogue ID of their own
    // are not in this tree, so they are collected from the highest node this star stands for and
    // tested as bodies of the group.
    Node* top = node;
    while (IsFirstChild(top)) top = top->parent;
    tempStarIDs_.clear();
    top->GetAllStarIDs(tempStarIDs_, d);
    for (int id : tempStarIDs_) {
        if (id == hNode.starID) continue;
        if (Element* e = starsGroup->GetCreatedKeyChild(id); e && apart(*e)) return ownName();
    }
    return !top->name().empty() ? top->name() : ownName();
}

std::string StarsData::GetStarTypeName(const Body& starBody) const
{
    // A key has a meaning only within its own catalogue, so it is used only when the body's group
    // holds this very data. Other bodies, such as companions without an ID, are found through
    // their node.
    if (starBody.keyElementGroup) {
        auto* group = dynamic_cast<StarsGroup*>(starBody.keyElementGroup.get());
        if (group && &group->stars.data == this && IsValidStarID(starBody.keyElementKey))
            return GetStarTypeName(starBody.keyElementKey);
    }
    if (genericStarSystem) {
        if (Node* node = genericStarSystem->GetNodeFromStarBody(&starBody))
            return GetStarTypeName(node->GetSpecClass().get(), node->colorIndex);
    }
    return GetStarTypeNameBase();
}

std::string StarsData::GetStarTypeNameStatic(const Body& starBody)
{
    // Climbs the chain of targets from the body until it meets a group of stars, whose catalogue
    // then answers. The step limit ends the climb if the chain is a loop.
    const Element::Target* t = &starBody.selfTarget();
    for (int step = 0; t && !t->IsEmpty() && step < Element::kMaxTreeDepth; ++step) {
        if (t->GetTypeValue() == Element::Target::Type::Element) {
            if (auto* group = dynamic_cast<StarsGroup*>(t->GetElement()))
                return group->stars.data.GetStarTypeName(starBody);
        }
        t = t->GetParent();
    }
    return GetStarTypeNameBase();
}

// ---- The hierarchy ------------------------------------------------------------

void GenericStarSystem::Init()
{
    if (initDone) return;
    // Set before the data is looked up, so starsGroup must be in place before the first call; a
    // later call returns at once.
    initDone = true;
    StarsData* d = data();
    if (!d) return;
    d->Init();
    std::vector<Node*> nodes;
    for (auto& root : d->starSystems) {
        nodes.clear();
        root->GetAllNodesWithStarID(*d, nodes);
        for (Node* node : nodes) {
            if (node->starID == -1) continue;
            Node* top = node;
            // Finds the node that the star stands for. With A and B in AB, and AB and C in ABC,
            // star A climbs to ABC, so its tree covers the whole system; C is not a first child
            // and stays at its own node.
            while (IsFirstChild(top)) {
                Node* p = top->parent;
                if (p->nodeType == Node::NodeType::Star)
                    Plat::Log::Error("found parent node of type star - this is not allowed");
                if (p->starID != -1)
                    Plat::Log::Error(
                        "found parent node for which this node is main and which contains starID - this is not "
                        "allowed");
                top = p;
            }
            std::unique_ptr<HNode> h = CreateHierarchyNode(node->starID, top);
            if (!h) {
                Plat::Log::Error("attempting to create hNode but failed");
                continue;
            }
            // Needs the finished tree: the positions of companions are built from the root's
            // position, and companions that cannot be placed are removed.
            UpdateStarNodePosition(*h);
            // Two nodes with one star id: the first is kept.
            hNodes.emplace(node->starID, std::move(h));
        }
    }
}

std::unique_ptr<HNode> GenericStarSystem::CreateHierarchyNode(int starID, Node* node)
{
    // A node with another star ID is refused, which leaves it out of this tree; Init makes a tree
    // of its own for it. Nodes without an ID are accepted.
    if (!node || (node->starID != -1 && node->starID != starID)) return nullptr;
    if (node->nodeType == Node::NodeType::Base) {
        if (node->childs.empty()) return nullptr;
        // A base node is no star and gets no run-time node. Its first child takes its place and
        // the other children become that star's companions: for ABC made of AB and C, the result
        // is A with the companions B and C.
        std::unique_ptr<HNode> result = CreateHierarchyNode(starID, node->childs.front().get());
        if (!result) return nullptr;
        for (std::size_t i = 1; i < node->childs.size(); ++i) {
            std::unique_ptr<HNode> c = CreateHierarchyNode(starID, node->childs[i].get());
            if (!c) continue;
            c->parent = result.get();
            result->childs.push_back(std::move(c));
        }
        return result;
    }
    StarsData* d = data();
    float absMag = node->GetAbsMagNearestMain();
    if (std::isnan(absMag) && d->starSpectralHelperTable) {
        if (const SpectralClassPtr& c = node->GetSpecClassNearestMain())
            absMag = d->starSpectralHelperTable->FindAbsMag(*c);
    }
    const float radiusRatio =
        node->starData ? node->starData->GetRadiusRatioOriginalOrCalculated(*d) : SpectralClass::NaN;
    // A star whose brightness or size cannot be found is left out. As a later child it is missing
    // alone; as a first child it takes its whole base node with it, since nothing is left to stand
    // for that node.
    if (std::isnan(absMag) || std::isnan(radiusRatio)) return nullptr;
    auto h = std::make_unique<HNode>();
    h->node = node;
    h->absMag = absMag;
    return h;
}

void GenericStarSystem::UpdateStarNodePosition(HNode& hNode)
{
    // The offsets are summed into these three, so they must start at zero and in one common space.
    for (MSpace* p : {&hNode.position, &hNode.positionRelativeToStarsGroup, &hNode.positionRelativeToRootNode}) {
        p->space(16);
        p->SetVector(0.0f, 0.0f, 0.0f);
    }
    // The ID may be kept on a node above the star, so the search climbs, but only as long as the
    // star is the main star of that node. A companion therefore does not inherit the ID of its
    // system.
    for (Node* n = hNode.node; n; n = n->parent) {
        if (n->starID != -1) {
            hNode.starID = n->starID;
            break;
        }
        if (!IsFirstChild(n)) break;
    }
    if (!hNode.parent) {
        if (hNode.starID == -1)
            Plat::Log::Error("root hNode should always have starID : hNode.node.name[{}] hNode.starID[{}]",
                             hNode.node->name(), hNode.starID);
        starsGroup->GetKeyChildPosition(hNode.starID, hNode.position);
        hNode.positionRelativeToStarsGroup.CopyFrom(hNode.position);
    } else {
        Node* n = hNode.node;
        // Sums the offsets from this node upwards and stops before the root node, whose own offset
        // is not counted.
        for (; n->parent; n = n->parent) {
            if (n->positionRelative) {
                hNode.positionRelativeToRootNode.AddVector(*n->positionRelative);
                hNode.positionRelativeToStarsGroup.AddVector(*n->positionRelative);
            }
        }
        hNode.positionRelativeToStarsGroup.AddVector(hNode.FindHNodeRoot()->position);
        const Node* parentNode = hNode.parent->node;
        // Builds the position relative to the parent star. The sum ends at the node that branches
        // off the parent's chain of main stars: for C in a pair CD beside A, the offsets of C and
        // of CD are added, and nothing above them.
        for (n = hNode.node; n; n = n->parent) {
            if (n->positionRelative) hNode.position.AddVector(*n->positionRelative);
            if (!n->parent) break;
            if (!IsFirstChild(n) && IsNodeInMainHierarchyDownwards(n->parent, parentNode)) break;
        }
    }
    // Runs backwards because erasing moves the later entries. Erasing also frees the companion's
    // whole subtree while starHNodes holds plain pointers to such nodes, so this must not run
    // while the tree's stars are added.
    for (std::size_t i = hNode.childs.size(); i-- > 0;) {
        HNode& c = *hNode.childs[i];
        UpdateStarNodePosition(c);
        // A companion at its star's place would sit inside it, unless its
        // orbit places it (the catalogue gives many orbits without offsets).
        const float distancePC = hNode.FindHNodeRoot()->position.GetVector(16).magnitude() / StarsData::ParsecSpace16;
        const bool hasOrbit = !std::isnan(OrbitSMAxisAU(*c.node, distancePC));
        if (c.position.vector().sqrMagnitude() == 0.0f && !hasOrbit)
            hNode.childs.erase(hNode.childs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- Bodies ---------------------------------------------------------------------

Body* GenericStarSystem::AddStar()
{
    Body* body = nullptr;
    // A pooled object may have been destroyed in the meantime. Its reference then gives null and
    // is dropped, and the next one is tried.
    while (!starsPool.empty() && !body) {
        body = starsPool.back().get();
        starsPool.pop_back();
    }
    if (!body) {
        Plat::SceneObject* parent = starsGroup ? starsGroup->sceneObject().parent() : nullptr;
        if (protoformStar) {
            body = Plat::Instantiate(*protoformStar, parent);
        }
        if (!body) {
            Plat::SceneObject* object = Plat::SceneObject::Create("Star", parent);
            object->AddComponent<Calc>();
            body = object->AddComponent<Body>();
        }
        body->type = Body::BodyType::Star;
    }
    // A body from the pool or copied from the prototype can bring along the values of another
    // star.
    if (Calc* c = body->calc()) c->Clear();
    body->enableElement = true;
    body->enableDisplay = true;
    body->includeParentRotation = false;
    body->sceneObject().SetAsFirstSibling();
    // The caller must push the matching entries to starNodes and starHNodes right after this,
    // before another star is added.
    stars.emplace_back(body);
    return body;
}

Body* GenericStarSystem::AddStar(int starID, View* view)
{
    // A second request returns the body that is already there. If that body has been destroyed,
    // the entry is empty and the star is made again.
    if (auto it = starIDs.find(starID); it != starIDs.end() && it->second) return it->second.get();
    Init();
    StarsData* d = data();
    if (!d || !d->IsValidStarID(starID)) return nullptr;
    Body* body = nullptr;
    auto h = hNodes.find(starID);
    if (h != hNodes.end()) {
        // Adds the main star and, by recursion, all its companions. The recursion sets the parent
        // of the companions only, so the main star is attached to the group here.
        body = AddStar(*h->second, view);
        body->SetParent(static_cast<Element*>(starsGroup));
        body->absMag = d->starAbsMags[static_cast<std::size_t>(starID)];
    } else {
        body = AddStar();
        // A star without a hierarchy still gets its entries, as null, to keep the three lists in
        // step.
        starNodes.push_back(nullptr);
        starHNodes.push_back(nullptr);
        body->SetParent(static_cast<Element*>(starsGroup));
        body->keyElementGroup = starsGroup;
        body->keyElementKey = starID;
        body->id = GetStarID(starID);
        body->sceneObject().name = body->id;
        body->absMag = d->starAbsMags[static_cast<std::size_t>(starID)];
        Calc* calc = body->calc();
        // A reused body may still have an orbit from its last star, while a single star stays in
        // one place.
        if (calc && calc->elliptic()) calc = body->SwitchCalc<Calc>();
        if (calc) {
            Calc* proto = protoformStar ? protoformStar->calc() : nullptr;
            if (starID == 0 && proto) {
                calc->CopyFrom(*proto);
            } else {
                starsGroup->GetKeyChildRadius(starID, calc->radius);
                calc->radiusPolar = calc->radius;
                calc->radiusEqatorial = calc->radius;
                calc->radiusScale = Plat::Vector3::one;
            }
            // Set after the copy from the prototype, so that the catalogue's place is the one that
            // remains.
            starsGroup->GetKeyChildPosition(starID, calc->position);
            body->position().CopyFrom(calc->position);
            body->radius() = calc->radius;
        }
        if (auto* model = dynamic_cast<ModelStar*>(body->modelPlanet.get())) {
            if (starID == 0)
                model->SetColorSun();
            else
                model->SetColorFromStarData(d->starColorIndices[static_cast<std::size_t>(starID)],
                                            d->starSpectralTypes.Get(starID));
        }
        if (view) view->elementsAll.AddElement(body);
    }
    starIDs[starID] = body;
    body->includeParentRotation = true;
    // The order matters: the first call settles the radii and orbit angles over the whole tree,
    // the second computes positions and path lines from them.
    if (h != hNodes.end()) AddStarFinalize(*h->second);
    AddStarFinalize(*body);
    return body;
}

Model* GenericStarSystem::CreateStarModel(int starID, Plat::SceneObject* holder)
{
    Init();
    StarsData* d = data();
    if (!d || !d->IsValidStarID(starID)) return nullptr;
    Model* proto = protoformStar ? protoformStar->modelPlanet.get() : nullptr;
    if (!proto) proto = protoformStar ? protoformStar->model.get() : nullptr;
    if (!proto) return nullptr;
    Model* model = Plat::Instantiate(*proto, holder);
    if (!model) return nullptr;
    if (auto* star = dynamic_cast<ModelStar*>(model)) {
        if (starID == 0)
            star->SetColorSun();
        else
            star->SetColorFromStarData(d->starColorIndices[static_cast<std::size_t>(starID)],
                                       d->starSpectralTypes.Get(starID));
    }
    Plat::Vector3 scale = Plat::Vector3::one;
    if (auto h = hNodes.find(starID); h != hNodes.end() && h->second && h->second->node && h->second->node->starData) {
        // The scale keeps the polar factor in x and the equatorial one in y, while the model's
        // polar axis is y. A scale of (0.8, 1.1) thus becomes (1.1, 0.8, 1.1), a flattened star.
        const Plat::Vector2 s = h->second->node->starData->radiusScale;
        scale = Plat::Vector3{s.y, s.x, s.y};
    } else if (starID == 0) {
        // The prototype cannot be null here, since the model was found through it.
        if (const Calc* calc = protoformStar->calc()) scale = calc->radiusScale;
    }
    model->transform().localScale(scale);
    model->sceneObject().name = GetStarID(starID);
    return model;
}

Body* GenericStarSystem::AddStar(HNode& hNode, View* view)
{
    StarsData* d = data();
    Body* body = AddStar();
    starNodes.push_back(hNode.node);
    starHNodes.push_back(&hNode);
    // A companion without an ID stays without a key; a body from the pool had its key cleared when
    // it was removed.
    if (hNode.starID != -1) {
        body->keyElementGroup = starsGroup;
        body->keyElementKey = hNode.starID;
    }
    body->id = GetStarID(hNode);
    body->sceneObject().name = body->id;
    body->absMag = hNode.absMag;
    Node& node = *hNode.node;
    float colorIndex = node.colorIndex;
    // Without a measured colour the star is coloured by its temperature, which may itself be a
    // calculated one.
    if (std::isnan(colorIndex) && node.starData) {
        colorIndex = StarsData::ConvertTemperatureKToColorIndex(
            node.starData->GetSurfaceTemperatureKOriginalOrCalculated(*d), node.GetSpecClass().get());
    }
    body->position().CopyFrom(hNode.position);
    if (const MDist* r = node.starData ? node.starData->GetRadiusOriginalOrCalculated(*d) : nullptr)
        body->radius() = *r;
    // This can replace the body's Calc by one of another kind, so the pointer used below must be
    // fetched after it.
    UpdateStarCalc(*body, hNode);
    if (Calc* calc = body->calc()) {
        const Plat::Vector2 scale = node.starData ? node.starData->radiusScale : Plat::Vector2{1.0f, 1.0f};
        calc->radius = body->radius();
        calc->radiusPolar = MDist{body->radius().size() * scale.x, body->radius().space()};
        calc->radiusEqatorial = MDist{body->radius().size() * scale.y, body->radius().space()};
        calc->radiusScale = Plat::Vector3{scale.y, scale.x, scale.y};
        calc->position.CopyFrom(body->position());
        if (calc->elliptic() && !std::isnan(calc->jd)) {
            const double jd = calc->jd;
            calc->ResetJD();
            calc->SetJD(jd);
        }
    }
    if (auto* model = dynamic_cast<ModelStar*>(body->modelPlanet.get()))
        model->SetColorFromStarData(colorIndex, node.specType);
    // Must be set before the companions are added, because their IDs are built from this body's
    // ID.
    hNode.starBody = body;
    if (view) view->elementsAll.AddElement(body);
    for (auto& c : hNode.childs) {
        Body* child = AddStar(*c, view);
        child->SetParent(static_cast<Element*>(body));
    }
    return body;
}

void GenericStarSystem::UpdateStarCalc(Body& body, HNode& hNode)
{
    Calc* calc = body.calc();
    const auto plain = [&] {
        // A star without a usable orbit must not keep the elliptic Calc of an earlier use, or it
        // would go on moving along that orbit.
        if (calc && calc->elliptic()) body.SwitchCalc<Calc>();
    };
    if (!hNode.parent) {
        plain();
        return;
    }
    Node& node = *hNode.node;
    const float distancePC = hNode.FindHNodeRoot()->position.GetVector(16).magnitude() / StarsData::ParsecSpace16;
    float a = OrbitSMAxisAU(node, distancePC);
    // Written so that NaN fails the test as well. The present distance from the parent star then
    // serves as the semi-major axis.
    if (!(a > 0.0f)) a = MDist{hNode.position.vector().magnitude(), hNode.position.space()}.GetSizeAU();
    const Node::OrbitalData* orbit = nullptr;
    // The node's own orbit is used when it has a period, and NaN counts as having one. Otherwise
    // the main star of a pair takes the orbit stored at the pair: for C in CD, the orbit of CD
    // around A.
    if (node.orbitalData && NotZero(node.orbitalData->period)) {
        orbit = node.orbitalData.get();
    } else if (IsFirstChild(&node) && node.parent->orbitalData) {
        orbit = node.parent->orbitalData.get();
    } else {
        orbit = node.orbitalData.get();
    }
    float period = orbit ? orbit->period : 0.0f;
    const auto mass = [&](Node& n) {
        float m = n.GetCombinedMassRatio();
        if ((m == 0.0f || std::isnan(m)) && data()->starSpectralHelperTable) {
            m = data()->starSpectralHelperTable->FindMassRatio(n.GetColorIndexNearestMain(), n.GetAbsMagNearestMain(),
                                                               n.GetSpecClassNearestMain().get());
        }
        return m;
    };
    const float m2 = mass(node);
    const float m1 = mass(*hNode.parent->node);
    if (m1 > 0.0f && m2 > 0.0f) {
        // Axis, period and the two masses are tied by Kepler's third law, so a missing axis or
        // period follows from the rest. When both are known they are kept, whatever the masses
        // would give.
        const bool aKnown = a > 0.0f;
        const bool periodKnown = period > 0.0f;
        if (aKnown && !periodKnown) period = CalcElliptic::CalculateOrbitalPeriodFromDistanceAUAndMass(a, m1, m2);
        if (periodKnown && !aKnown) a = CalcElliptic::CalculateDistanceAUFromOrbitalPeriodAndMass(period, m1, m2);
    }
    // NaN fails these comparisons too, so an orbit that is still incomplete leaves the star at its
    // fixed place. So does a period of 1000 or more.
    if (!(a > 0.0f && period > 0.0f && period < 1000.0f)) {
        plain();
        return;
    }
    CalcElliptic* e = calc ? calc->elliptic() : nullptr;
    if (!e) e = body.SwitchCalc<CalcElliptic>();
    e->smAxis.SetAU(a);
    e->orbitalPeriod = period;
    // Each element is a start value and a rate. Only the mean anomaly gets a rate, so the orbit
    // keeps its shape and direction, and with M0 at 0 the star starts from its periapsis.
    e->a0 = a;
    e->a1 = 0.0f;
    e->e0 = orbit ? OrZero(orbit->eccentricity) : 0.0f;
    e->e1 = 0.0f;
    e->i0 = orbit ? OrZero(orbit->inclination) : 0.0f;
    e->i1 = 0.0f;
    e->N0 = orbit ? OrZero(orbit->longitudeOfNode) : 0.0f;
    e->N1 = 0.0f;
    e->w0 = orbit ? OrZero(orbit->argumentOfPeriastron) : 0.0f;
    e->w1 = 0.0f;
    e->M0 = 0.0f;
    e->M1 = MeanMotionDegreesPerDay(period);
    e->calcMetrics = MDist::MType::AU;
    e->calcMetricsMultiply = 1.0f;
    e->axialMatrixEnabled = false;
    e->UpdateOrbitalPlane();
}

void GenericStarSystem::AddStarFinalize(HNode& hNode)
{
    Body* body = hNode.starBody.get();
    // Compares only stars whose nodes have the same parent, so a companion from a wider group
    // keeps its radius.
    if (body && hNode.parent && hNode.parent->starBody && hNode.node->parent == hNode.parent->node->parent) {
        Body& star = *hNode.parent->starBody;
        // A companion is not shown larger than its main star. It is cut to that star's radius, and
        // further by the root of the mass ratio when both masses are known and it is the lighter
        // one: with masses 0.25 and 1 it gets half the radius.
        if (star.radius().GetSize(0) < body->radius().GetSize(0)) {
            MDist r = star.radius();
            const float mc = hNode.node->starData ? hNode.node->starData->massRatio : SpectralClass::NaN;
            const float ms =
                hNode.parent->node->starData ? hNode.parent->node->starData->massRatio : SpectralClass::NaN;
            if (NotZero(mc) && !std::isnan(mc) && NotZero(ms) && !std::isnan(ms) && mc < ms)
                r = MDist{r.size() * std::sqrt(mc / ms), r.space()};
            body->radius() = r;
            if (Calc* c = body->calc()) c->radius = r;
        }
    }
    if (body) {
        if (CalcElliptic* e = body->calc() ? body->calc()->elliptic() : nullptr) {
            if (e->i0 == 0.0f || e->N0 == 0.0f || e->N1 == 0.0f)
                FindAndAddMissingOrbitalParameters(*e, hNode, nullptr, 0);
        }
    }
    // Goes from the top down, so a star's own radius is settled before its companions are measured
    // against it.
    for (auto& c : hNode.childs) AddStarFinalize(*c);
}

bool GenericStarSystem::FindAndAddMissingOrbitalParameters(CalcElliptic& calc, HNode& hNode, const HNode* from,
                                                           int depth)
{
    if (depth > Node::MaxDepth) return false;
    // The first call has no "from", which keeps the star from being compared with itself.
    if (from && hNode.starBody) {
        if (CalcElliptic* other = hNode.starBody->calc() ? hNode.starBody->calc()->elliptic() : nullptr) {
            // Each angle is filled on its own by the first star on the way that has it, so the
            // three may come from different stars, and a value already there is kept. The result
            // is true only when all three are set; after false some may still have been filled.
            if (calc.i0 == 0.0f && other->i0 != 0.0f) calc.i0 = other->i0;
            if (calc.N0 == 0.0f && other->N0 != 0.0f) calc.N0 = other->N0;
            if (calc.N1 == 0.0f && other->N1 != 0.0f) calc.N1 = other->N1;
            if (calc.i0 != 0.0f && calc.N0 != 0.0f && calc.N1 != 0.0f) return true;
        }
    }
    // Searches the parent's side before the companions. Passing this node on as "from" stops the
    // walk from turning back, so no branch is visited twice.
    if (hNode.parent && hNode.parent != from &&
        FindAndAddMissingOrbitalParameters(calc, *hNode.parent, &hNode, depth + 1))
        return true;
    for (auto& c : hNode.childs) {
        if (c.get() != from && FindAndAddMissingOrbitalParameters(calc, *c, &hNode, depth + 1)) return true;
    }
    return false;
}

void GenericStarSystem::AddStarFinalize(Element& element)
{
    Body* body = element.body();
    if (body && body->type == Body::BodyType::Star && IsOwnStar(body)) {
        Calc* calc = body->calc();
        View* v = starsGroup ? starsGroup->view.get() : nullptr;
        // The engine's date has priority; the star's own date, read before it is reset below,
        // serves when there is no view or engine.
        double jd = calc ? calc->jd : std::numeric_limits<double>::quiet_NaN();
        if (v && v->engine && v->engine->date) jd = v->engine->date->jd;
        if (calc) calc->ResetJD();
        body->UpdatePositionRotationAndRadius(jd);
        if (calc && calc->elliptic()) {
            // Takes path lines from the pool until the body has one, skipping those whose object
            // has been destroyed.
            while (!body->pathLine && !pathLinesPool.empty()) {
                PathLine* pooled = pathLinesPool.back().get();
                pathLinesPool.pop_back();
                if (pooled) body->InitPathLine(pooled);
            }
            body->enablePathLine = true;
            body->UpdateViewDistanceMax();
        }
    }
    // The children are copied first, so that a change to the element's list during the calls does
    // not disturb the loop.
    std::vector<Element*> children;
    for (const auto& c : element.childs) children.push_back(c.get());
    for (std::size_t i = children.size(); i-- > 0;) {
        if (children[i]) AddStarFinalize(*children[i]);
    }
}

void GenericStarSystem::RemoveStar(int starID, View* view)
{
    auto it = starIDs.find(starID);
    if (it == starIDs.end()) return;
    if (Body* body = it->second.get()) RemoveStarsHierarchy(*body, view, 0);
    // The entry goes even when its body has already been destroyed, so the star can be added
    // afresh.
    starIDs.erase(it);
}

void GenericStarSystem::RemoveStarsHierarchy(Element& element, View* view, int depth)
{
    if (depth > Node::MaxDepth) return;
    // The children first (they leave this element on the way).
    std::vector<Element*> children;
    for (const auto& c : element.childs) children.push_back(c.get());
    for (std::size_t i = children.size(); i-- > 0;) {
        if (children[i]) RemoveStarsHierarchy(*children[i], view, depth + 1);
    }
    Body* body = element.body();
    // An element that is not one of this system's stars stays as it is, although stars further
    // below it have been removed by now.
    if (!body || body->type != Body::BodyType::Star || !IsOwnStar(body)) return;
    body->ClearLocalizedName();
    if (Calc* c = body->calc()) c->Clear();
    if (PathLine* path = body->ClearAndReturnPathLine()) {
        path->sceneObject().name = "PoolPathLine";
        path->sceneObject().SetAsLastSibling();
        pathLinesPool.emplace_back(path);
        if (view) view->elementsAll.RemoveElement(path);
    }
    body->ClearParent();
    // A pooled body must not keep its key, or it would still be taken for that catalogue star, for
    // example when its type name is asked for.
    body->keyElementGroup = nullptr;
    body->keyElementKey = -1;
    body->sceneObject().SetActive(false);
    body->sceneObject().name = "PoolStar";
    body->sceneObject().SetAsLastSibling();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i].get() != body) continue;
        // The run-time node outlives the body, so its link is cleared; otherwise look-ups would
        // find a star that lies in the pool. Stars without a hierarchy have null here.
        if (HNode* h = starHNodes[i]) h->starBody = nullptr;
        stars.erase(stars.begin() + static_cast<std::ptrdiff_t>(i));
        starNodes.erase(starNodes.begin() + static_cast<std::ptrdiff_t>(i));
        starHNodes.erase(starHNodes.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    // The body is out of stars by now, so IsOwnStar no longer accepts it and it cannot enter the
    // pool a second time.
    starsPool.emplace_back(body);
    if (view) view->elementsAll.RemoveElement(body);
}

}  // namespace Caelix::Stars
