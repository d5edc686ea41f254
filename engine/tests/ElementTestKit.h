#pragma once
// Shared set-up of the element tests: a bare scene made current (no test
// host), the engine's component types and a group that makes key children,
// log capture, a view, and helpers that build and link trees in code or from
// the fixture scene file.

#include "engine/ElementGroup.h"
#include "engine/EngineComponents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "testing/SceneTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Caelix::Tests {

// A group that makes a plain element for each key it is asked for.
class KeyGroup : public ElementGroup {
public:
    int created = 0;
    bool makeNone = false;

    Element* CreateKeyChildElement(int key, View* view) override
    {
        if (makeNone) return nullptr;
        ++created;
        Plat::SceneObject* object = Plat::SceneObject::Create("key" + std::to_string(key), &sceneObject());
        Element* child = object->AddComponent<Element>();
        child->id = GetKeyChildID(key);
        child->radius() = radius();
        child->keyElementGroup = this;
        child->keyElementKey = key;
        child->SetParent(static_cast<Element*>(this));
        if (view) view->elementsAll.AddElement(child);
        return child;
    }
};

class ElementTest : public ::testing::Test {
protected:
    void SetUp() override { view = kit.Add<View>("View"); }
    void TearDown() override { kit.TearDown(); }

    // A new element on its own scene object, hung under `parent` (or a root).
    template <class T = Element>
    T* Make(const std::string& id, Element* parent = nullptr)
    {
        Plat::SceneObject* object = scene_.CreateObject(id);
        T* e = object->AddComponent<T>();
        e->id = id;
        if (parent) parent->AddChild(e->selfTarget());
        view->elementsAll.AddElement(e);
        return e;
    }

    // Links every element of the scene from its parentTarget, as the engine's
    // set-up does, and lists them in the view's catalogue.
    void LinkScene()
    {
        std::vector<Element*> all;
        scene_.FindObjectsOfType<Element>(all, true);
        for (Element* e : all) {
            view->elementsAll.AddElement(e);
            const Element::Target& parent = e->parentTarget();
            if (parent.dataType == Element::Target::Type::Group && parent.group) {
                parent.group->AddChildToKey(parent.groupKey, e);
            } else if (parent.dataType == Element::Target::Type::Element && parent.element) {
                parent.element->childs.emplace_back(e);
            }
        }
    }

    Element* Find(const std::string& id)
    {
        for (const auto& ref : view->elementsAll.elements)
            if (ref && ref->id == id) return ref.get();
        return nullptr;
    }

    bool Logged(const std::string& message) const { return std::find(logs.begin(), logs.end(), message) != logs.end(); }

    // Runs one attach walk from the view's focus.
    std::vector<std::string> Walk()
    {
        view->elements.clear();
        view->lightSources.clear();
        Element::Target& focus = view->target().focus();
        if (focus.dataType == Element::Target::Type::Group) {
            focus.group->AttachToView(view->elements, view->lightSources, *view, focus.groupKey);
        } else if (Element* e = focus.GetElementOrCreatedGroupKeyElement()) {
            e->AttachToView(view->elements, view->lightSources, *view);
        }
        std::vector<std::string> ids;
        for (Element* e : view->elements) ids.push_back(e->id);
        return ids;
    }

    Plat::Testing::SceneTestKit kit{
        Plat::Testing::SceneTestKit::Options()
            .Scene()
            .Register(RegisterEngineComponents,
                      [](Plat::ComponentRegistry& r) { r.Register<KeyGroup>("Caelix.Tests.KeyGroup"); })
            .CaptureLogs()};
    Plat::Scene& scene_ = kit.scene();
    View* view = nullptr;
    std::vector<std::string>& logs = kit.logs;
};

}  // namespace Caelix::Tests
