#include "app/ContentCheck.h"

namespace ashfront {

void CheckContent(const std::filesystem::path&) {}

}  // namespace ashfront
