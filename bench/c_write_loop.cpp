// The least a program needs to make a file of N MiB of one repeated byte: one buffer of 1 MiB,
// filled once and handed to write(2) again and again. bench_cli_vs_dd runs it beside
// fillforge-cli as the floor to compare with. Usage: bench_c_write_loop PATH MIB
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PATH MIB\n", argv[0]);
        return 2;
    }
    constexpr std::size_t kBlock = 1 << 20;
    const std::vector<char> block(kBlock, 'A');
    const long mebibytes = std::atol(argv[2]);
    const int fd = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    for (long n = 0; n < mebibytes; ++n) {
        if (write(fd, block.data(), kBlock) != static_cast<ssize_t>(kBlock)) {
            std::perror(argv[1]);
            return 1;
        }
    }
    return close(fd) == 0 ? 0 : 1;
}
