// The least a program needs to make filled files, as the floor benchmarks compare with:
//  - bench_c_write_loop PATH MIB: a file of N MiB of one repeated byte, one buffer of 1 MiB
//    filled once and handed to write(2) again and again (bench_cli_vs_dd);
//  - bench_c_write_loop --files FOLDER COUNT: COUNT new files FOLDER/f0.bin... of 1 KiB of 'A'
//    with attribute A, each by open(O_CREAT | O_EXCL | O_NOFOLLOW), write, fsetxattr
//    user.DOSATTRIB, close (bench_batch_vs_c_loop).
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int largeFile(const char* path, long mebibytes) {
    constexpr std::size_t kBlock = 1 << 20;
    const std::vector<char> block(kBlock, 'A');
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        std::perror(path);
        return 1;
    }
    for (long n = 0; n < mebibytes; ++n) {
        if (write(fd, block.data(), kBlock) != static_cast<ssize_t>(kBlock)) {
            std::perror(path);
            return 1;
        }
    }
    return close(fd) == 0 ? 0 : 1;
}

int smallFiles(const char* folder, long count) {
    char block[1024];
    std::memset(block, 'A', sizeof block);
    std::vector<char> path(std::strlen(folder) + 32);
    for (long n = 0; n < count; ++n) {
        std::snprintf(path.data(), path.size(), "%s/f%ld.bin", folder, n);
        const int fd =
            open(path.data(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 || write(fd, block, sizeof block) != static_cast<ssize_t>(sizeof block) ||
            fsetxattr(fd, "user.DOSATTRIB", "0x20", 4, 0) != 0 || close(fd) != 0) {
            std::perror(path.data());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--files") == 0)
        return smallFiles(argv[2], std::atol(argv[3]));
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PATH MIB | %s --files FOLDER COUNT\n", argv[0], argv[0]);
        return 2;
    }
    return largeFile(argv[1], std::atol(argv[2]));
}
