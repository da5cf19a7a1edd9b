#pragma once

#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/reflection/FieldSource.h"

namespace ashfront {

class AuthoredFiles;
class GameObject;
class PictureLibrary;
class TypeRegistry;

// What a field value of a scene needs around it: the scene's objects for paths, the pictures,
// the component types for bindings, and the content files that "$content" values name.
struct SceneContext {
    std::span<GameObject* const> roots;
    PictureLibrary& pictures;
    const TypeRegistry& types;
    AuthoredFiles& files;
};

// A FieldSource over one JSON value. Every error names the file and the JSON pointer; both are
// put together only then, as a scene has many thousands of values and few faults.
class JsonFieldSource final : public FieldSource {
public:
    // The value at `pointer` in `file`.
    JsonFieldSource(const nlohmann::json& value, std::string file, std::string pointer, const SceneContext& context);
    // The member `name` of the parent's object, or its element `index`; `name` is the parent
    // document's own key, and the parent outlives this source.
    JsonFieldSource(const nlohmann::json& value, const JsonFieldSource& parent, std::string_view name);
    JsonFieldSource(const nlohmann::json& value, const JsonFieldSource& parent, std::size_t index);

    std::int32_t AsInt() const override;
    float AsFloat() const override;
    bool AsBool() const override;
    std::string AsString() const override;
    std::size_t ArraySize() const override;
    void ForEachElement(const std::function<void(const FieldSource&)>& visit) const override;
    const FieldSource* Member(std::string_view name) const override;
    void ForEachMemberName(const std::function<void(std::string_view)>& visit) const override;
    GameObject* AsObject() const override;
    Picture AsPicture() const override;
    UiBinding AsBinding() const override;
    [[noreturn]] void Fail(std::string_view message) const override;

    // A member name as one token of a JSON pointer ("~" and "/" escaped).
    static std::string Escape(std::string_view token);

private:
    // A value {"$content": "stories.json"} stands for the whole of that content file.
    void FollowContent();
    const JsonFieldSource& Resolved() const;
    const std::string& File() const;
    std::string Pointer() const;
    // The binding's fixed argument, as its method takes it.
    static Argument ReadArgument(const FieldSource& argument, const UiBinding& binding);

    const nlohmann::json* value_;
    const SceneContext* context_;
    // A root source names its place outright; any other is one step below its parent.
    const JsonFieldSource* parent_ = nullptr;
    bool element_ = false;
    std::string_view member_;
    std::size_t index_ = 0;
    std::string file_;
    std::string pointer_;
    std::shared_ptr<const nlohmann::json> content_;
    std::unique_ptr<JsonFieldSource> contentSource_;
    mutable std::vector<std::unique_ptr<JsonFieldSource>> members_;
};

}  // namespace ashfront
