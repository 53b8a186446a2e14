#pragma once

namespace engine {

/// Bytes from which the allocator maps a block on its own rather than carving it from the heap: low enough for the
/// turned copies of the spinning pieces and most rendered strings (64-250 KB each, made and let go all through a
/// drawn session), whose holes the heap would otherwise keep (7 MB at the peak of a drawn session at 1080 x 1920).
inline constexpr int kHeapMappedBytes = 64 << 10;

/// Sets the C library's allocator up to give large blocks back to the system as soon as they are freed: blocks of
/// kHeapMappedBytes and more are mapped alone, so a picture, copy or rendered string let go returns its pages at
/// once. Left to itself glibc raises that threshold each time such a block is freed, after which large blocks come
/// from the heap and leave holes it keeps resident (14 MB more at the peak of a drawn session at 1080 x 1920).
/// Call once, first thing in main; does nothing where the allocator has no such setting.
void KeepHeapLean();

}  // namespace engine
