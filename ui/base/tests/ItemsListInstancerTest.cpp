/*
 * Checks how lists create, pool and reuse their items, with one template per list or with several.
 * AddItem takes a pooled item if there is a usable one and otherwise makes a new one; clearing
 * renames and deactivates items and puts them in a pool instead of destroying them. The tests
 * compare raw pointers to tell a reused item from a new one, and names, parents and sibling order
 * to see what reuse changes.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/ItemsListInstancer.h"
#include "ui/base/ItemsListInstancerMulti.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ListItem : public Plat::Behaviour {
public:
    int tag = 0;
    // Describes tag as a field of the component; the template test relies on a copy carrying its
    // value.
    static void Describe(Plat::FieldList& f) { f.Add("tag", &ListItem::tag); }
};

class ItemList : public Caelix::UI::ItemsListInstancer<ListItem> {};
class MultiList : public Caelix::UI::ItemsListInstancerMulti<ListItem> {};

class ItemsList : public testing::Test {
protected:
    ItemsList()
    {
        // The item type is registered before any list has to make one.
        host.registry().Register<ListItem>("Test.ListItem");
        listObject = Plat::SceneObject::Create("List");
        list = listObject->AddComponent<ItemList>();
    }

    // The item objects under the list's transform, in sibling order.
    std::vector<Plat::SceneObject*> ActiveChildren() const
    {
        std::vector<Plat::SceneObject*> out;
        for (std::size_t i = 0; i < listObject->childCount(); ++i) {
            // Pooled items remain children of the list but are inactive, so they are left out
            // here.
            if (listObject->GetChild(i)->activeSelf()) out.push_back(listObject->GetChild(i));
        }
        return out;
    }

    Plat::Testing::TestHost host;
    Plat::SceneObject* listObject = nullptr;
    ItemList* list = nullptr;
};

TEST_F(ItemsList, ItemsWithoutTemplateAreNewObjectsNamedItem)
{
    ListItem* a = list->AddItem();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Item");
    EXPECT_EQ(a->sceneObject().parent(), listObject);
    EXPECT_TRUE(a->sceneObject().activeSelf());
    ASSERT_EQ(list->items.size(), 1u);
    list->ClearItems();
    EXPECT_TRUE(list->items.empty());
    // The pointer is still valid after the clear: the item was pooled, not destroyed.
    EXPECT_EQ(a->name(), "PoolItem");
    EXPECT_FALSE(a->sceneObject().activeSelf());
}

TEST_F(ItemsList, AllocCountPoolsFromTheEndAndBringsBackLastPooledFirst)
{
    // A local pool keeps items pooled by other lists out, so the pool contents and the child count
    // below are exact.
    list->poolType = ItemList::PoolType::Local;
    list->AllocItemsCount(5);
    ASSERT_EQ(list->items.size(), 5u);
    std::vector<ListItem*> made;
    for (auto& r : list->items) made.push_back(r.get());

    list->AllocItemsCount(3);
    ASSERT_EQ(list->items.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->items[i].get(), made[i]);
    ASSERT_EQ(list->itemsPoolLocal.size(), 2u);
    // Shrinking from 5 to 3 pools item 4, then item 3. Taking from the end of the pool brings back
    // 3, then 4, which restores the old order.
    EXPECT_EQ(list->itemsPoolLocal[0].get(), made[4]);  // pooled first
    EXPECT_EQ(list->itemsPoolLocal[1].get(), made[3]);

    list->AllocItemsCount(5);
    EXPECT_EQ(list->items[3].get(), made[3]);  // last pooled, first back
    EXPECT_EQ(list->items[4].get(), made[4]);
    EXPECT_TRUE(list->itemsPoolLocal.empty());
    // Inactive children count too, so a new object would have made this 6.
    EXPECT_EQ(listObject->childCount(), 5u);  // nothing new was made

    // Display order follows list order.
    list->ClearItemAt(1);
    ListItem* back = list->AddItem();
    EXPECT_EQ(back, made[1]);
    // The list is now 0, 2, 3, 4, 1. The returned item was still the second child of its parent,
    // so it has to be moved behind the others for the two orders to agree.
    const std::vector<Plat::SceneObject*> children = ActiveChildren();
    ASSERT_EQ(children.size(), list->items.size());
    for (std::size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i], &list->items[i]->sceneObject());

    // A negative count acts as zero.
    list->AllocItemsCount(-2);
    EXPECT_TRUE(list->items.empty());
}

TEST_F(ItemsList, StaticPoolIsSharedBetweenListsOfOneItemType)
{
    Plat::SceneObject* otherObject = Plat::SceneObject::Create("Other");
    ItemList* other = otherObject->AddComponent<ItemList>();
    ItemList* local = Plat::SceneObject::Create("Local")->AddComponent<ItemList>();
    local->poolType = ItemList::PoolType::Local;

    // This list keeps the default pool type, so its cleared item goes to the pool shared by the
    // item type.
    ListItem* a = list->AddItem();
    list->ClearItems();
    EXPECT_EQ(local->AddItem() == a, false);  // a local pool does not see it
    ListItem* shared = other->AddItem();
    EXPECT_EQ(shared, a);
    // It keeps the parent it was made under.
    EXPECT_EQ(shared->sceneObject().parent(), listObject);
    // The item belongs to the second list although its object still sits under the first one's;
    // reuse does not move it.
    EXPECT_EQ(other->items.size(), 1u);
}

TEST_F(ItemsList, TemplateCopiesGoUnderTheItemsParent)
{
    Plat::SceneObject* templateObject = Plat::SceneObject::Create("Row");
    ListItem* tpl = templateObject->AddComponent<ListItem>();
    tpl->tag = 7;
    Plat::SceneObject* holder = Plat::SceneObject::Create("Holder");
    list->protoform = tpl;
    list->_itemsParent = &holder->transform();
    ListItem* item = list->AddItem();
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item, tpl);
    // The value set on the template shows that the item is a copy of it and not a new blank
    // object.
    EXPECT_EQ(item->tag, 7);
    EXPECT_EQ(item->sceneObject().parent(), holder);
}

TEST_F(ItemsList, DestroyedPooledItemsAreNotHandedOut)
{
    ListItem* a = list->AddItem();
    ListItem* b = list->AddItem();
    list->ClearItems();
    Plat::Object::DestroyImmediate(&b->sceneObject());
    // The pool held a and the destroyed b; the dead entry must be passed over.
    ListItem* again = list->AddItem();
    EXPECT_EQ(again, a);
    // No usable item is left in the pool, so this one is newly made.
    ListItem* fresh = list->AddItem();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(fresh->name(), "Item");
}

TEST_F(ItemsList, ClearOutsideTheListIsLogged)
{
    Plat::Testing::LogCapture log;
    list->AddItem();
    list->ClearItemAt(3);
    list->ClearItemAt(-1);
    // The list has one item, so 3 and -1 are both outside; each is logged and the list stays as it
    // was.
    EXPECT_EQ(list->items.size(), 1u);
    EXPECT_EQ(log.Count(Plat::LogLevel::Error), 2u);
    list->ClearItemLast();
    // The list is already empty at this second call, which must do no harm.
    list->ClearItemLast();
    EXPECT_TRUE(list->items.empty());
}

TEST_F(ItemsList, MultiTemplateListNamesAndPoolsPerTemplate)
{
    ListItem* row = Plat::SceneObject::Create("Row")->AddComponent<ListItem>();
    ListItem* head = Plat::SceneObject::Create("Head")->AddComponent<ListItem>();
    MultiList* multi = Plat::SceneObject::Create("Multi")->AddComponent<MultiList>();
    multi->AddItem(*row);
    multi->AddItem(*head);
    multi->AddItem(*row);
    ListItem* third = multi->AddItem(*row);
    ASSERT_NE(third, nullptr);
    // Numbers count per template: the head added in between does not make this Row4.
    EXPECT_EQ(third->name(), "Row3");
    // Keys are given in order of first use, and they index both items and itemsPool.
    EXPECT_EQ(multi->GetOrCreateProtoformKey(*row), 0);
    EXPECT_EQ(multi->GetOrCreateProtoformKey(*head), 1);
    EXPECT_EQ(multi->items[1][0]->name(), "Head1");

    multi->ClearItems();
    // A pooled name is built from the template's name, without the number.
    EXPECT_EQ(third->name(), "PoolRow");
    EXPECT_FALSE(third->sceneObject().activeSelf());
    EXPECT_EQ(multi->itemsPool[0].size(), 3u);
    EXPECT_EQ(multi->itemsPool[1].size(), 1u);
    // The head pool hands back its own item, renamed.
    ListItem* headAgain = multi->AddItem(*head);
    // The number starts at 1 again because the clear emptied this template's list.
    EXPECT_EQ(headAgain->name(), "Head1");
    EXPECT_TRUE(multi->itemsPool[1].empty());
}

}  // namespace
