/*
 * Lists the loaded models as JSON, giving each one's meshes, joint count, clips and memory sizes,
 * and adds up their GPU bytes for a total after the list.
 */
#include "host/automation/ModelCommands.h"

#include "host/automation/CommandError.h"
#include "host/automation/CommandTable.h"
#include "platform/services/ModelLibrary.h"

namespace ashfront {

void ModelCommands::Register(CommandTable& table) { table.Add("models", *this, &ModelCommands::Models); }

void ModelCommands::Models(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 0) throw CommandError::BadArguments("models");
    std::size_t gpuBytes = 0;
    answer.Key("models").BeginArray();
    for (const auto& model : models_.Loaded()) {
        gpuBytes += model->gpuBytes();
        answer.BeginObject().Field("file", model->file);
        answer.Key("meshes").BeginArray();
        for (const Model::Mesh& mesh : model->meshes) {
            std::size_t vertices = 0, triangles = 0;
            // A mesh is counted over all its primitives. Three indices make a triangle, so 36
            // indices count as 12; a part without indices adds its vertices but no triangles.
            for (const Model::Primitive& part : mesh.primitives) {
                vertices += part.vertices.size();
                triangles += part.indices.size() / 3;
            }
            answer.BeginObject().Field("name", mesh.name).Field("vertices", vertices).Field("triangles", triangles).EndObject();
        }
        answer.EndArray();
        answer.Field("joints", model->jointCount());
        answer.Key("clips").BeginArray();
        for (const Model::Clip& clip : model->clips)
            answer.BeginObject().Field("name", clip.name).Field("duration", clip.duration).EndObject();
        answer.EndArray();
        answer.Field("textureBytes", model->imageBytes()).Field("gpuBytes", model->gpuBytes()).EndObject();
    }
    answer.EndArray();
    // The same key stands inside each model's object; this one sits beside the models array and
    // holds the sum.
    answer.Field("gpuBytes", gpuBytes);
}

}  // namespace ashfront
