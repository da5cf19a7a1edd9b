#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ashfront {

class GameObject;
class Image;
class Label;
class PlayerBody;
class WeaponsHolder;

// The level's running read-outs: the enemies left and the goal line, the grenades and the gun in
// hand, the health bar with its refill button, and the clock. Everything is written into text
// the labels already hold, and the goal line is composed in a buffer kept from frame to frame,
// so a steady level frame allocates nothing here.
class LevelHud {
public:
    // The same goal line goes to every label given (the HUD's, the pause and fail screens').
    void ShowGoal(std::string_view levelTitle, int enemiesLeft, std::initializer_list<std::reference_wrapper<Label>> labels);
    // The gun's figures stay as they were while the grenade is in hand, or nothing is.
    static void ShowAmmunition(const WeaponsHolder& weapons, Label& grenades, Label& gunInHand);
    // Returns the bar's fill as the image keeps it, which is what decides a lost level.
    static float ShowHealth(const PlayerBody& body, Image& bar, GameObject& refillButton);
    // Minutes and seconds of totalSeconds, or 00:00 once no time is left.
    static void ShowClock(Label& clock, float totalSeconds, bool timeLeft);

private:
    std::string goalLine_;
};

}  // namespace ashfront
