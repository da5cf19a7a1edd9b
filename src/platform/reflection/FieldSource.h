#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/services/Picture.h"
#include "platform/ui/UiBinding.h"

namespace ashfront {

class Component;
class GameObject;

// A field value that does not fit its field. `where` names the file and the JSON pointer.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One authored value of a scene or content file, as the field it fills reads it. Every reader
// throws FieldError (naming the file and the JSON pointer) when the value does not fit.
class FieldSource {
public:
    virtual ~FieldSource() = default;

    virtual std::int32_t AsInt() const = 0;
    virtual float AsFloat() const = 0;
    virtual bool AsBool() const = 0;
    virtual std::string AsString() const = 0;

    // Arrays: throws unless the value is one.
    virtual std::size_t ArraySize() const = 0;
    virtual void ForEachElement(const std::function<void(const FieldSource&)>& visit) const = 0;
    // Objects: throws unless the value is one. Member answers nullptr for a missing member.
    virtual const FieldSource* Member(std::string_view name) const = 0;
    virtual void ForEachMemberName(const std::function<void(std::string_view)>& visit) const = 0;

    // A reference by path inside the scene; null for a JSON null.
    virtual GameObject* AsObject() const = 0;
    virtual Picture AsPicture() const = 0;
    // {"target": PATH, "method": "Class.Method", "arg": value}
    virtual UiBinding AsBinding() const = 0;

    [[noreturn]] virtual void Fail(std::string_view message) const = 0;
};

}  // namespace ashfront
