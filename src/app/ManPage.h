#pragma once

#include <string>

namespace game {

/// The manual page snakeclimb.6 in roff: what the game is, every option of Options::Table() with its
/// line from --help, the files it keeps, the environment it reads and its exit statuses.
std::string ManPage();

}  // namespace game
