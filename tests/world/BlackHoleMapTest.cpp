/*
 * Follows the snake through the black hole: into the star trail, up to the block of suns, and out
 * again into an ordinary section. Each test calls the generator directly and then reads the
 * recorded takes from the pool, turning positions back into row and column numbers. Entering moves
 * the generator, so expected places are worked out either from a base saved before the call or
 * from the position after it. Leaving needs a map that was entered first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "core/SoundName.h"
#include "platform/physics/Body2D.h"
#include "platform/render/Camera.h"
#include "snake/Snake.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/WorldTest.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::ObjectPools;
using game::PoolSlot;

// Puts the snake just past the first wall with the black hole flag raised, which is the state in
// which the tests enter the map. The front line ends 1 unit below the generator, which starts 4
// units above that wall.
class BlackHoleMapTest : public game::WorldTest {
protected:
    BlackHoleMapTest() {
        row = generator->y_ObssetBox;
        column = generator->x_ObssetBox;
        // The snake reaches the hole somewhere above the first wall.
        SetFrontLine(def.firstWallY + 3.0f);
        generator->checkBlackHole = true;
    }

    static bool IsTrigger(GameObject* hole) { return hole->GetComponent<engine::Body2D>()->IsTrigger(); }

    float row = 0.0f;
    float column = 0.0f;
};

TEST_F(BlackHoleMapTest, EnteringLaysOutTheTrailAndTheSunBlockAboveTheArrivalHole) {
    // The base must be read before the call, because the call moves the generator up.
    const Vec3 base = generator->Object().Position() - generator->deltaY;
    generator->GeneratorMapBlackHole();

    EXPECT_FALSE(background->ActiveSelf());
    // The 37 rows are the 15 from the old base to the arrival hole plus the 22 from there to the
    // new base.
    EXPECT_NEAR(generator->numberSnakeBlackHoleDistance, 37.0f * row, 1e-4f);
    for (const auto& cells : generator->arrPoint)
        for (int cell : cells) EXPECT_EQ(cell, -1);

    // Takes are kept in order: the arrival hole comes first and the exit hole second.
    const std::vector<Taken> holes = TakenOf(PoolSlot::BlackHole);
    ASSERT_EQ(holes.size(), 2u);
    const Vec3 arrival = holes[0].at;
    EXPECT_NEAR(arrival.y, base.y + 15.0f * row, 1e-4f);
    EXPECT_EQ(arrival.x, base.x);
    EXPECT_TRUE(IsTrigger(holes[0].object)) << "the snake lands on the arrival hole";
    EXPECT_EQ(snake->Object().Position(), (Vec3{arrival.x, arrival.y, -4.0f}));
    EXPECT_EQ(CountSound(game::SoundName::Hoden), 1);

    const Vec3 g = generator->Object().Position();
    EXPECT_NEAR(g.y, arrival.y + generator->deltaY.y + 22.0f * row, 1e-4f);

    // One star per row b = 3..20, swinging from the middle to the right edge, across and back.
    const int swing[] = {0, 1, 2, 1, 0, -1, -2, -1, 0, 1, 2, 1, 0, -1, -2, -1, 0, 1};
    const std::vector<Taken> stars = TakenOf(PoolSlot::Star);
    ASSERT_EQ(stars.size(), 18u);
    for (int b = 3; b <= 20; ++b) {
        const Taken& star = stars[static_cast<std::size_t>(b - 3)];
        // Row 20 lies half a row below the generator and row 3 lies 17.5 rows below it; the hazard
        // check further down inverts this formula to get b back.
        EXPECT_NEAR(star.at.y, g.y + (static_cast<float>(b) - 20.5f) * row, 1e-3f) << "row " << b;
        EXPECT_NEAR(star.at.x, g.x + static_cast<float>(swing[b - 3]) * column, 1e-4f) << "row " << b;
    }
    // Hazards stand beside the trail in rows up to 18 only.
    for (const Taken& hazard : TakenOf(PoolSlot::Hazard)) {
        const int b = static_cast<int>(std::lround((hazard.at.y - g.y) / row + 20.5f));
        EXPECT_GE(b, 3);
        EXPECT_LE(b, 18) << "rows 19 and 20 hold only their star";
        const int i = static_cast<int>(std::lround((hazard.at.x - g.x) / column));
        EXPECT_NE(i, swing[b - 3]) << "a hazard on the star of row " << b;
    }

    // Six rows of suns with the one solid exit hole in the lowest.
    const Vec3 top = g - generator->deltaY;
    const Taken& exit = holes[1];
    EXPECT_FALSE(IsTrigger(exit.object));
    EXPECT_NEAR(exit.at.y, top.y + 0.5f * row, 1e-3f);
    const std::vector<Taken> suns = TakenOf(PoolSlot::Sun);
    ASSERT_EQ(suns.size(), 29u);
    // Cells are stored as column and row, with the exit hole entered first in row 0. Subtracting
    // 0.5 turns a cell centre into its row, so a sun 2.5 rows above the top line is in row 2.
    std::set<std::pair<long, long>> cells{{std::lround((exit.at.x - top.x) / column), 0}};
    for (const Taken& sun : suns)
        cells.insert({std::lround((sun.at.x - top.x) / column), std::lround((sun.at.y - top.y) / row - 0.5f)});
    // 29 suns and the exit make 30 different cells, and the limits below allow just 5 columns by 6
    // rows, so no cell is empty or used twice.
    EXPECT_EQ(cells.size(), 30u);
    for (const auto& [c, s] : cells) {
        EXPECT_TRUE(c >= -2 && c <= 2) << c;
        EXPECT_TRUE(s >= 0 && s <= 5) << s;
    }
}

// Were the five columns equally likely, one given column would be missed in all 60 rounds with a
// chance of about 0.0000015, so the full set can be demanded.
TEST_F(BlackHoleMapTest, TheExitColumnIsDrawnOverAllFiveColumns) {
    std::set<long> columns;
    for (int n = 0; n < 60; ++n) {
        // Without clearing, index 1 would go on naming the exit hole of the first round.
        taken.clear();
        generator->GeneratorMapBlackHole();
        // The generator climbs with every round, so the reference line is taken anew each time.
        const Vec3 top = generator->Object().Position() - generator->deltaY;
        columns.insert(std::lround((TakenOf(PoolSlot::BlackHole).at(1).at.x - top.x) / column));
        pools->DeactivateAll();
    }
    EXPECT_EQ(columns, (std::set<long>{-2, -1, 0, 1, 2}));
}

TEST_F(BlackHoleMapTest, LeavingTeleportsAboveTheSunsAndBuildsASectionWithoutAWall) {
    generator->GeneratorMapBlackHole();
    const Vec3 top = generator->Object().Position() - generator->deltaY;
    taken.clear();
    // A stale true is planted here, so that the comparison at the end fails if the flag is merely
    // carried over.
    generator->isCheckJampMax = true;
    snake->type_Distance = 2.0f;
    generator->checkBlackHole = false;
    generator->BackMapDefault();

    EXPECT_TRUE(background->ActiveSelf());
    // The distance adds up over both warps: 37 rows on the way in and 10 more on the way out.
    EXPECT_NEAR(generator->numberSnakeBlackHoleDistance, 47.0f * row, 1e-3f);
    const std::vector<Taken> holes = TakenOf(PoolSlot::BlackHole);
    ASSERT_EQ(holes.size(), 1u);
    const Vec3 arrival = holes[0].at;
    EXPECT_NEAR(arrival.y, top.y + 10.0f * row, 1e-3f);
    EXPECT_TRUE(IsTrigger(holes[0].object));
    EXPECT_EQ(snake->Object().Position(), (Vec3{arrival.x, arrival.y, -4.0f}));
    EXPECT_EQ(CountSound(game::SoundName::Hoden), 2) << "one warp in, one out";
    // The new base therefore lies one snake sizeY above the arrival hole, and the rows below are
    // measured from it.
    EXPECT_NEAR(generator->Object().Position().y, arrival.y + generator->deltaY.y + snake->sizeY, 1e-3f);

    EXPECT_TRUE(TakenOf(PoolSlot::Wall).empty());
    // The section's rows 1 to 11 start right above the new base point.
    const Vec3 base = generator->Object().Position() - generator->deltaY;
    ASSERT_GT(taken.size(), 1u);
    for (const Taken& t : taken) {
        if (t.slot == PoolSlot::BlackHole) continue;
        EXPECT_GT(t.at.y, base.y + row) << "slot " << t.slot;
        EXPECT_LT(t.at.y, base.y + 12.0f * row) << "slot " << t.slot;
    }
    // The three-box flag starts clear for this section, whatever the last one left.
    std::map<long, int> boxesInRow;
    for (const Taken& box : TakenOf(PoolSlot::Box)) ++boxesInRow[std::lround((box.at.y - base.y) / row - 0.5f)];
    // The layout may or may not hold a row of three boxes, so the flag is compared with what was
    // really built instead of with a fixed value.
    const bool triple = std::any_of(boxesInRow.begin(), boxesInRow.end(), [](const auto& r) { return r.second == 3; });
    EXPECT_EQ(generator->isCheckJampMax, triple);
}

TEST_F(BlackHoleMapTest, ArrivalHolesComeBackSolidAfterLeavingTheView) {
    generator->GeneratorMapBlackHole();
    GameObject* arrival = TakenOf(PoolSlot::BlackHole).at(0).object;
    ASSERT_TRUE(IsTrigger(arrival));
    // One frame with the camera level with the hole shows that it stays active while in view, so
    // that its later release can be put down to the camera's move.
    camera->Object().SetPosition({0.0f, arrival->Position().y, -10.0f});
    Frames(1);
    ASSERT_TRUE(arrival->ActiveSelf());
    // 100 units is far more than the view's half-height of 9.6.
    camera->Object().SetPosition({0.0f, arrival->Position().y + 100.0f, -10.0f});
    Frames(1);
    EXPECT_FALSE(arrival->ActiveSelf()) << "a hole out of view goes back to the pool";
    EXPECT_FALSE(IsTrigger(arrival));
    taken.clear();
    GameObject* again = pools->GetPooledObject(PoolSlot::BlackHole, {});
    // It has to be the same instance, or the solid check after it would say nothing about the hole
    // that was a trigger before.
    EXPECT_EQ(again, arrival);
    EXPECT_FALSE(IsTrigger(again));
}

}  // namespace
