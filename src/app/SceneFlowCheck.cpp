/*
 * Checks that a built scene holds what carries the player on to the next one. CheckSceneFlow picks
 * the rules by scene name, Require finds the needed component in the trees under the roots, and
 * CheckConsentPanel and CheckMenu then look at its references and button bindings. Failures go
 * through Fail, which throws at the first fault, with a JSON pointer that PointerOf rebuilds from
 * the object's place in its tree. The roots must therefore be the file's top-level objects in the
 * file's order, or the pointer names the wrong entry.
 */
#include "app/SceneFlowCheck.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/GameAssembly.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/FieldSource.h"
#include "platform/ui/Button.h"
#include "promo/AdsManager.h"
#include "shell/Loading.h"
#include "shell/Menu.h"
#include "shell/Splash.h"

namespace ashfront {

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& pointer, const std::string& message) {
    throw FieldError(file + ": " + pointer + ": " + message);
}

// The builder keeps the file's order of objects, children and components, so a built object's
// place in its tree is its place in the file.
std::string PointerOf(const GameObject& object, std::span<GameObject* const> roots) {
    std::vector<int> steps;
    const GameObject* at = &object;
    // The steps are gathered from the object up to its root, so they are written out backwards
    // below. Child 1 of child 0 of the root at place 2 gathers 1, 0 and reads
    // "/objects/2/children/0/children/1".
    for (; at->parent(); at = at->parent()) steps.push_back(at->siblingIndex());
    std::string pointer = "/objects/" + std::to_string(std::find(roots.begin(), roots.end(), at) - roots.begin());
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) pointer += "/children/" + std::to_string(*step);
    return pointer;
}

std::string PointerOf(const Component& component, std::span<GameObject* const> roots) {
    const auto& components = component.gameObject().components();
    // Matched by address, not by type, so two components of one type on the same object are told
    // apart.
    const auto index = std::find_if(components.begin(), components.end(),
                                    [&](const auto& attached) { return attached.get() == &component; }) -
                       components.begin();
    return PointerOf(component.gameObject(), roots) + "/components/" + std::to_string(index);
}

// Returns the first match in the order of the roots. It hands back a reference, never null,
// because Fail does not return; with nothing found there is no exact place to name, so the pointer
// stops at "/objects".
template <class T>
const T& Require(std::span<GameObject* const> roots, const std::string& file, const std::string& why) {
    for (GameObject* root : roots)
        if (const T* found = root->GetComponentInChildren<T>()) return *found;
    Fail(file, "/objects", why);
}

// Searches the object and then its children, depth first. Handler and target must both match: a
// button that calls the same handler on another component does not count.
bool HasButtonBoundTo(const GameObject& object, const Component& target, std::string_view handler) {
    if (const auto* button = object.GetComponent<Button>())
        for (const UiBinding& binding : button->onClick)
            if (binding.handler == handler && binding.target.get() == &target) return true;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (HasButtonBoundTo(object.child(i), target, handler)) return true;
    return false;
}

// The first start freezes the game behind the consent panel until one of its answers is pressed.
void CheckConsentPanel(const AdsManager& ads, std::span<GameObject* const> roots, const std::string& file) {
    const GameObject* panel = ads.GDPR.get();
    if (!panel) Fail(file, PointerOf(ads, roots) + "/GDPR", "the advert manager needs its consent panel");
    // Both answers are looked for from the panel downwards, so a button elsewhere in the scene
    // does not satisfy the check.
    for (const char* answer : {"AdsManager.Personal", "AdsManager.Random"})
        if (!HasButtonBoundTo(*panel, ads, answer))
            Fail(file, PointerOf(*panel, roots),
                 std::string("the consent panel needs a button bound to ") + answer +
                     ": the game waits behind the panel until it is answered");
}

void CheckMenu(const Menu& menu, std::span<GameObject* const> roots, const std::string& file) {
    const std::string at = PointerOf(menu, roots);
    if (menu.gameObject().name() != Menu::kObjectName)
        Fail(file, at, std::string("the menu controller belongs on the object \"") + Menu::kObjectName +
                           "\": the shop finds it by that name");
    // Each reference is paired with its field's name, so that the error can point at the field
    // itself, as in "/objects/0/components/1/guns". A panel added to Menu is checked only once it
    // has a row here.
    const std::pair<const char*, bool> parts[] = {
        {"menuScreen", bool(menu.menuScreen)},
        {"medalScreen", bool(menu.medalScreen)},
        {"scoreScreen", bool(menu.scoreScreen)},
        {"inventoryScreen", bool(menu.inventoryScreen)},
        {"storyAndLevelScreen", bool(menu.storyAndLevelScreen)},
        {"settingScreen", bool(menu.settingScreen)},
        {"loadingScreen", bool(menu.loadingScreen)},
        {"exitScreen", bool(menu.exitScreen)},
        {"popUpSuccessfulScreen", bool(menu.popUpSuccessfulScreen)},
        {"popUpFaildScreen", bool(menu.popUpFaildScreen)},
        {"loadingTopImage", bool(menu.loadingTopImage)},
        {"loadingScreenProgress", bool(menu.loadingScreenProgress)},
        {"guns", bool(menu.guns)},
    };
    for (const auto& [field, set] : parts)
        if (!set) Fail(file, at + "/" + field, std::string("the menu needs its \"") + field + "\"");
}

}  // namespace

void CheckSceneFlow(std::string_view scene, const std::string& file, std::span<GameObject* const> roots) {
    if (scene == GameAssembly::kFirstScene) {
        Require<Splash>(roots, file, "the first scene needs the Splash hand-over, or the game never leaves it");
        CheckConsentPanel(Require<AdsManager>(roots, file, "the first scene needs the AdsManager"), roots, file);
    } else if (scene == "Loading") {
        Require<Loading>(roots, file, "the loading scene needs the Loading hand-over, or the game never leaves it");
    } else if (scene == "Menu") {
        CheckMenu(Require<Menu>(roots, file, "the menu scene needs the Menu controller"), roots, file);
    }
}

}  // namespace ashfront
