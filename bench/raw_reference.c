/* The floor: the same 19 bytes in the same two writes, from raw system calls, with no C library
 * and no start-up code at all. x86-64 Linux only.
 *
 * Built with CPUID_COUNT defined, it first executes that many CPUID instructions, as the C
 * library's start-up does to learn the processor's features and caches: on a virtual machine
 * each of them traps to the hypervisor, which makes them the largest part of that start-up. */

static long system_call3(long number, long first, long second, long third)
{
    long result;
    __asm__ volatile("syscall"
                     : "=a"(result)
                     : "a"(number), "D"(first), "S"(second), "d"(third)
                     : "rcx", "r11", "memory");
    return result;
}

enum { system_write = 1, system_exit = 60, standard_output = 1 };

static const char first_line[] = "255 0 1\n";
static const char second_line[] = "127 -128 1\n";

__attribute__((noreturn)) void _start(void)
{
#ifdef CPUID_COUNT
    for (unsigned leaf = 0; leaf < CPUID_COUNT; ++leaf) {
        unsigned eax = leaf % 8, ebx, ecx = 0, edx;
        __asm__ volatile("cpuid" : "+a"(eax), "=b"(ebx), "+c"(ecx), "=d"(edx));
    }
#endif
    system_call3(system_write, standard_output, (long)first_line, sizeof first_line - 1);
    system_call3(system_write, standard_output, (long)second_line, sizeof second_line - 1);
    system_call3(system_exit, 0, 0, 0);
    __builtin_unreachable();
}
