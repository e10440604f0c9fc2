#pragma once
// Small scene operations the game's components share: finding and switching objects, their
// meshes and buttons, rigid-body flags, audio, clips, tweens, texts and links. Each one skips
// quietly when the object or the component it needs is missing, so a missing scene object
// leaves only the step that needs it undone, as the game expects.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class TextMesh;
class Image;
}  // namespace engine

namespace game {

// Finds an active scene object by name (nullptr when none).
engine::GameObject* findObject(std::string_view name);

void setActive(engine::GameObject* go, bool on);
void setLocalScale(engine::GameObject* go, float s);

// "The meshes": every renderer of the object itself (mesh, text mesh, sprite).
void setMeshesEnabled(engine::GameObject* go, bool on);
// The button behaviour of the object (a 2D toolkit button, a UI button, a hold button or the
// swimming stick).
void setButtonEnabled(engine::GameObject* go, bool on);
// The same for the object and everything under it (a button's glyph, an icon's face).
void setDrawn(engine::GameObject* go, bool on);
// Meshes and button of a HUD object found by name ("TimerText", "TimerBg", "PauseBtn"): what it
// draws with its children; the timer's box brings its sun icon ("TimerIcon") along.
void setHudItemShown(std::string_view name, bool renderer, bool button);

engine::Component* rigidbodyOf(engine::GameObject* go);
void setKinematic(engine::GameObject* go, bool on);
void setAngularVelocity(engine::GameObject* go, const engine::Vector3& w);

void playAudio(engine::GameObject* go);
void stopAudio(engine::GameObject* go);
// Pauses or resumes every audio source (the listener pause).
void setAudioPaused(bool paused);

// Sets the alpha of the object's image, keeping its colour.
void setImageAlpha(engine::GameObject* go, float alpha);

// Legacy clip player on the object.
void playClip(engine::GameObject* go, const std::string& clip);
void playDefaultClip(engine::GameObject* go);
void stopClip(engine::GameObject* go, const std::string& clip);

// Enables or disables the first behaviour of that registered type on the object.
void setBehaviourEnabled(engine::GameObject* go, std::string_view typeName, bool on);
// Destroys every component of that registered type on the object.
void destroyComponents(engine::GameObject* go, std::string_view typeName);

// Follow camera of the vehicle kit on the object: drop its target and set its height.
void releaseFollowCamera(engine::GameObject* go, float height);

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

void setCanvasEnabled(engine::GameObject* go, bool on);

// The device reaches the internet through carrier data or a local network.
bool isOnline();
// A URL query value with everything but unreserved characters percent-encoded.
std::string percentEncode(const std::string& s);
// The store page of the running app; the host is a build setting.
std::string storePageUrl();
void openUrl(const std::string& url);

// Shows `sprite` in the image at the sprite's native size.
void setImageSprite(engine::Image* img, const std::string& sprite);

void setTimeScale(float s);

}  // namespace game
