// Label placement, constant screen size, the crowding rule and the family
// bookkeeping of the on-screen labels.

#include "view_addons/topics/ElementTopicsGeneric.h"
#include "view_addons/topics/StarTopics.h"
#include "view_addons/tests/ScreenTopicsTestKit.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Caelix::ViewAddons::Tests {

using namespace ScreenTopics;

// A family whose labels are placed by hand, run through the shared pass.
class HandTopics : public ElementTopicsGeneric<StarTopic, int> {
public:
    // Runs the shared pass and nothing else, so the target a test writes into a label stays as
    // written until the test changes it.
    void UpdateTopics() override { UpdateTopicsBase(); }
};

// Adds one hand-placed family to the base fixture. It is created fresh for each test, so ids,
// pooled labels and the crowding flag don't carry over between tests.
class ScreenTopicsFamily : public LabelsTest {
protected:
    void SetUp() override
    {
        // Must come first: the base creates the view that is handed to the addon below.
        LabelsTest::SetUp();
        // HandTopics exists only in this test, so the base kit's registrations don't cover it; it
        // is registered before the AddComponent call that creates it.
        host.registry().Register<HandTopics>("Caelix.Tests.HandTopics");
        addon = Plat::SceneObject::Create("Labels")->AddComponent<ScreenTopicsAddon>();
        family = Plat::SceneObject::Create("Family")->AddComponent<HandTopics>();
        family->protoform = Template<StarTopic>("StarTemplate");
        family->poolType = HandTopics::PoolType::Local;
        addon->view = view;
        family->Init(*addon);
    }
    // Creates the label under a new id and derives targetDistance from the position once. A test
    // that later writes targetPosition directly leaves targetDistance as it was, so the tests
    // below move targets only along a circle of the same distance.
    StarTopic* Label(int id, const Plat::Vector3& p, ElementTopic::Align align = ElementTopic::Align::Center)
    {
        StarTopic* t = family->CreateTopicID(id);
        t->targetPosition = p;
        t->targetDistance = p.magnitude();
        t->align = align;
        return t;
    }
    // A point at `degrees` from the view axis (about the y axis), at depth z.
    static Plat::Vector3 At(float degrees, float distance)
    {
        // The result lies at `distance` from the origin, so its z is the cosine share of that:
        // At(15, 50) has z of about 48.3. This matters because the crowding rule compares z.
        const float r = degrees * 3.14159265f / 180.0f;
        return {std::sin(r) * distance, 0.0f, std::cos(r) * distance};
    }
    ScreenTopicsAddon* addon = nullptr;
    HandTopics* family = nullptr;
};

TEST_F(ScreenTopicsFamily, LabelsKeepScreenSizeAndSitAboveBelowOrOnTarget)
{
    const float tan = view->camera().tan;
    struct Case {
        ElementTopic::Align align;
        float distance;
        float offsetSign;
        float pivotY;
    };
    // The pivot is the edge facing the target: a label above it rests on its bottom edge (0), one
    // below hangs from its top edge (1). The row at 1000 checks that the offset grows with
    // distance.
    const Case cases[] = {{ElementTopic::Align::Center, 10.0f, 0.0f, 0.5f},
                          {ElementTopic::Align::Top, 10.0f, 1.0f, 0.0f},
                          {ElementTopic::Align::Bottom, 10.0f, -1.0f, 1.0f},
                          {ElementTopic::Align::Top, 1000.0f, 1.0f, 0.0f}};
    int id = 0;
    for (const Case& c : cases) {
        StarTopic* t = Label(id++, {0.0f, 0.0f, c.distance}, c.align);
        t->baseScale = 0.02f;
        t->UpdatePositionAndScaleFromTarget();
        // The offset is a share of half the view height at that distance. With tan at about 0.577
        // it is 0.05 * 0.577 * 10 = 0.29 at distance 10, and 28.9 at 1000.
        const float offset = view->hitScreenPercent * tan * c.distance;
        const Plat::Vector3 p = t->transform().localPosition();
        // The tolerance grows with the distance, as float rounding does.
        EXPECT_NEAR(p.y, c.offsetSign * offset, 1e-4f * c.distance);
        // One unit of text covers baseScale of the screen height at any depth.
        const float screenShare = t->transform().localScale().x / (2.0f * tan * p.z);
        EXPECT_NEAR(screenShare, 0.02f, 1e-5f);
        // An assert rather than an expect, because the next line dereferences the text.
        ASSERT_NE(t->text(), nullptr);
        EXPECT_EQ(t->text()->pivot().y, c.pivotY);
    }
}

TEST_F(ScreenTopicsFamily, ResolvedTargetPutsLabelAtItsRim)
{
    // At distance 100 the hit radius is about 2.9 and five target radii are 50, so both conditions
    // for using the target's own radius hold and the offset is 10.
    StarTopic* resolved = Label(1, {0, 0, 100}, ElementTopic::Align::Top);
    resolved->targetRadius = 10.0f;  // larger than the hit radius, 10x nearer than 5 radii
    resolved->UpdatePositionAndScaleFromTarget();
    EXPECT_NEAR(resolved->transform().localPosition().y, 10.0f, 1e-4f);
    StarTopic* tooNear = Label(2, {0, 0, 40}, ElementTopic::Align::Top);
    tooNear->targetRadius = 10.0f;  // 40 is not more than 5 radii
    tooNear->UpdatePositionAndScaleFromTarget();
    // With 40 below the 50 needed, the offset falls back to the hit radius, about 1.15 here.
    EXPECT_NEAR(tooNear->transform().localPosition().y, view->hitScreenPercent * view->camera().tan * 40.0f, 1e-4f);
}

TEST_F(ScreenTopicsFamily, OffScreenLabelsHideAndOverlapIsFreeWithoutCrowdingRule)
{
    // The first two labels are only 1 degree apart, which would clash at this field of view; both
    // stay because hideCloseTopics is not switched on.
    StarTopic* a = Label(1, At(0.0f, 10.0f));
    StarTopic* b = Label(2, At(1.0f, 12.0f));
    StarTopic* behind = Label(3, {0.0f, 0.0f, -5.0f});
    // A NaN coordinate has to end up hidden, like a point behind the camera.
    StarTopic* nan = Label(4, {NAN, 0.0f, 5.0f});
    family->UpdateTopics();
    EXPECT_TRUE(a->sceneObject().activeSelf());
    EXPECT_TRUE(b->sceneObject().activeSelf());
    EXPECT_FALSE(behind->sceneObject().activeSelf());
    EXPECT_FALSE(nan->sceneObject().activeSelf());
}

TEST_F(ScreenTopicsFamily, CrowdingHidesTheFartherLabelAndKeepsEqualDepths)
{
    family->hideCloseTopics = true;
    // The clash angle is 6 degrees here. The label at 2 degrees hides the one at 0; the one at -5
    // is then 7 degrees from the nearest label still shown, so it stays although it is the
    // farthest of the three.
    StarTopic* far = Label(1, At(0.0f, 20.0f));
    StarTopic* nearer = Label(2, At(2.0f, 10.0f));     // later and nearer: hides the first
    StarTopic* farLater = Label(3, At(-5.0f, 30.0f));  // clashes only with the first, inactive by then
    StarTopic* apart = Label(4, At(15.0f, 50.0f));
    family->UpdateTopics();
    EXPECT_FALSE(far->sceneObject().activeSelf());
    EXPECT_TRUE(nearer->sceneObject().activeSelf());
    EXPECT_TRUE(farLater->sceneObject().activeSelf());
    EXPECT_TRUE(apart->sceneObject().activeSelf());

    family->ClearItems();
    // The two points are about 1.1 degrees apart, well inside the clash angle, but their z is
    // exactly equal, so neither counts as farther and neither is hidden.
    const Plat::Vector3 p1{-0.1f, 0.0f, 10.0f}, p2{0.1f, 0.0f, 10.0f};
    StarTopic* e1 = Label(5, p1);
    StarTopic* e2 = Label(6, p2);
    family->UpdateTopics();
    EXPECT_TRUE(e1->sceneObject().activeSelf());
    EXPECT_TRUE(e2->sceneObject().activeSelf());
}

TEST_F(ScreenTopicsFamily, ClashAngleFollowsFieldOfView)
{
    family->hideCloseTopics = true;
    struct Case {
        float fov;
        float angle;
        bool clash;
    };
    // The clash angle is a tenth of the field of view: 6, 3 and 9 degrees. Each pair of rows lies
    // half a degree to either side of it.
    const Case cases[] = {{60.0f, 5.5f, true},  {60.0f, 6.5f, false}, {30.0f, 2.5f, true},
                          {30.0f, 3.5f, false}, {90.0f, 8.5f, true},  {90.0f, 9.5f, false}};
    for (const Case& c : cases) {
        view->camera().SetFOVAndCenterPoint(c.fov, Plat::Vector2{0.0f, 0.0f});
        // Frees ids 1 and 2 so that each round can create them again.
        family->ClearItems();
        StarTopic* first = Label(1, At(0.0f, 20.0f));
        // The second label is the nearer one, so a clash shows up as the first being hidden.
        Label(2, At(c.angle, 10.0f));
        family->UpdateTopics();
        EXPECT_EQ(first->sceneObject().activeSelf(), !c.clash) << "fov " << c.fov << " angle " << c.angle;
    }
}

TEST_F(ScreenTopicsFamily, CrowdingOfManyLabelsMatchesComparingEveryEarlierPair)
{
    // Labels scattered over the view (some off screen, many at equal
    // depths) and pairs set a hair inside and outside the clash angle. The
    // pass must hide exactly what comparing each label with every earlier
    // label still shown gives.
    family->hideCloseTopics = true;
    for (float fov : {60.0f, 20.0f, 120.0f}) {
        view->camera().SetFOVAndCenterPoint(fov, Plat::Vector2{0.0f, 0.0f});
        const float clash = fov * 6.0f / 60.0f;
        family->ClearItems();
        // Restarting from a fixed seed gives the same number sequence for each field of view and
        // each run, so a failing label index can be reproduced.
        std::uint32_t seed = 12345;
        auto next = [&seed](float lo, float hi) {
            // Unsigned overflow wraps by definition. The shift keeps 24 bits, which a float holds
            // exactly, and dividing by 2^24 gives a fraction from 0 up to but not including 1.
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
        };
        std::vector<StarTopic*> labels;
        for (int id = 0; id < 600; ++id) {
            // Rounding down to whole numbers from 5 to 24 makes ties in depth common among 600
            // labels.
            const float depth = std::floor(next(5.0f, 25.0f));
            Plat::Vector3 p;
            // The first such id is 6, so labels.back() is valid. Ids 6, 20, 34 are even and fall
            // just inside the angle; 13, 27, 41 fall just outside.
            if (id % 7 == 6) {
                // Beside the label before, just under or over the clash angle.
                const float r = (clash + (id % 2 ? 1e-4f : -1e-4f)) * 3.14159265f / 180.0f;
                const Plat::Vector3 q = labels.back()->targetPosition.normalized();
                // A unit vector at right angles to q, so the sum below is q turned by exactly r.
                // The label before has a positive z, so q is never parallel to up and the cross
                // product is not zero.
                const Plat::Vector3 side = Plat::Vector3::Cross(q, Plat::Vector3::up).normalized();
                p = (q * std::cos(r) + side * std::sin(r)) * depth;
            } else {
                const float x = next(-0.8f, 0.8f) * fov, y = next(-0.6f, 0.6f) * fov;
                // The vector has z of 1 before scaling, so depth becomes the exact z and equal
                // depths compare as equal.
                p = Plat::Vector3{std::tan(x * 0.0087266f), std::tan(y * 0.0087266f), 1.0f} * depth;
            }
            labels.push_back(Label(id, p));
        }
        family->UpdateTopics();

        std::vector<char> shown(labels.size(), 0);
        int hidden = 0, kept = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // Off-screen labels keep shown at 0, so they neither hide others nor get compared.
            if (!view->camera().CheckOnScreen(labels[i]->targetPosition)) continue;
            const Plat::Vector3 wi = labels[i]->transform().position();
            bool visible = true;
            // The loop does not stop once label i has lost: it can still hide farther ones. With z
            // of 5, 20 and then 10, all clashing, the last loses to the first and still hides the
            // second.
            for (std::size_t k = 0; k < i; ++k) {
                if (!shown[k]) continue;
                const Plat::Vector3 wk = labels[k]->transform().position();
                // Written as a negated less-than, so an angle exactly at the limit, or NaN, is no
                // clash.
                if (!(Plat::Vector3::Angle(wi, wk) < clash)) continue;
                if (wi.z < wk.z) shown[k] = 0;
                if (wi.z > wk.z) visible = false;
            }
            shown[i] = visible ? 1 : 0;
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i]->sceneObject().activeSelf(), shown[i] != 0) << "fov " << fov << " label " << i;
            (shown[i] ? kept : hidden)++;
        }
        // These bounds make sure both outcomes really occur, since the comparison would also pass
        // on a scene without clashes. Off-screen labels count as hidden.
        EXPECT_GT(kept, 20) << fov;
        EXPECT_GT(hidden, 100) << fov;
    }
}

TEST_F(ScreenTopicsFamily, LosingLabelReturnsWhenClashEnds)
{
    family->hideCloseTopics = true;
    StarTopic* first = Label(1, At(0.0f, 20.0f));
    StarTopic* second = Label(2, At(1.0f, 10.0f));
    family->UpdateTopics();
    EXPECT_FALSE(first->sceneObject().activeSelf());
    // Same distance of 10, new direction. The first label now has no clashing neighbour, so its
    // earlier loss must not stick.
    second->targetPosition = At(30.0f, 10.0f);
    family->UpdateTopics();
    EXPECT_TRUE(first->sceneObject().activeSelf());
}

// A label the pass knows is written only where its placement changed; one
// handed out by GetTopicID (the selection box moves and shows its own) is
// put back in full every pass, even when nothing else changed.
TEST_F(ScreenTopicsFamily, HandedOutLabelIsPlacedAnewEveryPass)
{
    family->hideCloseTopics = true;
    // Kept and moved are 40 degrees apart, so crowding plays no part in what follows.
    StarTopic* kept = Label(1, At(-20.0f, 10.0f), ElementTopic::Align::Bottom);
    StarTopic* moved = Label(2, At(20.0f, 10.0f), ElementTopic::Align::Top);
    Label(3, At(40.0f, 10.0f));  // off screen
    family->UpdateTopics();
    family->UpdateTopics();
    const Plat::Vector3 keptAt = kept->transform().localPosition();
    const Plat::Vector3 movedAt = moved->transform().localPosition();
    const Plat::Vector3 movedScale = moved->transform().localScale();
    ASSERT_TRUE(moved->sceneObject().activeSelf());
    ASSERT_FALSE(family->items[2]->sceneObject().activeSelf());

    // This call is what marks label 2 as handed out; label 1 is never fetched this way and serves
    // as the contrast.
    StarTopic* out = family->GetTopicID(2);
    ASSERT_EQ(out, moved);
    for (int pass = 0; pass < 3; ++pass) {
        // Each round disturbs the label again, so being restored once is not enough.
        out->sceneObject().SetActive(false);
        out->transform().localPosition(movedAt * 1.5f);
        out->transform().localScale(movedScale * 2.0f);
        out->sceneObject().layer(9);
        family->UpdateTopics();
        EXPECT_TRUE(out->sceneObject().activeSelf()) << pass;
        EXPECT_EQ(out->transform().localPosition(), movedAt) << pass;
        EXPECT_EQ(out->transform().localScale(), movedScale) << pass;
        EXPECT_EQ(kept->transform().localPosition(), keptAt) << pass;
    }
    // A target that moves moves its label, handed out or not.
    kept->targetPosition = At(-10.0f, 10.0f);
    family->UpdateTopics();
    EXPECT_NE(kept->transform().localPosition(), keptAt);
    // Placing the label directly gives the reference position that the next pass must leave
    // unchanged.
    kept->UpdatePositionAndScaleFromTarget();
    const Plat::Vector3 placed = kept->transform().localPosition();
    family->UpdateTopics();
    EXPECT_EQ(kept->transform().localPosition(), placed);
}

TEST_F(ScreenTopicsFamily, IdsAndLabelsChangeTogetherAndPoolIsReused)
{
    StarTopic* a = Label(7, At(0, 10));
    Label(8, At(10, 10));
    EXPECT_EQ(a->sceneObject().name, "Topic_7");
    EXPECT_EQ(family->GetOrCreateTopicID(7), a);
    family->ClearTopicID(7);
    // Removing id 7 must shorten both lists together, since an id and its label share an index.
    ASSERT_EQ(family->topicIDs, std::vector<int>{8});
    EXPECT_EQ(family->items.size(), 1u);
    EXPECT_FALSE(a->sceneObject().activeSelf());
    StarTopic* reused = family->CreateTopicID(9);
    // A cleared label is deactivated and kept for reuse, so an old pointer to it now refers to the
    // label with id 9.
    EXPECT_EQ(reused, a);
    family->AllocItemsCount(10);
    EXPECT_TRUE(logs.Contains("alloc items for ElementTopics is not allowed"));
    // The refused call leaves the two labels, ids 8 and 9, in place.
    EXPECT_EQ(family->items.size(), 2u);
    family->ClearItems();
    EXPECT_TRUE(family->topicIDs.empty());
    EXPECT_TRUE(family->items.empty());
}

TEST_F(ScreenTopicsFamily, ScaledContainerGivesSameScreenSize)
{
    StarTopic* plain = Label(1, {0, 0, 10});
    family->UpdateTopics();
    const float plainShare =
        plain->transform().lossyScale().x / (2.0f * view->camera().tan * plain->transform().position().z);
    family->ClearItems();
    family->transform().localScale({2, 2, 2});
    // Local depth 5 in a container scaled by 2 is world depth 10, the same as the plain label.
    // World scale doubles as well, so the share of the screen comes out equal.
    StarTopic* scaled = Label(2, {0, 0, 5});
    family->UpdateTopics();
    const float scaledShare =
        scaled->transform().lossyScale().x / (2.0f * view->camera().tan * scaled->transform().position().z);
    EXPECT_NEAR(plainShare, scaledShare, 1e-6f);
    // No baseScale is set here, so the share must be the view's textDPIScreenScale, 0.03 from the
    // fixture.
    EXPECT_NEAR(plainShare, view->textDPIScreenScale, 1e-6f);
}

TEST_F(ScreenTopicsFamily, OutsideNamesNeverBecomeMarkup)
{
    StarTopic* t = Label(1, {0, 0, 10});
    t->SetPlainText("<b>Vega</b>");
    // The tag must not survive in a form the text component could read, while the name itself must
    // stay readable.
    EXPECT_EQ(t->text()->text().find("<b>"), std::string::npos);
    EXPECT_NE(t->text()->text().find("Vega"), std::string::npos);
    // Text without markup passes through unchanged.
    EXPECT_EQ(ElementTopic::EscapeRichText("M 31"), "M 31");
}

}  // namespace Caelix::ViewAddons::Tests
