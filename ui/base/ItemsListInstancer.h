#pragma once
// Caelix::UI::ItemsListInstancer<T>: a list of scene objects made from one
// template (a T component on a template object) and recycled through a pool
// instead of being destroyed. T is the item's component type. Items are
// placed under `itemsParent` (the list's own transform when `_itemsParent`
// is unset) and kept in display order: each new item is moved to the last
// sibling place. Cleared items are renamed `poolItemName`, deactivated and
// pushed onto the pool `poolType` selects: the pool of this list, or the
// static pool shared by every list of item type T for the whole process.
// An item taken from a pool keeps the parent it was created under.
//
// Pooled items destroyed with their scene (a scene load) read as absent and
// are dropped when met, never handed out again. Without a template an item is
// a new object named "Item" with a fresh T; with one it is a copy of the
// template (T must then be registered, or the copy is refused and logged).
// Main thread only. Derived lists register themselves with their own type
// name and call Describe for the fields "protoform", "_itemsParent" and
// "poolType".

#include "platform/core/Behaviour.h"
#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace Caelix::UI {

template <class T>
class ItemsListInstancer : public Plat::Behaviour {
    static_assert(std::is_base_of_v<Plat::Component, T>);

public:
    enum class PoolType { Static = 0, Local = 1 };

    Plat::Ref<T> protoform;
    std::vector<Plat::Ref<T>> items;
    static inline std::vector<Plat::Ref<T>> itemsPoolStatic;
    std::vector<Plat::Ref<T>> itemsPoolLocal;
    Plat::Ref<Plat::Transform> _itemsParent;
    PoolType poolType = PoolType::Static;

    Plat::Transform& itemsParent() const { return _itemsParent ? *_itemsParent : transform(); }

    virtual const std::string& poolItemName() const
    {
        static const std::string name = "PoolItem";
        return name;
    }

    // The new last item: from the pool when it holds a live one, else made.
    // Null (logged) when no item could be made.
    virtual T* AddItem()
    {
        T* item = PopLive(pool());
        if (!item) item = InstantiateOrCreate();
        if (!item) return nullptr;
        items.emplace_back(item);
        item->sceneObject().SetActive(true);
        item->sceneObject().SetAsLastSibling();
        return item;
    }

    // A new item under itemsParent: a copy of the template, or an object
    // "Item" with a new T keeping its local placement.
    virtual T* InstantiateOrCreate()
    {
        Plat::SceneObject& parent = itemsParent().sceneObject();
        if (protoform) {
            T* copy = Plat::Instantiate(*protoform, &parent);
            if (!copy) Plat::Log::Error("ItemsListInstancer: could not copy template [{}]", protoform->name());
            return copy;
        }
        Plat::SceneObject* object = Plat::SceneObject::Create("Item", &parent);
        return object->AddComponent<T>();
    }

    virtual void ClearItems()
    {
        std::vector<Plat::Ref<T>>& target = pool();
        for (Plat::Ref<T>& item : items) {
            if (item) Park(*item, target);
        }
        items.clear();
    }

    // An index outside the list is logged and ignored.
    virtual void ClearItemAt(int index)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
            Plat::Log::Error("ItemsListInstancer: index [{}] outside the list of [{}] items", index, items.size());
            return;
        }
        auto it = items.begin() + index;
        if (T* item = it->get()) Park(*item, pool());
        items.erase(it);
    }

    virtual void ClearItemLast()
    {
        if (!items.empty()) ClearItemAt(static_cast<int>(items.size()) - 1);
    }

    // Adds items at the end or clears them from the end until the list has
    // `count` (negative counts as 0); stops early when no item can be made.
    virtual void AllocItemsCount(int count)
    {
        const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0u;
        while (items.size() < wanted) {
            if (!AddItem()) return;
        }
        while (items.size() > wanted) ClearItemAt(static_cast<int>(items.size()) - 1);
    }

    static void Describe(Plat::FieldList& f)
    {
        f.Add("protoform", &ItemsListInstancer::protoform);
        f.Add("_itemsParent", &ItemsListInstancer::_itemsParent);
        f.Enum("poolType", &ItemsListInstancer::poolType, {{"Static", PoolType::Static}, {"Local", PoolType::Local}});
    }

protected:
    std::vector<Plat::Ref<T>>& pool() { return poolType == PoolType::Local ? itemsPoolLocal : itemsPoolStatic; }

    void Park(T& item, std::vector<Plat::Ref<T>>& target)
    {
        item.sceneObject().name = poolItemName();
        item.sceneObject().SetActive(false);
        target.emplace_back(&item);
    }

    static T* PopLive(std::vector<Plat::Ref<T>>& from)
    {
        while (!from.empty()) {
            Plat::Ref<T> last = std::move(from.back());
            from.pop_back();
            if (T* t = last.get()) {
                if (!t->destroyRequested() && !t->sceneObject().destroyRequested()) return t;
            }
        }
        return nullptr;
    }
};

}  // namespace Caelix::UI
