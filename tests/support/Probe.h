/*
 * Each hook turns into one "id.hook" line in a HookLog that probes can share, so a test can
 * compare the order of calls across several objects as a single string.
 */
#pragma once
// A behaviour that records every hook it receives, for tests of the engine's rules.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

struct HookLog {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    std::string joined() const {
        std::string out;
        // The separator depends on what is already in out, so "p.awake" and "p.start" give
        // "p.awake p.start" with no leading space.
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

class Probe : public engine::Behaviour {
public:
    ENGINE_TYPE(Probe, engine::Behaviour, "Probe")
    HookLog* log = nullptr;
    std::string id = "p";
    int calls = 0;
    int arg = 0;
    bool throwInUpdate = false;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override {
        // Noted before the throw, so the failing call still shows in the log.
        note("update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }
    void onTriggerEnter(engine::GameObject& o) override { note("trigger:" + o.name()); }
    void ping() {
        ++calls;
        note("ping");
    }
    // Leaves calls alone; pingWith(3) logs "p.ping3" under the default id.
    void pingWith(int v) {
        arg = v;
        note("ping" + std::to_string(v));
    }
    static void bind(engine::TypeBuilder<Probe>& t) {
        t.field("id", &Probe::id);
        t.field("calls", &Probe::calls);
        t.method("ping", &Probe::ping);
        t.method("pingWith", &Probe::pingWith);
    }

private:
    void note(const std::string& s) {
        if (log) log->add(id + "." + s);
    }
};

// Inline lets several test sources include this header without duplicate definitions.
inline void registerProbe() { engine::TypeRegistry::instance().add<Probe>(); }
