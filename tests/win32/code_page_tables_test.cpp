// The data the other builds read code pages and locales from, against
// Windows' own (Wine's): every byte and every pair of each code page decodes
// to the character the system gives it, each character is entered as the
// bytes the system gives it, and each locale the system knows has the ANSI
// code page the system gives it.
#include <gtest/gtest.h>

#include <string>

#include "edit/code_page_tables.h"
#include "edit/locale_code_page.h"
#include "edit/unicode.h"
#include "platform/win32/system_code_page.h"
#include "platform/win32/windows_api.h"

namespace {

using tavrino::edit::CodePage;

std::string Hex(const std::string& bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char b : bytes) (out += kHex[static_cast<unsigned char>(b) >> 4]) += kHex[b & 15];
    return out;
}

class CodePageTables : public ::testing::TestWithParam<unsigned> {};

TEST_P(CodePageTables, ReadAndWriteAsWindowsDoes) {
    const unsigned number = GetParam();
    const std::unique_ptr<CodePage> tables = tavrino::edit::BuiltInCodePage(number);
    ASSERT_NE(tables, nullptr);
    const afx::win32::SystemCodePage system(number);
    CPINFO info{};
    ASSERT_TRUE(GetCPInfo(number, &info));
    int checked = 0;
    const auto check = [&](const std::string& bytes) {
        ++checked;
        const char32_t c = tables->Decode(bytes);
        EXPECT_EQ(c, system.Decode(bytes)) << number << ": " << Hex(bytes);
        if (c != 0 && c >= 0x80) {
            // A character entered as the system enters it: its one code.
            EXPECT_EQ(tables->Encode(c), system.Encode(c)) << number << ": U+" << std::hex << unsigned(c);
        }
    };
    for (unsigned b = 1; b < 256; ++b) {
        const bool lead = IsDBCSLeadByteEx(number, static_cast<BYTE>(b)) != FALSE;
        EXPECT_EQ(tables->IsLeadByte(static_cast<unsigned char>(b)), lead) << number << ": " << b;
        if (!lead) check(std::string(1, static_cast<char>(b)));
    }
    for (unsigned lead = 0x80; lead < 256; ++lead) {
        if (!tables->IsLeadByte(static_cast<unsigned char>(lead))) continue;
        for (unsigned trail = 0x20; trail < 256; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            if (tables->IsTrailByte(static_cast<unsigned char>(trail))) {
                check(pair);
            } else {
                // A byte the form does not take as a trail forms no pair.
                wchar_t wide[2] = {};
                EXPECT_NE(MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, pair.data(), 2, wide, 2), 1) << number << ": " << Hex(pair);
            }
        }
    }
    EXPECT_GT(checked, 200);
}

INSTANTIATE_TEST_SUITE_P(Win32, CodePageTables,
                         ::testing::Values(874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u,
                                           1257u, 1258u));

// Every locale the system knows, as a language tag and as the POSIX name of
// the same language and territory.
BOOL CALLBACK CheckLocale(LPWSTR name, DWORD, LPARAM checked) {
    wchar_t value[16] = {};
    if (GetLocaleInfoEx(name, LOCALE_IDEFAULTANSICODEPAGE, value, 16) == 0) return TRUE;
    const std::string tag = tavrino::unicode::ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(name)));
    if (tag.empty() || tag.find('_') != std::string::npos) return TRUE;  // the neutral locale; sort orders
    unsigned expected = static_cast<unsigned>(std::wcstoul(value, nullptr, 10));
    if (expected == 0) expected = tavrino::edit::kUtf8;  // Unicode only: the system's code page is UTF-8
    EXPECT_EQ(tavrino::edit::AnsiCodePageOf(tag), expected) << tag;
    ++*reinterpret_cast<int*>(checked);
    return TRUE;
}

TEST(LocaleCodePages, AreWindowsOwn) {
    int checked = 0;
    ASSERT_TRUE(EnumSystemLocalesEx(&CheckLocale, LOCALE_ALL, reinterpret_cast<LPARAM>(&checked), nullptr));
    EXPECT_GT(checked, 500);
}

}  // namespace
