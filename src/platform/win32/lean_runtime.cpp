// Tavrino.exe only. The program throws nothing and catches nothing, and is
// built without exceptions; yet the C++ run time's operator new and its
// container error helpers throw, and so would link in the whole exception
// machinery (unwinder, exception objects, the terminate handler and its
// demangler: about 150 KiB of a 100 KiB program). These replacements end the
// program with a clear message instead of throwing an exception that nothing
// would catch.
#include <windows.h>

#include <cstdlib>
#include <new>

namespace {

[[noreturn]] void Fail(const wchar_t* what) {
    MessageBoxW(nullptr, what, L"Tavrino", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(3);
}

[[noreturn]] void OutOfMemory() { Fail(L"メモリが足りないため、Tavrino を終了します。"); }
[[noreturn]] void InternalError() { Fail(L"内部エラーのため、Tavrino を終了します。"); }

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    OutOfMemory();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// What the standard containers call where they would throw.
namespace std {
void __throw_bad_alloc() { OutOfMemory(); }
void __throw_bad_array_new_length() { OutOfMemory(); }
void __throw_length_error(const char*) { OutOfMemory(); }
void __throw_logic_error(const char*) { InternalError(); }
void __throw_out_of_range(const char*) { InternalError(); }
void __throw_out_of_range_fmt(const char*, ...) { InternalError(); }
void __throw_invalid_argument(const char*) { InternalError(); }
void __throw_bad_function_call() { InternalError(); }
}  // namespace std

// A pure virtual function called through a half-built or dead object.
extern "C" void __cxa_pure_virtual() { InternalError(); }
