/*
 * Maps picture URLs to files in one folder and moves picture bytes in and out of it. FileName
 * turns a URL into a name, and PathOf turns a name into a path or refuses it; the methods that
 * look up, read or write a file go through PathOf, so its checks cover them all. Picture and
 * KeepPicture add decoding, so what they return or store has passed the size limits. An object
 * holds only its folder path, and copies of it work independently.
 */
#include "services/ImageCache.h"

#include <algorithm>
#include <cstdio>

#include "platform/system/FileSystem.h"
#include "platform/system/ReadableFile.h"

namespace game {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Packs three bytes into 24 bits and writes them as four 6-bit characters, the last group padded.
// The single byte "A" (0x41) gives the group 0x410000, whose first two 6-bit parts are both 16, so
// the result is "QQ==".
std::string Base64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        // Bytes past the end count as zero. The cast to unsigned char matters for bytes above
        // 0x7F, which would otherwise sign-extend where char is signed and overwrite the bits
        // already in the group.
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < left ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= left ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// Two 64-bit FNV-1a hashes from different starting points: 128 bits tell long URLs apart.
std::string HashText(const std::string& bytes) {
    std::uint64_t first = 14695981039346656037ull;
    std::uint64_t second = 0x9e3779b97f4a7c15ull;
    // The multiplications wrap modulo 2^64, which is well defined for unsigned types and part of
    // the hash.
    for (unsigned char c : bytes) {
        first = (first ^ c) * 1099511628211ull;
        second = (second ^ c) * 1099511628211ull;
    }
    char text[34];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(first),
                  static_cast<unsigned long long>(second));
    return text;
}

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '=';
}

}  // namespace

ImageCache::ImageCache(const std::string& dataFolder, const std::string& folder) {
    // Leaves `path` empty, the mark of a cache that is off.
    if (dataFolder.empty()) return;
    std::string base = dataFolder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // `folder` brings its own leading slash, which is why trailing ones are trimmed from the base.
    path = base + folder;
}

// A URL of 150 bytes encodes to exactly 200 characters and is kept whole. One of 151 bytes encodes
// to 204, so its first 167 characters are joined to "-" and 32 hash digits, 200 again.
std::string ImageCache::FileName(const std::string& url) {
    std::string name = Base64(url);
    if (name.size() <= kMaxNameLength) return name;
    const std::string hash = HashText(url);
    return name.substr(0, kMaxNameLength - hash.size() - 1) + "-" + hash;
}

bool ImageCache::IsFileName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

std::string ImageCache::PathOf(const std::string& name) const {
    if (path.empty() || !IsFileName(name)) return {};
    return path + "/" + name;
}

bool ImageCache::Exists() const { return !path.empty() && engine::DirectoryExists(path); }

bool ImageCache::Holds(const std::string& name) const {
    const std::string file = PathOf(name);
    return !file.empty() && engine::FileExists(file, engine::Links::Refuse);
}

std::optional<std::vector<std::uint8_t>> ImageCache::Read(const std::string& name) const {
    const std::string file = PathOf(name);
    if (file.empty()) return std::nullopt;
    return engine::ReadAllBytes(file, engine::Links::Refuse, kMaxPictureBytes);
}

bool ImageCache::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string file = PathOf(name);
    // The order matters: a refused name creates no folder, and the file is written only once the
    // folder step has succeeded.
    return !file.empty() && engine::CreateDirectory(path) && engine::WriteAllBytes(file, bytes);
}

bool ImageCache::IsPicture(const std::vector<std::uint8_t>& bytes) {
    return engine::DecodeImage(bytes, kPictureLimits).has_value();
}

std::optional<engine::DecodedImage> ImageCache::Picture(const std::string& name, std::string& problem) const {
    const std::string file = PathOf(name);
    if (file.empty()) {
        problem = "no picture of the cache";
        return std::nullopt;
    }
    const auto bytes = engine::ReadCheckedFile(file, kMaxPictureBytes, engine::Links::Refuse, problem);
    return bytes ? engine::DecodeImage(*bytes, kPictureLimits, &problem) : std::nullopt;
}

bool ImageCache::KeepPicture(const std::string& name, const std::vector<std::uint8_t>& bytes,
                             std::string& problem) const {
    // Decoding serves only as the test here; the bytes are stored as they came, not re-encoded.
    if (!engine::DecodeImage(bytes, kPictureLimits, &problem)) return false;
    if (Write(name, bytes)) return true;
    problem = "cannot be written to the cache";
    return false;
}

}  // namespace game
