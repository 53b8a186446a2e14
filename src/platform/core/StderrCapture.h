#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace engine {

/// Catches what is written to the process's standard error (file descriptor 2, so the C libraries' own
/// writes too) while it lives, for noise such as a sound library's probing that should reach the log rather
/// than the player's terminal. Lines the program itself writes meanwhile are caught as well, so keep it
/// around one call. One at a time; when no temporary file can be made it catches nothing.
class StderrCapture {
public:
    StderrCapture();
    /// Lets standard error through again, dropping what was caught unless Finish took it.
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    /// Lets standard error through again and returns the lines caught (at most the first 64 KiB), without
    /// their newlines. Later calls return nothing.
    std::vector<std::string> Finish();

private:
    std::FILE* caught = nullptr;
    int saved = -1;
};

}  // namespace engine
