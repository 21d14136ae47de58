// Prints the attributes Windows shows for each file named (GetFileAttributesW), one line each:
// the four letters A, R, H and S that are set, or "-" for none; "missing" when there is no file.
// The command line's end-to-end test runs it under Wine to read back what fillforge-cli.exe made.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i) {
        const DWORD attributes = GetFileAttributesW(argv[i]);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            std::printf("missing\n");
            continue;
        }
        const struct {
            DWORD bit;
            char letter;
        } letters[] = {{FILE_ATTRIBUTE_ARCHIVE, 'A'},
                       {FILE_ATTRIBUTE_READONLY, 'R'},
                       {FILE_ATTRIBUTE_HIDDEN, 'H'},
                       {FILE_ATTRIBUTE_SYSTEM, 'S'}};
        std::string shown;
        for (const auto& each : letters)
            if (attributes & each.bit) shown += each.letter;
        std::printf("%s\n", shown.empty() ? "-" : shown.c_str());
    }
    return 0;
}
