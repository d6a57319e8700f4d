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
    EXPECT_EQ(BytesToDisplay("\x82\xA0"), QStringLiteral("あ"));
    EXPECT_EQ(BytesToDisplay("\xF0\x40"), QStringLiteral("\u28F0@"));  // user-defined area
    EXPECT_EQ(DisplayToBytes(QStringLiteral("あ")), "\x82\xA0");
    EXPECT_EQ(DisplayToBytes(QStringLiteral("ｱ漢")), "\xB1\x8A\xBF");
    EXPECT_EQ(DisplayToBytes(QStringLiteral("１")), "\x82\x50");  // full-width digit
    EXPECT_EQ(BytesToDisplay("AB"), QStringLiteral("AB"));
}

TEST(CodePage, CharactersOutsideTheCodePageAreRefused) {
    for (const QString& text : {QStringLiteral("€"), QStringLiteral("😀"), QStringLiteral("한"),
                                QStringLiteral("a\u00E9"), QString(QChar(0x2800))})
        EXPECT_FALSE(DisplayToBytes(text).has_value()) << text.toStdString();
}

}  // namespace
}  // namespace afx::qt
