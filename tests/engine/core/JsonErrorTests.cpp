/*
 * Feeds error messages to jsonErrorText and checks that only the bracketed library tag goes, first
 * over a table of literal strings and then over the message of a parse that really fails.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonError.h"

using engine::jsonErrorText;

TEST(JsonErrorText, DropsTheLibrarysTagAndKeepsThePlaceAndTheReason) {
    struct Case {
        const char* what;
        const char* shown;
    } cases[] = {
        {"[json.exception.parse_error.101] parse error at line 1, column 10: syntax error",
         "parse error at line 1, column 10: syntax error"},
        // Wrapped by a caller that says where the value sits.
        {"element 2: [json.exception.type_error.302] type must be number, but is string",
         "element 2: type must be number, but is string"},
        {"line 1, column 71: [json.exception.out_of_range.406] number overflow parsing '1e999'",
         "line 1, column 71: number overflow parsing '1e999'"},
        // Not the library's tag: left alone.
        {"expected [x, y, z], got a string", "expected [x, y, z], got a string"},
        {"[json.exception.unterminated", "[json.exception.unterminated"},
        {"", ""},
    };
    // The input is streamed after the check, so a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(jsonErrorText(c.what), c.shown) << c.what;
}

TEST(JsonErrorText, ALibraryParseErrorReadsPlainly) {
    try {
        // Counting from 1, the first comma is character 9 and the stray second one is character
        // 10, hence the column below.
        const nlohmann::json parsed = nlohmann::json::parse(R"({ "a": 1,, })");
        FAIL() << "the text parsed: " << parsed.dump();
    } catch (const nlohmann::json::exception& e) {
        const std::string shown = jsonErrorText(e.what());
        EXPECT_EQ(shown.find("[json.exception"), std::string::npos) << shown;
        // rfind limited to position 0 can match only at the very start, which makes this a prefix
        // test.
        EXPECT_EQ(shown.rfind("parse error at line 1, column 10: ", 0), 0u) << shown;
    }
}
