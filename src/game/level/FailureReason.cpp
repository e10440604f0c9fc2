/*
 * Chooses the text that explains a failure from the FailureReason components on a message object.
 * pick asks each one in turn whether it fits, and fits checks the level and then a small condition
 * against GameManager fields looked up by name through reflection. Bad conditions are logged and
 * count as not fitting.
 */
#include "game/level/FailureReason.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace {

// The value of a game-state field as a number (a flag reads 1 or 0); false when there is none.
bool gameStateValue(const std::string& name, double& out) {
    const auto* g = engine::TypeRegistry::instance().global("GameManager");
    const engine::FieldInfo* f = g ? g->type->findField(name) : nullptr;
    if (!f) return false;
    const engine::Json v = f->get(g->instance());
    if (v.is_boolean())
        out = v.get<bool>() ? 1 : 0;
    else if (v.is_number())
        out = v.get<double>();
    else
        return false;
    return true;
}

}  // namespace

// Accepts a blank condition, "x", "!x" or "x >= 6", with spaces between the parts. Level 0 stands
// for all levels.
bool FailureReason::fits(int currentLevel) const {
    if (level != 0 && level != currentLevel) return false;
    std::istringstream in(when);
    std::string field, op;
    double limit = 0;
    if (!(in >> field)) return true;
    bool negate = false;
    if (field[0] == '!') {
        negate = true;
        field.erase(0, 1);
    }
    double value = 0;
    if (!gameStateValue(field, value)) {
        engine::Log::warning("FailureReason", "no game-state field \"" + field + "\" in \"" + when + "\"");
        return false;
    }
    // Only this bare form uses the negation; a comparison ignores it.
    if (!(in >> op)) return negate ? value == 0 : value != 0;
    if (!(in >> limit)) {
        engine::Log::warning("FailureReason", "no number after \"" + op + "\" in \"" + when + "\"");
        return false;
    }
    if (op == "<") return value < limit;
    if (op == "<=") return value <= limit;
    if (op == ">") return value > limit;
    if (op == ">=") return value >= limit;
    if (op == "==") return value == limit;
    if (op == "!=") return value != limit;
    engine::Log::warning("FailureReason", "unknown comparison \"" + op + "\" in \"" + when + "\"");
    return false;
}

// The first fit wins, so a reason with a blank condition belongs after the specific ones. No fit
// gives an empty string.
std::string FailureReason::pick(const engine::GameObject& message, int currentLevel) {
    for (const FailureReason* r : message.getComponents<FailureReason>())
        if (r->fits(currentLevel)) return r->text;
    return {};
}

void FailureReason::bind(engine::TypeBuilder<FailureReason>& t) {
    t.field("level", &FailureReason::level).field("when", &FailureReason::when).field("text", &FailureReason::text);
}
