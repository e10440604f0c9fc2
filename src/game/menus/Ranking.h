#pragma once
// The ranking board: `Ranking_list` holds up to eight names and places for the whole run; the
// board screen's `BOARD` numbers the filled entries and writes them into its labels.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class Ranking_list : public engine::Behaviour {
public:
    ENGINE_TYPE(Ranking_list, engine::Behaviour)
    static constexpr int kRows = 8;
    static std::vector<std::string> NAMES_;
    static std::vector<std::string> RANKS_;

    void SetData() {}
    // Empty lists again (a new run).
    static void Reset();
};

class BOARD : public engine::Behaviour {
public:
    ENGINE_TYPE(BOARD, engine::Behaviour)

    std::vector<std::string>* NAMES_ = nullptr;  // the very list of Ranking_list, once started
    std::vector<std::string> RANKS_ = std::vector<std::string>(Ranking_list::kRows);

    void start() override;
    void SetData();

    static void bind(engine::TypeBuilder<BOARD>& t);
};

// Scenarios and tools reach the shared lists as "Ranking_list.NAMES_" and "Ranking_list.RANKS_".
struct RankingLists {
    static void bind(engine::TypeBuilder<RankingLists>& t);
};
