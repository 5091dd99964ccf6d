/*
 * Checks foldCase on a table of single code points, where letters that fold stand next to
 * characters that must come back unchanged.
 */
#include <gtest/gtest.h>

#include "text/case_fold.h"

namespace velto::text {
namespace {

// A folding gives one character: 0x1E9E becomes 0xDF, not two letters, and 0x130 stays as it is.
// Both 0x3A3 and 0x3C2 become 0x3C3, so the two small sigmas compare equal.
TEST(CaseFold, SimpleFoldingsOfTheCharacterDatabase) {
    struct Case {
        char32_t from;
        char32_t to;
    } cases[] = {
        {U'A', U'a'},       {U'Z', U'z'},     {U'a', U'a'},     {U'@', U'@'},
        {U'[', U'['},       {U'1', U'1'},     {0xC9, 0xE9},     {0xE9, 0xE9},
        {0xD7, 0xD7},       {0x178, 0xFF},    {0x100, 0x101},   {0x101, 0x101},
        {0x3A3, 0x3C3},     {0x3C2, 0x3C3},   {0x212A, U'k'},   {0x17F, U's'},
        {0x1C4, 0x1C6},     {0x1C5, 0x1C6},   {0x1E9E, 0xDF},   {0x130, 0x130},
        {0x410, 0x430},     {0x416, 0x436},   {0xAB70, 0x13A0}, {0x10400, 0x10428},
        {0x1E900, 0x1E922}, {0xFF21, 0xFF41}, {0x4E2D, 0x4E2D}, {0x10FFFF, 0x10FFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(foldCase(c.from), c.to) << std::hex << static_cast<unsigned>(c.from);
}

} // namespace
} // namespace velto::text
