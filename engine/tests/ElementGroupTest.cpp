/*
 * Checks how a group holds members under integer keys, both while a key has no element of its own
 * and after its key child has been made. The tests share one small tree, root over group over a
 * member parked under key 3, and drive it through direct group calls, through Walk() from a chosen
 * focus, or through relative position searches. A parked member names the group and key as its
 * parent target; making the key child moves it under that child, and removing the key child parks
 * it again. The expected ids, offsets and counts follow from this set-up, so changing it changes
 * the results of several tests.
 */
#include "engine/tests/ElementTestKit.h"

#include "engine/PointerEvents.h"

#include <cmath>
#include <limits>

namespace Caelix::Tests {
namespace {

using Target = Element::Target;
using Plat::Quaternion;
using Plat::Vector3;

class ElementGroupKeys : public ElementTest {
protected:
    void SetUp() override
    {
        ElementTest::SetUp();
        root = Make("root");
        root->radius() = MDist(1, 20);
        group = Make<KeyGroup>("g", root);
        group->radius() = MDist(1, 20);
        // The group is offset along z and the member along x, so a sum such as (1, 0, 4) shows
        // which step of the path contributed what.
        group->position().SetVector(0, 0, 4);
        member = Make("member");
        member->radius() = MDist(1, 20);
        member->position().SetVector(1, 0, 0);
        // The member was made without a parent; this call gives it one, the target (group, 3).
        group->AddChildToKey(3, member);
    }
    Element* root = nullptr;
    KeyGroup* group = nullptr;
    Element* member = nullptr;
};

TEST_F(ElementGroupKeys, MembersParkUnderTheKeyUntilItsKeyChildExists)
{
    // The set-up has already parked this member, so a repeated add must leave one entry.
    group->AddChildToKey(3, member);
    ASSERT_EQ(group->childsOfKey[3].size(), 1u);
    EXPECT_EQ(member->parentTarget(), Target(group, 3));

    Element* keyChild = group->GetOrCreateKeyChild(3, view, nullptr);
    ASSERT_NE(keyChild, nullptr);
    // A second request returns the existing key child, which is why the creation count stays at 1.
    EXPECT_EQ(group->GetOrCreateKeyChild(3, view, nullptr), keyChild);
    EXPECT_EQ(group->created, 1);
    EXPECT_EQ(member->parentTarget(), keyChild->selfTarget());
    EXPECT_TRUE(group->childsOfKey[3].empty());
    EXPECT_EQ(group->keysWithCreatedKeyChilds, std::vector<int>{3});
    EXPECT_EQ(group->GetKeyOfKeyChild(keyChild), 3);

    group->RemoveKeyChild(3, view);
    EXPECT_EQ(group->GetCreatedKeyChild(3), nullptr);
    EXPECT_EQ(member->parentTarget(), Target(group, 3));
    EXPECT_EQ(group->childsOfKey[3].size(), 1u);
    // Removal switches the key child's scene object off without asking for its destruction, and
    // its member goes back to the parked list.
    EXPECT_FALSE(keyChild->sceneObject().activeSelf());
    EXPECT_FALSE(keyChild->sceneObject().destroyRequested());
    EXPECT_TRUE(group->keysWithCreatedKeyChilds.empty());

    group->RemoveKeyChild(3, view);  // nothing to remove
    EXPECT_EQ(group->childsOfKey[3].size(), 1u);
}

TEST_F(ElementGroupKeys, MissingKeyChildIsLoggedAndRecordsNothing)
{
    group->makeNone = true;
    EXPECT_EQ(group->GetOrCreateKeyChild(3, view, nullptr), nullptr);
    // The whole log is compared, so an extra message would fail the test as well as a missing one.
    EXPECT_EQ(logs, std::vector<std::string>{"key child is null after creating - missing override?"});
    EXPECT_TRUE(group->keyChilds.empty());
    EXPECT_TRUE(group->keysWithCreatedKeyChilds.empty());
    EXPECT_EQ(group->childsOfKey[3].size(), 1u);
    EXPECT_EQ(member->parentTarget(), Target(group, 3));
    // A walk reaching the key goes no further and does not fail.
    view->target().focus().SetElement(member);
    EXPECT_EQ(Walk(), std::vector<std::string>{"member"});
}

TEST_F(ElementGroupKeys, KeyAnswersWithoutAKeyChild)
{
    EXPECT_EQ(group->GetKeyChildID(7), "gID_7");
    EXPECT_EQ(group->GetKeyChildName(7), "");
    // The outputs start at non-default values, so the checks prove that the call overwrites them
    // for a key with no child.
    Vector3 v(1, 1, 1);
    int space = 5;
    group->GetKeyChildPosition(7, v, space);
    EXPECT_EQ(v, Vector3::zero);
    EXPECT_EQ(space, 0);
    EXPECT_EQ(group->GetKeyChildRotation(7, 0.0), Quaternion::identity);
    MDist far;
    group->GetKeyChildViewDistanceMax(7, far);
    EXPECT_FLOAT_EQ(far.size(), 0.0f);
}

TEST_F(ElementGroupKeys, WalkFromAParkedMemberMakesTheKeyChildAndReachesTheRoot)
{
    view->target().focus().SetElement(member);
    const std::vector<std::string> ids = Walk();
    EXPECT_EQ(ids, (std::vector<std::string>{"member", "gID_3", "g", "root"}));
    EXPECT_NE(group->GetCreatedKeyChild(3), nullptr);
}

TEST_F(ElementGroupKeys, GroupKeyFocusIsReplacedByItsKeyChild)
{
    view->target().focus().SetElement(group, 3);
    Walk();
    Element* keyChild = group->GetCreatedKeyChild(3);
    ASSERT_NE(keyChild, nullptr);
    // The walk rewrites the focus itself: (group, 3) goes in, and the key child's own target is
    // there afterwards.
    EXPECT_EQ(view->target().focus(), keyChild->selfTarget());
    EXPECT_EQ(view->elements.front(), keyChild);
}

TEST_F(ElementGroupKeys, SelectionKeyRemembersTheLastKeySelected)
{
    PointerEvents* pointer = scene_.CreateObject("pointer")->AddComponent<PointerEvents>();
    view->pointerEvents = pointer;
    view->target().focus().SetElement(root);
    // The steps run in order on the same group. Selecting the member sets both values to 3, an
    // empty selection clears selKey but keeps 3 as the last key, and selecting the root, outside
    // the key, resets both to -1.
    struct Step {
        Target selection;
        int selKey;
        int selKeyLast;
    } steps[] = {
        {Target(member), 3, 3},
        {Target(), -1, 3},
        {Target(root), -1, -1},
    };
    for (const Step& s : steps) {
        pointer->elementSel = s.selection;
        Walk();
        EXPECT_EQ(group->selKey, s.selKey);
        EXPECT_EQ(group->selKeyLast, s.selKeyLast);
    }
}

TEST_F(ElementGroupKeys, DeepChildsListParkedMembersAfterTheChildren)
{
    Make("under", group);
    Make("sub", member);
    std::vector<std::string> ids;
    for (Element* e : group->GetDeepChilds()) ids.push_back(e->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"under", "member", "sub"}));
    group->GetOrCreateKeyChild(3, view, nullptr);
    ids.clear();
    for (Element* e : group->GetDeepChilds()) ids.push_back(e->id);
    // Once the key child exists it is listed among the group's children, and the member follows
    // beneath it instead of from the parked list, so it still appears once.
    EXPECT_EQ(ids, (std::vector<std::string>{"under", "gID_3", "member", "sub"}));
}

TEST_F(ElementGroupKeys, CallersAndHierarchyQueries)
{
    int a = 0;
    // A null caller is not recorded, and adding the same caller twice keeps one entry.
    group->AddKeyChildCaller(3, nullptr);
    EXPECT_FALSE(group->HasKeyChildCaller(3));
    group->AddKeyChildCaller(3, &a);
    group->AddKeyChildCaller(3, &a);
    EXPECT_EQ(group->keyChildsCallers[3].size(), 1u);
    group->RemoveKeyChildCaller(&a);
    EXPECT_FALSE(group->HasKeyChildCaller(3));

    // Key membership must hold both for the parked target and, below, when the path runs through
    // the key child.
    EXPECT_TRUE(group->IsGroupKeyInTargetHierarchy(3, &member->selfTarget()));
    EXPECT_FALSE(group->IsGroupKeyInTargetHierarchy(4, &member->selfTarget()));
    Element* keyChild = group->GetOrCreateKeyChild(3, view, nullptr);
    EXPECT_TRUE(group->IsGroupKeyInTargetHierarchy(3, &member->selfTarget()));
    EXPECT_EQ(group->GetKeyOfKeyChildFromHierarchy(&member->selfTarget()), 3);
    // A key child is written as its group and key rather than by its own id.
    EXPECT_EQ(Target(keyChild).SerializeString(), "group|g|3-->element|g-->element|root");
}

TEST_F(ElementGroupKeys, SearchThroughKeysMatchesTheWalk)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    MSpace position;
    Quaternion rotation = Quaternion::identity;
    // From the parked member up through the key and the group to the root.
    ASSERT_TRUE(member->FindRelativePositionAndRotationOfElement(root->selfTarget(), position, rotation, nullptr, nan));
    // Member to root adds the offsets on the way up: (1, 0, 0) plus (0, 0, 4). Searching downwards
    // gives the opposite sign, hence -4 for the key.
    EXPECT_NEAR(position.vector().x, 1.0f, 1e-5f);
    EXPECT_NEAR(position.vector().z, 4.0f, 1e-5f);
    // From the root down to the key, found without a key child.
    MSpace toKey;
    root->selfTarget().FindRelativePositionAndRotation(Target(group, 3), toKey, nan);
    EXPECT_NEAR(toKey.vector().z, -4.0f, 1e-5f);
    // The search must not create the key child as a side effect; this has to be checked before the
    // walk below, which does create it.
    EXPECT_EQ(group->GetCreatedKeyChild(3), nullptr);
    // From the root to the member: the walk from the member gives the same offset.
    MSpace toMember;
    root->selfTarget().FindRelativePositionAndRotation(member->selfTarget(), toMember, nan);
    view->target().focus().SetElement(member);
    Walk();
    // View positions fall by a child's offset at each level, so root minus member is (1, 0, 4),
    // the negative of the searched offset.
    const Vector3 walked = root->viewPosition().vector() - member->viewPosition().vector();
    EXPECT_NEAR(toMember.vector().x, -walked.x, 1e-5f);
    EXPECT_NEAR(toMember.vector().z, -walked.z, 1e-5f);
}

TEST_F(ElementGroupKeys, SearchToItselfAndToAnotherTree)
{
    Element* other = Make("other");
    root->SetRotation(Quaternion::Euler(0, 30, 0));
    MSpace position;
    position.SetVector(9, 9, 9);
    Quaternion rotation = Quaternion::identity;
    ASSERT_TRUE(root->FindRelativePositionAndRotationOfElement(root->selfTarget(), position, rotation, nullptr, 0.0));
    EXPECT_EQ(position.vector(), Vector3::zero);
    // A search to the element itself gives a zero offset but the element's own rotation, not
    // identity.
    EXPECT_EQ(rotation, root->rotation());

    // Both outputs are reset to known values so that the failed search can be seen to leave them
    // untouched.
    position.SetVector(9, 9, 9);
    rotation = Quaternion::identity;
    EXPECT_FALSE(root->FindRelativePositionAndRotationOfElement(other->selfTarget(), position, rotation, nullptr, 0.0));
    EXPECT_EQ(position.vector(), Vector3(9, 9, 9));
    EXPECT_EQ(rotation, Quaternion::identity);
}

}  // namespace
}  // namespace Caelix::Tests
