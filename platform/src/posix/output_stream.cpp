#include <platform/output_stream.hpp>

#include <cerrno>
#include <unistd.h>

namespace platform {
namespace {

// A terminal, a file and a pipe all take the bytes as they are, so one path serves them all.
// A closed descriptor makes write(2) fail with EBADF, which is reported like any other error.
class descriptor_stream final : public output_stream {
public:
    explicit constexpr descriptor_stream(int descriptor) noexcept : descriptor_(descriptor) {}

    write_result write(std::span<const char> bytes) override
    {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            return {.bytes_written = 0, .error = {errno, std::system_category()}};
        }
        return {.bytes_written = static_cast<std::size_t>(written), .error = {}};
    }

private:
    int descriptor_;
};

// Bound at compile time: nothing to run at start-up, and no system call to make.
constinit descriptor_stream standard_output_stream{STDOUT_FILENO};
constinit descriptor_stream standard_error_stream{STDERR_FILENO};

} // namespace

output_stream& standard_output() noexcept
{
    return standard_output_stream;
}

output_stream& standard_error() noexcept
{
    return standard_error_stream;
}

} // namespace platform
