/*
 * Pins down when observable values notify their listeners: on a real change, on a forced trigger,
 * and once after a stretch of suspended writes. A test hangs a Counter on the value's event,
 * writes values and compares the running total, so the expected numbers add up through the test
 * and depend on the order of the writes. The templates outside Caelix name the event change, the
 * one inside names it onChange.
 */
#include "engine/base/ActionValue.h"
#include "engine/base/ActionValue_ChangeEnabled.h"
#include "engine/base/ActionValue_CheckAvailable.h"
#include "engine/base/CaelixActionValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Counts the notifications of one observable value.
struct Counter {
    int fired = 0;
    void OnChange() { ++fired; }
};

TEST(ActionValue, FiresOnlyOnChange)
{
    ActionValue<int> value(3);
    Counter counter;
    value.change += {&counter, &Counter::OnChange};
    value.v(3);
    EXPECT_EQ(counter.fired, 0);
    // The comparison is with the value held at that moment, so 3 to 4 and back to 3 counts twice
    // although it ends where it began.
    value.v(4);
    value.v(3);
    EXPECT_EQ(counter.fired, 2);
    EXPECT_EQ(value.v(), 3);
    // A trigger notifies without any change of value.
    value.trigger();
    EXPECT_EQ(counter.fired, 3);
    // Added twice runs twice; removing takes out one.
    value.change += {&counter, &Counter::OnChange};
    // Two registrations of the same pair take the count from 3 to 5 on a single write.
    value.v(9);
    EXPECT_EQ(counter.fired, 5);
    value.change -= {&counter, &Counter::OnChange};
    value.v(10);
    EXPECT_EQ(counter.fired, 6);
    value.change -= {&counter, &Counter::OnChange};
    EXPECT_FALSE(value.hasListeners());
    value.trigger();
    EXPECT_EQ(counter.fired, 6);
}

TEST(ActionValue, FloatNaNEqualsNaN)
{
    // NaN compares unequal to itself, so a plain != would notify on every repeated write of NaN.
    ActionValue<float> value(std::nanf(""));
    Counter counter;
    value.change += {&counter, &Counter::OnChange};
    value.v(std::nanf(""));
    EXPECT_EQ(counter.fired, 0);
    value.v(-0.0f);
    EXPECT_EQ(counter.fired, 1);
    value.v(0.0f);  // 0 equals -0
    EXPECT_EQ(counter.fired, 1);

    Caelix::ActionValue<float> engineValue(std::nanf(""));
    Counter engineCounter;
    engineValue.onChange += {&engineCounter, &Counter::OnChange};
    engineValue.v(std::nanf(""));
    EXPECT_EQ(engineCounter.fired, 0);
}

TEST(ActionValue, ReferenceValuesCompareByContent)
{
    ActionValue<std::string> value;
    Counter counter;
    value.change += {&counter, &Counter::OnChange};
    value.v("");
    EXPECT_EQ(counter.fired, 0);
    value.v("a");
    // A separate string object with the same characters is no change; only the write from empty to
    // "a" counts.
    value.v(std::string("a"));
    EXPECT_EQ(counter.fired, 1);
}

TEST(ActionValue, CheckAvailableRefusesSilently)
{
    enum class Quality { Low, Medium, High };
    ActionValue_CheckAvailable<Quality> value(Quality::Low);
    Counter counter;
    value.change += {&counter, &Counter::OnChange};
    value.v(Quality::High);  // no check installed
    EXPECT_EQ(value.v(), Quality::High);
    EXPECT_EQ(counter.fired, 1);
    value.checkAvailable = [](const Quality& q) { return q != Quality::Medium; };
    // A refused write gives the caller no sign: the old value High stays and nobody is notified,
    // so a caller has to read the value back.
    value.v(Quality::Medium);
    EXPECT_EQ(value.v(), Quality::High);
    EXPECT_EQ(counter.fired, 1);
    value.v(Quality::Low);
    EXPECT_EQ(value.v(), Quality::Low);
    EXPECT_EQ(counter.fired, 2);
}

TEST(ActionValue, SuspendedChangesFireOnce)
{
    ActionValue_ChangeEnabled<int> value(0);
    Counter counter;
    value.change += {&counter, &Counter::OnChange};
    value.changeEnabled(false);
    value.v(1);
    value.v(2);
    value.v(3);
    EXPECT_EQ(counter.fired, 0);
    value.changeEnabled(true);
    EXPECT_EQ(counter.fired, 1);
    // The first return to enabled used up the mark, so an off and on cycle without writes in
    // between stays quiet.
    value.changeEnabled(false);
    value.changeEnabled(true);
    EXPECT_EQ(counter.fired, 1);
    // A change nobody listens to leaves no mark.
    ActionValue_ChangeEnabled<int> quiet(0);
    quiet.changeEnabled(false);
    quiet.v(5);
    EXPECT_FALSE(quiet.changePending());
}

TEST(CaelixActionValue, SuspensionNeedsAHandler)
{
    Caelix::ActionValue<bool> value(false);
    Counter counter;
    value.changeEnabled(false);
    value.v(true);  // no handler: no mark
    EXPECT_FALSE(value.changePending());
    value.onChange += {&counter, &Counter::OnChange};
    value.changeEnabled(true);
    EXPECT_EQ(counter.fired, 0);

    value.changeEnabled(false);
    value.v(false);
    // The value is back to what it was before the suspension, yet the mark is set: it records that
    // a change happened, not a net difference.
    value.v(true);
    EXPECT_TRUE(value.changePending());
    // Without a handler when notifications come back, the mark waits.
    value.onChange -= {&counter, &Counter::OnChange};
    value.changeEnabled(true);
    EXPECT_TRUE(value.changePending());
    value.onChange += {&counter, &Counter::OnChange};
    // Another off and on cycle delivers the waiting mark to the new handler, once, and clears it.
    value.changeEnabled(false);
    value.changeEnabled(true);
    EXPECT_EQ(counter.fired, 1);
    EXPECT_FALSE(value.changePending());
    value.v(false);
    EXPECT_EQ(counter.fired, 2);
}

}  // namespace
