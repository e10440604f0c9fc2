/*
 * Plays scenario scripts against a game world without a window and reports failing lines with file
 * and line number. `runFiles` sends a file to a forked child or runs it in this process, and both
 * ways end in `runScript`, where a `FileRun` sets up the world, carries out the steps in order and
 * tears it down. Action lines change the world through the driver and the services, while `expect`
 * lines read it back. Log, sound, analytics and ad request checks keep cursors that move past a
 * match, so a script has to name such events in the order they happen.
 */
#include "app/scenario/Runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <system_error>

#include "app/HeadlessDriver.h"
#include "app/TempFolder.h"
#include "app/fixtures/Fixtures.h"
#include "app/scenario/Services.h"
#include "app/scenario/Values.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Paths.h"
#include "engine/services/PreferenceStore.h"

namespace app::scenario {
namespace fs = std::filesystem;
using engine::Json;

void registerFixtureTypes() { fixtures::registerFixtureTypes(); }

namespace {

// What one line did: passed, failed with a message, or failed so that the rest of the file
// would be meaningless.
struct Outcome {
    bool ok = true;
    // Read separately from `ok`: a line that was expected to fail can count as passed and still
    // end the run.
    bool stop = false;
    std::string message;
};
Outcome pass() { return {}; }
Outcome fail(std::string m) { return {false, false, std::move(m)}; }
// Used when a scene cannot be found or loaded, because later lines would then act on the wrong
// scene.
Outcome fatal(std::string m) { return {false, true, std::move(m)}; }
// A failed expectation leaves `stop` false, so the lines after it still run and one run can report
// several mismatches.
Outcome mismatch(const std::string& expected, const std::string& found) {
    return fail("expected " + expected + ", found " + found);
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Good for a single `run()`, since cursors, log and mouse state are not reset afterwards. The
// script, options and stream are held by reference and must outlive the object.
class FileRun {
public:
    FileRun(const Script& script, const RunnerOptions& options, std::ostream& out)
        : script_(script), options_(options), out_(out) {}

    FileResult run() {
        FileResult result;
        result.file = script_.file;
        // A malformed file does not run: report every bad line at once.
        auto errors = script_.errors();
        if (!errors.empty()) {
            for (const Step* s : errors) report(*s, s->error);
            result.failures = static_cast<int>(errors.size());
            return result;
        }
        std::string error;
        if (!setUp(error)) {
            out_ << script_.file << ":1: " << error << "\n";
            result.failures = 1;
            result.stopped = true;
            return result;
        }
        for (const Step& step : script_.steps) {
            Outcome o = step.error.empty() ? execute(step) : fail(step.error);
            // Judged before the failure is counted, so an expected failure adds nothing to the
            // total.
            if (step.expectFailure) o = checkExpectedFailure(step, o);
            if (!o.ok) {
                report(step, o.message);
                ++result.failures;
            }
            if (o.stop) {
                result.stopped = true;
                break;
            }
        }
        // The world is gone before the result is handed back. The destructor calls this again and
        // finds nothing left to do.
        tearDown();
        return result;
    }

    // Covers the early returns and a step that throws, where the call at the end of `run()` is not
    // reached.
    ~FileRun() { tearDown(); }

private:
    // --- set-up ----------------------------------------------------------------------------
    bool setUp(std::string& error) {
        DriverOptions d;
        d.engine = options_.engine;
        d.dt = options_.dt;
        if (script_.header.assets) {
            // A relative path is taken from the current directory of the process, not from the
            // folder of the script.
            d.engine.assetsDir = fs::absolute(*script_.header.assets);
            std::error_code ec;
            // With an error code, `exists` returns false on an unreadable path instead of
            // throwing, so that case gives the same message as a missing file.
            if (!fs::exists(d.engine.assetsDir / "scenes" / "build.json", ec)) {
                error = "assets " + *script_.header.assets + ": no scenes/build.json there";
                return false;
            }
            // A script with its own assets gets the fixture types whatever `options_.fixtures`
            // says.
            fixtures::registerFixtureTypes();
        } else if (options_.fixtures) {
            fixtures::registerFixtureTypes();
        }
        if (script_.header.dataDir) {
            d.engine.dataDir = fs::absolute(*script_.header.dataDir);
            std::error_code ec;
            // `create_directories` also returns false when the folder already exists, so the error
            // code is what tells a real failure.
            fs::create_directories(d.engine.dataDir, ec);
            if (ec) {
                error = "datadir " + *script_.header.dataDir + ": " + ec.message();
                return false;
            }
        } else {
            // Without a `datadir` header the run gets a folder of its own, held by `temp_` until
            // tear-down. A folder named in the header is left in place.
            temp_ = std::make_unique<TempFolder>("tidewater-scenario");
            if (temp_->path().empty()) {
                error = "cannot make a temporary folder for the player data: " + temp_->error();
                return false;
            }
            d.engine.dataDir = temp_->path();
        }
        d.engine.persistent = true;

        // This state is static and would carry over between files run in one process, so it is
        // cleared before the new world exists.
        fixtures::FixtureState::reset();
        // Added before the driver is built, so that messages from its start-up are kept for
        // `expect log`. The lambda holds `this`, which is why `tearDown` must remove it before the
        // object goes.
        listener_ = engine::Log::addListener([this](const engine::LogEntry& e) {
            log_.push_back(e);
            if (options_.verbose)
                out_ << "  | [" << engine::Log::levelName(e.level) << "] " << e.tag << ": " << e.message << "\n";
        });
        driver_ = std::make_unique<HeadlessDriver>(d);
        // The services work on the driver's world, so they are built after it and released before
        // it.
        services_ = std::make_unique<Services>(driver_->world());
        std::string why;
        // A failed fresh start does not end the run; the reason goes to the log instead.
        if (!services_->startFresh(why)) engine::Log::warning("Scenario", why);
        return true;
    }

    // Undoes `setUp` in an order that matters: services before the world they use, the listener
    // after the driver so that shutdown messages are still caught, and the temporary folder last
    // because the driver has its data there. Each step copes with something already released, so a
    // second call does no harm.
    void tearDown() {
        services_.reset();
        driver_.reset();
        if (listener_) {
            engine::Log::removeListener(listener_);
            listener_ = 0;
        }
        temp_.reset();
    }

    void report(const Step& s, const std::string& message) {
        out_ << script_.file << ":" << s.line << ": " << s.text << ": " << message << "\n";
    }

    // Turns the outcome round for a line marked as expected to fail. The wanted text needs to be
    // just a part of the message, and a failure with other text is still a failure.
    Outcome checkExpectedFailure(const Step& s, const Outcome& o) {
        const std::string& want = *s.expectFailure;
        if (o.ok) return fail("expected this line to fail with " + inQuotes(want) + ", but it passed");
        if (o.message.find(want) == std::string::npos)
            return fail("expected a failure with " + inQuotes(want) + ", found " + inQuotes(o.message));
        // Keeps `stop`, so an expected fatal failure passes but still ends the file.
        return {true, o.stop, {}};
    }

    // Valid between a successful `setUp` and `tearDown`; outside that span `driver_` is null.
    engine::World& world() { return driver_->world(); }

    // --- commands ----------------------------------------------------------------------------
    Outcome execute(const Step& s) {
        // Word 0 is the command and `argc()` counts the words after it, so `word(argc())` is the
        // last one. Optional words are read even when left out, and empty text is then taken as
        // not given.
        const std::string& cmd = s.word(0);
        if (cmd == "prefs") return prefsClear();
        if (cmd == "pref") return prefSet(s);
        if (cmd == "set") return setField(s);
        if (cmd == "scene") return scene(s);
        if (cmd == "wait") return wait(s);
        if (cmd == "frames") return frames(s);
        if (cmd == "press" || cmd == "release" || cmd == "click") return pointer(s);
        if (cmd == "tap") return tap(s);
        if (cmd == "key" || cmd == "hold") return key(s);
        // No frame is stepped here, so the key keeps this state until a later line such as `wait`
        // or `frames` runs the game on.
        if (cmd == "keydown" || cmd == "keyup") return ok(driver_->setKey(s.word(1), cmd == "keydown", error_));
        if (cmd == "mouse") return mouse(s);
        if (cmd == "call") return call(s);
        if (cmd == "contact") return contact(s);
        if (cmd == "place") return place(s);
        if (cmd == "net") return ok(services_->setNetwork(s.word(1), error_));
        if (cmd == "ads") return ads(s);
        if (cmd == "expect") return expect(s);
        return fail("unknown command " + inQuotes(cmd));
    }

    // The argument is evaluated first, so the service or driver call has already filled `error_`
    // when it is read here.
    Outcome ok(bool done) { return done ? pass() : fail(error_); }

    // Null when the world has no store, which the callers turn into a failed line.
    engine::PreferenceStore* store() { return world().get<engine::PreferenceStore>(); }

    Outcome prefsClear() {
        auto* p = store();
        if (!p) return fail("this world has no preference store");
        p->deleteAll();
        p->save();
        return pass();
    }

    Outcome prefSet(const Step& s) {
        auto* p = store();
        if (!p) return fail("this world has no preference store");
        const std::string& key = s.word(2);
        const std::string& type = s.word(3);
        const std::string& value = s.word(4);
        double d;
        long n;
        // The type word decides how the value is kept: 3 as `int` is stored as the integer 3, as
        // `float` as 3.0, and as `string` as the text "3".
        if (type == "int" && parseInt(value, n)) p->setInt(key, static_cast<int>(n));
        else if (type == "float" && parseDouble(value, d)) p->setFloat(key, static_cast<float>(d));
        else p->setString(key, value);
        p->save();
        return pass();
    }

    // Works in three stages: find the field, turn the word into JSON that suits the field's type,
    // then write it with a resolver for references to objects.
    Outcome setField(const Step& s) {
        FieldRef f;
        std::string err;
        if (!resolveField(world(), s.word(1), f, err)) return fail(err);
        Json v;
        if (!valueFor(*f.field, s.word(2), v, err)) return fail(err);
        // Turns reference text into an object while the field is being set. For
        // `@Canvas/Panel:Button` it drops the `@`, takes `Button` as the type and looks up the
        // path `Canvas/Panel`.
        struct Resolver : engine::RefResolver {
            engine::World* w;
            engine::Object* resolve(std::string_view ref, const engine::TypeInfo* wanted, std::string& e) override {
                std::string_view body = ref.substr(ref.size() && ref[0] == '@' ? 1 : 0);
                std::string_view type;
                // Splits at the last colon, so a path may contain colons: `A:B:Image` gives the
                // path `A:B` and the type `Image`.
                if (auto c = body.rfind(':'); c != std::string_view::npos) {
                    type = body.substr(c + 1);
                    body = body.substr(0, c);
                }
                engine::GameObject* go = w->findByPath(body);
                // The second lookup lets a reference point at an object that is switched off, but
                // an object found by path comes first.
                if (!go) go = w->findIncludingInactive(body);
                if (!go) {
                    e = "no object at \"" + std::string(body) + "\"";
                    return nullptr;
                }
                if (!type.empty()) return go->getComponent(type);
                // Without a type in the text, the field's declared type picks what is returned. A
                // game object and its transform are handed over directly, and other types are
                // looked up as components.
                if (!wanted || wanted->name == "GameObject") return go;
                if (wanted->name == "Transform") return &go->transform();
                return go->getComponent(wanted->name);
            }
        } resolver;
        resolver.w = &world();
        engine::FieldContext ctx;
        ctx.resolver = &resolver;
        // Writing a field can throw on a value it does not accept. Caught here, that costs one
        // failed line rather than the whole file.
        try {
            f.field->set(f.instance, v, ctx);
        } catch (const std::exception& e) {
            return fail(std::string("cannot write ") + s.word(1) + ": " + e.what());
        }
        return pass();
    }

    Outcome scene(const Step& s) {
        long n = -1;
        // A whole number is read as a build index first, so a scene whose name is a number cannot
        // be reached by name.
        if (!parseInt(s.word(1), n)) {
            n = -1;
            // The loop does not break, so if two scenes share a name the one with the higher index
            // is loaded.
            for (int i = 0; i < world().sceneCount(); ++i)
                if (world().sceneName(i) == s.word(1)) n = i;
            if (n < 0) return fatal("no scene named " + inQuotes(s.word(1)) + " in the build list");
        }
        std::string err;
        // The index is not range-checked here; `loadScene` decides, and its refusal ends the run.
        if (!driver_->loadScene(static_cast<int>(n), err)) return fatal(err);
        return pass();
    }

    Outcome wait(const Step& s) {
        double secs = 0;
        parseDouble(s.word(1), secs);
        driver_->advance(secs);
        return pass();
    }

    // Steps an exact number of frames, where `wait` is given in seconds.
    Outcome frames(const Step& s) {
        long n = 0;
        parseInt(s.word(1), n);
        driver_->step(n);
        return pass();
    }

    Outcome pointer(const Step& s) {
        std::string err;
        engine::GameObject* go = findObject(world(), s.word(1), err);
        if (!go) return fail(err);
        const std::string& cmd = s.word(0);
        if (cmd == "click") return driver_->click(*go, err) ? pass() : fail(err);
        if (cmd == "press") {
            // A finger cannot land on something that is not shown.
            if (!go->activeInHierarchy()) return fail(go->name() + " is inactive");
            return driver_->press(*go, err) ? pass() : fail(err);
        }
        // There is no active check for a release here, so a finger can lift off a button that hid
        // itself while pressed.
        return driver_->release(*go, err) ? pass() : fail(err);
    }

    Outcome tap(const Step& s) {
        // A tap without coordinates lands in the middle of the screen.
        engine::Vector2 pos = driver_->screenCentre();
        if (s.argc() == 2) {
            double x = 0, y = 0;
            parseDouble(s.word(1), x);
            parseDouble(s.word(2), y);
            pos = {static_cast<float>(x), static_cast<float>(y)};
        }
        std::string err;
        if (!driver_->beginTouch(0, pos, err)) return fail(err);
        // Touch down and touch up need a frame between them, or the game would get both in the
        // same frame. The step after the release lets the game react before the next line is read.
        driver_->step(1);
        if (!driver_->endTouch(0, pos, err)) return fail(err);
        driver_->step(1);
        return pass();
    }

    // key NAME | hold KEY... SECONDS: every key named goes down together and up together.
    Outcome key(const Step& s) {
        std::string err;
        const bool hold = s.word(0) == "hold";
        // The last argument of `hold` is the time, not a key: `hold W D 1.5` has three arguments,
        // so words 1 and 2 are keys and word 3 is the seconds.
        const std::size_t keys = hold ? s.argc() - 1 : 1;
        for (std::size_t i = 1; i <= keys; ++i)
            if (!driver_->setKey(s.word(i), true, err)) return fail(err);
        if (hold) {
            double secs = 0;
            parseDouble(s.word(s.argc()), secs);
            // Even a time of 0 holds the keys for one frame, so the game gets to see them down.
            // `std::max` needs both sides to be `long`, so `framesFor` has to keep that type.
            driver_->step(std::max(1L, driver_->framesFor(secs)));
        } else {
            driver_->step(1);
        }
        for (std::size_t i = 1; i <= keys; ++i)
            if (!driver_->setKey(s.word(i), false, err)) return fail(err);
        // Gives the game a frame with the keys up, so two `key` lines in a row are two separate
        // presses.
        driver_->step(1);
        return pass();
    }

    // mouse move X Y | mouse left|right|middle down|up|click [X Y]
    Outcome mouse(const Step& s) {
        std::string err;
        // The position is fetched once and then kept, so a later button line without coordinates
        // acts where the last mouse line left the pointer.
        if (!pointerAt_) {
            // Until a line moves it, the pointer is where the game last saw it.
            engine::Input* in = world().get<engine::Input>();
            if (!in) return fail("this build has no pointer input");
            pointerAt_ = in->mousePosition();
        }
        const bool move = s.word(1) == "move";
        // Index of the X word. `mouse move 10 20` has it at word 2, while `mouse left click 10 20`
        // has it at word 3, and coordinates are read when both words are there.
        const std::size_t at = move ? 2 : 3;
        if (s.argc() >= at + 1) {
            double x = 0, y = 0;
            parseDouble(s.word(at), x);
            parseDouble(s.word(at + 1), y);
            pointerAt_ = engine::Vector2{static_cast<float>(x), static_cast<float>(y)};
        }
        if (move) return driver_->setPointer(*pointerAt_, mouseButtons_, err) ? pass() : fail(err);
        // One bit per button, so several can be held together: left and right make 1 + 2 = 3.
        const int bit = s.word(1) == "left" ? 1 : s.word(1) == "right" ? 2 : 4;
        const std::string& what = s.word(2);
        // Both `down` and `click` set the bit here; a click clears it again further down.
        if (what == "up")
            mouseButtons_ &= ~bit;
        else
            mouseButtons_ |= bit;
        if (!driver_->setPointer(*pointerAt_, mouseButtons_, err)) return fail(err);
        // For `down` and `up` the line ends without stepping a frame, so a script can combine
        // buttons and moves before running the game on.
        if (what != "click") return pass();
        // The button is down for one frame and up for the next. Clearing just its own bit leaves
        // other held buttons alone: a right click with left held goes 1, 3, 1.
        driver_->step(1);
        mouseButtons_ &= ~bit;
        if (!driver_->setPointer(*pointerAt_, mouseButtons_, err)) return fail(err);
        driver_->step(1);
        return pass();
    }

    Outcome call(const Step& s) {
        // call OBJECT Type.Method [ARG] | call OBJECT:Type.Method [ARG] | call Type.Method [ARG]
        std::string object;
        // Index of the word that holds `Type.Method`; an argument, if given, is the word after it.
        std::size_t mw = 1;
        // A dot in word 2 marks it as the method unless the word is a number. `call Player
        // Health.Damage 5` gives `mw` 2, but in `call Door.Open 1.5` the 1.5 is an argument and
        // `mw` stays 1.
        if (s.argc() >= 2 && s.word(2).find('.') != std::string::npos) {
            double d;
            if (!parseDouble(s.word(2), d)) mw = 2;
        }
        if (mw == 2) object = s.word(1);
        std::string target = s.word(mw);
        // The last colon parts object from type, so colons within the object's path survive.
        // Naming the object here as well as in its own word is refused.
        if (auto colon = target.rfind(':'); colon != std::string::npos) {
            if (!object.empty()) return fail("the object is named twice");
            object = target.substr(0, colon);
            target = target.substr(colon + 1);
        }
        auto dot = target.find('.');
        std::string type = target.substr(0, dot);
        std::string method = target.substr(dot + 1);
        // `words` counts the command too: `call Door.Open 2` has 3 words, and 3 is more than `mw`
        // + 1 = 2, so there is an argument.
        bool hasArg = s.words.size() > mw + 1;
        const std::string& argText = s.word(mw + 1);

        std::string err;
        engine::Component* c = findComponent(world(), object, type, err);
        if (!c) return fail(err);
        const engine::TypeInfo* info = c->typeInfo();
        const engine::MethodInfo* m = info ? info->findMethod(method) : nullptr;
        if (!m) return fail(type + " has no method " + inQuotes(method));
        engine::MethodArg arg;
        // The text is checked against the type the method declares, so a bad argument fails with a
        // clear message before the call. A left-out argument is not refused here: `arg` then goes
        // through as it was constructed.
        if (hasArg) {
            long n;
            double d;
            if (m->argType.empty()) return fail(type + "." + method + " takes no argument");
            if (m->argType == "int") {
                if (!parseInt(argText, n)) return fail(type + "." + method + " takes a whole number, got " + inQuotes(argText));
                arg = static_cast<int>(n);
            } else if (m->argType == "float") {
                if (!parseDouble(argText, d)) return fail(type + "." + method + " takes a number, got " + inQuotes(argText));
                arg = static_cast<float>(d);
            } else if (m->argType == "bool") {
                if (argText != "true" && argText != "false")
                    return fail(type + "." + method + " takes true or false, got " + inQuotes(argText));
                // For other declared types the text itself decides: a whole number is passed as an
                // integer, anything else as text.
                arg = argText == "true";
            } else if (parseInt(argText, n)) {
                arg = static_cast<int>(n);
            } else {
                arg = argText;
            }
            // A method that takes a string must get text even if it looks like a number, so this
            // replaces the integer 42 with "42".
            if (m->argType == "string") arg = argText;
        }
        c->call(method, arg);
        return pass();
    }

    // Puts an object at a world position (and yaw), with its rigid body, as a level designer
    // drops the craft where a goal can be checked.
    Outcome place(const Step& s) {
        std::string err;
        engine::GameObject* go = findObject(world(), s.word(1), err);
        if (!go) return fail(err);
        double x = 0, y = 0, z = 0, yaw = 0;
        parseDouble(s.word(2), x);
        parseDouble(s.word(3), y);
        parseDouble(s.word(4), z);
        engine::Transform& t = go->transform();
        t.setPosition({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
        // Without a yaw the object keeps its rotation. With one, pitch and roll become zero, since
        // the whole rotation is replaced.
        if (s.argc() == 5 && parseDouble(s.word(5), yaw))
            t.setRotation(engine::Quaternion::euler(0, static_cast<float>(yaw), 0));
        // The body is moved along with the transform and its speeds are cleared, or it would carry
        // its old motion away from the new place.
        if (auto* rb = go->getComponent<engine::Rigidbody>()) {
            rb->movePosition(t.position());
            rb->moveRotation(t.rotation());
            rb->setVelocity({});
            rb->setAngularVelocity({});
        }
        return pass();
    }

    // Reads the kind from word 1, the phase from word 2 and the two objects from words 3 and 4.
    // The handlers are called directly, so the objects need not touch, and the first one named
    // hears about it first.
    Outcome contact(const Step& s) {
        std::string err;
        engine::GameObject* a = findObject(world(), s.word(3), err);
        if (!a) return fail(err);
        engine::GameObject* b = findObject(world(), s.word(4), err);
        if (!b) return fail(err);
        // Contacts only happen between objects that are in play.
        if (!a->activeInHierarchy()) return fail(a->name() + " is inactive");
        if (!b->activeInHierarchy()) return fail(b->name() + " is inactive");
        // Both sides hear about it, as they do from the physics world.
        const std::string& phase = s.word(2);
        if (s.word(1) == "trigger") {
            auto send = [&](engine::GameObject& to, engine::GameObject& other) {
                if (phase == "enter") to.sendTriggerEnter(other);
                else if (phase == "stay") to.sendTriggerStay(other);
                else to.sendTriggerExit(other);
            };
            send(*a, *b);
            // The first handler may have switched off either object, for example a pickup that
            // hides itself, so both are checked again before the second one is told.
            if (b->activeInHierarchy() && a->activeInHierarchy()) send(*b, *a);
        } else {
            // Builds the collision as `self` sees it: the contact point is the other object's
            // position and the normal points from there towards `self`. With the other at (0, 0,
            // 0) and `self` at (0, 3, 4), the length is 5 and the normal is (0, 0.6, 0.8).
            auto collision = [](engine::GameObject& other, engine::GameObject& self) {
                engine::Collision c;
                c.gameObject = &other;
                c.collider = other.getComponent("Collider");
                engine::Vector3 p = other.transform().position();
                engine::Vector3 q = self.transform().position();
                engine::Vector3 n = q - p;
                float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
                // Two objects at the same position have no direction between them, so the normal
                // points straight up instead of dividing by zero.
                n = len > 1e-6f ? engine::Vector3{n.x / len, n.y / len, n.z / len} : engine::Vector3{0, 1, 0};
                c.contacts.push_back({p, n});
                return c;
            };
            auto send = [&](engine::GameObject& to, engine::GameObject& other) {
                // Built anew for each receiver, because the normal turns round and the first
                // handler may have moved something.
                engine::Collision c = collision(other, to);
                if (phase == "enter") to.sendCollisionEnter(c);
                else if (phase == "stay") to.sendCollisionStay(c);
                else to.sendCollisionExit(c);
            };
            send(*a, *b);
            if (b->activeInHierarchy() && a->activeInHierarchy()) send(*b, *a);
        }
        return pass();
    }

    Outcome ads(const Step& s) {
        const std::string& what = s.word(1);
        const std::string& v = s.word(2);
        if (what == "fill") return ok(services_->setAdFill(v == "all", error_));
        if (what == "reward") return ok(services_->setAdReward(v == "complete", error_));
        // What is neither `fill` nor `reward` is taken as the latency in seconds.
        double secs = 0;
        parseDouble(v, secs);
        return ok(services_->setAdLatency(secs, error_));
    }

    // --- expectations -----------------------------------------------------------------------
    Outcome expect(const Step& s) {
        const std::string& what = s.word(1);
        if (what == "field") return expectField(s.word(2), s.word(3), s.word(4));
        if (what == "active" || what == "inactive") return expectActive(s.word(2), what == "active");
        if (what == "pref") return expectPref(s);
        if (what == "nopref") return expectNoPref(s.word(2));
        if (what == "scene") return expectScene(s.word(2));
        if (what == "timescale") return expectNumber("time scale", world().timeScale(), s.word(2), s.word(3));
        if (what == "log") return expectLog(s.word(2));
        if (what == "analytics") return expectAnalytics(s);
        if (what == "sound") return expectSound(s.word(2));
        if (what == "text") return expectText(s.word(2), s.word(3));
        if (what == "visible" || what == "clickable") return expectShown(s);
        if (what == "pos" || what == "scale" || what == "euler") return expectTransform(s);
        if (what == "adrequest") return expectAdRequest(s);
        if (what == "quit") return expectQuit();
        if (what == "no") return expectNone(s);
        if (what == "playing") return expectPlaying(s);
        // The short form: with no known keyword in word 1, that word is the field itself. A target
        // spelt like one of the keywords above needs the long form, `expect field`.
        return expectField(s.word(1), s.word(2), s.word(3));
    }

    // Empty when no tolerance was given, which leaves it to the comparison to decide how close is
    // close enough.
    static std::optional<double> tolerance(const std::string& text) {
        double d;
        if (!text.empty() && parseDouble(text, d)) return d;
        return std::nullopt;
    }

    Outcome expectField(const std::string& target, const std::string& want, const std::string& tol) {
        FieldRef f;
        std::string err;
        if (!resolveField(world(), target, f, err)) return fail(err);
        Json v = f.get();
        if (valueMatches(v, want, tolerance(tol))) return pass();
        // Quotes follow the type of the value found, so both sides of the message look alike.
        std::string shown = v.is_string() ? inQuotes(want) : want;
        return mismatch(shown + (tol.empty() ? "" : " (within " + tol + ")"), describe(v));
    }

    Outcome expectNumber(const std::string& what, double actual, const std::string& want, const std::string& tol) {
        if (valueMatches(Json(actual), want, tolerance(tol))) return pass();
        (void)what;
        return mismatch(want + (tol.empty() ? "" : " (within " + tol + ")"), describeNumber(actual));
    }

    Outcome expectActive(const std::string& name, bool active) {
        std::string err;
        engine::GameObject* go = findObject(world(), name, err);
        if (!go) return fail(err);
        // An object that is itself on but sits under a parent that is off counts as inactive, and
        // the message then points to the parent.
        bool is = go->activeInHierarchy();
        if (is == active) return pass();
        std::string found = is ? "active" : (go->activeSelf() ? "inactive (a parent is inactive)" : "inactive");
        return mismatch(active ? "active" : "inactive", found);
    }

    // Widening a float shows its rounding: a stored 0.1 becomes about 0.1000000015. A further type
    // in `Value` needs its own branch here, because `std::get` throws on it.
    static Json prefJson(const engine::PreferenceStore::Value& v) {
        if (auto* i = std::get_if<int>(&v)) return *i;
        if (auto* f = std::get_if<float>(&v)) return static_cast<double>(*f);
        return std::get<std::string>(v);
    }

    Outcome expectPref(const Step& s) {
        auto* p = store();
        if (!p) return fail("this world has no preference store");
        const std::string& key = s.word(2);
        auto v = p->get(key);
        // With just a key, the line checks that the key exists, whatever its value.
        if (s.argc() == 2) return v ? pass() : mismatch("the key " + inQuotes(key), "no such key");
        const std::string& want = s.word(3);
        if (!v) return mismatch(want, "no such key");
        Json j = prefJson(*v);
        // A float stored as a whole number still compares as a number.
        if (valueMatches(j, want, tolerance(s.word(4)))) return pass();
        return mismatch(j.is_string() ? inQuotes(want) : want, describe(j));
    }

    Outcome expectNoPref(const std::string& key) {
        auto* p = store();
        if (!p) return fail("this world has no preference store");
        auto v = p->get(key);
        if (!v) return pass();
        return mismatch("no key " + inQuotes(key), describe(prefJson(*v)));
    }

    Outcome expectScene(const std::string& want) {
        long n;
        int idx = world().activeSceneIndex();
        std::string found = std::to_string(idx) + " " + inQuotes(world().activeSceneName());
        // As with the `scene` command, a whole number means the index and other text the name.
        if (parseInt(want, n)) return n == idx ? pass() : mismatch("scene " + want, found);
        return want == world().activeSceneName() ? pass() : mismatch("scene " + inQuotes(want), found);
    }

    // Searches from the cursor and, on a match, moves it just past that line. With lines a, b, c,
    // finding b sets the cursor to 2, so c can still be found but a cannot. A failed search leaves
    // the cursor where it was.
    Outcome expectLog(const std::string& text) {
        for (std::size_t i = logCursor_; i < log_.size(); ++i) {
            if (log_[i].message.find(text) != std::string::npos) {
                logCursor_ = i + 1;
                return pass();
            }
        }
        std::string found;
        std::size_t shown = 0;
        // Walks back from the newest line and puts each one in front, so up to three lines appear
        // in the order they were logged. Five new lines show as "..., " and the last three.
        for (std::size_t i = log_.size(); i > logCursor_ && shown < 3; --i, ++shown)
            found = inQuotes(log_[i - 1].message) + (found.empty() ? "" : ", ") + found;
        if (found.empty()) found = "no new log lines";
        else if (log_.size() - logCursor_ > 3) found = "..., " + found;
        return mismatch("a log line with " + inQuotes(text), found);
    }

    // The first analytics event at or after `from` with the name (and key, and text) of the
    // step's words from `at` on; events->size() when there is none.
    static std::size_t findEvent(const std::vector<AnalyticsRecord>& events, std::size_t from, const Step& s,
                                 std::size_t at) {
        const std::string& name = s.word(at);
        // `at` is the word with the event name: 2 for `expect analytics`, 3 for `expect no
        // analytics`. With `at` 2, three arguments mean a key was given and four mean a value too.
        bool withKey = s.argc() >= at + 1, withValue = s.argc() >= at + 2;
        for (std::size_t i = from; i < events.size(); ++i) {
            const auto& e = events[i];
            if (e.name != name) continue;
            if (withKey) {
                auto it = e.params.find(s.word(at + 1));
                if (it == e.params.end() || (withValue && it->second != s.word(at + 2))) continue;
            }
            return i;
        }
        return events.size();
    }
    static std::string eventText(const AnalyticsRecord& e) {
        std::string t = e.name;
        for (auto& [k, v] : e.params) t += " " + k + " " + inQuotes(v);
        return t;
    }

    Outcome expectAnalytics(const Step& s) {
        std::string err;
        auto events = services_->analyticsEvents(err);
        if (!events) return fail(err);
        // The service keeps only the latest events; the cursor is an event number.
        std::size_t from = eventsSince(*events, analyticsCursor_);
        std::size_t i = findEvent(*events, from, s, 2);
        if (i < events->size()) {
            // Events passed over on the way to the match also fall behind the cursor, so later
            // lines cannot match them.
            analyticsCursor_ = (*events)[i].seq + 1;
            return pass();
        }
        bool withKey = s.argc() >= 3, withValue = s.argc() >= 4;
        std::string want = "an event " + s.word(2) + (withKey ? " " + s.word(3) : "") + (withValue ? " " + inQuotes(s.word(4)) : "");
        return mismatch(want, listSince(*events, from, eventText));
    }
    // Index of the first kept event not yet behind the cursor, given rising sequence numbers. With
    // 40, 41, 42 kept and the cursor at 41 it is 1; it is the size when there is nothing newer.
    static std::size_t eventsSince(const std::vector<AnalyticsRecord>& events, std::size_t cursor) {
        std::size_t from = 0;
        while (from < events.size() && events[from].seq < cursor) ++from;
        return from;
    }

    // expect no log|sound|analytics ...: nothing of the kind since the last match of its
    // positive form. The search position stays, so a later `expect log` looks at the same lines.
    Outcome expectNone(const Step& s) {
        const std::string& kind = s.word(2);
        std::string err;
        if (kind == "log") {
            const std::string& text = s.word(3);
            for (std::size_t i = logCursor_; i < log_.size(); ++i)
                if (log_[i].message.find(text) != std::string::npos)
                    return mismatch("no log line with " + inQuotes(text), inQuotes(log_[i].message));
            return pass();
        }
        if (kind == "sound") {
            auto played = services_->soundsPlayed(err);
            if (!played) return fail(err);
            // Starts at the oldest sound still kept when the cursor points to one already dropped,
            // since `at` takes sequence numbers.
            for (std::size_t i = std::max(soundCursor_, played->first); i < played->end(); ++i)
                if (played->at(i) == s.word(3)) return mismatch("no sound " + s.word(3), "it played");
            return pass();
        }
        auto events = services_->analyticsEvents(err);
        if (!events) return fail(err);
        std::size_t i = findEvent(*events, eventsSince(*events, analyticsCursor_), s, 3);
        if (i == events->size()) return pass();
        return mismatch("no event " + s.word(3), eventText((*events)[i]));
    }

    Outcome expectPlaying(const Step& s) {
        std::string err;
        engine::GameObject* go = findObject(world(), s.word(2), err);
        if (!go) return fail(err);
        auto* source = go->getComponent<engine::AudioSource>();
        if (!source) return fail(inQuotes(s.word(2)) + " has no AudioSource");
        // The last word may be left out and then means true, so `expect playing X` wants the sound
        // to be on.
        bool want = s.argc() < 3 || s.word(3) == "true";
        bool is = source->isPlaying();
        if (is == want) return pass();
        std::string clip = source->clip.empty() ? "" : " (clip " + inQuotes(source->clip) + ")";
        return mismatch(want ? "playing" : "not playing", (is ? "playing" : "not playing") + clip);
    }

    // Where a sequence-number cursor falls in the kept items.
    template <class T>
    static std::size_t sinceIndex(const Numbered<T>& n, std::size_t cursor) {
        // With the first kept item numbered 10, a cursor of 12 gives index 2 and a cursor of 5
        // gives 0. The comparison keeps the unsigned subtraction from wrapping round.
        return cursor > n.first ? cursor - n.first : 0;
    }

    template <class T, class F>
    static std::string listSince(const std::vector<T>& items, std::size_t from, F text) {
        // Also guards the subtraction below, which would wrap round if `from` were past the end.
        if (from >= items.size()) return "none since the last match";
        std::string out;
        // Shows at most the last four items. With 7 items and `from` 1 there are 6 new ones, so it
        // starts at index 3 and puts "..., " in front.
        std::size_t start = items.size() - from > 4 ? items.size() - 4 : from;
        if (start > from) out = "..., ";
        for (std::size_t i = start; i < items.size(); ++i) out += (i > start ? ", " : "") + text(items[i]);
        return out;
    }

    Outcome expectSound(const std::string& name) {
        std::string err;
        auto played = services_->soundsPlayed(err);
        if (!played) return fail(err);
        // The cursor is a sequence number: sounds dropped from the history are behind it anyway.
        for (std::size_t i = std::max(soundCursor_, played->first); i < played->end(); ++i) {
            if (played->at(i) == name) {
                soundCursor_ = i + 1;
                return pass();
            }
        }
        return mismatch("the sound " + name,
                        listSince(played->items, sinceIndex(*played, soundCursor_), [](const std::string& c) { return c; }));
    }

    Outcome expectText(const std::string& object, const std::string& want) {
        std::string err;
        engine::GameObject* go = findObject(world(), object, err);
        if (!go) return fail(err);
        auto text = services_->textOf(*go, err);
        if (!text) return fail(err);
        // The whole text has to be equal, unlike `expect log`, where a part is enough.
        return *text == want ? pass() : mismatch(inQuotes(want), inQuotes(*text));
    }

    Outcome expectShown(const Step& s) {
        std::string err;
        engine::GameObject* go = findObject(world(), s.word(2), err);
        if (!go) return fail(err);
        bool want = s.argc() < 3 || s.word(3) == "true";
        bool clickable = s.word(1) == "clickable";
        std::string why;
        auto is = clickable ? services_->isClickable(*go, why, err) : services_->isVisible(*go, why, err);
        // An empty result means the service could not answer, which fails whichever state was
        // wanted. `why` is different: it explains an answer of no.
        if (!is) return fail(err);
        if (*is == want) return pass();
        std::string adj = clickable ? "clickable" : "visible";
        return mismatch(want ? adj : "not " + adj, *is ? adj : "not " + adj + (why.empty() ? "" : " (" + why + ")"));
    }

    Outcome expectTransform(const Step& s) {
        std::string err;
        engine::GameObject* go = findObject(world(), s.word(2), err);
        if (!go) return fail(err);
        const std::string& kind = s.word(1);
        engine::Transform& t = go->transform();
        // These are local values, relative to the parent, whereas `place` sets a world position.
        // For a child object the two can differ.
        engine::Vector3 v = kind == "pos" ? t.localPosition() : kind == "scale" ? t.localScale() : t.localEulerAngles();
        char axis = s.word(3)[0];
        double got = axis == 'x' ? v.x : axis == 'y' ? v.y : v.z;
        double want = 0;
        parseDouble(s.word(4), want);
        auto tol = tolerance(s.word(5));
        double diff = std::fabs(got - want);
        if (kind == "euler") {
            // Angles compare round the circle: -90 is 270.
            diff = std::fmod(diff, 360.0);
            diff = std::min(diff, 360.0 - diff);
        }
        // The default tolerance grows with the wanted number: 0.0001 up to 1, and 0.05 for 500.
        // The extra 1e-9 absorbs rounding when the difference sits right on the limit.
        double allowed = tol ? *tol : 1e-4 * std::max(1.0, std::fabs(want));
        if (diff <= allowed + 1e-9) return pass();
        return mismatch(s.word(4) + (tol ? " (within " + s.word(5) + ")" : ""), describeNumber(got));
    }

    Outcome expectAdRequest(const Step& s) {
        std::string err;
        auto requests = services_->adRequests(err);
        if (!requests) return fail(err);
        const std::string& format = s.word(2);
        const std::string& consent = s.word(3);
        for (std::size_t i = std::max(adCursor_, requests->first); i < requests->end(); ++i) {
            const auto& r = requests->at(i);
            if (r.format != format) continue;
            // Without a consent word either kind of request will do; otherwise `npa` wants the
            // flag set and other text wants it clear.
            if (!consent.empty() && (consent == "npa") != r.npa) continue;
            adCursor_ = i + 1;
            return pass();
        }
        std::string article = format == "interstitial" ? "an " : "a ";
        return mismatch(article + format + " request" + (consent.empty() ? "" : " (" + consent + ")"),
                        listSince(requests->items, sinceIndex(*requests, adCursor_),
                                  [](const AdRecord& r) { return r.format + (r.npa ? " npa" : " personal"); }));
    }

    Outcome expectQuit() {
        std::string err;
        auto q = services_->quitRequested(err);
        if (!q) return fail(err);
        return *q ? pass() : mismatch("a quit request", "none");
    }

    const Script& script_;
    const RunnerOptions& options_;
    std::ostream& out_;
    // Members are destroyed in reverse order, so services, driver and folder would go in the same
    // order as in `tearDown`.
    std::unique_ptr<TempFolder> temp_;
    std::unique_ptr<HeadlessDriver> driver_;
    std::unique_ptr<Services> services_;
    // 0 means no listener is registered.
    int listener_ = 0;
    std::vector<engine::LogEntry> log_;
    // The log cursor is an index, since `log_` keeps its lines for the whole run. The other three
    // are sequence numbers, because those histories may drop old entries.
    std::size_t logCursor_ = 0, soundCursor_ = 0, analyticsCursor_ = 0, adCursor_ = 0;
    std::string error_;
    // The mouse as the file left it: the buttons held (bit 0 left, 1 right, 2 middle) and where
    // the pointer is, once a mouse line has said.
    int mouseButtons_ = 0;
    std::optional<engine::Vector2> pointerAt_;
};

}  // namespace

// A new `FileRun` for each call means cursors, held mouse buttons and world start afresh with
// every script.
FileResult runScript(const Script& script, const RunnerOptions& options, std::ostream& out) {
    FileRun run(script, options, out);
    return run.run();
}

namespace {

// An output stream into a pipe, flushed line by line so the parent shows progress as it comes.
class FdBuf : public std::streambuf {
public:
    // The descriptor is borrowed, not closed here.
    explicit FdBuf(int fd) : fd_(fd) {}
    ~FdBuf() override { sync(); }

protected:
    // The stream has no put area, so single characters arrive here one by one. Returning 0 for EOF
    // signals success, as there is nothing to store.
    int overflow(int c) override {
        if (c == EOF) return 0;
        buf_ += static_cast<char>(c);
        if (c == '\n') sync();
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        buf_.append(s, static_cast<std::size_t>(n));
        // One newline sends out the whole buffer, including a started line after it.
        if (buf_.find('\n') != std::string::npos) sync();
        return n;
    }
    // `write` may take just part of the data or be interrupted by a signal, so it loops until the
    // buffer is sent. On another error the rest is dropped; the verdict travels by exit code and
    // does not depend on this text.
    int sync() override {
        std::size_t done = 0;
        while (done < buf_.size()) {
            ssize_t w = ::write(fd_, buf_.data() + done, buf_.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            done += static_cast<std::size_t>(w);
        }
        buf_.clear();
        return 0;
    }

private:
    int fd_;
    std::string buf_;
};

bool runOne(const std::string& file, const RunnerOptions& options, std::ostream& out) {
    Script script;
    std::string err;
    // A file that cannot be loaded counts as failed, and the remaining files still run.
    if (!loadScript(file, script, err)) {
        out << file << ": " << err << "\n";
        return false;
    }
    return runScript(script, options, out).passed();
}

// Runs one file in a child process; its report comes back through a pipe.
bool runIsolated(const std::string& file, const RunnerOptions& options, std::ostream& out) {
    int fds[2];
    // Without a pipe the file runs in this process instead, at the price that a crash would take
    // the whole run down.
    if (::pipe(fds) != 0) return runOne(file, options, out);
    // Both kinds of buffer are emptied before the fork, or the child would inherit the pending
    // text and it could be printed twice.
    out.flush();
    std::fflush(nullptr);
    // The child's player data goes in here, so a child that crashes leaves nothing behind.
    TempFolder scratch("tidewater-scenario-child");
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        // If the fork fails, both pipe ends are closed and the file runs in this process.
        return runOne(file, options, out);
    }
    if (pid == 0) {
        ::close(fds[0]);
        scratch.holdTemporaryFiles();
        bool passed;
        {
            // The inner block destroys the stream and its buffer before `_exit`, which runs no
            // destructors; a last line without a newline would otherwise be lost.
            FdBuf buf(fds[1]);
            std::ostream childOut(&buf);
            passed = runOne(file, options, childOut);
            childOut.flush();
        }
        // `_exit` does not flush stdio either, so it is done by hand.
        std::fflush(nullptr);
        // No static destructors: the parent still owns everything the child inherited.
        ::_exit(passed ? 0 : 1);
    }
    ::close(fds[1]);
    // Reading ends when no write end is open any more. That is why the parent has closed its own
    // copy first; with it open, the loop would wait for ever.
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.write(chunk, n);
        out.flush();
    }
    ::close(fds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained. The other way round, a child with a long report
    // would block on a full pipe while the parent waited for it to exit.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 0;
    if (WIFSIGNALED(status)) {
        // `strsignal` may return null, hence the fallback word. The line follows whatever the
        // child had already reported, so the last output before the crash is kept.
        const char* what = strsignal(WTERMSIG(status));
        out << file << ": the game crashed (" << (what ? what : "signal") << ")\n";
    } else {
        out << file << ": the run ended abnormally\n";
    }
    return false;
}

}  // namespace

// Runs the files one after another and returns how many failed, so 0 means that none did.
int runFiles(const std::vector<std::string>& files, const RunnerOptions& options, std::ostream& out) {
    int passed = 0, failed = 0;
    // --verbose shows the whole log in the report; the usual stderr copy would double it.
    engine::LogLevel printLevel = engine::Log::printLevel();
    // Set before the forks, so the children inherit it. The old level is put back after the loop,
    // as it is shared by the whole process.
    if (options.verbose) engine::Log::setPrintLevel(engine::LogLevel::Off);
    for (const std::string& f : files) {
        bool ok = options.isolate ? runIsolated(f, options, out) : runOne(f, options, out);
        (ok ? passed : failed)++;
    }
    engine::Log::setPrintLevel(printLevel);
    out << passed << " passed, " << failed << " failed\n";
    out.flush();
    return failed;
}

}  // namespace app::scenario
