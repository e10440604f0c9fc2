/*
 * Keeps the ranking names for the run and writes them into eight label pairs. RankingEntries owns
 * the static lists, and RankingBoard points at the static names but numbers them in a RANKS_ list
 * of its own. start must run first: it connects the pointer and fills the ranks before SetData
 * writes the labels.
 */
#include "game/menus/Ranking.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/SceneOps.h"

namespace ops = game;

std::vector<std::string> RankingEntries::NAMES_(RankingEntries::kRows);
std::vector<std::string> RankingEntries::RANKS_(RankingEntries::kRows);

// Refills the existing vectors, so a board's pointer to NAMES_ stays valid and sees the blank
// names.
void RankingEntries::Reset() {
    NAMES_.assign(kRows, "");
    RANKS_.assign(kRows, "");
}

namespace {
void setLabel(const std::string& name, const std::string& text) {
    engine::GameObject* go = ops::findObject(name);
    if (!go) return;
    if (auto* t = go->getComponent<engine::Text>()) t->setText(text);
}

// A list set from outside may be shorter or longer; the board always has eight rows.
void fit(std::vector<std::string>& v) { v.resize(RankingEntries::kRows); }
}  // namespace

void RankingBoard::start() {
    NAMES_ = &RankingEntries::NAMES_;
    fit(*NAMES_);
    RANKS_.assign(RankingEntries::kRows, "");
    // Ranks follow the row, not the count of filled rows: names in rows 0 and 2 get "1" and "3",
    // and row 1 stays blank.
    for (int i = 0; i < RankingEntries::kRows; ++i)
        if (!(*NAMES_)[static_cast<std::size_t>(i)].empty()) RANKS_[static_cast<std::size_t>(i)] = std::to_string(i + 1);
    SetData();
}

void RankingBoard::SetData() {
    if (!NAMES_) return;
    // Either list may have been replaced through the bound properties since start, so both are
    // brought back to eight rows before indexing.
    fit(*NAMES_);
    fit(RANKS_);
    bool any = false;
    for (int i = 0; i < RankingEntries::kRows; ++i) {
        const std::string& name = (*NAMES_)[static_cast<std::size_t>(i)];
        std::string n = std::to_string(i + 1);
        bool filled = !name.empty();
        any = any || filled;
        // Labels count from 1: row 2 with rank "3" puts "3." into "rank3" and its name into
        // "name3". Empty rows are written too, which clears old text.
        setLabel("rank" + n, filled ? RANKS_[static_cast<std::size_t>(i)] + "." : "");
        setLabel("name" + n, filled ? name : "");
    }
    // An empty board says so ("NoScores", found active or not) instead of showing blank rows.
    if (engine::World* w = engine::World::currentPtr())
        if (engine::GameObject* none = w->findIncludingInactive("NoScores")) none->setActive(!any);
}

void RankingBoard::bind(engine::TypeBuilder<RankingBoard>& t) {
    // Before start there is no list behind the pointer: reading gives an empty one and writing is
    // ignored. Afterwards a write changes the shared names, and labels follow at the next SetData.
    t.property<std::vector<std::string>>(
         "NAMES_", [](const RankingBoard& b) { return b.NAMES_ ? *b.NAMES_ : std::vector<std::string>(); },
         [](RankingBoard& b, const std::vector<std::string>& v) {
             if (b.NAMES_) *b.NAMES_ = v;
         })
        .field("RANKS_", &RankingBoard::RANKS_);
    t.method("SetData", &RankingBoard::SetData);
}

void RankingLists::bind(engine::TypeBuilder<RankingLists>& t) {
    // Goes straight to the static lists, so the instance passed in plays no part.
    t.property<std::vector<std::string>>(
         "NAMES_", [](const RankingLists&) { return RankingEntries::NAMES_; },
         [](RankingLists&, const std::vector<std::string>& v) { RankingEntries::NAMES_ = v; })
        .property<std::vector<std::string>>(
            "RANKS_", [](const RankingLists&) { return RankingEntries::RANKS_; },
            [](RankingLists&, const std::vector<std::string>& v) { RankingEntries::RANKS_ = v; });
}
