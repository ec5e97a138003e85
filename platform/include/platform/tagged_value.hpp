#pragma once

#include <cstdint>
#include <variant>

namespace platform {

// A byte together with the type that says how to read it. Built from the value itself, so the
// tag always follows the value's type: 0x80 is 128 as std::uint8_t and -128 as std::int8_t.
using tagged_value = std::variant<std::uint8_t, std::int8_t>;

} // namespace platform
