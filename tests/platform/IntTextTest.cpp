/*
 * Checks two text helpers against fixed tables: parseInteger, which reads a string as an int or
 * gives nothing, and errorBoxText, which ends a message with a full stop unless it already ends
 * with one or with an exclamation mark.
 */
#include "platform/IntText.h"
#include "platform/errors/ErrorBox.h"

#include <gtest/gtest.h>

using namespace trelvan;

TEST(IntText, ReadsSignedDecimalAndHexadecimalOrNothing) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Hexadecimal with $ or 0x is read as 32 bits, so $FFFFFFFF gives -1 and a ninth digit gives
    // nothing. Decimal past the int range gives nothing. Leading blanks are skipped, a trailing
    // one fails, and the smallest int is written as -2147483647 - 1 because 2147483648 alone is no
    // int literal.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"  7", 7},
        {"-3", -3},
        {"+5", 5},
        {"$1F", 31},
        {"0x3E8", 1000},
        {"0X3e8", 1000},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$G", std::nullopt},
        {"$100000000", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseInteger(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(ErrorBox, AppendsFullStopOnlyAfterCharactersBeyondIt) {
    EXPECT_EQ(errorBoxText(QStringLiteral("Bitmap ist ungültig")),
              QStringLiteral("Bitmap ist ungültig."));
    EXPECT_EQ(errorBoxText(QStringLiteral("Fehler 12")), QStringLiteral("Fehler 12."));
    EXPECT_EQ(errorBoxText(QStringLiteral("Achtung!")), QStringLiteral("Achtung!"));
    EXPECT_EQ(errorBoxText(QStringLiteral("Ende.")), QStringLiteral("Ende."));
    EXPECT_EQ(errorBoxText(QStringLiteral("Pfad /")), QStringLiteral("Pfad /."));
    // An empty message stays empty rather than becoming a lone full stop.
    EXPECT_EQ(errorBoxText(QString()), QString());
}
