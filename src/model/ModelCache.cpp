#include "model/ModelCache.h"

namespace ashfront {

std::shared_ptr<const Model> ModelCache::Get(std::string_view name) {
    for (const auto& model : loaded_)
        if (model->file == name) return model;
    const std::string file(name);
    if (file.empty() || file.find("..") != std::string::npos || file.front() == '/')
        throw ModelFileError("\"" + file + "\" is not the name of a model under " + folder_.string());
    Model model = ModelFile::Read(folder_ / file, limits_);
    // Known by the name it was asked for, as scenes write it.
    model.file = file;
    return loaded_.emplace_back(std::make_shared<const Model>(std::move(model)));
}

}  // namespace ashfront
