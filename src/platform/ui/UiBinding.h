#pragma once

#include <functional>
#include <string>

#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/reflection/TypeInfo.h"

namespace ashfront {

// One handler of a button or slider: a method of a component bound in the scene
// ("Menu.GoToInventoryScreen" with its argument), or a listener added in code under a name.
struct UiBinding {
    std::string handler;            // "Class.Method", as automation's press names it
    Ref<Component> target;          // bound in the scene
    const MethodInfo* method = nullptr;
    Argument argument;              // fixed in the scene; empty: the control's own value
    std::function<void()> listener; // added in code

    // Argument as text, for matching "Class.Method(arg)"; empty when there is none.
    std::string ArgumentText() const;
    // Runs the handler; `value` is the control's value for methods that take it.
    void Invoke(const Argument& value) const;
};

}  // namespace ashfront
