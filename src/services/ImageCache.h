#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/ImageDecoder.h"

namespace game {

/// The pictures of the maker's servers kept on the device, one file per picture URL in one folder.
/// A file's name comes from its URL alone and is made only of letters, digits, '-', '_' and '=', so a
/// name can never reach outside the folder; names read back from storage are held to the same shape.
class ImageCache {
public:
    /// Longest body accepted for a picture, and the largest picture shown.
    static constexpr std::size_t kMaxPictureBytes = 4u << 20;
    static constexpr engine::ImageLimits kPictureLimits{4096, 4096};
    /// Longest file name made; longer names end in a hash of the whole URL instead, leaving room under
    /// the file system's 255 bytes for the temporary name a write goes through.
    static constexpr std::size_t kMaxNameLength = 200;

    /// The cache in `dataFolder` + `folder` (such as "/Images"); with an empty data folder the cache
    /// holds nothing and keeps nothing.
    ImageCache(const std::string& dataFolder, const std::string& folder);

    /// The file name of `url`: its UTF-8 bytes in Base64 with '+' and '/' written '-' and '_'; the same
    /// URL always gives the same name. Empty for an empty URL.
    static std::string FileName(const std::string& url);
    /// True for a name FileName can give.
    static bool IsFileName(const std::string& name);

    /// The full path of the file `name`; empty when the cache is off or `name` is not a file name.
    std::string PathOf(const std::string& name) const;
    /// True when the folder exists.
    bool Exists() const;
    /// True when the cache holds a regular file `name` (a symbolic link is no file of the cache).
    bool Holds(const std::string& name) const;
    /// The bytes of the file `name`, unless it is missing, not a regular file, a link or longer than
    /// kMaxPictureBytes (told by its size, before a byte is read).
    std::optional<std::vector<std::uint8_t>> Read(const std::string& name) const;
    /// Keeps `bytes` as the file `name`, creating the folder first; the old file or none stays on a
    /// failure, never a part. False when nothing was written.
    bool Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

    /// True when `bytes` decode to a picture within kPictureLimits.
    static bool IsPicture(const std::vector<std::uint8_t>& bytes);

    /// The picture of the file `name`, read as Read does and decoded within kPictureLimits; nullopt
    /// with `problem` set when there is none. Slow for a large picture: call it off the game thread.
    std::optional<engine::DecodedImage> Picture(const std::string& name, std::string& problem) const;
    /// Keeps `bytes` as the file `name` when they are a picture within kPictureLimits; false with
    /// `problem` set when nothing was kept. Slow for a large picture: call it off the game thread.
    bool KeepPicture(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& problem) const;

private:
    std::string path;
};

}  // namespace game
