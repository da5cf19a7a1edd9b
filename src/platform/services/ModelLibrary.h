#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/services/Model.h"

namespace ashfront {

// The game's models, by their name under assets/models ("soldier.glb"), read at first use and
// kept for the rest of the run.
class ModelLibrary {
public:
    virtual ~ModelLibrary() = default;
    // Throws std::runtime_error naming the file and its fault when it cannot be read.
    virtual std::shared_ptr<const Model> Get(std::string_view name) = 0;
    // Every model read so far, in the order they were first asked for.
    virtual std::vector<std::shared_ptr<const Model>> Loaded() const = 0;
};

}  // namespace ashfront
