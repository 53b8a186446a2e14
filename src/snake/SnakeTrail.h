#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace game {

/// Lays a snake's body out along the head's recorded path; the path is newest point first.
/// All path points carry the z of the head's reference point; the algorithms work in x and y.
/// Each corner's curve and its pieces' lengths are kept from one layout to the next and worked out again
/// only when the corner's points change (near the head, as it moves), so a frame mostly walks known
/// lengths; the placement is the same as working everything out afresh.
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
    /// @param segments in/out positions, element 0 nearest the head.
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
    /// One corner of the path as laid out: what it was built from, its polyline and its pieces' lengths.
    struct Corner {
        engine::Vec3 p0, p1, p2;
        float delInterpolate = 0.0f;
        bool isLast = false;
        float delInterpolateAfter = 0.0f;
        int points = 0;
        std::array<engine::Vec3, 7> path{};
        std::array<float, 6> lengths{};
        bool Builds(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, float del, bool last) const {
            return p0 == a && p1 == b && p2 == c && delInterpolate == del && isLast == last;
        }
    };
    /// The corner p0 -> p1 -> p2 entered with `delInterpolate`: the last layout's when it had the same one
    /// (the path shifts by at most one point between layouts), else built now.
    const Corner& CornerAt(std::size_t index, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float delInterpolate,
                           bool isLast);
    /// SetTailSnake over a piece whose length is known.
    void PlaceAlong(engine::Vec3 point1, engine::Vec3 point2, float length, std::vector<engine::Vec3>& segments,
                    int& idxTail, float& delta) const;

    std::vector<engine::Vec3> cornerPath;  // reused for every corner so the layout does not allocate
    std::vector<Corner> corners;           // this layout's, by corner index
    std::vector<Corner> lastCorners;       // the previous layout's
    float cornersOffset = 0.0f;            // the y_Offset they were built with
};

}  // namespace game
