#include "snake/SnakeTrail.h"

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

Vec3 Midpoint(Vec3 a, Vec3 b) { return (a + b) * 0.5f; }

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
    const int count = static_cast<int>(segments.size());
    int idxTail = 0;
    float delta = 0.0f;
    float delInterpolate = 0.0f;
    std::size_t cut = n;
    if (cornersOffset != y_Offset) {
        lastCorners.clear();
        cornersOffset = y_Offset;
    }
    corners.swap(lastCorners);
    corners.clear();
    if (n == 2) {
        SetTailSnake(listVt3[0], listVt3[1], segments, idxTail, delta);
    } else {
        for (std::size_t i = 2; i < n; ++i) {
            if (idxTail >= count) {
                cut = i;
                break;
            }
            const Corner& corner =
                CornerAt(i - 2, listVt3[i - 2], listVt3[i - 1], listVt3[i], delInterpolate, i == n - 1);
            delInterpolate = corner.delInterpolateAfter;
            for (int j = 1; j < corner.points && idxTail < count; ++j)
                PlaceAlong(corner.path[j - 1], corner.path[j], corner.lengths[j - 1], segments, idxTail, delta);
        }
    }
    const Vec3 rest = idxTail > 0 ? segments[idxTail - 1] : positionFinal;
    for (int j = idxTail; j < count; ++j) segments[j] = rest;
    if (cut < n) listVt3.erase(listVt3.begin() + static_cast<std::ptrdiff_t>(cut), listVt3.end());
}

const SnakeTrail::Corner& SnakeTrail::CornerAt(std::size_t index, Vec3 p0, Vec3 p1, Vec3 p2, float delInterpolate,
                                               bool isLast) {
    // Between layouts the head adds a point, replaces the newest or drops the one after it: a corner is
    // found where it was, or one place earlier or later.
    for (const std::size_t at : {index, index - 1, index + 1}) {
        if (at < lastCorners.size() && lastCorners[at].Builds(p0, p1, p2, delInterpolate, isLast)) {
            corners.push_back(lastCorners[at]);
            return corners.back();
        }
    }
    Corner corner{p0, p1, p2, delInterpolate, isLast};
    InterpolatePath(p0, p1, p2, delInterpolate, cornerPath);
    if (isLast) cornerPath.back() = p2;
    corner.delInterpolateAfter = delInterpolate;
    corner.points = static_cast<int>(cornerPath.size());
    for (int j = 0; j < corner.points; ++j) {
        corner.path[j] = cornerPath[j];
        if (j > 0) corner.lengths[j - 1] = engine::Distance(cornerPath[j - 1], cornerPath[j]);
    }
    corners.push_back(corner);
    return corners.back();
}

void SnakeTrail::SetTailSnake(Vec3 point1, Vec3 point2, std::vector<Vec3>& segments, int& idxTail,
                              float& delta) const {
    PlaceAlong(point1, point2, engine::Distance(point1, point2), segments, idxTail, delta);
}

void SnakeTrail::PlaceAlong(Vec3 point1, Vec3 point2, float length, std::vector<Vec3>& segments, int& idxTail,
                            float& delta) const {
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
    // As MoveTowards would, with the piece's length already known.
    const Vec3 along = point2 - point1;
    for (int j = 0; idxTail < count && static_cast<float>(j) <= k; ++j) {
        const float step = first + static_cast<float>(j) * y_Offset;
        segments[idxTail] = length <= step || length == 0.0f ? point2 : point1 + along * (step / length);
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
    const float r = engine::Distance(p00, p1);
    const float h = engine::Distance(p1, p22) * 0.5f;
    if (r < h) {
        delInterpolate = r;
        InterpolateReal(p00, p1, engine::MoveTowards(p1, p22, r), r, path);
        return;
    }
    // At most half of the next piece, so the next corner has room for its own curve.
    delInterpolate = h;
    path.push_back(p00);
    InterpolateReal(engine::MoveTowards(p00, p1, r - h), p1, Midpoint(p1, p22), h, path);
}

void SnakeTrail::InterpolateReal(Vec3 p0, Vec3 p1, Vec3 p2, float distance, std::vector<Vec3>& path) const {
    path.push_back(p0);
    Vec3 a[kCurveTangents];
    Vec3 b[kCurveTangents];
    for (int j = 0; j < kCurveTangents; ++j) {
        a[j] = engine::MoveTowards(p0, p1, static_cast<float>(j) * distance / kCurveTangents);
        b[j] = engine::MoveTowards(p1, p2, static_cast<float>(j + 1) * distance / kCurveTangents);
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
