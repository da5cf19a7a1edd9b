/*
 * Builds a scene in two passes. The first walks the JSON recursively, makes the objects, sets
 * their plain values and attaches their components, noting each component in a pending list. The
 * second reads the components' own fields once every root exists, so a field can refer to an
 * object that comes later in the file. The list points into the document, which must stay
 * unchanged until Build returns. A fault in the document throws, and the unique_ptrs release what
 * was built so far.
 */
#include "host/SceneBuilder.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "host/JsonFieldSource.h"
#include "host/World.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeRegistry.h"

namespace ashfront {

// A component whose fields wait for the second pass. Its raw pointers own nothing: the component
// belongs to its object and the node to the caller's document.
struct SceneBuilder::PendingFields {
    Component* component;
    const TypeInfo* type;
    const nlohmann::json* node;
    std::string pointer;
};

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& pointer, const std::string& message) {
    throw FieldError(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

// A key that holds null counts as present, so "children": null is refused as no array rather than
// taken as absent.
const nlohmann::json* Optional(const nlohmann::json& node, const char* key) {
    auto found = node.find(key);
    return found == node.end() ? nullptr : &*found;
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> SceneBuilder::Build(const nlohmann::json& document, const std::string& file) {
    if (!document.is_object()) Fail(file, "", "a scene is an object with an \"objects\" array");
    // Unknown keys are refused, so a misspelt one cannot pass unnoticed.
    for (const auto& [key, value] : document.items())
        if (key != "objects") Fail(file, "/" + JsonFieldSource::Escape(key), "unknown field \"" + key + "\"");
    const nlohmann::json* objects = Optional(document, "objects");
    if (!objects || !objects->is_array()) Fail(file, "/objects", "expected an array of objects");

    World::BuildScope building(world_);
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<PendingFields> pending;
    for (std::size_t i = 0; i < objects->size(); ++i)
        roots.push_back(BuildObject((*objects)[i], file, "/objects/" + std::to_string(i), 1, pending));
    // Has to run before the loop below, which moves the pointers out of pending that these
    // messages need.
    RefuseSecondInstances(pending, file);

    // Views only; ownership stays with roots until it is returned.
    std::vector<GameObject*> rootViews;
    for (const auto& root : roots) rootViews.push_back(root.get());
    const SceneContext context{rootViews, pictures_, types_, files_};
    for (PendingFields& fields : pending) {
        const JsonFieldSource component(*fields.node, file, std::move(fields.pointer), context);
        for (const auto& [key, value] : fields.node->items()) {
            if (key == "type") continue;
            const JsonFieldSource source(value, component, key);
            const FieldInfo* field = fields.type->FindField(key);
            if (!field) source.Fail(fields.type->name + " has no field \"" + key + "\"");
            // A FieldError goes on as it is. Its handler stands first so that the wider one does
            // not wrap it and state a place twice.
            try {
                field->read(fields.component, source);
            } catch (const FieldError&) {
                throw;
            } catch (const std::exception& fault) {
                // A field's own check that fails some other way (through a reference that is
                // empty, say) still says where.
                source.Fail(fault.what());
            }
        }
    }
    return roots;
}

void SceneBuilder::RefuseSecondInstances(const std::vector<PendingFields>& pending, const std::string& file) {
    // Holds the place of each type's first copy. try_emplace leaves an existing entry alone, so
    // with copies at /objects/0/components/1 and /objects/2/components/0 the fault is put at the
    // latter and the message names the former.
    std::map<const TypeInfo*, const std::string*> first;
    for (const PendingFields& fields : pending) {
        if (!fields.type->singleInstance) continue;
        const auto [earlier, isFirst] = first.try_emplace(fields.type, &fields.pointer);
        if (!isFirst)
            Fail(file, fields.pointer,
                 "a second " + fields.type->name + " (the first is at " + *earlier->second + "): the game has one " +
                     fields.type->name + " and no place for another");
    }
}

std::unique_ptr<GameObject> SceneBuilder::BuildObject(const nlohmann::json& node, const std::string& file,
                                                      const std::string& pointer, std::size_t depth,
                                                      std::vector<PendingFields>& pending) {
    // Roots come in at depth 1, so 64 levels pass and an object on the 65th is refused before its
    // children are walked.
    if (depth > kMaxObjectDepth) Fail(file, pointer, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    if (!node.is_object()) Fail(file, pointer, "expected an object");
    static const char* const known[] = {"name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"};
    for (const auto& [key, value] : node.items())
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            Fail(file, pointer + "/" + JsonFieldSource::Escape(key), "unknown field \"" + key + "\"");

    const nlohmann::json* name = Optional(node, "name");
    if (!name || !name->is_string()) Fail(file, pointer + "/name", "every object needs a name (a string)");
    auto object = std::make_unique<GameObject>(host_, name->get<std::string>());

    // Plain values need no scene context; they get an empty one.
    const SceneContext plain{{}, pictures_, types_, files_};
    const JsonFieldSource source(node, file, pointer, plain);
    // Returns false and leaves the value alone when the key is absent. The codec is picked by the
    // variable's type, so the declarations below decide what JSON each key accepts.
    auto read = [&](const char* key, auto& value) {
        const auto field = node.find(key);
        if (field == node.end()) return false;
        FieldCodec<std::decay_t<decltype(value)>>::Read(JsonFieldSource(*field, source, field.key()), value);
        return true;
    };
    bool active = true;
    std::string tag;
    std::int32_t layer = 0;
    Vector3 position, scale = Vector3::One();
    Quaternion rotation;
    read("active", active);
    // These setters run only for keys that are present; otherwise the new object keeps its own
    // defaults. SetActive below runs either way, with true for an absent key.
    if (read("tag", tag)) object->SetTag(tag);
    if (read("layer", layer)) object->SetLayer(layer);
    if (read("position", position)) object->transform().SetLocalPosition(position);
    if (read("rotation", rotation)) object->transform().SetLocalRotation(rotation);
    if (read("scale", scale)) object->transform().SetLocalScale(scale);
    object->SetActive(active);

    if (const nlohmann::json* components = Optional(node, "components")) {
        if (!components->is_array()) Fail(file, pointer + "/components", "expected an array of components");
        for (std::size_t i = 0; i < components->size(); ++i) {
            const auto& component = (*components)[i];
            const std::string at = pointer + "/components/" + std::to_string(i);
            if (!component.is_object()) Fail(file, at, "expected a component object");
            const nlohmann::json* type = Optional(component, "type");
            if (!type || !type->is_string()) Fail(file, at + "/type", "every component needs a \"type\"");
            const TypeInfo* info = types_.Find(type->get<std::string>());
            if (!info) Fail(file, at + "/type", "unknown component type \"" + type->get<std::string>() + "\"");
            std::unique_ptr<Component> created = info->create();
            // Taken before the move, since Attach receives the ownership and the second pass still
            // needs the component.
            Component* raw = created.get();
            object->Attach(std::move(created));
            pending.push_back({raw, info, &component, at});
        }
    }
    if (const nlohmann::json* children = Optional(node, "children")) {
        if (!children->is_array()) Fail(file, pointer + "/children", "expected an array of objects");
        // Children add to the same pending list after their parent's components, whichever key the
        // file puts first. The pointer grows with each level, as in
        // /objects/0/children/2/components/1.
        for (std::size_t i = 0; i < children->size(); ++i)
            object->AdoptChild(BuildObject((*children)[i], file, pointer + "/children/" + std::to_string(i), depth + 1, pending));
    }
    return object;
}

}  // namespace ashfront
