#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ashfront {

class GameObject;

// What the way from launch to the menu needs of its scenes beyond well-formed files: the first
// scene's hand-over and the consent panel with both of its answers, the loading scene's
// hand-over, the menu's controller with every panel it switches between. Without them the game
// would wait on a scene for ever, or fail at the first button, without a word. Throws FieldError
// naming the file and the JSON pointer. Other scenes pass as they are.
void CheckSceneFlow(std::string_view scene, const std::string& file, std::span<GameObject* const> roots);

}  // namespace ashfront
