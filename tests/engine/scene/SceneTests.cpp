/*
 * Scene files are written as JSON into a temporary folder, then loaded into a World or just
 * validated, and the outcome is compared with the live objects or with the reported errors. The
 * two small components give the scenes something to fill in: one takes fields and references from
 * JSON, the other stays alive across scene changes and records the load callbacks. The fixture
 * registers them and creates the folders before a test body runs, and a file has to be written
 * before the loader call that reads it. The nesting counter is tested directly on strings, without
 * files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/SceneLoader.h"
#include "engine/services/DataFile.h"
#include "support/Probe.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Has one field for each kind of value the scenes here set: an object reference, a component
// reference, a list of references, a number and a vector.
struct Linker : Behaviour {
    ENGINE_TYPE(Linker, Behaviour, "Linker")
    Ref<GameObject> target;
    Ref<Probe> probe;
    std::vector<Ref<GameObject>> many;
    float speed = 0;
    Vector3 offset;
    // The quoted names are the keys scene files use, and they also end the error pointers, as in
    // "/objects/0/components/1/speed". Renaming one means changing the JSON and the expected
    // pointers in the tests below.
    static void bind(TypeBuilder<Linker>& t) {
        t.field("target", &Linker::target);
        t.field("probe", &Linker::probe);
        t.field("many", &Linker::many);
        t.field("speed", &Linker::speed);
        t.field("offset", &Linker::offset);
    }
};

struct Survivor : Behaviour {
    ENGINE_TYPE(Survivor, Behaviour, "Survivor")
    int loads = 0;
    // Starts at -1 because 0 is a real scene index, so a callback that never came can't be
    // mistaken for a load of the first scene.
    int lastIndex = -1;
    // Must happen before the first scene change, or the object goes away with its scene and a
    // pointer a test holds to this component dangles.
    void awake() override { world().dontDestroyOnLoad(gameObject()); }
    void onSceneLoaded(int i) override {
        ++loads;
        lastIndex = i;
    }
};

struct SceneFixture : ::testing::Test {
    fs::path dir;
    // Runs before each test of the fixture, so one process can add the same types several times
    // and the registry has to accept that.
    void SetUp() override {
        registerProbe();
        TypeRegistry::instance().add<Linker>();
        TypeRegistry::instance().add<Survivor>();
        // The test name in the path keeps the tests of this fixture out of each other's files.
        dir = fs::temp_directory_path() / ("tw-scene-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left under the same name.
        fs::remove_all(dir);
        // An ofstream doesn't create missing folders, and write() doesn't check whether the file
        // opened, so a test that needs another folder must create it first.
        fs::create_directories(dir / "scenes" / "levels");
        fs::create_directories(dir / "prefabs");
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const fs::path& rel, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the loader can read the whole text straight afterwards.
        std::ofstream(dir / rel) << text;
    }
    // The pointer has to match exactly but the words may be any part of the message. An empty
    // pointer stands for an error about the file as a whole.
    static bool hasError(const std::vector<SceneError>& errs, const std::string& pointer, const std::string& words) {
        for (auto& e : errs)
            if (e.pointer == pointer && e.message.find(words) != std::string::npos) return true;
        return false;
    }
    static std::string all(const std::vector<SceneError>& errs) {
        std::string s;
        for (auto& e : errs) s += e.text() + "\n";
        return s;
    }
};

TEST_F(SceneFixture, LoadsObjectsComponentsAndReferences) {
    // Root's Linker refers to Child and Other, which both come later in the file, so references
    // can't be resolved until the objects they name have been created.
    write("scenes/a.json", R"({ "objects": [
      { "name": "Root", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [
          { "type": "Linker", "target": "@Root/Child", "probe": "@Other", "speed": 2.5,
            "many": ["@Other", "@Root/Child", null], "offset": [0, 1, 0] } ],
        "children": [ { "name": "Child", "tag": "MissionCollider", "active": false } ] },
      { "name": "Other", "components": [ { "type": "Probe", "id": "x" } ] } ] })");
    World w;
    SceneLoader loader(dir);
    std::vector<SceneError> errors;
    ASSERT_TRUE(loader.load(w, dir / "scenes/a.json", errors)) << all(errors);
    GameObject* root = w.find("Root");
    ASSERT_NE(root, nullptr);
    auto* l = root->getComponent<Linker>();
    ASSERT_NE(l, nullptr);
    // Looked up by path because Child is inactive: find() skips it, as checked below, while
    // findByPath() still returns it.
    EXPECT_EQ(l->target.get(), w.findByPath("Root/Child"));
    EXPECT_EQ(l->probe->id, "x");
    EXPECT_FLOAT_EQ(l->speed, 2.5f);
    ASSERT_EQ(l->many.size(), 3u);
    // A null in the list keeps its place as an empty reference, which is why the size is 3 and not
    // 2.
    EXPECT_FALSE(l->many[2]);
    EXPECT_NEAR(root->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(w.find("Child"), nullptr);  // inactive in the file
    EXPECT_EQ(w.findByPath("Root/Child")->tag(), "MissionCollider");
}

TEST_F(SceneFixture, EveryProblemIsReportedWithItsFileAndPointer) {
    write("scenes/bad.json", R"({ "objects": [
      { "name": "A", "components": [
          { "type": "NoSuchType" },
          { "type": "Linker", "spede": 1, "speed": "fast", "target": "@Nowhere", "probe": "@A" } ] },
      { "name": "B", "colour": 3 } ] })");
    SceneLoader loader(dir);
    // Validation has to carry on after a problem, since six separate mistakes are expected from
    // one call. "@Nowhere" and "@A" fail differently: the first names no object, the second an
    // object that lacks the component the field needs.
    auto errors = loader.validate(dir / "scenes/bad.json");
    EXPECT_TRUE(hasError(errors, "/objects/0/components/0/type", "unknown component type \"NoSuchType\"")) << all(errors);
    EXPECT_TRUE(hasError(errors, "/objects/0/components/1/spede", "unknown field")) << all(errors);
    EXPECT_TRUE(hasError(errors, "/objects/0/components/1/speed", "expected a number")) << all(errors);
    EXPECT_TRUE(hasError(errors, "/objects/0/components/1/target", "no object at \"Nowhere\"")) << all(errors);
    EXPECT_TRUE(hasError(errors, "/objects/0/components/1/probe", "has no Probe")) << all(errors);
    EXPECT_TRUE(hasError(errors, "/objects/1/colour", "unknown key")) << all(errors);
    for (auto& e : errors) EXPECT_NE(e.file.find("bad.json"), std::string::npos);
    write("scenes/broken.json", "{ \"objects\": [ ");
    // Text that doesn't parse leaves no tree to check, so there is exactly one error.
    auto parse = loader.validate(dir / "scenes/broken.json");
    ASSERT_EQ(parse.size(), 1u);
    EXPECT_NE(parse[0].message.find("not valid JSON"), std::string::npos);
}

TEST_F(SceneFixture, PrefabsWithOverridesAndIncludes) {
    write("prefabs/Buoy.json", R"({ "name": "Buoy", "components": [ { "type": "Probe", "id": "buoy" } ],
      "children": [ { "name": "Light", "components": [ { "type": "Linker", "target": "@./..", "speed": 1 } ] } ] })");
    // An override key is the path below the prefab's root, a colon and the component type:
    // ":Probe" is on the root itself, "Light:Linker" on its child. The target "@./Buoy1/Light" is
    // expected to start from Level1.
    write("scenes/levels/L1.json", R"({ "name": "Level1", "children": [
      { "prefab": "Buoy", "name": "Buoy1", "position": [5, 0, 0],
        "overrides": { ":Probe": { "id": "first" }, "Light:Linker": { "speed": 9, "target": "@./Buoy1/Light" } } },
      { "prefab": "Buoy", "name": "Buoy2" } ] })");
    write("scenes/main.json", R"({ "objects": [ { "include": "levels/L1.json" } ] })");
    World w;
    SceneLoader loader(dir);
    std::vector<SceneError> errors;
    loader.load(w, dir / "scenes/main.json", errors);
    // "@./.." is not a valid path; everything else must have loaded.
    ASSERT_EQ(errors.size(), 2u) << all(errors);
    // There are two errors because the prefab's own target is tried for both buoys, even for
    // Buoy1, whose override then supplies one that resolves. The pointer is counted from the root
    // of the prefab file, not from the scene.
    EXPECT_TRUE(hasError(errors, "/children/0/components/0/target", "no object")) << all(errors);
    GameObject* b1 = w.findByPath("Level1/Buoy1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->getComponent<Probe>()->id, "first");
    EXPECT_EQ(w.findByPath("Level1/Buoy2")->getComponent<Probe>()->id, "buoy");
    auto* l = w.findByPath("Level1/Buoy1/Light")->getComponent<Linker>();
    EXPECT_FLOAT_EQ(l->speed, 9);
    EXPECT_EQ(l->target.get(), w.findByPath("Level1/Buoy1/Light"));
    EXPECT_NEAR(b1->transform().localPosition().x, 5, 1e-6);
}

TEST_F(SceneFixture, IncludesAndPrefabsCannotLeaveTheirFolder) {
    // A file outside both folders that the names below try to reach.
    write("outside.json", R"({ "name": "Secret" })");
    write("prefabs/Ok.json", R"({ "name": "Ok" })");
    struct Case {
        std::string node;
        std::string pointer;
        std::string error;  // empty: allowed
    } cases[] = {
        {R"({ "include": "../outside.json" })", "/objects/0/include",
         "an include must name a file inside the including file's folder: a relative path without \"..\""},
        {R"({ "include": "levels/../../outside.json" })", "/objects/0/include", "inside the including file's folder"},
        {R"({ "include": "/etc/passwd" })", "/objects/0/include", "inside the including file's folder"},
        {R"({ "prefab": "../outside" })", "/objects/0/prefab",
         "a prefab is named by its path inside the prefabs folder: relative, without \"..\""},
        {R"({ "prefab": "../../../../../../etc/hostname" })", "/objects/0/prefab", "inside the prefabs folder"},
        {"{ \"prefab\": \"" + (dir / "outside").string() + "\" }", "/objects/0/prefab", "inside the prefabs folder"},
        {R"({ "prefab": "Ok\u0000/../../outside" })", "/objects/0/prefab", "inside the prefabs folder"},
        {R"({ "prefab": "Ok" })", "", ""},
    };
    SceneLoader loader(dir);
    for (auto& c : cases) {
        SCOPED_TRACE(c.node);
        write("scenes/escape.json", "{ \"objects\": [ " + c.node + " ] }");
        auto errors = loader.validate(dir / "scenes/escape.json");
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << all(errors);
            continue;
        }
        // Exactly one error: a refused name must not lead to further complaints about the file
        // behind it.
        ASSERT_EQ(errors.size(), 1u) << all(errors);
        EXPECT_TRUE(hasError(errors, c.pointer, c.error)) << all(errors);
        // "Secret" is the object name inside outside.json, so finding it here would mean the
        // refused file's content had reached a message.
        EXPECT_EQ(all(errors).find("Secret"), std::string::npos);
    }
}

TEST_F(SceneFixture, NumbersOutOfRangeAndWrongTypesAreErrorsAtTheirPointer) {
    // The integers are chosen to look harmless if cut to 32 bits: 4294967296 is 2^32 and would
    // become layer 0, and 4294967311 would become 15. 1e39 fits a double but exceeds the largest
    // float, about 3.4e38.
    write("scenes/numbers.json", R"({ "objects": [
      { "name": "A", "layer": 4294967296, "position": [1e39, 0, 0], "components": [
          { "type": "Linker", "speed": -1e39, "offset": [0, "up", 0] },
          { "type": "Probe", "calls": 4294967311 } ] },
      { "name": "B", "components": [ { "type": "Probe", "calls": 1e10 }, { "type": "Probe", "calls": 2.5 } ] } ] })");
    SceneLoader loader(dir);
    auto errors = loader.validate(dir / "scenes/numbers.json");
    EXPECT_EQ(errors.size(), 7u) << all(errors);
    EXPECT_TRUE(hasError(errors, "/objects/0/layer", "expected a 32-bit integer")) << all(errors);
    // For vectors the pointer stops at the field and doesn't go on to the element, here and for
    // "offset" below.
    EXPECT_TRUE(hasError(errors, "/objects/0/position", "out of the range of a float")) << all(errors);
    EXPECT_TRUE(hasError(errors, "/objects/0/components/0/speed", "out of the range of a float")) << all(errors);
    EXPECT_TRUE(hasError(errors, "/objects/0/components/0/offset", "expected a number, got a string")) << all(errors);
    EXPECT_TRUE(hasError(errors, "/objects/0/components/1/calls", "the integer 4294967311 is out of range")) << all(errors);
    EXPECT_TRUE(hasError(errors, "/objects/1/components/0/calls", "out of range")) << all(errors);
    EXPECT_TRUE(hasError(errors, "/objects/1/components/1/calls", "expected an integer")) << all(errors);

    // Beyond even a double: the parser refuses the file; where, is said, and nothing escapes.
    write("scenes/huge.json", "{ \"objects\": [\n  { \"name\": \"A\", \"position\": [1e400, 0, 0] } ] }");
    std::vector<SceneError> huge;
    EXPECT_NO_THROW(huge = loader.validate(dir / "scenes/huge.json"));
    ASSERT_EQ(huge.size(), 1u);
    // Column 31 of the second line is the first character of 1e400, counting from 1.
    EXPECT_NE(huge[0].text().find("huge.json:/: not valid JSON: line 2, column 31"), std::string::npos) << huge[0].text();
    World w;
    std::vector<SceneError> loadErrors;
    EXPECT_NO_THROW(EXPECT_FALSE(loader.load(w, dir / "scenes/huge.json", loadErrors)));
    EXPECT_EQ(loadErrors.size(), 1u);
}

// Deep documents: as a scene, as an included file and as a prefab, nested far past the stack's
// reach, and one just inside the JSON limit whose objects pass the loader's own limit.
TEST_F(SceneFixture, DeeplyNestedFilesAreRefusedWithoutOverflowingTheStack) {
    // Builds the text with loops, so making it needs no recursion itself. With 90000 levels of the
    // five-character opening, a one-character closing and "1" inside, the result is 540001
    // characters.
    auto nested = [](int levels, const std::string& open, const std::string& close, const std::string& inner) {
        std::string s;
        s.reserve(static_cast<std::size_t>(levels) * (open.size() + close.size()) + inner.size());
        for (int i = 0; i < levels; ++i) s += open;
        s += inner;
        for (int i = 0; i < levels; ++i) s += close;
        return s;
    };
    write("scenes/arrays.json", "{\"objects\": " + nested(90000, "[", "]", "") + "}");
    write("prefabs/deep.json", nested(90000, "{\"a\":", "}", "1"));
    write("scenes/levels/deep.json", nested(90000, "{\"a\":", "}", "1"));
    // This file is shallow itself. The depth is in the prefab and the include, so the limit has to
    // be applied to those files as well as to the scene named in the call.
    write("scenes/uses.json",
          R"({"objects": [{"name": "A", "children": [{"prefab": "deep"}, {"include": "levels/deep.json"}]}]})");
    // 300 objects each the child of the one before: fine JSON, too deep for the loader.
    write("scenes/children.json",
          "{\"objects\": [" + nested(300, "{\"name\": \"N\", \"children\": [", "]}", "") + "]}");
    SceneLoader loader(dir);
    for (const char* f : {"scenes/arrays.json", "scenes/uses.json"}) {
        std::vector<SceneError> errors;
        // A stack overflow would end the whole test process here instead of showing up as a failed
        // expectation.
        EXPECT_NO_FATAL_FAILURE(errors = loader.validate(dir / f));
        EXPECT_NE(all(errors).find("nest more than 1024 levels deep"), std::string::npos) << f << ":\n" << all(errors);
        World w;
        std::vector<SceneError> loadErrors;
        EXPECT_FALSE(loader.load(w, dir / f, loadErrors)) << f;
    }
    EXPECT_NE(all(loader.validate(dir / "scenes/uses.json")).find("prefabs/deep.json"), std::string::npos);
    // Each object adds two JSON levels, its brace and its children array, so 300 objects plus the
    // outer two make 602. That is under the 1024 limit for JSON, which leaves the limit of 256
    // objects to refuse it.
    auto children = loader.validate(dir / "scenes/children.json");
    EXPECT_NE(all(children).find("objects nest more than 256 levels deep"), std::string::npos) << all(children);
}

TEST(JsonNesting, CountsArraysAndObjectsOutsideStrings) {
    struct Case {
        const char* text;
        int limit;
        std::size_t beyond;
    };
    // The result is the offset of the first bracket that goes past the limit, or npos. In the
    // fifth text, [2] has closed again before offset 9 opens the second level, so the bracket
    // before the 4, at offset 13, is the first to reach level three. An escaped quote doesn't end
    // a string, so the brackets after it still don't count.
    const Case cases[] = {
        {"[[1]]", 2, std::string_view::npos},
        {"[[1]]", 1, 1},
        {R"({"a": "[[[[", "b": [{}]})", 3, std::string_view::npos},
        {R"({"a": "\"[[", "b": [{}]})", 3, std::string_view::npos},
        {R"([1, [2], [3, [4]]])", 2, 13},
        {"", 0, std::string_view::npos},
    };
    for (const Case& c : cases) EXPECT_EQ(jsonNestingBeyond(c.text, c.limit), c.beyond) << c.text << " / " << c.limit;
}

TEST_F(SceneFixture, AFifoIsNotReadAsAScene) {
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. A loader that simply opened the path would hang the test, not fail it.
    ASSERT_EQ(::mkfifo((dir / "scenes/pipe.json").c_str(), 0644), 0);
    SceneLoader loader(dir);
    auto errors = loader.validate(dir / "scenes/pipe.json");
    EXPECT_TRUE(hasError(errors, "", "not a regular file")) << all(errors);
}

TEST_F(SceneFixture, SceneLoadsAtTheEndOfTheFrameAndSurvivorsStay) {
    write("scenes/build.json", R"({ "scenes": [ { "name": "First", "file": "first.json" },
                                                { "name": "Second", "file": "second.json" } ] })");
    write("scenes/first.json", R"({ "objects": [ { "name": "Keeper", "components": [ { "type": "Survivor" } ] },
                                                 { "name": "OnlyFirst" } ] })");
    write("scenes/second.json", R"({ "objects": [ { "name": "OnlySecond" } ] })");
    std::string err;
    BuildList list = BuildList::read(dir, err);
    ASSERT_TRUE(err.empty()) << err;
    World w;
    // Connects the list to the world, so it must come before the loads by index below. An index is
    // the scene's position in build.json.
    installScenes(w, dir, list);
    ASSERT_TRUE(w.loadSceneNow(0));
    EXPECT_EQ(w.activeSceneName(), "First");
    auto* keeper = w.find("Keeper")->getComponent<Survivor>();
    w.loadScene(1);
    EXPECT_NE(w.find("OnlyFirst"), nullptr);  // nothing changes until the frame ends
    w.frame(kDt);
    EXPECT_EQ(w.find("OnlyFirst"), nullptr);
    EXPECT_NE(w.find("OnlySecond"), nullptr);
    EXPECT_EQ(w.activeSceneIndex(), 1);
    ASSERT_NE(w.find("Keeper"), nullptr);
    EXPECT_EQ(keeper->lastIndex, 1);
    // Two, because the callback also comes for the scene that created the object: once for index 0
    // and once for index 1.
    EXPECT_EQ(keeper->loads, 2);
    // A background load reports progress before it activates.
    auto op = w.loadSceneAsync(0);
    w.frame(kDt);
    EXPECT_GT(op->progress, 0.0f);
    EXPECT_FALSE(op->done);
    // Bounded so that a load that never finishes fails the next check instead of looping forever.
    // Sixty frames of kDt are one second of game time.
    for (int i = 0; i < 60 && !op->done; ++i) w.frame(kDt);
    EXPECT_TRUE(op->done);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(w.activeSceneIndex(), 0);
}

TEST_F(SceneFixture, BuildListErrorsAreClear) {
    write("scenes/build.json", R"({ "scenes": [ { "name": "X" } ] })");
    std::string err;
    // The problem comes back through err, so the returned list is ignored. The entry has a name
    // but no file.
    BuildList::read(dir, err);
    EXPECT_NE(err.find("needs a \"name\" and a \"file\""), std::string::npos);
}

}  // namespace
