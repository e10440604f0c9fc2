/*
 * Shows a shared list of names on eight rows of labels. BOARD::start() points the board at the
 * static list and numbers its filled rows, then SetData() writes names and ranks into labels found
 * by name. The names are static and outlast a board, while the ranks shown come from the board's
 * own RANKS_, not from Ranking_list.
 */
#include "game/menus/Ranking.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/SceneOps.h"

namespace ops = game;

std::vector<std::string> Ranking_list::NAMES_(Ranking_list::kRows);
std::vector<std::string> Ranking_list::RANKS_(Ranking_list::kRows);

void Ranking_list::Reset() {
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
void fit(std::vector<std::string>& v) { v.resize(Ranking_list::kRows); }
}  // namespace

void BOARD::start() {
    NAMES_ = &Ranking_list::NAMES_;
    fit(*NAMES_);
    RANKS_.assign(Ranking_list::kRows, "");
    // A rank is the row's position, not a count of names: with only rows 1 and 3 filled, the ranks
    // are "1" and "3".
    for (int i = 0; i < Ranking_list::kRows; ++i)
        if (!(*NAMES_)[static_cast<std::size_t>(i)].empty()) RANKS_[static_cast<std::size_t>(i)] = std::to_string(i + 1);
    SetData();
}

void BOARD::SetData() {
    if (!NAMES_) return;
    // Fitted again because the bound setters can replace either list with one of another length,
    // and the loop indexes all eight rows.
    fit(*NAMES_);
    fit(RANKS_);
    for (int i = 0; i < Ranking_list::kRows; ++i) {
        const std::string& name = (*NAMES_)[static_cast<std::size_t>(i)];
        std::string n = std::to_string(i + 1);
        bool filled = !name.empty();
        // For i = 2 a filled row writes "3." to "rank3" and the name to "name3"; an empty row
        // clears both labels.
        setLabel("rank" + n, filled ? RANKS_[static_cast<std::size_t>(i)] + "." : "");
        setLabel("name" + n, filled ? name : "");
    }
}

void BOARD::bind(engine::TypeBuilder<BOARD>& t) {
    t.property<std::vector<std::string>>(
         "NAMES_", [](const BOARD& b) { return b.NAMES_ ? *b.NAMES_ : std::vector<std::string>(); },
         [](BOARD& b, const std::vector<std::string>& v) {
             // Writes through to the shared list. Before start() the pointer is null and the value
             // is dropped.
             if (b.NAMES_) *b.NAMES_ = v;
         })
        .field("RANKS_", &BOARD::RANKS_);
    t.method("SetData", &BOARD::SetData);
}

void RankingLists::bind(engine::TypeBuilder<RankingLists>& t) {
    t.property<std::vector<std::string>>(
         "NAMES_", [](const RankingLists&) { return Ranking_list::NAMES_; },
         [](RankingLists&, const std::vector<std::string>& v) { Ranking_list::NAMES_ = v; })
        .property<std::vector<std::string>>(
            "RANKS_", [](const RankingLists&) { return Ranking_list::RANKS_; },
            [](RankingLists&, const std::vector<std::string>& v) { Ranking_list::RANKS_ = v; });
}
