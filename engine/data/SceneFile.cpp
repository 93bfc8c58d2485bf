/*
 * Converts between JSON documents and trees of scene objects. Reader works in two passes: it first
 * builds all objects and components and records their ids, then sets the component fields, which
 * may refer to any of those ids. Its errors are thrown, and SceneFile::read turns them into a
 * Result after discarding the trees built so far. Writer goes the other way and numbers everything
 * before it writes. Trees that were read stay outside any scene until addToActiveScene moves them,
 * which is also the last step of a scene registered with registerScene.
 */
#include "engine/data/SceneFile.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectCopy.h"
#include "engine/core/Runtime.h"
#include "engine/data/FileBytes.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// checkKeys refuses a key that is not listed, so a new setting must be added here as well as in
// the code that reads it.
const std::set<std::string, std::less<>> kObjectKeys = {"id",       "name",     "tag",        "layer",    "active",
                                                        "position", "rotation", "scale",      "children", "components",
                                                        "template"};
const std::set<std::string, std::less<>> kComponentKeys = {"id", "class", "enabled", "fields"};

// Names in messages are cut, so a long name costs no more than a short one however deep it sits.
constexpr size_t kShownNameChars = 60;

// A name of 70 characters is shown as its first 57 plus "...", 60 in all.
std::string pathOf(const std::string& parentPath, const std::string& name) {
    const std::string shown = name.size() <= kShownNameChars ? name : name.substr(0, kShownNameChars - 3) + "...";
    return parentPath.empty() ? shown : parentPath + "/" + shown;
}

// Builds the trees of one document and serves as the context through which fields look up ids. It
// holds plain pointers into the JSON document, which must stay alive and unchanged until
// readDocument returns.
class Reader : public FieldContext {
public:
    explicit Reader(std::string_view fileName) : file_(fileName) {}

    void readDocument(const json& document) {
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
            fail("", "the document must be an object with a list \"objects\"");
        }
        for (const auto& [key, value] : document.items()) {
            if (key != "objects" && key != "format") fail("", "unknown key " + shownText(key));
        }
        // Fields wait until every object exists: a component in the first object may refer to id 7
        // of the third, and resolve(7) finds it only after this loop.
        for (const json& entry : document["objects"]) readObject(entry, nullptr, "");
        for (const PendingFields& p : pending_) applyFields(p);
    }

    // Filled as each root is made, not at the end, so that read can discard a half-built result
    // after an exception.
    std::vector<SceneObject*> roots;

    // An id the document does not define gives null, and so does 0, which registerId never
    // accepts.
    Entity* resolve(int64_t id) const override {
        const auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    }
    int64_t idOf(EntityId) const override { return 0; }
    Entity* counterpart(EntityId) const override { return nullptr; }

private:
    // A component's "fields" object, kept for the second pass with the text that locates it in
    // error messages.
    struct PendingFields {
        Component* component;
        const json* fields;
        std::string where;
    };

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw Failure(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    void checkKeys(const json& entry, const std::set<std::string, std::less<>>& allowed, const std::string& where) const {
        for (const auto& [key, value] : entry.items()) {
            if (!allowed.count(key)) fail(where, "unknown key " + shownText(key));
        }
    }

    // Objects and components share one set of ids, so an object and a component that both use 5
    // are refused. The id is optional; without one, nothing in the file can refer to the entity. 0
    // is reserved because Writer's idOf gives it for an entity outside the written trees.
    void registerId(const json& entry, Entity& entity, const std::string& where) {
        if (!entry.contains("id")) return;
        const std::optional<int64_t> id = wholeNumberIn(entry["id"], INT64_MIN, INT64_MAX);
        if (!id) fail(where, "\"id\" must be a whole number within 64 bits, not " + shownValue(entry["id"]));
        if (*id == 0 || !ids_.emplace(*id, &entity).second) {
            fail(where, "id " + std::to_string(*id) + " is 0 or used twice");
        }
    }

    // A missing key leaves out as it was, so callers first fill it with the current value and can
    // set the result back unconditionally.
    template <typename T>
    void readValue(const json& entry, const char* key, T& out, const std::string& where) const {
        if (!entry.contains(key)) return;
        try {
            FieldCodec<T>::read(entry[key], out, *this);
        } catch (const FieldError& e) {
            fail(where, std::string("\"") + key + "\": " + e.what());
        }
    }

    // Takes a name or an index; without the key the object keeps the layer it has, which for a
    // template instance is the one copied from the template.
    void readLayer(const json& entry, SceneObject& object, const std::string& where) const {
        if (!entry.contains("layer")) return;
        const json& layer = entry["layer"];
        if (layer.is_string()) {
            const auto index = Layers::find(layer.get<std::string>());
            if (!index) fail(where, "no layer named " + shownText(layer.get<std::string>()));
            object.setLayer(*index);
        } else if (const std::optional<int64_t> number = wholeNumberIn(layer, 0, Layers::kCount - 1)) {
            object.setLayer(static_cast<int>(*number));
        } else {
            fail(where, "\"layer\" must be a layer name or a number from 0 to 31, not " + shownValue(layer));
        }
    }

    // Only the keys present change anything. An instance of a template with scale (2, 2, 2) whose
    // entry gives just a position keeps that scale.
    void readSettings(const json& entry, SceneObject& object, const std::string& where) const {
        std::string text = object.name();
        readValue(entry, "name", text, where);
        object.setName(text);
        text = object.tag();
        readValue(entry, "tag", text, where);
        object.setTag(text);
        readLayer(entry, object, where);
        Transform& t = object.transform();
        Vec3 v = t.localPosition();
        readValue(entry, "position", v, where);
        t.setLocalPosition(v);
        // The check is needed because v still holds the position here; without it, an entry with
        // no rotation would get its position set as angles.
        if (entry.contains("rotation")) {
            readValue(entry, "rotation", v, where);
            t.setLocalEulerAngles(v);
        }
        v = t.localScale();
        readValue(entry, "scale", v, where);
        t.setLocalScale(v);
        bool active = object.activeSelf();
        readValue(entry, "active", active, where);
        object.setActive(active);
    }

    // Makes an empty object or a copy of a template, and links it to its parent or to roots before
    // the rest of the entry is read, so a later failure can still reach it.
    SceneObject& newObject(const json& entry, Transform* parent, const std::string& where) {
        SceneObject* object = nullptr;
        if (entry.contains("template")) {
            if (!entry["template"].is_string()) fail(where, "\"template\" must be a resource path");
            // The mere presence of either key is refused, even with an empty list.
            if (entry.contains("components") || entry.contains("children")) {
                fail(where, "a template instance takes no components or children of its own");
            }
            const std::string path = entry["template"].get<std::string>();
            // This may read another file through a Reader of its own, so ids inside the template
            // are unknown to this document and cannot clash with its ids.
            const SceneObject* original = runtime().resources().templateAt(path);
            if (!original) fail(where, "no template at " + shownText(path));
            // The shared template is copied, so the settings read next change this instance and
            // not the original.
            object = &copyObjectTree(*original);
        } else {
            object = &runtime().scenes.createObject("", nullptr);
        }
        if (parent) {
            object->transform().setParent(parent, false);
        } else {
            roots.push_back(object);
        }
        return *object;
    }

    // Handles one entry and then its children, depth first, so a parent's transform exists before
    // a child is attached. Until the entry is known to have a text name, messages can only point
    // to its parent.
    void readObject(const json& entry, Transform* parent, const std::string& parentPath) {
        std::string where = parentPath.empty() ? "an object" : "an object under \"" + parentPath + "\"";
        if (!entry.is_object()) fail(where, "an object must be a JSON object");
        if (entry.contains("name") && entry["name"].is_string()) {
            where = "object \"" + pathOf(parentPath, entry["name"].get<std::string>()) + "\"";
        }
        checkKeys(entry, kObjectKeys, where);
        SceneObject& object = newObject(entry, parent, where);
        registerId(entry, object, where);
        readSettings(entry, object, where);
        // Taken after readSettings, so the path shown for children uses the name the object really
        // has.
        const std::string path = pathOf(parentPath, object.name());

        if (entry.contains("components")) {
            if (!entry["components"].is_array()) fail(where, "\"components\" must be a list");
            for (const json& c : entry["components"]) readComponent(c, object, where);
        }
        if (entry.contains("children")) {
            if (!entry["children"].is_array()) fail(where, "\"children\" must be a list");
            for (const json& child : entry["children"]) readObject(child, &object.transform(), path);
        }
    }

    // Adds the component in the first pass but only queues its fields. The class is looked up and
    // the keys are checked before anything is added to the object.
    void readComponent(const json& entry, SceneObject& object, const std::string& objectWhere) {
        if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string()) {
            fail(objectWhere, "a component must be an object with a \"class\" name");
        }
        const std::string className = entry["class"].get<std::string>();
        const ClassInfo* info = ClassRegistry::instance().find(className);
        if (!info) fail(objectWhere, "unknown component class " + shownText(className));
        const std::string where = objectWhere + ": component " + className;
        checkKeys(entry, kComponentKeys, where);
        if (!info->create) fail(where, "this class cannot be made from a file");
        Component& component = object.addComponent(*info);
        registerId(entry, component, where);
        // A component is enabled unless the file says otherwise.
        bool enabled = true;
        readValue(entry, "enabled", enabled, where);
        component.setEnabled(enabled);
        if (entry.contains("fields")) {
            if (!entry["fields"].is_object()) fail(where, "\"fields\" must be an object");
            pending_.push_back({&component, &entry["fields"], where});
        }
    }

    // Fields the file leaves out keep the values the new component has; a name its class does not
    // know is an error. The message grows on the way out, giving file, object, component, field
    // and then the cause.
    void applyFields(const PendingFields& p) const {
        for (const auto& [name, value] : p.fields->items()) {
            const Field* field = p.component->classInfo().findField(name);
            if (!field) fail(p.where, "unknown field " + shownText(name));
            try {
                field->read(*p.component, value, *this);
            } catch (const Failure& e) {
                fail(p.where, "field \"" + name + "\": " + e.what());
            }
        }
    }

    std::string file_;
    // Points to entities without owning them.
    std::map<int64_t, Entity*> ids_;
    std::vector<PendingFields> pending_;
};

// Numbers all trees in the constructor, so a reference to an object that is written later already
// has its id.
class Writer : public FieldContext {
public:
    explicit Writer(const std::vector<const SceneObject*>& roots) {
        for (const SceneObject* root : roots) number(*root);
    }

    // Writes the object with all its components and children. A template instance therefore comes
    // out as plain objects, with no "template" key.
    json object(const SceneObject& o) const {
        const Transform& t = o.transform();
        json entry = {{"id", idOf(o.entityId())},
                      {"name", o.name()},
                      {"tag", o.tag()},
                      {"layer", o.layer()},
                      {"active", o.activeSelf()},
                      {"position", FieldCodec<Vec3>::write(t.localPosition(), *this)},
                      {"rotation", FieldCodec<Vec3>::write(t.localEulerAngles(), *this)},
                      {"scale", FieldCodec<Vec3>::write(t.localScale(), *this)}};
        // Starts as an array so that an object without components gets an empty list; a null here
        // would be refused by readObject. The children below follow the same rule.
        json components = json::array();
        for (const auto& c : o.components()) components.push_back(component(*c));
        entry["components"] = std::move(components);
        json children = json::array();
        for (const Transform* child : t.children()) children.push_back(object(child->object()));
        entry["children"] = std::move(children);
        return entry;
    }

    Entity* resolve(int64_t) const override { return nullptr; }
    // 0 stands for an entity outside the written trees.
    int64_t idOf(EntityId entity) const override {
        const auto it = ids_.find(entity.serial);
        return it == ids_.end() ? 0 : it->second;
    }
    Entity* counterpart(EntityId) const override { return nullptr; }

private:
    // Numbers the object, then its components, then its children. A root with one component and
    // one child gets 1 for itself, 2 for the component and 3 for the child.
    void number(const SceneObject& o) {
        const int64_t id = next_++;
        ids_[o.serial()] = id;
        // A reference to the transform is written with the object's id, since its values are part
        // of the object's entry.
        ids_[o.transform().serial()] = id;
        for (const auto& c : o.components()) ids_[c->serial()] = next_++;
        for (const Transform* child : o.transform().children()) number(child->object());
    }

    json component(const Component& c) const {
        // Stays an empty object for a class without fields, as readComponent accepts nothing but
        // an object.
        json fields = json::object();
        for (const Field& f : c.classInfo().fields) fields[f.name] = f.write(c, *this);
        return {{"id", idOf(c.entityId())}, {"class", c.className()}, {"enabled", c.enabled()}, {"fields", fields}};
    }

    std::unordered_map<uint64_t, int64_t> ids_;
    // Starts at 1 because 0 means no entity.
    int64_t next_ = 1;
};

}  // namespace

// Parsing has its own try block because no trees exist yet, so there is nothing to discard.
// result.roots is set only after both passes succeed, so a failed read hands out no objects.
SceneFile::Result SceneFile::read(std::string_view text, std::string_view fileName) {
    Result result;
    json document;
    try {
        document = parseJsonText(text);
    } catch (const Failure& e) {
        result.error = std::string(fileName) + ": " + e.what();
        return result;
    }
    Reader reader(fileName);
    try {
        reader.readDocument(document);
        result.roots = reader.roots;
    } catch (const std::exception& e) {
        for (SceneObject* root : reader.roots) discardDetached(*root);
        result.error = e.what();
    }
    return result;
}

// read reports its own errors in the Result, so the catch here is for a file that cannot be read.
// fileName is just the label used in messages.
SceneFile::Result SceneFile::readFile(const std::filesystem::path& file, std::string_view fileName) {
    try {
        return read(readWholeFile(file), fileName);
    } catch (const Failure& e) {
        Result result;
        result.error = e.what();  // names the file by its full path
        return result;
    }
}

void SceneFile::addToActiveScene(const std::vector<SceneObject*>& roots) {
    Runtime& rt = runtime();
    // The batch spans the whole loop, so that no tree comes alive before the last one is in the
    // scene.
    rt.lifecycle.beginBatch();
    for (SceneObject* root : roots) {
        SceneManager::moveToScene(*root, &rt.scenes.activeScene());
        rt.lifecycle.refreshActivity(*root);
    }
    rt.lifecycle.endBatch();
}

// Reads nothing yet: the file is opened anew each time the registered function runs. The path is
// captured by value because the parameter is gone by then.
void SceneFile::registerScene(std::string name, std::string resourcePath) {
    runtime().scenes.add(std::move(name), [resourcePath] {
        Runtime& rt = runtime();
        const auto file = rt.resources().fileFor(resourcePath, Resources::kSceneExtension);
        if (!file) throw Failure("scene path leaves the assets folder: " + shownText(resourcePath));
        const Result result = readFile(*file, resourcePath + Resources::kSceneExtension);
        if (!result.ok()) throw Failure(result.error);
        // Comes last, so a refused path or a bad file throws before the active scene has been
        // touched.
        addToActiveScene(result.roots);
    });
}

// One Writer covers all roots, so references from one root's tree into another's keep their ids.
json SceneFile::write(const std::vector<const SceneObject*>& roots) {
    const Writer writer(roots);
    json objects = json::array();
    for (const SceneObject* root : roots) objects.push_back(writer.object(*root));
    return {{"format", "vaultmere-scene-1"}, {"objects", objects}};
}

}  // namespace engine
