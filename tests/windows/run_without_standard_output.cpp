// Runs a program with no standard output handle at all, which a shell cannot arrange: argv[1]
// names the program, argv[2] is "null" or "invalid" for the handle it gets. Exits with the
// program's exit status, or 100 when it could not be started.
#include <string_view>

#include <windows.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        return 100;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = std::string_view(argv[2]) == "null" ? nullptr : INVALID_HANDLE_VALUE;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (CreateProcessA(argv[1], nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process) == 0) {
        return 100;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 100;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
