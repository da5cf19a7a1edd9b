/*
 * Checks that a signal calls its listeners in the order they subscribed, and only as long as their
 * subscriptions live. Each listener appends a letter or counts up, so the result shows who was
 * told and when.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "progress/BalancesChanged.h"

namespace ashfront {
namespace {

TEST(BalancesChangedTest, AListenerIsToldWhileItsSubscriptionLivesAndNotAfter) {
    BalancesChanged signal;
    std::string told;
    BalancesChanged::Subscription a = signal.Subscribe([&] { told += "a"; });
    std::optional<BalancesChanged::Subscription> b = signal.Subscribe([&] { told += "b"; });
    signal.Notify();
    EXPECT_EQ(told, "ab");

    b.reset();
    // The listener must follow the subscription into its new owner, while the emptied one no
    // longer matters.
    BalancesChanged::Subscription moved = std::move(a);
    signal.Notify();
    EXPECT_EQ(told, "aba") << "a moved subscription keeps listening, a destroyed one does not";

    const BalancesChanged::Subscription copy = moved;
    signal.Notify();
    EXPECT_EQ(told, "abaa") << "a copy listens to nothing";

    moved.Cancel();
    signal.Notify();
    EXPECT_EQ(told, "abaa");
}

TEST(BalancesChangedTest, ListenersMayCancelAndSubscribeWhileBeingTold) {
    BalancesChanged signal;
    std::string told;
    BalancesChanged::Subscription second, late;
    bool lateJoined = false;
    // The first round cancels the second listener before its turn and adds the late one, giving
    // "1"; the next round adds "1" and "L". The exchange lets the late one join only once.
    BalancesChanged::Subscription first = signal.Subscribe([&] {
        told += "1";
        second.Cancel();
        if (!std::exchange(lateJoined, true)) late = signal.Subscribe([&] { told += "L"; });
    });
    second = signal.Subscribe([&] { told += "2"; });
    signal.Notify();
    EXPECT_EQ(told, "1") << "the cancelled listener is skipped, the new one waits for the next change";
    signal.Notify();
    EXPECT_EQ(told, "11L");
}

TEST(BalancesChangedTest, ASubscriptionMayOutliveItsSignal) {
    int told = 0;
    BalancesChanged::Subscription outliving;
    {
        auto signal = std::make_unique<BalancesChanged>();
        outliving = signal->Subscribe([&] { ++told; });
        const BalancesChanged clone = *signal;
        clone.Notify();
        EXPECT_EQ(told, 0) << "a copied signal starts without the original's listeners";
        signal->Notify();
    }
    // The signal is already destroyed here, so cancelling must not reach back into it.
    outliving.Cancel();
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace ashfront
