/*
 * Answers queries about game objects by finding them through the ObjectLocator and writing their
 * state as JSON. One query describes a single object, with extra fields for the components it has;
 * one collects the paths of objects bearing a name; one nests names and active flags down the
 * hierarchy. The helpers for components and the transform add fields to the JSON object already
 * open, while WriteTree writes a whole object of its own.
 */
#include "host/automation/ObjectCommands.h"

#include "host/automation/CommandError.h"
#include "host/automation/CommandTable.h"
#include "host/HostRuntime.h"
#include "model/ModelRenderer.h"
#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace ashfront {

namespace {

void WriteColor(JsonWriter& answer, const Color& color) { answer.Floats({color.r, color.g, color.b, color.a}); }

void WriteVector(JsonWriter& answer, const Vector3& vector) { answer.Floats({vector.x, vector.y, vector.z}); }

}  // namespace

// Only references to the UI system and the world are kept, so both must outlive this object.
ObjectCommands::ObjectCommands(HostRuntime& host) : ui_(host.uiSystem()), objects_(host.world()) {}

void ObjectCommands::Register(CommandTable& table) {
    table.Add("get", *this, &ObjectCommands::Get);
    table.Add("find", *this, &ObjectCommands::Find);
    table.Add("tree", *this, &ObjectCommands::Tree);
}

void ObjectCommands::Get(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() == 0) throw CommandError::BadArguments("get PATH");
    const GameObject& object = objects_.Get(command.TextFrom(0));

    answer.Field("name", object.name())
        .Field("path", objects_.PathOf(object))
        .Field("active", object.activeSelf())
        .Field("visible", object.activeInHierarchy());
    answer.Key("children").BeginArray();
    for (std::size_t i = 0; i < object.childCount(); ++i) answer.Value(object.child(i).name());
    answer.EndArray();
    WriteUiFields(object, answer);
    WriteModel(object, answer);
    WriteTransform(object, answer);
}

void ObjectCommands::WriteModel(const GameObject& object, JsonWriter& answer) {
    const auto* shown = object.GetComponent<ModelRenderer>();
    // An object without a renderer gets none of the model keys, whereas one that has a renderer
    // but no clip name gets "clip": null.
    if (!shown) return;
    answer.Field("model", shown->file());
    answer.Key("clip");
    if (const std::string clip = shown->clipName(); clip.empty())
        answer.Null();
    else
        answer.Value(clip);
    answer.Field("clipTime", shown->clipTime());
}

// The components are tested one by one and not as alternatives, so an object with several of them
// gets the fields of each. A missing component leaves its keys out. A font size of 20 on an object
// scaled by 1.5 is answered as 30.
void ObjectCommands::WriteUiFields(const GameObject& object, JsonWriter& answer) const {
    if (const auto* label = object.GetComponent<Label>()) {
        answer.Field("text", label->text());
        // The size the text is drawn at before any best fit, in screen pixels.
        answer.Field("fontSize", static_cast<float>(label->fontSize) * ui_.ScaleOf(object));
    }
    if (const auto* image = object.GetComponent<Image>()) {
        answer.Field("fill", image->fillAmount());
        answer.Key("picture");
        if (image->picture.empty())
            answer.Null();
        else
            answer.Value(image->picture.name());
    }
    // Key returns the writer, so the array WriteColor writes becomes the value of that key.
    if (const auto* graphic = object.GetComponent<Graphic>()) WriteColor(answer.Key("color"), graphic->color);
    if (const auto* button = object.GetComponent<Button>()) {
        answer.Field("interactable", button->interactable);
        answer.Key("colors").BeginObject();
        WriteColor(answer.Key("normal"), button->colors.normalColor);
        WriteColor(answer.Key("highlighted"), button->colors.highlightedColor);
        WriteColor(answer.Key("pressed"), button->colors.pressedColor);
        WriteColor(answer.Key("disabled"), button->colors.disabledColor);
        answer.EndObject();
    }
    if (const auto* slider = object.GetComponent<Slider>()) answer.Field("value", slider->value());
    // The rectangle is optional; without one the "rect" key is left out, not written as null.
    if (const auto rect = ui_.ScreenRectOf(object)) {
        answer.Key("rect").BeginObject();
        answer.Field("x", rect->x).Field("y", rect->y).Field("w", rect->w).Field("h", rect->h);
        answer.EndObject();
    }
}

void ObjectCommands::WriteTransform(const GameObject& object, JsonWriter& answer) {
    // The local values, as the scene files write them.
    const Transform& transform = object.transform();
    WriteVector(answer.Key("position"), transform.localPosition());
    // Written as Euler angles, so the rotation has three numbers like the two vectors around it.
    WriteVector(answer.Key("rotation"), transform.localRotation().EulerAngles());
    WriteVector(answer.Key("scale"), transform.localScale());
}

void ObjectCommands::Find(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() == 0) throw CommandError::BadArguments("find NAME");
    // The name is the rest of the line, so it may hold spaces, and it must equal the object's
    // whole name, case included.
    const std::string_view name = command.TextFrom(0);
    answer.Key("paths").BeginArray();
    // A lambda cannot name itself, so it is handed itself as self; the stated void return type
    // lets it make that call. Parents are visited before their children. Each match is listed, and
    // no match gives an empty array, not an error.
    const auto visit = [&](auto&& self, const GameObject& object) -> void {
        if (object.name() == name) answer.Value(objects_.PathOf(object));
        for (std::size_t i = 0; i < object.childCount(); ++i) self(self, object.child(i));
    };
    for (const GameObject* root : objects_.Roots()) visit(visit, *root);
    answer.EndArray();
}

void ObjectCommands::Tree(const CommandLine& command, JsonWriter& answer) {
    answer.Key("tree");
    // With a path the value of "tree" is one object; without one it is an array of the roots, even
    // when there is a single root.
    if (command.argumentCount() > 0) {
        WriteTree(objects_.Get(command.TextFrom(0)), answer);
        return;
    }
    answer.BeginArray();
    for (const GameObject* root : objects_.Roots()) WriteTree(*root, answer);
    answer.EndArray();
}

// Recurses to the leaves, which still get an empty "children" array, so a client can read that key
// on each node.
void ObjectCommands::WriteTree(const GameObject& object, JsonWriter& answer) {
    answer.BeginObject().Field("name", object.name()).Field("active", object.activeSelf());
    answer.Key("children").BeginArray();
    for (std::size_t i = 0; i < object.childCount(); ++i) WriteTree(object.child(i), answer);
    answer.EndArray().EndObject();
}

}  // namespace ashfront
