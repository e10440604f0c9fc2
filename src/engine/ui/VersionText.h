#pragma once
// Writes the application's version into the Text on its object, so a menu shows the same
// number as --version.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class VersionText : public Behaviour {
public:
    ENGINE_TYPE(VersionText, Behaviour, "VersionText", "shows the game's version in a text")
    static void bind(TypeBuilder<VersionText>& t);

    std::string format = "v{version}";  // "{version}" is replaced by the version

    static std::string formatted(const std::string& format);
    void awake() override;
};

}  // namespace engine
