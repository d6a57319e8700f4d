// The Qt backend's mapping between the text field's code-page bytes and the text it shows.
#include <gtest/gtest.h>

#include <iconv.h>

#include <random>
#include <set>
#include <tuple>

#include "edit/edit_rules.h"
#include "platform/qt/code_page.h"

namespace afx::qt {
namespace {

// Every shown character is printable, and every position of the shown text
// is one byte offset and back.
void ExpectShown(const std::string& bytes) {
    const QString shown = BytesToDisplay(bytes);
    const std::string hex = QByteArray::fromStdString(bytes).toHex().toStdString();
    for (const QChar c : shown) ASSERT_TRUE(c.isPrint() || c.isSurrogate()) << hex;
    ASSERT_EQ(ByteOffsetOf(bytes, int(shown.size())), bytes.size()) << hex;
    for (int position = 0; position <= shown.size(); ++position)
        ASSERT_EQ(PositionOf(bytes, ByteOffsetOf(bytes, position)), position) << hex;
}

TEST(CodePage, EveryOneAndTwoByteStringShows) {
    for (int a = 1; a < 256; ++a) {
        ExpectShown(std::string(1, char(a)));
        for (int b = 1; b < 256; ++b) ExpectShown(std::string{char(a), char(b)});
    }
}

TEST(CodePage, RandomFourByteStringsShow) {
    std::mt19937 rng(932);
    for (int i = 0; i < 200000; ++i) {
        std::string bytes(4, '\0');
        for (char& c : bytes) c = char(1 + rng() % 255);
        ExpectShown(bytes);
    }
}

// Every byte and every pair the C library's converter decodes to one
// character shows as that character, in each code page, lead bytes FA-FC
// and the second codes of 932 included; controls, private use (a
// user-defined area) and undefined bytes show byte by byte.
TEST(CodePage, EveryByteAndPairShowsAsTheConverterDecodesIt) {
    const struct {
        unsigned number;
        int characters;  // at least
    } codePages[] = {{932, 7700}, {936, 21000}, {949, 17000}, {950, 13000}, {874, 90}, {1250, 120}, {1251, 120},
                     {1252, 120}, {1253, 110}, {1254, 120}, {1255, 100}, {1256, 120}, {1257, 110}, {1258, 110}};
    for (const auto& codePage : codePages) {
        SCOPED_TRACE(codePage.number);
        ASSERT_TRUE(UseCodePage(codePage.number));
        const CodePage& page = AnsiCodePage();
        ASSERT_EQ(page.Number(), codePage.number);
        const iconv_t decode = iconv_open("UTF-32LE", ("CP" + std::to_string(codePage.number)).c_str());
        ASSERT_NE(decode, iconv_t(-1));
        int characters = 0;
        const auto expect = [&](const std::string& bytes) {
            char32_t out[4] = {};
            char* from = const_cast<char*>(bytes.data());
            char* to = reinterpret_cast<char*>(out);
            std::size_t inLeft = bytes.size(), outLeft = sizeof out;
            iconv(decode, nullptr, nullptr, nullptr, nullptr);
            const bool decoded = iconv(decode, &from, &inLeft, &to, &outLeft) != std::size_t(-1) &&
                                 iconv(decode, nullptr, nullptr, &to, &outLeft) != std::size_t(-1) && outLeft == sizeof out - 4;
            const bool local = decoded && (out[0] < 0x20 || out[0] == 0x7F || tavrino::edit::IsMachineLocal(out[0]));
            const QString shown = BytesToDisplay(bytes);
            if (decoded && !local) {
                ++characters;
                EXPECT_EQ(shown.toStdU32String(), std::u32string(1, out[0])) << std::hex << QByteArray::fromStdString(bytes).toHex().toStdString();
            } else {
                EXPECT_EQ(shown.size(), qsizetype(bytes.size())) << QByteArray::fromStdString(bytes).toHex().toStdString();
            }
        };
        for (unsigned b = 1; b < 256; ++b)
            if (!page.IsLeadByte(static_cast<unsigned char>(b))) expect(std::string(1, char(b)));
        for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
            if (!page.IsLeadByte(static_cast<unsigned char>(lead))) continue;
            for (unsigned trail = 0x20; trail <= 0xFF; ++trail)
                if (page.IsTrailByte(static_cast<unsigned char>(trail))) expect(std::string{char(lead), char(trail)});
        }
        iconv_close(decode);
        EXPECT_GT(characters, codePage.characters);
    }
    UseCodePage(932);
}

// A character of two codes shows the same at both; it is entered as the code
// Windows gives it.
TEST(CodePage, SecondCodesShowAsTheirCharacter) {
    const std::tuple<const char*, QString, const char*> cases[] = {
        {"\xED\x40", QStringLiteral("纊"), "\xFA\x5C"}, {"\x87\x9A", QStringLiteral("∵"), "\x81\xE6"},
        {"\xFA\x5A", QStringLiteral("℡"), "\x87\x84"}, {"\xFA\x4A", QStringLiteral("Ⅰ"), "\x87\x54"},
        {"\x87\x90", QStringLiteral("≒"), "\x81\xE0"}, {"\xEE\xFC", QStringLiteral("＂"), "\xFA\x57"},
    };
    for (const auto& [bytes, shown, entered] : cases) {
        EXPECT_EQ(BytesToDisplay(bytes), shown) << bytes;
        EXPECT_EQ(EncodeEntered(shown.toStdU32String()[0]), entered) << bytes;
    }
}

TEST(CodePage, CharactersMapToTheirCodePageBytes) {
    // Each block of lead bytes, each way.
    const std::pair<const char*, QString> pairs[] = {
        {"\x81\x40", QStringLiteral("\u3000")}, {"\x9F\xFC", QStringLiteral("滌")},
        {"\xE0\x40", QStringLiteral("漾")},      {"\xEA\xA4", QStringLiteral("熙")},
    };
    for (const auto& [bytes, shown] : pairs) {
        EXPECT_EQ(BytesToDisplay(bytes), shown) << bytes;
        EXPECT_EQ(CaptionBytes(shown), bytes) << bytes;
    }
    EXPECT_EQ(BytesToDisplay("\x82\xA0"), QStringLiteral("あ"));
    EXPECT_EQ(BytesToDisplay("\xF0\x40"), QStringLiteral("\u28F0@"));  // user-defined area
    EXPECT_EQ(CaptionBytes(QStringLiteral("あ")), "\x82\xA0");
    EXPECT_EQ(CaptionBytes(QStringLiteral("ｱ漢")), "\xB1\x8A\xBF");
    EXPECT_EQ(CaptionBytes(QStringLiteral("１")), "\x82\x50");  // full-width digit
    EXPECT_EQ(BytesToDisplay("AB"), QStringLiteral("AB"));
    // In UTF-8, EF BB BF at the start is U+FEFF, shown as itself and not
    // taken for a byte-order mark.
    ASSERT_TRUE(UseCodePage(tavrino::edit::kUtf8));
    EXPECT_EQ(BytesToDisplay("\xEF\xBB\xBF" "A"), QString(QChar(0xFEFF)) + u'A');
    EXPECT_EQ(PositionOf("\xEF\xBB\xBF" "A", 4), 2);
    UseCodePage(tavrino::edit::kJapanese);
}

// A field shows its bytes as the code page groups them: a lead byte before a
// trail byte is the character they form, whatever came before.
TEST(CodePage, BytesAreGroupedAsTheCodePageReadsThem) {
    EXPECT_EQ(BytesToDisplay("\x82\x82\xA0"), QStringLiteral("ｂ\u28A0"));
    EXPECT_EQ(BytesToDisplay("\x82\x60"), QStringLiteral("Ａ"));
    EXPECT_EQ(BytesToDisplay("\x82 \x82\xA0"), QStringLiteral("\u2882 あ"));
    const QString shown = BytesToDisplay("A\x82\xA0" "B");
    EXPECT_EQ(shown, QStringLiteral("AあB"));
    EXPECT_EQ(ByteOffsetOf("A\x82\xA0" "B", 2), 3u);
    EXPECT_EQ(PositionOf("A\x82\xA0" "B", 2), 2);  // inside あ: after it
    EXPECT_EQ(PositionOf("A\x82\xA0" "B", 4), 3);
    // A pair the code page leaves undefined shows as two: positions count them.
    const QString undefined = BytesToDisplay("\x04\xEA\xC2\x02");
    EXPECT_EQ(undefined.size(), 4);
    EXPECT_EQ(ByteOffsetOf("\x04\xEA\xC2\x02", 2), 2u);
    EXPECT_EQ(PositionOf("\x04\xEA\xC2\x02", 4), 4);
}

// Each byte that forms no character has a picture of its own, which a
// listener hears as that byte: 01 and 02 (or 7F and FF) never look or sound
// alike.
TEST(CodePage, EachLoneByteHasItsOwnStandIn) {
    std::set<QChar> seen;
    for (int b = 1; b < 256; ++b) {
        if ((b >= 0x20 && b < 0x7F) || (b >= 0xA1 && b <= 0xDF)) continue;  // ASCII and half-width katakana
        const QString shown = BytesToDisplay(std::string(1, char(b)));
        ASSERT_EQ(shown.size(), 1) << b;
        EXPECT_TRUE(IsStandIn(shown[0])) << b;
        EXPECT_TRUE(seen.insert(shown[0]).second) << "byte " << b << " shares its stand-in";
        EXPECT_EQ(SpokenStandIns(shown), QString("バイト %1").arg(b, 2, 16, QChar('0')).toUpper()) << b;
    }
    EXPECT_EQ(seen.size(), 0x20u - 1 + 1 + 0x80 - 0x3F);
}

// What the user enters: the code page's characters, never a stand-in.
TEST(CodePage, StandInsAreNotEntered) {
    EXPECT_EQ(EncodeEntered(U'あ'), "\x82\xA0");
    EXPECT_EQ(EncodeEntered(U'\x0C'), "\x0C");
    for (const char32_t standIn : {U'\u2800', U'\u2801', U'\u287F', U'\u2880', U'\u28FF'})
        EXPECT_FALSE(EncodeEntered(standIn).has_value());
    // The user-defined area and Windows' codes for single bytes: no build enters them.
    for (const char32_t c : {U'\uE000', U'\uE757', U'\uF8F0', U'\u0080'})
        EXPECT_FALSE(tavrino::edit::Replace("", {}, std::u32string(1, c), tavrino::edit::Source::Typed, {}, 4, AnsiCodePage()))
            << unsigned(c);
}

// The locale of the character type names the code page: LC_ALL, else
// LC_CTYPE, else LANG, the first that is set and not empty.
TEST(CodePage, TheLocaleVariablesNameIt) {
    const struct {
        const char* all;
        const char* ctype;
        const char* lang;
        unsigned codePage;
    } cases[] = {
        {nullptr, nullptr, "ko_KR.UTF-8", 949}, {nullptr, nullptr, "en_US.UTF-8", 1252}, {nullptr, nullptr, "C", 932},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", 936}, {"ru_RU.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8", 1251},
        {"", "", "th_TH.UTF-8", 874}, {nullptr, nullptr, nullptr, 932},
    };
    const auto set = [](const char* name, const char* value) {
        if (value != nullptr) qputenv(name, value);
        else qunsetenv(name);
    };
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_CTYPE"), qgetenv("LANG")};
    for (const auto& c : cases) {
        set("LC_ALL", c.all);
        set("LC_CTYPE", c.ctype);
        set("LANG", c.lang);
        EXPECT_EQ(LocaleCodePage(), c.codePage) << (c.lang ? c.lang : "(none)");
    }
    qputenv("LC_ALL", saved[0]);
    qputenv("LC_CTYPE", saved[1]);
    qputenv("LANG", saved[2]);
}

TEST(CodePage, CharactersOutsideTheCodePageAreRefused) {
    for (const QString& text : {QStringLiteral("€"), QStringLiteral("😀"), QStringLiteral("한"),
                                QStringLiteral("a\u00E9"), QString(QChar(0x2800))})
        EXPECT_FALSE(CaptionBytes(text).has_value()) << text.toStdString();
}

}  // namespace
}  // namespace afx::qt
