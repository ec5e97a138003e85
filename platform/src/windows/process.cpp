#include "../process.hpp"

#include <windows.h>

namespace platform::detail {
namespace {

BOOL WINAPI exit_on_interrupt(DWORD event)
{
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        exit_immediately(abnormal_exit_status);
    }
    return FALSE; // closing the console, logging off and shutting down keep their usual handling
}

} // namespace

// A write to a pipe without reader already fails with ERROR_NO_DATA here; only the console's
// interrupts need a handler.
void install_signal_handling() noexcept
{
    SetConsoleCtrlHandler(exit_on_interrupt, TRUE);
}

void exit_immediately(int status) noexcept
{
    ExitProcess(static_cast<UINT>(status));
}

} // namespace platform::detail
