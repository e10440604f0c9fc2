#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class TypeInfo;

// Base of everything that lives in a scene. Ownership is shared_ptr inside the world; game code
// holds Ref<T>, which reads empty once the object is destroyed.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    bool isDestroyed() const { return destroyed_; }
    // Destroy has been requested; the object goes at the end of the frame.
    bool isPendingDestroy() const { return pendingDestroy_ || destroyed_; }
    unsigned long instanceId() const { return id_; }
    virtual const TypeInfo* typeInfo() const { return nullptr; }

protected:
    Object();

private:
    friend class World;
    friend class GameObject;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    unsigned long id_;
};

// Thrown when code goes through an empty reference; the hook that did it is stopped and the
// failure logged (once per component and message), and the frame goes on.
struct MissingReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A weak reference to a scene object or component. Reads as empty once the target is destroyed
// (or was never set), so a stale reference never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { reset(o.get()); }

    void reset(T* p = nullptr) {
        if (!p) {
            weak_.reset();
            raw_ = nullptr;
            return;
        }
        weak_ = static_cast<const Object*>(p)->weak_from_this();
        raw_ = p;
    }
    T* get() const {
        if (!raw_) return nullptr;
        auto locked = weak_.lock();
        if (!locked || locked->isDestroyed()) return nullptr;
        return raw_;
    }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when this reference was set to something (even if that is destroyed now).
    bool wasSet() const { return raw_ != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator!=(const Ref& o) const { return get() != o.get(); }

private:
    T* checked() const {
        T* p = get();
        if (!p) throw MissingReference(raw_ ? "reference to a destroyed object" : "reference was never set");
        return p;
    }
    std::weak_ptr<const Object> weak_;
    T* raw_ = nullptr;
};

}  // namespace engine
