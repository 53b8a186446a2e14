/*
 * Drives the section generator through its frame handler and checks what it took from the object
 * pools. The fixture's list of taken objects is cleared before each build, then read back into a
 * 12 by 5 grid measured from the new wall. The large test builds many seeded sections per snake
 * length and stage, checks the placement rules on each one, and afterwards checks that the value
 * ranges were reached at both ends. Sections go back to the pool between builds, so the tests also
 * cover reused instances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/render/TextMesh.h"
#include "snake/Snake.h"
#include "world/BoxController.h"
#include "world/Food.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/StyleBoxFull.h"
#include "world/SunController.h"
#include "world/WorldTest.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::ObjectPools;
using game::PoolSlot;
using Taken = game::PlayWorld::Taken;

bool IsWall(const Taken& t) { return t.slot == PoolSlot::Wall; }

/// One built section, read back from what the generator took from the pool, on the section's grid.
struct Section {
    // Row the generator reported as reserved for this section; -1 when there is none.
    int reserved = -1;
    /// Value of the free-standing box in each cell; 0 for none.
    std::array<std::array<int, 5>, 12> box{};
    /// Food, pickups and the sun, by cell.
    std::array<std::array<std::vector<PoolSlot>, 5>, 12> items;
    /// (row, boundary) of each jamb.
    std::vector<std::pair<int, int>> jambs;
    // One value per child of the wall, in child order. A box that a black hole replaced is still a
    // child, so it is counted too.
    std::vector<int> wallValues;
    std::vector<GameObject*> holes;
    std::vector<GameObject*> food;
    std::vector<GameObject*> suns;
    // A slot has an entry only if something was taken from it, so count(slot) == 0 means that none
    // was placed.
    std::map<PoolSlot, int> count;

    int BoxesInRow(int row) const {
        return static_cast<int>(std::count_if(box[row].begin(), box[row].end(), [](int v) { return v > 0; }));
    }
    bool Holds(int row, int column, PoolSlot slot) const {
        const auto& here = items[row][column];
        return std::find(here.begin(), here.end(), slot) != here.end();
    }
};

class ObjectGeneratorTest : public game::WorldTest {
protected:
    // Grid units are read from the generator rather than written as constants, so positions are
    // divided by the same sizes that placed the objects.
    ObjectGeneratorTest() {
        origin = generator->Object().Position();
        rowHeight = generator->y_ObssetBox;
        columnWidth = generator->x_ObssetBox;
    }

    /// Builds one section through the generator's own frame handler, from the same place every time.
    Section BuildOne() {
        // Without this, the previous section's wall would be found first and the new objects would
        // be measured from it.
        taken.clear();
        generator->Object().SetPosition(origin);
        // The front line has to be strictly above the generator; level with it, nothing is built.
        SetFrontLine(origin.y + 0.5f);
        generator->Update();
        return Read();
    }

    /// Grid index of a coordinate that must lie on the grid (`shift` of 0.5 for rows and boundaries).
    int OnGrid(float value, float unit, float shift) {
        // Columns are centred on the wall: an object one unit to its right gives 1 - (-2) = 3, the
        // fourth column. Rows sit at half units: 2.5 units above the wall gives row 2.
        const float at = value / unit - shift;
        const float nearest = std::round(at);
        // Rounding alone would hide a misplaced object by moving it to the nearest cell, so the
        // distance to that cell is checked first.
        EXPECT_NEAR(at, nearest, 1e-3f) << "off the grid";
        return static_cast<int>(nearest);
    }

    // Sorts the taken objects into a Section. A missing wall is reported as a failure and returns
    // an otherwise empty section, because without the wall there is no point to measure from.
    Section Read() {
        Section s;
        s.reserved = generator->indexRowBlockItem;
        // The wall is looked up before the main loop because every row and column below is an
        // offset from its position, wherever it stands in the list.
        const auto wall = std::find_if(taken.begin(), taken.end(), IsWall);
        if (wall == taken.end()) {
            ADD_FAILURE() << "no wall";
            return s;
        }
        const Vec3 w = wall->at;
        for (GameObject* child : wall->object->Children()) {
            auto* box = child->GetComponent<game::BoxController>();
            s.wallValues.push_back(static_cast<int>(box->indext));
            EXPECT_EQ(box->indextDefault, box->indext);
            EXPECT_EQ(box->txtNumber->text, std::to_string(s.wallValues.back()));
        }
        for (const Taken& t : taken) {
            ++s.count[t.slot];
            EXPECT_FLOAT_EQ(t.at.z, w.z);
            if (t.slot == PoolSlot::Wall) continue;
            // A hole takes the place of a wall box and has no cell in the section, so it is set
            // aside before any row is worked out.
            if (t.slot == PoolSlot::BlackHole) {
                s.holes.push_back(t.object);
                continue;
            }
            const int row = OnGrid(t.at.y - w.y, rowHeight, 0.5f);
            if (t.slot == PoolSlot::Jamb) {
                // Boundary k lies between columns k - 1 and k: at -1.5 units the index is -1.5 +
                // 2.5 = 1, between the columns at -2 and -1.
                s.jambs.push_back({row, OnGrid(t.at.x - w.x, columnWidth, -2.5f)});
                continue;
            }
            const int column = OnGrid(t.at.x - w.x, columnWidth, -2.0f);
            // These indices go straight into fixed-size arrays, so an object outside the grid is
            // reported and skipped instead of being stored.
            if (row < 0 || row > 11 || column < 0 || column > 4) {
                ADD_FAILURE() << "slot " << t.slot << " outside the section at row " << row << ", column " << column;
                continue;
            }
            if (t.slot == PoolSlot::Box) {
                EXPECT_EQ(s.box[row][column], 0) << "two boxes in one cell";
                s.box[row][column] = static_cast<int>(t.object->GetComponent<game::BoxController>()->indext);
            } else {
                s.items[row][column].push_back(t.slot);
            }
            // Food and suns are in the grid already; the pointers are kept as well so that tests
            // can read their components.
            if (t.slot == PoolSlot::Food) s.food.push_back(t.object);
            if (t.slot == PoolSlot::Sun) s.suns.push_back(t.object);
        }
        return s;
    }

    Vec3 origin;
    float rowHeight = 0.0f;
    float columnWidth = 0.0f;
};

TEST_F(ObjectGeneratorTest, MeasuresTheFirstWallBeforeItsFirstFrame) {
    EXPECT_NEAR(generator->y_ObssetBox, kBox, 1e-4f);
    EXPECT_NEAR(generator->x_ObssetBox, kBox, 1e-4f);
    EXPECT_EQ(generator->deltaY, (Vec3{0.0f, 4.0f, 0.0f}));
    // The number of walls before the first black hole is drawn from 5 to 11; the black hole test
    // below sees the same bounds in the built walls.
    EXPECT_GE(generator->indextGeneratorBackHole, 5);
    EXPECT_LE(generator->indextGeneratorBackHole, 11);
    for (const auto& row : generator->arrPoint)
        for (int cell : row) EXPECT_EQ(cell, -1);
}

// Each wall measures its own first box, a copy as much as the template it was copied from after that measured.
TEST_F(ObjectGeneratorTest, EveryWallMeasuresItsOwnFirstBox) {
    auto* original = slots[PoolSlot::Wall]->GetComponent<game::StyleBoxFull>();
    ASSERT_NE(original, nullptr);
    EXPECT_NEAR(original->y_ObssetBox(), kBox, 1e-4f);
    GameObject* copy = engine.Instantiate(*slots[PoolSlot::Wall], {0.0f, 50.0f, 0.0f});
    auto* wall = copy->GetComponent<game::StyleBoxFull>();
    // Halving the first box's inner child must halve the copy's measure. A size carried over from
    // the template, which has already been measured, would still read kBox.
    wall->arrBox[0]->Child(0)->SetLocalScale({0.5f, 0.5f});
    EXPECT_NEAR(wall->y_ObssetBox(), 0.5f * kBox, 1e-4f);
    EXPECT_NEAR(wall->x_ObssetBox(), 0.5f * kBox, 1e-4f);
    EXPECT_NEAR(original->y_ObssetBox(), kBox, 1e-4f);
}

TEST_F(ObjectGeneratorTest, BuildsOneSectionWhenTheFrontLinePassesAndMovesAboveTheNewWall) {
    SetFrontLine(origin.y);
    Frames(1);
    EXPECT_EQ(generator->Object().Position(), origin) << "a front line level with the generator builds nothing";

    taken.clear();
    // The line is far enough ahead to leave the generator below it after one section, so this
    // shows that a frame does not catch up in a loop.
    SetFrontLine(origin.y + 100.0f);
    Frames(1);
    ASSERT_EQ(std::count_if(taken.begin(), taken.end(), IsWall), 1)
        << "at most one section per frame";
    GameObject* wall = std::find_if(taken.begin(), taken.end(), IsWall)->object;
    EXPECT_EQ(wall->Parent(), nullptr) << "the wall stands at the scene root";
    // The next wall stands twelve rows above the first one, which is the height of the grid that
    // Section uses.
    EXPECT_NEAR(wall->Position().y, def.firstWallY + 12.0f * kBox, 1e-3f);
    EXPECT_EQ(generator->Object().Position(), wall->Position() + generator->deltaY);
}

TEST_F(ObjectGeneratorTest, BuildsNothingWhileTheSnakeIsDeadOrTheMapRuns) {
    SetFrontLine(origin.y + 100.0f);
    snake->stateSnake = game::StateSnake::Death;
    Frames(2);
    EXPECT_EQ(generator->Object().Position(), origin);
    // The snake is alive again here, so the flag set on the next line is the one thing left to
    // hold the generator back.
    snake->stateSnake = game::StateSnake::Alive;
    generator->checkBlackHole = true;
    Frames(2);
    EXPECT_EQ(generator->Object().Position(), origin);
}

// Both ends are included.
struct Range {
    int lo, hi;
    bool Has(int v) const { return v >= lo && v <= hi; }
};

/// Per snake length: the wall's passable values, its costly values, and the free-standing box values.
struct LengthCase {
    int length;
    Range passable;
    Range costly;
    Range wall;
    Range box;
};

TEST_F(ObjectGeneratorTest, SectionsKeepTheirValueRangesAndPlacementRules) {
    const LengthCase lengths[] = {
        {1, {1, 1}, {1, 30}, {1, 30}, {1, 20}},
        {8, {5, 7}, {8, 37}, {5, 37}, {1, 27}},
    };
    constexpr int kSections = 150;
    for (const LengthCase& lc : lengths) {
        SetSegments(lc.length);
        for (int stage = 0; stage <= 5; ++stage) {
            snake->type_Distance = static_cast<float>(stage);
            // Each pair of length and stage gets its own fixed seed, such as 8003 for length 8 at
            // stage 3, so a failure can be reproduced and does not depend on the cases run before
            // it.
            engine.GetRandom().Seed(static_cast<unsigned>(1000 * lc.length + stage));
            std::map<PoolSlot, int> slotTotals;
            // Minimums start above and maximums below any expected value, so the first value seen
            // replaces them. If nothing is seen, the end checks after the loop fail.
            int wallMin = 1000, wallMax = 0, passableMin = 1000, passableMax = 0, boxMin = 1000, boxMax = 0;
            int mostFood = 0, row11JambsAfterTriple = 0, row11Jambs = 0, reservedWithBoxes = 0, foodMin = 5, foodMax = 0;
            // Stops at the first section that breaks a rule, since further sections would mostly
            // repeat the same message.
            for (int n = 0; n < kSections && !HasFailure(); ++n) {
                SCOPED_TRACE(testing::Message() << "L " << lc.length << ", stage " << stage << ", section " << n);
                const Section s = BuildOne();
                for (const auto& [slot, c] : s.count) slotTotals[slot] += c;

                // The wall: one box the snake survives, one that costs it everything, three in between.
                ASSERT_EQ(s.wallValues.size(), 5u);
                bool passableFound = false, costlyFound = false;
                for (std::size_t i = 0; i < 5; ++i) {
                    EXPECT_TRUE(lc.wall.Has(s.wallValues[i])) << s.wallValues[i];
                    wallMin = std::min(wallMin, s.wallValues[i]);
                    wallMax = std::max(wallMax, s.wallValues[i]);
                    if (!lc.passable.Has(s.wallValues[i])) continue;
                    // The costly box must be a different one from the passable box. At length 1 a
                    // value of 1 falls in both ranges, and without j != i a single box could
                    // satisfy both halves of the rule.
                    for (std::size_t j = 0; j < 5; ++j)
                        if (j != i && lc.costly.Has(s.wallValues[j])) {
                            passableFound = costlyFound = true;
                            passableMin = std::min(passableMin, s.wallValues[i]);
                            passableMax = std::max(passableMax, s.wallValues[i]);
                        }
                }
                EXPECT_TRUE(passableFound && costlyFound);

                // Boxes in the even rows, at most three a row, never one the values cannot explain.
                bool tripleRow = false;
                for (int row = 0; row < 12; ++row) {
                    const int inRow = s.BoxesInRow(row);
                    if (inRow > 0) {
                        EXPECT_TRUE(row % 2 == 0 && row >= 2 && row <= 10) << "box in row " << row;
                    }
                    EXPECT_LE(inRow, 3);
                    tripleRow = tripleRow || inRow == 3;
                    // Boxes in the reserved row are allowed below stage 3. They are counted so
                    // that the check after the loop can prove that this case does occur.
                    if (row == s.reserved && inRow > 0) ++reservedWithBoxes;
                    for (int v : s.box[row])
                        if (v > 0) {
                            EXPECT_TRUE(lc.box.Has(v)) << v;
                            boxMin = std::min(boxMin, v);
                            boxMax = std::max(boxMax, v);
                        }
                }
                // Tells whether a cell is unavailable to food and pickups. A box in column 2
                // closes columns 2 and 3; column 0 has no left neighbour to look at.
                auto closed = [&](int row, int column) {
                    // A box, or the right-hand neighbour of a box or of the sun.
                    if (s.box[row][column] > 0 || s.Holds(row, column, PoolSlot::Sun)) return true;
                    return column > 0 && (s.box[row][column - 1] > 0 || s.Holds(row, column - 1, PoolSlot::Sun));
                };

                // The reserved row: 2, 4, ... 10, or none.
                EXPECT_TRUE(s.reserved == -1 || (s.reserved % 2 == 0 && s.reserved >= 2 && s.reserved <= 10)) << s.reserved;

                // At most one sun, from stage 3, at the left of the reserved row, which then has no boxes.
                EXPECT_LE(s.suns.size(), 1u);
                if (stage < 3) {
                    EXPECT_TRUE(s.suns.empty());
                }
                // Below stage 3 a reserved row may exist without a sun; from stage 3 on, the two
                // go together.
                if (stage >= 3 && s.reserved != -1) {
                    EXPECT_EQ(s.suns.size(), 1u) << "from stage 3 the reserved row is the sun's";
                }
                for (int row = 0; row < 12; ++row)
                    if (s.Holds(row, 0, PoolSlot::Sun)) {
                        EXPECT_EQ(row, s.reserved);
                        EXPECT_EQ(s.BoxesInRow(row), 0);
                    }
                for (GameObject* sun : s.suns) {
                    auto* c = sun->GetComponent<game::SunController>();
                    EXPECT_TRUE(c->isMoving);
                    EXPECT_FLOAT_EQ(c->speed, 6.0f);
                    // Four column widths take the sun from column 0, where it is placed, to column
                    // 4.
                    EXPECT_FLOAT_EQ(c->maxDistance, 4.0f * columnWidth);
                }

                // Jambs: from stage 2, never in the reserved row, never against a box, row 11 only without a
                // three-box row.
                if (stage < 2) {
                    EXPECT_TRUE(s.jambs.empty());
                }
                std::map<std::pair<int, int>, int> jambAt;
                for (const auto& [row, k] : s.jambs) {
                    EXPECT_TRUE(row >= 1 && row <= 11) << row;
                    EXPECT_TRUE(k >= 1 && k <= 4) << k;
                    EXPECT_NE(row, s.reserved);
                    // The map starts each key at zero, so the first jamb on a boundary gives 1 and
                    // a second one gives 2 and fails.
                    EXPECT_EQ(++jambAt[std::make_pair(row, k)], 1) << "two jambs on one boundary";
                    // The EXPECT lines above do not stop the test, so this guard keeps a bad row
                    // or boundary from indexing outside the grid.
                    if (row < 1 || row > 11 || k < 1 || k > 4) continue;
                    EXPECT_FALSE(s.box[row][k - 1] > 0 || s.box[row][k] > 0) << "jamb beside a box, row " << row;
                    if (row == 11) {
                        // Jambs in row 11 are counted with and without a three-box row, so the
                        // final checks can show both that they appear and that a three-box row
                        // rules them out.
                        ++row11Jambs;
                        if (tripleRow) ++row11JambsAfterTriple;
                    }
                }

                // Food: rows 1 to 10 outside the reserved row, on open cells, at most five, worth 1 to 4.
                EXPECT_LE(s.food.size(), 5u);
                mostFood = std::max(mostFood, static_cast<int>(s.food.size()));
                for (GameObject* food : s.food) {
                    const int value = food->GetComponent<game::Food>()->index;
                    foodMin = std::min(foodMin, value);
                    foodMax = std::max(foodMax, value);
                }
                for (int row = 0; row < 12; ++row)
                    for (int column = 0; column < 5; ++column) {
                        const auto& here = s.items[row][column];
                        if (here.empty()) continue;
                        EXPECT_EQ(here.size(), 1u) << "two things in row " << row << ", column " << column;
                        const PoolSlot slot = here.front();
                        // The sun closes its own cell and stands in the reserved row, so the rules
                        // below would reject it by design.
                        if (slot == PoolSlot::Sun) continue;
                        EXPECT_FALSE(closed(row, column)) << "slot " << slot << " on a closed cell, row " << row;
                        EXPECT_NE(row, s.reserved) << "slot " << slot << " in the reserved row";
                        EXPECT_GE(row, 1);
                        // Food stops at row 10, while the other pickups may also stand in row 11.
                        if (slot == PoolSlot::Food) {
                            EXPECT_LE(row, 10);
                        }
                    }

                // Pickups by stage; one star per draw of 2..6, at most one of each other kind.
                EXPECT_LE(s.count.count(PoolSlot::Star) ? s.count.at(PoolSlot::Star) : 0, 6);
                for (PoolSlot slot : {PoolSlot::Magnet, PoolSlot::Bomb, PoolSlot::Power, PoolSlot::RocketItem})
                    EXPECT_LE(s.count.count(slot) ? s.count.at(slot) : 0, 1);
                if (stage < 3) {
                    EXPECT_EQ(s.count.count(PoolSlot::Magnet), 0u);
                }
                if (stage < 2) {
                    EXPECT_EQ(s.count.count(PoolSlot::Power), 0u);
                }
                if (stage < 4) {
                    EXPECT_EQ(s.count.count(PoolSlot::RocketItem), 0u);
                }

                // Returns the section to the pool, so the next build reuses these instances and
                // anything left over from this one would show up there.
                pools->DeactivateAll();
            }
            SCOPED_TRACE(testing::Message() << "L " << lc.length << ", stage " << stage);
            // The ranges are reached at both ends, so an end that is off by one shows.
            EXPECT_EQ(wallMin, lc.wall.lo);
            EXPECT_EQ(wallMax, lc.wall.hi);
            EXPECT_EQ(passableMin, lc.passable.lo);
            EXPECT_EQ(passableMax, lc.passable.hi);
            EXPECT_EQ(boxMin, lc.box.lo);
            EXPECT_EQ(boxMax, lc.box.hi);
            EXPECT_EQ(foodMin, 1);
            EXPECT_EQ(foodMax, 4);
            EXPECT_EQ(mostFood, 5);
            EXPECT_EQ(row11JambsAfterTriple, 0);
            if (stage < 3) {
                EXPECT_GT(reservedWithBoxes, 0) << "reserved rows below stage 3 still hold boxes";
            }
            EXPECT_GT(slotTotals[PoolSlot::Bomb], 0);
            // At least two stars in each of 150 sections would give 300, so going above that needs
            // some sections with more than two.
            EXPECT_GT(slotTotals[PoolSlot::Star], 2 * kSections);
            if (stage >= 2) {
                EXPECT_GT(row11Jambs, 0);
                EXPECT_GT(slotTotals[PoolSlot::Jamb], 0);
                EXPECT_GT(slotTotals[PoolSlot::Power], 0);
            }
            if (stage >= 3) {
                EXPECT_GT(slotTotals[PoolSlot::Sun], 0);
                EXPECT_GT(slotTotals[PoolSlot::Magnet], 0);
            }
            if (stage >= 4) {
                EXPECT_GT(slotTotals[PoolSlot::RocketItem], 0);
            }
        }
    }
}

// Builds 400 walls in a row and notes which of them carry a hole. The wall number itself serves as
// the measure of the gaps between holes.
TEST_F(ObjectGeneratorTest, WallsGetABlackHoleEveryFewWallsInPlaceOfOneBox) {
    SetSegments(5);
    engine.GetRandom().Seed(7);
    std::vector<int> withHole;
    for (int n = 1; n <= 400 && !HasFailure(); ++n) {
        const Section s = BuildOne();
        GameObject* wall = std::find_if(taken.begin(), taken.end(), IsWall)->object;
        int hidden = 0;
        // ActiveSelf reads the child's own flag, so this counts boxes switched off one by one,
        // whatever the state of the wall.
        for (GameObject* child : wall->Children()) hidden += child->ActiveSelf() ? 0 : 1;
        if (s.holes.empty()) {
            EXPECT_EQ(hidden, 0) << "wall " << n << ": a box broken in the wall's last use stays hidden";
        } else {
            ASSERT_EQ(s.holes.size(), 1u);
            withHole.push_back(n);
            EXPECT_EQ(hidden, 1);
            const Vec3 at = s.holes.front()->Position();
            const auto children = wall->Children();
            const auto replaced = std::find_if(children.begin(), children.end(),
                                               [&](GameObject* c) { return c->Position() == at; });
            ASSERT_NE(replaced, children.end()) << "the hole stands where a wall box stood";
            EXPECT_FALSE((*replaced)->ActiveSelf());
        }
        // Break a box, so the next use of this wall must bring it back.
        wall->Child(n % 5)->SetActive(false);
        pools->DeactivateAll();
    }
    // With gaps of at most 11, 400 walls leave room for far more than ten holes; fewer would make
    // the shortest and longest gaps below meaningless.
    ASSERT_GE(withHole.size(), 10u);
    EXPECT_GE(withHole.front(), 5);
    EXPECT_LE(withHole.front(), 11);
    int shortest = 1000, longest = 0;
    for (std::size_t i = 1; i < withHole.size(); ++i) {
        shortest = std::min(shortest, withHole[i] - withHole[i - 1]);
        longest = std::max(longest, withHole[i] - withHole[i - 1]);
    }
    // Later gaps may be one shorter than the first wait: 4 to 11 walls rather than 5 to 11. Both
    // ends have to turn up in the seeded run.
    EXPECT_EQ(shortest, 4);
    EXPECT_EQ(longest, 11);
}

}  // namespace
