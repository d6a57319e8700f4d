// The executable's own run time (lean_runtime.cpp) frees what each of its
// allocation forms takes: many rounds of each leave the process's committed
// memory where it was. Built and linked as Tavrino.exe is; prints one line
// a form and a summary.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <new>

namespace {

SIZE_T Committed() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    return counters.PrivateUsage > counters.PagefileUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

// Opaque to the optimiser, so that each allocation really happens.
void* volatile g_sink;

struct Form {
    const char* name;
    void (*round)(std::size_t size);
};

const Form kForms[] = {
    {"new and delete", [](std::size_t size) { auto* p = static_cast<char*>(::operator new(size)); g_sink = p; ::operator delete(p); }},
    {"new and sized delete", [](std::size_t size) { void* p = ::operator new(size); g_sink = p; ::operator delete(p, size); }},
    {"new[] and delete[]", [](std::size_t size) { auto* p = new char[size]; g_sink = p; delete[] p; }},
    {"new[] and sized delete[]", [](std::size_t size) { void* p = ::operator new[](size); g_sink = p; ::operator delete[](p, size); }},
};

}  // namespace

int main() {
    constexpr int kRounds = 20000;
    constexpr SIZE_T kBound = 256 * 1024;  // a leak of these rounds is 20000 x 64 bytes and more
    int passed = 0, failed = 0;
    for (const Form& form : kForms) {
        for (int i = 0; i < 1000; ++i) form.round(64 + i % 200);
        const SIZE_T before = Committed();
        for (int i = 0; i < kRounds; ++i) form.round(64 + i % 200);
        const SIZE_T after = Committed();
        const bool ok = before > 0 && after < before + kBound;
        std::printf("%s: %s (%ld KiB)\n", ok ? "ok    " : "FAILED", form.name, static_cast<long>(after - before) / 1024);
        ok ? ++passed : ++failed;
    }
    std::printf("run time: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
