#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game {

/// Checks the file an output option (`--trace`, `--screenshot`) names before the first frame: it must
/// not be one of `ownFiles` (the saves and the files the run reads) and must be writable. Leaves an
/// existing file's content alone. Returns the problem in one line, empty when the path is fine.
std::string CheckOutputPath(const std::string& option, const std::string& path,
                            const std::vector<std::filesystem::path>& ownFiles);

}  // namespace game
