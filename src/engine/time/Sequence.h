#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   engine::Sequence Loader::waitThenLoad(int scene) {
//       co_await engine::seconds(2);      // scaled time
//       co_await engine::realtime(5);     // unscaled time
//       co_await engine::nextFrame();
//       co_await other();                 // runs `other` to its end first
//   }
//   startSequence(waitThenLoad(2));
#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Scaled, Realtime, Child };

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;        // absolute time for Scaled / Realtime waits
        float duration = 0;      // requested wait, resolved to `until` by the runner
        bool pendingTime = false;
        Handle child;            // nested sequence being awaited
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle release() { return std::exchange(h_, {}); }
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

    // Awaiting a sequence inside another runs it as a child; the parent resumes when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = release();
    }
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct WaitAwaiter {
    WaitKind kind;
    float duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
        auto& p = h.promise();
        p.wait = kind;
        p.duration = duration;
        p.pendingTime = true;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter seconds(float s) { return {WaitKind::Scaled, s}; }
inline WaitAwaiter realtime(float s) { return {WaitKind::Realtime, s}; }
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0}; }

}  // namespace engine
