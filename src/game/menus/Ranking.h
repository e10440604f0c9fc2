#pragma once
// The ranking board: `RankingEntries` holds up to eight names and places for the whole run; the
// board screen's `RankingBoard` numbers the filled entries and writes them into its labels.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class RankingEntries : public engine::Behaviour {
public:
    ENGINE_TYPE(RankingEntries, engine::Behaviour, "Ranking_list",
                "holds up to eight player names and places for the whole run, shared with the ranking board")
    static constexpr int kRows = 8;
    static std::vector<std::string> NAMES_;
    static std::vector<std::string> RANKS_;

    void SetData() {}
    // Empty lists again (a new run).
    static void Reset();
};

class RankingBoard : public engine::Behaviour {
public:
    ENGINE_TYPE(RankingBoard, engine::Behaviour, "BOARD",
                "numbers the filled ranking entries and writes the ranks and names into the board's labels")

    std::vector<std::string>* NAMES_ = nullptr;  // the very list of RankingEntries, once started
    std::vector<std::string> RANKS_ = std::vector<std::string>(RankingEntries::kRows);

    void start() override;
    // Writes the rows; with no name at all it shows the board's "No scores yet" line instead.
    void SetData();

    static void bind(engine::TypeBuilder<RankingBoard>& t);
};

// Scenarios and tools reach the shared lists as "Ranking_list.NAMES_" and "Ranking_list.RANKS_".
struct RankingLists {
    static void bind(engine::TypeBuilder<RankingLists>& t);
};
