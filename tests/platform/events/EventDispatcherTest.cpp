/*
 * Exercises registration and posting on an EventDispatcher, whose listeners are kept by id and
 * called with a std::any argument. Listeners write strings into a shared list, so comparing that
 * list shows who ran, in which order and with what. The harder cases act on the dispatcher from
 * inside a callback, by registering more listeners or posting another event.
 */
#include "platform/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

enum class Signal { Stars = 0, Score = 1, Rocket = 2 };

TEST(EventDispatcherTest, CallsListenersOfThePostedIdInOrderWithTheArgument) {
    EventDispatcher dispatcher;
    std::vector<std::string> calls;
    // The any_cast throws unless the argument holds exactly an int, so the post must pass one.
    dispatcher.RegisterListener(Signal::Score, [&](const std::any& arg) {
        calls.push_back("first " + std::to_string(std::any_cast<int>(arg)));
    });
    dispatcher.RegisterListener(Signal::Stars, [&](const std::any& arg) {
        calls.push_back(arg.has_value() ? "stars with value" : "stars");
    });
    // The plain number 1 and Signal::Score are the same id, so this listener runs after "first".
    dispatcher.RegisterListener(1, [&](const std::any&) { calls.push_back("second"); });

    dispatcher.PostEvent(Signal::Score, 1);
    dispatcher.PostEvent(Signal::Stars);
    dispatcher.PostEvent(Signal::Rocket, 7);  // nobody listens
    dispatcher.PostEvent(42);

    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "stars"}));
}

TEST(EventDispatcherTest, ListenersAddedWhilePostingRunFromTheNextPost) {
    struct State {
        EventDispatcher dispatcher;
        std::vector<std::string> calls;
        int added = 0;
    } state;
    // A small callback sits inside its holder; it grows the list while running and only then
    // reads its capture, which must still be where it was.
    state.dispatcher.RegisterListener(Signal::Score, [&state](const std::any&) {
        for (int i = 0; i < 100; ++i) {
            // The number is taken when the listener is made, not when it runs: the first post
            // hands out 0 to 99 in order of registration.
            state.dispatcher.RegisterListener(Signal::Score, [&state, n = state.added++](const std::any&) {
                state.calls.push_back("added " + std::to_string(n));
            });
        }
        // An id not seen before, 200 in the first post, so the dispatcher also takes on a new id
        // while it is posting.
        state.dispatcher.RegisterListener(static_cast<Signal>(100 + state.added), [](const std::any&) {});
        state.calls.push_back("grower");
    });
    state.dispatcher.RegisterListener(Signal::Score, [&state](const std::any&) { state.calls.push_back("original"); });

    state.dispatcher.PostEvent(Signal::Score);
    EXPECT_EQ(state.calls, (std::vector<std::string>{"grower", "original"}));

    state.calls.clear();
    state.dispatcher.PostEvent(Signal::Score);
    // The grower, the original and the 100 listeners of the first post. The grower adds 100 more
    // during this post, but they wait for the next one.
    ASSERT_EQ(state.calls.size(), 102u);
    EXPECT_EQ(state.calls[0], "grower");
    EXPECT_EQ(state.calls[1], "original");
    EXPECT_EQ(state.calls[2], "added 0");
    EXPECT_EQ(state.calls[101], "added 99");
}

TEST(EventDispatcherTest, CallbacksMayPostOtherEvents) {
    EventDispatcher dispatcher;
    std::vector<std::string> calls;
    dispatcher.RegisterListener(Signal::Rocket, [&](const std::any&) {
        calls.push_back("rocket");
        // This post runs to its end before the outer one goes on, which puts "score" between the
        // two rocket listeners.
        dispatcher.PostEvent(Signal::Score, 1);
    });
    dispatcher.RegisterListener(Signal::Score, [&](const std::any&) { calls.push_back("score"); });
    dispatcher.RegisterListener(Signal::Rocket, [&](const std::any&) { calls.push_back("rocket again"); });

    dispatcher.PostEvent(Signal::Rocket);
    EXPECT_EQ(calls, (std::vector<std::string>{"rocket", "score", "rocket again"}));
}

}  // namespace
}  // namespace engine
