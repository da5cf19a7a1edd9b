/*
 * Checks the order in which a game's behaviours get Awake, OnEnable, Start, Update, OnDisable and
 * OnDestroy. Probes in the loaded scenes log each call as its kind and object name, and TakeCalls
 * hands over the log gathered since it was last called, so a test drains it before the part it
 * wants to judge. Loading a scene or showing an object brings Awake and OnEnable at once, while
 * Start, Update and the destruction calls need a Step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/objects/SingleInstance.h"
#include "support/LifecycleProbe.h"
#include "support/RuntimeFixture.h"

namespace ashfront {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::LifecycleProbe;
using testing::RuntimeFixture;
using testing::TestHost;

// A manager that lives for the whole run, as the game's are, and logs its calls like a probe.
class Keeper : public LifecycleProbe, public SingleInstance<Keeper> {
public:
    // Logs before it claims, so a second copy that has to give way still leaves its "Awake Keeper"
    // in the log.
    void Awake() override {
        LifecycleProbe::Awake();
        ClaimLongLivedInstance(*this);
    }
    static void Reflect(TypeBuilder<Keeper>&) {}
};

// Adds a probe to its own object when it is created, as behaviours that set up their helpers do.
class Grower : public Behaviour {
public:
    void Awake() override { gameObject().AddComponent<LifecycleProbe>(); }
};

// Keeper is known only to these tests, so it has to be registered by name on top of the usual
// types before a scene can use it.
TestHost::Options WithKeeper() {
    return RuntimeFixture([](TypeRegistry& types) { types.Register<Keeper>("Keeper"); });
}

// Keeps the calls that begin with the given text, in their order. "Start" picks that kind for all
// objects, while "Update Later" narrows it to one.
std::vector<std::string> Only(const std::vector<std::string>& calls, std::string_view kind) {
    std::vector<std::string> matching;
    for (const std::string& call : calls)
        if (call.starts_with(kind)) matching.push_back(call);
    return matching;
}

TEST(LifecycleTest, SceneIsCreatedWholeBeforeFirstFramesWhichAllRunBeforeAnyUpdate) {
    TestHost game(RuntimeFixture());
    game.Load("Lifecycle");
    // Each object gets Awake and OnEnable as a pair before the next one starts, parents before
    // children, and no Start is among them. Loading alone does this, without a step.
    EXPECT_THAT(LifecycleProbe::TakeCalls(game),
                ElementsAre("Awake First", "OnEnable First", "Awake Later", "OnEnable Later", "Awake Deep",
                            "OnEnable Deep"));
    // First's reference names an object declared after it, and was set before its Awake.
    EXPECT_EQ(game.Component<LifecycleProbe>("First").peerAtAwake, "Deep");

    game.Step();
    // All three Starts come before the first Update, so an Update can count on every other object
    // of the scene having started.
    EXPECT_THAT(LifecycleProbe::TakeCalls(game), ElementsAre("Start First", "Start Later", "Start Deep", "Update First",
                                                             "Update Later", "Update Deep"));
}

TEST(LifecycleTest, ShuffledFirstFramesFollowTheSeed) {
    // Builds a fresh game for each run, so that order and seed are the only things that differ
    // between two results.
    auto startsOf = [](World::StartOrder order, std::uint32_t seed) {
        auto options = RuntimeFixture();
        options.startOrder = order;
        options.seed = seed;
        TestHost game(std::move(options));
        game.Load("Crowd");
        game.Step();
        return Only(LifecycleProbe::TakeCalls(game), "Start");
    };
    const auto declared = startsOf(World::StartOrder::Declared, 7);
    ASSERT_EQ(declared.size(), 12u);
    EXPECT_EQ(declared.front(), "Start P0");
    // "Start P" has seven characters, so the number begins at position 7. It is compared as a
    // number because "P10" would come before "P2" as text.
    EXPECT_TRUE(std::is_sorted(declared.begin(), declared.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a.substr(7)) < std::stoi(b.substr(7));
    }));

    const auto shuffled = startsOf(World::StartOrder::Shuffled, 7);
    EXPECT_NE(shuffled, declared);
    // Shuffling may only reorder: no Start is lost or doubled.
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), declared.begin(), declared.end()));
    // The same seed has to repeat the order exactly, or a fault found in a shuffled run could not
    // be replayed.
    EXPECT_EQ(startsOf(World::StartOrder::Shuffled, 7), shuffled);
    EXPECT_NE(startsOf(World::StartOrder::Shuffled, 8), shuffled);
}

TEST(LifecycleTest, ObjectInactiveAtLoadIsCreatedWhenFirstShownWithItsChildrenAlreadyActive) {
    TestHost game(RuntimeFixture());
    game.Load("Lifecycle");
    game.Step(2);
    // An object inactive at load gets no call at all, not even Awake, however many frames pass.
    EXPECT_THAT(LifecycleProbe::TakeCalls(game), ::testing::Each(::testing::Not(HasSubstr("Sleeper"))));

    // Showing it makes up for the creation at once, inside SetActive, parent before child. The
    // Starts wait for the next frame.
    game.Get("Sleeper").SetActive(true);
    EXPECT_THAT(LifecycleProbe::TakeCalls(game),
                ElementsAre("Awake Sleeper", "OnEnable Sleeper", "Awake Dreamer", "OnEnable Dreamer"));
    // The whole subtree counts as active before the first of its calls runs.
    EXPECT_TRUE(game.Component<LifecycleProbe>("Sleeper").peerActiveAtEnable);

    game.Step();
    const auto calls = LifecycleProbe::TakeCalls(game);
    EXPECT_THAT(Only(calls, "Start"), ElementsAre("Start Sleeper", "Start Dreamer"));
}

TEST(LifecycleTest, ComponentAddedByAnAwakeIsCreatedOnceAndTheOthersStillAre) {
    TestHost game(RuntimeFixture());
    game.Load("Empty");
    GameObject& object = game.host().objects().CreateObject("Nursery", nullptr);
    // Hidden first, so that adding components does not wake them yet; all of them are then created
    // by the one SetActive below.
    object.SetActive(false);
    object.AddComponent<Grower>();
    object.AddComponent<LifecycleProbe>();
    object.SetActive(true);  // the Grower's Awake adds a third component while the second waits
    // Two pairs for two probes: the one added here and the one the Grower added. The Grower logs
    // nothing, and neither probe may be skipped or created twice while the component list grows.
    EXPECT_THAT(LifecycleProbe::TakeCalls(game),
                ElementsAre("Awake Nursery", "OnEnable Nursery", "Awake Nursery", "OnEnable Nursery"));
    game.Step();
    EXPECT_THAT(LifecycleProbe::TakeCalls(game),
                ElementsAre("Start Nursery", "Start Nursery", "Update Nursery", "Update Nursery"));
}

TEST(LifecycleTest, DeactivatingAndReactivatingDisablesAndEnablesWithoutCreatingAgain) {
    TestHost game(RuntimeFixture());
    game.Load("Lifecycle");
    game.Step();
    LifecycleProbe::TakeCalls(game);

    GameObject& later = game.Get("Later");
    later.SetActive(false);
    game.Step(2);
    // Hiding Later also disables its child Deep, each once, and both miss the two frames that
    // First still gets.
    EXPECT_THAT(LifecycleProbe::TakeCalls(game),
                ElementsAre("OnDisable Later", "OnDisable Deep", "Update First", "Update First"));

    later.SetActive(true);
    game.Step();
    // Neither Awake nor Start appears again; those belong to an object's first showing.
    EXPECT_THAT(LifecycleProbe::TakeCalls(game), ElementsAre("OnEnable Later", "OnEnable Deep", "Update First",
                                                             "Update Later", "Update Deep"));

    // Hidden and shown again between two frames: still one Update a frame.
    later.SetActive(false);
    later.SetActive(true);
    game.Step(3);
    // If hiding left the old entry in the update list and showing added another, this would count
    // six.
    EXPECT_EQ(Only(LifecycleProbe::TakeCalls(game), "Update Later").size(), 3u);
}

TEST(LifecycleTest, SecondCopyOfAManagerLeavesTheFirstAndIsGoneAfterItsFrame) {
    TestHost game(WithKeeper());
    game.Load("KeepFirst");
    game.Step();
    // A Ref turns false once its object is gone, so these can be asked after the scene switch,
    // where a plain pointer would dangle.
    Ref<GameObject> keeper = &game.Get("Keeper");
    Ref<GameObject> local = &game.Get("Local");
    Ref<LifecycleProbe> localProbe = &game.Component<LifecycleProbe>("Local");
    LifecycleProbe::TakeCalls(game);

    game.host().scenes().LoadScene("KeepSecond");
    game.Step();
    EXPECT_EQ(game.host().scenes().activeSceneName(), "KeepSecond");
    // Kept alive: the first manager; the rest of the old scene went, with its destruction calls.
    EXPECT_FALSE(local);
    EXPECT_FALSE(localProbe);
    ASSERT_TRUE(keeper);
    // The instance has to stay the first manager although the second one's Awake ran later.
    EXPECT_EQ(Keeper::instance.get(), keeper->GetComponent<Keeper>());

    game.Step();
    // The log covers both steps, the one with the scene switch and the one after it.
    const auto calls = LifecycleProbe::TakeCalls(game);
    // Local went with its scene; the Keeper here is the newcomer, since the Ref to the first one
    // still holds.
    EXPECT_THAT(Only(calls, "OnDestroy"), ElementsAre("OnDestroy Local", "OnDestroy Keeper"));
    // The newcomer was created, gave way, and got no first frame or frame.
    EXPECT_THAT(Only(calls, "Awake"), ElementsAre("Awake Keeper", "Awake Visitor"));
    EXPECT_THAT(Only(calls, "Start"), ElementsAre("Start Visitor"));
    // One Update in each of the two steps, both from the first manager. A newcomer that also ran
    // would raise the count.
    EXPECT_EQ(Only(calls, "Update Keeper").size(), 2u);
    const auto roots = game.host().world().Roots();
    EXPECT_EQ(std::count_if(roots.begin(), roots.end(), [](GameObject* root) { return root->name() == "Keeper"; }), 1);
    EXPECT_EQ(Keeper::instance.get(), keeper->GetComponent<Keeper>());
}

TEST(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndEndsAllCallsAtOnce) {
    TestHost game(RuntimeFixture());
    game.Load("Lifecycle");
    game.Step();
    LifecycleProbe::TakeCalls(game);
    Ref<GameObject> later = &game.Get("Later");
    Ref<LifecycleProbe> deepProbe = &game.Component<LifecycleProbe>("Later/Deep");

    game.host().objects().Destroy(*later);
    // Until the frame ends the object and its child are still there for code that holds them, but
    // Find no longer gives it out.
    EXPECT_TRUE(later);
    EXPECT_TRUE(deepProbe);
    EXPECT_EQ(game.host().objects().Find("Later"), nullptr);
    game.Step();
    // Destroyed before the step, Later and Deep get no Update in it. Each is disabled and then
    // destroyed, parent first, after First has had its frame.
    EXPECT_THAT(LifecycleProbe::TakeCalls(game), ElementsAre("Update First", "OnDisable Later", "OnDestroy Later",
                                                             "OnDisable Deep", "OnDestroy Deep"));
    EXPECT_FALSE(later);
    EXPECT_FALSE(deepProbe);
}

TEST(LifecycleTest, ObjectDestroyedDuringTheFrameGetsNoUpdateLaterInThatFrame) {
    TestHost game(RuntimeFixture());
    game.Load("Lifecycle");
    // First's peer is Deep, which updates after it. In frame 2 First destroys it, so Deep must
    // lose the Update it was still due in that frame.
    game.Component<LifecycleProbe>("First").destroyPeerOnFrame = 2;
    game.Step();
    LifecycleProbe::TakeCalls(game);

    game.Step();
    EXPECT_THAT(LifecycleProbe::TakeCalls(game),
                ElementsAre("Update First", "Update Later", "OnDisable Deep", "OnDestroy Deep"));
    EXPECT_EQ(game.Get("Later").childCount(), 0u);
}

TEST(LifecycleTest, FaultInOneUpdateIsLoggedAndTheOthersRun) {
    TestHost game(RuntimeFixture());
    game.Load("Lifecycle");
    auto addProbe = [&](const char* name) -> LifecycleProbe& {
        return game.host().objects().CreateObject(name, nullptr).AddComponent<LifecycleProbe>();
    };
    // Placed between the scene's own probes and "After", so the checks cover behaviours created
    // before and after the faulty one.
    addProbe("Faulty").faultIn = "Update";
    addProbe("After");
    game.Step(2);

    const auto calls = LifecycleProbe::TakeCalls(game);
    EXPECT_EQ(Only(calls, "Update First").size(), 2u);
    EXPECT_EQ(Only(calls, "Update After").size(), 2u);
    const auto errors = game.TakeErrors();
    // One error for each of the two frames: a behaviour that fails is not switched off, it is
    // called again in the next frame.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("Update on \"Faulty\" failed: probe fault in Update"));
}

}  // namespace
}  // namespace ashfront
