/*
 * Fills the version into a text format and, as the component awakes, sets the result once on the
 * Text beside it.
 */
#include "engine/ui/VersionText.h"

#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "engine/ui/Graphic.h"

namespace engine {

void VersionText::bind(TypeBuilder<VersionText>& t) { t.field("format", &VersionText::format); }

// Each placeholder is replaced: "v{version}" at version 1.2 becomes "v1.2".
std::string VersionText::formatted(const std::string& format) {
    std::string out = format;
    const std::string key = "{version}";
    for (auto at = out.find(key); at != std::string::npos; at = out.find(key, at))
        out.replace(at, key.size(), Application::version());
    return out;
}

void VersionText::awake() {
    if (auto* text = getComponent<Text>()) text->setText(formatted(format));
}

}  // namespace engine
