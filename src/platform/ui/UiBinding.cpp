/*
 * Runs one handler of a control and writes its fixed argument as text. A listener added in code
 * comes before a scene method, and a binding with neither does nothing.
 */
#include "platform/ui/UiBinding.h"

#include <string>

#include "platform/reflection/FloatText.h"

namespace ashfront {

std::string UiBinding::ArgumentText() const {
    struct Text {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const {
            char buffer[FloatText::kMaxLength];
            // The string is bounded by what Write returns, so the buffer needs no closing zero.
            return std::string(buffer, FloatText::Write(buffer, buffer + sizeof buffer, v));
        }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    };
    return std::visit(Text{}, argument);
}

void UiBinding::Invoke(const Argument& value) const {
    if (listener) {
        listener();
        return;
    }
    if (!method) return;
    // A fixed argument wins: a method bound with 3 gets 3 even when the slider stands at 7.
    const bool takesValue = std::holds_alternative<std::monostate>(argument);
    method->invoke(*target, takesValue ? value : argument);
}

}  // namespace ashfront
