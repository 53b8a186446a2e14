#include "snake/SnakeTrail.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace game {

using engine::Vec3;

namespace {

// The corner polyline: the first leg's start, the curve start, four inner points and the curve end.
constexpr std::size_t kMaxCornerPoints = 7;
// Tangent lines that build one corner curve; their neighbours intersect on the curve.
constexpr int kCurveTangents = 5;
// Below 2^22 in size, a value plus 1.5 * 2^23 keeps no fraction bits: the sum is the value rounded.
constexpr float kExactRoundBelow = 4194304.0f;
constexpr float kRoundingBias = 12582912.0f;

Vec3 Midpoint(Vec3 a, Vec3 b) { return (a + b) * 0.5f; }

/// A leg from one point toward another with its length worked out once: At(step) is
/// engine::MoveTowards(from, to, step) bit for bit, without a square root a call.
struct Leg {
    Vec3 from;
    Vec3 to;
    Vec3 d;
    float length;
    Leg(Vec3 a, Vec3 b) : from(a), to(b), d(b - a), length(d.Length()) {}
    Vec3 At(float step) const { return length <= step || length == 0.0f ? to : from + d * (step / length); }
};

// Rounded slope of a chord, or nothing for a vertical chord, whose slope is infinite.
bool RoundedSlope(Vec3 from, Vec3 to, int& slope) {
    const float dx = to.x - from.x;
    if (dx == 0.0f) return false;
    slope = SnakeTrail::GetRoundFloat((to.y - from.y) / dx);
    return true;
}

}  // namespace

SnakeTrail::SnakeTrail(float y_Offset) : y_Offset(y_Offset) { cornerPath.reserve(kMaxCornerPoints); }

void SnakeTrail::UpdateListPositionHeader(std::vector<Vec3>& listVt3, Vec3 H, bool isSpeedX) const {
    if (listVt3.size() < 2) {
        listVt3.insert(listVt3.begin(), H);
        return;
    }
    const Vec3 p0 = listVt3[0];
    const Vec3 p1 = listVt3[1];
    if (GetRoundFloat(H.x) == GetRoundFloat(p0.x) && GetRoundFloat(p0.x) == GetRoundFloat(p1.x)) {
        listVt3[0] = {p0.x, H.y, p0.z};
        return;
    }
    // Positive when the head keeps moving sideways the way the piece p1 -> p0 went.
    const float t = (H.x - p0.x) * (p0.x - p1.x);
    if (t > 0.0f && GetRoundFloat(H.y) == GetRoundFloat(p0.y) && GetRoundFloat(p0.y) == GetRoundFloat(p1.y)) {
        listVt3[0] = {H.x, p0.y, p0.z};
        return;
    }
    if (listVt3.size() >= 4 && isSpeedX && t > 0.0f) {
        const Vec3 p2 = listVt3[2];
        const bool afterVertical = GetRoundFloat(p2.x) == GetRoundFloat(p1.x) && GetRoundFloat(p1.x) != GetRoundFloat(p0.x);
        const bool afterHorizontal = GetRoundFloat(p2.y) == GetRoundFloat(p1.y) && GetRoundFloat(p1.y) != GetRoundFloat(p0.y);
        if (afterVertical || afterHorizontal) {
            listVt3[0] = H;
            return;
        }
    }
    listVt3.insert(listVt3.begin(), H);
    if (engine::Distance(listVt3[1], listVt3[2]) < 2.0f * y_Offset) {
        listVt3.erase(listVt3.begin() + 1);
    }
}

void SnakeTrail::DrawAllSnake(std::vector<Vec3>& listVt3, std::vector<Vec3>& segments, Vec3 positionFinal) {
    const std::size_t n = listVt3.size();
    int idxTail = 0;
    float delta = 0.0f;
    std::size_t cut = n;
    if (cornersOffset != y_Offset) {
        corners.clear();
        cornersOffset = y_Offset;
    }
    if (n == 2) {
        PlaceOn(PieceOf(listVt3[0], listVt3[1]), segments, idxTail, delta);
    } else if (n > 2) {
        cut = LayCorners(listVt3, segments, idxTail);
    }
    const Vec3 rest = idxTail > 0 ? segments[idxTail - 1] : positionFinal;
    for (std::size_t j = static_cast<std::size_t>(idxTail); j < segments.size(); ++j) segments[j] = rest;
    if (cut < n) listVt3.erase(listVt3.begin() + static_cast<std::ptrdiff_t>(cut), listVt3.end());
}

std::size_t SnakeTrail::LayCorners(const std::vector<Vec3>& listVt3, std::span<Vec3> segments, int& placed) {
    const std::size_t n = listVt3.size();
    const int count = static_cast<int>(segments.size());
    // Locals, not the caller's: the compiler keeps them in registers while the segments are written.
    int idxTail = 0;
    float delta = 0.0f;
    const auto kept = static_cast<std::ptrdiff_t>(corners.size());
    fresh.clear();
    bool aligned = false;
    std::ptrdiff_t shift = 0;
    float delInterpolate = 0.0f;
    std::size_t i = 2;
    for (; i < n && idxTail < count; ++i) {
        const Vec3 p0 = listVt3[i - 2];
        const Vec3 p1 = listVt3[i - 1];
        const Vec3 p2 = listVt3[i];
        const bool isLast = i == n - 1;
        const auto k = static_cast<std::ptrdiff_t>(i - 2);
        for (const std::ptrdiff_t d : {0, -1, 1}) {
            if (aligned) break;
            const std::ptrdiff_t at = k + d;
            aligned = at >= 0 && at < kept && corners[at].Builds(p0, p1, p2, delInterpolate, isLast);
            shift = d;
        }
        const Corner* corner = nullptr;
        if (!aligned) {
            fresh.push_back(BuildCorner(p0, p1, p2, delInterpolate, isLast));
            corner = &fresh.back();
        } else {
            const auto at = static_cast<std::size_t>(k + shift);
            if (at == corners.size()) {
                corners.push_back(BuildCorner(p0, p1, p2, delInterpolate, isLast));
            } else if (!corners[at].Builds(p0, p1, p2, delInterpolate, isLast)) {
                corners[at] = BuildCorner(p0, p1, p2, delInterpolate, isLast);
            }
            corner = &corners[at];
        }
        delInterpolate = corner->delInterpolateAfter;
        for (int j = 0; j < corner->pieces && idxTail < count; ++j) PlaceOn(corner->piece[j], segments, idxTail, delta);
    }
    placed = idxTail;
    if (!aligned) {
        corners.swap(fresh);
        return i;
    }
    // Keep what this layout used, in this layout's places: the fresh corners replace those before the
    // first kept one.
    const auto used = static_cast<std::ptrdiff_t>(i - 2);
    corners.resize(static_cast<std::size_t>(used + shift));
    // The kept ones move only when the head added or dropped a point.
    if (shift > 0) corners.erase(corners.begin(), corners.begin() + shift);
    if (shift < 0) corners.insert(corners.begin(), static_cast<std::size_t>(-shift), Corner{});
    std::copy(fresh.begin(), fresh.end(), corners.begin());
    return i;
}

SnakeTrail::Corner SnakeTrail::BuildCorner(Vec3 p0, Vec3 p1, Vec3 p2, float delInterpolate, bool isLast) {
    Corner corner{p0, p1, p2, delInterpolate, isLast};
    InterpolatePath(p0, p1, p2, delInterpolate, cornerPath);
    if (isLast) cornerPath.back() = p2;
    corner.delInterpolateAfter = delInterpolate;
    corner.pieces = static_cast<int>(cornerPath.size()) - 1;
    for (int j = 0; j < corner.pieces; ++j) corner.piece[j] = PieceOf(cornerPath[j], cornerPath[j + 1]);
    return corner;
}

SnakeTrail::Piece SnakeTrail::PieceOf(Vec3 from, Vec3 to) {
    const float length = engine::Distance(from, to);
    return {from, length > 0.0f ? (to - from) * (1.0f / length) : Vec3{}, length};
}

void SnakeTrail::PlaceOn(const Piece& piece, std::span<Vec3> segments, int& idxTail, float& delta) const {
    const float first = y_Offset - delta;
    if (piece.length < first) {
        delta += piece.length;
        return;
    }
    const int count = static_cast<int>(segments.size());
    // Each step from the piece's start, not added up, so a long piece gathers no rounding.
    float step = first;
    for (int j = 1; idxTail < count; ++j) {
        segments[idxTail++] = piece.from + piece.unit * step;
        const float next = first + static_cast<float>(j) * y_Offset;
        if (next > piece.length) break;
        step = next;
    }
    delta = piece.length - step;
}

void SnakeTrail::SetTailSnake(Vec3 point1, Vec3 point2, std::vector<Vec3>& segments, int& idxTail,
                              float& delta) const {
    const float length = engine::Distance(point1, point2);
    const float first = y_Offset - delta;
    const float d = length - first;
    if (d < 0.0f) {
        delta += length;
        return;
    }
    // Kept in float: a long piece under a short body must not overflow an int.
    const float k = std::floor(d / y_Offset);
    delta = d - k * y_Offset;
    const int count = static_cast<int>(segments.size());
    for (int j = 0; idxTail < count && static_cast<float>(j) <= k; ++j) {
        segments[idxTail] = engine::MoveTowards(point1, point2, first + static_cast<float>(j) * y_Offset);
        ++idxTail;
    }
}

void SnakeTrail::DrawInterpolate(Vec3 p0, Vec3 p1, Vec3 p2, std::vector<Vec3>& segments, int& idxTail,
                                 float& delta, float& delInterpolate, bool isLast) {
    InterpolatePath(p0, p1, p2, delInterpolate, cornerPath);
    if (isLast) cornerPath.back() = p2;
    const int count = static_cast<int>(segments.size());
    for (std::size_t j = 1; j < cornerPath.size() && idxTail < count; ++j) {
        SetTailSnake(cornerPath[j - 1], cornerPath[j], segments, idxTail, delta);
    }
}

void SnakeTrail::InterpolatePath(Vec3 p00, Vec3 p1, Vec3 p22, float& delInterpolate,
                                 std::vector<Vec3>& path) const {
    path.clear();
    // The previous corner's curve already covered this much of p00 -> p1.
    if (delInterpolate > 0.0f) p00 = engine::MoveTowards(p00, p1, delInterpolate);
    const Leg in(p00, p1);
    const Leg out(p1, p22);
    const float r = in.length;
    const float h = out.length * 0.5f;
    if (r < h) {
        delInterpolate = r;
        InterpolateReal(p00, p1, out.At(r), r, path);
        return;
    }
    // At most half of the next piece, so the next corner has room for its own curve.
    delInterpolate = h;
    path.push_back(p00);
    InterpolateReal(in.At(r - h), p1, Midpoint(p1, p22), h, path);
}

void SnakeTrail::InterpolateReal(Vec3 p0, Vec3 p1, Vec3 p2, float distance, std::vector<Vec3>& path) const {
    path.push_back(p0);
    const Leg in(p0, p1);
    const Leg out(p1, p2);
    Vec3 a[kCurveTangents];
    Vec3 b[kCurveTangents];
    for (int j = 0; j < kCurveTangents; ++j) {
        a[j] = in.At(static_cast<float>(j) * distance / kCurveTangents);
        b[j] = out.At(static_cast<float>(j + 1) * distance / kCurveTangents);
    }
    for (int k = 1; k < kCurveTangents; ++k) {
        const bool bothVertical = GetRoundFloat(a[k - 1].x) == GetRoundFloat(a[k].x) &&
                                  GetRoundFloat(b[k - 1].x) == GetRoundFloat(b[k].x);
        int f = 0;
        int g = 0;
        const bool sameSlope = RoundedSlope(a[k - 1], a[k], f) && RoundedSlope(b[k - 1], b[k], g) && f == g;
        if (bothVertical || sameSlope) {
            path.push_back(p1);
            path.push_back(p2);
            return;
        }
    }
    if (distance < y_Offset) {
        path.push_back(Midpoint(p0, p2));
        path.push_back(p2);
        return;
    }
    for (int j = 0; j + 1 < kCurveTangents; ++j) {
        path.push_back(FindIntersectionOf2Segment(a[j], b[j], a[j + 1], b[j + 1]));
    }
    path.push_back(p2);
}

int SnakeTrail::GetRoundFloat(float f) {
    const float scaled = f * 10.0f;
    // Rounded by the add itself, to nearest with ties to even as nearbyint does, without its library call.
    if (std::fabs(scaled) < kExactRoundBelow) return static_cast<int>((scaled + kRoundingBias) - kRoundingBias);
    // The default floating-point environment rounds to nearest, ties to even.
    const float v = std::nearbyint(scaled);
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

Vec3 SnakeTrail::FindIntersectionOf2Segment(Vec3 p11, Vec3 p12, Vec3 p21, Vec3 p22) {
    if (p11.x == p12.x) {
        const float m2 = (p22.y - p21.y) / (p22.x - p21.x);
        return {p11.x, p21.y + m2 * p11.x - m2 * p21.x, p22.z};
    }
    const float m1 = (p12.y - p11.y) / (p12.x - p11.x);
    if (p21.x == p22.x) {
        return {p21.x, p11.y + m1 * p21.x - m1 * p11.x, p22.z};
    }
    const float m2 = (p22.y - p21.y) / (p22.x - p21.x);
    const float x = (p11.y - p21.y + m2 * p21.x - m1 * p11.x) / (m2 - m1);
    return {x, p11.y + m1 * x - m1 * p11.x, p22.z};
}

}  // namespace game
