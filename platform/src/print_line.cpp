#include "scratch_buffer.hpp"

#include <platform/print_line.hpp>

#include <charconv>
#include <variant>

namespace platform {
namespace {

// "-128" is the widest value; each value is followed by a space or by the line feed.
constexpr std::size_t max_field_width = 5;
// Room for a dozen values before a line needs the heap.
constexpr std::size_t inline_line_capacity = 64;

// Writes the line into `buffer`, which has room for max_field_width bytes a value plus one, and
// returns its length.
std::size_t render_line(std::span<const tagged_value> values, std::span<char> buffer)
{
    char* const begin = buffer.data();
    char* const end = begin + buffer.size();
    char* out = begin;
    for (const tagged_value& value : values) {
        if (out != begin) {
            *out++ = ' ';
        }
        out = std::visit([&](auto number) { return std::to_chars(out, end, number).ptr; }, value);
    }
    *out++ = '\n';
    return static_cast<std::size_t>(out - begin);
}

} // namespace

write_result print_line(output_stream& stream, std::span<const tagged_value> values)
{
    return detail::with_scratch_buffer<char, inline_line_capacity>(
        values.size() * max_field_width + 1, [&](std::span<char> buffer) {
            return stream.write(buffer.first(render_line(values, buffer)));
        });
}

write_result print_line(std::span<const tagged_value> values)
{
    return print_line(standard_output(), values);
}

} // namespace platform
