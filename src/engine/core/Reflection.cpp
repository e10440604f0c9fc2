/*
 * Converts field values between JSON and C++ and keeps the table of reflected types that scene
 * data is matched against. A codec in the header calls the detail readers, which throw FieldError
 * on a value that does not fit; references go out as "@path" text and come back through the
 * resolver in the FieldContext. Type lookups walk from a TypeInfo up its base chain, and the
 * registry owns every TypeInfo, so other tables hold plain pointers to them.
 */
#include "engine/core/Reflection.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

std::string methodArgText(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return "";
}

namespace detail {
static const char* jsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "a decimal number";
        default: return "a number";
    }
}
std::string sourceRootRelative(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.rfind("src/", 0) == 0) return p;
    // The last "/src/" wins, so "/home/src/game/src/engine/A.h" becomes "src/engine/A.h"; the + 1
    // drops the leading slash. A path without one comes back whole.
    auto at = p.rfind("/src/");
    return at == std::string::npos ? p : p.substr(at + 1);
}

void throwType(const char* expected, const Json& got) {
    throw FieldError(std::string("expected ") + expected + ", got " + jsonKind(got));
}
float readFloat(const Json& j) {
    if (!j.is_number()) throwType("a number", j);
    double d = j.get<double>();
    // Checked before the cast, because converting a double beyond float's range is undefined
    // behaviour.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
        throw FieldError("the number " + j.dump() + " is out of the range of a float");
    return static_cast<float>(d);
}
int readInt(const Json& j) {
    // Whole numbers written with a decimal point (2.0) count too.
    if (j.is_number_unsigned()) {
        // Unsigned values are tested on their own: read as int64_t, 18446744073709551615 would
        // turn into -1 and pass the range check below.
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX))
            throw FieldError("the integer " + j.dump() + " is out of range (" + std::to_string(INT_MIN) + " to " +
                             std::to_string(INT_MAX) + ")");
        return static_cast<int>(j.get<std::uint64_t>());
    }
    double d = 0;
    if (j.is_number_integer()) d = static_cast<double>(j.get<std::int64_t>());
    else if (j.is_number_float() && std::isfinite(j.get<double>()) && j.get<double>() == std::floor(j.get<double>()))
        d = j.get<double>();
    else throwType("an integer", j);
    if (d < INT_MIN || d > INT_MAX)
        throw FieldError("the integer " + j.dump() + " is out of range (" + std::to_string(INT_MIN) + " to " +
                         std::to_string(INT_MAX) + ")");
    return j.is_number_integer() ? static_cast<int>(j.get<std::int64_t>()) : static_cast<int>(d);
}
// Whole values below 1e9 in size become JSON integers (2.0f gives 2), which readFloat accepts
// again.
Json writeFloat(float f) {
    // Short, stable text for floats: 0.1f is written 0.1, not 0.100000001490116.
    if (std::isfinite(f) && f == std::floor(f) && std::fabs(f) < 1e9f) return static_cast<long>(f);
    char buf[32];
    // Seven significant digits drop the float's binary noise; parsing the text back gives the
    // double that prints just as short.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
    return std::strtod(buf, nullptr);
}
}  // namespace detail

void FieldCodec<Color>::fromJson(Color& c, const Json& j, FieldContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned v = 0;
        if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%6x", &v) == 1) {
            // "#ff8000" reads as 0xff8000: red 255/255 = 1, green 128/255, about 0.502, blue 0.
            // Alpha is 1 since the text has none.
            c = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f};
            return;
        }
        if (s.size() == 9 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%8x", &v) == 1) {
            // With eight digits red moves up to the top byte and alpha takes the lowest.
            c = {((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
            return;
        }
        throw FieldError("colour text must be #rrggbb or #rrggbbaa");
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::throwType("[r, g, b] or [r, g, b, a]", j);
    c = {detail::readFloat(j[0]), detail::readFloat(j[1]), detail::readFloat(j[2]),
         j.size() == 4 ? detail::readFloat(j[3]) : 1.0f};
}

std::string objectPath(const GameObject* go) { return go ? go->path() : std::string(); }

// A destroyed target is written as null, which resolveReference reads back as an empty reference.
// Components add their scene name after a colon, the form RefResolver expects.
Json referenceToJson(const Object* target) {
    if (!target || target->isDestroyed()) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(target)) return "@" + go->path();
    if (auto* c = dynamic_cast<const Component*>(target)) {
        const TypeInfo* t = c->typeInfo();
        return "@" + c->gameObject().path() + ":" + (t ? t->name : std::string("Component"));
    }
    return nullptr;
}

Object* resolveReference(const Json& value, const std::type_info& wanted, FieldContext& ctx) {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) detail::throwType("a reference \"@path\" or null", value);
    std::string text = value.get<std::string>();
    if (text.empty() || text[0] != '@') throw FieldError("a reference starts with @, got \"" + text + "\"");
    if (!ctx.resolver) throw FieldError("references cannot be resolved here");
    std::string err;
    // Null when the wanted type is not registered. The Ref codec still checks the result with
    // dynamic_cast.
    const TypeInfo* wantedInfo = TypeRegistry::instance().find(std::type_index(wanted));
    Object* o = ctx.resolver->resolve(std::string_view(text).substr(1), wantedInfo, err);
    if (!o) throw FieldError(err.empty() ? "broken reference \"" + text + "\"" : err);
    return o;
}

// The type's own fields are searched before its base's, so a derived field hides a base field of
// the same name. The pointer refers into the fields vector, so adding fields to that type later
// can invalidate it.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}
const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}
// Comparing addresses is enough because the registry keeps one TypeInfo per type. A type counts as
// itself; null matches nothing.
bool TypeInfo::isA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}
std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->allFields();
    for (auto& f : fields) out.push_back(&f);
    return out;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    // Runs once, on the first call. It adds to r directly, since calling instance() from inside
    // this initializer would re-enter it, which is undefined.
    static bool seeded = [] {
        r.add<Component>();
        r.add<Behaviour>();
        r.add<Transform>();
        r.add<GameObject>();
        return true;
    }();
    (void)seeded;
    return r;
}

// The name check comes before any change, so a throw leaves the tables as they were.
TypeInfo& TypeRegistry::insert(std::type_index t, std::string name) {
    // Two classes under one scene name would make files load the wrong one without a word.
    if (byName_.count(name)) throw std::logic_error("two component types share the scene name \"" + name + "\"");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = t;
    TypeInfo* raw = info.get();
    // The unique_ptr keeps the TypeInfo at one address when the map rehashes; byName_, order_,
    // base pointers and the reference add() holds during bind depend on that.
    byType_[t] = std::move(info);
    byName_[raw->name] = raw;
    order_.push_back(raw);
    return *raw;
}

const TypeInfo* TypeRegistry::find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second.get();
}
const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}
// In registration order; add() registers a base first, so bases precede the types derived from
// them.
std::vector<const TypeInfo*> TypeRegistry::all() const { return {order_.begin(), order_.end()}; }

// A repeated name replaces the earlier entry.
void TypeRegistry::addGlobal(std::string name, const TypeInfo* type, std::function<void*()> inst) {
    globals_[std::move(name)] = Global{type, std::move(inst)};
}
const TypeRegistry::Global* TypeRegistry::global(std::string_view name) const {
    auto it = globals_.find(std::string(name));
    return it == globals_.end() ? nullptr : &it->second;
}
// Null for an enum that was never registered; its fields then take integers but reject member
// names.
const std::vector<std::string>* TypeRegistry::enumNames(std::type_index t) const {
    auto it = enums_.find(t);
    return it == enums_.end() ? nullptr : &it->second;
}
const std::vector<std::string>* enumNames(std::type_index t) { return TypeRegistry::instance().enumNames(t); }

}  // namespace engine
