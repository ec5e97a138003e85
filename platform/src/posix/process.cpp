#include "../process.hpp"

#include <csignal>
#include <unistd.h>

namespace platform::detail {
namespace {

void exit_on_interrupt(int /*signal*/)
{
    _exit(abnormal_exit_status);
}

void set_signal_action(int signal, void (*handler)(int)) noexcept
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

void install_signal_handling() noexcept
{
    set_signal_action(SIGINT, exit_on_interrupt);
    // EPIPE then comes back from write(2) like any other failed write.
    set_signal_action(SIGPIPE, SIG_IGN);
}

void exit_immediately(int status) noexcept
{
    _exit(status);
}

} // namespace platform::detail
