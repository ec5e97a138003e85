#include <platform/print_line.hpp>
#include <platform/tagged_value.hpp>

#include <array>
#include <cstdint>

// Shows how 8-bit arithmetic wraps around: the largest value of each 8-bit type, that value plus
// one and that value times itself, each kept to its low 8 bits. The casts back to the 8-bit types
// are where the wrap happens, since the operands are promoted to int.
int main()
{
    const std::uint8_t unsigned_first = 255;
    const auto unsigned_second = static_cast<std::uint8_t>(unsigned_first + 1);
    const auto unsigned_third = static_cast<std::uint8_t>(unsigned_first * unsigned_first);
    const std::array<platform::tagged_value, 3> unsigned_group{unsigned_first, unsigned_second,
                                                               unsigned_third};
    static_cast<void>(platform::print_line(unsigned_group));

    const std::int8_t signed_first = 127;
    const auto signed_second = static_cast<std::int8_t>(signed_first + 1);
    const auto signed_third = static_cast<std::int8_t>(signed_first * signed_first);
    const std::array<platform::tagged_value, 3> signed_group{signed_first, signed_second,
                                                             signed_third};
    static_cast<void>(platform::print_line(signed_group));
}
