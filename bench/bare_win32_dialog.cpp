// The yardstick for start-up on Windows: a bare dialog program with four edit
// controls, from an in-memory template, built the same way as Tavrino. With
// --japanese-font its template names Tavrino's Japanese face, to tell the
// font's share from the program's.
#include <windows.h>

#include <vector>

namespace {

void Push(std::vector<WORD>& t, DWORD d) {
    t.push_back(LOWORD(d));
    t.push_back(HIWORD(d));
}

INT_PTR CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    const bool japanese = lstrcmpA(commandLine, "--japanese-font") == 0;
    std::vector<WORD> t;
    Push(t, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | (japanese ? DS_SETFONT : 0));
    Push(t, 0);
    t.insert(t.end(), {4, 0, 0, 171, 111, 0, 0});
    for (const wchar_t c : L"bare") t.push_back(c);
    if (japanese) {
        t.push_back(9);
        for (const wchar_t c : L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF") t.push_back(c);  // the template face
    }
    for (int i = 0; i < 4; ++i) {
        if (t.size() % 2) t.push_back(0);
        Push(t, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
        Push(t, 0);
        t.insert(t.end(), {6, static_cast<WORD>(6 + 18 * i), 150, 14, static_cast<WORD>(1000 + i), 0xFFFF, 0x0081, 0, 0});
    }
    return static_cast<int>(DialogBoxIndirectParamA(instance, reinterpret_cast<LPCDLGTEMPLATEA>(t.data()), nullptr, Proc, 0));
}
