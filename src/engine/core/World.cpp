/*
 * Owns the game objects and drives them through frames, from creation and copying to lookup,
 * hooks, scene changes and destruction. A frame advances the clock, then runs fixed steps, Start,
 * Update, delayed calls, sequences and LateUpdate before it handles destruction and scene loads.
 * Destruction is staged: destroy() queues, processDestruction() calls the hooks and unlinks, and
 * compact() finally releases the objects. In between, dead components leave null slots in the hook
 * lists, so a pass that walks a list by index keeps its place. Changes to the structure are
 * announced through structureChanged(), which lets runStarts() skip frames in which nothing could
 * have become startable.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

World* World::current_ = nullptr;

// The newest world becomes the current one; frame() makes its own world current again.
World::World() { current_ = this; }

World::~World() {
    // Destroying a suspended coroutine runs the destructors of its locals, so this happens while
    // the objects they may refer to still exist.
    for (auto& r : sequences_)
        if (r.handle) r.handle.destroy();
    sequences_.clear();
    for (auto& o : objects_) {
        // Everything is flagged before anything is freed, so a destructor that looks at another
        // object already finds it marked. No OnDisable or OnDestroy hooks are called here.
        o->destroyed_ = true;
        for (auto& c : o->components_) c->destroyed_ = true;
    }
    // Objects go before the subsystems: a component's destructor may still unregister itself
    // from one (a collider from the physics world).
    roots_.clear();
    components_.clear();
    unstarted_.clear();
    invokes_.clear();
    delayedDestroy_.clear();
    pendingDestroy_.clear();
    objects_.clear();
    subsystems_.clear();
    services_.clear();
    // Another world may have become current in the meantime and must stay so.
    if (current_ == this) current_ = nullptr;
}

// Throws without a current world; currentPtr() returns null in that case.
World& World::current() {
    if (!current_) throw std::logic_error("no world is running");
    return *current_;
}
World* World::currentPtr() { return current_; }
void World::makeCurrent() { current_ = this; }

void World::reportHookError(Component* c, const char* hook, const std::string& what) {
    std::string type = c && c->typeInfo() ? c->typeInfo()->name : "component";
    std::string obj = c && c->gameObjectPtr() ? c->gameObjectPtr()->name() : "?";
    std::string key = type + "|" + obj + "|" + hook + "|" + what;
    // Counts repeats too, although they are not logged again below.
    ++hookErrors_;
    // A broken reference in Update would otherwise print sixty lines a second. Messages that
    // vary (numbers in them) must not grow the set for ever: past a bound it starts afresh.
    if (reportedErrors_.size() >= 1000) reportedErrors_.clear();
    if (!reportedErrors_.insert(key).second) return;
    lastHookError_ = std::string(hook) + " of " + type + " on \"" + obj + "\" failed: " + what;
    Log::error(obj, lastHookError_);
}

// --- objects -------------------------------------------------------------------------------

GameObject* World::createObject(std::string name, Transform* parent) {
    // The Transform is created along with the object and stored as its first component. The
    // component list owns it, while transform_ is a plain pointer to the same instance.
    auto go = std::shared_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    structureChanged();
    raw->world_ = this;
    raw->name_ = std::move(name);
    // A child joins its parent's scene; a root belongs to the scene under construction.
    raw->scene_ = parent ? parent->gameObject().scene_ : constructionScene_;
    raw->constructing_ = constructing_ > 0;
    objects_.push_back(go);
    auto t = std::make_shared<Transform>();
    raw->transform_ = t.get();
    t->owner_ = raw;
    raw->components_.push_back(t);
    registerComponent(t.get());
    if (parent) {
        t->parent_ = parent;
        parent->children_.push_back(t.get());
    } else {
        roots_.push_back(raw);
    }
    // During construction the object stays dormant, so that no hook sees a half-built tree;
    // activateConstructed() makes up for this step later.
    if (!raw->constructing_) {
        t->awoken_ = true;
        raw->refreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
    }
    return raw;
}

// Ends the dormant state of a finished tree. The flags are reset on the whole tree before the root
// is refreshed, so hooks set off by the refresh don't meet objects still marked as under
// construction.
void World::activateConstructed(GameObject& root) {
    std::vector<GameObject*> all;
    // Inactive objects are included, since they need their construction flag cleared as well.
    collect(&root, all, true);
    for (GameObject* g : all) {
        g->constructing_ = false;
        g->activeInHierarchy_ = false;
        g->transform_->awoken_ = true;
    }
    Transform* p = root.transform_->parent();
    root.refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void World::registerComponent(Component* c) {
    // Transforms have no hooks; keeping them out halves the per-frame walk.
    if (dynamic_cast<Transform*>(c)) return;
    // A type registered under its own name says which hooks it overrides; any other (a subclass
    // without its own registration) gets every hook.
    const TypeInfo* t = c->typeInfo();
    c->hooks_ = t && t->type == std::type_index(typeid(*c)) ? t->hooks : hooks::All;
    // These lists hold plain pointers, while the component is owned by its game object.
    // forgetDestroyed() must therefore clear the entries before the component is freed.
    components_.push_back(c);
    unstarted_.push_back(c);
    if (c->hooks_ & hooks::Update) updaters_.push_back(c);
    if (c->hooks_ & hooks::FixedUpdate) fixedUpdaters_.push_back(c);
    if (c->hooks_ & hooks::LateUpdate) lateUpdaters_.push_back(c);
}

// Calls f for the runnable components of one hook list. The list is read by index because a hook
// may add components, and the growing vector could move its storage under an iterator.
template <class F>
void World::runPass(std::vector<Component*>& list, const char* hook, F&& f) {
    // Components added by this pass wait for the next one; destroyed ones leave as null.
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        // Components live in their own heap blocks: fetch a few ahead while this one runs.
        if (i + 8 < list.size() && list[i + 8]) __builtin_prefetch(list[i + 8]);
        Component* c = list[i];
        if (!c || !c->runnable()) continue;
        safeCall(c, hook, [&] { f(c); });
    }
}

// Replaces dead entries with null instead of erasing them. Erasing would shift the later
// components down, and a pass in progress would skip one. The null slots are removed later, by
// compact() and, for the waiting list, by runStarts().
void World::forgetDestroyed() {
    auto gone = [](Component* c) { return c && c->destroyed_; };
    for (auto* list : {&components_, &unstarted_, &updaters_, &fixedUpdaters_, &lateUpdaters_})
        std::replace_if(list->begin(), list->end(), gone, static_cast<Component*>(nullptr));
}

void World::notifyActivation(GameObject& go) {
    // The copy shares ownership, so a component that is removed by one of these hooks stays alive
    // until the loop ends.
    std::vector<std::shared_ptr<Component>> snapshot = go.components_;
    for (auto& c : snapshot) {
        if (c->isPendingDestroy()) continue;
        if (!c->awoken_) {
            // Set before the call, so that a nested activation coming out of Awake does not run it
            // a second time.
            c->awoken_ = true;
            safeCall(c.get(), "Awake", [&] { c->awake(); });
        }
        if (!go.activeInHierarchy_) return;  // Awake may deactivate its own object
        // enabledNotified_ records that OnEnable was delivered. It pairs the two hooks: OnDisable
        // goes only to components that have it set.
        if (c->isEnabled() && !c->enabledNotified_) {
            c->enabledNotified_ = true;
            safeCall(c.get(), "OnEnable", [&] { c->onEnable(); });
        }
    }
}

void World::notifyDeactivation(GameObject& go) {
    std::vector<std::shared_ptr<Component>> snapshot = go.components_;
    for (auto& c : snapshot) {
        if (c->enabledNotified_) {
            c->enabledNotified_ = false;
            safeCall(c.get(), "OnDisable", [&] { c->onDisable(); });
        }
    }
    // Sequences are destroyed on deactivation, not paused; activating the object again does not
    // resume them.
    stopSequences(go);
}

// Builds objects and components first and fills in the fields second, because a field may refer to
// a component that comes later in the tree. Construction mode holds back the hooks until both
// passes are done.
GameObject* World::instantiate(const GameObject& original, Transform* parent) {
    // Copies the hierarchy and every reflected field. References inside the copy that point
    // into the original tree are redirected to the copy.
    struct Copier : RefResolver {
        std::unordered_map<const Object*, Object*> map;
        Object* resolve(std::string_view, const TypeInfo*, std::string&) override { return nullptr; }
    } copier;
    beginConstruction();
    std::function<GameObject*(const GameObject&, Transform*)> clone = [&](const GameObject& src, Transform* par) {
        GameObject* dst = createObject(src.name(), par);
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        // Copied by hand, because the transform comes from createObject() and both passes leave it
        // out.
        dst->transform_->localPosition_ = src.transform_->localPosition_;
        dst->transform_->localRotation_ = src.transform_->localRotation_;
        dst->transform_->localScale_ = src.transform_->localScale_;
        copier.map[&src] = dst;
        copier.map[src.transform_] = dst->transform_;
        for (auto& c : src.components_) {
            if (c.get() == src.transform_ || c->isPendingDestroy()) continue;
            const TypeInfo* t = c->typeInfo();
            // Without a registered factory the component cannot be created, so the copy goes
            // without it.
            if (!t || !t->create) continue;
            Component* nc = dst->addComponent(*t);
            copier.map[c.get()] = nc;
        }
        for (Transform* ch : src.transform_->children()) clone(ch->gameObject(), dst->transform_);
        return dst;
    };
    GameObject* root = clone(original, parent);
    if (!parent) root->scene_ = activeScene_;
    // Second pass: fields, with references remapped.
    FieldContext ctx{nullptr};
    for (auto& [src, dst] : copier.map) {
        auto* sc = dynamic_cast<const Component*>(src);
        // The map also holds game objects and transforms, whose values were already copied in the
        // first pass.
        if (!sc || dynamic_cast<const Transform*>(src)) continue;
        const TypeInfo* t = sc->typeInfo();
        for (const FieldInfo* f : t->allFields()) {
            Json v = f->get(static_cast<const Object*>(sc));
            // Remap "@path" references that point inside the original tree.
            std::function<void(Json&)> remap = [&](Json& j) {
                if (j.is_array()) {
                    for (auto& e : j) remap(e);
                } else if (j.is_string()) {
                    std::string s = j.get<std::string>();
                    if (s.size() > 1 && s[0] == '@') {
                        std::string origPath = original.path();
                        std::string body = s.substr(1);
                        // Matches the original's path itself, or that path followed by "/" or ":",
                        // so "@EnemyBoss/Gun" is not mistaken for a part of "Enemy". If the
                        // original's path is "Enemy" and the copy's is "Wave/Enemy", "@Enemy/Gun"
                        // becomes "@Wave/Enemy/Gun".
                        if (body == origPath || body.rfind(origPath + "/", 0) == 0 || body.rfind(origPath + ":", 0) == 0)
                            j = "@" + root->path() + body.substr(origPath.size());
                    }
                }
            };
            remap(v);
            struct PathResolver : RefResolver {
                World* w;
                Object* resolve(std::string_view ref, const TypeInfo* wanted, std::string& err) override {
                    return w->resolveReference(ref, wanted, nullptr, err);
                }
            } resolver;
            resolver.w = this;
            ctx.resolver = &resolver;
            // A field that cannot be set costs a warning and keeps its present value; the
            // remaining fields are still copied.
            try {
                f->set(static_cast<Object*>(const_cast<Object*>(dst)), v, ctx);
            } catch (const std::exception& e) {
                Log::warning(root->name(), std::string("instantiate: field ") + f->name + ": " + e.what());
            }
        }
    }
    endConstruction();
    // Inside an outer construction the copy stays dormant, and activation is left to whoever ends
    // the outermost one.
    if (constructing_ == 0) activateConstructed(*root);
    return root;
}

// Only queues the target; hooks and unlinking follow in processDestruction(). Null and targets
// already queued are ignored, so repeated calls do no harm.
void World::destroy(Object* target, float delay) {
    if (!target || target->isPendingDestroy()) return;
    if (delay > 0) {
        // The due time is in scaled time, so it does not come closer while timeScale is 0. The Ref
        // lets processDestruction() drop the entry if the target is gone by then.
        delayedDestroy_.push_back({Ref<Object>(target), time_.time + delay});
        return;
    }
    target->pendingDestroy_ = true;
    pendingDestroy_.push_back(target);
    structureChanged();
    if (auto* c = dynamic_cast<Component*>(target)) c->refreshActive();
}

// Marks the whole tree from its root down, because unloadSceneObjects() looks at the scene of root
// objects only; -1 is the value it spares.
void World::dontDestroyOnLoad(GameObject& go) {
    GameObject* root = &go.transform().root()->gameObject();
    std::vector<GameObject*> all;
    collect(root, all, true);
    for (GameObject* g : all) g->scene_ = -1;
}

// Lists parents before their children. With inactive objects left out, an inactive one hides its
// whole subtree.
void World::collect(GameObject* go, std::vector<GameObject*>& out, bool includeInactive) const {
    if (!includeInactive && !go->activeInHierarchy_) return;
    out.push_back(go);
    for (Transform* ch : go->transform_->children()) collect(&ch->gameObject(), out, includeInactive);
}

std::vector<GameObject*> World::allObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots_) collect(r, out, includeInactive);
    return out;
}

GameObject* World::findIn(GameObject* go, std::string_view name, bool activeOnly) const {
    if (activeOnly && !go->activeInHierarchy_) return nullptr;
    // An object queued for destruction is passed over, but its children are still searched.
    if (go->name_ == name && !go->isPendingDestroy()) return go;
    for (Transform* ch : go->transform_->children())
        if (GameObject* g = findIn(&ch->gameObject(), name, activeOnly)) return g;
    return nullptr;
}

GameObject* World::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        GameObject* g = findByPath(name);
        return g && g->activeInHierarchy_ ? g : nullptr;
    }
    for (GameObject* r : roots_)
        if (GameObject* g = findIn(r, name, true)) return g;
    return nullptr;
}

// Active objects take precedence; an inactive one is returned only if the first search finds
// nothing.
GameObject* World::findIncludingInactive(std::string_view name) const {
    if (GameObject* g = find(name)) return g;
    if (name.find('/') != std::string_view::npos) return findByPath(name);
    for (GameObject* r : roots_)
        if (GameObject* g = findIn(r, name, false)) return g;
    return nullptr;
}

// A leading "/" is optional, and inactive objects are found too. Roots sharing a name are tried in
// turn: with two roots "Enemy" of which the second has a child "Gun", "Enemy/Gun" finds the
// latter.
GameObject* World::findByPath(std::string_view path) const {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name_ != first || r->isPendingDestroy()) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform_->find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

Object* World::resolveReference(std::string_view ref, const TypeInfo* wanted, GameObject* relativeRoot,
                                std::string& error) const {
    std::string_view body = ref;
    std::string_view typeName;
    // The type is what follows the last colon: "Player/Hand:Collider" splits into the path
    // "Player/Hand" and the type "Collider".
    if (auto colon = body.rfind(':'); colon != std::string_view::npos) {
        typeName = body.substr(colon + 1);
        body = body.substr(0, colon);
    }
    GameObject* go = nullptr;
    // "." stands for relativeRoot itself and "./a/b" for a path below it; other paths start at the
    // world's roots.
    if (body == "." || body.rfind("./", 0) == 0) {
        if (!relativeRoot) {
            error = "relative reference outside a prefab";
            return nullptr;
        }
        Transform* t = body == "." ? &relativeRoot->transform() : relativeRoot->transform().find(body.substr(2));
        go = t ? &t->gameObject() : nullptr;
    } else {
        go = findByPath(body);
    }
    if (!go) {
        error = "broken reference: no object at \"" + std::string(body) + "\"";
        return nullptr;
    }
    // A type written in the reference overrides the one the caller asks for. With neither, the
    // result is the game object.
    const TypeInfo* want = wanted;
    if (!typeName.empty()) {
        want = TypeRegistry::instance().find(typeName);
        if (!want) {
            error = "unknown type \"" + std::string(typeName) + "\" in reference";
            return nullptr;
        }
    }
    if (!want || want->name == "GameObject") return go;
    if (want->name == "Transform") return &go->transform();
    Component* c = go->getComponent(want->name);
    if (!c) error = "broken reference: \"" + std::string(body) + "\" has no " + want->name;
    return c;
}

GameObject* World::findWithTag(std::string_view tag) const {
    // Returns the first match in tree order among active objects.
    for (GameObject* g : allObjects(false))
        if (g->tag_ == tag && !g->isPendingDestroy()) return g;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* g : allObjects(false))
        if (g->tag_ == tag && !g->isPendingDestroy()) out.push_back(g);
    return out;
}

// Subclasses of the named type match too. An unregistered name gives null.
Component* World::findComponentOfType(std::string_view typeName, bool includeInactive) const {
    const TypeInfo* wanted = TypeRegistry::instance().find(typeName);
    if (!wanted) return nullptr;
    for (GameObject* g : allObjects(includeInactive))
        for (auto& c : g->components_)
            if (c->typeInfo() && c->typeInfo()->isA(wanted) && !c->isPendingDestroy()) return c.get();
    return nullptr;
}

// --- delayed calls -------------------------------------------------------------------------

void World::invoke(Component& c, std::string_view method, float delay, float repeatRate) {
    // A negative delay counts as zero, and a repeat rate of zero or less means a single call. The
    // sequence number settles the order of calls due at the same time.
    invokes_.push_back({Ref<Component>(&c), std::string(method), time_.time + std::max(0.0f, delay), repeatRate, invokeSeq_++});
}

// An empty method name cancels all pending calls of the component.
void World::cancelInvoke(Component& c, std::string_view method) {
    std::erase_if(invokes_, [&](const Invocation& i) {
        return i.target.get() == &c && (method.empty() || i.method == method);
    });
}

bool World::isInvoking(const Component& c, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invocation& i) { return i.target.get() == &c && (method.empty() || i.method == method); });
}

void World::runInvokes() {
    // Calls come due in the order of their time, then of their scheduling.
    std::vector<Invocation> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (!it->target) {
            it = invokes_.erase(it);
        } else if (time_.time + 1e-9 >= it->due) {
            due.push_back(*it);
            if (it->repeat > 0) {
                // Advances by one period from the planned time, not from now, so the rhythm does
                // not drift. With due 1.0, repeat 0.25 and time 1.6 the call runs once, and due
                // becomes 1.25; missed periods are made up at one per frame.
                it->due += it->repeat;
                ++it;
            } else {
                it = invokes_.erase(it);
            }
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& i : due)
        if (Component* c = i.target.get()) c->call(i.method);
}

// --- sequences -----------------------------------------------------------------------------

void World::startSequence(Component& owner, Sequence seq) {
    if (!seq.valid()) return;
    GameObject* go = owner.gameObjectPtr();
    if (!go || !go->activeInHierarchy_) {
        Log::warning(owner.name(), "a sequence cannot start on the inactive object \"" + owner.name() + "\"");
        return;
    }
    // From here on the world owns the coroutine and has to destroy the handle itself.
    Sequence::Handle h = seq.release();
    // Like a first step: run at once up to the first wait.
    bool finished = false;
    safeCall(&owner, "sequence", [&] { finished = advance(h); });
    // If the body throws, finished stays false although the coroutine has ended; done() covers
    // that case.
    if (finished || h.done()) {
        h.destroy();
        return;
    }
    sequences_.push_back({Ref<Component>(&owner), go, h});
}

// Empties the slot but leaves it in the list, because runSequences() may be walking it by index;
// that function erases empty slots at its end.
void World::stopSequences(const Component& owner) {
    for (auto& r : sequences_)
        if (r.owner.get() == &owner && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
}

void World::stopSequences(const GameObject& owner) {
    for (auto& r : sequences_)
        if (r.ownerObject == &owner && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
}

// Turns a relative wait into a fixed end time, once per wait: 2 seconds requested at time 10 gives
// until = 12. Scaled waits follow the game clock and stand still at timeScale 0, while real-time
// waits go on.
void World::resolveWait(Sequence::Handle h) {
    auto& p = h.promise();
    if (p.pendingTime) {
        p.pendingTime = false;
        if (p.wait == WaitKind::Scaled) p.until = time_.time + p.duration;
        else if (p.wait == WaitKind::Realtime) p.until = time_.unscaledTime + p.duration;
        p.error = nullptr;
    }
    // Every wait lasts at least until the next frame.
    waitFrame_[h.address()] = time_.frameCount;
}

// Tells whether a sequence may go on. For a child wait this is more than a test: it advances the
// child, and destroys it once it has finished.
bool World::ready(Sequence::Handle h) {
    auto& p = h.promise();
    auto it = waitFrame_.find(h.address());
    // No recorded frame reads as -1, which is earlier than any frame count, so the frame condition
    // holds.
    long since = it == waitFrame_.end() ? -1 : it->second;
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return time_.frameCount > since;
        // The small slack keeps a rounding error from delaying the wait by a further frame.
        case WaitKind::Scaled: return time_.frameCount > since && time_.time + 1e-9 >= p.until;
        case WaitKind::Realtime: return time_.frameCount > since && time_.unscaledTime + 1e-9 >= p.until;
        case WaitKind::Child:
            if (!p.child || advance(p.child)) {
                if (p.child) {
                    waitFrame_.erase(p.child.address());
                    p.child.destroy();
                }
                p.child = {};
                return true;
            }
            return false;
    }
    return true;
}

// Resumes a sequence until it has to wait (false) or has ended (true). It loops only when a child
// finishes at once, so that the parent goes on within the same frame. An error raised in the body
// is thrown on to the caller.
bool World::advance(Sequence::Handle h) {
    while (true) {
        if (h.done()) return true;
        if (!ready(h)) return false;
        // Cleared before resuming, so that the wait found afterwards is one the body has just
        // asked for.
        h.promise().wait = WaitKind::None;
        h.resume();
        if (h.promise().error) {
            auto e = h.promise().error;
            // Taken out of the promise before it is thrown, so the same error is not reported
            // again.
            h.promise().error = nullptr;
            std::rethrow_exception(e);
        }
        if (h.done()) {
            waitFrame_.erase(h.address());
            return true;
        }
        auto& p = h.promise();
        if (p.wait == WaitKind::Child) {
            // Start the child at once; when it finishes without waiting, go on with the parent.
            if (!p.child || advance(p.child)) {
                if (p.child) {
                    waitFrame_.erase(p.child.address());
                    p.child.destroy();
                }
                p.child = {};
                p.wait = WaitKind::None;
                continue;
            }
            return false;
        }
        resolveWait(h);
        return false;
    }
}

void World::runSequences() {
    // Sequences started during this pass have already run their first step in startSequence();
    // they continue next frame.
    std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n && i < sequences_.size(); ++i) {
        // Works on a copy, because a step may start another sequence and make the vector move its
        // storage.
        Running r = sequences_[i];
        if (!r.handle) continue;
        Component* owner = r.owner.get();
        // Ends the sequence if its owner is gone or the object is inactive. A component that is
        // merely disabled does not stop it.
        if (!owner || !owner->gameObject().activeInHierarchy_) {
            r.handle.destroy();
            sequences_[i].handle = {};
            continue;
        }
        bool finished = false;
        // Assumed true until advance() returns, so a step that throws leaves it set and the
        // sequence is removed.
        bool failed = true;
        safeCall(owner, "sequence", [&] {
            finished = advance(r.handle);
            failed = false;
        });
        // The step may have stopped this very sequence (stopSequences cleared the slot).
        if (!sequences_[i].handle) continue;
        if (finished || failed) {
            // A later coroutine may be allocated at the same address and would inherit this frame
            // stamp.
            waitFrame_.erase(r.handle.address());
            r.handle.destroy();
            sequences_[i].handle = {};
        }
    }
    std::erase_if(sequences_, [&](const Running& r) {
        if (!r.handle) return true;
        return false;
    });
}

// --- frame ---------------------------------------------------------------------------------

void World::runFixed(float dt) {
    time_.inFixedStep = true;
    // Fixed hooks read the fixed step as deltaTime; frame() restores the frame's own value after
    // the last step.
    time_.deltaTime = dt;
    runPass(fixedUpdaters_, "FixedUpdate", [](Component* c) { c->fixedUpdate(); });
    for (std::size_t i = 0, n = subsystems_.size(); i < n; ++i) subsystems_[i]->fixedStep(*this, dt);
    // Advanced after the step, so hooks and subsystems see the time at which the step begins.
    time_.fixedTime += dt;
    time_.inFixedStep = false;
}

void World::runStarts() {
    // Only a change of structure (a new component, activation, enabling) can make a waiting
    // component startable: without one since the last pass, the waiting list is not walked again.
    if (startsCheckedAt_ == structureVersion_ && startsWaiting_ == unstarted_.size()) return;
    // Remembered before the hooks run: a change made by a Start hook then leaves the stored
    // version behind the current one, which triggers another walk.
    std::uint64_t version = structureVersion_;
    // Start hooks may add components; those join the list and start in this same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (!c || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so Start is attempted once even if it fails.
        c->started_ = true;
        unstarted_[i] = nullptr;
        safeCall(c, "Start", [&] { c->start(); });
    }
    std::erase_if(unstarted_, [](Component* c) { return c == nullptr || c->started_; });
    startsCheckedAt_ = version;  // a change made by a Start hook is looked at next frame
    startsWaiting_ = unstarted_.size();
}

void World::frame(float realDt) {
    makeCurrent();
    // A long stall counts as at most maximumDeltaTime, and a negative step as zero, so time does
    // not run backwards.
    float unscaled = std::clamp(realDt, 0.0f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = unscaled;
    time_.frameDeltaTime = unscaled * time_.timeScale;
    time_.deltaTime = time_.frameDeltaTime;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    ++time_.frameCount;
    Log::setFrame(time_.frameCount);

    // Subsystems by index: one added during a pass joins at the next.
    for (std::size_t i = 0, n = subsystems_.size(); i < n; ++i) subsystems_[i]->beginFrame(*this);

    if (time_.timeScale > 0 && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ += time_.frameDeltaTime;
        int steps = 0;
        // Time left over is carried into the next frame: a frame of 0.05 with a step of 0.02 gives
        // two steps and leaves 0.01. The limit of 100 bounds the work of one frame when the step
        // is tiny.
        while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < 100) {
            fixedAccumulator_ -= time_.fixedDeltaTime;
            runFixed(time_.fixedDeltaTime);
            ++steps;
        }
    }
    time_.deltaTime = time_.frameDeltaTime;

    // Placed before Update, so a component that is startable by now gets Start ahead of its first
    // Update.
    runStarts();

    runPass(updaters_, "Update", [](Component* c) { c->update(); });

    runInvokes();
    runSequences();

    for (std::size_t i = 0, n = subsystems_.size(); i < n; ++i) subsystems_[i]->afterUpdate(*this);

    runPass(lateUpdaters_, "LateUpdate", [](Component* c) { c->lateUpdate(); });

    // Runs after the hooks, so an object destroyed in Update is still present for this frame's
    // later passes.
    processDestruction();

    if (asyncLoad_ && !asyncLoad_->done) {
        // Preparing takes a few frames so a loading screen can show its progress.
        double elapsed = time_.unscaledTime - asyncStarted_;
        // Rises linearly to 0.9 over half a second of unscaled time; after 0.25 seconds it stands
        // at 0.45. It stays at 0.9 until allowActivation permits the switch.
        asyncLoad_->progress = static_cast<float>(std::min(0.9, elapsed / 0.5 * 0.9));
        // A direct request made through loadScene() goes first; the prepared load then waits for a
        // later frame.
        if (asyncLoad_->progress >= 0.9f && asyncLoad_->allowActivation && requestedScene_ < 0) {
            // Keeps the operation alive during the load. A hook of the new scene may start another
            // asynchronous load, and the comparison below keeps that newer one from being reset.
            auto load = asyncLoad_;
            loadSceneNow(load->buildIndex);
            load->progress = 1.0f;
            load->done = true;
            if (asyncLoad_ == load) asyncLoad_.reset();
        }
    }
    if (requestedScene_ >= 0) {
        int idx = requestedScene_;
        // Cleared before loading, so a request made by the new scene's own hooks survives and is
        // served next frame.
        requestedScene_ = -1;
        loadSceneNow(idx);
    }

    for (std::size_t i = 0, n = subsystems_.size(); i < n; ++i) subsystems_[i]->endFrame(*this);
    // Left to the end of the frame, when none of the hook passes above is still walking the lists.
    if (needsCompact_) compact();
}

// --- destruction ---------------------------------------------------------------------------

void World::processDestruction() {
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        Object* o = it->target.get();
        if (!o) {
            it = delayedDestroy_.erase(it);
        } else if (time_.time + 1e-9 >= it->due) {
            // Due objects join the ordinary queue, so the loop below handles both kinds.
            destroy(o);
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    // onDestroy hooks may destroy more; keep going until the list is empty.
    while (!pendingDestroy_.empty()) {
        std::vector<Object*> batch;
        batch.swap(pendingDestroy_);
        for (Object* o : batch) {
            // The object may have gone earlier in the batch as part of a destroyed parent. It can
            // still be read, because compact() is what releases it.
            if (o->destroyed_) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) destroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o)) destroyComponentNow(*c);
        }
    }
}

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (dynamic_cast<Transform*>(&c)) return;  // a transform goes with its object
    GameObject& go = c.gameObject();
    structureChanged();
    // OnDisable comes before OnDestroy and goes only to components that received OnEnable;
    // OnDestroy requires that Awake was called.
    if (c.enabledNotified_) {
        c.enabledNotified_ = false;
        safeCall(&c, "OnDisable", [&] { c.onDisable(); });
    }
    if (c.awoken_) safeCall(&c, "OnDestroy", [&] { c.onDestroy(); });
    c.destroyed_ = true;
    c.refreshActive();
    stopSequences(c);
    auto& comps = go.components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
    std::shared_ptr<Component> keep;
    if (it != comps.end()) {
        // Holds on to the component while forgetDestroyed() reads its flag through the lists;
        // without this, erasing it here could free it too early.
        keep = *it;
        comps.erase(it);
    }
    forgetDestroyed();
    needsCompact_ = true;
}

// Destroys a whole tree in stages: hooks, then notice to the subsystems, then the flags, then
// unlinking. The objects stay in memory until compact(), so pointers held further up the call
// chain can still be read.
void World::destroyNow(GameObject& root) {
    if (root.destroyed_) return;
    structureChanged();
    std::vector<GameObject*> all;
    collect(&root, all, true);
    // Hooks first, while the whole tree still exists.
    for (GameObject* g : all) {
        g->pendingDestroy_ = true;
        if (g->activeInHierarchy_) {
            // Iterates over a copy, since a hook may add or remove components on this very object.
            for (auto& c : std::vector<std::shared_ptr<Component>>(g->components_))
                if (c->enabledNotified_) {
                    c->enabledNotified_ = false;
                    safeCall(c.get(), "OnDisable", [&] { c->onDisable(); });
                }
        }
        for (auto& c : std::vector<std::shared_ptr<Component>>(g->components_))
            if (c->awoken_ && !c->destroyed_) safeCall(c.get(), "OnDestroy", [&] { c->onDestroy(); });
    }
    // Subsystems are told before the objects are flagged as destroyed, while the tree is still
    // linked.
    for (auto& s : std::vector<std::shared_ptr<Subsystem>>(subsystems_))
        for (GameObject* g : all) s->objectDestroyed(*this, *g);
    for (GameObject* g : all) {
        stopSequences(*g);
        g->destroyed_ = true;
        g->activeInHierarchy_ = false;
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            c->refreshActive();
        }
    }
    forgetDestroyed();
    // Unlink the root from its parent or the root list.
    if (Transform* p = root.transform_->parent_) {
        auto& ch = p->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), root.transform_), ch.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &root), roots_.end());
    }
    needsCompact_ = true;
}

void World::compact() {
    needsCompact_ = false;
    structureChanged();
    // Anything still queued that is about to be freed must leave the queue with it, or the next
    // frame's destruction pass reads freed memory.
    std::erase_if(pendingDestroy_, [](const Object* o) { return o->destroyed_; });
    // The waiting list is missing here because runStarts() clears out its own null slots.
    for (auto* list : {&components_, &updaters_, &fixedUpdaters_, &lateUpdaters_}) std::erase(*list, nullptr);
    // Gives up the world's owning references, and with the last reference the memory goes. The
    // queue and the lists above had to be cleaned first, as they hold plain pointers.
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& g) { return g->destroyed_; });
}

// --- scenes --------------------------------------------------------------------------------

void World::setSceneProvider(SceneProvider provider, std::function<std::string(int)> nameOf, int count) {
    sceneProvider_ = std::move(provider);
    sceneNameOf_ = std::move(nameOf);
    sceneCount_ = count;
}

std::string World::sceneName(int i) const { return sceneNameOf_ ? sceneNameOf_(i) : std::string(); }

// Only records the request, and frame() carries it out after the hooks. Of several requests in one
// frame the last one counts.
void World::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount_) {
        Log::error("SceneManager", "no scene with build number " + std::to_string(buildIndex));
        return;
    }
    requestedScene_ = buildIndex;
}

std::shared_ptr<AsyncSceneLoad> World::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->buildIndex = buildIndex;
    if (buildIndex < 0 || buildIndex >= sceneCount_) {
        Log::error("SceneManager", "no scene with build number " + std::to_string(buildIndex));
        // Reported as done at once, so code that waits for the operation does not wait for ever.
        op->done = true;
        return op;
    }
    // Takes the place of an asynchronous load still in progress, since frame() advances only this
    // one.
    asyncLoad_ = op;
    asyncStarted_ = time_.unscaledTime;
    return op;
}

void World::unloadSceneObjects() {
    // Finish what was queued before (a duplicate singleton that removed itself in Awake during
    // the last load, say), so survivors queued for destruction go too and nothing queued
    // outlives the objects it points at.
    processDestruction();
    // Collected first, because destroyNow() removes entries from roots_ and would upset a loop
    // over it.
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (r->scene_ != -1) doomed.push_back(r);
    for (GameObject* r : doomed) destroyNow(*r);
    // Delayed calls and sequences of the old scene are gone with their owners.
    std::erase_if(invokes_, [](const Invocation& i) { return !i.target; });
    compact();
}

// Swaps scenes in a fixed order: subsystems hear of the unloading while the old objects still
// exist, the old objects are removed, and only then does the provider build the new ones.
bool World::loadSceneNow(int buildIndex) {
    if (!sceneProvider_ || buildIndex < 0 || buildIndex >= sceneCount_) {
        Log::error("SceneManager", "no scene with build number " + std::to_string(buildIndex));
        return false;
    }
    for (auto& s : std::vector<std::shared_ptr<Subsystem>>(subsystems_)) s->sceneUnloading(*this, activeScene_);
    unloadSceneObjects();
    activeScene_ = buildIndex;
    activeSceneName_ = sceneName(buildIndex);
    // createObject() stamps new roots with this number, so it must be set before the provider
    // runs.
    constructionScene_ = buildIndex;
    bool ok = sceneProvider_(*this, buildIndex);
    // Runs even if the provider reports failure; the caller learns of that through the return
    // value.
    finishSceneLoad(buildIndex);
    return ok;
}

void World::finishSceneLoad(int index) {
    Log::info("SceneManager", "loaded scene " + std::to_string(index) + " \"" + activeSceneName_ + "\"");
    for (auto& s : std::vector<std::shared_ptr<Subsystem>>(subsystems_)) s->sceneLoaded(*this, index);
    // Includes inactive objects and those that survived from the previous scene. Components that
    // have not been through Awake are left out.
    for (GameObject* g : allObjects(true))
        for (auto& c : std::vector<std::shared_ptr<Component>>(g->components_))
            if (c->awoken_ && !c->isPendingDestroy()) safeCall(c.get(), "OnSceneLoaded", [&] { c->onSceneLoaded(index); });
}

}  // namespace engine
