#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Sequence.h"
#include "engine/time/Time.h"

namespace engine {

class World;

// A system the world steps at fixed points of the frame (input, physics, tweens, stores...).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void beginFrame(World&) {}              // before anything else: input, ad events
    virtual void fixedStep(World&, float /*dt*/) {} // after the FixedUpdate hooks: physics, contacts
    virtual void afterUpdate(World&) {}             // after delayed calls and sequences: tweens
    virtual void endFrame(World&) {}                // after destruction and scene load: flush stores
    virtual void objectDestroyed(World&, GameObject&) {}
    virtual void sceneUnloading(World&, int /*buildIndex*/) {}
    virtual void sceneLoaded(World&, int /*buildIndex*/) {}
};

// A background scene load: progress runs to 0.9 while the load is prepared, then the scene
// activates at the end of a frame (when allowed) and progress reads 1.
struct AsyncSceneLoad {
    int buildIndex = -1;
    float progress = 0;
    bool allowActivation = true;
    bool done = false;
};

// The running game: objects, the clock, delayed calls, sequences, subsystems and scenes.
//
// Frame order: input; fixed steps (FixedUpdate, physics, contacts); Start of new components;
// Update; due delayed calls and sequences; tweens; LateUpdate; deferred destruction; a
// requested scene load; end-of-frame work (stores written). Rendering follows, in the driver.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentPtr();
    void makeCurrent();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    float timeScale() const { return time_.timeScale; }

    // Runs one frame of `realDeltaTime` seconds.
    void frame(float realDeltaTime);

    // --- objects ---
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Objects created between begin and end get no hooks until activateConstructed().
    void beginConstruction() { ++constructing_; }
    void endConstruction() { --constructing_; }
    void activateConstructed(GameObject& root);
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);

    // Destroys an object or component at the end of the frame (or after `delay` scaled s).
    void destroy(Object* target, float delay = 0);
    void dontDestroyOnLoad(GameObject& go);

    GameObject* find(std::string_view name) const;                  // active objects only
    GameObject* findIncludingInactive(std::string_view name) const; // first active, else first inactive
    GameObject* findByPath(std::string_view path) const;            // "Root/Child/Leaf", active or not
    GameObject* findWithTag(std::string_view tag) const;            // active only
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    std::vector<GameObject*> allObjects(bool includeInactive = true) const;  // hierarchy order
    const std::vector<GameObject*>& roots() const { return roots_; }
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : roots_)
            if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : roots_)
            for (auto* t : r->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    Component* findComponentOfType(std::string_view typeName, bool includeInactive = false) const;
    // Resolves the text of a reference field: "Root/Child" (an object), "Root/Child:Type" (a
    // component) or "./Child" (relative to `relativeRoot`). A component is looked up on the
    // object when `wanted` is a component type. nullptr with `error` set when it names nothing.
    Object* resolveReference(std::string_view ref, const TypeInfo* wanted, GameObject* relativeRoot,
                             std::string& error) const;

    // --- delayed calls ---
    void invoke(Component& c, std::string_view method, float delay, float repeatRate = 0);
    void cancelInvoke(Component& c, std::string_view method = {});
    bool isInvoking(const Component& c, std::string_view method) const;

    // --- sequences ---
    void startSequence(Component& owner, Sequence seq);
    void stopSequences(const Component& owner);
    void stopSequences(const GameObject& owner);
    std::size_t runningSequences() const {
        std::size_t n = 0;
        for (auto& r : sequences_) n += r.handle ? 1 : 0;
        return n;
    }

    // --- scenes ---
    using SceneProvider = std::function<bool(World&, int buildIndex)>;
    // Installed by the scene module: instances scene `buildIndex`; its name and the count.
    void setSceneProvider(SceneProvider provider, std::function<std::string(int)> nameOf, int count);
    int sceneCount() const { return sceneCount_; }
    std::string sceneName(int buildIndex) const;
    void loadScene(int buildIndex);   // at the end of this frame
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex);
    // Replaces the current scene right now (drivers and tests; the game uses loadScene).
    bool loadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    std::string activeSceneName() const { return activeSceneName_; }
    // Objects created from now on belong to this scene index.
    void setConstructionScene(int buildIndex) { constructionScene_ = buildIndex; }

    // --- subsystems and services ---
    template <class T, class... A>
    T& add(A&&... args) {
        auto p = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *p;
        services_[typeid(T)] = p;
        subsystems_.push_back(p);
        return ref;
    }
    template <class T>
    void provide(std::shared_ptr<T> p) {
        services_[typeid(T)] = p;
        subsystems_.push_back(p);
    }
    template <class T>
    T* get() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Runs a hook with exceptions contained and logged.
    template <class F>
    void safeCall(Component* c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportHookError(c, hook, e.what());
        } catch (...) {
            reportHookError(c, hook, "unknown exception");
        }
    }

    // Goes up whenever an object or component appears, goes, changes parent, activation or
    // enabled state, or is marked for destruction: caches of scene look-ups compare it.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged() { ++structureVersion_; }

    // The number of live objects and components (benchmarks, tests).
    std::size_t objectCount() const { return objects_.size(); }
    // Hook exceptions contained so far (each logged once per kind), and the newest message.
    long hookErrorCount() const { return hookErrors_; }
    const std::string& lastHookError() const { return lastHookError_; }
    std::size_t componentCount() const { return components_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;

    struct Invocation {
        Ref<Component> target;
        std::string method;
        double due;
        float repeat;
        unsigned long seq;
    };
    struct Running {
        Ref<Component> owner;
        const GameObject* ownerObject;
        Sequence::Handle handle;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    void registerComponent(Component* c);
    template <class F>
    void runPass(std::vector<Component*>& list, const char* hook, F&& f);
    void forgetDestroyed();
    void notifyActivation(GameObject& go);  // awake / onEnable after activation
    void notifyDeactivation(GameObject& go);
    void runFixed(float dt);
    void runStarts();
    void runInvokes();
    void runSequences();
    bool advance(Sequence::Handle h);
    bool ready(Sequence::Handle h);
    void resolveWait(Sequence::Handle h);
    void processDestruction();
    void destroyNow(GameObject& go);
    void destroyComponentNow(Component& c);
    void compact();
    void unloadSceneObjects();
    void finishSceneLoad(int index);
    void reportHookError(Component* c, const char* hook, const std::string& what);
    GameObject* findIn(GameObject* go, std::string_view name, bool activeOnly) const;
    void collect(GameObject* go, std::vector<GameObject*>& out, bool includeInactive) const;

    static World* current_;
    Time time_;
    std::uint64_t structureVersion_ = 0;
    double fixedAccumulator_ = 0;
    int constructing_ = 0;
    int constructionScene_ = 0;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // everything with hooks (not transforms)
    std::vector<Component*> unstarted_;   // awaiting their Start
    std::uint64_t startsCheckedAt_ = ~std::uint64_t{0};  // structureVersion_ of the last Start pass
    std::size_t startsWaiting_ = 0;                       // unstarted_'s size after it
    // The components whose type overrides Update, FixedUpdate, LateUpdate, in creation order.
    std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
    bool needsCompact_ = false;
    std::vector<Invocation> invokes_;
    unsigned long invokeSeq_ = 0;
    std::vector<Running> sequences_;
    std::vector<Object*> pendingDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::unordered_set<std::string> reportedErrors_;
    long hookErrors_ = 0;
    std::string lastHookError_;
    std::unordered_map<void*, long> waitFrame_;  // frame in which a sequence started its wait

    SceneProvider sceneProvider_;
    std::function<std::string(int)> sceneNameOf_;
    int sceneCount_ = 0;
    int activeScene_ = -1;
    std::string activeSceneName_;
    int requestedScene_ = -1;
    std::shared_ptr<AsyncSceneLoad> asyncLoad_;
    double asyncStarted_ = 0;

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<Subsystem>> subsystems_;
};

}  // namespace engine
