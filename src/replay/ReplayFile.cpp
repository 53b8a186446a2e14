/*
 * Turns a recorded run into a compact byte sequence and back, and moves it to and from disk.
 * Encoding appends fields to a growing buffer and ends with a CRC-32; decoding walks the same
 * fields in the same order through a reader that remembers its first problem. The layout holds no
 * field names or lengths, so a write function and its read counterpart must change together, along
 * with the format number. Event frames and whole-pixel pointer positions are stored as
 * differences, so both sides carry the same running values from event to event.
 */
#include "replay/ReplayFile.h"

#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/core/Quote.h"
#include "platform/system/FileSystem.h"

namespace game {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'S', 'C', 'R', 'E', 'P', 'L', 'A', 'Y'};
// Decode refuses a file with another number here, so a change to the layout needs a new one.
constexpr std::uint8_t kFormat = 1;
/// Pointer flags: both coordinates are whole pixels, sent as the change from the last pointer event.
constexpr std::uint8_t kWholePixels = 0x80;

// Works bit by bit, lowest bit first, without a table. Empty input gives 0, since the start value
// is just inverted back.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask 0 - (crc & 1) is all ones when the outgoing bit is 1 and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// Whole pixels go as small changes; -0 is not one of them, so that every position reads back bit for bit.
bool Whole(float v) { return std::isfinite(v) && std::fabs(v) < 1e7f && std::floor(v) == v && !std::signbit(v); }

class Writer {
public:
    void Byte(std::uint8_t b) { bytes.push_back(b); }
    // Seven bits go in each byte, lowest first, with the top bit set while more follow. 300
    // becomes 0xAC 0x02: its low seven bits 0x2C plus the flag, then 300 >> 7 = 2. Zero still
    // takes one byte.
    void Unsigned(std::uint64_t v) {
        while (v >= 0x80) {
            Byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        Byte(static_cast<std::uint8_t>(v));
    }
    // Zigzag puts the sign in the lowest bit, so small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. A plain cast would turn -1 into a ten-byte number.
    void Signed(std::int64_t v) { Unsigned((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    // Lowest byte first by shifting, so the file does not depend on the machine's byte order.
    void Fixed32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Float(float v) { Fixed32(std::bit_cast<std::uint32_t>(v)); }

    std::vector<std::uint8_t> bytes;
};

/// Reads what Writer wrote; the first problem sticks and every later read gives 0.
class Reader {
public:
    // Keeps a reference, so the bytes must outlive the reader. Decode passes an `end` four bytes
    // short of the file, which keeps the checksum from being read as fields.
    Reader(const std::vector<std::uint8_t>& b, std::size_t end) : bytes(b), size(end) {}

    bool Ok() const { return problem.empty(); }
    const std::string& Problem() const { return problem; }
    // Later problems often follow from the first, so only the first is kept.
    void Fail(const std::string& what) {
        if (problem.empty()) problem = what;
    }
    bool AtEnd() const { return at == size; }

    // Past the end this gives 0 and does not move. After a problem of another kind it still hands
    // out bytes, so callers test Ok() before judging a value.
    std::uint8_t Byte() {
        if (at >= size) {
            Fail("it ends too soon");
            return 0;
        }
        return bytes[at++];
    }
    std::uint64_t Unsigned() {
        std::uint64_t v = 0;
        // Ten bytes at most, with shifts 0 to 63. At the end of the data Byte gives 0, which has
        // no continuation bit, so the loop stops there too.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        Fail("a number is too long");
        return 0;
    }
    std::int64_t Signed() {
        const std::uint64_t v = Unsigned();
        // Undoes the zigzag: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    /// A whole number from `low` to `high`, else the problem names `what`.
    std::int64_t Ranged(std::int64_t low, std::int64_t high, const char* what, bool isSigned = false) {
        // An unsigned value above INT64_MAX is capped before the cast; otherwise it would turn
        // negative and be judged as a different number.
        const std::int64_t v = isSigned ? Signed() : static_cast<std::int64_t>(std::min<std::uint64_t>(Unsigned(), INT64_MAX));
        if (Ok() && (v < low || v > high)) Fail(std::string(what) + " is out of range");
        // A failed read gives 0 even when `low` is above 0, so the result is within range only
        // while Ok() holds.
        return Ok() ? v : 0;
    }
    std::uint32_t Fixed32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return v;
    }
    float Float(const char* what) {
        const float v = std::bit_cast<float>(Fixed32());
        // NaN has to be refused here: comparisons with it are false, so the callers' range tests
        // would let it through.
        if (Ok() && !std::isfinite(v)) Fail(std::string(what) + " is not a finite number");
        return Ok() ? v : 0.0f;
    }

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t size;
    std::size_t at = 0;
    std::string problem;
};

constexpr int kMaxPointerId = 1 << 20;
constexpr float kFarthestPixel = 1e7f;

// Whole refuses a set sign bit, so (-5, 10) goes as two floats, as does a position with only one
// whole coordinate.
void WritePointer(Writer& out, const engine::PointerEvent& p, engine::Vec2& last) {
    const bool whole = Whole(p.position.x) && Whole(p.position.y);
    // Bit 7 is the whole-pixel flag, bits 4 to 6 the device and bits 0 to 3 the action: device 1
    // with action 2 on whole pixels gives 0x92.
    out.Byte(static_cast<std::uint8_t>((whole ? kWholePixels : 0) | (static_cast<int>(p.device) << 4) |
                                       static_cast<int>(p.action)));
    out.Signed(p.id);
    if (whole) {
        out.Signed(static_cast<std::int64_t>(p.position.x) - static_cast<std::int64_t>(last.x));
        out.Signed(static_cast<std::int64_t>(p.position.y) - static_cast<std::int64_t>(last.y));
        // Only whole positions move `last`; ReadPointer does the same. After (100, 50) and (100.5,
        // 50), the point (103, 50) is sent as the change 3, 0 from the first.
        last = p.position;
    } else {
        out.Float(p.position.x);
        out.Float(p.position.y);
    }
}

engine::PointerEvent ReadPointer(Reader& in, engine::Vec2& last) {
    engine::PointerEvent p;
    const std::uint8_t flags = in.Byte();
    const int device = (flags >> 4) & 0x7;
    const int action = flags & 0xF;
    // These bounds name the last enumerator of each type, so a value added after it must move
    // them.
    if (device > static_cast<int>(engine::PointerDevice::Mouse) || action > static_cast<int>(engine::PointerAction::Cancel))
        in.Fail("a pointer event is of no known kind");
    p.device = static_cast<engine::PointerDevice>(device);
    p.action = static_cast<engine::PointerAction>(action);
    p.id = static_cast<int>(in.Ranged(-kMaxPointerId, kMaxPointerId, "a pointer id", true));
    if (flags & kWholePixels) {
        // Two positions within the limit on opposite sides lie up to twice the limit apart, hence
        // the doubled range for the change. The sum is then held to the limit itself, where a
        // float still represents each whole number exactly.
        const auto far = static_cast<std::int64_t>(kFarthestPixel);
        const std::int64_t x = static_cast<std::int64_t>(last.x) + in.Ranged(-2 * far, 2 * far, "a pointer move", true);
        const std::int64_t y = static_cast<std::int64_t>(last.y) + in.Ranged(-2 * far, 2 * far, "a pointer move", true);
        if (in.Ok() && (std::llabs(x) > far || std::llabs(y) > far)) in.Fail("a pointer position is out of range");
        p.position = {static_cast<float>(x), static_cast<float>(y)};
        if (in.Ok()) last = p.position;
    } else {
        p.position.x = in.Float("a pointer position");
        p.position.y = in.Float("a pointer position");
        if (in.Ok() && (std::fabs(p.position.x) > kFarthestPixel || std::fabs(p.position.y) > kFarthestPixel))
            in.Fail("a pointer position is out of range");
    }
    return p;
}

// The kind's number is written as it stands, so the order of ReplayEvent::Kind is part of the
// format. Values must lie within the limits ReadEvent tests: nothing is checked here, and a file
// outside them is refused on loading.
void WriteEvent(Writer& out, const ReplayEvent& e, engine::Vec2& lastPointer) {
    using Kind = ReplayEvent::Kind;
    out.Byte(static_cast<std::uint8_t>(e.kind));
    switch (e.kind) {
        case Kind::Pointer: WritePointer(out, e.pointer, lastPointer); break;
        case Kind::Key:
            out.Signed(e.key.key);
            out.Byte(e.key.down ? 1 : 0);
            break;
        case Kind::Gamepad:
            out.Byte(static_cast<std::uint8_t>(e.gamepad.kind));
            out.Signed(e.gamepad.pad);
            out.Unsigned(static_cast<std::uint64_t>(e.gamepad.index));
            out.Byte(e.gamepad.down ? 1 : 0);
            out.Float(e.gamepad.value);
            break;
        case Kind::FocusLost: break;
        case Kind::InputScreen:
        case Kind::View:
            out.Unsigned(static_cast<std::uint64_t>(e.width));
            out.Unsigned(static_cast<std::uint64_t>(e.height));
            break;
        case Kind::Hook:
            out.Byte(static_cast<std::uint8_t>(e.hook));
            out.Signed(e.adType);
            out.Byte(e.finished ? 1 : 0);
            break;
        case Kind::Ads:
            out.Float(e.timeScale);
            out.Byte(e.fullScreen ? 1 : 0);
            out.Unsigned(e.banners.size());
            for (const engine::FRect& r : e.banners)
                for (float v : {r.x, r.y, r.w, r.h}) out.Float(v);
            break;
    }
}

// Takes only 0 or 1, the two values WriteEvent and Encode write.
bool Flag(Reader& in, const char* what) {
    const std::uint8_t b = in.Byte();
    if (in.Ok() && b > 1) in.Fail(std::string(what) + " is neither yes nor no");
    return b == 1;
}

// On a problem the event comes back partly filled; the caller must look at the reader before using
// it.
ReplayEvent ReadEvent(Reader& in, engine::Vec2& lastPointer) {
    using Kind = ReplayEvent::Kind;
    ReplayEvent e;
    const std::uint8_t kind = in.Byte();
    // Ads must stay the last kind for this test to hold. The check comes before the cast, so the
    // switch sees only known kinds.
    if (kind > static_cast<std::uint8_t>(Kind::Ads)) {
        in.Fail("an event is of no known kind");
        return e;
    }
    e.kind = static_cast<Kind>(kind);
    switch (e.kind) {
        case Kind::Pointer: e.pointer = ReadPointer(in, lastPointer); break;
        case Kind::Key:
            e.key.key = static_cast<int>(in.Ranged(INT32_MIN, INT32_MAX, "a key", true));
            e.key.down = Flag(in, "a key's state");
            break;
        case Kind::Gamepad: {
            const std::uint8_t padKind = in.Byte();
            if (padKind > static_cast<std::uint8_t>(engine::GamepadEvent::Kind::Removed))
                in.Fail("a controller event is of no known kind");
            e.gamepad.kind = static_cast<engine::GamepadEvent::Kind>(padKind);
            e.gamepad.pad = static_cast<int>(in.Ranged(INT32_MIN, INT32_MAX, "a controller id", true));
            // The index limit depends on the kind read just before: axes have their own count, and
            // the other kinds are held to the button count.
            const int most = e.gamepad.kind == engine::GamepadEvent::Kind::Axis ? engine::kGamepadAxisCount
                                                                                : engine::kGamepadButtonCount;
            e.gamepad.index = static_cast<int>(in.Ranged(0, most - 1, "a controller button or axis"));
            e.gamepad.down = Flag(in, "a controller button's state");
            e.gamepad.value = in.Float("a controller axis");
            if (in.Ok() && std::fabs(e.gamepad.value) > 1.0f) in.Fail("a controller axis is out of range");
            break;
        }
        case Kind::FocusLost: break;
        case Kind::InputScreen:
        case Kind::View:
            e.width = static_cast<int>(in.Ranged(1, ReplayFile::kLargestScreen, "a screen size"));
            e.height = static_cast<int>(in.Ranged(1, ReplayFile::kLargestScreen, "a screen size"));
            break;
        case Kind::Hook:
            e.hook = in.Byte();
            if (in.Ok() && e.hook > 2) in.Fail("a video hook is of no known kind");
            e.adType = static_cast<int>(in.Ranged(0, 16, "a video's purpose", true));
            e.finished = Flag(in, "a video's end");
            break;
        case Kind::Ads: {
            e.timeScale = in.Float("the time scale");
            if (in.Ok() && (e.timeScale < 0.0f || e.timeScale > 100.0f)) in.Fail("the time scale is out of range");
            e.fullScreen = Flag(in, "a full-screen ad's state");
            const auto count = static_cast<std::size_t>(in.Ranged(0, ReplayFile::kMostBanners, "the banner count"));
            // Stops at the first problem, so a cut-off file does not fill the list with zero
            // rectangles.
            for (std::size_t i = 0; i < count && in.Ok(); ++i) {
                engine::FRect r;
                for (float* v : {&r.x, &r.y, &r.w, &r.h}) {
                    *v = in.Float("a banner's place");
                    if (in.Ok() && std::fabs(*v) > kFarthestPixel) in.Fail("a banner's place is out of range");
                }
                e.banners.push_back(r);
            }
            break;
        }
    }
    return e;
}

}  // namespace

std::uint32_t ReplayFile::Checksum(const std::uint8_t* data, std::size_t size) { return Crc32(data, size); }

// The events must be in frame order: a step backwards would wrap to a huge unsigned number, which
// Decode refuses.
std::vector<std::uint8_t> ReplayFile::Encode(const ReplayRun& run) {
    Writer out;
    out.bytes.assign(kMagic.begin(), kMagic.end());
    out.Byte(kFormat);
    out.Signed(run.gameVersion);
    out.Fixed32(run.seed);
    out.Unsigned(static_cast<std::uint64_t>(run.snake));
    out.Unsigned(static_cast<std::uint64_t>(run.width));
    out.Unsigned(static_cast<std::uint64_t>(run.height));
    out.Byte(run.guideSeen ? 1 : 0);
    out.Signed(run.best);
    out.Unsigned(static_cast<std::uint64_t>(run.frames));
    out.Signed(run.score);
    out.Unsigned(static_cast<std::uint64_t>(run.deathFrame));
    out.Unsigned(run.events.size());
    int frame = 0;
    engine::Vec2 lastPointer;
    for (const ReplayEvent& e : run.events) {
        // Stores the distance from the previous event: frames 5, 5, 9 become 5, 0, 4.
        out.Unsigned(static_cast<std::uint64_t>(e.frame - frame));
        frame = e.frame;
        WriteEvent(out, e, lastPointer);
    }
    // The sum is computed before its own four bytes are appended, so it covers exactly what
    // precedes them.
    out.Fixed32(Crc32(out.bytes.data(), out.bytes.size()));
    // A member is not moved implicitly on return; without the move the buffer would be copied.
    return std::move(out.bytes);
}

// Goes from cheap tests to detailed ones: signature, size, format, version, checksum, then the
// fields. Format and version come before the checksum, so a file from another version is reported
// as that.
std::variant<ReplayRun, std::string> ReplayFile::Decode(const std::vector<std::uint8_t>& bytes, std::int32_t gameVersion) {
    if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return std::string("it is not a replay of this game");
    if (bytes.size() > kLargestFile) return std::string("it is too large for a replay");
    // A file of only the eight signature bytes leaves the reader four, so skipping the signature
    // already fails with "it ends too soon".
    Reader in(bytes, bytes.size() >= 4 ? bytes.size() - 4 : 0);
    for (std::size_t i = 0; i < kMagic.size(); ++i) in.Byte();
    if (const std::uint8_t format = in.Byte(); in.Ok() && format != kFormat)
        return "it is in replay format " + std::to_string(format) + ", this game reads format " + std::to_string(kFormat);
    ReplayRun run;
    run.gameVersion = static_cast<std::int32_t>(in.Ranged(INT32_MIN, INT32_MAX, "the game's version", true));
    if (!in.Ok()) return in.Problem();
    if (run.gameVersion != gameVersion)
        return "it was recorded by version " + std::to_string(run.gameVersion) + " of the game, this is version " +
               std::to_string(gameVersion);
    // Cannot wrap, as the signature test has made sure of at least eight bytes.
    const std::size_t body = bytes.size() - 4;
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored |= static_cast<std::uint32_t>(bytes[body + static_cast<std::size_t>(i)]) << (8 * i);
    if (stored != Crc32(bytes.data(), body)) return std::string("it is damaged (its checksum does not match)");
    run.seed = in.Fixed32();
    run.snake = static_cast<std::int32_t>(in.Ranged(0, 63, "the snake"));
    run.width = static_cast<std::int32_t>(in.Ranged(1, kLargestScreen, "the screen size"));
    run.height = static_cast<std::int32_t>(in.Ranged(1, kLargestScreen, "the screen size"));
    run.guideSeen = Flag(in, "the tutorial's state");
    run.best = static_cast<std::int32_t>(in.Ranged(0, INT32_MAX, "the best score", true));
    run.frames = static_cast<std::int32_t>(in.Ranged(0, kLongestRun, "the run's length"));
    run.score = static_cast<std::int32_t>(in.Ranged(0, INT32_MAX, "the score", true));
    // Needs `frames` to be read first, as it is the upper bound here.
    run.deathFrame = static_cast<std::int32_t>(in.Ranged(0, run.frames, "the death frame"));
    // Each event takes at least two bytes, so a count beyond that is a lie told to make us allocate.
    const auto count = static_cast<std::size_t>(in.Ranged(0, static_cast<std::int64_t>(body / 2), "the event count"));
    if (in.Ok()) run.events.reserve(count);
    std::int64_t frame = 0;
    engine::Vec2 lastPointer;
    for (std::size_t i = 0; i < count && in.Ok(); ++i) {
        // The sum is 64-bit and the loop ends once it passes `frames`, so it cannot overflow.
        frame += in.Ranged(0, run.frames, "an event's frame");
        if (in.Ok() && frame > run.frames) in.Fail("an event falls after the run's end");
        ReplayEvent e = ReadEvent(in, lastPointer);
        e.frame = static_cast<int>(frame);
        run.events.push_back(std::move(e));
    }
    // Leftover bytes mean the event count and the contents disagree, even when the checksum
    // matches.
    if (in.Ok() && !in.AtEnd()) in.Fail("it has bytes after its last event");
    if (!in.Ok()) return in.Problem();
    return run;
}

std::variant<ReplayRun, std::string> ReplayFile::Load(const std::string& path, std::int32_t gameVersion) {
    const std::string name = "replay " + engine::Quote(path) + ": ";
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || !engine::FileExists(path)) return name + "cannot be read";
    // Tested before reading, so an oversized file is not brought into memory. Decode tests again
    // for callers that pass it bytes directly.
    if (size > kLargestFile) return name + "it is too large for a replay";
    const auto bytes = engine::ReadAllBytes(path);
    if (!bytes) return name + "cannot be read";
    auto result = Decode(*bytes, gameVersion);
    // Decode knows no path, so its message gets the file's name in place here.
    if (auto* problem = std::get_if<std::string>(&result)) *problem = name + *problem;
    return result;
}

bool ReplayFile::Save(const std::string& path, const ReplayRun& run) { return engine::WriteAllBytes(path, Encode(run)); }

}  // namespace game
