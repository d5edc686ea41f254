#pragma once
// Caelix::UI::ItemsListInstancerMulti<T>: pooled items made from several
// templates, with one item list and one pool per template (in the order the
// templates were first used). An item is named after its template followed
// by its number in that template's list ("Row3"); a cleared one is named
// "Pool" + the template's name. Pooled items destroyed with their scene are
// dropped when met. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace Caelix::UI {

template <class T>
class ItemsListInstancerMulti : public Plat::Behaviour {
    static_assert(std::is_base_of_v<Plat::Component, T>);

public:
    std::vector<Plat::Ref<T>> protoforms;
    std::vector<std::vector<Plat::Ref<T>>> items;
    std::vector<std::vector<Plat::Ref<T>>> itemsPool;
    Plat::Ref<Plat::Transform> _itemsParent;

    Plat::Transform& itemsParent() const { return _itemsParent ? *_itemsParent : transform(); }

    static std::string GetPoolItemName(const T& protoform) { return "Pool" + protoform.name(); }

    // Index of the template in `protoforms`; a new template is appended with
    // an empty list and pool.
    int GetOrCreateProtoformKey(const T& protoform)
    {
        for (std::size_t i = 0; i < protoforms.size(); ++i) {
            if (protoforms[i].get() == &protoform) return static_cast<int>(i);
        }
        protoforms.emplace_back(const_cast<T*>(&protoform));
        items.emplace_back();
        itemsPool.emplace_back();
        return static_cast<int>(protoforms.size()) - 1;
    }

    // The new last item of that template; null (logged) when none could be made.
    virtual T* AddItem(const T& protoform)
    {
        const auto key = static_cast<std::size_t>(GetOrCreateProtoformKey(protoform));
        T* item = nullptr;
        std::vector<Plat::Ref<T>>& pool = itemsPool[key];
        while (!item && !pool.empty()) {
            Plat::Ref<T> last = std::move(pool.back());
            pool.pop_back();
            if (last && !last->destroyRequested() && !last->sceneObject().destroyRequested()) item = last.get();
        }
        if (!item) item = Plat::Instantiate(protoform, &itemsParent().sceneObject());
        if (!item) {
            Plat::Log::Error("ItemsListInstancerMulti: could not copy template [{}]", protoform.name());
            return nullptr;
        }
        items[key].emplace_back(item);
        item->sceneObject().SetActive(true);
        item->sceneObject().SetAsLastSibling();
        item->sceneObject().name = fmt::format("{}{}", protoform.name(), items[key].size());
        return item;
    }

    virtual void ClearItems()
    {
        for (std::size_t key = 0; key < protoforms.size(); ++key) {
            // A template destroyed since keeps its items' last names.
            const T* protoform = protoforms[key].get();
            for (Plat::Ref<T>& item : items[key]) {
                if (!item) continue;
                if (protoform) item->sceneObject().name = GetPoolItemName(*protoform);
                item->sceneObject().SetActive(false);
                itemsPool[key].push_back(item);
            }
            items[key].clear();
        }
    }

    static void Describe(Plat::FieldList& f) { f.Add("_itemsParent", &ItemsListInstancerMulti::_itemsParent); }
};

}  // namespace Caelix::UI
