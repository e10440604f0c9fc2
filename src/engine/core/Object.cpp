/*
 * Gives each new object the next instance id, starting at 1.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<unsigned long> nextId{1};
}
Object::Object() : id_(nextId++) {}
}  // namespace engine
