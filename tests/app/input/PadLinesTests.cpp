/*
 * Checks how text lines become pad commands, each a control name with a value. One test hands
 * parse single lines and reads back its verdict, value and reason. The other sends chunks through
 * feed on one object, whose command and problem lists carry over from step to step.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/PadLines.h"

namespace {

TEST(PadLines, ValuesMustBeFiniteNumbers) {
    struct Case {
        const char* line;
        bool ok;
        float value;
        const char* why;
    };
    // 1e400 is well formed but too large, so its reason differs from that of a word.
    const Case cases[] = {
        {"a 1", true, 1, ""},
        {"leftx -0.5", true, -0.5f, ""},
        {"  b\t0  ", true, 0, ""},
        {"leftx nan", false, 0, "\"nan\" is not a number"},
        {"leftx inf", false, 0, "\"inf\" is not a number"},
        {"leftx 1e400", false, 0, "out of range"},
        {"leftx 0.5x", false, 0, "not a number"},
        {"a", false, 0, "no value after \"a\""},
        {"", false, 0, "expected CONTROL VALUE"},
    };
    for (const Case& c : cases) {
        PadLines::Command cmd;
        std::string why;
        EXPECT_EQ(PadLines::parse(c.line, cmd, why), c.ok) << c.line;
        if (c.ok)
            EXPECT_FLOAT_EQ(cmd.value, c.value) << c.line;
        else
            EXPECT_NE(why.find(c.why), std::string::npos) << c.line << ": " << why;
    }
}

// Lines split across reads are joined; a source without newlines costs one warning and a bounded
// buffer, and the next line after it is read again.
TEST(PadLines, LinesAcrossReadsAndALineWithoutEnd) {
    PadLines p;
    p.feed("a 1\nleft");
    // Completes "leftx -1"; the "\r" and the blank line add neither a command nor a problem.
    p.feed("x -1\r\n\n");
    ASSERT_EQ(p.commands.size(), 2u);
    EXPECT_EQ(p.commands[1].control, "leftx");
    EXPECT_FLOAT_EQ(p.commands[1].value, -1);
    const std::string zeros(1 << 20, '\0');  // what /dev/zero sends
    // 16 MiB without a newline still count as one overlong line.
    for (int i = 0; i < 16; ++i) p.feed(zeros);
    EXPECT_EQ(p.problems.size(), 1u);
    EXPECT_NE(p.problems[0].find("longer than 256 characters"), std::string::npos) << p.problems[0];
    p.feed("\nb 1\n");
    ASSERT_EQ(p.commands.size(), 3u);
    EXPECT_EQ(p.commands[2].control, "b");
}

}  // namespace
