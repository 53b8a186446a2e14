/*
 * Picks the path an output is written to and moves the result over its target on Commit. Equal
 * `staging` and `target` mark a direct write, which is neither renamed nor removed.
 */
#include "platform/system/StagedOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace engine {

namespace {

/// True when `path` names something other than a regular file, which a rename would replace.
bool IsSpecial(const std::string& path) {
    struct stat info {};
    // A target that does not exist fails stat and so counts as ordinary.
    return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

std::string TemporaryNameBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    // Staying in the target's folder keeps both names on one file system, which rename requires.
    return target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

StagedOutput::StagedOutput(std::string path) : target(std::move(path)) {
    if (IsSpecial(target)) {
        staging = target;
        return;
    }
    staging = TemporaryNameBeside(target);
}

StagedOutput::~StagedOutput() {
    if (!committed && staging != target) unlink(staging.c_str());
}

bool StagedOutput::Commit(std::string& problem) {
    // Set even if the rename fails, as that path removes the temporary file itself.
    committed = true;
    if (staging == target) return true;
    if (std::rename(staging.c_str(), target.c_str()) == 0) return true;
    // Read errno before unlink can change it.
    problem = std::strerror(errno);
    unlink(staging.c_str());
    return false;
}

}  // namespace engine
