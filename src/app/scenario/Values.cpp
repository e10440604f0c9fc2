/*
 * Turns the words of a scenario line into engine objects, reflected fields and Json values, and
 * turns values back into text. resolveField splits a target, tries globals, then relies on
 * findComponent, which in turn uses findObject for a named object. The resulting FieldRef pairs an
 * instance with a field description. Text goes in through valueFor, guided by the field's type
 * name, whereas valueMatches is guided by the kind of the actual Json value. Lookups report
 * failure through error and a null or false result.
 */
#include "app/scenario/Values.h"

#include <cmath>
#include <cstdio>

#include "app/scenario/Script.h"

namespace app::scenario {
using engine::Json;

// The prefix decides the kind of lookup: ":" for a component type, "tag:" for a tag, anything else
// a name or path. An object whose own name starts with "tag:" can therefore not be reached by
// name.
engine::GameObject* findObject(engine::World& world, std::string_view target, std::string& error) {
    if (target.empty()) {
        error = "no object named \"\"";
        return nullptr;
    }
    if (target[0] == ':') {
        std::string_view type = target.substr(1);
        // Checking the registry first tells a misspelt type apart from a known type that no object
        // carries.
        if (!engine::TypeRegistry::instance().find(type)) {
            error = "no component type \"" + std::string(type) + "\"";
            return nullptr;
        }
        engine::Component* c = world.findComponentOfType(type, false);
        if (!c) c = world.findComponentOfType(type, true);
        if (!c) {
            error = "no object with a " + std::string(type);
            return nullptr;
        }
        return &c->gameObject();
    }
    if (target.substr(0, 4) == "tag:") {
        std::string_view tag = target.substr(4);
        // A bare "tag:" never reaches the world and fails like an unknown tag.
        engine::GameObject* go = tag.empty() ? nullptr : world.findWithTag(tag);
        if (!go) error = "no active object with the tag \"" + std::string(tag) + "\"";
        return go;
    }
    engine::GameObject* go = world.findIncludingInactive(target);
    // The slash only picks the wording of the message; the lookup above is the same for names and
    // paths.
    if (!go) error = std::string(target.find('/') != std::string_view::npos ? "no object at \"" : "no object named \"") +
                     std::string(target) + "\"";
    return go;
}

engine::Component* findComponent(engine::World& world, std::string_view object, std::string_view type,
                                 std::string& error) {
    if (!engine::TypeRegistry::instance().find(type)) {
        error = "no component type \"" + std::string(type) + "\"";
        return nullptr;
    }
    // An empty object means "whichever carries the type", which is how both "Type.field" and
    // ":Type.field" arrive from resolveField.
    if (object.empty()) {
        engine::Component* c = world.findComponentOfType(type, false);
        if (!c) c = world.findComponentOfType(type, true);
        if (!c) error = "no object with a " + std::string(type);
        return c;
    }
    engine::GameObject* go = findObject(world, object, error);
    if (!go) return nullptr;
    engine::Component* c = go->getComponent(type);
    if (!c) error = "\"" + std::string(object) + "\" has no " + std::string(type);
    return c;
}

// Use out only after a true result: when the component is not found, out.field is already set
// while the instance is not.
bool resolveField(engine::World& world, std::string_view target, FieldRef& out, std::string& error) {
    std::string_view object;
    std::string_view rest = target;
    bool hasObject = false;
    // The object part may itself contain dots ("Cube.001"), so split at the last colon first.
    if (auto colon = target.rfind(':'); colon != std::string_view::npos) {
        object = target.substr(0, colon);
        rest = target.substr(colon + 1);
        hasObject = true;
    }
    // The first dot after the colon ends the type. "Cube.001:Door.open" gives object "Cube.001",
    // type "Door" and field "open"; an empty type or field is refused.
    auto dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) {
        error = "expected " + std::string(hasObject ? "OBJECT:Type.field" : "NAME.field") + ", got \"" +
                std::string(target) + "\"";
        return false;
    }
    std::string_view type = rest.substr(0, dot);
    std::string_view field = rest.substr(dot + 1);
    auto& reg = engine::TypeRegistry::instance();

    // A colon rules globals out, so ":Name.field" reaches a component type that a global of the
    // same name would hide. Once a global matches, an unknown field is an error and component
    // types are not tried.
    if (!hasObject) {
        if (const auto* g = reg.global(type)) {
            out.field = g->type->findField(field);
            if (!out.field) {
                error = std::string(type) + " has no field \"" + std::string(field) + "\"";
                return false;
            }
            out.instance = g->instance();
            out.owner = std::string(type);
            return true;
        }
    }
    const engine::TypeInfo* info = reg.find(type);
    if (!info) {
        error = "no global or component type \"" + std::string(type) + "\"";
        return false;
    }
    out.field = info->findField(field);
    if (!out.field) {
        error = std::string(type) + " has no field \"" + std::string(field) + "\"";
        return false;
    }
    engine::Component* c = findComponent(world, object, type, error);
    if (!c) return false;
    // The instance is kept as void*, which loses its type, so the pointer is converted to the
    // Object base first. Code that casts it back must cast to Object*, as a derived pointer may
    // have another address.
    out.instance = static_cast<engine::Object*>(c);
    out.owner = (hasObject ? std::string(object) + ":" : std::string()) + std::string(type);
    return true;
}

namespace {
bool isVectorType(const std::string& t) {
    return t == "Vector2" || t == "Vector3" || t == "Quaternion" || t == "Color" || t == "Rect";
}

// "1,2,3", "1 2 3" or "[1, 2, 3]" as a list of numbers.
bool numberList(const std::string& text, Json& out) {
    std::string s = text;
    // Brackets are dropped only as a pair; a lone one stays in the text and makes parseDouble
    // fail.
    if (!s.empty() && s.front() == '[' && s.back() == ']') s = s.substr(1, s.size() - 2);
    Json arr = Json::array();
    std::string cur;
    auto flush = [&]() -> bool {
        // Neighbouring separators produce empty pieces, which are skipped: in "1, 2" the comma
        // flushes "1" and the space finds nothing to add.
        if (cur.empty()) return true;
        double d;
        if (!parseDouble(cur, d)) return false;
        arr.push_back(d);
        cur.clear();
        return true;
    };
    for (char c : s) {
        if (c == ',' || c == ' ' || c == '\t') {
            if (!flush()) return false;
        } else {
            cur += c;
        }
    }
    // The last number has no separator after it, so it is flushed here. Text without any number
    // fails, and out is left untouched on failure.
    if (!flush() || arr.empty()) return false;
    out = arr;
    return true;
}
}  // namespace

bool valueFor(const engine::FieldInfo& field, const std::string& text, Json& out, std::string& error) {
    const std::string& t = field.typeName;
    // Strings are taken before any other reading, so "none", "5" or "[1]" stay plain text in a
    // string field.
    if (t == "string") {
        out = text;
        return true;
    }
    if (t == "bool") {
        if (text == "true" || text == "1") out = true;
        else if (text == "false" || text == "0") out = false;
        else {
            error = "expected true or false, got \"" + text + "\"";
            return false;
        }
        return true;
    }
    if (t == "int" || t == "float") {
        double d;
        long n;
        // Whole numbers are tried first so that "3" stays an integer in the Json, while "0.5"
        // falls through to a double.
        if (parseInt(text, n)) out = n;
        else if (parseDouble(text, d)) out = d;
        else {
            error = "expected a number, got \"" + text + "\"";
            return false;
        }
        return true;
    }
    if (isVectorType(t)) {
        if (!numberList(text, out)) {
            error = "expected numbers such as 1,2,3, got \"" + text + "\"";
            return false;
        }
        return true;
    }
    if (text == "none" || text == "null") {
        out = nullptr;
        return true;
    }
    // Enums (a number or a member name), references ("@Path") and lists (JSON).
    long n;
    if (parseInt(text, n)) {
        out = n;
        return true;
    }
    if (!text.empty() && (text[0] == '[' || text[0] == '{')) {
        // With exceptions turned off, the parser returns a discarded value for bad input, which
        // the next test turns into an error.
        out = Json::parse(text, nullptr, false);
        if (out.is_discarded()) {
            error = "not a valid list: " + text;
            return false;
        }
        return true;
    }
    // Enum member names and "@Path" references pass through as text; whether they exist is not
    // checked here.
    out = text;
    return true;
}

bool valueMatches(const Json& actual, const std::string& expected, std::optional<double> tolerance) {
    if (actual.is_boolean()) {
        // Text other than these four words matches neither state, so "yes" is a mismatch for true
        // and false alike.
        bool b = actual.get<bool>();
        return (b && (expected == "true" || expected == "1")) || (!b && (expected == "false" || expected == "0"));
    }
    if (actual.is_number()) {
        double want;
        if (!parseDouble(expected, want)) return false;
        double got = actual.get<double>();
        // Floats keep about 7 digits; without a tolerance allow for that and nothing more.
        double tol = tolerance ? *tolerance : (actual.is_number_float() ? 1e-6 * std::max(1.0, std::fabs(want)) : 0.0);
        // By default 270 as a float may be off by 0.00027, and an integer must be equal. The extra
        // 1e-12 absorbs rounding in the subtraction: 0.4 - 0.3 in doubles is slightly more than
        // 0.1 and would otherwise miss a tolerance of 0.1.
        return std::fabs(got - want) <= tol + 1e-12;
    }
    if (actual.is_string()) return actual.get<std::string>() == expected;
    if (actual.is_null()) return expected == "none" || expected == "null";
    if (actual.is_array()) {
        Json want;
        // Stays true for an empty array, but numberList refuses "[]", so that case is settled by
        // the Json comparison below.
        bool allNumbers = true;
        for (auto& e : actual) allNumbers = allNumbers && e.is_number();
        if (allNumbers && numberList(expected, want)) {
            if (want.size() != actual.size()) return false;
            // Each number goes back through this function as text, so it gets the same tolerance
            // rules as a single value.
            for (std::size_t i = 0; i < actual.size(); ++i)
                if (!valueMatches(actual[i], describeNumber(want[i].get<double>()), tolerance)) return false;
            return true;
        }
        // Other lists must be equal as Json; the tolerance has no effect here.
        Json parsed = Json::parse(expected, nullptr, false);
        return !parsed.is_discarded() && parsed == actual;
    }
    return false;
}

std::string describeNumber(double d) {
    // Whole values print without a decimal point or exponent, so 270.0 gives "270". The limit
    // keeps the cast within long long, and the finite test keeps infinity and NaN out of it.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    char buf[40];
    // Seven significant digits hide float noise: 0.1 stored as a float prints as 0.1.
    std::snprintf(buf, sizeof buf, "%.7g", d);
    return buf;
}

std::string describe(const Json& v) {
    if (v.is_null()) return "none";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return describeNumber(v.get<double>());
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // References are left unquoted, as a scenario line writes them; other strings get quotes,
        // which makes an empty one visible.
        if (!s.empty() && s[0] == '@') return s;
        return "\"" + s + "\"";
    }
    if (v.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + describe(v[i]);
        return out + "]";
    }
    return v.dump();
}

}  // namespace app::scenario
