#pragma once

namespace platform::detail {

// The status of a run cut short by a console interrupt or a fatal failure.
inline constexpr int abnormal_exit_status = 2;

// A console interrupt ends the process at once with abnormal_exit_status, writing nothing; a
// write to a pipe nobody reads any more fails instead of ending the process.
void install_signal_handling() noexcept;

// Ends the process at once with `status`, without returning to main; nothing of the program's
// own is buffered, so nothing is lost.
[[noreturn]] void exit_immediately(int status) noexcept;

} // namespace platform::detail
