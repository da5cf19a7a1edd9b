#pragma once

#include <filesystem>

namespace ashfront {

// Reads every catalogue under assets/content into its records; throws FieldError naming the
// file and the JSON pointer of the first value that does not fit.
void CheckContent(const std::filesystem::path& assets);

}  // namespace ashfront
