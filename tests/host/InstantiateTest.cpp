/*
 * Checks what copying an object tree does to layout, references and button handlers. The scene
 * holds an item to copy, a shelf to put the copy under and a till outside the item. References
 * from the item into its own tree must lead into the copy afterwards, while those to the till must
 * stay shared. The component defined here carries one reference of each kind and lists its fields
 * through reflection, which lets the scene fill them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/ClickCounter.h"
#include "support/RuntimeFixture.h"

namespace ashfront {
namespace {

using testing::ClickCounter;
using testing::RuntimeFixture;
using testing::TestHost;

// A plain struct with a reference inside, used as a list element, so the copy has to look for
// references below the component's own fields.
struct Slot {
    Ref<GameObject> target;
    static void Reflect(TypeBuilder<Slot>& type) { type.Field("target", &Slot::target); }
};

// References of every kind a shop item holds: into its own tree and out of it.
class ItemLinks : public Component {
public:
    Ref<GameObject> self;
    Ref<GameObject> caption;
    Ref<Label> captionLabel;
    Ref<GameObject> till;
    std::vector<Slot> slots;

    // The names must match the scene's field names. The list holds slots whose own Reflect
    // describes what is inside them.
    static void Reflect(TypeBuilder<ItemLinks>& type) {
        type.Field("self", &ItemLinks::self)
            .Field("caption", &ItemLinks::caption)
            .Field("captionLabel", &ItemLinks::captionLabel)
            .Field("till", &ItemLinks::till)
            .Field("slots", &ItemLinks::slots);
    }
};

class InstantiateTest : public ::testing::Test {
protected:
    // The component type is registered while the runtime is built, before the scene that uses it
    // is loaded.
    InstantiateTest() : game_(RuntimeFixture([](TypeRegistry& types) { types.Register<ItemLinks>("ItemLinks"); })) {
        game_.Load("Clone");
        game_.Step();
    }

    TestHost game_;
};

TEST_F(InstantiateTest, CloneUnderAContainerKeepsItsLocalLayout) {
    GameObject& shelf = game_.Get("Canvas/Shelf");
    GameObject& item = game_.Get("Canvas/Item");
    GameObject& clone = game_.host().objects().Instantiate(item, &shelf);

    EXPECT_EQ(clone.parent(), &shelf);
    EXPECT_EQ(clone.name(), "Item");
    EXPECT_FALSE(clone.activeSelf());
    EXPECT_EQ(clone.transform().localPosition(), item.transform().localPosition());
    // The dot product of two unit quaternions is 1 when they are the same rotation. The tolerance
    // absorbs float rounding.
    EXPECT_NEAR(clone.transform().localRotation().Dot(item.transform().localRotation()), 1.0f, 1e-6f);
    const auto& layout = *clone.GetComponent<RectTransform>();
    EXPECT_EQ(layout.anchoredPosition, (Vector2{40, -20}));
    EXPECT_EQ(layout.sizeDelta, (Vector2{200, 50}));
    ASSERT_EQ(clone.childCount(), 1u);
    EXPECT_EQ(clone.child(0).GetComponent<Label>()->text(), "Buy");
}

TEST_F(InstantiateTest, ReferencesIntoTheCopiedTreePointIntoTheCopyAndOthersStay) {
    GameObject& item = game_.Get("Canvas/Item");
    GameObject& till = game_.Get("Canvas/Till");
    GameObject& clone = game_.host().objects().Instantiate(item, &game_.Get("Canvas/Shelf"));
    GameObject& cloneCaption = clone.child(0);

    const auto& links = *clone.GetComponent<ItemLinks>();
    // A reference to the item itself becomes one to the clone, the root of the copied tree.
    EXPECT_EQ(links.self.get(), &clone);
    EXPECT_EQ(links.caption.get(), &cloneCaption);
    EXPECT_EQ(links.captionLabel.get(), cloneCaption.GetComponent<Label>());
    EXPECT_EQ(links.till.get(), &till);
    ASSERT_EQ(links.slots.size(), 2u);
    // One list holds both cases: slot 0 points into the item and is redirected, slot 1 points to
    // the till and is not.
    EXPECT_EQ(links.slots[0].target.get(), &cloneCaption);
    EXPECT_EQ(links.slots[1].target.get(), &till);

    const auto& original = *item.GetComponent<ItemLinks>();
    // The item must still point into its own tree, so redirecting may touch the copy's fields
    // only.
    EXPECT_EQ(original.self.get(), &item);
    EXPECT_EQ(original.slots[0].target.get(), &item.child(0));
}

TEST_F(InstantiateTest, CloneButtonRunsTheCloneOwnHandlersAndSharedOnesStay) {
    GameObject& item = game_.Get("Canvas/Item");
    GameObject& clone = game_.host().objects().Instantiate(item, &game_.Get("Canvas/Shelf"));
    auto& button = *clone.GetComponent<Button>();
    // The button's graphic is a component of the same object, so the clone's button has to use the
    // clone's image.
    EXPECT_EQ(button.targetGraphic.get(), clone.GetComponent<Image>());

    // The copy comes out inactive, so it is switched on before the press.
    clone.SetActive(true);
    game_.host().uiSystem().Press(button);
    // One press runs two handlers. The one on the item now reaches the clone's counter and leaves
    // the original's at 0, while the one on the till still reaches the shared till and passes its
    // amount of 2.
    EXPECT_EQ(clone.GetComponent<ClickCounter>()->hits, 1);
    EXPECT_EQ(item.GetComponent<ClickCounter>()->hits, 0);
    const auto& till = game_.Component<ClickCounter>("Canvas/Till");
    EXPECT_EQ(till.hits, 1);
    EXPECT_EQ(till.lastAmount, 2);
    EXPECT_EQ(game_.host().ui().selectedObject(), &clone);
}

}  // namespace
}  // namespace ashfront
