#include "process.hpp"

#include <platform/output_stream.hpp>

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>

namespace platform::detail {
namespace {

// Writes "fatal error: <reason>" as one line in one write, without allocating: the failure may
// well be that memory ran out. A long reason is cut to fit.
void report_fatal_failure(std::string_view reason) noexcept
{
    constexpr std::string_view prefix = "fatal error: ";
    std::array<char, 256> line{};
    char* out = std::ranges::copy(prefix, line.begin()).out;
    const auto room = static_cast<std::size_t>(line.end() - out) - 1;
    out = std::ranges::replace_copy(reason.substr(0, std::min(reason.size(), room)), out, '\n', ' ')
              .out;
    *out++ = '\n';
    static_cast<void>(standard_error().write({line.begin(), out}));
}

// Replaces the default terminate handler, whose abort() would end the run with a signal (or
// with status 3 on Windows) instead of the status a fatal failure is given.
[[noreturn]] void end_on_fatal_failure() noexcept
{
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            report_fatal_failure(error.what());
        } catch (...) {
            report_fatal_failure("unknown exception");
        }
    } else {
        report_fatal_failure("terminate called without an active exception");
    }
    exit_immediately(abnormal_exit_status);
}

struct run_time_start_up {
    run_time_start_up() noexcept
    {
        install_signal_handling();
        std::set_terminate(end_on_fatal_failure);
    }
};

// Static initialisation runs this exactly once, before main.
const run_time_start_up start_up;

} // namespace
} // namespace platform::detail
