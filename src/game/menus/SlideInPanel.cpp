#include "game/menus/UI_SlideIn.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

void UI_SlideIn::awake() {
    if (!rectObject) rectObject = gameObject().getComponent<engine::RectTransform>();
    if (engine::RectTransform* rt = rectObject.get()) {
        anchoredPosition = rt->anchoredPosition();
        startingPosition = anchoredPosition;
    }
}

void UI_SlideIn::onEnable() { OpenWindow(); }

engine::Vector2 UI_SlideIn::screenSize() const {
    engine::Vector2 px = engine::Canvas::screenSize();
    // One screen away in the panel's own units, so it starts fully off screen at any scale.
    if (engine::RectTransform* rt = rectObject.get())
        if (engine::Canvas* c = rt->canvas()) {
            float s = c->scaleFactor();
            if (s > 0) return {px.x / s, px.y / s};
        }
    return px;
}

void UI_SlideIn::place() {
    if (engine::RectTransform* rt = rectObject.get()) rt->setAnchoredPosition(startingPosition);
}

void UI_SlideIn::OpenWindow() {
    engine::Vector2 screen = screenSize();
    startingPosition = anchoredPosition;
    switch (slideType) {
        case SlideType::FromBottom:
            startingPosition.y -= screen.y;
            break;
        case SlideType::FromTop:
            startingPosition.y += screen.y;
            break;
        case SlideType::FromLeft:
            startingPosition.x -= screen.x;
            break;
        case SlideType::FromRight:
            startingPosition.x += screen.x;
            break;
    }
    place();
}

void UI_SlideIn::update() {
    if (slideType == SlideType::FromBottom || slideType == SlideType::FromTop)
        startingPosition.y = engine::Mathf::smoothStep(startingPosition.y, anchoredPosition.y, smooth);
    else
        startingPosition.x = engine::Mathf::smoothStep(startingPosition.x, anchoredPosition.x, smooth);
    place();
}

void UI_SlideIn::CloseWindow() { anchoredPosition.y = screenSize().y * 1.25f; }

void UI_SlideIn::bind(engine::TypeBuilder<UI_SlideIn>& t) {
    t.field("slideType", &UI_SlideIn::slideType)
        .field("rectObject", &UI_SlideIn::rectObject)
        .field("anchoredPosition", &UI_SlideIn::anchoredPosition)
        .field("startingPosition", &UI_SlideIn::startingPosition)
        .field("smooth", &UI_SlideIn::smooth);
    t.method("OpenWindow", &UI_SlideIn::OpenWindow).method("CloseWindow", &UI_SlideIn::CloseWindow);
}
