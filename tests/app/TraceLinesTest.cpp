/*
 * Pins the exact JSON text of trace lines: one object per frame from TraceFrame::ToJson, and one
 * per event from the free functions ending in Line. PlayFrame supplies a filled play frame that
 * tests compare whole or copy and then alter. Comparing whole strings fixes key order and number
 * format, while parsing first checks only which keys exist and their values. Unset optionals
 * decide which keys disappear, so several cases clear or fill one and look for its key.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/TraceFrame.h"
#include "app/TraceLines.h"

namespace {

using game::TraceFrame;

// Fills snake, play and generator but leaves menu and segments_xy unset, so neither adds a key to
// the expected line.
TraceFrame PlayFrame() {
    TraceFrame f;
    f.frame = 42;
    f.time = 0.7f;
    f.scene = "ScenePlay";
    f.gameState = game::GameState::Play;
    f.timeScale = 1.0f;
    // The assignment engages the optional and returns it, so the dereference binds s to the value
    // stored inside f and the writes below land there.
    TraceFrame::SnakeState& s = *(f.snake = TraceFrame::SnakeState{});  // not emplace(): clang before 16
    s.x = -1.25f;
    s.y = 10.1f;
    s.segments = 2;
    s.speed = 6.0f;
    s.speedDefault = 6.0f;
    s.type_Distance = 0.5f;
    s.stateSnake = game::StateSnake::Death;
    s.isMoving = true;
    s.isPower = true;
    s.timePower = 2.5f;
    s.isMagnet = false;
    // The values are positional: score 12, stars 3, hightScore 99, panelGameOver, countdown.
    // Swapping two of the integers would still compile and show up only in the compared text.
    f.play = TraceFrame::PlayState{12, 3, 99, true, 2.5f};
    f.generator = TraceFrame::GeneratorState{true, 37.5f};
    return f;
}

TEST(TraceLinesTest, FrameLineHoldsTheWholeStateInOrder) {
    // 0.7f has to print as 0.7 and not as the widened double 0.699999988. The snake is a nested
    // object, while the play and generator values sit at the top level.
    EXPECT_EQ(PlayFrame().ToJson(),
              R"({"frame":42,"time":0.7,"scene":"ScenePlay","gameState":"Play","timeScale":1.0,)"
              R"("snake":{"x":-1.25,"y":10.1,"segments":2,"speed":6.0,"speedDefault":6.0,"type_Distance":0.5,)"
              R"("stateSnake":"Death","isMoving":true,"isPower":true,"timePower":2.5,"isMagnet":false},)"
              R"("score":12,"stars":3,"hightScore":99,"panelGameOver":true,"countdown":2.5,)"
              R"("checkBlackHole":true,"numberSnakeBlackHoleDistance":37.5})");
}

TEST(TraceLinesTest, FrameLineLeavesOutWhatDoesNotExist) {
    TraceFrame menu;
    menu.frame = 1;
    menu.scene = "SceneMenu";
    menu.timeScale = 0.0f;
    // The parsed line is const, and operator[] on a const object must not be given a missing key,
    // so absent keys are tested with contains.
    const auto line = nlohmann::json::parse(menu.ToJson());
    EXPECT_EQ(line["gameState"], "Pause");
    EXPECT_EQ(line["timeScale"], 0.0);
    for (const char* absent : {"snake", "score", "stars", "hightScore", "panelGameOver", "countdown", "checkBlackHole", "numberSnakeBlackHoleDistance"})
        EXPECT_FALSE(line.contains(absent)) << absent;
}

TEST(TraceLinesTest, SegmentsAreListedOnlyWhenAsked) {
    TraceFrame f = PlayFrame();
    EXPECT_FALSE(nlohmann::json::parse(f.ToJson())["snake"].contains("segments_xy"));
    f.snake->segments_xy = std::vector<engine::Vec2>{{0.1f, 9.35f}, {0.0f, 8.6f}};
    EXPECT_EQ(nlohmann::json::parse(f.ToJson())["snake"]["segments_xy"], nlohmann::json::parse("[[0.1,9.35],[0.0,8.6]]"));
    // An engaged but empty list writes [], while an unset one leaves the key out, so a reader can
    // tell "no segments" from "not asked for".
    f.snake->segments_xy->clear();
    EXPECT_EQ(nlohmann::json::parse(f.ToJson())["snake"]["segments_xy"], nlohmann::json::array());
}

TEST(TraceLinesTest, EventLines) {
    EXPECT_EQ(game::SoundEventLine(3, "Eat"), R"({"frame":3,"event":"sound","name":"Eat"})");
    EXPECT_EQ(game::SceneEventLine(1, "ScenePlay"), R"({"frame":1,"event":"scene","name":"ScenePlay"})");
    // The quote and the line break are escaped, so text holding a newline still takes a single
    // line of output.
    EXPECT_EQ(game::LogEventLine(7, "say \"hi\"\n"), R"({"frame":7,"event":"log","text":"say \"hi\"\n"})");
    EXPECT_EQ(game::SpawnEventLine(5, 6, 1.5f, 20.25f, std::nullopt), R"({"frame":5,"event":"spawn","slot":6,"x":1.5,"y":20.25})");
    // A whole value prints without decimals, 17.0f as 17, although x and y keep theirs as 0.0 and
    // 1.0.
    EXPECT_EQ(game::SpawnEventLine(5, 0, 0.0f, 1.0f, 17.0f), R"({"frame":5,"event":"spawn","slot":0,"x":0.0,"y":1.0,"value":17})");
    EXPECT_EQ(game::SpawnEventLine(5, 0, 0.0f, 1.0f, 2.5f), R"({"frame":5,"event":"spawn","slot":0,"x":0.0,"y":1.0,"value":2.5})");
    // An empty error text drops the error key. Below, a missing status drops its key instead, and
    // bytes is written even at 0.
    EXPECT_EQ(game::HttpEventLine(9, "http://s/a", 404, "", 12), R"({"frame":9,"event":"http","url":"http://s/a","status":404,"bytes":12})");
    EXPECT_EQ(game::HttpEventLine(9, "http://s/a", std::nullopt, "timed out", 0),
              R"({"frame":9,"event":"http","url":"http://s/a","error":"timed out","bytes":0})");
    EXPECT_EQ(game::DialogEventLine(4, "update", true), R"({"frame":4,"event":"dialog","name":"update","shown":true})");
    EXPECT_EQ(game::AdEventLine(9, {"primary", "rewarded", "started"}),
              R"({"frame":9,"event":"ad","network":"primary","format":"rewarded","what":"started"})");
    // The fourth member is optional: the started event above leaves it out and gets no result key.
    EXPECT_EQ(game::AdEventLine(9, {"video", "rewarded", "result", "skipped"}),
              R"({"frame":9,"event":"ad","network":"video","format":"rewarded","what":"result","result":"skipped"})");
    EXPECT_EQ(game::AdHookLine(9, {"reward", 0, true}), R"({"frame":9,"event":"ad","hook":"reward","type":0,"isFinish":true})");
    EXPECT_EQ(game::AdHookLine(9, {"close", 1, false}), R"({"frame":9,"event":"ad","hook":"close","type":1})");
}

TEST(TraceLinesTest, TheCountdownIsWrittenOnlyWhileThePanelShows) {
    TraceFrame f = PlayFrame();
    f.play->panelGameOver = false;
    // Clearing the optional is what removes the key; panelGameOver itself is still written when
    // false.
    f.play->countdown.reset();
    const auto line = nlohmann::json::parse(f.ToJson());
    EXPECT_EQ(line["panelGameOver"], false);
    EXPECT_FALSE(line.contains("countdown"));
}

TEST(TraceLinesTest, TextThatIsNotUtf8StillMakesALine) {
    // The byte 0xff never occurs in valid UTF-8, and nlohmann's dump throws on such text by
    // default, so the line builder has to handle it before or while dumping.
    const std::string line = game::LogEventLine(1, "bad \xff byte");
    EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST(TraceLinesTest, NumbersPrintAtTheirShortestFloatForm) {
    for (float v : {0.1f, 1.0f / 60.0f, -3.3f, 1e-7f, 123456.79f}) {
        const double shown = nlohmann::json::parse(nlohmann::json(game::TraceNumber(v)).dump()).get<double>();
        // Compared as float because the double read from "0.1" differs from 0.1f widened to
        // double; only the narrowed values agree.
        EXPECT_EQ(static_cast<float>(shown), v);
    }
    // The round trip alone would also accept 0.10000000149011612, so the short form is checked
    // separately.
    EXPECT_EQ(nlohmann::json(game::TraceNumber(0.1f)).dump(), "0.1");
}

TEST(TraceLinesTest, MenuFramesAddTheBalanceTheShopAndTheTimedGift) {
    TraceFrame f;
    f.frame = 7;
    f.scene = "SceneMenu";
    f.menu = TraceFrame::MenuState{35, true, std::nullopt, false, true};
    // An unset centred is written as null, unlike countdown, whose key vanishes. The time,
    // gameState and timeScale values here are the defaults of a fresh TraceFrame.
    EXPECT_EQ(f.ToJson(), R"({"frame":7,"time":0.0,"scene":"SceneMenu","gameState":"Pause","timeScale":1.0,)"
                          R"("gem":35,"shopOpen":true,"centred":null,"timedGiftReady":false,"noticeOpen":true})");
    f.menu->centred = 2;
    // The comma in the searched text keeps a longer number such as 25 from matching.
    EXPECT_NE(f.ToJson().find(R"("centred":2,)"), std::string::npos);
    EXPECT_EQ(game::GemEventLine(9, -150, 0), R"({"frame":9,"event":"gem","amount":-150,"balance":0})");
}

}  // namespace
