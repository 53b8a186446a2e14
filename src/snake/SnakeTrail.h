#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace game {

/// Lays a snake's body out along the head's recorded path; the path is newest point first.
/// All path points carry the z of the head's reference point; the algorithms work in x and y.
/// Each corner's curve is kept from one layout to the next, as pieces with their lengths and directions, and
/// worked out again only when the corner's points change (near the head, as it moves); a frame walks the
/// pieces' lengths once, placing each segment with a multiply-add. The placement matches SetTailSnake and
/// DrawInterpolate's piece by piece walk within float rounding.
/// Not thread-safe: one trail belongs to one snake and is used from the game thread.
class SnakeTrail {
public:
    /// @param y_Offset spacing between consecutive segments along the path, world units, > 0.
    explicit SnakeTrail(float y_Offset);

    /// Spacing between consecutive segments along the path, world units, > 0.
    float y_Offset;

    /// Records the head's reference point H into the path, replacing the newest point while the head
    /// keeps to a straight run, otherwise adding it (and dropping a point closer than 2 * y_Offset to
    /// the one before it). Call once per frame, after DrawAllSnake.
    /// @param isSpeedX the last physics step moved the head sideways.
    void UpdateListPositionHeader(std::vector<engine::Vec3>& listVt3, engine::Vec3 H, bool isSpeedX) const;

    /// Lays every segment out along listVt3 at y_Offset spacing, with rounded corners, stacks the segments
    /// the path cannot hold yet on the last placed one, and trims the path to what the body needs.
    /// @param segments out: every segment's position, element 0 nearest the head (what it held is not read).
    /// @param positionFinal the head's reference point, where segments rest when there is no path yet.
    void DrawAllSnake(std::vector<engine::Vec3>& listVt3, std::vector<engine::Vec3>& segments,
                      engine::Vec3 positionFinal);

    /// Places segments idxTail onward along the straight piece point1 -> point2, y_Offset apart in path
    /// length, continuing the spacing of the previous piece.
    /// @param idxTail next segment to place; advanced past the placed ones.
    /// @param delta path length covered since the last placed segment, in [0, y_Offset); updated.
    void SetTailSnake(engine::Vec3 point1, engine::Vec3 point2, std::vector<engine::Vec3>& segments,
                      int& idxTail, float& delta) const;

    /// Places segments along the corner p0 -> p1 -> p2, rounded at p1.
    /// @param delInterpolate length of the previous corner's curve leg along p0 -> p1; updated.
    /// @param isLast p2 ends the path, so the body may reach it.
    void DrawInterpolate(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, std::vector<engine::Vec3>& segments,
                         int& idxTail, float& delta, float& delInterpolate, bool isLast);

    /// Writes into path the polyline (at most 7 points) that follows p00 -> p1 -> p22 with the corner
    /// at p1 replaced by a curve whose legs are at most half of p1 -> p22.
    /// @param delInterpolate in: the previous corner's curve leg, already covered on p00 -> p1;
    ///        out: this corner's curve leg along p1 -> p22.
    void InterpolatePath(engine::Vec3 p00, engine::Vec3 p1, engine::Vec3 p22, float& delInterpolate,
                         std::vector<engine::Vec3>& path) const;

    /// Appends to path the polyline from p0 to p2 (2 to 6 points) that rounds the corner at p1;
    /// p0 and p2 lie distance before and after p1. A corner that is straight at 0.1 resolution
    /// yields p0, p1, p2; a short one (distance < y_Offset) is cut by the midpoint of p0 and p2.
    void InterpolateReal(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float distance,
                         std::vector<engine::Vec3>& path) const;

    /// R(f): f * 10 in float, rounded to nearest with ties to even, saturated to the int32 range (NaN gives 0).
    /// Two coordinates match when their R values are equal, i.e. at 0.1 world-unit resolution.
    static int GetRoundFloat(float f);

    /// Intersection, in x and y, of the line through p11 and p12 with the line through p21 and p22;
    /// the result's z is p22.z. The lines must not be parallel (the result is then not finite).
    static engine::Vec3 FindIntersectionOf2Segment(engine::Vec3 p11, engine::Vec3 p12, engine::Vec3 p21,
                                                   engine::Vec3 p22);

private:
    /// A straight piece of a corner's polyline, ready for placing: its start, its direction per unit of
    /// length (zero for a piece of no length) and its length, world units.
    struct Piece {
        engine::Vec3 from;
        engine::Vec3 unit;
        float length = 0.0f;
    };
    /// One corner of the path as laid out: what it was built from and its pieces.
    struct Corner {
        engine::Vec3 p0, p1, p2;
        float delInterpolate = 0.0f;
        bool isLast = false;
        float delInterpolateAfter = 0.0f;
        int pieces = 0;
        std::array<Piece, 6> piece{};
        bool Builds(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, float del, bool last) const {
            return p0 == a && p1 == b && p2 == c && delInterpolate == del && isLast == last;
        }
    };
    /// Lays the segments along the corners of a path of 3 or more points, keeping `corners` for the next
    /// layout. @param placed out: how many segments the path holds. @return how many path points the body needs.
    std::size_t LayCorners(const std::vector<engine::Vec3>& listVt3, std::span<engine::Vec3> segments, int& placed);
    /// The corner p0 -> p1 -> p2 entered with `delInterpolate`, worked out afresh.
    Corner BuildCorner(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float delInterpolate, bool isLast);
    static Piece PieceOf(engine::Vec3 from, engine::Vec3 to);
    /// SetTailSnake over a prepared piece: one multiply-add a segment.
    void PlaceOn(const Piece& piece, std::span<engine::Vec3> segments, int& idxTail, float& delta) const;

    std::vector<engine::Vec3> cornerPath;  // reused for every corner so the layout does not allocate
    // Last layout's corners, head first. Between layouts the head adds a point, replaces the newest or drops
    // the one after it, so this layout's corner k is corners[k + shift] for a shift of -1, 0 or 1, from the
    // first corner found there on; the ones before it are built into `fresh`.
    std::vector<Corner> corners;
    std::vector<Corner> fresh;
    float cornersOffset = 0.0f;  // the y_Offset they were built with
};

}  // namespace game
