/*
 * Checks the element table in two ways: a few rows by their exact texts, then every row by its
 * form. The table is indexed from 0 while element numbers start at 1, so the expected sets hold i
 * + 1. Sets gathered during the one pass show afterwards that names and symbols are distinct.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "game/ElementTable.h"

namespace {

// Code points of a UTF-8 text.
std::size_t Characters(const char* text)
{
    std::size_t n = 0;
    for (const char* p = text; *p; ++p) {
        // Continuation bytes have the form 10xxxxxx and are skipped, so the six bytes of 水素 count
        // as 2.
        n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

TEST(ElementTable, KnownRows)
{
    struct Row {
        int index;
        const char* name;
        const char* symbol;
    };
    // Each index is the element number less one: iron, number 26, is row 25.
    const Row rows[] = {
        {0, "水素", "H"},
        {6, "窒素", "N"},
        {25, "鉄", "Fe"},
        {31, "ゲルマニウム", "Ge"},
        {90, "プロトアクチニウム", "Pa"},
        {98, "アインスタイニウム", "Es"},
        {102, "ローレンシウム", "Lr"},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(ElementTable[row.index].name, row.name) << row.index;
        EXPECT_STREQ(ElementTable[row.index].symbol, row.symbol) << row.index;
    }
}

TEST(ElementTable, RowsAreWellFormedAndDistinct)
{
    ASSERT_EQ(ElementTable.size(), 103u);
    std::set<std::string> names, symbols;
    std::set<int> singleKanji, longest, oneLetter;
    for (int i = 0; i < ElementCount; ++i) {
        const ElementEntry& e = ElementTable[i];
        // Fatal checks, since the string calls below would read through a null pointer.
        ASSERT_NE(e.name, nullptr);
        ASSERT_NE(e.symbol, nullptr);
        const std::size_t chars = Characters(e.name);
        EXPECT_GE(chars, 1u) << i;
        EXPECT_LE(chars, 9u) << i;
        // Every character of a name is full width: three bytes each in UTF-8.
        EXPECT_EQ(std::strlen(e.name), chars * 3) << i;
        const std::size_t len = std::strlen(e.symbol);
        // Also fatal: symbol[1] is read below on the strength of this length.
        ASSERT_TRUE(len == 1 || len == 2) << i;
        EXPECT_TRUE(e.symbol[0] >= 'A' && e.symbol[0] <= 'Z') << i;
        if (len == 2) {
            EXPECT_TRUE(e.symbol[1] >= 'a' && e.symbol[1] <= 'z') << i;
        }
        names.insert(e.name);
        symbols.insert(e.symbol);
        if (chars == 1)
            singleKanji.insert(i + 1);
        if (chars == 9)
            longest.insert(i + 1);
        if (len == 1)
            oneLetter.insert(i + 1);
    }
    // A duplicate would collapse in the set and leave fewer than 103.
    EXPECT_EQ(names.size(), 103u);
    EXPECT_EQ(symbols.size(), 103u);
    EXPECT_EQ(singleKanji, (std::set<int>{26, 29, 47, 79, 82}));
    EXPECT_EQ(longest, (std::set<int>{91, 99}));
    EXPECT_EQ(oneLetter, (std::set<int>{1, 5, 6, 7, 8, 9, 15, 16, 19, 23, 39, 53, 74, 92}));
}

}  // namespace
