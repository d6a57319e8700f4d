/* Another program beside Tavrino, as an older ANSI tool, an automation script
 * or a screen reader's script meets it: it starts Tavrino.exe, finds its
 * window and drives the fields with ANSI messages and the clipboard only.
 * Each row of the table sets a value, does one thing and reads the value
 * back through all four fields. Prints one line a row and a summary. */
#define COBJMACROS
#include <windows.h>
#include <oleacc.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "res/resource.h"

static HWND g_dialog, g_own;
static int g_failed_checks;

#define CHECK(cond)                                                        \
    do {                                                                   \
        if (!(cond)) {                                                     \
            printf("    %s:%d: %s\n", __FILE__, __LINE__, #cond);          \
            ++g_failed_checks;                                             \
        }                                                                  \
    } while (0)

static HWND Item(int id) { return GetDlgItem(g_dialog, id); }

static LRESULT Send(int id, UINT message, WPARAM w, LPARAM l) { return SendMessageA(Item(id), message, w, l); }

static void Text(int id, char* out, int size) {
    const LRESULT n = Send(id, WM_GETTEXT, (WPARAM)size, (LPARAM)out);
    out[n > 0 ? n : 0] = '\0';
}

static void SetDecimal(const char* digits) { Send(IDC_DEC_EDIT, WM_SETTEXT, 0, (LPARAM)digits); }

static void Type(int id, const char* keys) {
    for (; *keys; ++keys) Send(id, WM_CHAR, (unsigned char)*keys, 1);
}

/* The value through all four fields: decimal, hex and binary as their
 * digits, and the text field as Unicode text, the characters of the value's
 * bytes (a Unicode read is exact whatever the system does to ANSI reads). */
static int HasValue(unsigned long value) {
    char decimal[16], hex[16], binary[48], expected[48];
    wchar_t text[8] = {0}, wanted[8] = {0};
    char bytes[5] = {0};
    int n = 0, i;
    Text(IDC_DEC_EDIT, decimal, sizeof decimal);
    Text(IDC_HEX_EDIT, hex, sizeof hex);
    Text(IDC_BIN_EDIT, binary, sizeof binary);
    SendMessageW(Item(IDC_TEXT_EDIT), WM_GETTEXT, 8, (LPARAM)text);
    for (i = 3; i >= 0; --i)
        if (value >> (8 * i) || n > 0) bytes[n++] = (char)(value >> (8 * i));
    MultiByteToWideChar(CP_ACP, 0, bytes, n, wanted, 8);
    int good = 1;
    if (value == 0) good &= decimal[0] == '\0' && hex[0] == '\0' && binary[0] == '\0' && text[0] == 0;
    else {
        sprintf(expected, "%lu", value);
        good &= strcmp(decimal, expected) == 0;
        sprintf(expected, "%lX", value);
        good &= strcmp(hex, expected) == 0;
        good &= wcscmp(text, wanted) == 0;
        for (i = 0; i < 32; ++i) expected[i + i / 8] = (char)('0' + ((value >> (31 - i)) & 1));
        for (i = 1; i < 4; ++i) expected[9 * i - 1] = ' ';
        expected[35] = '\0';
        good &= strcmp(binary, expected) == 0;
    }
    if (!good) printf("    want %lu; fields: \"%s\" \"%s\" \"%s\"\n", value, decimal, hex, binary);
    return good;
}

/* The clipboard, which another program (Wine's own clipboard manager among
 * them) may hold for a moment. */
static int Open(void) {
    int tries;
    for (tries = 0; tries < 100; ++tries) {
        if (OpenClipboard(g_own)) return 1;
        Sleep(20);
    }
    printf("    the clipboard stayed busy\n");
    return 0;
}

/* The clipboard in one format (or two), as another program puts it. */
static void Put(UINT format, const void* data, size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(memory), data, size);
    GlobalUnlock(memory);
    SetClipboardData(format, memory);
}

static void PutClipboard(const char* ansi, const wchar_t* unicode) {
    if (!Open()) return;
    EmptyClipboard();
    if (ansi) Put(CF_TEXT, ansi, strlen(ansi) + 1);
    if (unicode) Put(CF_UNICODETEXT, unicode, (wcslen(unicode) + 1) * sizeof(wchar_t));
    CloseClipboard();
}

/* The clipboard's CF_TEXT, or "" */
static void ClipboardAnsi(char* out, size_t size) {
    out[0] = '\0';
    if (!Open()) return;
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* bytes = data ? (const char*)GlobalLock(data) : NULL;
    if (bytes) {
        strncpy(out, bytes, size - 1);
        out[size - 1] = '\0';
        GlobalUnlock(data);
    }
    CloseClipboard();
}

static void PasteOverAll(int id) {
    Send(id, EM_SETSEL, 0, -1);
    Send(id, WM_PASTE, 0, 0);
}

/* The rows. */

static void CopyPutsTheBytesForAnsiPrograms(void) {
    char got[16];
    SetDecimal("60736"); /* ED 40, shown 纊 (also FA 5C) */
    Send(IDC_TEXT_EDIT, EM_SETSEL, 0, -1);
    Send(IDC_TEXT_EDIT, WM_COPY, 0, 0);
    ClipboardAnsi(got, sizeof got);
    CHECK(strcmp(got, "\xED\x40") == 0);
    SetDecimal("");
    PasteOverAll(IDC_TEXT_EDIT);
    CHECK(HasValue(0xED40));
}

static void CutPutsThemToo(void) {
    char got[16];
    SetDecimal("15548481"); /* ED 40 41 */
    Send(IDC_TEXT_EDIT, EM_SETSEL, 0, -1);
    Send(IDC_TEXT_EDIT, WM_CUT, 0, 0);
    ClipboardAnsi(got, sizeof got);
    CHECK(strcmp(got, "\xED\x40\x41") == 0);
    CHECK(HasValue(0));
}

static void AnsiTextAlonePastesItsBytes(void) {
    SetDecimal("1");
    PutClipboard("\xED\x40", NULL);
    PasteOverAll(IDC_TEXT_EDIT);
    CHECK(HasValue(0xED40));
    PutClipboard("\x81\x40\xFA\x5C", NULL); /* a full-width space and the other code of 纊 */
    PasteOverAll(IDC_TEXT_EDIT);
    CHECK(HasValue(0x8140FA5C));
}

static void AnsiTextThatIsNotTheTextGivesWay(void) {
    SetDecimal("1");
    PutClipboard("AB", L"CD");
    PasteOverAll(IDC_TEXT_EDIT);
    CHECK(HasValue(0x4344));
}

static void UnicodeTextAloneGetsTheCodeWindowsGives(void) {
    SetDecimal("1");
    PutClipboard(NULL, L"\x7E8A");
    PasteOverAll(IDC_TEXT_EDIT);
    CHECK(HasValue(0xFA5C));
}

static void TheModifiedFlagIsTheUsers(void) {
    SetDecimal("5");
    CHECK(Send(IDC_DEC_EDIT, EM_GETMODIFY, 0, 0) == 0);
    Type(IDC_DEC_EDIT, "6");
    CHECK(HasValue(56));
    CHECK(Send(IDC_DEC_EDIT, EM_GETMODIFY, 0, 0) != 0);
    CHECK(Send(IDC_HEX_EDIT, EM_GETMODIFY, 0, 0) == 0); /* the program wrote it */
    Send(IDC_DEC_EDIT, EM_SETMODIFY, FALSE, 0);
    CHECK(Send(IDC_DEC_EDIT, EM_GETMODIFY, 0, 0) == 0);
    Send(IDC_HEX_EDIT, EM_SETMODIFY, TRUE, 0);
    CHECK(Send(IDC_HEX_EDIT, EM_GETMODIFY, 0, 0) != 0);
    Type(IDC_DEC_EDIT, "7");
    CHECK(Send(IDC_HEX_EDIT, EM_GETMODIFY, 0, 0) == 0);
}

static void EmptyingTheUndoBufferEmptiesTheHistory(void) {
    SetDecimal("5");
    Type(IDC_DEC_EDIT, "6");
    CHECK(Send(IDC_DEC_EDIT, EM_CANUNDO, 0, 0) != 0);
    Send(IDC_DEC_EDIT, EM_EMPTYUNDOBUFFER, 0, 0);
    CHECK(Send(IDC_DEC_EDIT, EM_CANUNDO, 0, 0) == 0);
    Send(IDC_DEC_EDIT, EM_UNDO, 0, 0);
    CHECK(HasValue(56));
}

static void SetTextAnswersAndEmptiesTheHistory(void) {
    CHECK(Send(IDC_DEC_EDIT, WM_SETTEXT, 0, (LPARAM) "12") == TRUE);
    CHECK(Send(IDC_DEC_EDIT, WM_SETTEXT, 0, (LPARAM) "12") == TRUE); /* the same text */
    Type(IDC_DEC_EDIT, "3");
    CHECK(HasValue(123));
    CHECK(Send(IDC_DEC_EDIT, WM_SETTEXT, 0, (LPARAM) "7") == TRUE);
    CHECK(Send(IDC_DEC_EDIT, EM_CANUNDO, 0, 0) == 0);
    Send(IDC_DEC_EDIT, EM_UNDO, 0, 0);
    CHECK(HasValue(7));
    CHECK(Send(IDC_DEC_EDIT, WM_SETTEXT, 0, (LPARAM) "x") == FALSE); /* the rules refuse it */
    CHECK(HasValue(7));
}

static void TheLimitMayBeLoweredNotRaised(void) {
    CHECK(Send(IDC_DEC_EDIT, EM_GETLIMITTEXT, 0, 0) == 10);
    CHECK(Send(IDC_TEXT_EDIT, EM_GETLIMITTEXT, 0, 0) == 4);
    SetDecimal("");
    Send(IDC_DEC_EDIT, EM_SETLIMITTEXT, 3, 0);
    CHECK(Send(IDC_DEC_EDIT, EM_GETLIMITTEXT, 0, 0) == 3);
    Type(IDC_DEC_EDIT, "1234");
    CHECK(HasValue(123));
    Send(IDC_DEC_EDIT, EM_SETLIMITTEXT, 100, 0);
    CHECK(Send(IDC_DEC_EDIT, EM_GETLIMITTEXT, 0, 0) == 10);
    Send(IDC_DEC_EDIT, EM_LIMITTEXT, 2, 0);
    Send(IDC_DEC_EDIT, EM_LIMITTEXT, 0, 0); /* as much as there is: the field's own */
    CHECK(Send(IDC_DEC_EDIT, EM_GETLIMITTEXT, 0, 0) == 10);
    Type(IDC_DEC_EDIT, "4567890");
    CHECK(HasValue(1234567890));
}

/* The formats on the clipboard, in the order they were put there (what
 * the system makes of them comes after). */
static int Formats(UINT* out, int size) {
    int n = 0;
    UINT format = 0;
    if (!Open()) return 0;
    while (n < size && (format = EnumClipboardFormats(format)) != 0) out[n++] = format;
    CloseClipboard();
    return n;
}

/* A copy or a cut of part of the text field ("BC" of "ABC"): Unicode text,
 * the bytes as ANSI text and our own format, in that order; without a
 * selection neither touches the clipboard or the field. */
static void CopyAndCutPutThePartSelectedInOrder(void) {
    static const struct {
        UINT message;
        int start, end;
        const char* clipboard;
        unsigned long after;
    } rows[] = {
        {WM_COPY, 1, 3, "BC", 0x414243},
        {WM_CUT, 1, 3, "BC", 0x41},
        {WM_COPY, 0, 1, "A", 0x414243},
        {WM_CUT, 2, 3, "C", 0x4142},
        {WM_COPY, 2, 2, "kept", 0x414243},
        {WM_CUT, 2, 2, "kept", 0x414243},
    };
    const UINT bytes = RegisterClipboardFormatA("application/x-tavrino-bytes");
    size_t i;
    for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        UINT formats[16];
        char got[16];
        int n;
        SetDecimal("4276803"); /* ABC */
        PutClipboard("kept", NULL);
        Send(IDC_TEXT_EDIT, EM_SETSEL, rows[i].start, rows[i].end);
        Send(IDC_TEXT_EDIT, rows[i].message, 0, 0);
        ClipboardAnsi(got, sizeof got);
        if (strcmp(got, rows[i].clipboard) != 0) printf("    row %u: the clipboard holds \"%s\"\n", (unsigned)i, got);
        CHECK(strcmp(got, rows[i].clipboard) == 0);
        CHECK(HasValue(rows[i].after));
        n = Formats(formats, 16);
        if (strcmp(rows[i].clipboard, "kept") == 0) CHECK(n >= 1 && formats[0] == CF_TEXT);
        else CHECK(n >= 3 && formats[0] == CF_UNICODETEXT && formats[1] == CF_TEXT && formats[2] == bytes);
    }
}

/* The modified flag (EM_GETMODIFY) is the user's edits only: the program's
 * own write-back clears it, a refused key, paste or WM_SETTEXT leaves it as
 * it was, an accepted WM_SETTEXT clears it. */
static void TheModifiedFlagThroughRefusals(void) {
    SetDecimal("5");
    Type(IDC_DEC_EDIT, "x"); /* refused */
    CHECK(HasValue(5));
    CHECK(Send(IDC_DEC_EDIT, EM_GETMODIFY, 0, 0) == 0);
    CHECK(Send(IDC_DEC_EDIT, WM_SETTEXT, 0, (LPARAM) "y") == FALSE);
    CHECK(Send(IDC_DEC_EDIT, EM_GETMODIFY, 0, 0) == 0);
    Type(IDC_DEC_EDIT, "6");
    CHECK(Send(IDC_DEC_EDIT, EM_GETMODIFY, 0, 0) != 0);
    Type(IDC_DEC_EDIT, "x");
    PutClipboard("1234567890123", NULL); /* does not fit: refused */
    Send(IDC_DEC_EDIT, WM_PASTE, 0, 0);
    CHECK(Send(IDC_DEC_EDIT, WM_SETTEXT, 0, (LPARAM) "y") == FALSE);
    CHECK(HasValue(56));
    CHECK(Send(IDC_DEC_EDIT, EM_GETMODIFY, 0, 0) != 0);
    Type(IDC_HEX_EDIT, "7"); /* 387: the decimal field written back */
    CHECK(HasValue(0x387));
    CHECK(Send(IDC_DEC_EDIT, EM_GETMODIFY, 0, 0) == 0);
    Type(IDC_DEC_EDIT, "1");
    CHECK(Send(IDC_DEC_EDIT, WM_SETTEXT, 0, (LPARAM) "9") == TRUE);
    CHECK(Send(IDC_DEC_EDIT, EM_GETMODIFY, 0, 0) == 0);
}

/* Another program's WM_UNDO (one level: a second one redoes), WM_CLEAR of
 * the selection (nothing without one), and EM_SETREADONLY, under which
 * keys, pastes, cuts and clears change nothing while WM_SETTEXT still sets
 * the text, as a system control has it. */
static void UndoClearAndReadOnlyFromAnotherProgram(void) {
    char got[16];
    SetDecimal("12");
    Type(IDC_DEC_EDIT, "3");
    CHECK(Send(IDC_DEC_EDIT, WM_UNDO, 0, 0) == TRUE);
    CHECK(HasValue(12));
    Send(IDC_DEC_EDIT, WM_UNDO, 0, 0);
    CHECK(HasValue(123));
    Send(IDC_DEC_EDIT, EM_SETSEL, 0, 1);
    Send(IDC_DEC_EDIT, WM_CLEAR, 0, 0);
    CHECK(HasValue(23));
    Send(IDC_DEC_EDIT, EM_SETSEL, 1, 1);
    Send(IDC_DEC_EDIT, WM_CLEAR, 0, 0);
    CHECK(HasValue(23));
    CHECK(Send(IDC_DEC_EDIT, EM_SETREADONLY, TRUE, 0) != 0);
    CHECK((GetWindowLongA(Item(IDC_DEC_EDIT), GWL_STYLE) & ES_READONLY) != 0);
    Send(IDC_DEC_EDIT, EM_SETSEL, 2, 2);
    Type(IDC_DEC_EDIT, "4\b");
    PutClipboard("9", NULL);
    Send(IDC_DEC_EDIT, WM_PASTE, 0, 0);
    Send(IDC_DEC_EDIT, EM_SETSEL, 0, 1);
    Send(IDC_DEC_EDIT, WM_CLEAR, 0, 0);
    Send(IDC_DEC_EDIT, WM_CUT, 0, 0);
    ClipboardAnsi(got, sizeof got);
    CHECK(strcmp(got, "9") == 0);
    CHECK(HasValue(23));
    CHECK(Send(IDC_DEC_EDIT, WM_SETTEXT, 0, (LPARAM) "45") == TRUE);
    CHECK(HasValue(45));
    Send(IDC_DEC_EDIT, EM_SETREADONLY, FALSE, 0);
    Send(IDC_DEC_EDIT, EM_SETSEL, 2, 2);
    Type(IDC_DEC_EDIT, "6");
    CHECK(HasValue(456));
}

/* A screen reader's or an automation tool's value set, through the
 * control's accessible object: answered as the field took it; the rest is
 * the system's object's (the role, the value read back). */
static void AnAccessibilityClientIsToldWhatTheFieldTook(void) {
    static const struct {
        const wchar_t* value;
        HRESULT answer;
        unsigned long after;
    } sets[] = {{L"6x", E_INVALIDARG, 12}, {L"123456789012", E_INVALIDARG, 12}, {L"77", S_OK, 77}, {L"", S_OK, 0}};
    IAccessible* field = NULL;
    VARIANT self, other, role;
    BSTR value = NULL;
    size_t i;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    other = self;
    other.lVal = 1;
    SetDecimal("12");
    CHECK(AccessibleObjectFromWindow(Item(IDC_DEC_EDIT), OBJID_CLIENT, &IID_IAccessible, (void**)&field) == S_OK);
    if (field == NULL) return;
    for (i = 0; i < sizeof sets / sizeof sets[0]; ++i) {
        BSTR text = SysAllocString(sets[i].value);
        const HRESULT answer = IAccessible_put_accValue(field, self, text);
        if (answer != sets[i].answer) printf("    put_accValue(\"%ls\") answered %08lX\n", sets[i].value, (unsigned long)answer);
        CHECK(answer == sets[i].answer);
        CHECK(HasValue(sets[i].after));
        CHECK(IAccessible_put_accValue(field, other, text) == E_INVALIDARG); /* no such child */
        SysFreeString(text);
    }
    SetDecimal("34");
    VariantInit(&role);
    CHECK(IAccessible_get_accRole(field, self, &role) == S_OK && role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_TEXT);
    CHECK(IAccessible_get_accValue(field, self, &value) == S_OK && value != NULL && wcscmp(value, L"34") == 0);
    SysFreeString(value);
    IAccessible_Release(field);
}

static HANDLE g_tavrino;

/* Tavrino's private bytes (the memory it has committed), as the system counts them. */
static SIZE_T PrivateBytes(void) {
    PROCESS_MEMORY_COUNTERS_EX counters;
    memset(&counters, 0, sizeof counters);
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(g_tavrino, (PROCESS_MEMORY_COUNTERS*)&counters, sizeof counters)) return 0;
    /* (Wine counts them as PagefileUsage only; Windows gives both.) */
    return counters.PrivateUsage > counters.PagefileUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

/* One edit of a long run, chosen by `step`: keys of every kind into every
 * field, pastes that fit and pastes that do not, copies, cuts, undo, text
 * set from outside, the shift buttons: every path that allocates in
 * Tavrino. The pastes come as EM_REPLACESEL, which takes the same way
 * through the field as a paste from the clipboard: Wine keeps a copy of
 * everything a process reads from the clipboard (2.7 KiB a read, in any
 * program), which would hide what Tavrino itself keeps. */
static void Edit(unsigned step) {
    static const int fields[] = {IDC_DEC_EDIT, IDC_HEX_EDIT, IDC_BIN_EDIT, IDC_TEXT_EDIT};
    static const int buttons[] = {IDC_SHL1, IDC_SHL2, IDC_SHR1, IDC_SHR2};
    static const char keys[] = "0123456789abcdefABCDEF xz\b";
    const int id = fields[(step / 7) % 4];
    switch (step % 7) {
    case 0: Send(id, WM_CHAR, (unsigned char)keys[(step / 28) % (sizeof keys - 1)], 1); break;
    case 1: Send(id, EM_SETSEL, 0, -1); break;
    case 2: Send(id, EM_REPLACESEL, TRUE, (LPARAM)((step / 7) % 2 ? "7F" : "123456789012345")); break;
    case 3: Send(id, WM_COPY, 0, 0); break;
    case 4: Send(id, (step / 7) % 3 ? WM_UNDO : WM_CUT, 0, 0); break;
    case 5: Send(id, WM_SETTEXT, 0, (LPARAM)((step / 7) % 2 ? "41" : "x")); break;
    default: SendMessageA(g_dialog, WM_COMMAND, MAKEWPARAM(buttons[(step / 7) % 4], BN_CLICKED), (LPARAM)Item(buttons[(step / 7) % 4])); break;
    }
}

/* A long run of edits (10,000 keys, pastes, copies and the rest) leaves
 * Tavrino's memory where it was: what each edit allocates, its run time
 * frees. The bound is a quarter of what a run time that frees nothing
 * grows by over the same run. */
static void ALongRunOfEditsLeavesTheMemoryWhereItWas(void) {
    unsigned step;
    SIZE_T before, after;
    for (step = 0; step < 2000; ++step) Edit(step);
    before = PrivateBytes();
    CHECK(before > 0);
    for (step = 0; step < 10000; ++step) Edit(step);
    after = PrivateBytes();
    printf("    private bytes %lu KiB before, %lu KiB after 10000 edits\n", (unsigned long)(before / 1024),
           (unsigned long)(after / 1024));
    CHECK(after < before + 160 * 1024);
}

static const struct {
    const char* name;
    void (*run)(void);
} kRows[] = {
    {"a copy puts the bytes as ANSI text", CopyPutsTheBytesForAnsiPrograms},
    {"a cut puts them too", CutPutsThemToo},
    {"ANSI text alone pastes its bytes", AnsiTextAlonePastesItsBytes},
    {"ANSI text other than the Unicode text gives way to it", AnsiTextThatIsNotTheTextGivesWay},
    {"Unicode text alone gets the code Windows gives", UnicodeTextAloneGetsTheCodeWindowsGives},
    {"the modified flag is the user's edits", TheModifiedFlagIsTheUsers},
    {"EM_EMPTYUNDOBUFFER empties the history", EmptyingTheUndoBufferEmptiesTheHistory},
    {"WM_SETTEXT answers TRUE and empties the history", SetTextAnswersAndEmptiesTheHistory},
    {"another program may lower the limit, not raise it", TheLimitMayBeLoweredNotRaised},
    {"an accessibility client is told whether the field took its value", AnAccessibilityClientIsToldWhatTheFieldTook},
    {"a copy or a cut puts the part selected, in three formats in order", CopyAndCutPutThePartSelectedInOrder},
    {"the modified flag stays through refusals", TheModifiedFlagThroughRefusals},
    {"another program's WM_UNDO, WM_CLEAR and EM_SETREADONLY", UndoClearAndReadOnlyFromAnotherProgram},
    {"a long run of edits leaves Tavrino's memory where it was", ALongRunOfEditsLeavesTheMemoryWhereItWas},
};

static DWORD g_process;

static BOOL CALLBACK FindDialog(HWND window, LPARAM unused) {
    char name[16];
    DWORD process = 0;
    (void)unused;
    GetWindowThreadProcessId(window, &process);
    if (process != g_process || !IsWindowVisible(window) || !GetClassNameA(window, name, sizeof name) ||
        strcmp(name, "#32770") != 0 || GetDlgItem(window, IDC_TEXT_EDIT) == NULL)
        return TRUE;
    g_dialog = window;
    return FALSE;
}

int main(int argc, char** argv) {
    STARTUPINFOA startup;
    PROCESS_INFORMATION process;
    int passed = 0, failed = 0, i;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    if (argc < 2 || !CreateProcessA(argv[1], NULL, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
        printf("usage: ansi_client Tavrino.exe (could not start it)\n");
        return 2;
    }
    g_process = process.dwProcessId;
    g_tavrino = process.hProcess;
    WaitForInputIdle(process.hProcess, 20000);
    for (i = 0; i < 200 && g_dialog == NULL; ++i) {
        EnumWindows(FindDialog, 0);
        if (g_dialog == NULL) Sleep(100);
    }
    if (g_dialog == NULL) {
        printf("Tavrino's window did not open\n");
        TerminateProcess(process.hProcess, 1);
        return 2;
    }
    CoInitialize(NULL);
    g_own = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    for (i = 0; i < (int)(sizeof kRows / sizeof kRows[0]); ++i) {
        const int before = g_failed_checks;
        kRows[i].run();
        const int ok = g_failed_checks == before;
        printf("%s: %s\n", ok ? "ok    " : "FAILED", kRows[i].name);
        ok ? ++passed : ++failed;
    }
    SendMessageA(g_dialog, WM_COMMAND, IDCANCEL, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        printf("Tavrino did not close\n");
        TerminateProcess(process.hProcess, 1);
        ++failed;
    }
    printf("ansi client: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
