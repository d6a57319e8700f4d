// The Qt backend's mapping between the text field's code-page bytes and the text it shows.
#include <gtest/gtest.h>

#include <random>

#include "platform/qt/code_page.h"

namespace afx::qt {
namespace {

void ExpectLossless(const std::string& bytes) {
    const QString shown = BytesToDisplay(bytes);
    ASSERT_EQ(DisplayToBytes(shown), bytes) << QByteArray::fromStdString(bytes).toHex().toStdString();
    for (const QChar c : shown)
        ASSERT_TRUE(c.isPrint() || c.isSurrogate()) << QByteArray::fromStdString(bytes).toHex().toStdString();
}

TEST(CodePage, EveryOneAndTwoByteStringRoundTrips) {
    for (int a = 1; a < 256; ++a) {
        ExpectLossless(std::string(1, char(a)));
        for (int b = 1; b < 256; ++b) ExpectLossless(std::string{char(a), char(b)});
    }
}

TEST(CodePage, RandomFourByteStringsRoundTrip) {
    std::mt19937 rng(932);
    for (int i = 0; i < 200000; ++i) {
        std::string bytes(4, '\0');
        for (char& c : bytes) c = char(1 + rng() % 255);
        ExpectLossless(bytes);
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
        EXPECT_EQ(DisplayToBytes(shown), bytes) << bytes;
    }
    EXPECT_EQ(BytesToDisplay("\x82\xA0"), QStringLiteral("あ"));
    EXPECT_EQ(BytesToDisplay("\xF0\x40"), QStringLiteral("\u28F0@"));  // user-defined area
    EXPECT_EQ(DisplayToBytes(QStringLiteral("あ")), "\x82\xA0");
    EXPECT_EQ(DisplayToBytes(QStringLiteral("ｱ漢")), "\xB1\x8A\xBF");
    EXPECT_EQ(DisplayToBytes(QStringLiteral("１")), "\x82\x50");  // full-width digit
    EXPECT_EQ(BytesToDisplay("AB"), QStringLiteral("AB"));
}

// A field shows its bytes as the code page groups them: a lead byte before a
// trail byte is the character they form, whatever came before.
TEST(CodePage, BytesAreGroupedAsTheCodePageReadsThem) {
    EXPECT_EQ(BytesToDisplay("\x82\x82\xA0"), QStringLiteral("ｂ\u28A0"));
    EXPECT_EQ(BytesToDisplay("\x82\x60"), QStringLiteral("Ａ"));
    EXPECT_EQ(BytesToDisplay("\x82 \x82\xA0"), QStringLiteral("\u2882 あ"));
    const QString shown = BytesToDisplay("A\x82\xA0" "B");
    EXPECT_EQ(ByteOffsetOf(shown, 2), 3u);
    EXPECT_EQ(PositionOf(shown, 2), 2);  // inside あ: after it
    EXPECT_EQ(PositionOf(shown, 4), 3);
    // A pair the code page leaves undefined shows as two: positions count them.
    const QString undefined = BytesToDisplay("\x04\xEA\xC2\x02");
    EXPECT_EQ(undefined.size(), 4);
    EXPECT_EQ(ByteOffsetOf(undefined, 2), 2u);
    EXPECT_EQ(PositionOf(undefined, 4), 4);
}

// What the user enters: the code page's characters, never a stand-in.
TEST(CodePage, StandInsAreNotEntered) {
    EXPECT_EQ(EncodeEntered(U'あ'), "\x82\xA0");
    EXPECT_EQ(EncodeEntered(U'\x0C'), "\x0C");
    for (const char32_t standIn : {U'\u2400', U'\u2401', U'\u2421', U'\u2880', U'\u28FF'})
        EXPECT_FALSE(EncodeEntered(standIn).has_value());
}

TEST(CodePage, CharactersOutsideTheCodePageAreRefused) {
    for (const QString& text : {QStringLiteral("€"), QStringLiteral("😀"), QStringLiteral("한"),
                                QStringLiteral("a\u00E9"), QString(QChar(0x2800))})
        EXPECT_FALSE(DisplayToBytes(text).has_value()) << text.toStdString();
}

}  // namespace
}  // namespace afx::qt
