#pragma once
// The scene operations the level flow performs on HUD and level objects. Each one skips quietly
// when the object or the component it needs is missing, so a missing scene object leaves only
// the step that needs it undone.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class TextMesh;
class Image;
}  // namespace engine

namespace levelops {

engine::GameObject* find(std::string_view name);  // active objects only
void setActive(engine::GameObject* go, bool on);
void setLocalScale(engine::GameObject* go, float s);

// "The meshes" of an object: every renderer on it (mesh, text mesh, sprite).
void setMeshesEnabled(engine::GameObject* go, bool on);
// The button behaviour of a 2D toolkit button (or UI button) on the object.
void setButtonEnabled(engine::GameObject* go, bool on);

// A local move tween of one axis ('x', 'y' or 'z'), with an optional completion method called by
// name on `completionTarget`.
void moveLocal(engine::GameObject* go, char axis, float to, float time, const char* easing,
               engine::GameObject* completionTarget, const char* completion);
// A ping-pong scale tween.
void scalePingPong(engine::GameObject* go, const engine::Vector3& to, float time, const char* easing);
void pauseTweens(engine::GameObject* go);
void resumeTweens(engine::GameObject* go);

void setText(engine::TextMesh* t, const std::string& text);
void setTextColor(engine::TextMesh* t, const engine::Color& c);
engine::TextMesh* textMeshOf(engine::GameObject* go);

void stopAudio(engine::GameObject* go);
void setKinematic(engine::GameObject* go, bool on);
void playAnimation(engine::GameObject* go);
void setCanvasEnabled(engine::GameObject* go, bool on);
void setBehaviourEnabled(engine::GameObject* go, std::string_view typeName, bool on);

// The device reaches the internet through carrier data or a local network.
bool isOnline();
// The store page of the running app; the host is a build setting.
std::string storePageUrl();
void openUrl(const std::string& url);

// Shows `sprite` in the image at the sprite's native size.
void setImageSprite(engine::Image* img, const std::string& sprite);

void setTimeScale(float s);

}  // namespace levelops
