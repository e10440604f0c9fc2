/*
 * Checks that a bounded history drops its oldest entries once full, while indices go on counting
 * from the first push, so an entry keeps its number for as long as it is kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/History.h"

using engine::History;

TEST(History, KeepsTheNewestAndNumbersOnPastWhatDropped) {
    History<std::string> h(3);
    EXPECT_TRUE(h.empty());
    EXPECT_THROW(h[0], std::out_of_range);
    for (int i = 0; i < 5; ++i) h.push("s" + std::to_string(i));
    EXPECT_EQ(h.size(), 5u);   // every push counted
    EXPECT_EQ(h.first(), 2u);  // only the newest three kept
    EXPECT_EQ(h[2], "s2");
    EXPECT_EQ(h[4], "s4");
    EXPECT_EQ(h.back(), "s4");
    EXPECT_THROW(h[1], std::out_of_range);  // dropped
    EXPECT_THROW(h[5], std::out_of_range);  // not yet pushed
    std::string seen;
    for (const std::string& s : h) seen += s;
    EXPECT_EQ(seen, "s2s3s4");
    EXPECT_EQ(h.kept(), (std::vector<std::string>{"s2", "s3", "s4"}));
    h.clear();
    EXPECT_TRUE(h.empty());
    h.push("again");
    EXPECT_EQ(h[0], "again");
}

TEST(History, MemoryStaysAtItsCapacityOverAMillionEntries) {
    History<long> h(16);
    for (long i = 0; i < 1000000; ++i) h.push(i);
    EXPECT_EQ(h.kept().size(), 16u);
    EXPECT_EQ(h.back(), 999999);
    // Values equal their own index here, so the oldest entry kept, index 999984, must hold 999984.
    EXPECT_EQ(h[h.first()], 1000000 - 16);
}
