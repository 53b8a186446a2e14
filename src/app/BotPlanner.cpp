#include "app/BotPlanner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/physics/Body2D.h"
#include "scenes/GameContent.h"
#include "snake/Snake.h"
#include "world/BoxController.h"
#include "world/Food.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/SlideBounce.h"
#include "world/StyleBoxFull.h"
#include "world/Stars.h"
#include "world/SunController.h"

namespace game {

namespace {

/// World units between columns when there is no generator to say.
constexpr float kDefaultWidth = 2.0f;
/// How far ahead the bot reads the world, world units: everything the generator has built.
constexpr float kLookAhead = 26.0f;
/// Objects closer in y than this share a row.
constexpr float kRowTolerance = 0.6f;
/// Collision radii of the head and of the deadly pieces, world units.
constexpr float kHeadRadius = GameContent::kHeadRadius;
constexpr float kSunRadius = GameContent::kSunDiameter / 2.0f;
constexpr float kHazardRadius = GameContent::kHazardDiameter / 2.0f;
/// What a star, a pickup and a black hole are worth, in segments.
constexpr float kStarWorth = 0.4f;
constexpr float kStarWorthInMap = 1.0f;
constexpr float kPickupWorth = 1.5f;
constexpr float kHoleWorth = 4.0f;
constexpr float kExitWorth = 1000.0f;
/// Breaking a box is worth a little per point of its value; each column stepped sideways and a row
/// with a sliding sun cost a little, in segments.
constexpr float kBoxWorth = 0.02f;
constexpr float kSidestepCost = 0.05f;
constexpr float kSlidingSunCost = 0.5f;
/// Room to spare between the head and a deadly piece, world units.
constexpr float kSpare = 0.06f;
constexpr float kNone = -std::numeric_limits<float>::max();

/// Whether two rows hold the same bytes: the same inputs to the plan, so the same plan. Rows that are equal
/// but differ in bytes (a padding byte, a zero's sign) only cost working the plan out again.
bool SameBytes(const auto& a, const auto& b) {
    static_assert(std::is_trivially_copyable_v<std::remove_cvref_t<decltype(a)>>);
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

/// The x of a sliding sun after `seconds`, stepping as the sun itself does.
float SunXAfter(const SunController& sun, float x, float seconds) {
    float speed = sun.speed;
    float distance = sun.currentDistance;
    const float dt = 1.0f / 60.0f;
    for (float t = 0.0f; t < seconds; t += dt) x += SlideBounceStep(speed, distance, sun.maxDistance, dt);
    return x;
}

}  // namespace

void BotPlanner::ReadSnake(const Snake& s, float slideSpeed) {
    snake = &s;
    slide = slideSpeed;
    ObjectGenerator* generator = ObjectGenerator::Instance();
    width = generator && generator->x_ObssetBox > 0.0f ? generator->x_ObssetBox : kDefaultWidth;
    inMap = generator && generator->checkBlackHole;
    head = s.Object().Position();
    climb = std::max(s.speed, 1.0f);
    powerReach = s.isPower ? s.timePower * climb : 0.0f;
    here = ColumnOf(head.x);
    rows.clear();
    rowHeights.clear();
    rowsByBand.fill(0);
    allBanded = true;
    bandBase = head.y - 3.0f;
    byHeight.clear();
    dangers.clear();
    beside = nullptr;
    ahead.clear();
}

int BotPlanner::LaneAt(float v) {
    // Found by the half-way points alone, without a call into the maths library for every piece read.
    static_assert(kColumns == 5, "the half-way points below are five lanes'");
    return 2 + (v >= 0.5f) + (v >= 1.5f) - (v <= -0.5f) - (v <= -1.5f);
}

BotPlanner::Choice BotPlanner::Choose(const Snake& s, float slideSpeed) {
    ReadSnake(s, slideSpeed);
    ReadWorld();
    PlanWays();
    return PickColumn();
}

std::optional<std::size_t> BotPlanner::BandOf(float y) const {
    // A band either side of every piece in reach; a height outside (or a float not a number) has none.
    const float band = y - bandBase;
    if (!(band >= 1.0f && band < static_cast<float>(kBands - 1))) return std::nullopt;
    return static_cast<std::size_t>(band);
}

BotPlanner::Row& BotPlanner::RowAt(float y) {
    // A row within the tolerance stands in the piece's band or one beside it (bands are wider than the
    // tolerance), and the bits come lowest first: the first row made that is near enough, as a full search finds.
    const std::optional<std::size_t> b = allBanded ? BandOf(y) : std::nullopt;
    if (b) {
        for (std::uint64_t m = rowsByBand[*b - 1] | rowsByBand[*b] | rowsByBand[*b + 1]; m != 0; m &= m - 1) {
            const auto r = static_cast<std::size_t>(std::countr_zero(m));
            if (std::fabs(rowHeights[r] - y) < kRowTolerance) return rows[r];
        }
        return NewRow(y);
    }
    // The heights side by side, apart from the rows, make the search short.
    for (std::size_t r = 0; r < rowHeights.size(); ++r)
        if (std::fabs(rowHeights[r] - y) < kRowTolerance) return rows[r];
    return NewRow(y);
}

BotPlanner::Row& BotPlanner::NewRow(float y) {
    // A row the bands cannot hold leaves the rest of this frame's pieces to the full search.
    const std::optional<std::size_t> b = BandOf(y);
    if (b && rows.size() < kBandedRows)
        rowsByBand[*b] |= std::uint64_t{1} << rows.size();
    else
        allBanded = false;
    rowHeights.push_back(y);
    Row& row = rows.emplace_back();
    row.y = y;
    return row;
}

void BotPlanner::ReadWorld() {
    const ObjectPools* pools = ObjectPools::Instance();
    if (!pools) return;
    // Every piece of the way ahead comes from the pools' live instances, in the order they were made, so
    // that rows gather as they always have. The scene's own first wall is not the pool's.
    const ObjectGenerator* generator = ObjectGenerator::Instance();
    const engine::GameObject* firstWall =
        generator && generator->styleBoxFull ? &generator->styleBoxFull->Object() : nullptr;
    for (const BotPieces::Piece& piece : known.Refresh(*pools, firstWall)) {
        if (!piece.object->ActiveInHierarchy()) continue;
        const engine::Vec3 at = piece.object->Position();
        if (at.y >= head.y - 2.0f && at.y <= head.y + kLookAhead) ReadPiece(piece, at);
    }
    // No two rows share a height, so the order is the same however they are sorted; the rows stay put.
    for (const Row& row : rows) byHeight.push_back(&row);
    std::sort(byHeight.begin(), byHeight.end(), [](const Row* a, const Row* b) { return a->y < b->y; });
    SplitRows();
}

void BotPlanner::SplitRows() {
    // The row the head is beside, and the rows still ahead of it.
    for (const Row* row : byHeight) {
        if (row->y > head.y + 0.5f)
            ahead.push_back(row);
        else if (row->y > head.y - 1.5f)
            beside = row;
    }
}

void BotPlanner::ReadPiece(const BotPieces::Piece& piece, engine::Vec3 p) {
    using Kind = BotPieces::Kind;
    const auto i = static_cast<std::size_t>(ColumnOf(p.x));
    switch (piece.kind) {
        case Kind::Box:
            RowAt(p.y).cells[i].box = static_cast<const BoxController*>(piece.part)->indext;
            break;
        case Kind::Jamb: {
            const int k = std::clamp(static_cast<int>(std::lround(p.x / width + 2.5f)), 1, kColumns - 1);
            RowAt(p.y).jamb[static_cast<std::size_t>(k)] = true;
            break;
        }
        case Kind::Food:
            RowAt(p.y).cells[i].food += static_cast<float>(static_cast<const Food*>(piece.part)->index);
            break;
        case Kind::Star: {
            const auto* star = static_cast<const Stars*>(piece.part);
            if (star && (star->isMovingTop || star->checkMovingSnake)) return;
            RowAt(p.y).cells[i].worth += inMap ? kStarWorthInMap : kStarWorth;
            break;
        }
        case Kind::Pickup: RowAt(p.y).cells[i].worth += kPickupWorth; break;
        case Kind::Power: RowAt(p.y).cells[i].worth += 2.0f * kPickupWorth; break;
        case Kind::BlackHole: {
            const auto* body = static_cast<const engine::Body2D*>(piece.part);
            if (body && body->IsTrigger()) return;
            RowAt(p.y).cells[i].hole = true;
            break;
        }
        case Kind::Sun: ReadSun(static_cast<const SunController*>(piece.part), p, i); break;
        case Kind::Hazard:
            dangers.push_back({{p.x, p.y}, kHazardRadius, nullptr});
            RowAt(p.y).cells[i].danger = kHeadRadius + kHazardRadius;
            break;
    }
}

void BotPlanner::ReadSun(const SunController* sun, engine::Vec3 p, std::size_t i) {
    const bool sliding = sun && sun->isMoving;
    if (!inMap && snake->isPower && p.y - head.y < powerReach) return;
    dangers.push_back({{p.x, p.y}, kSunRadius, sliding ? sun : nullptr});
    if (sliding)
        RowAt(p.y).slidingSun = true;
    else
        RowAt(p.y).cells[i].danger = kHeadRadius + kSunRadius;
}

bool BotPlanner::Row::JambBetween(int a, int b) const {
    for (int k = std::min(a, b) + 1; k <= std::max(a, b); ++k)
        if (jamb[static_cast<std::size_t>(k)]) return true;
    return false;
}

bool BotPlanner::Row::BoxPast(int a, int b) const {
    for (int c = std::min(a, b); c <= std::max(a, b); ++c)
        if (c != a && cells[static_cast<std::size_t>(c)].box > 0.0f) return true;
    return false;
}

BotCrossings::Pair BotPlanner::PairOf(const Row& below, const Row& above) const {
    auto side = [](const Row& row) {
        BotCrossings::Side s{row.y, {}, row.jamb, {}};
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            s.danger[c] = row.cells[c].danger;
            s.box[c] = row.cells[c].box > 0.0f;
        }
        return s;
    };
    return {side(below), side(above), width, climb, slide};
}

bool BotPlanner::CanCross(const Row* below, const Row& above, int a, int b, bool fromHead) const {
    if (a == b) return true;
    const Spots spots = DeadlySpots(below, above, a, b);
    if (spots.count > 0 && !RunStartsClear(spots, below, above, a, b, fromHead)) return false;
    return !SolidInTheWay(below, above, a, b, fromHead);
}

BotPlanner::Spots BotPlanner::DeadlySpots(const Row* below, const Row& above, int a, int b) const {
    Spots spots;
    for (int c = std::min(a, b); c <= std::max(a, b); ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (below && c != a && below->cells[i].danger > 0.0f)
            spots.list[spots.count++] = {ColumnX(c), below->y, below->cells[i].danger + kSpare};
        if (c != b && above.cells[i].danger > 0.0f)
            spots.list[spots.count++] = {ColumnX(c), above.y, above.cells[i].danger + kSpare};
    }
    return spots;
}

bool BotPlanner::RunStartsClear(const Spots& spots, const Row* below, const Row& above, int a, int b,
                                bool fromHead) const {
    // The sideways run is a short slanted line, as the head climbs while it slides. From the head it
    // starts where the head is, and now is as good as later; a planned run needs some slack in its timing.
    const float run = static_cast<float>(std::abs(b - a)) * width;
    const float rise = climb * (run / slide + 1.0f / 60.0f);
    const float start = fromHead ? head.y : (below ? below->y : above.y - 2.0f * width);
    const float startX = fromHead ? head.x : ColumnX(a);
    const int needed = fromHead ? 1 : 3;
    int clear = 0;
    for (float y0 = start; y0 < above.y; y0 += 0.05f) {
        clear = RunClears({startX, y0}, {ColumnX(b), y0 + rise}, spots) ? clear + 1 : 0;
        if (clear >= needed) return true;
    }
    return false;
}

bool BotPlanner::RunClears(engine::Vec2 p0, engine::Vec2 p1, const Spots& spots) {
    const engine::Vec2 d = p1 - p0;
    return std::all_of(spots.list.begin(), spots.list.begin() + static_cast<std::ptrdiff_t>(spots.count),
                       [&](const Spot& spot) {
                           const engine::Vec2 q = engine::Vec2{spot.x, spot.y} - p0;
                           const float t = std::clamp((q.x * d.x + q.y * d.y) / (d.x * d.x + d.y * d.y), 0.0f, 1.0f);
                           const engine::Vec2 e = q - d * t;
                           return e.x * e.x + e.y * e.y >= spot.reach * spot.reach;
                       });
}

bool BotPlanner::SolidInTheWay(const Row* below, const Row& above, int a, int b, bool fromHead) const {
    // Only the rows the head is passing while it slides can stop it.
    const bool belowNear = below && (fromHead ? std::fabs(head.y - below->y) < 1.5f : above.y - below->y < 2.9f);
    const bool aboveNear = fromHead ? above.y - head.y < 2.2f : belowNear;
    if (belowNear && (below->JambBetween(a, b) || below->BoxPast(a, b))) return true;
    return aboveNear && above.JambBetween(a, b);
}

void BotPlanner::PlanWays() {
    // Best way through the rows: the most segments kept plus what was picked up on the way.
    bestByFirst.fill(kNone);
    reachedEnd.fill(false);
    Ways now{};
    now[static_cast<std::size_t>(here)] = {static_cast<float>(snake->SegmentCount()), 0.0f, -1, true};
    // The runs from the head into the first row are worked out afresh: the head moves every frame.
    const Ways into = ahead.empty() ? Ways{} : WaysInto(now, beside, *ahead.front(), true);
    if (AnyValid(into)) {
        now = FollowTail(into);
    } else {
        tail.known = false;
        crossings.EndPlan();
    }
    KeepFarthestWhenBlocked(now);
}

BotPlanner::Ways BotPlanner::FollowTail(const Ways& into) {
    if (!TailHolds(into)) WorkOutTail(into);
    for (std::size_t c = 0; c < tail.best.size(); ++c) {
        Keep(static_cast<int>(c), tail.best[c]);
        reachedEnd[c] = reachedEnd[c] || tail.reached[c];
    }
    return tail.last;
}

bool BotPlanner::TailHolds(const Ways& into) const {
    if (!tail.known || tail.from != into || tail.rows.size() != ahead.size() || tail.width != width ||
        tail.climb != climb || tail.slide != slide || tail.inMap != inMap)
        return false;
    for (std::size_t r = 0; r < ahead.size(); ++r)
        if (!SameBytes(tail.rows[r], *ahead[r])) return false;
    return tail.powered == PoweredPastFirst();
}

std::size_t BotPlanner::PoweredPastFirst() const {
    // The rows are in order of height, so those within reach come first.
    std::size_t n = 0;
    while (n + 1 < ahead.size() && ahead[n + 1]->y - head.y < powerReach) ++n;
    return n;
}

void BotPlanner::WorkOutTail(const Ways& into) {
    tail.known = true;
    tail.from = into;
    tail.rows.clear();
    for (const Row* row : ahead) tail.rows.push_back(*row);
    tail.powered = PoweredPastFirst();
    tail.width = width;
    tail.climb = climb;
    tail.slide = slide;
    tail.inMap = inMap;
    // The tail's own arrivals are gathered apart from the first row's, then put back.
    const auto firstBest = bestByFirst;
    const auto firstReached = reachedEnd;
    bestByFirst.fill(kNone);
    reachedEnd.fill(false);
    Ways now = into;
    const Row* below = ahead.front();
    bool through = true;
    for (std::size_t r = 1; r < ahead.size(); ++r) {
        const Ways next = WaysInto(now, below, *ahead[r], false);
        through = AnyValid(next);
        if (!through) break;
        now = next;
        below = ahead[r];
    }
    if (through)
        for (const Way& w : now)
            if (w.valid) Arrive(w.first, w.segments + w.worth);
    tail.best = bestByFirst;
    tail.reached = reachedEnd;
    tail.last = now;
    bestByFirst = firstBest;
    reachedEnd = firstReached;
    crossings.EndPlan();
}

bool BotPlanner::AnyValid(const Ways& ways) {
    return std::any_of(ways.begin(), ways.end(), [](const Way& w) { return w.valid; });
}

BotPlanner::Ways BotPlanner::WaysInto(const Ways& now, const Row* below, const Row& row, bool first) {
    Ways next{};
    std::array<float, kColumns> bestValue{};
    // Runs from the head are worked out afresh; runs between two rows ahead are as they were last time.
    BotCrossings::Runs* kept = first ? nullptr : &crossings.For(PairOf(*below, row));
    const bool powered = row.y - head.y < powerReach;
    for (int from = 0; from < kColumns; ++from) {
        const Way& way = now[static_cast<std::size_t>(from)];
        if (!way.valid) continue;
        for (int to = 0; to < kColumns; ++to) {
            // No way into a cell that kills, however the head gets there.
            if (row.cells[static_cast<std::size_t>(to)].danger > 0.0f) continue;
            const auto cross = [&] { return CanCross(below, row, from, to, first); };
            if (!(kept ? kept->Open(from, to, cross) : cross())) continue;
            const std::optional<Way> t = Enter(way, row, from, to, first, powered);
            if (!t) continue;
            if (row.cells[static_cast<std::size_t>(to)].hole) {
                // The hole leads away: the way ends there.
                Arrive(t->first, t->segments + t->worth + (inMap ? kExitWorth : kHoleWorth));
                continue;
            }
            // The best value so far is kept beside the way rather than read back from the way just stored.
            const auto c = static_cast<std::size_t>(to);
            const float value = t->segments + t->worth;
            if (!next[c].valid || value > bestValue[c]) {
                next[c] = {t->segments, t->worth, t->first, true};
                bestValue[c] = value;
            }
        }
    }
    return next;
}

std::optional<BotPlanner::Way> BotPlanner::Enter(const Way& way, const Row& row, int from, int to, bool first,
                                                  bool powered) const {
    const Cell& cell = row.cells[static_cast<std::size_t>(to)];
    Way t = way;
    if (first) t.first = to;
    if (cell.box > 0.0f && !powered) {
        if (t.segments <= cell.box) return std::nullopt;
        t.segments -= cell.box;
    }
    t.segments += cell.food;
    t.worth += cell.worth + cell.box * kBoxWorth - kSidestepCost * static_cast<float>(std::abs(to - from));
    if (row.slidingSun) t.worth -= kSlidingSunCost;
    return t;
}

void BotPlanner::Keep(int first, float value) {
    auto& best = bestByFirst[static_cast<std::size_t>(first)];
    best = std::max(best, value);
}

void BotPlanner::Arrive(int first, float value) {
    Keep(first, value);
    reachedEnd[static_cast<std::size_t>(first)] = true;
}

void BotPlanner::KeepFarthestWhenBlocked(const Ways& now) {
    feasible = ahead.empty() || std::any_of(reachedEnd.begin(), reachedEnd.end(), [](bool r) { return r; });
    if (feasible) return;
    for (const Way& w : now)
        if (w.valid && w.first >= 0) Keep(w.first, w.segments + w.worth);
}

float BotPlanner::TimeClear(float toX, float seconds) const {
    // Each frame's sideways step comes in the physics step, before that frame's climb.
    constexpr float kStep = 1.0f / 60.0f;
    float clear = seconds;
    for (const Danger& d : dangers) {
        const float reach = kHeadRadius + d.radius + kSpare;
        // The head only climbs: a danger it is past, or cannot come level with in time, never touches it.
        const float highest = head.y + climb * std::max(0.0f, clear - kStep);
        if (d.at.y - head.y <= -reach || d.at.y - highest >= reach) continue;
        for (float t = 0.0f; t < clear; t += kStep) {
            const float y = head.y + climb * std::max(0.0f, t - kStep);
            if (d.at.y - y <= -reach) break;
            if (std::fabs(d.at.y - y) >= reach) continue;
            const float x = head.x + std::clamp(toX - head.x, -slide * t, slide * t);
            const float dx = (d.sun ? SunXAfter(*d.sun, d.at.x, t) : d.at.x) - x;
            if (dx * dx + (d.at.y - y) * (d.at.y - y) < reach * reach) clear = t;
        }
    }
    return clear;
}

BotPlanner::Choice BotPlanner::PickColumn() const {
    // Columns in order of preference; take the first that can be reached without touching a danger,
    // or wait where the head is while waiting stays safe.
    std::array<int, kColumns> order{0, 1, 2, 3, 4};
    const auto before = [&](int a, int b) {
        const float va = bestByFirst[static_cast<std::size_t>(a)], vb = bestByFirst[static_cast<std::size_t>(b)];
        if (va != vb) return va > vb;
        return std::abs(a - here) < std::abs(b - here);
    };
    // Five columns: an insertion sort keeps equals in order as a stable sort does, without a buffer from the heap.
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && before(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
    // A column need only be clear until the head has passed the first row ahead: by then the next
    // choice is made, and the plan has checked that it can be carried out.
    constexpr float kWaitTime = 3.0f / 60.0f;
    float lookTime = 0.35f;
    if (!ahead.empty()) lookTime = std::min(lookTime, (ahead.front()->y + 0.5f - head.y) / climb + kWaitTime);
    const bool canWait = TimeClear(head.x, kWaitTime) >= kWaitTime;
    for (int c : order) {
        if (bestByFirst[static_cast<std::size_t>(c)] == kNone) break;
        const float x = ColumnX(c);
        if (TimeClear(x, lookTime) >= lookTime) return {x, true, feasible};
        // Waiting helps only a move elsewhere; where the head already is, try the next column.
        if (canWait && std::fabs(x - head.x) > 0.5f * width) return {head.x, false, feasible};
    }
    // No planned way is open: the column that stays clear the longest.
    int best = here;
    float longest = -1.0f;
    for (int c : order) {
        const float t = TimeClear(ColumnX(c), lookTime);
        if (t > longest + 1e-4f) {
            longest = t;
            best = c;
        }
    }
    return {ColumnX(best), true, feasible};
}

}  // namespace game
