#pragma once

#include <platform/output_stream.hpp>
#include <platform/tagged_value.hpp>

#include <span>

namespace platform {

// Renders each value in decimal by its tag, one space between values and a line feed at the end,
// and hands the finished line to the stream in one write request.
[[nodiscard]] write_result print_line(output_stream& stream, std::span<const tagged_value> values);

// The same, to standard output.
[[nodiscard]] write_result print_line(std::span<const tagged_value> values);

} // namespace platform
