/*
 * Runs scripts of text commands against a real host on a fixture scene and checks the JSON line
 * that each command answers. The script goes through Run, which starts a session on the shared
 * server and collects its answers; Raw, Send and Error narrow that to one command, as exact text,
 * parsed JSON or a failure reason. The host lives through all sessions of a test, so frame counts,
 * preferences and the loaded scene carry over from one command to the next. Effects are confirmed
 * outside the answers, through the host's state and the log lines that the fixture's button
 * handlers write.
 */
#include "host/automation/AutomationServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameTypes.h"
#include "host/automation/CommandError.h"
#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeRegistry.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

using nlohmann::json;

// The fixture's button handlers: each leaves a trace the session can read back.
class Recorder : public Behaviour {
public:
    void Note(const std::string& what) { host().shell().Log("note " + what); }
    void Ping() { host().shell().Log("ping"); }
    void SetTimeScale(float scale) { host().shell().SetTimeScale(scale); }
    void GoTo(const std::string& scene) { host().scenes().LoadSceneAsync(scene); }
    void OpenSite() { host().shell().OpenURL("https://velmarin.example/ashfront"); }
    void QuitGame() { host().shell().Quit(); }

    // Handlers are found by these strings and not by their C++ names, so they must agree with the
    // fixture scene and with the names that the press commands use.
    static void Reflect(TypeBuilder<Recorder>& type) {
        type.Method("Note", &Recorder::Note)
            .Method("Ping", &Recorder::Ping)
            .Method("SetTimeScale", &Recorder::SetTimeScale)
            .Method("GoTo", &Recorder::GoTo)
            .Method("OpenSite", &Recorder::OpenSite)
            .Method("QuitGame", &Recorder::QuitGame);
    }
};

// Shows its target a few frames in, as a panel that fades in would.
class Revealer : public Behaviour {
public:
    Ref<GameObject> target;
    // Counted from 1, because Update raises the counter before comparing. The default of 0 is
    // therefore not met by the first frame or those after it.
    int afterFrames = 0;

    void Update() override {
        // Equality makes this act on one frame only; if something hides the target later, it stays
        // hidden.
        if (++framesSeen_ == afterFrames && target) target->SetActive(true);
    }

    static void Reflect(TypeBuilder<Revealer>& type) {
        type.Field("target", &Revealer::target).Field("afterFrames", &Revealer::afterFrames);
    }

private:
    int framesSeen_ = 0;
};

// The fixture scene "Menu", on a landscape screen where one canvas unit is one pixel:
//   playButton    (label child)   screen rect {240, 120, 200, 80}, Recorder.Note("play")
//   shopPanel/shopButton          Recorder.Note("shop"), the button fills the panel
//   lockedButton                  not interactable, Recorder.Note("locked")
//   hiddenButton  (caption child) inactive, Recorder.Note("hidden")
//   coveredButton                 under "overlay", an image without a button, Recorder.Ping
//   pingButton                    Recorder.Ping, in the open
//   goButton, linkButton, quitButton, speedSlider (Recorder.SetTimeScale), fillBar, list/item x2
//   latePanel                     inactive until the third frame
class AutomationServerTest : public ::testing::Test {
protected:
    // The order matters: the two fixture types must be registered before the scenes that use them
    // are read, and the server needs a host that has already started.
    AutomationServerTest() {
        RegisterGameTypes(types_);
        types_.Register<Recorder>("Recorder");
        types_.Register<Revealer>("Revealer");
        HostRuntime::Settings settings;
        settings.assets = testing::TestHost::Fixture("automation");
        host_ = std::make_unique<HostRuntime>(settings, types_,
                                              [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
        // As the game does before its first scene: every scene parsed once, so a background load
        // is ready on the frame after it starts, however fast the frames run.
        host_->sceneManager().ValidateAll();
        host_->Start("Menu");
        server_ = std::make_unique<AutomationServer>(*host_);
    }

    // Every answer line the session gives to the script, each checked to be one JSON object.
    std::vector<std::string> Run(std::string_view script) {
        // The session reads until the script runs out or something quits. Calling Run again opens
        // another session on the same server and host, with the game where the last one left it.
        std::istringstream in{std::string(script)};
        std::ostringstream out;
        server_->Run(in, out);
        std::vector<std::string> lines;
        std::istringstream answers(out.str());
        for (std::string line; std::getline(answers, line);) {
            const json parsed = json::parse(line);
            EXPECT_TRUE(parsed.is_object() && parsed.contains("ok")) << line;
            lines.push_back(line);
        }
        return lines;
    }
    // Returns the exact text, for tests where field order and the printing of numbers matter.
    // Anything but one answer is a test failure.
    std::string Raw(std::string_view command) {
        const std::vector<std::string> answers = Run(command);
        EXPECT_EQ(answers.size(), 1u) << command;
        return answers.empty() ? std::string() : answers.front();
    }
    json Send(std::string_view command) { return json::parse(Raw(command)); }
    // Exactly two fields, ok and error, are allowed, so anything a command had written before it
    // failed would show up here.
    json Error(std::string_view command) {
        const json answer = Send(command);
        EXPECT_EQ(answer["ok"], false) << command;
        EXPECT_EQ(answer.size(), 2u) << "a failure answers its reason only: " << answer;
        return answer["error"];
    }
    // Empties the log as it reads, so a second call returns only what was logged in between.
    std::vector<std::string> LogTexts() {
        std::vector<std::string> texts;
        for (const auto& line : host_->shellService().TakeLogLines()) texts.push_back(line.text);
        return texts;
    }

    // Members are destroyed in reverse order: the server goes before the host it refers to, and
    // the host before the type registry it was built with.
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
    std::unique_ptr<AutomationServer> server_;
};

// --- the session -----------------------------------------------------------------------------

TEST_F(AutomationServerTest, NotesGetNoAnswerAndAFailureKeepsTheSessionGoing) {
    // Seven lines give four answers, since the blank line, the note and the line of spaces are
    // passed over. The failures run no frame, so the last command goes from frame 1 to 3, and its
    // carriage return is not taken as part of the number.
    const auto answers = Run("step\n\n# a note\n   \nbogus\nget Canvas/nothing\nstep 2\r\n");
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0], R"({"ok":true,"frame":1,"scene":"Menu","timeScale":1})");
    EXPECT_EQ(answers[1], R"({"ok":false,"error":"unknown command"})");
    EXPECT_EQ(json::parse(answers[2])["ok"], false);
    EXPECT_EQ(json::parse(answers[3])["frame"], 3);
}

TEST_F(AutomationServerTest, QuitAnswersThenEndsTheSession) {
    const std::vector<std::string> answers{R"({"ok":true,"frame":1,"scene":"Menu","timeScale":1})", R"({"ok":true})"};
    // The second step is neither answered nor run, which the frame count of 1 confirms.
    EXPECT_EQ(Run("step\nquit\nstep\n"), answers);
    EXPECT_TRUE(host_->shellService().quitRequested());
    EXPECT_EQ(host_->frameLoop().frameCount(), 1);
}

TEST_F(AutomationServerTest, AGameThatQuitsEndsTheSessionAfterTheCommandThatQuitIt) {
    const auto answers = Run("press Recorder.QuitGame\nstep\n");
    // The press still gets its own answer. The session then stops before the step, so no frame has
    // run.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(json::parse(answers[0])["path"], "Canvas/quitButton");
    EXPECT_EQ(host_->frameLoop().frameCount(), 0);
}

TEST_F(AutomationServerTest, MisspeltCommandsAreUnknown) {
    // Names must match exactly: case counts, one extra or missing letter is enough to fail, and a
    // hyphen does not stand for the space in a two-word command.
    for (const char* command : {"Step", "steps 2", "sounds", "kil 0 NeckHead 10 Player", "pref-get Cash"})
        EXPECT_EQ(Error(command), "unknown command") << command;
}

TEST_F(AutomationServerTest, BadArgumentsFailWithoutChangingAnything) {
    // Besides missing and surplus words, the list holds numbers that look right but do not fit:
    // 2147483648 is one more than a 32-bit int can hold, 1e39 is beyond the range of a float, and
    // nan is no usable frame length.
    const char* const commands[] = {
        "step x", "step -1", "step 1 -0.5", "step 1 nan", "step 1 2 3", "step 1.5",
        "until", "until scene", "until soon Menu", "until scene Menu -1", "until scene Menu Second",
        "get", "find", "click", "invoke", "tap 1", "tap x 2", "tap 1 2 3",
        "slider Canvas/speedSlider", "slider Canvas/speedSlider fast", "slider 0.5",
        "press", "press Recorder", "press .Note", "press Recorder.", "press Recorder.Note(play",
        "pref", "pref nothing", "pref get", "pref get a b", "pref set int coins", "pref set int coins 1.5",
        "pref set int coins 2147483648", "pref set float volume 1e39", "pref set bool flag 1", "pref set int",
        "pref delete", "pref dump all",
        "scene now", "load", "load Menu Second", "log all", "opened all", "quit now",
    };
    for (const char* command : commands) {
        const json error = Error(command);
        EXPECT_TRUE(error.get<std::string>().starts_with("bad arguments")) << command << ": " << error;
    }
    // Arguments are checked before anything is done: no frame ran, no preference was stored,
    // nothing quit and the slider did not touch the time scale.
    EXPECT_EQ(host_->frameLoop().frameCount(), 0);
    EXPECT_TRUE(host_->prefs().Dump().empty());
    EXPECT_FALSE(host_->shellService().quitRequested());
    EXPECT_EQ(host_->shell().timeScale(), 1.0f);
}

TEST_F(AutomationServerTest, APathThatNamesNothingFailsEveryCommandThatTakesOne) {
    const struct {
        const char* command;
        const char* path;
    } cases[] = {
        {"get Canvas/nothing", "Canvas/nothing"}, {"click Canvas/nothing", "Canvas/nothing"},
        {"invoke nothing", "nothing"},            {"slider nothing 1", "nothing"},
        {"tree Canvas/list/#2", "Canvas/list/#2"}, {"get **/nowhere", "**/nowhere"},
    };
    // The reason repeats the path as it was typed, patterns included. The list has two items,
    // numbered #0 and #1, so #2 is the first index past its end.
    for (const auto& c : cases) EXPECT_EQ(Error(c.command), std::string("no object at ") + c.path) << c.command;
}

TEST_F(AutomationServerTest, SubsystemsAddTheirOwnCommands) {
    server_->AddCommand("echo", [](const CommandLine& command, JsonWriter& answer) {
        if (command.argumentCount() == 0) throw CommandError("nothing to echo");
        // The text keeps the two spaces between its words but loses those before and after it.
        answer.Field("said", command.TextFrom(0));
    });
    server_->AddCommand("crash", [](const CommandLine&, JsonWriter& answer) {
        // Written before the throw on purpose: the failure must answer its reason alone, so this
        // half-finished answer has to be discarded.
        answer.Field("half", "written");
        throw std::runtime_error("the subsystem broke");
    });
    EXPECT_EQ(Raw("echo  FPS  Player "), R"({"ok":true,"said":"FPS  Player"})");
    EXPECT_EQ(Error("echo"), "nothing to echo");
    EXPECT_EQ(Error("crash"), "the subsystem broke");
    // A name already taken, here by a built-in command, is refused and not replaced.
    EXPECT_THROW(server_->AddCommand("step", [](const CommandLine&, JsonWriter&) {}), std::logic_error);
}

// --- time and scenes -------------------------------------------------------------------------

TEST_F(AutomationServerTest, StepRunsFramesOfTheGivenLength) {
    EXPECT_EQ(Send("step 3 0.5")["frame"], 3);
    EXPECT_EQ(host_->frameLoop().unscaledDeltaTime(), 0.5f);
    // Zero is a valid count that runs nothing and reports the present frame.
    EXPECT_EQ(Send("step 0")["frame"], 3);
    EXPECT_EQ(Send("step")["frame"], 4);
    // The length given to an earlier step is not remembered; without one, a frame is a sixtieth of
    // a second.
    EXPECT_EQ(host_->frameLoop().unscaledDeltaTime(), 1.0f / 60.0f);
}

TEST_F(AutomationServerTest, UntilVisibleStopsOnTheFrameTheObjectShowsAndChecksBeforeTheFirst) {
    EXPECT_EQ(Raw("until visible Canvas/latePanel"), R"({"ok":true,"frame":3,"frames":3,"scene":"Menu"})");
    // The panel is already visible, so the condition holds before the first frame and none is run.
    EXPECT_EQ(Send("until visible Canvas/latePanel")["frames"], 0);
    // The path itself contains a space: the number at the end is taken as the frame limit and the
    // rest as the path.
    EXPECT_EQ(Send("until visible Canvas/pause menu 10")["frames"], 0);
}

TEST_F(AutomationServerTest, UntilTimesOutAfterMaxFramesAndRefusesASceneThatDoesNotExist) {
    EXPECT_EQ(Error("until visible Canvas/hiddenButton 5"), "timeout");
    // Every allowed frame is run before giving up, and the frames stay run: 5 here and 2 more
    // below make 7.
    EXPECT_EQ(host_->frameLoop().frameCount(), 5);
    // An object that does not exist is waited for, as it may still appear, whereas get fails on it
    // at once. A scene name that does not exist cannot come true, so it is refused without running
    // a frame.
    EXPECT_EQ(Error("until visible Canvas/notYetThere 2"), "timeout");
    EXPECT_EQ(host_->frameLoop().frameCount(), 7);
    EXPECT_EQ(Error("until scene Nowhere"), "no scene \"Nowhere\"");
    // A limit of 0 checks once and runs nothing, which leaves the total at 7.
    EXPECT_EQ(Error("until scene Second 0"), "timeout");
    EXPECT_EQ(host_->frameLoop().frameCount(), 7);
}

TEST_F(AutomationServerTest, AFrameCountAboveAMillionIsRefusedBeforeAnyFrameRuns) {
    // The limit is checked before the condition: the third command is refused although Menu is
    // already the scene.
    for (const char* command : {"step 1000001", "step 2000000000 0.001", "until scene Menu 1000001",
                                "until visible Canvas/latePanel 2000000000"}) {
        const std::string error = Error(command).get<std::string>();
        EXPECT_TRUE(error.starts_with("too many frames")) << command << ": " << error;
        EXPECT_NE(error.find("at most 1000000"), std::string::npos) << error;
    }
    EXPECT_EQ(host_->frameLoop().frameCount(), 0);
    // A million itself is allowed: these hold before their first frame.
    EXPECT_EQ(Send("until scene Menu 1000000")["frames"], 0);
    EXPECT_EQ(Send("until visible Canvas/pause menu 1000000")["frames"], 0);
}

TEST_F(AutomationServerTest, UntilSceneWaitsForABackgroundLoadToSwitchIn) {
    ASSERT_EQ(Send("click Canvas/goButton")["ok"], true);
    // The click only starts the load. Menu stays the current scene until a frame runs.
    EXPECT_EQ(Raw("scene"), R"({"ok":true,"scene":"Menu","loading":true})");
    const json arrived = Send("until scene Second");
    EXPECT_EQ(arrived["scene"], "Second");
    // One frame is enough because the constructor had every scene parsed beforehand; otherwise the
    // number would depend on how fast the load is.
    EXPECT_EQ(arrived["frames"], 1);
    EXPECT_EQ(arrived["frame"], 1);
    EXPECT_EQ(Raw("scene"), R"({"ok":true,"scene":"Second","loading":false})");
    EXPECT_EQ(Send("until scene Second")["frames"], 0);
}

TEST_F(AutomationServerTest, LoadSwitchesScenesAtOnceWithoutAFrame) {
    EXPECT_EQ(Raw("load Second"), R"({"ok":true,"scene":"Second"})");
    EXPECT_EQ(Send("get Marker")["name"], "Marker");
    // The old scene's objects are gone as soon as the command has answered.
    EXPECT_EQ(Error("get Canvas"), "no object at Canvas");
    EXPECT_EQ(Error("load Nowhere"), "no scene \"Nowhere\"");
    // Only a plain scene name is accepted; a path that ends in a real scene's name is not.
    EXPECT_EQ(Error("load ../scenes/Menu"), "no scene \"../scenes/Menu\"");
    // The two failed loads have left the current scene in place.
    EXPECT_EQ(Send("scene")["scene"], "Second");
    EXPECT_EQ(host_->frameLoop().frameCount(), 0);
}

// --- reading the screen ----------------------------------------------------------------------

TEST_F(AutomationServerTest, GetDescribesAButtonWithItsImageAndScreenRect) {
    const std::string raw = Raw("get Canvas/playButton");
    // The text is checked before parsing to pin how floats are printed: 0.96 held as a float and
    // widened to a double would come out as 0.95999997 and more digits.
    EXPECT_NE(raw.find(R"("highlighted":[0.96,0.96,0.96,1])"), std::string::npos) << raw;
    const json button = json::parse(raw);
    // The whole object is compared, so a field too many fails as well as one missing or wrong.
    EXPECT_EQ(button, json::parse(R"({
        "ok": true, "name": "playButton", "path": "Canvas/playButton", "active": true, "visible": true,
        "children": ["label"], "fill": 1, "picture": "badge.png", "color": [1, 0.5, 0.25, 1],
        "interactable": true,
        "colors": {"normal": [1, 1, 1, 1], "highlighted": [0.96, 0.96, 0.96, 1], "pressed": [0.78, 0.78, 0.78, 1],
                   "disabled": [0.78, 0.78, 0.78, 0.5]},
        "rect": {"x": 240, "y": 120, "w": 200, "h": 80},
        "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]})"));
}

TEST_F(AutomationServerTest, GetGivesEachObjectTheFieldsItHas) {
    const json label = Send("get Canvas/playButton/label");
    EXPECT_EQ(label["text"], "Play");
    EXPECT_EQ(label["color"], json::parse("[1, 1, 1, 1]"));
    // Fields come from the components an object has: a label has a text and a colour but nothing
    // of a button or an image.
    EXPECT_FALSE(label.contains("interactable") || label.contains("fill") || label.contains("picture"));

    const json bar = Send("get Canvas/fillBar");
    EXPECT_EQ(bar["fill"].get<float>(), 0.3f);
    // An image without a picture answers null, while an object without an image has no such field.
    EXPECT_TRUE(bar["picture"].is_null());
    EXPECT_NE(Raw("get Canvas/fillBar").find(R"("fill":0.3,)"), std::string::npos);

    EXPECT_EQ(Send("get Canvas/speedSlider")["value"], 1);

    // Not under a canvas: a transform and nothing of the UI.
    const json recorder = Send("get Recorder");
    EXPECT_EQ(recorder["position"], json::parse("[1.5, 2, -3]"));
    EXPECT_EQ(recorder["scale"], json::parse("[2, 2, 2]"));
    // The angle gets a tolerance because it need not come out as exactly 90. The position and
    // scale above are exact in binary and are compared directly.
    EXPECT_NEAR(recorder["rotation"][1].get<float>(), 90.0f, 1e-3f);
    for (const char* absent : {"rect", "color", "text", "value", "interactable"})
        EXPECT_FALSE(recorder.contains(absent)) << absent;

    // Its own flag is set, but its parent is off.
    const json caption = Send("get Canvas/hiddenButton/caption");
    EXPECT_EQ(caption["active"], true);
    EXPECT_EQ(caption["visible"], false);
    // The pattern finds an object at any depth, even under an inactive parent.
    EXPECT_EQ(Send("get **/caption")["path"], "Canvas/hiddenButton/caption");
    EXPECT_EQ(Send("get Canvas/pause menu")["name"], "pause menu");
}

TEST_F(AutomationServerTest, FindListsEveryObjectOfANameAndTreeNestsThem) {
    // The second item shares its name with the first, so its path uses its index among the
    // children. Each path in the answer thus leads to one object.
    EXPECT_EQ(Send("find item")["paths"], json::parse(R"(["Canvas/list/item", "Canvas/list/#1"])"));
    EXPECT_EQ(Send("find pause menu")["paths"], json::parse(R"(["Canvas/pause menu"])"));
    // Finding nothing is a success with an empty list, unlike a path that names nothing.
    EXPECT_EQ(Send("find nobody")["paths"], json::array());

    EXPECT_EQ(Raw("tree Canvas/hiddenButton"),
              R"({"ok":true,"tree":{"name":"hiddenButton","active":false,"children":[)"
              R"({"name":"caption","active":true,"children":[]}]}})");
    // Without a path the answer is an array of the scene's roots; with one it is a single object,
    // as above.
    const json all = Send("tree")["tree"];
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["name"], "Recorder");
    EXPECT_EQ(all[1]["name"], "Canvas");
    EXPECT_EQ(all[1]["children"].size(), host_->world().sceneRoots()[1]->childCount());
}

// --- acting like a player --------------------------------------------------------------------

TEST_F(AutomationServerTest, ClickTapsTheCentreAndReachesTheButtonThere) {
    EXPECT_EQ(Raw("click Canvas/playButton"), R"({"ok":true,"selected":"playButton"})");
    // The panel has no graphic of its own: the tap at its centre lands on the button inside it.
    EXPECT_EQ(Raw("click Canvas/shopPanel"), R"({"ok":true,"selected":"shopButton"})");
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"note play", "note shop"}));
}

TEST_F(AutomationServerTest, AClickThatAPlayerCouldNotMakeFailsAndPressesNothing) {
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"Canvas/coveredButton", "blocked by Canvas/overlay"},
        // A label takes no taps, so the tap at its centre belongs to the button behind it.
        {"Canvas/playButton/label", "blocked by Canvas/playButton"},
        {"Canvas/hiddenButton", "not visible"},
        {"Canvas/hiddenButton/caption", "not visible"},
        {"Canvas/lockedButton", "not pressable"},
        {"Canvas/overlay", "not pressable"},
        {"Canvas/fillBar", "not pressable"},
        {"Recorder", "not on screen"},
    };
    // Each failure names its own cause. An inactive button or parent is reported as not visible, a
    // locked button or a plain image as not pressable, and an object without a canvas as not on
    // screen.
    for (const auto& c : cases) EXPECT_EQ(Error(std::string("click ") + c.path), c.error) << c.path;
    EXPECT_TRUE(LogTexts().empty());
    // A refused click leaves no trace: no handler logged anything and the selection is still
    // empty.
    EXPECT_EQ(host_->uiSystem().selectedObject(), nullptr);
}

TEST_F(AutomationServerTest, InvokeRunsTheHandlersWithoutAHitTest) {
    // The same button is refused by click as blocked by the overlay. Here its handler runs and it
    // becomes the selected object, as after a real press.
    EXPECT_EQ(Raw("invoke Canvas/coveredButton"), R"({"ok":true,"selected":"coveredButton"})");
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"ping"});
    EXPECT_EQ(Error("invoke Canvas/overlay"), "not a button");
}

TEST_F(AutomationServerTest, PressClicksTheFirstReachableButtonWithThatHandler) {
    const struct {
        const char* handler;
        const char* path;
        const char* note;
    } cases[] = {
        {"Recorder.Note", "Canvas/playButton", "note play"},
        {"Recorder.Note(shop)", "Canvas/shopPanel/shopButton", "note shop"},
        {"Recorder.GoTo(Second)", "Canvas/goButton", nullptr},
        // The first Ping button lies under the overlay; the next one is in the open.
        {"Recorder.Ping", "Canvas/pingButton", "ping"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Send(std::string("press ") + c.handler)["path"], c.path) << c.handler;
        const auto texts = LogTexts();
        // The null entry stands for the button that starts a scene load, whose log lines are not
        // compared.
        if (c.note) {
            EXPECT_EQ(texts, std::vector<std::string>{c.note}) << c.handler;
        }
    }
    // No frame has run since the load began, so it is still pending, and Menu was still there for
    // the Ping press after it.
    EXPECT_EQ(Send("scene")["loading"], true);
}

TEST_F(AutomationServerTest, PressFailsWhenNoButtonWithThatHandlerCanBeReached) {
    // The first two have buttons, one locked and one hidden, and the others have none. The reason
    // is the same for both.
    for (const char* handler : {"Recorder.Note(locked)", "Recorder.Note(hidden)", "Recorder.Note(nothing)",
                                "Recorder.Unbound", "Menu.GoToInventoryScreen"})
        EXPECT_EQ(Error(std::string("press ") + handler), std::string("no reachable button for ") + handler);
    EXPECT_TRUE(LogTexts().empty());
    EXPECT_EQ(host_->uiSystem().selectedObject(), nullptr);
}

TEST_F(AutomationServerTest, TapAnswersWhatTookIt) {
    // The centre of the play button: its rect {240, 120, 200, 80} gives 240 + 100 and 120 + 40.
    EXPECT_EQ(Raw("tap 340 160"), R"({"ok":true,"target":"Canvas/playButton"})");
    // The overlay takes the tap although it has no button, so the covered button stays unpressed
    // and the log below holds no ping. A tap on nothing is still a success, with a null target.
    EXPECT_EQ(Raw("tap 940 360"), R"({"ok":true,"target":"Canvas/overlay"})");
    EXPECT_EQ(Raw("tap 5 5"), R"({"ok":true,"target":null})");
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"note play"});
}

TEST_F(AutomationServerTest, SliderRunsItsChangeHandlersAndAnswersTheValueItTook) {
    EXPECT_EQ(Raw("slider Canvas/speedSlider 0.1"), R"({"ok":true,"value":0.1})");
    // The change handler has set the time scale by the time the next command is read.
    EXPECT_EQ(Raw("step"), R"({"ok":true,"frame":1,"scene":"Menu","timeScale":0.1})");
    // The answer gives the value the slider took and not the one asked for: 7 is held to its upper
    // end, 1.
    EXPECT_EQ(Raw("slider Canvas/speedSlider 7"), R"({"ok":true,"value":1})");
    EXPECT_EQ(host_->shell().timeScale(), 1.0f);
    EXPECT_EQ(Error("slider Canvas/playButton 1"), "not a slider");
}

// --- saved data and watching the game --------------------------------------------------------

TEST_F(AutomationServerTest, PrefsRoundTripThroughTheGamesOwnStore) {
    // The edge cases are the lowest 32-bit int, a string with double spaces inside, a string with
    // no text at all, and a key that is first an int and then a string.
    for (const char* command : {"pref set int coins 250", "pref set int debt -2147483648", "pref set float volume 0.1",
                                "pref set string name  Ash  Front", "pref set string empty", "pref set int swapped 1",
                                "pref set string swapped one"})
        EXPECT_EQ(Raw(command), R"({"ok":true})") << command;

    EXPECT_EQ(host_->prefs().GetInt("coins", 0), 250);
    EXPECT_EQ(Raw("pref get volume"), R"({"ok":true,"type":"float","value":0.1})");
    EXPECT_EQ(Raw("pref get debt"), R"({"ok":true,"type":"int","value":-2147483648})");
    EXPECT_EQ(Raw("pref get name"), R"({"ok":true,"type":"string","value":"Ash  Front"})");
    // Asking for an unknown key is no failure and does not create it: it is missing from the dump
    // below.
    EXPECT_EQ(Raw("pref get nobody"), R"({"ok":true,"type":null,"value":null})");
    // Storing a key under another type replaces it, so swapped appears once, as a string.
    EXPECT_EQ(Send("pref dump")["prefs"], json::parse(R"({
        "coins": {"type": "int", "value": 250}, "debt": {"type": "int", "value": -2147483648},
        "empty": {"type": "string", "value": ""}, "name": {"type": "string", "value": "Ash  Front"},
        "swapped": {"type": "string", "value": "one"}, "volume": {"type": "float", "value": 0.1}})"));

    EXPECT_EQ(Raw("pref delete coins"), R"({"ok":true})");
    // Deleting a key that is already gone succeeds too.
    EXPECT_EQ(Raw("pref delete coins"), R"({"ok":true})");
    EXPECT_EQ(Send("pref get coins")["type"], nullptr);
    EXPECT_FALSE(host_->prefs().HasKey("coins"));
}

TEST_F(AutomationServerTest, LogAndOpenedAnswerWhatCameSinceTheirLastCall) {
    // Drops the lines logged so far, so that the log answer below can be compared in full.
    host_->shellService().TakeLogLines();
    Send("press Recorder.OpenSite");
    host_->shell().Warn("low on \"ammo\"");
    // The addresses and the log lines are kept apart: taking the first leaves the line about the
    // opening in the log.
    EXPECT_EQ(Raw("opened"), R"({"ok":true,"urls":["https://velmarin.example/ashfront"]})");
    EXPECT_EQ(Raw("opened"), R"({"ok":true,"urls":[]})");
    // The quotes inside the warning must come out escaped for the answer to remain one valid JSON
    // line.
    EXPECT_EQ(Raw("log"), R"({"ok":true,"lines":[{"level":"info","text":"Opening https://velmarin.example/ashfront"},)"
                          R"({"level":"warning","text":"low on \"ammo\""}]})");
    EXPECT_EQ(Raw("log"), R"({"ok":true,"lines":[]})");
}

}  // namespace
}  // namespace ashfront
