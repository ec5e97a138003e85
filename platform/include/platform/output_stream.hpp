#pragma once

#include <cstddef>
#include <span>
#include <system_error>

namespace platform {

struct write_result {
    std::size_t bytes_written = 0;
    std::error_code error;
};

// A destination that takes each block of bytes in a single write request to the system: no
// buffering, no retry, no translation of line ends. Each write is one system call, so writers
// never interleave inside a block and the stream needs no lock of its own.
class output_stream {
public:
    [[nodiscard]] virtual write_result write(std::span<const char> bytes) = 0;

protected:
    // Streams live for the whole process and are never destroyed through this interface.
    ~output_stream() = default;
};

// Bound to the process's own handles before main runs. When a handle is missing, every write
// to its stream fails and nothing is written.
[[nodiscard]] output_stream& standard_output() noexcept;
[[nodiscard]] output_stream& standard_error() noexcept;

} // namespace platform
