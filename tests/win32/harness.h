// A small test harness for the Windows suite: named cases, checks that print
// the failing expression with both values, and a closing "N passed, N failed"
// line.
#pragma once

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace harness {

// Test cases register themselves during static initialization and are run later in the order they
// were registered. TEST_CASE defines a Register object whose constructor appends the case to the
// list held by Cases. RunAll zeroes the counter in FailuresInCase, calls the case and reads the
// counter back, while a failing check prints and raises it without ending the case.
struct Case {
    const char* name;
    void (*run)();
};

inline std::vector<Case>& Cases() {
    // A local static is built on first use, so Register objects in several source files can append
    // to it whatever order those files are initialized in.
    static std::vector<Case> cases;
    return cases;
}

inline int& FailuresInCase() {
    static int failures = 0;
    return failures;
}

struct Register {
    Register(const char* name, void (*run)()) { Cases().push_back({name, run}); }
};

inline std::string Show(const std::string& s) {
    std::string out = "\"";
    // Taken as unsigned, byte 81 prints as \x81; a negative char would widen to FFFFFF81 and be
    // cut off by the buffer.
    for (const unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}
// Keeps C strings away from the template below, which would print them without quotes or escapes.
inline std::string Show(const char* s) { return Show(std::string(s)); }
template <typename T>
std::string Show(const T& v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

template <typename A, typename B>
void CheckEqual(const A& actual, const B& expected, const char* text, const char* file, int line) {
    if (actual == expected) return;
    ++FailuresInCase();
    std::printf("  %s:%d: %s\n    actual:   %s\n    expected: %s\n", file, line, text, Show(actual).c_str(),
                Show(expected).c_str());
}

inline void CheckTrue(bool ok, const char* text, const char* file, int line) {
    if (ok) return;
    ++FailuresInCase();
    std::printf("  %s:%d: expected %s\n", file, line, text);
}

// Runs the cases whose name contains `filter` (all when it is empty).
inline int RunAll(const std::string& filter = {}) {
    int passed = 0, failed = 0;
    for (const Case& c : Cases()) {
        if (std::string(c.name).find(filter) == std::string::npos) continue;
        FailuresInCase() = 0;
        const auto start = std::chrono::steady_clock::now();
        c.run();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        const bool ok = FailuresInCase() == 0;
        std::printf("[%s] %s (%lld ms)\n", ok ? "  OK  " : "FAILED", c.name, static_cast<long long>(ms.count()));
        // Flushed so that this result is not lost if the next case crashes.
        std::fflush(stdout);
        (ok ? passed : failed)++;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    // A filter that matches no case also returns 0.
    return failed == 0 ? 0 : 1;
}

}  // namespace harness

// The function is declared first so that the registration can name it; the braces after the macro
// become its body.
#define TEST_CASE(name)                                              \
    static void name();                                              \
    static const harness::Register name##_registration(#name, name); \
    static void name()
#define CHECK_EQ(actual, expected) harness::CheckEqual((actual), (expected), #actual " == " #expected, __FILE__, __LINE__)
#define CHECK(condition) harness::CheckTrue((condition), #condition, __FILE__, __LINE__)
