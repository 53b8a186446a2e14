/*
 * Checks how a head's recorded positions become places for the body's segments. A path lists
 * points, newest first: UpdateListPositionHeader extends or slides its front, and DrawAllSnake
 * walks it from the head, rounds corners, spaces the segments and cuts off points the body no
 * longer reaches. The tests go from rounding and intersection through recording and single corners
 * to whole layouts. Two of them hold a trail that lives across frames against a new one and
 * against LayOutStepByStep.
 */
#include "snake/SnakeTrail.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
// Has to sit in Vec3's own namespace, where GoogleTest finds it by argument-dependent lookup when
// a failure prints a point.
void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace game {
namespace {

using engine::Vec3;
using Path = std::vector<Vec3>;
using ::testing::Each;
using ::testing::Pointwise;

constexpr float kTol = 1e-4f;

// Pointwise hands this a pair of actual and expected points. Each axis is compared on its own, and
// a NaN coordinate fails because no comparison with NaN is true.
MATCHER_P(PointNear, tol, "points within tolerance") {
    const Vec3 a = std::get<0>(arg);
    const Vec3 b = std::get<1>(arg);
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

// GetRoundFloat turns f into whole tenths: 0.25 gives 2.5 and goes to the even 2, while 0.75 gives
// 7.5 and goes to 8. Values outside int end at its limits, and NaN gives 0.
TEST(SnakeTrailRound, TiesGoToEvenAndLargeValuesSaturate) {
    struct Case {
        float f;
        int expected;
    };
    // Ties are the float product: 0.05f * 10 rounds to exactly 0.5f before the integer rounding.
    const Case cases[] = {
        {0.0f, 0},    {0.25f, 2},   {0.75f, 8},   {1.25f, 12},  {-0.25f, -2}, {-0.75f, -8},
        {0.05f, 0},   {1.04f, 10},  {1.06f, 11},  {-1.06f, -11}, {1e10f, std::numeric_limits<int>::max()},
        {-1e10f, std::numeric_limits<int>::min()}, {std::numeric_limits<float>::quiet_NaN(), 0},
        // Ties and whole values either side of 2^22 (the hex floats times 10 are exact), where the rounding
        // changes hands between sums with a whole-unit step and the library.
        {0.35f, 4}, {-0.35f, -4}, {0x1.99999p+18f, 4194302}, {0x1.999996p+18f, 4194304},
        {-0x1.999996p+18f, -4194304}, {0x1.99999ap+18f, 4194304}, {0x1.99999cp+18f, 4194304},
        {0x1.9999ap+18f, 4194305}, {-0x1.9999ap+18f, -4194305},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SnakeTrail::GetRoundFloat(c.f), c.expected) << "f = " << c.f;
    }
}

// A vertical line has no finite slope, so each side gets a case of its own. In the general case y
// = x meets y = 2 - x at (1, 1), and z is the 5 of p22.
TEST(SnakeTrailIntersection, HandlesVerticalLinesAndTakesZFromLastPoint) {
    struct Case {
        const char* name;
        Vec3 p11, p12, p21, p22;
        Vec3 expected;
    };
    const Case cases[] = {
        {"general", {0, 0, 0}, {1, 1, 0}, {0, 2, 0}, {2, 0, 5}, {1, 1, 5}},
        {"first vertical", {1, 0, 0}, {1, 5, 0}, {0, 0, 0}, {2, 2, 0}, {1, 1, 0}},
        {"second vertical", {0, 0, 0}, {2, 2, 0}, {1, -3, 0}, {1, 7, 3}, {1, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 got = SnakeTrail::FindIntersectionOf2Segment(c.p11, c.p12, c.p21, c.p22);
        EXPECT_THAT(Path{got}, Pointwise(PointNear(kTol), Path{c.expected}));
    }
}

// Columns and rows are compared in tenths: x = 0.04 rounds to 0, so the head still climbs and the
// stored x stays 0. On an insert the newest point is dropped if it lies within two spacings of the
// one behind it: (1, 1) is about 1.41 from the origin, under 2, and goes.
TEST(SnakeTrailRecord, AppliesTheFirstMatchingRule) {
    struct Case {
        const char* name;
        Path before;
        Vec3 head;
        bool isSpeedX;
        Path after;
    };
    // s = 1 throughout, so points closer than 2 are dropped on the next insert.
    const Case cases[] = {
        {"empty path takes the head", {}, {1, 2, 3}, false, {{1, 2, 3}}},
        {"single point gets a second", {{0, 0, 3}}, {0, 0.5f, 3}, false, {{0, 0.5f, 3}, {0, 0, 3}}},
        {"vertical run slides the newest point up, keeping its x",
         {{0, 5, 3}, {0, 0, 3}}, {0.04f, 6, 3}, false, {{0, 6, 3}, {0, 0, 3}}},
        {"vertical head off a slanted piece is inserted",
         {{1, 5, 3}, {0, 0, 3}}, {1, 6, 3}, false, {{1, 6, 3}, {1, 5, 3}, {0, 0, 3}}},
        {"horizontal run slides the newest point sideways, keeping its y",
         {{2, 3, 0}, {0, 3, 0}}, {2.5f, 3.04f, 0}, false, {{2.5f, 3, 0}, {0, 3, 0}}},
        {"horizontal turn back is inserted, a point exactly 2s away stays",
         {{2, 3, 0}, {0, 3, 0}}, {1.5f, 3, 0}, false, {{1.5f, 3, 0}, {2, 3, 0}, {0, 3, 0}}},
        {"point closer than 2s is removed on the next insert",
         {{1, 1, 0}, {0, 0, 0}}, {0, 5, 0}, false, {{0, 5, 0}, {0, 0, 0}}},
        {"slanted run after a vertical piece replaces the newest point",
         {{3, 8, 0}, {0, 5, 0}, {0, 0, 0}, {-4, -4, 0}}, {4, 9, 0}, true,
         {{4, 9, 0}, {0, 5, 0}, {0, 0, 0}, {-4, -4, 0}}},
        {"slanted run without sideways speed is inserted",
         {{3, 8, 0}, {0, 5, 0}, {0, 0, 0}, {-4, -4, 0}}, {4, 9, 0}, false,
         {{4, 9, 0}, {3, 8, 0}, {0, 5, 0}, {0, 0, 0}, {-4, -4, 0}}},
        {"slanted run needs four points", {{3, 8, 0}, {0, 5, 0}, {0, 0, 0}}, {4, 9, 0}, true,
         {{4, 9, 0}, {3, 8, 0}, {0, 5, 0}, {0, 0, 0}}},
        {"slanted run turning back is inserted",
         {{3, 8, 0}, {0, 5, 0}, {0, 0, 0}, {-4, -4, 0}}, {2, 12, 0}, true,
         {{2, 12, 0}, {3, 8, 0}, {0, 5, 0}, {0, 0, 0}, {-4, -4, 0}}},
        {"slanted run after a horizontal piece replaces the newest point",
         {{8, 3, 0}, {5, 0, 0}, {0, 0, 0}, {0, -5, 0}}, {9, 4, 0}, true,
         {{9, 4, 0}, {5, 0, 0}, {0, 0, 0}, {0, -5, 0}}},
    };
    const SnakeTrail trail(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path path = c.before;
        trail.UpdateListPositionHeader(path, c.head, c.isSpeedX);
        EXPECT_THAT(path, Pointwise(PointNear(kTol), c.after));
    }
}

// For the right angle, take the lines from (0, k) to (k + 1, 5) for k = 0 to 4; the curve joins
// the points where neighbours meet, so y = 5x and y = 1 + 2x give (1/3, 5/3). The 4.02 case counts
// as straight because its second slope, 2.02 / 2 = 1.01, is 1.0 in tenths.
TEST(SnakeTrailCurve, BuildsTheCornerPolyline) {
    struct Case {
        const char* name;
        Vec3 s, b, e;
        float m;
        Path expected;
    };
    // y_Offset = 1.
    const Case cases[] = {
        {"collinear slanted corner is straight", {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, std::sqrt(2.0f),
         {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}},
        {"collinear vertical corner is straight", {0, 0, 0}, {0, 2, 0}, {0, 4, 0}, 2.0f,
         {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}}},
        {"same slope at 0.1 resolution is straight", {0, 0, 0}, {2, 2, 0}, {4, 4.02f, 0}, 2.0f,
         {{0, 0, 0}, {2, 2, 0}, {4, 4.02f, 0}}},
        {"corner shorter than the spacing is cut by a midpoint", {0, 0, 0}, {0, 0.9f, 0}, {0.9f, 0.9f, 0}, 0.9f,
         {{0, 0, 0}, {0.45f, 0.45f, 0}, {0.9f, 0.9f, 0}}},
        {"sideways fifths under 0.1 read as vertical, so the corner is straight", {0, 0, 0}, {0, 0.4f, 0},
         {0.4f, 0.4f, 0}, 0.4f, {{0, 0, 0}, {0, 0.4f, 0}, {0.4f, 0.4f, 0}}},
        {"right angle is rounded by four tangent intersections", {0, 0, 0}, {0, 5, 0}, {5, 5, 0}, 5.0f,
         {{0, 0, 0}, {1.0f / 3, 5.0f / 3, 0}, {1, 3, 0}, {2, 4, 0}, {10.0f / 3, 14.0f / 3, 0}, {5, 5, 0}}},
    };
    const SnakeTrail trail(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path path;
        trail.InterpolateReal(c.s, c.b, c.e, c.m, path);
        EXPECT_THAT(path, Pointwise(PointNear(kTol), c.expected));
    }
}

// A slope of 5 / 0.5 = 10 against a leg with no finite slope must not pass for straight. Six
// points are the two ends, which must come through exactly, plus four intersections.
TEST(SnakeTrailCurve, VerticalLegAgainstASteepFiniteOneIsRounded) {
    const SnakeTrail trail(1.0f);
    Path path;
    trail.InterpolateReal({0, 0, 0}, {0, 5, 0}, {0.5f, 10, 0}, 5.0f, path);
    ASSERT_EQ(path.size(), 6u);
    EXPECT_EQ(path.front(), (Vec3{0, 0, 0}));
    EXPECT_EQ(path.back(), (Vec3{0.5f, 10, 0}));
}

// InterpolatePath takes in corner how much of a b the previous corner used, and gives back how
// much of b c this one uses. With 3 used of 10, 7 remain, more than half of the next piece's 4, so
// the leg is 2: straight from (0, 3) to (0, 8), then a curve ending at (2, 10).
TEST(SnakeTrailCurve, PathLegIsAtMostHalfTheNextPiece) {
    struct Case {
        const char* name;
        float corner;
        Vec3 a, b, c;
        float cornerAfter;
        Vec3 first, curveStart, last;
        std::size_t size;
    };
    const Case cases[] = {
        // r = 1 < h = 2: the curve starts at once and its leg is r.
        {"short first piece", 0.0f, {0, 0, 0}, {0, 1, 0}, {4, 1, 0}, 1.0f, {0, 0, 0}, {0, 0, 0}, {1, 1, 0}, 6},
        // r = 10 >= h = 2: a straight lead-in to 2 before the corner, curve to the midpoint of b c.
        {"long first piece", 0.0f, {0, 0, 0}, {0, 10, 0}, {4, 10, 0}, 2.0f, {0, 0, 0}, {0, 8, 0}, {2, 10, 0}, 7},
        // The previous corner covered 3 of a b.
        {"previous leg skipped", 3.0f, {0, 0, 0}, {0, 10, 0}, {4, 10, 0}, 2.0f, {0, 3, 0}, {0, 8, 0}, {2, 10, 0}, 7},
    };
    const SnakeTrail trail(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path path;
        float corner = c.corner;
        trail.InterpolatePath(c.a, c.b, c.c, corner, path);
        EXPECT_FLOAT_EQ(corner, c.cornerAfter);
        ASSERT_EQ(path.size(), c.size);
        // The curve is the last six points, so size - 6 is its first. The size is asserted
        // beforehand to keep these indexes inside the path.
        EXPECT_THAT((Path{path[0], path[c.size - 6], path.back()}),
                    Pointwise(PointNear(kTol), (Path{c.first, c.curveStart, c.last})));
    }
}

// A path of no points or one gives no direction to lay a body along, so the segments take the
// head's place and the path keeps its size.
TEST(SnakeTrailLayout, WithoutPathEverySegmentRestsOnTheHead) {
    const Vec3 head{1, 2, 3};
    for (const Path& start : {Path{}, Path{head}}) {
        SnakeTrail trail(0.5f);
        Path path = start;
        Path segments(5, Vec3{9, 9, 9});
        trail.DrawAllSnake(path, segments, head);
        EXPECT_THAT(segments, Each(head));
        EXPECT_EQ(path.size(), start.size());
    }
}

// The body's objects are not read before a layout: whatever the segments held, every one is placed.
TEST(SnakeTrailLayout, EverySegmentIsPlacedWhateverItHeld) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Path paths[] = {
        {{3, 4, 2}, {0, 0, 2}},
        {{0, 40, 0}, {0, 30, 0}, {10, 30, 0}, {10, 20, 0}, {0, 20, 0}, {0, 10, 0}},
        {{0, 3, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1.5f, 0}},
    };
    for (const Path& start : paths) {
        SnakeTrail trail(0.5f);
        Path path = start;
        // NaN spreads through arithmetic, so a segment skipped, or read before it is written,
        // would show. The longest path, 50 units, holds at most 100 segments at 0.5, so 120 also
        // covers the stacked rest.
        Path segments(120, Vec3{nan, nan, nan});
        trail.DrawAllSnake(path, segments, start.front());
        for (const Vec3& v : segments) ASSERT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
    }
}

TEST(SnakeTrailLayout, StraightClimbPlacesSegmentsEveryUnitAndStacksTheRest) {
    SnakeTrail trail(1.0f);
    const float z = -1.0f;
    Path path{{0, 0, z}};
    // The first update adds a second point and later ones slide it up. The separate call after the
    // loop ends at exactly 10, which steps of 0.12 miss: 83 of them give 9.96.
    for (int frame = 1; frame * 0.12f < 10.0f; ++frame) trail.UpdateListPositionHeader(path, {0, frame * 0.12f, z}, false);
    trail.UpdateListPositionHeader(path, {0, 10, z}, false);
    ASSERT_THAT(path, Pointwise(PointNear(0.0f), (Path{{0, 10, z}, {0, 0, z}})));

    Path segments(12);
    trail.DrawAllSnake(path, segments, {0, 10, z});
    Path expected;
    for (int y = 9; y >= 0; --y) expected.push_back({0, static_cast<float>(y), z});
    expected.push_back({0, 0, z});
    expected.push_back({0, 0, z});
    EXPECT_THAT(segments, Pointwise(PointNear(kTol), expected));
    EXPECT_EQ(path.size(), 2u);
}

TEST(SnakeTrailLayout, TwoPointPathIsOneStraightPiece) {
    SnakeTrail trail(0.5f);
    Path path{{3, 4, 2}, {0, 0, 2}};
    Path segments(14);
    trail.DrawAllSnake(path, segments, {3, 4, 2});
    Path expected;
    // A 3-4-5 triangle: the piece is 5 long, so ten segments fit at 0.5, each 0.3 back in x and
    // 0.4 in y. The other four rest on the end.
    for (int j = 1; j <= 10; ++j) expected.push_back({3 - 0.3f * j, 4 - 0.4f * j, 2});
    for (int j = 0; j < 4; ++j) expected.push_back({0, 0, 2});
    EXPECT_THAT(segments, Pointwise(PointNear(kTol), expected));
}

// Five pieces joined by four right angles, laid out with a spacing of 1. Each test gets its own
// copy, so it may move or trim the path.
class SnakeTrailZigzag : public ::testing::Test {
protected:
    // Pieces of 10 units, newest first.
    Path path{{0, 40, 0}, {0, 30, 0}, {10, 30, 0}, {10, 20, 0}, {0, 20, 0}, {0, 10, 0}};
    SnakeTrail trail{1.0f};
};

// Before each further corner the layout asks whether the body is already placed, and cuts there.
// With 16 segments the first corner's 12 are not enough, the second brings 20, and four points
// stay.
TEST_F(SnakeTrailZigzag, TrimsThePathToWhatTheBodyNeeds) {
    struct Case {
        int segments;
        std::size_t keptPoints;
    };
    // The first corner holds 12 segments, the second 8 more.
    const Case cases[] = {{0, 2}, {3, 3}, {16, 4}, {1000, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("segments " + std::to_string(c.segments));
        Path trimmed = path;
        Path segments(c.segments);
        trail.DrawAllSnake(trimmed, segments, path.front());
        EXPECT_THAT(trimmed, Pointwise(PointNear(0.0f), Path(path.begin(), path.begin() + c.keptPoints)));
    }
}

TEST_F(SnakeTrailZigzag, LongBodyReachesThePathEndAndStacksTheRest) {
    Path segments(1000);
    trail.DrawAllSnake(path, segments, path.front());
    // About 40 units of path hold about 40 segments; the rest sit on the last one placed.
    const Vec3 tail = segments.back();
    const auto firstStacked = std::find(segments.begin(), segments.end(), tail);
    EXPECT_THAT(std::distance(segments.begin(), firstStacked), ::testing::AllOf(::testing::Gt(30), ::testing::Lt(41)));
    EXPECT_TRUE(std::all_of(firstStacked, segments.end(), [&](Vec3 v) { return v == tail; }));
    EXPECT_LE(engine::Distance(tail, path.back()), trail.y_Offset);
    EXPECT_EQ(path.size(), 6u);
}

TEST(SnakeTrailLayout, SegmentsStayEvenlySpacedAlongADraggedClimb) {
    const float s = 0.5f;
    SnakeTrail trail(s);
    Path path{{0, 0, 0}};
    Vec3 head{0, 0, 0};
    // Alternating straight climbs and sideways drags, both ways.
    const float sideways[] = {0.0f, 0.1f, 0.0f, -0.15f, -0.05f, 0.2f};
    for (int frame = 0; frame < 1200; ++frame) {
        const float dx = sideways[(frame / 25) % 6];
        head = head + Vec3{dx, 0.12f, 0};
        trail.UpdateListPositionHeader(path, head, dx != 0.0f);
    }
    const std::size_t recorded = path.size();
    ASSERT_GT(recorded, 10u);

    // 1200 climbs of 0.12 raise the head 144 units, while 200 segments at 0.5 span 100 at most.
    // The body therefore ends before the path does: points get trimmed, and no segments are
    // stacked, which would give a gap of zero.
    Path segments(200);
    trail.DrawAllSnake(path, segments, head);
    EXPECT_LT(path.size(), recorded);
    Vec3 previous = head;
    for (std::size_t j = 0; j < segments.size(); ++j) {
        const float gap = engine::Distance(previous, segments[j]);
        EXPECT_LE(gap, s + kTol) << "segment " << j;
        EXPECT_GT(gap, 0.5f * s) << "segment " << j;
        previous = segments[j];
    }
}

/// A head climbing `frames` frames at 0.12 a frame, moved sideways by `sideways(frame)`.
template <class Sideways>
std::vector<Vec3> Climb(int frames, Sideways sideways) {
    std::vector<Vec3> heads;
    Vec3 head{0, 0, 1};
    for (int frame = 0; frame < frames; ++frame) {
        head = head + Vec3{sideways(frame), 0.12f, 0};
        heads.push_back(head);
    }
    return heads;
}

/// The layout told piece by piece, SetTailSnake and DrawInterpolate corner after corner, trimming the path
/// where the body ends: the reference the kept corners are held to.
void LayOutStepByStep(SnakeTrail& trail, Path& path, Path& segments, Vec3 head) {
    const std::size_t n = path.size();
    const int count = static_cast<int>(segments.size());
    // The next segment to place. It, delta and delInterpolate live outside the loop so that what
    // one corner leaves in them reaches the next.
    int idxTail = 0;
    float delta = 0.0f;
    float delInterpolate = 0.0f;
    std::size_t cut = n;
    if (n == 2) trail.SetTailSnake(path[0], path[1], segments, idxTail, delta);
    for (std::size_t i = 2; i < n; ++i) {
        // Checked before drawing: the points up to i - 1, which the corners drawn so far have
        // used, stay, and the older ones go.
        if (idxTail >= count) {
            cut = i;
            break;
        }
        trail.DrawInterpolate(path[i - 2], path[i - 1], path[i], segments, idxTail, delta, delInterpolate, i == n - 1);
    }
    // With nothing placed there is no last segment to copy, so the rest goes to the head, as on a
    // path with fewer than two points.
    std::fill(segments.begin() + idxTail, segments.end(), idxTail > 0 ? segments[idxTail - 1] : head);
    path.resize(cut);
}

// Each frame lays out the same state three times: with kept, which also laid out the frames
// before, with a new SnakeTrail that has nothing to reuse, and step by step. The first two must
// agree exactly; the third may differ a little in the segments, but all must cut the path at the
// same point.
TEST(SnakeTrailLayout, CornersKeptFromLastFramePlaceTheBodyAsAFreshLayoutAndTheStepByStepOneDo) {
    // A fixed seed repeats the same run. The top 24 bits over 2^24 give a value from 0 up to, but
    // not including, 1.
    std::uint32_t random = 7;
    auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return static_cast<float>(random >> 8) / 16777216.0f;
    };
    const std::vector<float> jitter = [&] {
        std::vector<float> steps;
        for (int i = 0; i < 3000; ++i) steps.push_back(next() < 0.6f ? 0.0f : (next() - 0.5f) * 0.4f);
        return steps;
    }();
    struct Case {
        const char* name;
        std::vector<Vec3> heads;
    } cases[] = {
        {"zigzag", Climb(1500, [](int f) { return std::array{0.0f, 0.1f, 0.0f, -0.1f}[(f / 20) % 4]; })},
        {"dragged",
         Climb(1500, [](int f) { return std::array{0.0f, 0.1f, 0.0f, -0.15f, -0.05f, 0.2f}[(f / 25) % 6]; })},
        {"jittery", Climb(3000, [&](int f) { return jitter[static_cast<std::size_t>(f)]; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnakeTrail kept(0.35f);
        Path path{c.heads.front()};
        // Switches between 20 and 260 segments every 300 frames. When it grows, the path has been
        // trimmed to what 20 need, so the added ones stack until the head records more.
        Path segments(20);
        for (std::size_t frame = 1; frame < c.heads.size(); ++frame) {
            // The body grows and shrinks as the run goes.
            if (frame % 300 == 0) segments.resize(segments.size() == 20 ? 260 : 20, c.heads[frame - 1]);
            Path freshPath = path;
            Path freshSegments = segments;
            SnakeTrail(0.35f).DrawAllSnake(freshPath, freshSegments, c.heads[frame - 1]);
            Path exactPath = path;
            Path exactSegments = segments;
            LayOutStepByStep(kept, exactPath, exactSegments, c.heads[frame - 1]);
            kept.DrawAllSnake(path, segments, c.heads[frame - 1]);
            ASSERT_EQ(segments, freshSegments) << "frame " << frame;
            ASSERT_THAT(segments, Pointwise(PointNear(1e-3f), exactSegments)) << "frame " << frame;
            ASSERT_EQ(path, freshPath) << "frame " << frame;
            ASSERT_EQ(path, exactPath) << "frame " << frame;
            const Vec3 step = c.heads[frame] - c.heads[frame - 1];
            // Recorded after the layouts, so each frame lays out the head of the frame before, and
            // the next one starts from the trimmed path.
            kept.UpdateListPositionHeader(path, c.heads[frame], step.x != 0.0f);
        }
    }
}

// The heads change the path in three ways: the first slides the newest point up, the second leaves
// the column and is inserted, the third slides that new point sideways. Corners kept from the
// layout before must not outlive such a change.
TEST_F(SnakeTrailZigzag, ALayoutAfterTheHeadMovesMatchesAFreshOne) {
    Path segments(30);
    trail.DrawAllSnake(path, segments, path.front());
    for (const Vec3 head : {Vec3{0, 40.5f, 0}, Vec3{0.5f, 40.5f, 0}, Vec3{1.5f, 40.5f, 0}}) {
        trail.UpdateListPositionHeader(path, head, head.x != 0.0f);
        Path freshPath = path;
        Path fresh(30);
        SnakeTrail(1.0f).DrawAllSnake(freshPath, fresh, head);
        Path exactPath = path;
        Path exact(30);
        LayOutStepByStep(trail, exactPath, exact, head);
        trail.DrawAllSnake(path, segments, head);
        EXPECT_EQ(segments, fresh);
        EXPECT_THAT(segments, Pointwise(PointNear(1e-3f), exact));
        EXPECT_EQ(path, freshPath);
        EXPECT_EQ(path, exactPath);
    }
}

}  // namespace
}  // namespace game
