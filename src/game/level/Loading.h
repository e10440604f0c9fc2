#pragma once
// The loading screen between scenes: shows the loading panel (with the advertising picture when
// online), asks for an interstitial after 2 s, then loads the target scene by build number.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Sequence.h"
#include "engine/ui/Image.h"

class Loading : public engine::Behaviour {
public:
    ENGINE_TYPE(Loading, engine::Behaviour, "Loading",
                "loading screen: shows the panel, requests an interstitial, then loads the target scene")

    // The loading component of the most recently started scene that has one.
    static engine::Ref<Loading> instance;

    engine::Ref<engine::GameObject> LoadingObj;  // the panel, inactive until a change starts
    engine::Ref<engine::Image> LoadingTitile;    // the panel's title image
    std::string LoadingAd;                       // sprite shown in the title image when online

    void start() override;

    // Waits count scaled time: callers restore time scale 1 first.
    void LoadingScreen(int SceneNum, float TimeToLoad);
    void SetLoadingText();
    engine::Sequence LoadingWait(int SceneNum, float TimeToLoad);

    // Opens the loading screen of the current scene for `scene` with the usual 4 s wait; when the
    // scene has none, loads the scene at once so the button still leads somewhere.
    static void Open(int scene, float timeToLoad = 4.0f);

    static void bind(engine::TypeBuilder<Loading>& t);
};
