#include "../scratch_buffer.hpp"

#include <platform/output_stream.hpp>

#include <windows.h>

namespace platform {
namespace {

std::error_code last_error() noexcept
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

bool is_valid(HANDLE handle) noexcept
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool is_console(HANDLE handle) noexcept
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// How many UTF-8 bytes the first characters of a line came from.
std::size_t utf8_size(std::span<const wchar_t> characters) noexcept
{
    return static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, characters.data(),
                                                        static_cast<int>(characters.size()),
                                                        nullptr, 0, nullptr, nullptr));
}

// One of the process's standard handles, and whether it is a console, both settled once at
// start-up. A console takes characters, so the line goes to it as UTF-16 through
// WriteConsoleW; a file or a pipe takes the bytes themselves through WriteFile. Neither path
// goes through the C run time's text mode, so no carriage return is ever added.
class handle_stream final : public output_stream {
public:
    explicit handle_stream(DWORD standard_handle) noexcept
        : handle_(GetStdHandle(standard_handle)), console_(is_console(handle_))
    {
    }

    write_result write(std::span<const char> bytes) override
    {
        if (!is_valid(handle_)) {
            return {.bytes_written = 0, .error = {ERROR_INVALID_HANDLE, std::system_category()}};
        }
        return console_ ? write_console(bytes) : write_file(bytes);
    }

private:
    [[nodiscard]] write_result write_file(std::span<const char> bytes) const noexcept
    {
        DWORD written = 0;
        const bool done = WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()),
                                    &written, nullptr) != FALSE;
        return {.bytes_written = written, .error = done ? std::error_code{} : last_error()};
    }

    [[nodiscard]] write_result write_console(std::span<const char> bytes) const
    {
        // UTF-16 never needs more code units than UTF-8 has bytes.
        constexpr std::size_t inline_characters = 64;
        return detail::with_scratch_buffer<wchar_t, inline_characters>(
            bytes.size(),
            [&](std::span<wchar_t> buffer) { return write_characters(bytes, buffer); });
    }

    // Converts the line into `buffer` and writes it in one call; what was written is counted in
    // the line's own bytes.
    [[nodiscard]] write_result write_characters(std::span<const char> bytes,
                                                std::span<wchar_t> buffer) const
    {
        const int length =
            MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                buffer.data(), static_cast<int>(buffer.size()));
        if (length == 0 && !bytes.empty()) {
            return {.bytes_written = 0, .error = last_error()};
        }
        const std::span<const wchar_t> characters = buffer.first(static_cast<std::size_t>(length));
        DWORD written = 0;
        const bool done =
            WriteConsoleW(handle_, characters.data(), static_cast<DWORD>(characters.size()),
                          &written, nullptr) != FALSE;
        const std::size_t bytes_written =
            written == characters.size() ? bytes.size() : utf8_size(characters.first(written));
        return {.bytes_written = bytes_written, .error = done ? std::error_code{} : last_error()};
    }

    HANDLE handle_;
    bool console_;
};

// Dynamic initialisation binds both streams exactly once, before main.
handle_stream standard_output_stream{STD_OUTPUT_HANDLE};
handle_stream standard_error_stream{STD_ERROR_HANDLE};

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
