#include "level/LevelHud.h"

#include <charconv>
#include <cmath>

#include "level/DecimalLabel.h"
#include "platform/kits/PlayerBody.h"
#include "platform/kits/Weapon.h"
#include "platform/kits/WeaponsHolder.h"
#include "platform/objects/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/SaturatingInt.h"

namespace ashfront {

namespace {

// The refill button offers itself at 40 % of full health or less.
constexpr double kRefillButtonShare = 0.4;

// As printf's "%02d": a leading zero below ten. The clock is written every frame, and the
// browser's printf is slow.
char* AppendTwoDigits(char* at, char* end, int value) {
    if (value >= 0 && value < 10) *at++ = '0';
    return std::to_chars(at, end, value).ptr;
}

}  // namespace

void LevelHud::ShowGoal(std::string_view levelTitle, int enemiesLeft,
                        std::initializer_list<std::reference_wrapper<Label>> labels) {
    char count[16];
    const auto end = std::to_chars(count, count + sizeof count, enemiesLeft).ptr;
    goalLine_.assign(levelTitle);
    goalLine_.append(" : Kill ");
    goalLine_.append(count, end);
    goalLine_.append(" More Enemey To Complete Level.");
    for (Label& label : labels) label.SetText(goalLine_);
}

void LevelHud::ShowAmmunition(const WeaponsHolder& weapons, Label& grenades, Label& gunInHand) {
    SetDecimal(grenades, weapons.weapon(WeaponsHolder::kGrenadeSlot).ammo());
    if (weapons.currentWeaponSlot() == WeaponsHolder::kGrenadeSlot) return;
    const Weapon* inHand = weapons.weaponInHand();
    if (!inHand) return;
    char text[32];
    char* at = std::to_chars(text, text + 12, inHand->bulletsInMagazine()).ptr;
    *at++ = ' ';
    *at++ = '/';
    *at++ = ' ';
    at = std::to_chars(at, text + sizeof text, inHand->ammo()).ptr;
    gunInHand.SetText(std::string_view(text, static_cast<std::size_t>(at - text)));
}

float LevelHud::ShowHealth(const PlayerBody& body, Image& bar, GameObject& refillButton) {
    bar.SetFillAmount(body.hitPoints() / body.maximumHitPoints());
    const float fill = bar.fillAmount();
    // A dead player cannot be healed, so the button goes with the last hit point.
    refillButton.SetActive(!body.dead() && static_cast<double>(fill) <= kRefillButtonShare);
    return fill;
}

void LevelHud::ShowClock(Label& clock, float totalSeconds, bool timeLeft) {
    if (!timeLeft) {
        clock.SetText("00:00");
        return;
    }
    int minutes = TruncateToInt(std::floor(totalSeconds / 60.0f));
    // Halves go to the even neighbour, as the clock always rounded.
    int seconds = static_cast<int>(std::nearbyint(std::fmod(totalSeconds, 60.0f)));
    if (seconds == 60) {
        seconds = 0;
        minutes = SaturatingAdd(minutes, 1);
    }
    char text[32];
    char* at = AppendTwoDigits(text, text + 12, minutes);
    *at++ = ':';
    at = AppendTwoDigits(at, text + sizeof text, seconds);
    clock.SetText(std::string_view(text, static_cast<std::size_t>(at - text)));
}

}  // namespace ashfront
