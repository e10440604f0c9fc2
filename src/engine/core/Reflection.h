#pragma once
// Run-time type information for components and plain game objects: each type registers its
// fields (read and written by scene files and scenarios) and its callable methods (buttons,
// delayed calls, tween completions, animation events) in one static `bind` function.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

using Json = nlohmann::json;
class Object;
class Component;
class GameObject;
class TypeInfo;
template <class T>
class Ref;

// The argument of a call by name: none, or one int, float, bool or string.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;
std::string methodArgText(const MethodArg& a);

// A value that does not fit a field; the message says why ("expected a number, got a string").
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resolves "@path" and "@path:Type" references while fields are being written.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // Returns the object or component the text names, or nullptr with `error` set.
    virtual Object* resolve(std::string_view ref, const TypeInfo* wanted, std::string& error) = 0;
};

struct FieldContext {
    RefResolver* resolver = nullptr;
};

// Path of an object from its scene root ("HUD/Controls/Gas"), used to write references back.
std::string objectPath(const GameObject* go);
Json referenceToJson(const Object* target);
Object* resolveReference(const Json& value, const std::type_info& wanted, FieldContext& ctx);

// --- value codecs --------------------------------------------------------------------------
template <class T, class Enable = void>
struct FieldCodec;  // specialised below for every supported field type

namespace detail {
[[noreturn]] void throwType(const char* expected, const Json& got);
// "src/engine/core/Transform.h" from wherever the tree was built.
std::string sourceRootRelative(std::string_view path);
float readFloat(const Json& j);  // a number within the range of a float, else FieldError
int readInt(const Json& j);      // a whole number within 32 bits, else FieldError
Json writeFloat(float f);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static std::string typeName() { return "bool"; }
    static Json toJson(bool v) { return v; }
    static void fromJson(bool& v, const Json& j, FieldContext&) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer() && (j.get<long>() == 0 || j.get<long>() == 1)) v = j.get<long>() == 1;
        else detail::throwType("true or false", j);
    }
};
template <>
struct FieldCodec<int> {
    static std::string typeName() { return "int"; }
    static Json toJson(int v) { return v; }
    static void fromJson(int& v, const Json& j, FieldContext&) { v = detail::readInt(j); }
};
template <>
struct FieldCodec<float> {
    static std::string typeName() { return "float"; }
    static Json toJson(float v) { return detail::writeFloat(v); }
    static void fromJson(float& v, const Json& j, FieldContext&) { v = detail::readFloat(j); }
};
template <>
struct FieldCodec<double> {
    static std::string typeName() { return "float"; }
    static Json toJson(double v) { return v; }
    static void fromJson(double& v, const Json& j, FieldContext&) { v = detail::readFloat(j); }
};
template <>
struct FieldCodec<std::string> {
    static std::string typeName() { return "string"; }
    static Json toJson(const std::string& v) { return v; }
    static void fromJson(std::string& v, const Json& j, FieldContext&) {
        if (!j.is_string()) detail::throwType("a string", j);
        v = j.get<std::string>();
    }
};
template <>
struct FieldCodec<Vector2> {
    static std::string typeName() { return "Vector2"; }
    static Json toJson(const Vector2& v) { return Json::array({detail::writeFloat(v.x), detail::writeFloat(v.y)}); }
    static void fromJson(Vector2& v, const Json& j, FieldContext&) {
        if (!j.is_array() || j.size() != 2) detail::throwType("[x, y]", j);
        v = {detail::readFloat(j[0]), detail::readFloat(j[1])};
    }
};
template <>
struct FieldCodec<Vector3> {
    static std::string typeName() { return "Vector3"; }
    static Json toJson(const Vector3& v) {
        return Json::array({detail::writeFloat(v.x), detail::writeFloat(v.y), detail::writeFloat(v.z)});
    }
    static void fromJson(Vector3& v, const Json& j, FieldContext&) {
        if (!j.is_array() || j.size() != 3) detail::throwType("[x, y, z]", j);
        v = {detail::readFloat(j[0]), detail::readFloat(j[1]), detail::readFloat(j[2])};
    }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static std::string typeName() { return "Quaternion"; }
    static Json toJson(const Quaternion& q) { return FieldCodec<Vector3>::toJson(q.eulerAngles()); }
    static void fromJson(Quaternion& q, const Json& j, FieldContext& c) {
        Vector3 e;
        FieldCodec<Vector3>::fromJson(e, j, c);
        q = Quaternion::euler(e);
    }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static std::string typeName() { return "Color"; }
    static Json toJson(const Color& c) {
        return Json::array({detail::writeFloat(c.r), detail::writeFloat(c.g), detail::writeFloat(c.b), detail::writeFloat(c.a)});
    }
    static void fromJson(Color& c, const Json& j, FieldContext&);
};
template <>
struct FieldCodec<Rect> {
    static std::string typeName() { return "Rect"; }
    static Json toJson(const Rect& r) {
        return Json::array({detail::writeFloat(r.x), detail::writeFloat(r.y), detail::writeFloat(r.width), detail::writeFloat(r.height)});
    }
    static void fromJson(Rect& r, const Json& j, FieldContext&) {
        if (!j.is_array() || j.size() != 4) detail::throwType("[x, y, width, height]", j);
        r = {detail::readFloat(j[0]), detail::readFloat(j[1]), detail::readFloat(j[2]), detail::readFloat(j[3])};
    }
};

// Enums are stored as their integer value; registered enums also accept their member names.
const std::vector<std::string>* enumNames(std::type_index t);
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string typeName() { return "enum"; }
    static Json toJson(E v) { return static_cast<int>(v); }
    static void fromJson(E& v, const Json& j, FieldContext&) {
        if (j.is_number_integer()) {
            v = static_cast<E>(detail::readInt(j));
            return;
        }
        if (j.is_string()) {
            if (auto* names = enumNames(typeid(E))) {
                for (std::size_t i = 0; i < names->size(); ++i)
                    if ((*names)[i] == j.get<std::string>()) {
                        v = static_cast<E>(static_cast<int>(i));
                        return;
                    }
            }
            throw FieldError("unknown enum member \"" + j.get<std::string>() + "\"");
        }
        detail::throwType("an enum value", j);
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string typeName();
    static Json toJson(const Ref<T>& r) { return referenceToJson(r.get()); }
    static void fromJson(Ref<T>& r, const Json& j, FieldContext& c) {
        Object* o = resolveReference(j, typeid(T), c);
        if (!o) {
            r.reset();
            return;
        }
        T* t = dynamic_cast<T*>(o);
        if (!t) throw FieldError("reference names an object of another type");
        r.reset(t);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return "list<" + FieldCodec<T>::typeName() + ">"; }
    static Json toJson(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::toJson(e));
        return a;
    }
    static void fromJson(std::vector<T>& v, const Json& j, FieldContext& c) {
        if (!j.is_array()) detail::throwType("a list", j);
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                T tmp{};
                FieldCodec<T>::fromJson(tmp, j[i], c);
                out[i] = std::move(tmp);
            } catch (const FieldError& e) {
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(out);
    }
};

// --- type information ----------------------------------------------------------------------
// For Object-derived types the instance pointer handed to accessors is an Object*; for plain
// types it is the T* itself.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<Json(const void*)> get;
    std::function<void(void*, const Json&, FieldContext&)> set;
};

struct MethodInfo {
    std::string name;
    std::string argType;  // "", "int", "float", "bool", "string"
    std::function<void(void*, const MethodArg&)> call;
};

// The per-frame and contact hooks a component type overrides; the world lists a component for
// a hook only when its type overrides it.
namespace hooks {
enum : unsigned {
    Update = 1u << 0,
    FixedUpdate = 1u << 1,
    LateUpdate = 1u << 2,
    TriggerEnter = 1u << 3,
    TriggerStay = 1u << 4,
    TriggerExit = 1u << 5,
    CollisionEnter = 1u << 6,
    CollisionStay = 1u << 7,
    CollisionExit = 1u << 8,
    All = (1u << 9) - 1,
};
}  // namespace hooks

class TypeInfo {
public:
    std::string name;             // the name scene files, prefabs and scenarios use
    std::string cppName;          // the C++ class (the two differ where the data keeps an older name)
    std::string file;             // the header that declares it, from the source root ("src/...")
    std::string purpose;          // one line of what it does, declared beside the scene name
    unsigned hooks = hooks::All;  // of Component types: the hooks it (or a base) overrides
    const TypeInfo* base = nullptr;
    std::type_index type = typeid(void);
    bool isObject = false;
    std::function<std::shared_ptr<Component>()> create;  // empty for abstract or plain types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* findField(std::string_view n) const;
    const MethodInfo* findMethod(std::string_view n) const;
    bool isA(const TypeInfo* other) const;
    // All fields, base types first.
    std::vector<const FieldInfo*> allFields() const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    static TypeRegistry& instance();

    const TypeInfo* find(std::type_index t) const;
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

    // Registers T (and, first, its base chain) once; calls T::bind when it has one.
    template <class T>
    const TypeInfo& add();
    // Plain (non-Object) types, such as a game-state object.
    template <class T>
    const TypeInfo& addPlain(std::string name);

    // A named singleton reachable by scenarios ("State.score").
    void addGlobal(std::string name, const TypeInfo* type, std::function<void*()> instance);
    struct Global {
        const TypeInfo* type = nullptr;
        std::function<void*()> instance;
    };
    const Global* global(std::string_view name) const;

    template <class E>
    void addEnum(std::vector<std::string> names) {
        enums_[typeid(E)] = std::move(names);
    }
    const std::vector<std::string>* enumNames(std::type_index t) const;

private:
    TypeInfo& insert(std::type_index t, std::string name);
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::vector<TypeInfo*> order_;
    std::unordered_map<std::string, Global> globals_;
    std::unordered_map<std::type_index, std::vector<std::string>> enums_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    static T* self(void* p) {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(static_cast<Object*>(p));
        else return static_cast<T*>(p);
    }
    static const T* self(const void* p) {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<const T*>(static_cast<const Object*>(p));
        else return static_cast<const T*>(p);
    }

    template <class F>
    TypeBuilder& field(const char* name, F T::*member) {
        info_.fields.push_back(FieldInfo{
            name, FieldCodec<F>::typeName(),
            [member](const void* p) { return FieldCodec<F>::toJson(self(p)->*member); },
            [member](void* p, const Json& j, FieldContext& c) { FieldCodec<F>::fromJson(self(p)->*member, j, c); }});
        return *this;
    }
    // A static field shown as a field of every instance.
    template <class F>
    TypeBuilder& staticField(const char* name, F* ptr) {
        info_.fields.push_back(FieldInfo{name, FieldCodec<F>::typeName(),
                                         [ptr](const void*) { return FieldCodec<F>::toJson(*ptr); },
                                         [ptr](void*, const Json& j, FieldContext& c) { FieldCodec<F>::fromJson(*ptr, j, c); }});
        return *this;
    }
    // A field reached through accessors (for values with side effects, such as a transform).
    template <class F>
    TypeBuilder& property(const char* name, std::function<F(const T&)> get, std::function<void(T&, const F&)> set) {
        info_.fields.push_back(FieldInfo{name, FieldCodec<F>::typeName(),
                                         [get](const void* p) { return FieldCodec<F>::toJson(get(*self(p))); },
                                         [get, set](void* p, const Json& j, FieldContext& c) {
                                             F v = get(*self(p));
                                             FieldCodec<F>::fromJson(v, j, c);
                                             set(*self(p), v);
                                         }});
        return *this;
    }

    TypeBuilder& method(const char* name, void (T::*fn)()) {
        info_.methods.push_back({name, "", [fn](void* p, const MethodArg&) { (self(p)->*fn)(); }});
        return *this;
    }
    TypeBuilder& method(const char* name, void (T::*fn)(int)) {
        info_.methods.push_back({name, "int", [fn](void* p, const MethodArg& a) { (self(p)->*fn)(argAs<int>(a)); }});
        return *this;
    }
    TypeBuilder& method(const char* name, void (T::*fn)(float)) {
        info_.methods.push_back({name, "float", [fn](void* p, const MethodArg& a) { (self(p)->*fn)(argAs<float>(a)); }});
        return *this;
    }
    TypeBuilder& method(const char* name, void (T::*fn)(bool)) {
        info_.methods.push_back({name, "bool", [fn](void* p, const MethodArg& a) { (self(p)->*fn)(argAs<bool>(a)); }});
        return *this;
    }
    TypeBuilder& method(const char* name, void (T::*fn)(const std::string&)) {
        info_.methods.push_back(
            {name, "string", [fn](void* p, const MethodArg& a) { (self(p)->*fn)(argAs<std::string>(a)); }});
        return *this;
    }
    // Any other callable: f(T&, const MethodArg&).
    TypeBuilder& method(const char* name, std::function<void(T&, const MethodArg&)> fn, std::string argType = "") {
        info_.methods.push_back({name, std::move(argType), [fn](void* p, const MethodArg& a) { fn(*self(p), a); }});
        return *this;
    }

    template <class A>
    static A argAs(const MethodArg& a) {
        if constexpr (std::is_same_v<A, std::string>) {
            if (auto* s = std::get_if<std::string>(&a)) return *s;
            return methodArgText(a);
        } else {
            if (auto* i = std::get_if<int>(&a)) return static_cast<A>(*i);
            if (auto* f = std::get_if<float>(&a)) return static_cast<A>(*f);
            if (auto* b = std::get_if<bool>(&a)) return static_cast<A>(*b);
            return A{};
        }
    }

private:
    TypeInfo& info_;
};

template <class T>
concept HasBind = requires(TypeBuilder<T>& b) { T::bind(b); };

namespace detail {
template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using type = C;
};
// True when the member pointer was declared by a class other than Component: an override.
template <class M>
constexpr bool declaredBelowComponent = !std::is_same_v<typename MemberOf<M>::type, Component>;

template <class T>
constexpr unsigned hookMask() {
    unsigned m = 0;
    if constexpr (declaredBelowComponent<decltype(&T::update)>) m |= hooks::Update;
    if constexpr (declaredBelowComponent<decltype(&T::fixedUpdate)>) m |= hooks::FixedUpdate;
    if constexpr (declaredBelowComponent<decltype(&T::lateUpdate)>) m |= hooks::LateUpdate;
    if constexpr (declaredBelowComponent<decltype(&T::onTriggerEnter)>) m |= hooks::TriggerEnter;
    if constexpr (declaredBelowComponent<decltype(&T::onTriggerStay)>) m |= hooks::TriggerStay;
    if constexpr (declaredBelowComponent<decltype(&T::onTriggerExit)>) m |= hooks::TriggerExit;
    if constexpr (declaredBelowComponent<decltype(&T::onCollisionEnter)>) m |= hooks::CollisionEnter;
    if constexpr (declaredBelowComponent<decltype(&T::onCollisionStay)>) m |= hooks::CollisionStay;
    if constexpr (declaredBelowComponent<decltype(&T::onCollisionExit)>) m |= hooks::CollisionExit;
    return m;
}
}  // namespace detail

template <class T>
const TypeInfo& TypeRegistry::add() {
    if (auto* existing = find(typeid(T))) return *existing;
    const TypeInfo* baseInfo = nullptr;
    if constexpr (!std::is_same_v<typename T::Base, T>) baseInfo = &add<typename T::Base>();
    TypeInfo& info = insert(typeid(T), T::kTypeName);
    info.cppName = T::kCppName;
    info.file = detail::sourceRootRelative(T::kDeclaredIn);
    info.purpose = T::kPurpose;
    info.base = baseInfo;
    info.isObject = std::is_base_of_v<Object, T>;
    if constexpr (std::is_base_of_v<Component, T>) info.hooks = detail::hookMask<T>();
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::shared_ptr<Component>(std::make_shared<T>()); };
    // Only the type's own bind: a derived type without one must not re-run its base's.
    if constexpr (HasBind<T>) {
        if constexpr (std::is_same_v<decltype(&T::bind), void (*)(TypeBuilder<T>&)>) {
            TypeBuilder<T> b(info);
            T::bind(b);
        }
    }
    return info;
}

template <class T>
const TypeInfo& TypeRegistry::addPlain(std::string name) {
    if (auto* existing = find(typeid(T))) return *existing;
    TypeInfo& info = insert(typeid(T), std::move(name));
    if constexpr (HasBind<T>) {
        TypeBuilder<T> b(info);
        T::bind(b);
    }
    return info;
}

template <class T>
std::string FieldCodec<Ref<T>>::typeName() {
    const TypeInfo* t = TypeRegistry::instance().find(typeid(T));
    return t ? t->name : "reference";
}

}  // namespace engine

// Declares a reflected Object type: the class, its base, the name scene files and scenarios
// know it by, one line of what it does (what `tidewater components` prints), and its run-time
// type information. The scene name is data and never changes with the class:
//   ENGINE_TYPE(ReachTargetGoal, engine::Behaviour, "echeckingdistanc", "wins when the craft ...")
#define ENGINE_TYPE(Self, BaseT, SceneName, ...)                             \
public:                                                                      \
    using Base = BaseT;                                                      \
    [[maybe_unused]] static constexpr const char* kTypeName = SceneName;     \
    [[maybe_unused]] static constexpr const char* kCppName = #Self;          \
    [[maybe_unused]] static constexpr const char* kDeclaredIn = __FILE__;    \
    [[maybe_unused]] static constexpr const char* kPurpose = "" __VA_ARGS__; \
    const ::engine::TypeInfo* typeInfo() const override {                    \
        return ::engine::TypeRegistry::instance().find(typeid(Self));        \
    }

#define ENGINE_TYPE_ROOT(Self) ENGINE_TYPE(Self, Self, #Self)
