/*
 * Runs the timed change from one scene to the next. Open finds the started component through the
 * shared instance and hands over to LoadingScreen, which starts LoadingWait as a sequence, so the
 * caller returns at once while the waits go on.
 */
#include "game/level/Loading.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/SceneOps.h"
#include "game/services/AdManager.h"

namespace ops = game;

engine::Ref<Loading> Loading::instance;

void Loading::start() { instance = this; }

void Loading::LoadingScreen(int SceneNum, float TimeToLoad) { startSequence(LoadingWait(SceneNum, TimeToLoad)); }

engine::Sequence Loading::LoadingWait(int SceneNum, float TimeToLoad) {
    ops::setActive(LoadingObj.get(), true);
    SetLoadingText();
    co_await engine::seconds(2);
    if (AdManager* ads = AdManager::instance.get()) ads->ShowInterstitial();
    // This wait comes on top of the 2 s above: with the usual 4 s the scene is loaded about 6 s
    // after the panel appears.
    co_await engine::seconds(TimeToLoad);
    world().loadScene(SceneNum);
}

void Loading::SetLoadingText() {
    if (ops::isOnline()) ops::setImageSprite(LoadingTitile.get(), LoadingAd);
}

void Loading::Open(int scene, float timeToLoad) {
    if (Loading* l = instance.get()) {
        l->LoadingScreen(scene, timeToLoad);
        return;
    }
    // A scene without a loading screen still has to leave.
    engine::Log::warning("Loading", "no loading screen in this scene; loading scene " + std::to_string(scene) + " at once");
    engine::World::current().loadScene(scene);
}

void Loading::bind(engine::TypeBuilder<Loading>& t) {
    t.field("LoadingObj", &Loading::LoadingObj).field("LoadingTitile", &Loading::LoadingTitile).field("LoadingAd", &Loading::LoadingAd);
    // A call by name carries just the scene number, so the wait is fixed here.
    t.method("LoadingScreen", [](Loading& l, const engine::MethodArg& a) { l.LoadingScreen(engine::TypeBuilder<Loading>::argAs<int>(a), 4.0f); }, "int");
}
