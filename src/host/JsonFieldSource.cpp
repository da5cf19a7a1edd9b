/*
 * Reads typed values out of a parsed JSON document and reports a fault together with the file and
 * place it sits at. A source holds a pointer to its value and, below the root, to its parent, so
 * the document, the context and the parent must outlive it. On construction, a value that names a
 * content file loads that file and gets a second source over its root, which the readers reach
 * through Resolved(). Children hang off that resolved source, so their places lead into the
 * content file rather than the scene.
 */
#include "host/JsonFieldSource.h"

#include <cmath>
#include <limits>

#include "host/AuthoredFiles.h"
#include "host/ObjectPath.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/services/PictureLibrary.h"

namespace ashfront {

JsonFieldSource::JsonFieldSource(const nlohmann::json& value, std::string file, std::string pointer,
                                 const SceneContext& context)
    : value_(&value), context_(&context), file_(std::move(file)), pointer_(std::move(pointer)) {
    FollowContent();
}

JsonFieldSource::JsonFieldSource(const nlohmann::json& value, const JsonFieldSource& parent, std::string_view name)
    : value_(&value), context_(parent.context_), parent_(&parent), member_(name) {
    FollowContent();
}

JsonFieldSource::JsonFieldSource(const nlohmann::json& value, const JsonFieldSource& parent, std::size_t index)
    : value_(&value), context_(parent.context_), parent_(&parent), element_(true), index_(index) {
    FollowContent();
}

// Runs at the end of construction. An object with a second member beside "$content" is left as
// ordinary data, and no file is read for it.
void JsonFieldSource::FollowContent() {
    if (!value_->is_object() || value_->size() != 1 || !value_->contains("$content")) return;
    const auto& name = (*value_)["$content"];
    if (!name.is_string()) Fail("\"$content\" names a content file, as a string");
    const std::string relative = "content/" + name.get<std::string>();
    try {
        content_ = context_->files.Get(relative);
    } catch (const FieldError&) {
        throw;  // a fault inside the content file names its own place there
    } catch (const std::exception& error) {
        // contentSource_ is still empty here, so Resolved() is this source and the error points at
        // the scene value that names the file.
        Fail(error.what());
    }
    // The new source keeps only a plain pointer into the document; content_ is what keeps it
    // alive. The name "stories.json" is loaded as "content/stories.json" and shown in errors as
    // "assets/content/stories.json".
    contentSource_ = std::make_unique<JsonFieldSource>(*content_, "assets/" + relative, "", *context_);
}

const JsonFieldSource& JsonFieldSource::Resolved() const { return contentSource_ ? *contentSource_ : *this; }

const std::string& JsonFieldSource::File() const { return parent_ ? parent_->File() : file_; }

// Built by walking up to the root: element 2 of member "a/b" below a root at "/objects" gives
// "/objects/a~1b/2".
std::string JsonFieldSource::Pointer() const {
    if (!parent_) return pointer_;
    std::string pointer = parent_->Pointer();
    pointer += '/';
    pointer += element_ ? std::to_string(index_) : Escape(member_);
    return pointer;
}

// Goes character by character, so the "~" of a fresh "~1" is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string JsonFieldSource::Escape(std::string_view token) {
    std::string escaped;
    for (char c : token) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return escaped;
}

// A value that stands for a content file is at fault in that file, at its root.
void JsonFieldSource::Fail(std::string_view message) const {
    const JsonFieldSource& self = Resolved();
    const std::string pointer = self.Pointer();
    // The empty pointer means the whole document; it is printed as "/" so that the message still
    // shows a place.
    throw FieldError(self.File() + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + std::string(message));
}

// A number written as 3.0 is stored as floating point and refused, even though its value is whole.
std::int32_t JsonFieldSource::AsInt() const {
    const auto& self = Resolved();
    const auto& v = *self.value_;
    if (v.is_number_integer()) {
        // Compared at 64 bits before narrowing, so 2147483648 is an error instead of wrapping to a
        // negative value.
        const auto wide = v.get<std::int64_t>();
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
            self.Fail("integer out of the 32-bit range");
        return static_cast<std::int32_t>(wide);
    }
    if (v.is_number_unsigned()) self.Fail("integer out of the 32-bit range");
    self.Fail(std::string("expected an integer, found ") + v.type_name());
}

// Integers are accepted too. The range is checked as a double, because converting 1e39 to float
// would be undefined; values within range may still be rounded, as 16777217 is to 16777216.
float JsonFieldSource::AsFloat() const {
    const auto& self = Resolved();
    const auto& v = *self.value_;
    if (!v.is_number()) self.Fail(std::string("expected a number, found ") + v.type_name());
    const double wide = v.get<double>();
    if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) self.Fail("number out of the float range");
    return static_cast<float>(wide);
}

bool JsonFieldSource::AsBool() const {
    const auto& self = Resolved();
    if (!self.value_->is_boolean()) self.Fail(std::string("expected true or false, found ") + self.value_->type_name());
    return self.value_->get<bool>();
}

std::string JsonFieldSource::AsString() const {
    const auto& self = Resolved();
    if (!self.value_->is_string()) self.Fail(std::string("expected a string, found ") + self.value_->type_name());
    return self.value_->get<std::string>();
}

std::size_t JsonFieldSource::ArraySize() const {
    const auto& self = Resolved();
    if (!self.value_->is_array()) self.Fail(std::string("expected an array, found ") + self.value_->type_name());
    return self.value_->size();
}

void JsonFieldSource::ForEachElement(const std::function<void(const FieldSource&)>& visit) const {
    const auto& self = Resolved();
    // Called for its type check alone: iterating over a JSON object would otherwise visit its
    // values as if they were elements.
    self.ArraySize();
    std::size_t index = 0;
    // The element's source is a temporary. Neither it nor a pointer got from its Member() may be
    // kept once `visit` returns.
    for (const auto& element : *self.value_) visit(JsonFieldSource(element, self, index++));
}

// Null means that the member is absent; a member whose value is JSON null still gets a source. The
// result belongs to the resolved source and lives as long as it does, and a repeated call for the
// same name adds another.
const FieldSource* JsonFieldSource::Member(std::string_view name) const {
    const auto& self = Resolved();
    if (!self.value_->is_object()) self.Fail(std::string("expected an object, found ") + self.value_->type_name());
    auto found = self.value_->find(name);
    if (found == self.value_->end()) return nullptr;
    // The child keeps a view of its name, so it is given the document's own key: the caller's
    // `name` may be gone by the time an error needs it. Holding children by unique_ptr keeps
    // earlier results in place when the vector grows.
    self.members_.push_back(std::make_unique<JsonFieldSource>(*found, self, std::string_view(found.key())));
    return self.members_.back().get();
}

// The names come in the sorted order nlohmann::json stores them in, not in the order of the file.
void JsonFieldSource::ForEachMemberName(const std::function<void(std::string_view)>& visit) const {
    const auto& self = Resolved();
    if (!self.value_->is_object()) self.Fail(std::string("expected an object, found ") + self.value_->type_name());
    for (const auto& [key, value] : self.value_->items()) visit(key);
}

// The method's declared kind picks the reader, so a wrong type fails at the argument's own place.
// A method without a parameter refuses even a null argument.
Argument JsonFieldSource::ReadArgument(const FieldSource& argument, const UiBinding& binding) {
    Argument value;
    switch (binding.method->argument) {
        case ArgumentKind::Int: value = argument.AsInt(); break;
        case ArgumentKind::Float: value = argument.AsFloat(); break;
        case ArgumentKind::String: value = argument.AsString(); break;
        case ArgumentKind::Bool: value = argument.AsBool(); break;
        case ArgumentKind::None: argument.Fail(binding.handler + " takes no argument");
    }
    return value;
}

// JSON null is the one value that yields nullptr; a path that finds nothing throws, so a mistyped
// path is not taken for an empty reference.
GameObject* JsonFieldSource::AsObject() const {
    if (value_->is_null()) return nullptr;
    const std::string path = AsString();
    GameObject* object = ObjectPath::Resolve(path, context_->roots);
    if (!object) Fail("no object at the path \"" + path + "\"");
    return object;
}

Picture JsonFieldSource::AsPicture() const {
    if (Resolved().value_->is_null()) return {};
    const std::string name = AsString();
    try {
        return context_->pictures.Get(name);
    } catch (const std::exception& error) {
        // The library's error knows nothing of the scene, so it is thrown again with the place of
        // the value added.
        Fail(error.what());
    }
}

UiBinding JsonFieldSource::AsBinding() const {
    const auto& self = Resolved();
    if (!self.value_->is_object()) self.Fail("expected a binding {\"target\": PATH, \"method\": \"Class.Method\"}");
    // Failing through the member's own source puts the stray key into the pointer, not just the
    // binding around it.
    for (const auto& [key, value] : self.value_->items())
        if (key != "target" && key != "method" && key != "arg") self.Member(key)->Fail("unknown field \"" + key + "\"");
    const FieldSource* target = self.Member("target");
    const FieldSource* method = self.Member("method");
    if (!target) self.Fail("missing field \"target\"");
    if (!method) self.Fail("missing field \"method\"");

    UiBinding binding;
    binding.handler = method->AsString();
    // Splits at the first dot: "Menu.Open" looks up type "Menu" and method "Open", while "A.B.C"
    // looks for a method "B.C" on "A".
    const std::size_t dot = binding.handler.find('.');
    if (dot == std::string::npos) method->Fail("expected \"Class.Method\"");
    const std::string typeName = binding.handler.substr(0, dot);
    const std::string methodName = binding.handler.substr(dot + 1);
    const TypeInfo* type = context_->types.Find(typeName);
    if (!type) method->Fail("unknown component type \"" + typeName + "\"");
    binding.method = type->FindMethod(methodName);
    if (!binding.method) method->Fail(typeName + " has no bindable method \"" + methodName + "\"");

    GameObject* object = target->AsObject();
    if (!object) target->Fail("a binding needs a target");
    // Only the exact type counts, so a component of a derived class is passed over. Among several
    // of the same type, the first in the object's order is bound.
    for (const auto& component : object->components()) {
        const Component& candidate = *component;
        if (std::type_index(typeid(candidate)) == type->type) {
            binding.target = Ref<Component>(component.get());
            break;
        }
    }
    if (!binding.target) target->Fail("the object has no " + typeName + " component");

    // Read last, because ReadArgument needs binding.method to know the type to expect.
    if (const FieldSource* argument = self.Member("arg")) binding.argument = ReadArgument(*argument, binding);
    return binding;
}

}  // namespace ashfront
