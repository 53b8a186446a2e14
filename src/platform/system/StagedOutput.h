#pragma once

#include <string>

namespace engine {

/// A name for a temporary file beside `target`, unique per process and call, so two writers of one
/// target never share a temporary file.
std::string TemporaryNameBeside(const std::string& target);

/// An output file (a screenshot, a trace) written under a temporary name beside its target and
/// renamed over it only once the whole of it is written, so a failed or cut-short write leaves no
/// partial file at the target: what was there before stays. A target that exists and is no regular
/// file (a device such as /dev/full, a FIFO) cannot be replaced, so it is written to directly.
class StagedOutput {
public:
    explicit StagedOutput(std::string target);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    /// Where to write.
    const std::string& Path() const { return staging; }

    /// Puts the written file in place of the target; false, with `problem` set, when it cannot. Call
    /// once, after the file is written and closed; without it the temporary file is removed.
    bool Commit(std::string& problem);

private:
    std::string target;
    std::string staging;
    bool committed = false;
};

}  // namespace engine
