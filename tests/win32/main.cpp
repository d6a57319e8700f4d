// The Windows suite's entry point: GoogleTest's own flags first, then the
// built Tavrino.exe and the manifest the build wrote for it. Ends by listing
// the Wine differences the cases met.
#include <cstdio>

#include "driver.h"

namespace win32_test {
std::string g_exePath;
std::string g_manifest;
}  // namespace win32_test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    using namespace win32_test;
    if (argc > 1) g_exePath = argv[1];
    if (argc > 2) {
        if (std::FILE* f = std::fopen(argv[2], "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) g_manifest.append(buffer, n);
            std::fclose(f);
        }
    }
    const int result = RUN_ALL_TESTS();
    const std::set<std::string>& differences = WineDifferences();
    if (!differences.empty()) {
        std::printf("Wine differences: %zu text-field values shown with stand-ins by the control, for instance\n",
                    differences.size());
        int shown = 0;
        for (const std::string& difference : differences)
            if (shown++ < 5) std::printf("  %s\n", difference.c_str());
    }
    return result;
}
