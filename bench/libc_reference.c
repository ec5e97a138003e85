/* What the C library's own start-up and exit cost: the same two writes from a static C program. */
#include <unistd.h>

int main(void)
{
    static const char first_line[] = "255 0 1\n";
    static const char second_line[] = "127 -128 1\n";
    (void)write(STDOUT_FILENO, first_line, sizeof first_line - 1);
    (void)write(STDOUT_FILENO, second_line, sizeof second_line - 1);
    return 0;
}
