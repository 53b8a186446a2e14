/*
 * Builds the lane one section at a time. When the snake's front line passes the generator, a wall
 * is taken from the pool, its grid is filled, and the generator moves up to it, which sets the
 * trigger for the next section. The Place methods run in a fixed order and share arrPoint: -1 is a
 * free cell, 0 one closed beside a box or sun, -2 food or a pickup, and other marks are a box's
 * value or 1 for a sun. Start must run first, as it measures the offset and the cell size.
 */
#include "world/ObjectGenerator.h"

#include "core/SnakeView.h"
#include "platform/core/Engine.h"
#include "world/BoxController.h"
#include "world/Food.h"
#include "world/ObjectPools.h"
#include "world/StyleBoxFull.h"
#include "world/SunController.h"

namespace game {

// Both ends are included: Range leaves out its upper bound, hence b + 1, so RandomAB(0, 99) has
// 100 outcomes.
int ObjectGenerator::RandomAB(int a, int b) { return GetEngine().GetRandom().Range(a, b + 1); }

std::size_t ObjectGenerator::RandomIndex(std::size_t count) {
    return static_cast<std::size_t>(GetEngine().GetRandom().Range(0, static_cast<int>(count)));
}

// deltaY is the offset from the wall to the generator, so this is the position of the wall the
// generator currently belongs to.
engine::Vec3 ObjectGenerator::Base() const { return Object().Position() - deltaY; }

engine::Vec3 ObjectGenerator::CellPoint(int N, int row, int column) const {
    const engine::Vec3 b = Base();
    return {b.x + static_cast<float>(column - 2) * x_ObssetBox,
            b.y + (static_cast<float>(N + row) + 0.5f) * y_ObssetBox, b.z};
}

// Boundary k separates columns k - 1 and k: boundary 1 sits at -1.5 widths, halfway between column
// 0 at -2 and column 1 at -1.
engine::Vec3 ObjectGenerator::BoundaryPoint(int N, int row, int boundary) const {
    engine::Vec3 p = CellPoint(N, row, 0);
    p.x = Base().x + (static_cast<float>(boundary) - 2.5f) * x_ObssetBox;
    return p;
}

void ObjectGenerator::ClearGrid() {
    for (auto& row : arrPoint) row.fill(-1);
}

// Only a free neighbour is closed, so a value already stored there survives; column 4 has no
// neighbour to close.
void ObjectGenerator::CloseRightOf(int row, int column) {
    if (column < 4 && arrPoint[row][column + 1] == -1) arrPoint[row][column + 1] = 0;
}

void ObjectGenerator::Start() {
    deltaY = Object().Position() - styleBoxFull->Object().Position();
    x_ObssetBox = styleBoxFull->x_ObssetBox();
    y_ObssetBox = styleBoxFull->y_ObssetBox();
    ClearGrid();
    indextGeneratorBackHole = RandomAB(5, 11);
}

void ObjectGenerator::Update() {
    SnakeView* snake = SnakeView::Instance();
    if (!snake || snake->State() != StateSnake::Alive) return;
    if (!(Object().Position().y < snake->FrontLine())) return;
    if (checkBlackHole) return;
    BuildSection();
}

void ObjectGenerator::BuildSection() {
    ObjectPools* pools = ObjectPools::Instance();
    if (!pools) return;
    isCheckJampMax = false;
    engine::GameObject* wall =
        pools->GetPooledObject(PoolSlot::Wall, Base() + engine::Vec3{0.0f, 12.0f * y_ObssetBox, 0.0f});
    theStyleBoxFull = wall->GetComponent<StyleBoxFull>();
    theStyleBoxFull->Reset();
    ClearGrid();
    theStyleBoxFull->GeneratorBox_Style();
    wall->SetParent(nullptr);
    // The 12 must match the wall's 12 rows above the base, so that cells measured from the old
    // base land on the new wall.
    FillSection(12);
    // Moved only after filling, because CellPoint measures from the generator's position; moving
    // it earlier would place the items 12 rows too high.
    Object().SetPosition(wall->Position() + deltaY);
}

void ObjectGenerator::FillSection(int N) {
    PlaceBoxesAndSun(N);
    if (const SnakeView* snake = SnakeView::Instance(); snake && snake->Stage() >= 2.0f) PlaceJambs(N);
    PlaceFood(N);
    PlacePickups(N);
}

// Fills rows 2, 4, 6, 8 and 10. In 49 of 100 cases one of them is set aside, for example a = 3
// gives row 6, and jambs, food and pickups then skip it. From stage 3 that row holds a moving sun;
// before that it gets boxes like the others.
void ObjectGenerator::PlaceBoxesAndSun(int N) {
    const SnakeView* snake = SnakeView::Instance();
    if (!snake) return;
    int a = -1;
    if (RandomAB(0, 99) <= 50) {
        indexRowBlockItem = -1;
    } else {
        a = RandomAB(1, 5);
        indexRowBlockItem = 2 * a;
    }
    for (int d = 1; d <= 5; ++d) {
        const int row = 2 * d;
        if (d == a && snake->Stage() >= 3.0f) {
            PlaceMovingSun(N, row);
        } else {
            PlaceBoxRow(N, row, snake->SegmentCount());
        }
    }
}

void ObjectGenerator::PlaceMovingSun(int N, int row) {
    ObjectPools* pools = ObjectPools::Instance();
    if (!pools) return;
    engine::GameObject* object = pools->GetPooledObject(PoolSlot::Sun, CellPoint(N, row, 0));
    auto* sun = object->GetComponent<SunController>();
    sun->isMoving = true;
    // Four widths is the distance between the centres of columns 0 and 4.
    sun->maxDistance = 4.0f * x_ObssetBox;
    sun->speed = 6.0f;
    arrPoint[row][0] = 1;
    CloseRightOf(row, 0);
}

void ObjectGenerator::PlaceBoxRow(int N, int row, int L) {
    ObjectPools* pools = ObjectPools::Instance();
    if (!pools) return;
    const int e = RandomAB(0, 3);
    // A row of three boxes keeps PlaceJambs out of row 11 in this section.
    if (e == 3) isCheckJampMax = true;
    std::vector<int> candidates{0, 1, 2, 3, 4};
    for (int n = 0; n < e; ++n) {
        const std::size_t at = RandomIndex(candidates.size());
        // The draw ignores closing marks, so boxes may stand side by side; the marks only hold off
        // later items.
        const int c = candidates[at];
        auto* box = pools->GetPooledObject(PoolSlot::Box, CellPoint(N, row, c))->GetComponent<BoxController>();
        // In 69 of 100 cases the value stays below the segment count L, otherwise it may exceed
        // it: with L = 10 the ranges are 1 to 9 and 6 to 29.
        const int v = RandomAB(0, 99) > 30 ? RandomAB(1, L - 1) : RandomAB(L / 2 + 1, L + 19);
        box->indextDefault = box->indext = static_cast<float>(v);
        box->GetTheSprite();
        arrPoint[row][c] = v;
        CloseRightOf(row, c);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void ObjectGenerator::PlaceJambs(int N) {
    ObjectPools* pools = ObjectPools::Instance();
    if (!pools) return;
    const int limit = isCheckJampMax ? 10 : (RandomAB(0, 99) > 50 ? 11 : 10);
    for (int row = 1; row <= limit; ++row) {
        if (row == indexRowBlockItem) continue;
        const int attempts = RandomAB(0, 2);
        std::vector<int> candidates{1, 2, 3, 4};
        for (int n = 0; n < attempts && !candidates.empty(); ++n) {
            const std::size_t at = RandomIndex(candidates.size());
            const int k = candidates[at];
            // A taken cell uses up the attempt and stays among the candidates, so a row can get
            // fewer jambs than drawn.
            if (arrPoint[row][k] != -1) continue;
            pools->GetPooledObject(PoolSlot::Jamb, BoundaryPoint(N, row, k));
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
}

// Gives each row at most one food and the section at most five. A row whose drawn cell is taken
// stays without food, as there is no second draw.
void ObjectGenerator::PlaceFood(int N) {
    ObjectPools* pools = ObjectPools::Instance();
    const SnakeView* snake = SnakeView::Instance();
    if (!pools || !snake) return;
    int placed = 0;
    for (int row = 1; row <= 10; ++row) {
        if (row == indexRowBlockItem) continue;
        if (RandomAB(0, 1) == 1) {
            const int c = RandomAB(0, 4);
            if (arrPoint[row][c] == -1) {
                auto* food = pools->GetPooledObject(PoolSlot::Food, CellPoint(N, row, c))->GetComponent<Food>();
                food->index = RandomAB(1, 4);
                food->SetSprite(snake->TailSprite());
                food->GetText();
                arrPoint[row][c] = -2;
                ++placed;
            }
        }
        if (placed > 4) break;
    }
}

// Packs row and column into one number that PlacePickups splits again: with 5 columns, row 3
// column 2 is 17, and 17 / 5 = 3, 17 % 5 = 2.
std::vector<int> ObjectGenerator::FreeCells() const {
    std::vector<int> free;
    for (int row = 1; row < kRows; ++row) {
        if (row == indexRowBlockItem) continue;
        for (int c = 0; c < kLaneColumns; ++c)
            if (arrPoint[row][c] == -1) free.push_back(kLaneColumns * row + c);
    }
    return free;
}

// Offers are handled in table order and draw from one shared list of free cells, so no two pickups
// of a section share a cell.
void ObjectGenerator::PlacePickups(int N) {
    ObjectPools* pools = ObjectPools::Instance();
    const SnakeView* snake = SnakeView::Instance();
    if (!pools || !snake) return;
    const float stage = snake->Stage();
    std::vector<int> free = FreeCells();
    struct Offer {
        PoolSlot slot;
        bool offered;
        bool gated;
        int countMin, countMax;
    };
    const Offer offers[] = {
        {PoolSlot::Star, true, false, 2, 6},
        {PoolSlot::Magnet, stage >= 3.0f, true, 0, 1},
        {PoolSlot::Bomb, true, true, 0, 1},
        {PoolSlot::Power, stage >= 2.0f, true, 0, 1},
        {PoolSlot::RocketItem, stage >= 4.0f, true, 0, 1},
    };
    for (const Offer& offer : offers) {
        if (!offer.offered) continue;
        // A gated offer passes in 15 of 100 cases and then still draws a count of 0 or 1, so an
        // offered one appears in about 7.5% of sections with a free cell.
        if (offer.gated && RandomAB(0, 99) > 14) continue;
        const int count = RandomAB(offer.countMin, offer.countMax);
        for (int placed = 0; placed < count && !free.empty(); ++placed) {
            const std::size_t at = RandomIndex(free.size());
            const int row = free[at] / kLaneColumns;
            const int column = free[at] % kLaneColumns;
            pools->GetPooledObject(offer.slot, CellPoint(N, row, column));
            arrPoint[row][column] = -2;
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
}

void ObjectGenerator::RemapReferences(const engine::CloneMap& map) {
    map.Fix(styleBoxFull);
    map.Fix(theStyleBoxFull);
    for (auto*& background : backGrounds) map.Fix(background);
}

}  // namespace game
