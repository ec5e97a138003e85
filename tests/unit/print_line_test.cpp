#include "recording_stream.hpp"

#include <platform/print_line.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::tagged_value;

// The one line print_line sends, checking that it came as a single write request.
std::string printed(const std::vector<tagged_value>& values)
{
    recording_stream stream;
    static_cast<void>(platform::print_line(stream, values));
    EXPECT_EQ(stream.requests.size(), 1U);
    return stream.requests.empty() ? std::string{} : stream.requests.front();
}

// Every bit pattern, read as unsigned and as two's complement.
TEST(PrintLineRendering, EveryByteInDecimalByItsTag)
{
    for (int bits = 0; bits <= 0xFF; ++bits) {
        const int as_signed = bits < 0x80 ? bits : bits - 0x100;
        EXPECT_EQ(printed({static_cast<std::uint8_t>(bits)}), std::to_string(bits) + "\n");
        EXPECT_EQ(printed({static_cast<std::int8_t>(bits)}), std::to_string(as_signed) + "\n");
    }
}

TEST(PrintLineRendering, TheTagDecidesHowTheSameByteReads)
{
    EXPECT_EQ(printed({std::uint8_t{0x80}}), "128\n");
    EXPECT_EQ(printed({static_cast<std::int8_t>(0x80)}), "-128\n");
    EXPECT_EQ(printed({std::uint8_t{0xFF}, static_cast<std::int8_t>(0xFF)}), "255 -1\n");
}

// Lists around the point where the line no longer fits on the stack, and far past it.
TEST(PrintLineRendering, OneSpaceBetweenValuesAndOneLineFeedAtTheEnd)
{
    for (const std::size_t count : {0U, 1U, 2U, 3U, 11U, 12U, 13U, 14U, 1000U}) {
        std::vector<tagged_value> values;
        std::string expected;
        for (std::size_t index = 0; index < count; ++index) {
            const bool widest = index % 2 == 0;
            values.emplace_back(widest ? tagged_value{std::int8_t{-128}}
                                       : tagged_value{std::uint8_t{7}});
            if (index != 0) {
                expected += ' ';
            }
            expected += widest ? "-128" : "7";
        }
        EXPECT_EQ(printed(values), expected + "\n") << count << " values";
    }
}

TEST(PrintLineRendering, TheWrapAroundGroups)
{
    EXPECT_EQ(printed({std::uint8_t{255}, std::uint8_t{0}, std::uint8_t{1}}), "255 0 1\n");
    EXPECT_EQ(printed({std::int8_t{127}, std::int8_t{-128}, std::int8_t{1}}), "127 -128 1\n");
}

// Whatever the stream reports, short or failed, reaches the caller unchanged, and print_line
// never tries again on its own.
TEST(PrintLineWrite, ReturnsTheStreamsAnswerToItsOneRequest)
{
    const std::vector<platform::write_result> replies{
        {.bytes_written = 8, .error = {}},
        {.bytes_written = 3, .error = {}},
        {.bytes_written = 0, .error = {EPIPE, std::system_category()}},
        {.bytes_written = 0, .error = {EBADF, std::system_category()}},
    };
    for (const platform::write_result& reply : replies) {
        recording_stream stream;
        stream.reply = reply;
        const std::vector<tagged_value> values{std::uint8_t{255}, std::uint8_t{0}, std::uint8_t{1}};
        const platform::write_result result = platform::print_line(stream, values);
        EXPECT_EQ(result.bytes_written, reply.bytes_written);
        EXPECT_EQ(result.error, reply.error);
        EXPECT_EQ(stream.requests, std::vector<std::string>{"255 0 1\n"});
    }
}

} // namespace
