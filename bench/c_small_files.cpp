// The least a program needs to make a batch of small files: for each of COUNT files
// FOLDER/f0.bin ... (the names bench::numberedFile gives), an open that makes it new and follows
// no link, one write of 1 KiB of 'A', attribute A as user.DOSATTRIB, and a close. bench_window
// runs it as a process beside the window's Create File(s) as the floor to compare with.
// Usage: bench_c_small_files FOLDER COUNT
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER COUNT\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const long count = std::atol(argv[2]);
    char block[1024];
    for (char& byte : block) byte = 'A';
    for (long n = 0; n < count; ++n) {
        const std::string path = folder + "/f" + std::to_string(n) + ".bin";
        const int fd =
            open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 || write(fd, block, sizeof block) != static_cast<ssize_t>(sizeof block) ||
            fsetxattr(fd, "user.DOSATTRIB", "0x20", 4, 0) != 0 || close(fd) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    return 0;
}
