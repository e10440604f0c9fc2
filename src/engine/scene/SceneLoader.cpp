/*
 * Turns JSON scene and prefab files into objects in a World, recording problems as file, JSON
 * pointer and message so that one bad node or field need not hide the rest. Builder works in two
 * passes: buildNode walks the tree, creates objects and components and queues their field values,
 * then applyFields sets the queue once the objects that references may name exist. Prefab and
 * include nodes load another file and go through the same recursion. Callers run both passes
 * between beginConstruction and endConstruction and only then activate the roots; validate stops
 * short of that, in a scratch world. BuildList and installScenes connect the loader to scene
 * indices.
 */
#include "engine/scene/SceneLoader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/JsonError.h"
#include "engine/core/Log.h"
#include "engine/services/DataFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Escapes a key for use as one JSON Pointer segment: "a/b~c" becomes "a~1b~0c". Working on single
// characters keeps the '~' written for a slash from being escaped a second time.
std::string escapePointer(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Where in the text the first number lies that no double can hold (nlohmann reports only
// the number): "line L, column C".
std::string hugeNumberPlace(const std::string& text) {
    bool inString = false;
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line, lineStart = i + 1;
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && !(c >= '0' && c <= '9')) continue;
        std::size_t j = i;
        while (j < text.size() && (std::strchr("+-.eE", text[j]) || (text[j] >= '0' && text[j] <= '9'))) ++j;
        std::string token = text.substr(i, j - i);
        // strtod returns infinity for a value too large for a double, while one too small comes
        // back finite and is passed over.
        if (!std::isfinite(std::strtod(token.c_str(), nullptr)))
            return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
        // Continues after the whole token; otherwise its tail, such as the 999 of 1e999, would be
        // tested as a number of its own.
        i = j - 1;
    }
    return "";
}

// Objects may nest kMaxNesting levels (each an object and its "children" list), with room for
// the values of their fields.
constexpr int kMaxJsonNesting = 1024;

// Reads and parses a whole file. Each failure adds exactly one error and leaves `out` as it was,
// since the assignment happens only after a successful parse; loadRootOf and BuildList::read build
// their own messages from that error.
bool readJson(const fs::path& file, Json& out, std::vector<SceneError>& errors) {
    std::error_code ec;
    auto type = fs::status(file, ec).type();
    if (ec || type == fs::file_type::not_found) {
        errors.push_back({file.string(), "", "cannot open the file"});
        return false;
    }
    // A FIFO or a device would block or never end.
    if (type != fs::file_type::regular) {
        errors.push_back({file.string(), "", "not a regular file"});
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file.string(), "", "cannot open the file"});
        return false;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Copies, walks and the destruction of a document recurse once a level: a file nested tens of
    // thousands of levels deep would overflow the stack before the loader's own depth check.
    if (std::size_t at = jsonNestingBeyond(text, kMaxJsonNesting); at != std::string::npos) {
        errors.push_back({file.string(), "",
                          "not valid JSON: arrays and objects nest more than " + std::to_string(kMaxJsonNesting) +
                              " levels deep (at byte " + std::to_string(at) + ")"});
        return false;
    }
    try {
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        std::string what = jsonErrorText(e.what());
        if (e.id == 406) {  // a number beyond a double: say where, as a parse error does
            std::string place = hugeNumberPlace(text);
            // If the scan finds no such number, the parser's message is kept without a place.
            if (!place.empty()) what = place + ": " + what;
        }
        errors.push_back({file.string(), "", "not valid JSON: " + what});
        return false;
    }
    return true;
}

// Prefab names and include paths stay inside their folder: relative, without "..", and
// without control characters (a NUL would cut the name short).
bool insideFolder(const std::string& rel) {
    if (rel.empty() || fs::path(rel).is_absolute()) return false;
    // The unsigned type matters: bytes from 0x80 up, as in UTF-8 names, would be negative in a
    // signed char and fail the test against the space.
    for (unsigned char c : rel)
        if (c < ' ' || c == 0x7f) return false;
    // Compares whole path parts, so "ships/../tug" is refused while a name such as "a..b" passes.
    for (const auto& part : fs::path(rel))
        if (part == "..") return false;
    return true;
}

// Field values waiting for applyFields. The JSON is a copy because a prefab's document is gone
// once its node has been built; `component` is not owned and has to stay alive until the queue is
// applied. `file` and `pointer` place a later error where the values were written.
struct PendingFields {
    Component* component;
    Json fields;
    std::string file;
    std::string pointer;
    GameObject* fileRoot;  // root of the file instance, for "@./" references
};

// Serves one construction run: call buildNode for the roots, then applyFields once. It keeps
// references to the world and the error list, so both must outlive it.
class Builder : public RefResolver {
public:
    Builder(World& w, const fs::path& assets, std::vector<SceneError>& errors) : world_(w), assets_(assets), errors_(errors) {}

    // Builds one node and its children; whatever goes wrong inside is an error at that node.
    GameObject* buildNode(const Json& node, const fs::path& file, const std::string& ptr, Transform* parent,
                          GameObject* fileRoot, int depth);
    void applyFields();

    // Called back while applyFields sets a field. It depends on currentRoot_ being the root of the
    // file in which that field was written, which is what "@./" is measured from.
    Object* resolve(std::string_view ref, const TypeInfo* wanted, std::string& error) override {
        return world_.resolveReference(ref, wanted, currentRoot_, error);
    }

private:
    void err(const fs::path& file, const std::string& ptr, std::string msg) {
        errors_.push_back({file.string(), ptr, std::move(msg)});
    }
    GameObject* buildNodeUnchecked(const Json& node, const fs::path& file, const std::string& ptr, Transform* parent,
                                   GameObject* fileRoot, int depth);
    void applyTransformKeys(const Json& node, GameObject& go, const fs::path& file, const std::string& ptr);
    void addComponents(const Json& node, GameObject& go, const fs::path& file, const std::string& ptr, GameObject* root);
    bool loadRootOf(const fs::path& path, Json& root, const fs::path& file, const std::string& ptr);

    World& world_;
    fs::path assets_;
    std::vector<SceneError>& errors_;
    std::vector<PendingFields> pending_;
    // Set for each queued entry during applyFields and null outside it.
    GameObject* currentRoot_ = nullptr;
    // Number of buildNode calls now active, across prefab and include files as well as children.
    int nesting_ = 0;
};

// Deeper trees than this are not scenes anyone made, and recursing on would risk the stack.
constexpr int kMaxNesting = 256;

// Keys of plain and of instance nodes together. "overrides" therefore passes this check on a plain
// node and is reported separately at the end of buildNodeUnchecked, while "comment" is accepted
// and ignored.
const std::set<std::string> kNodeKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                         "components", "children", "prefab", "include", "overrides", "comment"};

// Applies only the keys that are present. That lets it run a second time on a prefab instance: the
// prefab's own node sets its values first, then the instance node replaces just those it names. A
// bad value is reported and the old one stays.
void Builder::applyTransformKeys(const Json& node, GameObject& go, const fs::path& file, const std::string& ptr) {
    // No resolver is needed here, as plain vectors hold no references to other objects.
    FieldContext ctx{nullptr};
    auto vec = [&](const char* key, auto setter) {
        // The check must come before node[key], because operator[] on a const Json requires the
        // key to exist.
        if (!node.contains(key)) return;
        try {
            Vector3 v;
            FieldCodec<Vector3>::fromJson(v, node[key], ctx);
            setter(v);
        } catch (const FieldError& e) {
            err(file, ptr + "/" + key, e.what());
        }
    };
    vec("position", [&](const Vector3& v) { go.transform().setLocalPosition(v); });
    vec("rotation", [&](const Vector3& v) { go.transform().setLocalEulerAngles(v); });
    vec("scale", [&](const Vector3& v) { go.transform().setLocalScale(v); });
    if (node.contains("name")) {
        if (node["name"].is_string()) go.setName(node["name"].get<std::string>());
        else err(file, ptr + "/name", "expected a string");
    }
    if (node.contains("tag")) {
        if (node["tag"].is_string()) go.setTag(node["tag"].get<std::string>());
        else err(file, ptr + "/tag", "expected a string");
    }
    if (node.contains("layer")) {
        const Json& l = node["layer"];
        // Unsigned values are tested on their own because converting a huge one to int64 would
        // wrap: 18446744073709551615 would turn into -1 and pass the range test. A number written
        // with a fraction, such as 3.0, is not an integer here and is refused.
        if (l.is_number_unsigned() ? l.get<std::uint64_t>() <= INT32_MAX
                                   : l.is_number_integer() && l.get<std::int64_t>() >= INT32_MIN && l.get<std::int64_t>() <= INT32_MAX)
            go.setLayer(l.get<int>());
        else err(file, ptr + "/layer", "expected a 32-bit integer");
    }
    if (node.contains("active")) {
        if (node["active"].is_boolean()) go.setActive(node["active"].get<bool>());
        else err(file, ptr + "/active", "expected true or false");
    }
}

// Fetches the one root node of a prefab or included file, either bare or wrapped in an "objects"
// list of length one. `root` changes only on success.
bool Builder::loadRootOf(const fs::path& path, Json& root, const fs::path& file, const std::string& ptr) {
    std::vector<SceneError> local;
    Json doc;
    if (!readJson(path, doc, local)) {
        // A file that cannot be read is reported at the node that asked for it, whereas a wrong
        // layout, below, is reported in the file itself.
        for (auto& e : local) err(file, ptr, "cannot use \"" + path.string() + "\": " + e.message);
        return false;
    }
    if (doc.is_object() && doc.contains("objects")) {
        if (!doc["objects"].is_array() || doc["objects"].size() != 1) {
            err(path, "/objects", "a prefab or included file holds exactly one root object");
            return false;
        }
        root = std::move(doc["objects"][0]);
        return true;
    }
    if (!doc.is_object()) {
        err(path, "", "expected an object node");
        return false;
    }
    root = std::move(doc);
    return true;
}

// Creates the components now but only queues their fields, since a value may refer to an object
// that comes later in the file. A bad entry is skipped and the others still load. `root` is the
// object that "@./" references in these fields start from.
void Builder::addComponents(const Json& node, GameObject& go, const fs::path& file, const std::string& ptr,
                            GameObject* root) {
    if (!node.contains("components")) return;
    const Json& comps = node["components"];
    if (!comps.is_array()) {
        err(file, ptr + "/components", "expected a list");
        return;
    }
    for (std::size_t i = 0; i < comps.size(); ++i) {
        std::string cp = ptr + "/components/" + std::to_string(i);
        const Json& cj = comps[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            err(file, cp, "a component needs a \"type\"");
            continue;
        }
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* t = TypeRegistry::instance().find(typeName);
        if (!t || !t->isObject || typeName == "GameObject") {
            err(file, cp + "/type", "unknown component type \"" + typeName + "\"");
            continue;
        }
        Component* c = nullptr;
        // An object already has its Transform, so an entry of this type only queues fields for the
        // existing one.
        if (typeName == "Transform") {
            c = &go.transform();
        } else if (!t->create) {
            err(file, cp + "/type", "\"" + typeName + "\" cannot be placed on an object");
            continue;
        } else {
            c = go.addComponent(*t);
        }
        Json fields = cj;
        // "type" picked the component and is not one of its fields; left in, applyFields would
        // look it up as a field.
        fields.erase("type");
        pending_.push_back({c, fields, file.string(), cp, root});
    }
}

GameObject* Builder::buildNode(const Json& node, const fs::path& file, const std::string& ptr, Transform* parent,
                               GameObject* fileRoot, int depth) {
    // A child takes one level, and a prefab or include takes two: one for the instance node and
    // one for the root of its file. Calls entered with nesting_ from 0 to 255 go ahead, and the
    // next one down is refused.
    if (nesting_ >= kMaxNesting) {
        err(file, ptr, "objects nest more than " + std::to_string(kMaxNesting) + " levels deep");
        return nullptr;
    }
    // Lowers the count on return and on exceptions alike, so that one failed node does not use up
    // levels for its siblings.
    struct Nest {
        int& n;
        explicit Nest(int& v) : n(v) { ++n; }
        ~Nest() { --n; }
    } nest(nesting_);
    try {
        return buildNodeUnchecked(node, file, ptr, parent, fileRoot, depth);
    } catch (const std::exception& e) {
        err(file, ptr, "cannot read this object: " + jsonErrorText(e.what()));
        return nullptr;
    }
}

// Returns null when the node itself could not be built. A non-null result can still have errors
// recorded for its keys, components or children, since a failed child is reported and its siblings
// go on.
GameObject* Builder::buildNodeUnchecked(const Json& node, const fs::path& file, const std::string& ptr,
                                        Transform* parent, GameObject* fileRoot, int depth) {
    // `depth` counts file hops only; children pass it on unchanged. A prefab whose root names
    // itself is entered at depths 0 to 64 and stopped at 65, and the null then travels back
    // through each hop, so nothing is created.
    if (depth > 64) {
        err(file, ptr, "prefabs or includes nest too deeply (a cycle?)");
        return nullptr;
    }
    if (!node.is_object()) {
        err(file, ptr, "expected an object node");
        return nullptr;
    }
    // An unknown key is reported without giving up the node, so that a misspelt key does not hide
    // errors further down.
    for (auto& [k, v] : node.items())
        if (!kNodeKeys.count(k)) err(file, ptr + "/" + escapePointer(k), "unknown key \"" + k + "\"");

    GameObject* go = nullptr;
    if (node.contains("prefab") || node.contains("include")) {
        fs::path src;
        // "prefab" is tested first and wins if a node has both keys.
        if (node.contains("prefab")) {
            if (!node["prefab"].is_string()) {
                err(file, ptr + "/prefab", "expected a prefab name");
                return nullptr;
            }
            std::string name = node["prefab"].get<std::string>();
            if (!insideFolder(name)) {
                err(file, ptr + "/prefab",
                    "a prefab is named by its path inside the prefabs folder: relative, without \"..\", got \"" + name + "\"");
                return nullptr;
            }
            // The name has no extension: "ships/tug" leads to prefabs/ships/tug.json under the
            // assets folder.
            src = assets_ / "prefabs" / (name + ".json");
        } else {
            if (!node["include"].is_string()) {
                err(file, ptr + "/include", "expected a file path");
                return nullptr;
            }
            std::string rel = node["include"].get<std::string>();
            if (!insideFolder(rel)) {
                err(file, ptr + "/include",
                    "an include must name a file inside the including file's folder: a relative path without \"..\", got \"" +
                        rel + "\"");
                return nullptr;
            }
            // Relative to the file holding this node, not to the scene that started the load, and
            // with the extension written out by the includer.
            src = file.parent_path() / rel;
        }
        Json root;
        if (!loadRootOf(src, root, file, ptr)) return nullptr;
        // The new file gets its own pointer base and a null fileRoot, so its root becomes the
        // start for its "@./" references. The parent is handed through, which puts the instance
        // directly where the node stands.
        go = buildNode(root, src, "", parent, nullptr, depth + 1);
        if (!go) return nullptr;
        applyTransformKeys(node, *go, file, ptr);
        // Extra components on an instance.
        addComponents(node, *go, file, ptr, fileRoot ? fileRoot : go);
        if (node.contains("children")) {
            const Json& ch = node["children"];
            if (!ch.is_array()) err(file, ptr + "/children", "expected a list");
            else
                for (std::size_t i = 0; i < ch.size(); ++i)
                    buildNode(ch[i], file, ptr + "/children/" + std::to_string(i), &go->transform(),
                              fileRoot ? fileRoot : go, depth);
        }
        // Overrides are handled after the added children, so their paths are looked up in the
        // finished instance. Being queued after the prefab's own fields, they win: if the prefab
        // sets mesh to "box" and the override says "sphere", "box" is set first and "sphere"
        // replaces it. By the same order an outer instance overrides an inner one.
        if (node.contains("overrides")) {
            const Json& ov = node["overrides"];
            if (!ov.is_object()) {
                err(file, ptr + "/overrides", "expected an object of \"Path:Type\": { fields }");
            } else {
                for (auto& [key, fields] : ov.items()) {
                    std::string op = ptr + "/overrides/" + escapePointer(key);
                    // The last colon divides the key, so an object name may contain colons:
                    // "A:B:Light" gives path "A:B" and type "Light". With ":Light" the path is
                    // empty and the instance root is meant.
                    auto colon = key.rfind(':');
                    if (colon == std::string::npos) {
                        err(file, op, "an override key is \"Child/Path:Type\" or \":Type\"");
                        continue;
                    }
                    std::string path = key.substr(0, colon), type = key.substr(colon + 1);
                    GameObject* target = go;
                    if (!path.empty()) {
                        Transform* t = go->transform().find(path);
                        if (!t) {
                            err(file, op, "no child \"" + path + "\" in the instance");
                            continue;
                        }
                        target = &t->gameObject();
                    }
                    Component* c = type == "Transform" ? &target->transform() : target->getComponent(type);
                    if (!c) {
                        err(file, op, "\"" + (path.empty() ? go->name() : path) + "\" has no " + type);
                        continue;
                    }
                    if (!fields.is_object()) {
                        err(file, op, "expected an object of field values");
                        continue;
                    }
                    pending_.push_back({c, fields, file.string(), op, fileRoot ? fileRoot : go});
                }
            }
        }
        return go;
    }

    // The object is created even without a usable name, so that its components and children are
    // checked too. A missing name is reported here, a name of the wrong type in
    // applyTransformKeys.
    std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
    if (!node.contains("name")) err(file, ptr, "an object needs a \"name\"");
    go = world_.createObject(name, parent);
    GameObject* root = fileRoot ? fileRoot : go;
    applyTransformKeys(node, *go, file, ptr);
    addComponents(node, *go, file, ptr, root);
    if (node.contains("children")) {
        const Json& ch = node["children"];
        if (!ch.is_array()) {
            err(file, ptr + "/children", "expected a list");
        } else {
            for (std::size_t i = 0; i < ch.size(); ++i)
                buildNode(ch[i], file, ptr + "/children/" + std::to_string(i), &go->transform(), root, depth);
        }
    }
    if (node.contains("overrides")) err(file, ptr + "/overrides", "\"overrides\" belongs to a prefab or include node");
    return go;
}

// Sets the queued values in the order they were queued, so the last write to a field stands. Call
// it after the last buildNode: a reference to an object not yet built could not be resolved.
void Builder::applyFields() {
    FieldContext ctx{this};
    for (auto& p : pending_) {
        // Has to be set before any field of this entry, because resolve reads it.
        currentRoot_ = p.fileRoot;
        const TypeInfo* t = p.component->typeInfo();
        for (auto& [key, value] : p.fields.items()) {
            std::string fp = p.pointer + "/" + escapePointer(key);
            const FieldInfo* f = t->findField(key);
            if (!f) {
                errors_.push_back({p.file, fp, "unknown field \"" + key + "\" of " + t->name});
                continue;
            }
            // Caught field by field, so one bad value or unresolved reference leaves the
            // component's other fields to be set.
            try {
                f->set(static_cast<Object*>(p.component), value, ctx);
            } catch (const std::exception& e) {
                errors_.push_back(
                    {p.file, fp,
                     jsonErrorText(e.what()) + " (field \"" + key + "\" of " + t->name + ", " + f->typeName + ")"});
            }
        }
    }
    currentRoot_ = nullptr;
    pending_.clear();
}

}  // namespace

SceneLoader::SceneLoader(fs::path assetsDir) : assets_(std::move(assetsDir)) {}

// Returns true only if this call added no errors; entries already in the list do not count. Once
// the top-level list is accepted, a false result does not undo anything: the roots that could be
// built are in the world and activated.
bool SceneLoader::load(World& world, const fs::path& file, std::vector<SceneError>& errors) {
    std::size_t before = errors.size();
    Json doc;
    if (!readJson(file, doc, errors)) return false;
    Json objects;
    if (doc.is_object() && doc.contains("objects")) {
        objects = std::move(doc["objects"]);
        // Moving the list out leaves the "objects" key in place with an emptied value, so it still
        // has to be skipped by name.
        for (auto& [k, v] : doc.items())
            if (k != "objects" && k != "name" && k != "comment") errors.push_back({file.string(), "/" + escapePointer(k), "unknown key \"" + k + "\""});
    } else if (doc.is_object()) {
        objects = Json::array();  // a prefab file: one root node
        objects.push_back(std::move(doc));
    }
    // A document that is not an object leaves `objects` null and ends here too.
    if (!objects.is_array()) {
        errors.push_back({file.string(), "/objects", "expected a list of objects"});
        return false;
    }
    Builder b(world, assets_, errors);
    world.beginConstruction();
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (GameObject* g = b.buildNode(objects[i], file, "/objects/" + std::to_string(i), nullptr, nullptr, 0))
            roots.push_back(g);
    b.applyFields();
    world.endConstruction();
    // Activation waits until the fields of all roots are set and construction has ended, so no
    // root becomes active while another is half filled in.
    for (GameObject* g : roots) world.activateConstructed(*g);
    return errors.size() == before;
}

// Wraps the name in a one-key node and builds that, so the name check, hop limit and error reports
// are those of a prefab placed in a scene.
GameObject* SceneLoader::instantiatePrefab(World& world, const std::string& name, Transform* parent,
                                           std::vector<SceneError>& errors) {
    std::size_t before = errors.size();
    Builder b(world, assets_, errors);
    world.beginConstruction();
    Json node = {{"prefab", name}};
    // This path is not opened; it only names the source of errors at the outer node, as a prefab
    // is looked up from the assets folder. The null fileRoot makes the instance its own reference
    // root.
    GameObject* g = b.buildNode(node, assets_ / "prefabs" / "instance", "", parent, nullptr, 0);
    b.applyFields();
    world.endConstruction();
    if (g) world.activateConstructed(*g);
    return errors.size() == before ? g : g;
}

// Runs the same two passes as load and returns what they report, leaving the caller's world
// without new objects.
std::vector<SceneError> SceneLoader::validate(const fs::path& file) {
    std::vector<SceneError> errors;
    // Taken before the scratch world exists, and made current again after that world is destroyed
    // at the end of the inner block.
    World* previous = World::currentPtr();
    {
        World scratch;
        Json doc;
        // Declared after the scratch world and so destroyed before it; its queue points at
        // components in that world.
        Builder b(scratch, assets_, errors);
        if (readJson(file, doc, errors)) {
            scratch.beginConstruction();  // nothing runs: objects stay under construction
            if (doc.is_object() && doc.contains("objects"))
                for (auto& [k, v] : doc.items())
                    if (k != "objects" && k != "name" && k != "comment")
                        errors.push_back({file.string(), "/" + escapePointer(k), "unknown key \"" + k + "\""});
            Json objects = Json::array();
            if (doc.is_object() && doc.contains("objects"))
                objects = std::move(doc["objects"]);
            else
                objects.push_back(std::move(doc));
            if (!objects.is_array()) {
                errors.push_back({file.string(), "/objects", "expected a list of objects"});
            } else {
                for (std::size_t i = 0; i < objects.size(); ++i)
                    b.buildNode(objects[i], file, "/objects/" + std::to_string(i), nullptr, nullptr, 0);
                b.applyFields();
            }
        }
    }
    if (previous) previous->makeCurrent();
    return errors;
}

// Reads scenes/build.json under the assets folder. On failure `error` is filled and the list is
// empty; on success `error` is not touched, so the caller should pass it in empty.
BuildList BuildList::read(const fs::path& assetsDir, std::string& error) {
    BuildList list;
    std::vector<SceneError> errors;
    Json doc;
    fs::path file = assetsDir / "scenes" / "build.json";
    if (!readJson(file, doc, errors)) {
        error = errors.empty() ? "cannot read " + file.string() : errors[0].text();
        return list;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = file.string() + ": expected { \"scenes\": [ { \"name\": ..., \"file\": ... } ] }";
        return list;
    }
    for (auto& e : doc["scenes"]) {
        if (!e.is_object() || !e.contains("name") || !e.contains("file") || !e["name"].is_string() || !e["file"].is_string()) {
            error = file.string() + ": every scene entry needs a \"name\" and a \"file\"";
            // One bad entry discards those already read, because scenes are addressed by position
            // and a gap would shift the later ones.
            return {};
        }
        list.scenes.push_back({e["name"].get<std::string>(), assetsDir / "scenes" / e["file"].get<std::string>()});
    }
    return list;
}

// Gives the world two callbacks, one to load a scene by index and one to name it, plus the number
// of scenes. The shared pointers keep the loader and a private copy of the list alive for as long
// as the callbacks exist, so the caller's list may change or go away.
void installScenes(World& world, const fs::path& assetsDir, const BuildList& list) {
    auto loader = std::make_shared<SceneLoader>(assetsDir);
    auto scenes = std::make_shared<BuildList>(list);
    world.setSceneProvider(
        [loader, scenes](World& w, int index) {
            // The provider passes back only success or failure, so the details go to the log here.
            std::vector<SceneError> errors;
            bool ok = loader->load(w, scenes->scenes[static_cast<std::size_t>(index)].file, errors);
            for (auto& e : errors) Log::error("SceneLoader", e.text());
            return ok;
        },
        [scenes](int index) {
            // An index outside the list gives an empty name. The load callback above indexes the
            // list directly and expects a valid position.
            return index >= 0 && index < static_cast<int>(scenes->scenes.size()) ? scenes->scenes[static_cast<std::size_t>(index)].name
                                                                                  : std::string();
        },
        static_cast<int>(list.scenes.size()));
}

}  // namespace engine
