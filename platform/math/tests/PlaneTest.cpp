/*
 * Checks Plane, Ray and Bounds, which work together in the ray tests. A plane holds a unit normal
 * and a distance, a ray holds a unit direction, and so the distances reported by Raycast and
 * IntersectRay are true lengths that can go straight into GetPoint. Bounds is built from a centre
 * and a full size but stores half sizes. Hit and miss rows also fix what the output distance holds
 * when the answer is false.
 */
#include "platform/math/Plane.h"

#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/tests/TestHelpers.h"

namespace Plat {
namespace {

TEST(Plane, ThreePointsGiveNormalFromCrossProduct)
{
    // Clockwise seen from above in left-handed space: normal up.
    Plane p({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
    // The normal is cross(b - a, c - a): (0, 0, 1) x (1, 0, 0) = (0, 1, 0). Swapping the last two
    // points, as below, turns it over.
    EXPECT_TRUE(Near(p.normal, Vector3::up));
    // distance is the d in dot(normal, p) + d = 0, so an upward plane at y = 2 stores -2.
    EXPECT_NEAR(p.distance, -2.0f, 1e-6f);
    Plane q({0, 2, 0}, {1, 2, 0}, {0, 2, 1});
    EXPECT_TRUE(Near(q.normal, Vector3::down));
    // Collinear points leave a zero normal.
    Plane line({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    // The edges are parallel and their cross product is zero; the exact check rules out NaN from
    // normalising it.
    EXPECT_TRUE(Near(line.normal, Vector3::zero, 0.0f));
}

TEST(Plane, SignedDistanceSidesAndClosestPoint)
{
    // The normal is given with length 5 and must be normalised, or the distances below would come
    // out five times too large.
    Plane p(Vector3{0, 5, 0}, Vector3{0, 1, 0});  // y = 1, normal up
    EXPECT_TRUE(Near(p.normal, Vector3::up));
    EXPECT_NEAR(p.GetDistanceToPoint({3, 4, -2}), 3.0f, 1e-6f);
    EXPECT_NEAR(p.GetDistanceToPoint({3, -1, -2}), -2.0f, 1e-6f);
    EXPECT_TRUE(p.GetSide({0, 2, 0}));
    EXPECT_FALSE(p.GetSide({0, 1, 0}));
    EXPECT_TRUE(p.SameSide({0, 2, 0}, {9, 3, 9}));
    // A point on the plane is not on the positive side, so it groups with points behind the plane.
    EXPECT_TRUE(p.SameSide({0, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(p.SameSide({0, 2, 0}, {0, 0, 0}));
    EXPECT_TRUE(Near(p.ClosestPointOnPlane({3, 7, -2}), {3, 1, -2}));
    // flipped returns a new plane and leaves p alone, while Flip changes p in place; the last
    // check would see an upward normal if both had turned p.
    Plane f = p.flipped();
    EXPECT_NEAR(f.GetDistanceToPoint({3, 4, -2}), -3.0f, 1e-6f);
    p.Flip();
    EXPECT_TRUE(Near(p.normal, Vector3::down));
}

TEST(Plane, RaycastHitParallelAndBehind)
{
    Plane p(Vector3::up, Vector3{0, 1, 0});
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // A hit needs a distance above 0. When the plane lies behind, the result is false but enter
    // still holds the signed distance, here -4; a parallel ray gives 0, even when it runs inside
    // the plane.
    const Case cases[] = {
        {Ray({0, 5, 0}, Vector3::down), true, 4.0f},
        {Ray({0, 5, 0}, {0, -2, 0}), true, 4.0f},    // direction normalised
        {Ray({0, -3, 0}, Vector3::up), true, 4.0f},  // from the back side
        {Ray({0, 5, 0}, Vector3::right), false, 0.0f},
        {Ray({0, 1, 0}, Vector3::right), false, 0.0f},
        {Ray({0, 5, 0}, Vector3::up), false, -4.0f},
        {Ray({0, 1, 0}, Vector3::up), false, 0.0f},
    };
    for (const Case& c : cases) {
        // Starting from 99 exposes a Raycast that leaves enter unset on a miss.
        float enter = 99.0f;
        EXPECT_EQ(p.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
    }
    float enter = 0;
    // The direction is normalised, so enter is 2 * sqrt(2), about 2.83, and not 2.
    Ray slanted({0, 3, 0}, {1, -1, 0});
    ASSERT_TRUE(p.Raycast(slanted, enter));
    EXPECT_TRUE(Near(slanted.GetPoint(enter), {2, 1, 0}, 1e-5f));
}

TEST(Ray, DirectionIsNormalised)
{
    Ray r({1, 2, 3}, {0, 0, 10});
    EXPECT_TRUE(Near(r.direction(), Vector3::forward));
    EXPECT_TRUE(Near(r.GetPoint(2), {1, 2, 5}));
    r.direction({0, 0, 0});
    // A zero direction stays zero instead of becoming NaN.
    EXPECT_TRUE(Near(r.direction(), Vector3::zero, 0.0f));
}

TEST(Bounds, MinMaxEncapsulateAndContains)
{
    // The second argument is the full size: 2, 4, 6 gives extents 1, 2, 3 and a minimum of 1 - 1,
    // 1 - 2, 1 - 3.
    Bounds b({1, 1, 1}, {2, 4, 6});
    EXPECT_TRUE(Near(b.extents, {1, 2, 3}, 0.0f));
    EXPECT_TRUE(Near(b.min(), {0, -1, -2}, 0.0f));
    EXPECT_TRUE(Near(b.max(), {2, 3, 4}, 0.0f));
    EXPECT_TRUE(b.Contains({2, 3, 4}));
    EXPECT_FALSE(b.Contains({2.01f, 0, 0}));
    b.Encapsulate(Vector3{5, 0, 0});
    EXPECT_TRUE(Near(b.max(), {5, 3, 4}));
    EXPECT_TRUE(Near(b.min(), {0, -1, -2}));
    // This box reaches from -10.5 to -9.5 in y and from -0.5 to 0.5 in x, so it pulls both
    // minimums outwards.
    b.Encapsulate(Bounds({0, -10, 0}, {1, 1, 1}));
    EXPECT_NEAR(b.min().y, -10.5f, 1e-6f);
    EXPECT_NEAR(b.min().x, -0.5f, 1e-6f);
    // Expand adds to the full size, so each face moves by half: min x goes from -0.5 to -1.5 and
    // max x from 5 to 6.
    b.Expand(2);
    EXPECT_NEAR(b.min().x, -1.5f, 1e-6f);
    EXPECT_NEAR(b.max().x, 6.0f, 1e-6f);
    Bounds s;
    s.SetMinMax({1, 1, 1}, {3, 3, 3});
    EXPECT_TRUE(Near(s.center, {2, 2, 2}, 0.0f));
    EXPECT_TRUE(Near(s.size(), {2, 2, 2}, 0.0f));
}

TEST(Bounds, IntersectsAndSqrDistance)
{
    Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(a.Intersects(Bounds({1.5f, 0, 0}, {1, 1, 1})));
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(a.Intersects(Bounds({3, 0, 0}, {1, 1, 1})));
    EXPECT_EQ(a.SqrDistance({0.5f, 0.5f, 0.5f}), 0.0f);
    // The faces are at 1, so the point is 3 off in x, 4 off in y and level with the face in z.
    EXPECT_NEAR(a.SqrDistance({4, 5, 1}), 9.0f + 16.0f, 1e-5f);
    EXPECT_TRUE(Near(a.ClosestPoint({4, 0.5f, -7}), {1, 0.5f, -1}, 0.0f));
}

TEST(Bounds, IntersectRay)
{
    Bounds b({0, 0, 10}, {2, 2, 2});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // The box spans z from 9 to 11. A ray from inside reports the entry face behind it as a
    // negative distance, and a miss reports 0, so the distance means nothing without the returned
    // flag. The diagonal ray covers 4 units in x and in z before entering, a length of 4 *
    // sqrt(2).
    const Case cases[] = {
        {Ray({0, 0, 0}, Vector3::forward), true, 9.0f},   {Ray({0, 0, 20}, Vector3::back), true, 9.0f},
        {Ray({0, 0, 10}, Vector3::forward), true, -1.0f},  // from inside
        {Ray({0, 0, 0}, Vector3::back), false, 0.0f},      // box behind
        {Ray({0, 5, 0}, Vector3::forward), false, 0.0f},   // parallel, outside the slab
        {Ray({1, 1, 0}, Vector3::forward), true, 9.0f},    // along an edge
        {Ray({-5, 0, 5}, {1, 0, 1}), true, 5.6568542f},   {Ray({0, 0, 0}, Vector3::zero), false, 0.0f},
    };
    for (const Case& c : cases) {
        float d = 99.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, d), c.hit) << c.ray.origin().x << " " << c.ray.origin().y;
        EXPECT_NEAR(d, c.distance, 1e-4f);
        // The overload without a distance must give the same answer.
        EXPECT_EQ(b.IntersectRay(c.ray), c.hit);
    }
}

}  // namespace
}  // namespace Plat
