#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// True when `path` names a directory (symbolic links followed).
bool DirectoryExists(const std::string& path);

/// Creates `path` and any missing parents. True when the directory exists afterwards.
bool CreateDirectory(const std::string& path);

/// Whether a path whose last part is a symbolic link may lead on to what the link names.
enum class Links { Follow, Refuse };

/// True when `path` names a regular file. With Links::Refuse a symbolic link counts as no file.
bool FileExists(const std::string& path, Links links = Links::Follow);

/// Longest file ReadAllBytes reads unless told otherwise.
constexpr std::size_t kMaxReadBytes = 64u << 20;

/// The whole content of the regular file at `path`, checked and opened as ReadableFile does (never
/// blocking on a FIFO or device); nullopt when it cannot be read or is longer than `maxBytes`. With
/// Links::Refuse a symbolic link is not read, whatever it names.
std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path, Links links = Links::Follow,
                                                      std::size_t maxBytes = kMaxReadBytes);

/// Replaces the file at `path` with `bytes`. The data goes to a temporary file in the same
/// folder that is renamed over `path`, so readers and a crash see either the old or the new
/// content, never a part. The folder must exist. False when nothing was replaced.
bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

/// The folder where the game keeps its data: `overrideDir` as given when it is not empty,
/// else the user's data folder for "snakeclimb", ending in '/': `$XDG_DATA_HOME/snakeclimb/`
/// when XDG_DATA_HOME is an absolute path, otherwise `~/.local/share/snakeclimb/`. That folder
/// is created when missing. Empty when no home folder is known or the folder cannot be made.
/// Needs no SDL_Init.
std::string DataFolder(const std::string& overrideDir);

} // namespace engine
