#include "recording_stream.hpp"

#include <platform/print_line.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

// Every allocation made while this is set fails, as it would once memory has run out.
namespace {
bool refuse_allocations = false;
}

void* operator new(std::size_t size)
{
    void* block = refuse_allocations ? nullptr : std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept
{
    std::free(block);
}

namespace {

// A line too long for the stack buffer, printed once memory has run out. The exception leaves
// through noexcept, as it would leave main, so that the test framework does not catch it.
void print_long_line_without_memory() noexcept
{
    const std::vector<platform::tagged_value> values(100, std::int8_t{-128});
    recording_stream stream;
    refuse_allocations = true;
    static_cast<void>(platform::print_line(stream, values));
}

void throw_out_of(void (*escape)()) noexcept
{
    escape();
}

TEST(FatalFailureDeathTest, RunningOutOfMemoryReportsAndExitsWithTwo)
{
    EXPECT_EXIT(print_long_line_without_memory(), testing::ExitedWithCode(2),
                "^fatal error: std::bad_alloc\n$");
}

TEST(FatalFailureDeathTest, UncaughtExceptionsAndTerminateReportOneLineAndExitWithTwo)
{
    EXPECT_EXIT(throw_out_of([] { throw std::runtime_error("first line\nsecond line"); }),
                testing::ExitedWithCode(2), "^fatal error: first line second line\n$");
    EXPECT_EXIT(throw_out_of([] { throw 42; }), testing::ExitedWithCode(2),
                "^fatal error: unknown exception\n$");
    EXPECT_EXIT(std::terminate(), testing::ExitedWithCode(2),
                "^fatal error: terminate called without an active exception\n$");
}

} // namespace
