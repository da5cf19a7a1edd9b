/*
 * Paints the settings screen from the store: of each pair of images the chosen one is opaque and
 * the other faded, and the slider takes the saved sensitivity.
 */
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "progress/StaticKey.h"
#include "shell/UpdateUI.h"

namespace ashfront {

namespace {

constexpr Color kChosen = Color::FromBytes(255, 255, 255, 255);
constexpr Color kNotChosen = Color::FromBytes(255, 255, 255, 100);

// A key not yet stored reads as 1, so the first image of the pair is chosen by default. Alpha
// alone tells the two apart, 255 against 100.
void PaintPair(const PrefStore& prefs, std::string_view key, Image& on, Image& off) {
    const bool isOn = prefs.GetInt(key, 1) != 0;
    on.color = isOn ? kChosen : kNotChosen;
    off.color = isOn ? kNotChosen : kChosen;
}

}  // namespace

void UpdateUI::GameSettingScreenUI() {
    const PrefStore& prefs = host().prefs();
    PaintPair(prefs, StaticKey::SoundOnOff, *soundOn, *soundOff);
    PaintPair(prefs, StaticKey::MusicOnOff, *musicOn, *musicOff);
    PaintPair(prefs, StaticKey::GraphicHighLow, *graphicHigh, *graphicLow);
    PaintPair(prefs, StaticKey::AutoFireOnOff, *autoFireOn, *autoFireOff);
    // Without notifying: the slider's own handler would store the value again.
    aimSensitivity->SetValueWithoutNotify(prefs.GetFloat(StaticKey::AIMSensitivity, 0.5f));
}

}  // namespace ashfront
