/*
 * Runs procedures, which are coroutines owned by a behaviour, and repeating calls in an otherwise
 * empty scene, and checks the exact frame in which each resumes, ends or is called. Time moves in
 * steps of a sixtieth of a second per frame, scaled by the time scale, so seconds turn into frame
 * numbers that can be compared exactly. Both stop with their owner, and a fault in either ends up
 * in the error log instead of reaching the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/objects/Behaviour.h"
#include "support/RuntimeFixture.h"

namespace ashfront {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::RuntimeFixture;
using testing::TestHost;

// A behaviour that runs a hook of the test in its Update.
class FrameHook : public Behaviour {
public:
    // May be left empty. Hooks capture locals of the test by reference, so those must live as long
    // as the game is stepped.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// An empty scene with one object whose behaviour owns the procedures and repeating calls.
struct Stage {
    Stage() : game(RuntimeFixture()) {
        game.Load("Empty");
        // The pointers refer to objects the game owns, so they are good only until the owner is
        // destroyed.
        owner = &game.host().objects().CreateObject("Owner", nullptr);
        behaviour = &owner->AddComponent<FrameHook>();
    }
    std::int64_t frame() { return game.host().frames().frameCount(); }
    void SetTimeScale(float scale) { game.host().shell().SetTimeScale(scale); }

    TestHost game;
    GameObject* owner;
    FrameHook* behaviour;
};

// Never ends by itself. It counts after each wait, so when started between steps it counts every
// frame that follows. The coroutine keeps the reference, so the counter must outlive its last
// step.
Procedure CountFrames(int& frames) {
    for (;;) {
        co_await NextFrame{};
        ++frames;
    }
}

// Leaves endedOn alone until the wait is over, so a zero there means the procedure is still
// waiting.
Procedure WaitThenNoteFrame(double seconds, const FrameDriver& frames, std::int64_t& endedOn) {
    co_await WaitSeconds{seconds};
    endedOn = frames.frameCount();
}

TEST(ProcedureTest, GameTimeWaitStandsStillAtTimeScaleZeroWhileFrameWaitsPass) {
    Stage stage;
    std::int64_t endedOn = 0;
    int frames = 0;
    stage.SetTimeScale(0.0f);
    stage.behaviour->StartProcedure(WaitThenNoteFrame(0.5, stage.game.host().frames(), endedOn));
    stage.behaviour->StartProcedure(CountFrames(frames));
    stage.game.Step(100);
    EXPECT_EQ(endedOn, 0);
    EXPECT_EQ(frames, 100);

    stage.SetTimeScale(1.0f);
    stage.game.Step(40);
    // The 100 frozen frames add no game time; half a second then takes 30 frames, so the wait ends
    // on frame 100 + 30 = 130.
    EXPECT_EQ(endedOn, 130);
}

// A sixtieth has no exact binary form, so a running sum could miss two seconds by a hair and end a
// frame late. Different starting frames give different sums: started after frame 7, the wait must
// end on 127.
TEST(ProcedureTest, TwoSecondWaitAtSixtyFramesASecondTakesExactly120Frames) {
    for (int startAfter : {0, 1, 7}) {
        Stage stage;
        stage.game.Step(startAfter);
        std::int64_t endedOn = 0;
        stage.behaviour->StartProcedure(WaitThenNoteFrame(2.0, stage.game.host().frames(), endedOn));
        stage.game.Step(200);
        EXPECT_EQ(endedOn, startAfter + 120) << "started after frame " << startAfter;
    }
}

TEST(ProcedureTest, ProcedureStopsForGoodWhenStoppedByNameOrItsOwnerGoes) {
    struct Ending {
        const char* name;
        std::function<void(TestHost&, GameObject&, Behaviour&)> end;
    };
    // Only the first ending is aimed at one procedure; the others strike the owner and so take
    // both procedures with them.
    const Ending endings[] = {
        {"stopped by name", [](TestHost&, GameObject&, Behaviour& b) { b.StopProcedure("tick"); }},
        {"owner destroyed", [](TestHost& g, GameObject& o, Behaviour&) { g.host().objects().Destroy(o); }},
        {"owner deactivated", [](TestHost&, GameObject& o, Behaviour&) { o.SetActive(false); }},
        // Hidden and shown again before the next step: the procedure still ends.
        {"owner hidden and shown",
         [](TestHost&, GameObject& o, Behaviour&) {
             o.SetActive(false);
             o.SetActive(true);
         }},
    };
    for (const Ending& ending : endings) {
        Stage stage;
        int ticks = 0, others = 0;
        stage.behaviour->StartProcedure("tick", CountFrames(ticks));
        stage.behaviour->StartProcedure("other", CountFrames(others));
        stage.game.Step(3);
        ending.end(stage.game, *stage.owner, *stage.behaviour);
        stage.game.Step(3);
        EXPECT_EQ(ticks, 3) << ending.name;
        // The view makes this a comparison of text; two plain character pointers would be compared
        // by address.
        const bool onlyThatOne = ending.name == std::string_view("stopped by name");
        // Three frames before the ending and three after: a procedure that goes on reaches 6, a
        // stopped one stays at 3.
        EXPECT_EQ(others, onlyThatOne ? 6 : 3) << ending.name;
        EXPECT_EQ(stage.game.host().frameLoop().procedureCount(), onlyThatOne ? 1u : 0u) << ending.name;
    }
}

Procedure HoldWhileWaiting(std::shared_ptr<int> held) {
    // The lambda refers to the coroutine's own copy of the pointer, which lives as long as the
    // wait does. The value stays 0 in the test, so only stopping ends this wait.
    co_await WaitUntil([&held] { return *held > 0; });
}

// A procedure destroyed while it waits, the way a download wait ends with its owner, lets go of
// what it holds exactly once.
TEST(ProcedureTest, ProcedureStoppedWhileWaitingReleasesWhatItHoldsOnce) {
    Stage stage;
    const auto held = std::make_shared<int>(0);
    stage.behaviour->StartProcedure("hold", HoldWhileWaiting(held));
    stage.game.Step(2);
    // One share is the test's and one the waiting coroutine's.
    EXPECT_EQ(held.use_count(), 2);
    stage.behaviour->StopProcedure("hold");
    stage.game.Step(1);
    // Still 2 would mean the stopped coroutine was never destroyed; letting go twice would take
    // away the test's own share.
    EXPECT_EQ(held.use_count(), 1);
}

// Waits once before it throws, so the fault comes while the frame loop resumes it and not while it
// is being started.
Procedure FailOnSecondStep(bool& reachedThird) {
    co_await NextFrame{};
    throw std::runtime_error("step broke");
    co_await NextFrame{};
    reachedThird = true;
}

Procedure WaitOnFaultyCondition() {
    // Throws an int, which carries no message, so the log can only speak of an unknown fault.
    co_await WaitUntil{[]() -> bool { throw 42; }};
}

TEST(ProcedureTest, FaultInAStepOrAConditionEndsTheProcedureWithALogLine) {
    Stage stage;
    bool reachedThird = false;
    stage.behaviour->StartProcedure("fragile", FailOnSecondStep(reachedThird));
    stage.behaviour->StartProcedure("condition", WaitOnFaultyCondition());
    stage.game.Step(5);
    EXPECT_FALSE(reachedThird);
    // Both are removed after their first fault, which is why five frames bring just two log lines.
    EXPECT_EQ(stage.game.host().frameLoop().procedureCount(), 0u);
    EXPECT_THAT(stage.game.TakeErrors(),
                ElementsAre(AllOf(HasSubstr("procedure \"fragile\" of "), HasSubstr("on \"Owner\" failed: step broke")),
                            AllOf(HasSubstr("procedure \"condition\" of "),
                                  HasSubstr("on \"Owner\" failed with an unknown fault"))));
}

TEST(ProcedureTest, RepeatingCallRunsAfterItsDelayThenEveryPeriodOfGameTime) {
    Stage stage;
    std::vector<std::int64_t> immediate, delayed;
    stage.behaviour->InvokeRepeating("immediate", [&] { immediate.push_back(stage.frame()); }, 0.0f, 0.5f);
    stage.behaviour->InvokeRepeating("delayed", [&] { delayed.push_back(stage.frame()); }, 1.0f, 0.25f);
    stage.game.Step(90);
    // Without a delay the first call comes in the first frame, but the next ones are counted from
    // the set-up and not from that call: half a second is 30 frames, giving 30, 60 and 90 instead
    // of 31, 61 and 91.
    EXPECT_THAT(immediate, ElementsAre(1, 30, 60, 90));
    EXPECT_THAT(delayed, ElementsAre(60, 75, 90));

    // Frozen game time freezes the calls; they go on where they were once it moves again.
    stage.SetTimeScale(0.0f);
    stage.game.Step(50);
    EXPECT_EQ(immediate.size(), 4u);
    stage.SetTimeScale(1.0f);
    stage.game.Step(15);
    // The freeze covers frames 91 to 140. The next call was due at game frame 105, which is now
    // frame 105 + 50 = 155.
    EXPECT_THAT(delayed, ElementsAre(60, 75, 90, 155));

    stage.behaviour->CancelInvoke("delayed");
    stage.game.Step(30);
    EXPECT_THAT(delayed, ElementsAre(60, 75, 90, 155));
    // The other call goes on untouched: game frame 120 falls on frame 170, and the one after that
    // lies beyond the last step, 185.
    EXPECT_THAT(immediate, ElementsAre(1, 30, 60, 90, 170));
}

TEST(ProcedureTest, RepeatingCallSetUpDuringAFrameCountsTimeFromThere) {
    Stage stage;
    std::vector<std::int64_t> calls;
    stage.behaviour->onUpdate = [&] {
        const std::int64_t frame = stage.frame();
        if (frame == 10) stage.behaviour->InvokeRepeating("later", [&] { calls.push_back(stage.frame()); }, 0.5f, 0.5f);
        // The minus sign tells the two calls apart in the shared list.
        if (frame == 20) stage.behaviour->InvokeRepeating("now", [&] { calls.push_back(-stage.frame()); }, 0.0f, 1.0f);
    };
    stage.game.Step(80);
    // Set up in frame 10, "later" is due 30 frames on, at 40 and 70. "now" is called in the very
    // frame that sets it up, 20, and again a second later, at 80.
    EXPECT_THAT(calls, ElementsAre(-20, 40, 70, -80));
}

TEST(ProcedureTest, RepeatingCallSurvivesItsOwnFaultsAndEndsWithItsOwner) {
    Stage stage;
    int calls = 0;
    stage.behaviour->InvokeRepeating("fragile", [&] {
        ++calls;
        throw 7;
    }, 0.0f, 0.1f);
    stage.game.Step(12);
    // A tenth of a second is six frames. Unlike a procedure, a repeating call stays in place after
    // a fault and fails again when next due.
    EXPECT_EQ(calls, 3);  // frames 1, 6 and 12
    EXPECT_EQ(stage.game.TakeErrors().size(), 3u);

    // Destroyed in the very frame its next call is due.
    stage.behaviour->onUpdate = [&] {
        // The hook runs in Update, ahead of the call due at frame 18, so a destroyed owner must
        // silence it at once and not just from the next frame on.
        if (stage.frame() == 18) stage.game.host().objects().Destroy(*stage.owner);
    };
    stage.game.Step(12);
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace ashfront
