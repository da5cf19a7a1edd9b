/*
 * Makes readable type names for error messages, falling back to the raw name when demangling
 * fails.
 */
#include "platform/reflection/FieldCodec.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ashfront {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    constexpr std::string_view prefix = "ashfront::";
    // Only a leading prefix goes; template arguments keep theirs.
    if (text.starts_with(prefix)) text.erase(0, prefix.size());
    return text;
}

}  // namespace ashfront
