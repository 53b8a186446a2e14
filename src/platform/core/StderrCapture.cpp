/*
 * Points file descriptor 2 at a temporary file, then puts the original descriptor back and splits
 * the caught text into lines. A null caught marks a capture that failed or has finished, so the
 * destructor can call Finish again without effect.
 */
#include "platform/core/StderrCapture.h"

#include <unistd.h>

namespace engine {

namespace {

constexpr std::size_t kMostCaught = 64 * 1024;

}  // namespace

StderrCapture::StderrCapture() {
    // Text buffered before the capture goes to the real standard error, not into the file.
    std::fflush(stderr);
    caught = std::tmpfile();
    if (!caught) return;
    saved = ::dup(STDERR_FILENO);
    if (saved < 0 || ::dup2(::fileno(caught), STDERR_FILENO) < 0) {
        if (saved >= 0) ::close(saved);
        saved = -1;
        std::fclose(caught);
        caught = nullptr;
    }
}

StderrCapture::~StderrCapture() { Finish(); }

std::vector<std::string> StderrCapture::Finish() {
    std::vector<std::string> lines;
    if (!caught) return lines;
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // Both descriptors share one file offset, which the caught writes have moved forward.
    std::rewind(caught);
    std::string text(kMostCaught, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), caught));
    std::fclose(caught);
    caught = nullptr;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        // Empty lines are left out: "a\n\nb" gives a and b.
        if (stop > start) lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return lines;
}

}  // namespace engine
