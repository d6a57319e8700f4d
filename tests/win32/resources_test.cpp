// The program's resources as Windows reads them (dialog templates, version,
// manifest) and the layout and icons they give at the system's DPI.
#include <cstdio>

#include "driver.h"

using namespace win32_test;

// These cases compare the program's resources, and the icons and layout they lead to, with the
// dialog tables and the system's metrics. Cases about live windows go through RunConverter, while
// those about the built program load the file named by g_exePath, which main takes from the
// command line along with g_manifest. ParseVersion turns a version block into a tree,
// TemplateReader steps through a dialog template in its stored order, and IconicWindow with
// PaintProbe sends one paint into a bitmap that can be measured.
TEST(Win32Dialog, IconsAndDragIconAreTheApplicationIconAtTheSystemDpi) {
    RunConverter([](HWND dlg) {
        const auto big = reinterpret_cast<HICON>(SendMessageA(dlg, WM_GETICON, ICON_BIG, 0));
        const auto small = reinterpret_cast<HICON>(SendMessageA(dlg, WM_GETICON, ICON_SMALL, 0));
        EXPECT_TRUE(big != nullptr);
        EXPECT_TRUE(big == small);
        EXPECT_TRUE(reinterpret_cast<HICON>(SendMessageA(dlg, WM_QUERYDRAGICON, 0, 0)) == big);
        ICONINFO info{};
        EXPECT_TRUE(GetIconInfo(big, &info) != FALSE);
        BITMAP bitmap{};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, LONG(GetSystemMetrics(SM_CXICON)));
        // GetIconInfo creates both bitmaps for the caller, who has to delete them; the icon itself
        // is not destroyed here.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    });
}

namespace {

// A minimized converter window whose paint device is a bitmap the test reads.
class IconicWindow : public afx::DialogWindow {
public:
    // Sets up a bitmap of 200 by 200 pixels, 32 bits each. The negative height stores the top row
    // first, so the pixel at x, y is m_pixels[y * 200 + x]. The origin is moved by 50, so an icon
    // drawn at -15,-15 lands at 35,35 and is not clipped away.
    IconicWindow(int width, int height) : m_width(width), m_height(height) {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO bmi{};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -200, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_bitmap = CreateDIBSection(m_dc, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pixels), nullptr, 0);
        SelectObject(m_dc, m_bitmap);
        SetViewportOrgEx(m_dc, 50, 50, nullptr);  // room for negative positions
    }
    ~IconicWindow() override {
        // The context goes first, because a bitmap cannot be deleted while it is selected into
        // one.
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    // The painted area's top-left corner in client coordinates.
    [[nodiscard]] POINT PaintedOrigin() const {
        // The start value lies beyond the largest possible result, 149, so the first painted pixel
        // replaces it; a bitmap with no painted pixel gives 1000,1000. A pixel whose value is zero
        // counts as unpainted.
        POINT origin{1000, 1000};
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (m_pixels[y * 200 + x] != 0) {
                    origin.x = std::min<LONG>(origin.x, x - 50);
                    origin.y = std::min<LONG>(origin.y, y - 50);
                }
        return origin;
    }
    bool erased = false;

    std::string GetItemText(int) const override { return {}; }
    void SetItemText(int, std::string_view) override {}
    void LimitItemText(int, std::size_t) override {}
    void RefuseEdit(int) override {}
    HMENU GetSystemMenu(bool) override { return nullptr; }
    HICON SetIcon(HICON, bool) override { return nullptr; }
    bool IsIconic() const override { return true; }
    CRect GetClientRect() const override { return {0, 0, m_width, m_height}; }
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM) override {
        // Stays set once the erase message has come with this window's own paint context; the same
        // message with another context does not count.
        erased = erased || (message == WM_ICONERASEBKGND && reinterpret_cast<HDC>(wParam) == m_dc);
        return 0;
    }
    HDC BeginPaint() override { return m_dc; }
    void EndPaint(HDC) override {}
    void EndDialog(INT_PTR) override {}

private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    DWORD* m_pixels = nullptr;
};

// Runs the dialog's painting without creating a real window: the given window is attached for a
// single WM_PAINT handed straight to WindowProc, then detached, so no pointer to the caller's
// object is left behind.
class PaintProbe : public CConverterDlg {
public:
    LRESULT Paint(afx::DialogWindow& window) {
        m_pWindow = &window;
        LRESULT result = 0;
        WindowProc(WM_PAINT, 0, 0, result);
        m_pWindow = nullptr;
        return result;
    }
};

}  // namespace

TEST(Win32Dialog, MinimizedWindowPaintsTheIconCentred) {
    const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    struct Row {
        int width, height;
    };
    // A minimized window's client area may be empty: (0 - 32 + 1) / 2 is -15.
    // Where the icon's own picture starts inside its square.
    IconicWindow reference(0, 0);
    DrawIcon(reference.BeginPaint(), 0, 0, AfxGetApp()->LoadIcon(IDI_MAIN));
    const POINT inset = reference.PaintedOrigin();
    for (const Row row : {Row{0, 0}, Row{36, 36}, Row{100, 41}}) {
        IconicWindow window(row.width, row.height);
        PaintProbe probe;
        probe.Paint(window);
        EXPECT_TRUE(window.erased);
        const POINT origin = window.PaintedOrigin();
        // For an icon of 32 pixels, a client area of 36 by 36 puts the square at 2,2, and one of
        // 100 by 41 puts it at 34,5. Division truncates towards zero, so an empty area gives -31 /
        // 2 = -15. Taking off the inset matters because the first painted pixel need not be the
        // square's corner.
        EXPECT_EQ(origin.x - inset.x, LONG((row.width - cx + 1) / 2));
        EXPECT_EQ(origin.y - inset.y, LONG((row.height - cy + 1) / 2));
    }
    RunConverter([](HWND dlg) {
        ShowWindow(dlg, SW_MINIMIZE);
        EXPECT_TRUE(IsIconic(dlg));
        // Has any pending paint handled now, while the window is still minimized, instead of after
        // the restore.
        UpdateWindow(dlg);
        ShowWindow(dlg, SW_RESTORE);
        EXPECT_TRUE(!IsIconic(dlg));
    });
}

namespace {

// Walks a version resource: each node is wLength, wValueLength, wType, key,
// value, children, every part DWORD-aligned.
struct VersionNode {
    std::wstring key;
    // Points into the block given to ParseVersion, so that buffer must outlive the tree.
    const BYTE* value;
    // Counted in characters when the node's type is 1 (text), otherwise in bytes.
    WORD valueLength;
    std::vector<VersionNode> children;
};

// Reads the node at `p` and then its children, calling itself for each until the node's own length
// is used up. Offsets are rounded from the node's start, which works because each child begins on
// a boundary of its parent.
VersionNode ParseVersion(const BYTE* p) {
    auto align = [](const BYTE* base, const BYTE* q) { return base + ((q - base + 3) & ~3); };
    const WORD length = *reinterpret_cast<const WORD*>(p);
    VersionNode node{L"", nullptr, *reinterpret_cast<const WORD*>(p + 2), {}};
    const auto* key = reinterpret_cast<const wchar_t*>(p + 6);
    node.key = key;
    // The key starts at byte 6. VS_VERSION_INFO has 15 characters and a terminator, 32 bytes, so
    // it ends at 38 and the value begins at 40.
    const BYTE* q = align(p, reinterpret_cast<const BYTE*>(key + node.key.size() + 1));
    node.value = q;
    const WORD type = *reinterpret_cast<const WORD*>(p + 4);
    // Text lengths are in characters, hence the doubling; without it the first child would be
    // looked for in the middle of the text.
    q = align(p, q + (type == 1 ? node.valueLength * 2 : node.valueLength));
    while (q < p + length) {
        node.children.push_back(ParseVersion(q));
        // A child's length leaves out the padding after it, so the next one is found by rounding
        // up again.
        q = align(p, q + *reinterpret_cast<const WORD*>(q));
    }
    return node;
}

}  // namespace

TEST(Win32Dialog, VersionResourceOfTheBuiltProgram) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(g_exePath.c_str(), &handle);
    EXPECT_TRUE(size > 0);
    if (size == 0) return;
    std::vector<BYTE> data(size);
    EXPECT_TRUE(GetFileVersionInfoA(g_exePath.c_str(), 0, size, data.data()) != FALSE);

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    EXPECT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) != FALSE);
    if (fixed == nullptr) return;
    // Each half packs two numbers, the first in the high word: 0x00010000 is 1 and 0. The two
    // halves together read 1, 0, 1, 0, as in the strings below.
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD(0x00010000));
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD(0x00010000));
    EXPECT_EQ(fixed->dwProductVersionMS, DWORD(0x00010000));
    EXPECT_EQ(fixed->dwProductVersionLS, DWORD(0x00010000));
    EXPECT_EQ(fixed->dwFileFlagsMask, DWORD(0x3F));
    EXPECT_EQ(fixed->dwFileFlags, DWORD(0));
    EXPECT_EQ(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
    EXPECT_EQ(fixed->dwFileSubtype, DWORD(0));
    EXPECT_EQ(fixed->dwFileDateMS | fixed->dwFileDateLS, DWORD(0));

    // The block is walked directly rather than queried by name, so that the order and the number
    // of the strings can be checked too.
    const VersionNode root = ParseVersion(data.data());
    const VersionNode* strings = nullptr;
    const VersionNode* vars = nullptr;
    for (const VersionNode& child : root.children) {
        if (child.key == L"StringFileInfo") strings = &child;
        if (child.key == L"VarFileInfo") vars = &child;
    }
    EXPECT_TRUE(strings != nullptr && strings->children.size() == 1);
    EXPECT_TRUE(vars != nullptr && vars->children.size() == 1);
    if (strings == nullptr || strings->children.size() != 1 || vars == nullptr || vars->children.empty()) return;
    const VersionNode& table = strings->children[0];
    // The key spells the language and the code page in hex, 0411 and 04b0, the same pair as the
    // two words of Translation below.
    EXPECT_TRUE(table.key == L"041104b0");
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"Comments", L""},           {L"CompanyName", L""},
        {L"FileDescription", L"Tavrino"}, {L"FileVersion", L"1, 0, 1, 0"},
        {L"InternalName", L"Converter"}, {L"LegalCopyright", nullptr},
        {L"OriginalFilename", L"Tavrino.EXE"}, {L"ProductName", L"Tavrino"},
        {L"ProductVersion", L"1, 0, 1, 0"},
    };
    EXPECT_EQ(table.children.size(), std::size(expected));
    // A wrong count has been reported already; the smaller of the two keeps the loop inside both
    // lists.
    for (std::size_t i = 0; i < std::min(table.children.size(), std::size(expected)); ++i) {
        const VersionNode& entry = table.children[i];
        EXPECT_TRUE(entry.key == expected[i].first);
        const std::wstring value(reinterpret_cast<const wchar_t*>(entry.value));
        // A null expectation asks only that the string is not empty.
        if (expected[i].second != nullptr) EXPECT_TRUE(value == expected[i].second);
        else EXPECT_TRUE(!value.empty());
    }
    const auto* translation = reinterpret_cast<const WORD*>(vars->children[0].value);
    EXPECT_TRUE(vars->children[0].key == L"Translation");
    EXPECT_EQ(translation[0], WORD(0x0411));
    EXPECT_EQ(translation[1], WORD(0x04B0));
}

namespace {

// Reads a dialog template resource as the dialog manager does, independently
// of the code that wrote it.
class TemplateReader {
public:
    // Each read moves the position forward and nothing moves it back, so callers must read the
    // fields in the order they are stored. `data` must point to a complete template, because the
    // reader is given no length.
    explicit TemplateReader(const void* data) : m_p(static_cast<const WORD*>(data)) {}
    WORD Word() { return *m_p++; }
    DWORD Dword() {
        // The low word is stored first and is read in a statement of its own, since two calls in
        // one expression could run in either order. The words 0x0001 and 0x5000 give 0x50000001.
        const DWORD low = Word();
        return low | (DWORD(Word()) << 16);
    }
    short Short() { return static_cast<short>(Word()); }
    std::wstring Text() {
        std::wstring text;
        // The terminator is consumed as well, so an empty text still moves the position by one
        // word.
        for (WORD w; (w = Word()) != 0;) text += static_cast<wchar_t>(w);
        return text;
    }
    // A text, or 0xFFFF and an ordinal (returned as "#N").
    std::wstring TextOrOrdinal() {
        // Looks at the word without consuming it, as it may be the first character of a text. The
        // words 0xFFFF and 0x0080 give "#128", while a single zero, which marks an absent menu or
        // the default class, gives an empty text.
        if (*m_p != 0xFFFF) return Text();
        Word();
        return L"#" + std::to_wstring(Word());
    }
    void AlignDword(const void* base) {
        // The position moves in words, so it is off by two bytes or not at all, and one step is
        // enough: 38 becomes 40. The offset is measured from the start of the template.
        if ((reinterpret_cast<const BYTE*>(m_p) - static_cast<const BYTE*>(base)) % 4 != 0) ++m_p;
    }

private:
    const WORD* m_p;
};

// Turns the tables' UTF-8 text into the wide text a template stores. The returned count includes
// the terminator, which is dropped; a text too long for the buffer gives a count of 0 and thus an
// empty string.
std::wstring Wide(const char* utf8) {
    wchar_t wide[256];
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 256);
    return std::wstring(wide, static_cast<std::size_t>(n > 0 ? n - 1 : 0));
}

// Compares the RT_DIALOG resource `id` of `module`, language Japanese, with
// the dialog's table.
void ExpectTemplateResource(HMODULE module, UINT id) {
    const DialogTemplate* table = AfxFindDialogTemplate(id);
    EXPECT_TRUE(table != nullptr);
    const HRSRC found = FindResourceExA(module, RT_DIALOG, MAKEINTRESOURCEA(id), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    EXPECT_TRUE(found != nullptr);
    if (table == nullptr || found == nullptr) return;
    const void* data = LockResource(LoadResource(module, found));
    TemplateReader r(data);
    const bool extended = table->extended;
    DWORD style = 0, exStyle = 0;
    // The extended form opens with version 1, the mark 0xFFFF and a help id, and has the extended
    // style before the style. The plain form starts with the style and has the two the other way
    // round.
    if (extended) {
        EXPECT_EQ(r.Word(), WORD(1));
        EXPECT_EQ(r.Word(), WORD(0xFFFF));
        EXPECT_EQ(r.Dword(), DWORD(0));
        exStyle = r.Dword();
        style = r.Dword();
    } else {
        // A plain template must not begin with these two words, or it would be taken for an
        // extended one.
        EXPECT_TRUE(*static_cast<const WORD*>(data) != 1 || static_cast<const WORD*>(data)[1] != 0xFFFF);
        style = r.Dword();
        exStyle = r.Dword();
    }
    EXPECT_EQ(style, table->style);
    EXPECT_EQ(exStyle, table->exStyle);
    const WORD count = r.Word();
    EXPECT_EQ(std::size_t(count), table->controlCount);
    EXPECT_EQ(r.Short(), table->x);
    EXPECT_EQ(r.Short(), table->y);
    EXPECT_EQ(r.Short(), table->cx);
    EXPECT_EQ(r.Short(), table->cy);
    EXPECT_TRUE(r.TextOrOrdinal().empty());  // no menu
    EXPECT_TRUE(r.TextOrOrdinal().empty());  // the dialog class
    EXPECT_TRUE(r.Text() == Wide(table->caption));
    // Without this style a template holds no font fields, and the reads that follow would be out
    // of step.
    EXPECT_TRUE((style & DS_SETFONT) != 0);
    EXPECT_EQ(r.Word(), table->pointSize);
    if (extended) {
        EXPECT_EQ(r.Word(), table->weight);
        // Two byte-sized fields share this word, italic in the low byte and the character set in
        // the high one: 0x8001 means italic and character set 128.
        const WORD italicAndCharset = r.Word();
        EXPECT_EQ(italicAndCharset & 0xFF, table->italic ? 1 : 0);
        EXPECT_EQ(italicAndCharset >> 8, int(table->charset));
    }
    EXPECT_TRUE(r.Text() == Wide(table->fontFace));
    // Templates name the standard classes by ordinal: 0x80 is a button, 0x81 an edit control and
    // 0x82 static, written here in decimal as TextOrOrdinal returns them.
    const std::map<ControlClass, std::wstring> atoms = {
        {ControlClass::Button, L"#128"}, {ControlClass::Edit, L"#129"}, {ControlClass::Static, L"#130"}};
    for (std::size_t i = 0; i < std::min<std::size_t>(count, table->controlCount); ++i) {
        const ControlTemplate& c = table->controls[i];
        // Each control starts on a DWORD boundary, but the texts before it can end on an odd word.
        r.AlignDword(data);
        DWORD controlStyle = 0;
        if (extended) {
            EXPECT_EQ(r.Dword(), DWORD(0));  // help id
            EXPECT_EQ(r.Dword(), DWORD(0));  // extended style
            controlStyle = r.Dword();
        } else {
            controlStyle = r.Dword();
            EXPECT_EQ(r.Dword(), DWORD(0));
        }
        // The resource must carry the child and visible bits in addition to the style given in the
        // table.
        EXPECT_EQ(controlStyle, DWORD(WS_CHILD | WS_VISIBLE | c.style));
        EXPECT_EQ(r.Short(), c.x);
        EXPECT_EQ(r.Short(), c.y);
        EXPECT_EQ(r.Short(), c.cx);
        EXPECT_EQ(r.Short(), c.cy);
        // The id takes a DWORD in the extended form and a WORD in the plain one; reading the wrong
        // width would shift all the fields after it.
        if (extended) EXPECT_EQ(static_cast<int>(r.Dword()), c.id);
        else EXPECT_EQ(r.Word(), static_cast<WORD>(c.id));
        EXPECT_TRUE(r.TextOrOrdinal() == atoms.at(c.controlClass));
        const std::wstring text = r.TextOrOrdinal();
        // A control with an icon stores the icon's ordinal in place of its text.
        EXPECT_TRUE(text == (c.iconId != 0 ? L"#" + std::to_wstring(c.iconId) : Wide(c.text)));
        EXPECT_EQ(r.Word(), WORD(0));  // no creation data
    }
}

}  // namespace

TEST(Win32Dialog, DialogTemplatesAreResourcesOfTheTables) {
    const HMODULE program = LoadLibraryExA(g_exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_TRUE(program != nullptr);
    // The same tables are checked against the built program and against this test executable. If
    // the program failed to load, which is reported above, the executable is still checked.
    for (const HMODULE module : {program, GetModuleHandleA(nullptr)}) {
        if (module == nullptr) continue;
        ExpectTemplateResource(module, IDD_ABOUT);
        ExpectTemplateResource(module, IDD_CONVERTER);
    }
    // Only the handle from LoadLibraryExA is released; GetModuleHandleA adds no reference that
    // would need freeing.
    if (program != nullptr) FreeLibrary(program);
}

// The manifest resource is the one the build wrote: system DPI aware,
// asInvoker, and no request for version 6 of the common controls.
TEST(Win32Dialog, ManifestResourceOfTheBuiltProgram) {
    const HMODULE program = LoadLibraryExA(g_exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_TRUE(program != nullptr);
    if (program == nullptr) return;
    // Number 1 is the id under which Windows looks for an executable's own manifest.
    const HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(1), RT_MANIFEST);
    EXPECT_TRUE(found != nullptr);
    if (found != nullptr) {
        // A resource need not end in a zero, so its length comes from SizeofResource. The
        // comparison is byte for byte, line ends included, with the file main read in binary mode.
        const std::string manifest(static_cast<const char*>(LockResource(LoadResource(program, found))),
                                   SizeofResource(program, found));
        EXPECT_EQ(manifest, g_manifest);
        EXPECT_TRUE(manifest.find("<dpiAware>true</dpiAware>") != std::string::npos);
        EXPECT_TRUE(manifest.find("level=\"asInvoker\"") != std::string::npos);
        EXPECT_TRUE(manifest.find("Common-Controls") == std::string::npos);
    }
    FreeLibrary(program);
}

// Every control sits where its template puts it, in dialog units of the
// dialog's font at the system's DPI; the big icon is the size the DPI asks for.
TEST(Win32Dialog, LayoutInDialogUnitsAtTheSystemDpi) {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    std::printf("  %d DPI\n", dpi);
    // Scaled from 32 pixels at 96 DPI: 120 DPI asks for 40 and 144 DPI for 48.
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), MulDiv(32, dpi, 96));
    RunConverter([](HWND dlg) {
        const DialogTemplate* table = AfxFindDialogTemplate(IDD_CONVERTER);
        RECT size{0, 0, table->cx, table->cy};
        MapDialogRect(dlg, &size);
        RECT client{};
        GetClientRect(dlg, &client);
        // A client rectangle starts at 0,0, so its right and bottom are the width and height the
        // template asks for.
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);
        // The dialog manager creates the controls in template order and the sibling order follows
        // it, so child and table entry advance together.
        HWND child = GetWindow(dlg, GW_CHILD);
        for (std::size_t i = 0; i < table->controlCount && child != nullptr; ++i, child = GetWindow(child, GW_HWNDNEXT)) {
            const ControlTemplate& c = table->controls[i];
            // The dialog manager maps the position and the size each on its own.
            RECT mapped{c.x, c.y, c.cx, c.cy};
            MapDialogRect(dlg, &mapped);
            // Rounding makes the difference: at 7 pixels to 4 units, x 3 and width 3 each map to
            // 5, giving a right edge of 10, whereas mapping the edge 6 directly would give 11.
            const RECT expected{mapped.left, mapped.top, mapped.left + mapped.right, mapped.top + mapped.bottom};
            RECT actual{};
            GetWindowRect(child, &actual);
            // Converts both corners from screen to client coordinates by treating the rectangle as
            // two points.
            MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&actual), 2);
            EXPECT_EQ(actual.left, expected.left);
            EXPECT_EQ(actual.top, expected.top);
            EXPECT_EQ(actual.right, expected.right);
            EXPECT_EQ(actual.bottom, expected.bottom);
        }
        // A child left over here would be a control the table does not list.
        EXPECT_TRUE(child == nullptr);
    });
}
