/*
 * Moves a panel by easing its shown position towards a target on every update. awake() takes the
 * target from the layout, so it has to run before OpenWindow(), which sets the shown position one
 * screen away from it. CloseWindow() moves the target instead, and the same update() then carries
 * the panel out.
 */
#include "game/menus/SlideInPanel.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

void SlideInPanel::awake() {
    if (!rectObject) rectObject = gameObject().getComponent<engine::RectTransform>();
    if (engine::RectTransform* rt = rectObject.get()) {
        anchoredPosition = rt->anchoredPosition();
        startingPosition = anchoredPosition;
    }
}

void SlideInPanel::onEnable() { OpenWindow(); }

// A screen 1920 pixels wide on a canvas with scale factor 2 gives 960 units.
engine::Vector2 SlideInPanel::screenSize() const {
    engine::Vector2 px = engine::Canvas::screenSize();
    // One screen away in the panel's own units, so it starts fully off screen at any scale.
    if (engine::RectTransform* rt = rectObject.get())
        if (engine::Canvas* c = rt->canvas()) {
            float s = c->scaleFactor();
            if (s > 0) return {px.x / s, px.y / s};
        }
    return px;
}

void SlideInPanel::place() {
    if (engine::RectTransform* rt = rectObject.get()) rt->setAnchoredPosition(startingPosition);
}

// Starts again from the resting place, so only the sliding axis is offset. With a rest at y = 100
// and a screen 1080 units high, FromBottom starts at -980 and FromTop at 1180.
void SlideInPanel::OpenWindow() {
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

// The factor is applied once per frame and not scaled by elapsed time, so the slide runs faster at
// a higher frame rate.
void SlideInPanel::update() {
    if (slideType == SlideType::FromBottom || slideType == SlideType::FromTop)
        startingPosition.y = engine::Mathf::smoothStep(startingPosition.y, anchoredPosition.y, smooth);
    else
        startingPosition.x = engine::Mathf::smoothStep(startingPosition.x, anchoredPosition.x, smooth);
    place();
}

void SlideInPanel::CloseWindow() { anchoredPosition.y = screenSize().y * 1.25f; }

void SlideInPanel::bind(engine::TypeBuilder<SlideInPanel>& t) {
    t.field("slideType", &SlideInPanel::slideType)
        .field("rectObject", &SlideInPanel::rectObject)
        .field("anchoredPosition", &SlideInPanel::anchoredPosition)
        .field("startingPosition", &SlideInPanel::startingPosition)
        .field("smooth", &SlideInPanel::smooth);
    t.method("OpenWindow", &SlideInPanel::OpenWindow).method("CloseWindow", &SlideInPanel::CloseWindow);
}
