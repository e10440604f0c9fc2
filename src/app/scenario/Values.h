#pragma once
// How scenario lines name things: objects (name, path, :Type), fields reached by reflection
// (a global's "GameManager.timer", a component's "GamePlay:GameController.win"), and values
// written as text and compared with an optional tolerance.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace app::scenario {

// An object by name (the first active one, else the first inactive one), by path from the
// scene root ("Level4/Collider4"), or ":Type" (the first object carrying that component,
// active ones first). nullptr with `error` set when there is none.
engine::GameObject* findObject(engine::World& world, std::string_view target, std::string& error);

// A component by "Type" on the first object carrying it, or on a given object.
engine::Component* findComponent(engine::World& world, std::string_view object, std::string_view type,
                                 std::string& error);

// A reflected field and the instance it belongs to.
struct FieldRef {
    void* instance = nullptr;
    const engine::FieldInfo* field = nullptr;
    std::string owner;  // for messages: "GameManager", "GamePlay:GameController"
    engine::Json get() const { return field->get(instance); }
};

// "Global.field", "Type.field" (the first active component of that type) or
// "OBJECT:Type.field". Globals win over component types of the same name.
bool resolveField(engine::World& world, std::string_view target, FieldRef& out, std::string& error);

// Turns the text of a scenario line into a value for that field ("3", "true", "1,2,3",
// "[1, 2, 3]", "@Path", an enum member name, a plain string).
bool valueFor(const engine::FieldInfo& field, const std::string& text, engine::Json& out, std::string& error);

// Compares a reflected value with the expected text. Numbers (and the components of vectors
// and colours) may differ by `tolerance`; floats are compared with a tiny default tolerance so
// that a value written as 0.1 matches the float it became.
bool valueMatches(const engine::Json& actual, const std::string& expected, std::optional<double> tolerance);

// A value as a scenario line would write it: 270, 0.5, true, "text", [1, 2, 3], @Path, none.
std::string describe(const engine::Json& value);
std::string describeNumber(double d);

}  // namespace app::scenario
