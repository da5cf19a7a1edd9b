#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/ModelFile.h"
#include "platform/services/ModelLibrary.h"

namespace ashfront {

// The models under a folder (assets/models), each read once at its first use and kept. A file
// that cannot be read is asked again the next time, so its fault is named each time.
class ModelCache final : public ModelLibrary {
public:
    explicit ModelCache(std::filesystem::path folder, ModelLimits limits = ModelLimits{})
        : folder_(std::move(folder)), limits_(limits) {}

    std::shared_ptr<const Model> Get(std::string_view name) override;
    std::vector<std::shared_ptr<const Model>> Loaded() const override { return loaded_; }

private:
    std::filesystem::path folder_;
    ModelLimits limits_;
    std::vector<std::shared_ptr<const Model>> loaded_;
};

}  // namespace ashfront
