/*
 * Teaches four controls by showing a prompt for each until the player has done what it asks. Start
 * decides whether to teach at all and records the prompts' layout; each Update then runs Watch,
 * which marks lessons learnt, before Show, which hides the learnt prompts and moves the rest up.
 * Lessons can be learnt in any order and are never unlearnt. Once all are done the fact is saved
 * and Update goes idle.
 */
#include "level/FirstLevelPrompts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/kits/ShooterKit.h"
#include "platform/kits/Weapon.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/RectTransform.h"
#include "progress/StaticKey.h"

namespace ashfront {

namespace {

// Rows follow the values of Lesson and columns the numbers from DeviceColumn; a change to either
// order must be made here too.
constexpr std::array<std::array<std::string_view, 3>, FirstLevelPrompts::kLessons> kTexts{{
    // touch, mouse and keyboard, pad
    {"Drag the left side to move", "WASD to move", "Left stick to move"},
    {"Drag the right side to look", "Move the mouse to look", "Right stick to look"},
    {"Tap the fire button to shoot", "Left click to fire", "Right trigger to fire"},
    {"Tap the reload button to reload", "R to reload", "X to reload"},
}};

std::size_t DeviceColumn(InputDevice device) {
    switch (device) {
        case InputDevice::Touch: return 0;
        case InputDevice::MouseAndKeyboard: return 1;
        case InputDevice::Pad: return 2;
    }
    // Reached only by a value outside the cases above; it keeps the column within the table.
    return 1;
}

float DegreesBetween(Vector3 a, Vector3 b) {
    // The floor on the divisor prevents division by zero for a zero vector, and the clamp stops
    // rounding from pushing the cosine past 1, where acos gives NaN.
    const float cosine = std::clamp(a.Dot(b) / std::max(a.Length() * b.Length(), 1e-6f), -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

std::string_view FirstLevelPrompts::Text(Lesson lesson, InputDevice device) {
    return kTexts[static_cast<std::size_t>(lesson)][DeviceColumn(device)];
}

bool FirstLevelPrompts::Teaching() const {
    const PrefStore& prefs = host().prefs();
    // All three must hold: the lessons not finished before, no story progress stored, and level 1
    // the one to play.
    return prefs.GetInt(StaticKey::FirstLevelPromptsDone, 0) == 0 && prefs.GetInt(StaticKey::LastStoryIndex, 0) == 0 &&
           prefs.GetInt(StaticKey::LevelToPlay, 1) == 1;
}

void FirstLevelPrompts::Start() {
    teaching_ = Teaching();
    if (GameObject* player = ShooterKit::FindPlayer(host().objects())) {
        player_ = Ref<GameObject>(player);
        camera_ = Ref<GameObject>(player->FindChild(ShooterKit::kCameraObject));
    }
    if (!player_) teaching_ = false;
    for (const Ref<GameObject>& prompt : prompts) {
        GameObject* object = prompt.get();
        if (!object) continue;
        // Every prompt starts hidden, even when nothing is to be taught, because Update then
        // returns before reaching Show.
        object->SetActive(false);
        const auto* landscape = object->GetComponent<RectTransform>();
        const auto* portrait = object->GetComponent<PortraitRect>();
        // One entry per prompt present, in order, so rows_ lists the places on screen from the
        // first down and CloseUp can give them to other prompts. A missing layout is recorded as
        // zero to keep the two positions paired.
        rows_.push_back({landscape ? landscape->anchoredPosition : Vector2{},
                         portrait ? portrait->anchoredPosition : Vector2{}});
    }
}

void FirstLevelPrompts::Update() {
    if (!teaching_) return;
    Watch();
    // teaching_ is cleared before Show runs, so this last pass hides the final prompt; later
    // frames return at the top.
    if (std::all_of(learnt_.begin(), learnt_.end(), [](bool done) { return done; })) {
        teaching_ = false;
        host().prefs().SetInt(StaticKey::FirstLevelPromptsDone, 1);
    }
    Show();
}

// Compares the player with where they stood and looked on the first watched frame, and the gun
// with the frame before. The first call only records, so no lesson can be learnt on it.
void FirstLevelPrompts::Watch() {
    const GameObject* player = player_.get();
    if (!player) return;
    const Vector3 feet = player->transform().position();
    const GameObject* camera = camera_.get();
    const Vector3 view = camera ? camera->transform().forward() : player->transform().forward();
    const WeaponsHolder* weapons = ShooterKit::Weapons(*player);
    const Weapon* inHand = weapons ? weapons->weaponInHand() : nullptr;
    const int slot = weapons ? weapons->currentWeaponSlot() : -1;
    const int rounds = inHand ? inHand->bulletsInMagazine() : 0;
    // The level places the player before the first frame; where it stands then is the start.
    if (!watching_) {
        watching_ = true;
        startFeet_ = feet;
        startView_ = view;
    } else {
        const auto learn = [this](Lesson lesson) { learnt_[static_cast<std::size_t>(lesson)] = true; };
        // Measured from the start in a straight line over the ground, so walking out and back
        // before reaching kMovedMetres does not count.
        if (std::hypot(feet.x - startFeet_.x, feet.z - startFeet_.z) >= kMovedMetres) learn(Lesson::Move);
        if (DegreesBetween(view, startView_) >= kLookedDegrees) learn(Lesson::Look);
        // A drop from 30 rounds to 29 in the same slot is a shot. Without the slot test, switching
        // from a gun with 30 rounds to one with 12 would pass for one.
        if (slot == watchedSlot_ && rounds < watchedRounds_) learn(Lesson::Fire);
        if (weapons && weapons->reloading()) learn(Lesson::Reload);
    }
    // Updated every frame, so that rounds gained by a reload become the new count to compare with.
    watchedSlot_ = slot;
    watchedRounds_ = rounds;
}

void FirstLevelPrompts::Show() {
    const InputDevice device = host().input().lastDevice();
    // Captions are rewritten only on the first pass or when the player changes device, which
    // spares building a string each frame.
    const bool reword = !shown_ || device != shownFor_;
    for (std::size_t i = 0; i < prompts.size() && i < kLessons; ++i) {
        GameObject* prompt = prompts[i].get();
        if (!prompt) continue;
        // The index stands for the Lesson, so prompts must be listed in that order.
        const bool showing = teaching_ && !learnt_[i];
        if (prompt->activeSelf() != showing) prompt->SetActive(showing);
        if (!showing || !reword) continue;
        if (GameObject* caption = prompt->FindChild("Text"))
            if (auto* label = caption->GetComponent<Label>()) label->SetText(std::string(Text(static_cast<Lesson>(i), device)));
    }
    shown_ = true;
    shownFor_ = device;
    CloseUp();
}

// Gives the visible prompts the recorded places in order: with the first two learnt, the third
// prompt takes row 0 and the fourth row 1. Both layouts are moved, so the rows stay closed up
// whichever way the screen is held.
void FirstLevelPrompts::CloseUp() {
    std::size_t row = 0;
    for (const Ref<GameObject>& prompt : prompts) {
        GameObject* object = prompt.get();
        if (!object || !object->activeSelf() || row >= rows_.size()) continue;
        if (auto* landscape = object->GetComponent<RectTransform>()) landscape->anchoredPosition = rows_[row].landscape;
        if (auto* portrait = object->GetComponent<PortraitRect>()) portrait->anchoredPosition = rows_[row].portrait;
        ++row;
    }
}

void FirstLevelPrompts::Reflect(TypeBuilder<FirstLevelPrompts>& type) { type.Field("prompts", &FirstLevelPrompts::prompts); }

}  // namespace ashfront
