#pragma once

#include <array>
#include <istream>
#include <streambuf>

#include "platform/system/ReadableFile.h"

namespace engine {

/// An input stream over a ReadableFile, for readers that take a file line by line (input scripts).
/// A read error sets badbit, as a file stream's does.
class ReadableFileStream : public std::istream {
public:
    explicit ReadableFileStream(ReadableFile opened);

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(ReadableFile opened) : file(std::move(opened)) {}

    protected:
        int_type underflow() override;
        /// Only positions from the start are supported: enough to read a file again from its start.
        pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
        pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;

    private:
        ReadableFile file;
        std::array<char, 65536> chunk{};
    };

    Buffer buffer;
};

}  // namespace engine
