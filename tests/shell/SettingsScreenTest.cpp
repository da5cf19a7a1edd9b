/*
 * Checks the settings panel from three sides: the preference a control stores, the colours of its
 * button pair and, for sound and music, the volume that changes at once. The fixture opens the
 * menu and then the panel before each test body, so the tests start by tapping or by writing
 * preferences. Going to the panel again repaints it from the store, while opening the menu again
 * shows what a newly loaded scene applies.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/sound/SoundSystem.h"
#include "platform/ui/Slider.h"
#include "shell/MenuFixture.h"

namespace ashfront {
namespace {

using testing::MenuFixture;

// The chosen button of a pair is fully opaque white; the other keeps the same white with its alpha
// lowered to 100 of 255.
constexpr Color kBright = Color::FromBytes(255, 255, 255, 255);
constexpr Color kDim = Color::FromBytes(255, 255, 255, 100);
constexpr const char* kSlider = "Canvas/settingScreen/AimRow/aimSensitivity";

class SettingsScreenTest : public ::testing::Test, public MenuFixture {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts from a newly opened panel.
    // OpenMenu comes first because the menu it loads is the one called next.
    SettingsScreenTest() {
        OpenMenu();
        menu().GoToSettingScreen();
    }
    // Button("SOUND", "soundOff") gives "Canvas/settingScreen/SOUNDRow/soundOff".
    std::string Button(const char* row, const char* name) { return std::string("Canvas/settingScreen/") + row + "Row/" + name; }
    Color Colour(const char* row, const char* name) { return game().Component<Image>(Button(row, name)).color; }
    float Volume(SoundKind kind) { return game().host().soundSystem().globalVolume(kind); }
    float SliderValue() { return game().Component<Slider>(kSlider).value(); }
};

TEST_F(SettingsScreenTest, AFreshInstallShowsEveryChoiceOnAndTheSliderInTheMiddle) {
    EXPECT_EQ(ShowingPanels(), "settingScreen");
    // This test stores nothing itself, so the colours show what each pair falls back to.
    for (const auto& [row, on, off] : {std::tuple{"SOUND", "soundOn", "soundOff"}, std::tuple{"MUSIC", "musicOn", "musicOff"},
                                       std::tuple{"GRAPHICS", "graphicHigh", "graphicLow"},
                                       std::tuple{"AUTOFIRE", "autoFireOn", "autoFireOff"}}) {
        EXPECT_EQ(Colour(row, on), kBright) << on;
        EXPECT_EQ(Colour(row, off), kDim) << off;
    }
    EXPECT_FLOAT_EQ(SliderValue(), 0.5f);
}

TEST_F(SettingsScreenTest, EachSwitchStoresAppliesAndRepaintsItsPair) {
    struct Case {
        const char* row;
        const char* pressed;
        const char* other;
        const char* key;
        int stored;
    };
    // Each pair is switched off before it is switched on. As "on" is the default, pressing it
    // first would change nothing and prove little.
    const Case cases[] = {
        {"SOUND", "soundOff", "soundOn", "SoundOnOff", 0},       {"SOUND", "soundOn", "soundOff", "SoundOnOff", 1},
        {"MUSIC", "musicOff", "musicOn", "MusicOnOff", 0},       {"MUSIC", "musicOn", "musicOff", "MusicOnOff", 1},
        {"GRAPHICS", "graphicLow", "graphicHigh", "GraphicHighLow", 0},
        {"GRAPHICS", "graphicHigh", "graphicLow", "GraphicHighLow", 1},
        {"AUTOFIRE", "autoFireOff", "autoFireOn", "AutoFireOnOff", 0},
        {"AUTOFIRE", "autoFireOn", "autoFireOff", "AutoFireOnOff", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        const auto clicks = game().host().soundSystem().clicks();
        ASSERT_TRUE(Tap(Button(c.row, c.pressed)));
        EXPECT_EQ(game().host().soundSystem().clicks(), clicks + 1);
        // The fallback of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(prefs().GetInt(c.key, -1), c.stored);
        EXPECT_EQ(Colour(c.row, c.pressed), kBright);
        EXPECT_EQ(Colour(c.row, c.other), kDim);
    }
}

TEST_F(SettingsScreenTest, SoundAndMusicSwitchTheirGlobalVolumesAtOnceAndForLaterScenes) {
    ASSERT_TRUE(Tap(Button("SOUND", "soundOff")));
    EXPECT_EQ(Volume(SoundKind::Sound), 0.0f);
    // The one sound switch governs two kinds, game sounds and interface sounds, and each has its
    // own saved volume.
    EXPECT_EQ(Volume(SoundKind::UISound), 0.0f);
    EXPECT_EQ(Volume(SoundKind::Music), 1.0f) << "the music is not affected";
    EXPECT_EQ(prefs().GetFloat("GlobalSoundsVolume", -1.0f), 0.0f);
    EXPECT_EQ(prefs().GetFloat("GlobalUISoundsVolume", -1.0f), 0.0f);

    ASSERT_TRUE(Tap(Button("MUSIC", "musicOff")));
    EXPECT_EQ(Volume(SoundKind::Music), 0.0f);
    EXPECT_EQ(prefs().GetFloat("GlobalMusicVolume", -1.0f), 0.0f);
    OpenMenu();
    EXPECT_EQ(Volume(SoundKind::Music), 0.0f) << "the next scene applies the saved volume";

    // The menu was loaded again and starts on its main screen, so the panel has to be opened
    // before its buttons are tapped.
    menu().GoToSettingScreen();
    ASSERT_TRUE(Tap(Button("SOUND", "soundOn")));
    ASSERT_TRUE(Tap(Button("MUSIC", "musicOn")));
    for (SoundKind kind : {SoundKind::Sound, SoundKind::UISound, SoundKind::Music}) EXPECT_EQ(Volume(kind), 1.0f);
    EXPECT_EQ(prefs().GetFloat("GlobalMusicVolume", -1.0f), 1.0f);
}

TEST_F(SettingsScreenTest, TheSliderStoresItsValueWithinTheAimRange) {
    struct Case {
        float moved, stored;
    };
    // Values outside 0.1 to 0.9 are pulled to the nearer end: 0.05 becomes 0.1 and 0.95 becomes
    // 0.9, while 0.3 stays. The slider itself must move to the stored value too, so that the two
    // never disagree.
    for (const Case& c : {Case{0.05f, 0.1f}, Case{0.95f, 0.9f}, Case{0.5f, 0.5f}, Case{0.3f, 0.3f}}) {
        game().Component<Slider>(kSlider).SetValue(c.moved);
        EXPECT_FLOAT_EQ(prefs().GetFloat("AIMSensitivity", -1.0f), c.stored) << c.moved;
        EXPECT_FLOAT_EQ(SliderValue(), c.stored) << c.moved;
    }
}

TEST_F(SettingsScreenTest, AnyNonZeroStoredChoiceShowsAsOn) {
    prefs().SetInt("SoundOnOff", 2);
    prefs().SetInt("MusicOnOff", 0);
    // The panel is already open, but the values were written past its buttons; entering it again
    // is what makes it read them.
    menu().GoToSettingScreen();
    EXPECT_EQ(Colour("SOUND", "soundOn"), kBright);
    EXPECT_EQ(Colour("MUSIC", "musicOff"), kBright);
    EXPECT_EQ(Colour("MUSIC", "musicOn"), kDim);
}

}  // namespace
}  // namespace ashfront
