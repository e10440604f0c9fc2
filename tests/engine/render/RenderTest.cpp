#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Transform.h"
#include "engine/kits/Shooting.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Water.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace {

// Engine types are registered once, before the suite's first test adds a component. The world is a
// member, so a test gets a fresh one, while the screen size is static and is set again each time.
// At 1280 by 720 the centre is (640, 360) and the aspect ratio 16:9.
struct RenderTest : ::testing::Test {
    static void SetUpTestSuite() { registerEngineTypes(); }
    void SetUp() override { Camera::setScreenSize(1280, 720); }
    World w;
    Camera* camera(const Vector3& pos, const Vector3& euler = {}) {
        auto* go = w.createObject("Cam");
        go->transform().setPosition(pos);
        go->transform().setEulerAngles(euler);
        return go->addComponent<Camera>();
    }
};

// Uses EXPECT, so one wrong axis does not hide the others.
void expectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(RenderTest, WorldToScreenPlacesPointsWherePerspectiveSaysTheyAre) {
    Camera* cam = camera({0, 0, 0});
    // Straight ahead lands in the middle, at its distance.
    expectNear(cam->worldToScreenPoint({0, 0, 10}), {640, 360, 10});
    // At the edge of a 60-degree vertical field of view: tan(30) * distance up is the top edge.
    float up = std::tan(30 * Mathf::Deg2Rad) * 10;
    // The top edge is y = 720, so screen y grows upwards from the bottom.
    expectNear(cam->worldToScreenPoint({0, up, 10}), {640, 720, 10});
    // Right is +x; the horizontal half-extent scales with the aspect ratio.
    expectNear(cam->worldToScreenPoint({up * 1280.0f / 720.0f, 0, 10}), {1280, 360, 10});
    // Behind the camera the depth is negative.
    EXPECT_LT(cam->worldToScreenPoint({0, 0, -5}).z, 0);
}

TEST_F(RenderTest, ScreenToWorldAndBackRoundTrip) {
    Camera* cam = camera({3, 4, -5}, {20, 35, 0});
    const Vector3 points[] = {{0, 0, 0}, {10, 2, 3}, {-4, 8, 12}};
    for (const Vector3& p : points) {
        Vector3 s = cam->worldToScreenPoint(p);
        // The z of a screen point is its depth, which is what lets the way back find one point and
        // not a whole ray. The points must lie in front of the camera for this.
        ASSERT_GT(s.z, 0);
        expectNear(cam->screenToWorldPoint(s), p, 2e-3f);
    }
    // The same points are now taken through the other projection, where depth no longer scales x
    // and y.
    cam->orthographic = true;
    cam->orthographicSize = 4;
    for (const Vector3& p : points) expectNear(cam->screenToWorldPoint(cam->worldToScreenPoint(p)), p, 2e-3f);
}

TEST_F(RenderTest, ScreenPointToRayPassesThroughTheProjectedPoint) {
    Camera* cam = camera({0, 10, -10}, {45, 0, 0});
    Vector3 target{2, 0, 1};
    Vector3 s = cam->worldToScreenPoint(target);
    Ray ray = cam->screenPointToRay({s.x, s.y});
    EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-4f);
    // The point lies on the ray: the offset from the origin is parallel to the direction.
    Vector3 d = target - ray.origin;
    // The cross product of two unit vectors has the length of the sine of their angle, so it
    // vanishes for parallel and for opposite directions. The dot product that follows rules out
    // the opposite case.
    expectNear(Vector3::cross(d.normalized(), ray.direction), {}, 1e-3f);
    EXPECT_GT(Vector3::dot(d, ray.direction), 0);
    // The middle of the screen looks along the camera's forward axis.
    expectNear(cam->screenPointToRay({640, 360}).direction, cam->transform().forward(), 1e-4f);
}

TEST_F(RenderTest, ViewportRectMapsIntoItsPartOfTheScreen) {
    Camera* cam = camera({0, 0, 0});
    // The rect is given in fractions of the screen: half of 1280 by 720 gives 640, 360 for both
    // corner and size. The centre of that part is then 640 + 320 = 960 and 360 + 180 = 540.
    cam->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(cam->pixelRect(), (Rect{640, 360, 640, 360}));
    expectNear(cam->worldToScreenPoint({0, 0, 10}), {960, 540, 10});
    // A rect hanging off the screen is clipped to it.
    cam->rect = {0.75f, -0.5f, 1, 1};
    // Unclipped, x would run from 960 to 2240 and y from -360 to 360. Cutting at the screen leaves
    // a width of 1280 - 960 = 320 and a height of 360.
    EXPECT_EQ(cam->pixelRect(), (Rect{960, 0, 320, 360}));
}

TEST_F(RenderTest, MatricesAgreeWithTheConversions) {
    Camera* cam = camera({1, 2, 3}, {10, 200, 5});
    // The matrix on the right acts first: world to camera, then camera to clip space.
    Matrix4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    Vector3 p{4, -1, -6};
    Vector3 ndc = vp.multiplyPoint(p);
    Vector3 vpnt = cam->worldToViewportPoint(p);
    // Normalised coordinates run from -1 to 1 and viewport coordinates from 0 to 1, hence half the
    // value plus a half.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, vpnt.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, vpnt.y, 1e-4f);
    // Depth runs -1 at the near plane to +1 at the far plane.
    Vector3 fwd = cam->transform().forward();
    EXPECT_NEAR(vp.multiplyPoint(cam->transform().position() + fwd * cam->nearClipPlane).z, -1, 1e-3f);
    EXPECT_NEAR(vp.multiplyPoint(cam->transform().position() + fwd * cam->farClipPlane).z, 1, 1e-3f);
    Matrix4 inv = vp.inverse() * vp;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(inv.at(r, c), r == c ? 1 : 0, 1e-4f);
}

TEST_F(RenderTest, ActiveCameraIsTheHighestDepthEnabledOneThatFillsTheScreen) {
    Camera* a = camera({0, 0, 0});
    Camera* b = camera({0, 0, 0});
    Camera* hud = camera({0, 0, 0});
    Camera* map = camera({0, 0, 0});
    a->depth = 0;
    b->depth = 5;
    hud->depth = 10;
    hud->clearFlags = CameraClear::Depth;  // an overlay does not count as the view
    map->depth = 20;
    map->rect = {0.8f, 0.8f, 0.2f, 0.2f};  // nor does a corner minimap
    // hud and map have higher depths, 10 and 20, but neither qualifies as the full view, so b with
    // 5 wins over a with 0.
    EXPECT_EQ(Camera::active(w), b);
    b->setEnabled(false);
    EXPECT_EQ(Camera::active(w), a);
    a->gameObject().setActive(false);
    // With no full-screen view left, the highest enabled camera.
    EXPECT_EQ(Camera::active(w), map);
    auto all = Camera::allCameras(w);
    // The disabled b and the deactivated a are both left out.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], hud);
    EXPECT_EQ(all[1], map);
    hud->gameObject().setTag("MainCamera");
    // main() goes by the tag: hud is chosen although map has the higher depth.
    EXPECT_EQ(Camera::main(w), hud);
}

TEST_F(RenderTest, MeshBoundsFollowTheTransform) {
    auto* go = w.createObject("Box");
    go->transform().setPosition({10, 0, 0});
    go->transform().setLocalScale({2, 4, 6});
    auto* r = go->addComponent<MeshRenderer>();
    Bounds b = r->bounds();
    expectNear(b.center, {10, 0, 0});
    expectNear(b.size, {2, 4, 6});
    r->mesh = "plane";
    // The scale (2, 4, 6) gives 20, 0, 60, so the plane measures 10 by 10 with no thickness.
    expectNear(r->bounds().size, {20, 0, 60});
    go->transform().setEulerAngles({0, 90, 0});
    // The bounds stay aligned to the world axes, so a quarter turn about y swaps the x and z
    // sizes.
    expectNear(r->bounds().size, {60, 0, 20}, 1e-2f);
}

TEST_F(RenderTest, CullingMaskDrawsOnlyItsLayers) {
    Camera* c = camera({0, 0, 0});
    // All layers by default, out-of-range layers always (they name no bit).
    for (int layer : {0, 5, 31, -1, 32}) EXPECT_TRUE(c->drawsLayer(layer)) << layer;
    // From a scene file: everything but layer 9 (the mask a view riding on a craft uses).
    FieldContext ctx;
    for (const FieldInfo* f : c->typeInfo()->allFields())
        if (f->name == "cullingMask") f->set(static_cast<Object*>(c), Json(~(1 << 9)), ctx);
    EXPECT_FALSE(c->drawsLayer(9));
    EXPECT_TRUE(c->drawsLayer(8));
    EXPECT_TRUE(c->drawsLayer(10));
    EXPECT_TRUE(c->drawsLayer(31));
    c->cullingMask = 1 << 31;
    EXPECT_TRUE(c->drawsLayer(31));
    EXPECT_FALSE(c->drawsLayer(0));
}

TEST_F(RenderTest, SceneFieldsReachMaterialsAndLights) {
    // Scene files set colours as plain colours or material objects; bad values are reported.
    auto* go = w.createObject("Thing");
    auto* r = go->addComponent<MeshRenderer>();
    const TypeInfo* t = r->typeInfo();
    FieldContext ctx;
    // Sets a field by name from JSON through the type information. The comma expression runs the
    // setter and then yields true; an unknown name yields false, so the ASSERT_TRUE calls also
    // prove that the field exists. A FieldError passes through to the caller.
    auto set = [&](const char* field, const Json& j) {
        for (const FieldInfo* f : t->allFields())
            if (f->name == field) return f->set(static_cast<Object*>(r), j, ctx), true;
        return false;
    };
    ASSERT_TRUE(set("color", "#ff8000"));
    // 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(r->color().g, 0.502f, 0.01f);
    ASSERT_TRUE(set("materials", Json::parse(R"([{"color": [0, 0, 1], "texture": "stripes", "offset": [0.5, 0]}, "#00ff00"])")));
    ASSERT_EQ(r->materials.size(), 2u);
    EXPECT_EQ(r->material().texture, "stripes");
    // The renderer's offset is that of the first material in the list.
    EXPECT_EQ(r->textureOffset(), (Vector2{0.5f, 0}));
    EXPECT_EQ(r->materials[1].color, (Color{0, 1, 0, 1}));
    // Three different mistakes raise the same error type: a refused texture name, a misspelt key
    // and a text where a number belongs.
    EXPECT_THROW(set("material", Json::parse(R"({"texture": "marble"})")), FieldError);
    EXPECT_THROW(set("material", Json::parse(R"({"colour": [1, 0, 0]})")), FieldError);
    EXPECT_THROW(set("floats", Json::parse(R"({"_Glossiness": "shiny"})")), FieldError);
    ASSERT_TRUE(set("floats", Json::parse(R"({"_Glossiness": 0.8})")));
    EXPECT_FLOAT_EQ(r->getFloat("_Glossiness"), 0.8f);
    // The main material always exists, even after an empty list.
    r->setMaterials({});
    EXPECT_EQ(r->materials.size(), 1u);
}

TEST_F(RenderTest, ImageEffectPassesCopyWithoutAKnownShader) {
    auto* cam = camera({0, 0, 0});
    auto* fx = cam->gameObject().addComponent<ImageEffect>();
    ImagePass copy({1280, 720, 0}, {1280, 720, 1});
    fx->onRenderImage(copy);
    // The pass records its steps, so the choice of copy or material can be read from it. With no
    // shader set the image is still passed on, as a plain copy.
    ASSERT_EQ(copy.steps().size(), 1u);
    EXPECT_FALSE(copy.steps()[0].throughMaterial);

    fx->material.shader = "ClayShader/Clay";
    fx->material.setFloat("_DotSize", 2);
    ImagePass clay({1280, 720, 0}, {1280, 720, 1});
    fx->onRenderImage(clay);
    ASSERT_EQ(clay.steps().size(), 1u);
    EXPECT_TRUE(clay.steps()[0].throughMaterial);
    EXPECT_FLOAT_EQ(clay.steps()[0].material.getFloat("_DotSize"), 2);

    fx->material.shader = "NoSuch/Shader";
    ImagePass unknown({1280, 720, 0}, {1280, 720, 1});
    fx->onRenderImage(unknown);
    // An unknown shader name falls back to the copy, even though the material still carries its
    // _DotSize.
    EXPECT_FALSE(unknown.steps()[0].throughMaterial);

    EXPECT_EQ(ImageEffect::effectsOn(*cam).size(), 1u);
    fx->setEnabled(false);
    EXPECT_TRUE(ImageEffect::effectsOn(*cam).empty());
}

TEST_F(RenderTest, WaterLevelComesFromTheFirstActiveWater) {
    // With no water in the world, the caller's second argument comes back.
    EXPECT_FLOAT_EQ(Water::levelAt(w, -3), -3);
    auto* a = w.createObject("SeaA");
    a->transform().setPosition({0, 2, 0});
    auto* wa = a->addComponent<Water>();
    wa->level = 0.5f;
    // `level` is added to the object's height: 2 + 0.5 = 2.5.
    EXPECT_FLOAT_EQ(Water::levelAt(w), 2.5f);
    // Waves stay within their amplitude around the still level.
    for (float t : {0.0f, 1.3f, 7.7f}) {
        float h = wa->waveHeight(3, -4, t);
        EXPECT_LE(std::fabs(h - 2.5f), wa->waveAmplitude + 1e-4f);
    }
    a->setActive(false);
    EXPECT_FLOAT_EQ(Water::levelAt(w, 1), 1);
}

TEST_F(RenderTest, SunIsTheFirstEnabledDirectionalLight) {
    auto* p = w.createObject("Lamp")->addComponent<Light>();
    p->type = LightType::Point;
    EXPECT_EQ(Light::sun(w), nullptr);
    auto* s = w.createObject("Sun")->addComponent<Light>();
    // The type was never set on this light, so a new Light is directional by default.
    EXPECT_EQ(Light::sun(w), s);
    s->setEnabled(false);
    EXPECT_EQ(Light::sun(w), nullptr);
    // The disabled sun is not counted; the lamp remains.
    EXPECT_EQ(Light::allLights(w).size(), 1u);
}

}  // namespace
