// The pause watchers: polled after the message queue, one per key, safe
// against a watcher that removes itself or processes messages again.
#include "platform/ui/PauseWatch.h"

#include "platform/ui/Application.h"

#include <gtest/gtest.h>

namespace {

TEST(PauseWatch, TheLoopPollsEachWatcherOnceAndForgetsRemovedOnes) {
    int first = 0, second = 0, nested = 0;
    const int keys[2] = {};
    const int& keyA = keys[0]; // polled first: the keys are kept in address order
    const int& keyB = keys[1];
    vcl::AddPauseWatcher(&keyA, [&] {
        ++first;
        vcl::Application->ProcessMessages(); // a poll inside a poll does nothing
        vcl::RemovePauseWatcher(&keyB);      // removed while the others wait
    });
    vcl::AddPauseWatcher(&keyB, [&] { ++second; });
    vcl::Application->ProcessMessages();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "removed before its turn";
    vcl::AddPauseWatcher(&keyA, [&] { ++nested; }); // replaces the first
    vcl::PollPauseWatchers();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(second, 0);
    vcl::RemovePauseWatcher(&keyA);
    vcl::PollPauseWatchers();
    EXPECT_EQ(nested, 1);
}

} // namespace
