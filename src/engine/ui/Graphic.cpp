#include "engine/ui/Graphic.h"

#include <cmath>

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
            "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, const float& f) { i.setFillAmount(f); });
    t.method("SetNativeSize", &Image::setNativeSize);
}

void Image::setFillAmount(float f) {
    if (std::isnan(f)) f = 0;
    fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f);
}

void Image::setNativeSize() {
    if (nativeSize.x <= 0 || nativeSize.y <= 0) return;
    if (auto* rt = getComponent<RectTransform>()) rt->setSize(nativeSize);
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
