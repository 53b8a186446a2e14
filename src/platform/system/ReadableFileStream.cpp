/*
 * Presents a ReadableFile as a standard input stream. Characters are served from one chunk in
 * memory; when it is used up, underflow reads the next, and a seek discards it.
 */
#include "platform/system/ReadableFileStream.h"

#include <ios>
#include <utility>

namespace engine {

// The base class is built before `buffer` exists, so it starts with none; rdbuf attaches the
// buffer and clears the error state that a null one sets.
ReadableFileStream::ReadableFileStream(ReadableFile opened) : std::istream(nullptr), buffer(std::move(opened)) {
    rdbuf(&buffer);
}

ReadableFileStream::Buffer::int_type ReadableFileStream::Buffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const long got = file.Read(chunk.data(), chunk.size());
    // Throwing from a buffer is how a stream learns of a read error: it catches it and sets badbit.
    if (got < 0) throw std::ios_base::failure("cannot read the file");
    if (got == 0) return traits_type::eof();
    setg(chunk.data(), chunk.data(), chunk.data() + got);
    return traits_type::to_int_type(*gptr());
}

ReadableFileStream::Buffer::pos_type ReadableFileStream::Buffer::seekpos(pos_type position, std::ios_base::openmode) {
    const auto offset = static_cast<off_type>(position);
    if (offset < 0 || !file.Seek(static_cast<std::uint64_t>(offset))) return pos_type(off_type(-1));
    // Emptying the get area forces the next read through underflow; otherwise old characters would
    // still be served.
    setg(nullptr, nullptr, nullptr);
    return position;
}

ReadableFileStream::Buffer::pos_type ReadableFileStream::Buffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                                         std::ios_base::openmode which) {
    // tellg asks relative to the current position, so it gets -1 too.
    if (direction != std::ios_base::beg) return pos_type(off_type(-1));
    return seekpos(pos_type(offset), which);
}

}  // namespace engine
