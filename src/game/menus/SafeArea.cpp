#include "game/menus/SafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

engine::UiEvent<const engine::Rect&> SafeAreaDetection::OnSafeAreaChanged;

namespace {
bool sameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

void SafeAreaDetection::awake() { safeArea = engine::Canvas::safeArea(); }

void SafeAreaDetection::update() {
    engine::Rect now = engine::Canvas::safeArea();
    if (sameRect(now, safeArea)) return;
    safeArea = now;
    OnSafeAreaChanged.invoke(now);
}

void SafeAreaDetection::bind(engine::TypeBuilder<SafeAreaDetection>& t) {
    t.field("safeArea", &SafeAreaDetection::safeArea);
}

void SafeAreaPanel::awake() {
    if (!panel) panel = gameObject().getComponent<engine::RectTransform>();
    RefreshPanel(engine::Canvas::safeArea());
}

void SafeAreaPanel::onEnable() {
    // A panel that was hidden while the safe area changed catches up when it is shown again.
    RefreshPanel(engine::Canvas::safeArea());
    if (subscription_ == 0) {
        engine::Ref<SafeAreaPanel> self(this);
        subscription_ = SafeAreaDetection::OnSafeAreaChanged.addListener([self](const engine::Rect& r) {
            if (SafeAreaPanel* p = self.get()) p->RefreshPanel(r);
        });
    }
}

void SafeAreaPanel::onDisable() { unsubscribe(); }
void SafeAreaPanel::onDestroy() { unsubscribe(); }

void SafeAreaPanel::unsubscribe() {
    if (subscription_ == 0) return;
    SafeAreaDetection::OnSafeAreaChanged.removeListener(subscription_);
    subscription_ = 0;
}

void SafeAreaPanel::RefreshPanel(const engine::Rect& safeArea) {
    engine::RectTransform* rt = panel.get();
    engine::Vector2 screen = engine::Canvas::screenSize();
    if (!rt || screen.x <= 0 || screen.y <= 0) return;
    rt->anchorMin = {safeArea.x / screen.x, safeArea.y / screen.y};
    rt->anchorMax = {(safeArea.x + safeArea.width) / screen.x, (safeArea.y + safeArea.height) / screen.y};
    // A layout made for the whole screen keeps its proportions in a smaller safe area (a banner
    // strip, a notch): it is scaled down to fit instead of being squeezed or cut. The rectangle
    // is made larger by the same factor, so the scaled panel covers the safe area exactly.
    float k = std::min(1.0f, std::min(safeArea.width / screen.x, safeArea.height / screen.y));
    if (k <= 0) return;
    engine::Rect parent = rt->parentRect();
    float w = (rt->anchorMax.x - rt->anchorMin.x) * parent.width;
    float h = (rt->anchorMax.y - rt->anchorMin.y) * parent.height;
    rt->sizeDelta = {w * (1 / k - 1), h * (1 / k - 1)};
    rt->transform().setLocalScale({k, k, 1});
}

void SafeAreaPanel::bind(engine::TypeBuilder<SafeAreaPanel>& t) {
    t.field("panel", &SafeAreaPanel::panel);
    t.method("RefreshPanel",
             [](SafeAreaPanel& p, const engine::MethodArg&) { p.RefreshPanel(engine::Canvas::safeArea()); });
}
