/*
 * Finds a component type's field or method by exact name, scanning in the order of listing and
 * answering null when nothing matches.
 */
#include "platform/reflection/TypeInfo.h"

#include <algorithm>

namespace ashfront {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    auto found = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == fieldName; });
    // Points into the vector, so adding fields later may invalidate it.
    return found == fields.end() ? nullptr : &*found;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    auto found = std::find_if(methods.begin(), methods.end(), [&](const MethodInfo& m) { return m.name == methodName; });
    return found == methods.end() ? nullptr : &*found;
}

}  // namespace ashfront
