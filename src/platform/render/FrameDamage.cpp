/*
 * Works out which pixels of a frame may differ from the last by comparing two lists of drawing
 * calls. Compare feeds the bounds of differing calls to Add, which cuts them to the output and
 * lets Merge restore the rule that kept rectangles never overlap. Compare or All has to set the
 * output first, since Add cuts to it.
 */
#include "platform/render/FrameDamage.h"

#include <algorithm>

namespace engine {

namespace {

bool Empty(const blit::Rect& r) { return r.w <= 0 || r.h <= 0; }

// Strict comparisons keep rectangles that only share an edge apart: x 0 to 10 and x 10 to 15 do
// not meet.
bool Meet(const blit::Rect& a, const blit::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

blit::Rect Around(const blit::Rect& a, const blit::Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void FrameDamage::Compare(blit::Rect out, std::span<const DrawCommand> before, std::span<const DrawCommand> now,
                          std::vector<int>& matched) {
    output = out;
    rects.clear();
    matched.assign(now.size(), -1);
    if (before.size() == now.size()) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].Same(before[i])) {
                matched[i] = static_cast<int>(i);
                continue;
            }
            // The old bounds count too, since what the earlier call left there has to be painted
            // over.
            Add(before[i].bounds);
            Add(now[i].bounds);
        }
        return;
    }
    // A call put in or taken out: what lies between the common start and the common end differs.
    const std::size_t shortest = std::min(before.size(), now.size());
    std::size_t start = 0;
    while (start < shortest && now[start].Same(before[start])) matched[start] = static_cast<int>(start), ++start;
    std::size_t end = 0;
    // The common end may not reach back into the common start, so no call is matched twice: for A
    // A against A A A, start is 2, end stays 0 and only the third A is added.
    while (end < shortest - start && now[now.size() - 1 - end].Same(before[before.size() - 1 - end])) {
        matched[now.size() - 1 - end] = static_cast<int>(before.size() - 1 - end);
        ++end;
    }
    for (std::size_t i = start; i + end < before.size(); ++i) Add(before[i].bounds);
    for (std::size_t i = start; i + end < now.size(); ++i) Add(now[i].bounds);
}

void FrameDamage::Add(blit::Rect rect) {
    rect = blit::Intersection(rect, output);
    if (Empty(rect)) return;
    rects.push_back(rect);
    Merge();
}

void FrameDamage::All(blit::Rect out) {
    output = out;
    rects.assign(1, out);
}

void FrameDamage::Merge() {
    // The newest rectangle swallows every one it meets, and again with its larger self, until it meets none.
    blit::Rect grown = rects.back();
    rects.pop_back();
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (!Meet(rects[i], grown)) continue;
            grown = Around(rects[i], grown);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            // Starting over matters because the grown rectangle may now meet one already passed,
            // and the erase has shifted the indices.
            break;
        }
    }
    rects.push_back(grown);
    if (rects.size() <= kMostRects) return;
    blit::Rect all = rects.front();
    for (const blit::Rect& r : rects) all = Around(all, r);
    rects.assign(1, all);
}

long FrameDamage::Area() const {
    long area = 0;
    for (const blit::Rect& r : rects) area += static_cast<long>(r.w) * r.h;
    return area;
}

}  // namespace engine
