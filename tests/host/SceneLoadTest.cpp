/*
 * Feeds scene documents to a running game and checks what gets built, what gets refused and with
 * which message, and how a load replaces the scene in play. A document takes one of three ways in:
 * parsed JSON handed straight to SceneBuilder::Build, a file on disk read through
 * AuthoredFiles::Get, or a scene name given to the game's own loader. The refusal tests pair a
 * document with the JSON pointer and complaint its FieldError must carry. The loading tests
 * advance the game with Step and read the calls recorded by LifecycleProbe to learn which scene
 * code ran.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "host/AuthoredFiles.h"
#include "host/SceneBuilder.h"
#include "platform/objects/SingleInstance.h"
#include "platform/reflection/FieldSource.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "support/ClickCounter.h"
#include "support/LifecycleProbe.h"
#include "support/RuntimeFixture.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

using ::testing::HasSubstr;
using testing::LifecycleProbe;
using testing::RuntimeFixture;
using testing::TestHost;

// A document that must be refused, with the place and the reason expected in the message. The
// place is a JSON pointer with elements counted from zero, so /objects/0/children/0 is the first
// child of the first object. A null document means that the test makes the text itself.
struct BadScene {
    const char* what;
    const char* document;
    const char* pointer;
    const char* complaint;
};

TEST(SceneFileTest, BadDocumentFailsNamingTheFileAndTheJsonPointer) {
    // The pointer goes down to the innermost value at fault. An unknown field is named itself, a
    // list of the wrong length is named as a whole, and a binding is blamed on its target, method
    // or arg, whichever does not fit.
    const BadScene cases[] = {
        {"document not an object", R"([])", "/", "a scene is an object"},
        {"object not an object", R"({"objects": [42]})", "/objects/0", "expected an object"},
        {"unknown object field", R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour",
         "unknown field \"colour\""},
        {"unknown component type", R"({"objects": [{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Nope"}]}]}]})",
         "/objects/0/children/0/components/0/type", "unknown component type \"Nope\""},
        {"unknown component field", R"({"objects": [{"name": "A", "components": [
            {"type": "LifecycleProbe", "pear": "A"}]}]})",
         "/objects/0/components/0/pear", "has no field \"pear\""},
        {"wrong JSON type", R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "sortOrder": "top"}]}]})",
         "/objects/0/components/0/sortOrder", "expected an integer, found string"},
        {"wrong array length", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position",
         "expected [x, y, z]"},
        {"path naming nothing", R"({"objects": [{"name": "A", "components": [
            {"type": "LifecycleProbe", "peer": "A/Missing"}]}]})",
         "/objects/0/components/0/peer", "no object at the path \"A/Missing\""},
        {"unknown binding method", R"({"objects": [{"name": "A", "components": [{"type": "ClickCounter"},
            {"type": "Button", "onClick": [{"target": "A", "method": "ClickCounter.Miss"}]}]}]})",
         "/objects/0/components/1/onClick/0/method", "ClickCounter has no bindable method \"Miss\""},
        {"binding target without the component", R"({"objects": [{"name": "A", "components": [
            {"type": "Button", "onClick": [{"target": "A", "method": "ClickCounter.Hit"}]}]}]})",
         "/objects/0/components/0/onClick/0/target", "the object has no ClickCounter component"},
        {"argument to a method that takes none", R"({"objects": [{"name": "A", "components": [{"type": "ClickCounter"},
            {"type": "Button", "onClick": [{"target": "A", "method": "ClickCounter.Hit", "arg": 3}]}]}]})",
         "/objects/0/components/1/onClick/0/arg", "takes no argument"},
    };
    // One game and one builder serve all the cases, so a refused document must leave nothing
    // behind that changes the answer to the next.
    TestHost game(RuntimeFixture());
    AuthoredFiles files(TestHost::Fixture("runtime"));
    SceneBuilder builder(game.host(), game.host().world(), game.host().types(), game.host().pictures(), files);
    for (const BadScene& bad : cases) {
        try {
            // The parse happens outside the builder, so these documents must be valid JSON: a
            // parser exception is not a FieldError and would escape the catch below.
            builder.Build(nlohmann::json::parse(bad.document), "scenes/Bad.json");
            ADD_FAILURE() << bad.what << ": built";
        } catch (const FieldError& error) {
            // The ": " after the pointer pins its end. Without it, an expected /objects/0 would
            // also match a message about /objects/0/colour.
            EXPECT_THAT(error.what(), HasSubstr(std::string("scenes/Bad.json: ") + bad.pointer + ": ")) << bad.what;
            EXPECT_THAT(error.what(), HasSubstr(bad.complaint)) << bad.what;
        }
    }
}

// A component whose field check reaches through the reference it was given.
class PeerNamer : public Component {
public:
    Ref<GameObject> peer;
    static void Reflect(TypeBuilder<PeerNamer>& type) {
        // With a null peer the arrow throws before the check can return either of its texts. The
        // next test relies on that to get an error which the check did not word itself.
        type.Field("peer", &PeerNamer::peer, [](const Ref<GameObject>& peer) { return peer->name().empty() ? "unnamed" : ""; });
    }
};

TEST(SceneFileTest, AFieldCheckThatFailsOtherwiseStillNamesTheFileAndThePlace) {
    // The extra type is registered while the fixture is set up, so the name "PeerNamer" is known
    // before a document mentions it.
    TestHost game(RuntimeFixture([](TypeRegistry& types) { types.Register<PeerNamer>("PeerNamer"); }));
    AuthoredFiles files(TestHost::Fixture("runtime"));
    SceneBuilder builder(game.host(), game.host().world(), game.host().types(), game.host().pictures(), files);
    try {
        builder.Build(nlohmann::json::parse(R"({"objects": [{"name": "A", "components": [{"type": "PeerNamer", "peer": null}]}]})"),
                      "scenes/Splash.json");
        ADD_FAILURE() << "built";
    } catch (const FieldError& error) {
        // The failed dereference knows neither file nor field, so its text must come out behind
        // both, as a FieldError like any other refusal.
        EXPECT_THAT(error.what(), HasSubstr("scenes/Splash.json: /objects/0/components/0/peer: reference to an object that does not exist"));
    }
}

// A manager the game reaches through its one instance, as the game's own are.
class OnlyOne : public Component, public SingleInstance<OnlyOne> {
public:
    static void Reflect(TypeBuilder<OnlyOne>&) {}
};

TEST(SceneFileTest, ASecondCopyOfASingleInstanceTypeIsRefusedWhereverItStands) {
    // The pointer names the second copy and the complaint names the first. Canvas stands between
    // the two in the first case, so the second copy is at index 2; in the second case the copies
    // share neither object nor depth, so a check within one object would miss them.
    const BadScene cases[] = {
        {"on the same object", R"({"objects": [{"name": "A", "components": [{"type": "OnlyOne"}, {"type": "Canvas"},
            {"type": "OnlyOne"}]}]})", "/objects/0/components/2", "a second OnlyOne (the first is at /objects/0/components/0)"},
        {"on a later object's child", R"({"objects": [{"name": "A", "components": [{"type": "OnlyOne"}]},
            {"name": "B", "children": [{"name": "C", "components": [{"type": "OnlyOne"}]}]}]})",
         "/objects/1/children/0/components/0", "a second OnlyOne (the first is at /objects/0/components/0)"},
    };
    TestHost game(RuntimeFixture([](TypeRegistry& types) { types.Register<OnlyOne>("OnlyOne"); }));
    AuthoredFiles files(TestHost::Fixture("runtime"));
    SceneBuilder builder(game.host(), game.host().world(), game.host().types(), game.host().pictures(), files);
    for (const BadScene& bad : cases) {
        try {
            builder.Build(nlohmann::json::parse(bad.document), "scenes/Splash.json");
            ADD_FAILURE() << bad.what << ": built";
        } catch (const FieldError& error) {
            // Place and reason are matched as one string here, so the complaint has to follow the
            // pointer directly.
            EXPECT_THAT(error.what(), HasSubstr(std::string("scenes/Splash.json: ") + bad.pointer + ": " + bad.complaint))
                << bad.what;
        }
    }
    // One of it, beside any number of other components, builds.
    nlohmann::json many = nlohmann::json::parse(R"({"objects": [{"name": "A", "components": [{"type": "OnlyOne"}]}]})");
    for (int i = 0; i < 1000; ++i) many["objects"][0]["components"].push_back({{"type", "Canvas"}});
    // The same builder has just refused two documents that held OnlyOne. This build passes only if
    // those attempts no longer count as the first copy. The size is that of the root list, so 1001
    // components on one object still give 1.
    EXPECT_EQ(builder.Build(many, "scenes/Splash.json").size(), 1u);
}

std::string Repeat(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// Files no author means to write, read from disk as the game reads them: each stops with the
// file and the exact pointer, and none may take the stack with it.
TEST(SceneFileTest, HostileFileStopsAtItsExactPointer) {
    // These texts go through the file reader alone and never reach the builder. The cut-off text
    // is 55 characters long, so its error is at column 56, one past the end, and the pointer names
    // the child that would have come next. In a pointer a slash within a key is written ~1, which
    // turns the key a/b into a~1b.
    const BadScene cases[] = {
        {"10,000 nested objects",
         nullptr,  // written below
         "", "values nested deeper than 136 levels"},
        {"number beyond a double", R"({"objects": [{"name": "A", "position": [0, 1e999, 0]}]})", "/objects/0/position/1",
         "number overflow parsing '1e999'"},
        {"cut off inside an array", R"({"objects": [{"name": "A"}, {"name": "B", "children": [)",
         "/objects/1/children/0", "parse error at line 1, column 56"},
        // Whichever value won, the other would vanish without a word.
        {"key twice in an object", R"({"objects": [{"name": "A", "active": true, "name": "B"}]})", "/objects/0/name",
         "duplicate key \"name\" in this object"},
        {"key twice at the top", R"({"objects": [], "objects": [{"name": "A"}]})", "/objects",
         "duplicate key \"objects\" in this object"},
        {"key twice in a component", R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "a/b": 1,
            "a/b": 2}]}]})", "/objects/0/components/0/a~1b", "duplicate key \"a/b\" in this object"},
    };
    // The brackets balance, so depth is the only thing wrong with this text. The outer object and
    // its list are open values 1 and 2, and the nested objects are values 3, 5, 7 and so on. Value
    // 137 is therefore the object 67 steps below the first, since 3 + 2 * 67 = 137.
    const std::string deep = R"({"objects": [)" + Repeat(R"({"name": "d", "children": [)", 10'000) + Repeat("]}", 10'000) + "]}";
    // The reader stops at the 137th open value: "objects", then one object and its children each level.
    const std::string deepPointer = "/objects/0" + Repeat("/children/0", 67);

    const testing::ScratchFolder scratch("hostile-scenes");
    std::filesystem::create_directories(scratch.path() / "scenes");
    for (const BadScene& bad : cases) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read back. Truncating removes the rest of a longer earlier case.
        std::ofstream(scratch.path() / "scenes/Bad.json", std::ios::trunc) << (bad.document ? bad.document : deep);
        // All cases reuse one path, so a new reader for each keeps the contents of an earlier case
        // out of the answer.
        AuthoredFiles fresh(scratch.path());
        const std::string pointer = bad.document ? bad.pointer : deepPointer;
        try {
            fresh.Get("scenes/Bad.json");
            ADD_FAILURE() << bad.what << ": parsed";
        } catch (const FieldError& error) {
            // The reader reports the file with assets/ in front, although Get was given the path
            // without it. The builder tests above expect the name just as they passed it.
            EXPECT_THAT(error.what(), HasSubstr("assets/scenes/Bad.json: " + pointer + ": " + bad.complaint)) << bad.what;
        }
    }
}

// The builder walks the object tree recursively, as activation and destruction do after it; it
// takes as deep a tree as a file can bring and no deeper.
TEST(SceneFileTest, ObjectTreeDeeperThanTheBuilderTakesIsRefused) {
    TestHost game(RuntimeFixture());
    AuthoredFiles files(TestHost::Fixture("runtime"));
    SceneBuilder builder(game.host(), game.host().world(), game.host().types(), game.host().pictures(), files);
    // Builds from the leaf upwards: depth 1 is the leaf alone, and each turn wraps what exists in
    // one more parent. The result goes to the builder as ready JSON, so the reader's own limit on
    // open values plays no part.
    const auto tree = [](std::size_t depth) {
        nlohmann::json object = {{"name", "leaf"}};
        for (std::size_t level = 1; level < depth; ++level) object = {{"name", "d"}, {"children", nlohmann::json::array({std::move(object)})}};
        return nlohmann::json{{"objects", nlohmann::json::array({std::move(object)})}};
    };
    // The deepest tree allowed must still build, which together with the refusal below fixes the
    // limit from both sides.
    EXPECT_EQ(builder.Build(tree(SceneBuilder::kMaxObjectDepth), "scenes/Deep.json").size(), 1u);
    try {
        builder.Build(tree(SceneBuilder::kMaxObjectDepth + 1), "scenes/Deep.json");
        ADD_FAILURE() << "built";
    } catch (const FieldError& error) {
        // The root is level 1 and has no /children/0 in its pointer, so 64 such steps lead to the
        // object at level 65, the first one too deep.
        EXPECT_THAT(error.what(), HasSubstr("scenes/Deep.json: /objects/0" + Repeat("/children/0", 64) +
                                            ": objects nested deeper than 64 levels"));
    }
}

TEST(SceneFileTest, BindingArgumentAndTargetAreReadFromTheFile) {
    TestHost game(RuntimeFixture());
    AuthoredFiles files(TestHost::Fixture("runtime"));
    SceneBuilder builder(game.host(), game.host().world(), game.host().types(), game.host().pictures(), files);
    // Shop's button names Till, which comes later in the file, so the target can be found only if
    // lookup waits until all the objects exist.
    const auto roots = builder.Build(nlohmann::json::parse(R"({"objects": [
        {"name": "Shop", "components": [{"type": "Button",
            "onClick": [{"target": "Till", "method": "ClickCounter.Add", "arg": 5}]}]},
        {"name": "Till", "components": [{"type": "ClickCounter"}]}]})"),
                                     "scenes/Shop.json");
    auto& button = *roots[0]->GetComponent<Button>();
    button.Click();
    const auto& till = *roots[1]->GetComponent<testing::ClickCounter>();
    EXPECT_EQ(till.hits, 1);
    EXPECT_EQ(till.lastAmount, 5);
    // The handler keeps the spelling of the file, component and method together.
    EXPECT_EQ(button.onClick[0].handler, "ClickCounter.Add");
}

TEST(SceneFileTest, CheckAtStartReportsTheFirstBadFileInNameOrder) {
    TestHost game(RuntimeFixture());
    try {
        game.host().sceneManager().ValidateAll();
        ADD_FAILURE() << "the fixture set has bad files";
    } catch (const std::exception& error) {
        // Broken.json, used in the next test, is bad as well. BadJson sorts before it, so the
        // expected name shows that files are taken in order and that the first failure ends the
        // check.
        EXPECT_THAT(error.what(), HasSubstr("assets/scenes/BadJson.json: /objects/0/name: parse error at line 2"));
    }
}

TEST(SceneLoadTest, RequestThatCannotBeMetIsLoggedAndChangesNothing) {
    struct Request {
        const char* scene;
        bool inBackground;
        const char* logged;
    };
    // A missing scene must read the same whether asked for directly or in the background. The
    // third name would lead back to the existing Empty scene if it were joined to a folder as a
    // path, yet it has to count as unknown. Broken exists but fails while being built, which is
    // later than a failed lookup.
    const Request requests[] = {
        {"NoSuchScene", false, "Scene \"NoSuchScene\" cannot be loaded: there is no such scene"},
        {"NoSuchScene", true, "Scene \"NoSuchScene\" cannot be loaded: there is no such scene"},
        {"../scenes/Empty", true, "there is no such scene"},
        {"Broken", false, "assets/scenes/Broken.json: /objects/1/components/0/peer: no object at the path"},
    };
    for (const Request& request : requests) {
        TestHost game(RuntimeFixture());
        game.Load("Lifecycle");
        game.Step();
        // Throws away the calls recorded while the scene started, so that the count further down
        // begins at zero.
        LifecycleProbe::TakeCalls(game);
        Ref<GameObject> first = &game.Get("First");
        std::shared_ptr<const SceneLoad> load;
        if (request.inBackground) load = game.host().scenes().LoadSceneAsync(request.scene);
        else game.host().scenes().LoadScene(request.scene);
        game.Step(3);

        // ElementsAre accepts exactly one error, so a request that is logged again on each of the
        // three frames fails here.
        EXPECT_THAT(game.TakeErrors(), ::testing::ElementsAre(HasSubstr(request.logged))) << request.scene;
        EXPECT_EQ(game.host().scenes().activeSceneName(), "Lifecycle") << request.scene;
        // The reference was taken before the request, so it tells whether the old object itself
        // survived, where a lookup by name could find a rebuilt one.
        EXPECT_TRUE(first) << request.scene;
        // Three frames at three calls each make 9. Any further call would mean that objects of the
        // running scene were started or torn down.
        EXPECT_EQ(LifecycleProbe::TakeCalls(game).size(), 9u) << request.scene << ": only the frames' updates";
        if (load) {
            // A refused background load does not turn into a finished one, so code that waits for
            // isDone needs a way out of its own, like the deadline in ProgressUntilDone.
            EXPECT_FALSE(load->isDone());
            EXPECT_EQ(load->progress(), 0.0f);
        }
    }
}

// Frames until the load is done, as a loading screen would run them.
std::vector<float> ProgressUntilDone(TestHost& game, const SceneLoad& load) {
    std::vector<float> seen;
    // Ends the wait if the load never finishes. The function then returns normally, so the caller
    // has to check isDone itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!load.isDone() && std::chrono::steady_clock::now() < deadline) {
        // Progress is read before the frame that may complete the load, so the final 1.0 never
        // enters the list.
        seen.push_back(load.progress());
        game.Step();
        // Frames here take almost no time, and the pause gives the background work a chance to
        // advance between them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return seen;
}

TEST(SceneLoadTest, BackgroundLoadReportsProgressBelowNineTenthsUntilSwitchedIn) {
    TestHost game(RuntimeFixture());
    game.Load("Empty");
    EXPECT_EQ(game.host().scenes().activeSceneName(), "Empty");
    const auto load = game.host().scenes().LoadSceneAsync("Lifecycle");
    const std::vector<float> seen = ProgressUntilDone(game, *load);

    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    // An empty list would let the range and order checks below pass without testing anything.
    ASSERT_FALSE(seen.empty());
    for (float progress : seen) {
        EXPECT_GE(progress, 0.0f);
        EXPECT_LE(progress, 0.9f);
    }
    // Equal neighbours are allowed: progress may stand still between frames but must not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(game.host().scenes().activeSceneName(), "Lifecycle");
    // Nothing was drained before, so the front entry is the first call recorded since the game
    // began.
    EXPECT_EQ(LifecycleProbe::TakeCalls(game).front(), "Awake First");
}

TEST(SceneLoadTest, LaterRequestWinsOverABackgroundLoadStillUnderWay) {
    TestHost game(RuntimeFixture());
    game.Load("Empty");
    const auto load = game.host().scenes().LoadSceneAsync("Lifecycle");
    game.Load("Crowd");
    game.Step(20);
    // Gives the abandoned load time to finish in the background, and the single step after it is
    // the chance for a late result to replace Crowd by mistake.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    game.Step();
    EXPECT_EQ(game.host().scenes().activeSceneName(), "Crowd");
    // The overtaken load stays unfinished for whoever holds it, while the manager no longer counts
    // anything as pending.
    EXPECT_FALSE(load->isDone());
    EXPECT_FALSE(game.host().sceneManager().loadPending());
}

}  // namespace
}  // namespace ashfront
