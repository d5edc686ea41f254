// The attach walk and the relative position search over element trees of
// 1,000 to 10,000 elements (a root, branches of 100 elements each). The walk
// visits every element once, so its time per element stays flat as the tree
// grows.

#include "engine/Element.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Caelix::Element;
using Caelix::MDist;
using Caelix::MSpace;

// Owns a scene holding the view and the element tree, and keeps that scene current for as long as
// it lives. The destructor empties the scene while it is still current and only then puts the
// previous one back. The element pointers belong to the scene and must not outlive the Tree.
struct Tree {
    Plat::Scene scene;
    Plat::Scene* previous = nullptr;
    Caelix::View* view = nullptr;
    Element* root = nullptr;
    Element* firstLeaf = nullptr;
    Element* lastLeaf = nullptr;

    explicit Tree(int count)
    {
        previous = Plat::Scene::SetCurrent(&scene);
        view = scene.CreateObject("View")->AddComponent<Caelix::View>();
        root = Add("root", nullptr);
        Element* branch = nullptr;
        for (int i = 1; i < count; ++i) {
            // The count includes the root and the branches. Index 1 opens a branch, 2 to 100 are
            // its 99 leaves, and 101 opens the next. A count of 1000 thus gives the root, 10
            // branches and 989 leaves. As the first index makes a branch, no leaf is added without
            // one.
            if ((i - 1) % 100 == 0) {
                branch = Add("branch" + std::to_string(i), root);
                continue;
            }
            Element* leaf = Add("leaf" + std::to_string(i), branch);
            if (!firstLeaf) firstLeaf = leaf;
            lastLeaf = leaf;
        }
        // Needs a count of at least 3: with fewer there is no leaf and firstLeaf is still null.
        view->target().focus().SetElement(firstLeaf);
    }
    ~Tree()
    {
        scene.DestroyAll(false);
        Plat::Scene::SetCurrent(previous);
    }

    Element* Add(const std::string& id, Element* parent)
    {
        Element* e = scene.CreateObject(id)->AddComponent<Element>();
        e->id = id;
        e->radius() = MDist(1.0f, 20);
        e->position().SetVector(1.0f, 2.0f, 3.0f);
        e->position().space(6);
        // The root is made with a null parent and so is attached to nothing; other elements join
        // their parent only after id, radius and position are set.
        if (parent) parent->AddChild(e->selfTarget());
        return e;
    }
};

void BM_AttachWalk(benchmark::State& state)
{
    Tree tree(static_cast<int>(state.range(0)));
    // References to the view's own lists, not copies, so the walk fills the vectors the view
    // itself holds.
    std::vector<Element*>& elements = tree.view->elements;
    std::vector<Element*>& lights = tree.view->lightSources;
    // Room for the whole tree is taken before timing; clear() keeps the capacity, so growing this
    // vector does not count towards the walk.
    elements.reserve(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        elements.clear();
        lights.clear();
        tree.firstLeaf->AttachToView(elements, lights, *tree.view);
        benchmark::DoNotOptimize(elements.data());
    }
    // Read after the loop, when the list holds what the last walk left in it.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(elements.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AttachWalk)->Arg(1000)->Arg(3000)->Arg(10000)->Complexity(benchmark::oN);

void BM_RelativeSearch(benchmark::State& state)
{
    Tree tree(static_cast<int>(state.range(0)));
    // The two leaves lie in different branches: with 1000 elements they are leaf2 under branch1
    // and leaf999 under branch901. The search therefore has to get from one branch to another.
    const Element::Target& target = tree.lastLeaf->selfTarget();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    MSpace position;
    for (auto _ : state) {
        // Every search starts from a cleared position, not from the previous result.
        position.Clear();
        tree.firstLeaf->selfTarget().FindRelativePositionAndRotation(target, position, nan);
        benchmark::DoNotOptimize(position.vector());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RelativeSearch)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void BM_TargetTextRoundTrip(benchmark::State& state)
{
    Tree tree(1000);
    // Reading gets just the text and the view, so the elements are entered in the view's
    // collection first. The text is written once, ahead of the loop, so the measured time is that
    // of reading it.
    for (Element* e : tree.root->GetDeepChilds()) tree.view->elementsAll.AddElement(e);
    const std::string text = tree.lastLeaf->selfTarget().SerializeString();
    Element::Target read;
    for (auto _ : state) {
        read.DeserializeString(text, tree.view);
        benchmark::DoNotOptimize(read.element.get());
    }
}
BENCHMARK(BM_TargetTextRoundTrip);

}  // namespace
