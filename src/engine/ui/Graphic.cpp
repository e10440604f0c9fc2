/*
 * Registers the fields of graphics, images and texts by name, and keeps one table of sprite sizes
 * that all images share. The table is filled by setSpriteSize or from a JSON file, and
 * setNativeSize reads it only when called, so sizes loaded later leave images already sized as
 * they are. Fill amount and text are registered through their setters, not as plain fields.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <fstream>
#include <map>

#include "engine/core/JsonError.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::bind(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Image::bind(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("nativeSize", &Image::nativeSize)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("preserveAspect", &Image::preserveAspect)
        .property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); },
            [](Image& i, const float& f) { i.setFillAmount(f); });
    t.method("SetNativeSize", &Image::setNativeSize);
}

void Image::setFillAmount(float f) {
    // NaN fails both comparisons below and would be stored as it is, so it becomes 0 first; 1.5 is
    // stored as 1.
    if (std::isnan(f)) f = 0;
    fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f);
}

namespace {
std::map<std::string, Vector2>& spriteSizes() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::map<std::string, Vector2> sizes;
    return sizes;
}
}  // namespace

void Image::setSpriteSize(const std::string& name, Vector2 size) { spriteSizes()[name] = size; }

std::optional<Vector2> Image::spriteSize(const std::string& name) {
    auto it = spriteSizes().find(name);
    if (it == spriteSizes().end()) return std::nullopt;
    return it->second;
}

bool Image::loadSpriteSizes(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    try {
        Json j = Json::parse(in);
        if (!j.is_object()) throw std::runtime_error("expected { \"Name\": [width, height] }");
        // Entries gather here until the whole file has passed, so a bad third entry leaves the
        // shared table untouched.
        std::map<std::string, Vector2> read;
        for (auto& [name, v] : j.items()) {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                throw std::runtime_error("sprite \"" + name + "\": expected [width, height]");
            read[name] = {v[0].get<float>(), v[1].get<float>()};
        }
        // Merges: names in the file replace earlier sizes, other names keep theirs.
        for (auto& [n, size] : read) spriteSizes()[n] = size;
    } catch (const std::exception& e) {
        error = file.string() + ": " + jsonErrorText(e.what());
        return false;
    }
    return true;
}

void Image::setNativeSize() {
    // The table wins over the component's own nativeSize, which serves only for names the table
    // lacks.
    Vector2 size = spriteSize(sprite).value_or(nativeSize);
    if (size.x <= 0 || size.y <= 0) return;
    nativeSize = size;
    if (auto* rt = getComponent<RectTransform>()) rt->setSize(size);
}

void Text::bind(TypeBuilder<Text>& t) {
    t.property<std::string>(
         "text", [](const Text& x) { return x.text(); }, [](Text& x, const std::string& s) { x.setText(s); })
        .field("fontSize", &Text::fontSize)
        .field("font", &Text::font)
        .field("alignment", &Text::alignment)
        .field("bestFit", &Text::bestFit);
}

}  // namespace engine
