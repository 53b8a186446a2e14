#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Version.h"
#include "core/Common.h"
#include "platform/storage/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs the built program; its standard error goes to a file beside the run's other files.
class SnakeclimbRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("snakeclimb-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// `environment` goes before the program on the shell line (variables, or `env` with its options).
    Outcome Run(const std::string& args, const std::string& environment = "") const {
        const std::string command = environment + " " + Quoted(SNAKECLIMB_BINARY) + " " + args + " 2>" +
                                    Quoted((dir / "stderr").string());
        Outcome result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
        const int raw = ::pclose(pipe);
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.err = ReadFile(dir / "stderr");
        return result;
    }
    std::string Path(const std::string& name) const { return Quoted((dir / name).string()); }

    /// Runs the play scene (seed 3) for at most `frames` frames, played by the input script `script`, which
    /// goes to `name`.jsonl; the trace goes to `name`.trace.
    Outcome PlayScript(const std::string& name, const std::string& script, int frames) const;
    /// The frame lines of the trace of PlayScript(`name`, ...).
    std::vector<nlohmann::json> ScriptedFrames(const std::string& name) const;

    fs::path dir;
};

TEST_F(SnakeclimbRunTest, HeadlessRunWritesTraceScreenshotAndSummary) {
    const Outcome run = Run("--headless --frames 120 --seed 1 --data-dir " + Path("data") + " --trace " +
                            Path("t.jsonl") + " --screenshot " + Path("s.png"));
    ASSERT_EQ(run.status, 0) << run.err;

    // One summary line with the four figures.
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
    const auto summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["frames"], 120);
    for (const char* key : {"seconds", "score", "best"}) EXPECT_TRUE(summary[key].is_number()) << key;
    EXPECT_EQ(summary["lateFrames"], 0) << "headless frames are never late";

    int frameLines = 0;
    int sceneEvents = 0;
    int expectedFrame = 1;
    std::ifstream trace(dir / "t.jsonl");
    for (std::string text; std::getline(trace, text);) {
        const auto line = nlohmann::json::parse(text);
        if (line.contains("event")) {
            EXPECT_EQ(line["frame"], expectedFrame) << "an event belongs to the frame line after it: " << text;
            sceneEvents += line["event"] == "scene";
            continue;
        }
        EXPECT_EQ(line["frame"], expectedFrame++) << text;
        ++frameLines;
        for (const char* key : {"time", "scene", "gameState", "timeScale"}) EXPECT_TRUE(line.contains(key)) << key;
    }
    EXPECT_EQ(frameLines, 120);
    EXPECT_GE(sceneEvents, 1);

    const std::string png = ReadFile(dir / "s.png");
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(SnakeclimbRunTest, TheSameSeedGivesTheSameRun) {
    const std::string common =
        "--headless --bot --scene ScenePlay --frames 240 --seed 7 --screen 270x480 --trace-segments --data-dir ";
    ASSERT_EQ(Run(common + Path("a") + " --trace " + Path("a.jsonl")).status, 0);
    ASSERT_EQ(Run(common + Path("b") + " --trace " + Path("b.jsonl")).status, 0);
    const std::string first = ReadFile(dir / "a.jsonl");
    EXPECT_NE(first.find("\"snake\""), std::string::npos);
    EXPECT_EQ(first, ReadFile(dir / "b.jsonl"));
}

// An hour of play at 60 frames a second, game after game; the sanitizers end the run at the first fault.
TEST_F(SnakeclimbRunTest, BotPlaysAnHourOfGamesWithoutAFault) {
    const Outcome run = Run("--headless --bot --seed 7 --frames 216000 --data-dir " + Path("data"));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["frames"], 216000);
    EXPECT_GT(summary["best"].get<int>(), 0);

    // The game overs' rows of '=' belong to the log, never to the terminal.
    EXPECT_EQ(run.err.find("=="), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("=="), std::string::npos) << run.out;
}

/// The frame lines of a trace, by frame number from 1.
std::vector<nlohmann::json> FrameLines(const std::string& trace) {
    std::vector<nlohmann::json> frames(1);
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json value = nlohmann::json::parse(line);
        if (!value.contains("event")) frames.push_back(std::move(value));
    }
    return frames;
}

Outcome SnakeclimbRunTest::PlayScript(const std::string& name, const std::string& script, int frames) const {
    std::ofstream(dir / (name + ".jsonl")) << script;
    return Run("--headless --frames " + std::to_string(frames) + " --seed 3 --scene ScenePlay --data-dir " +
               Path("data") + " --input " + Path(name + ".jsonl") + " --trace " + Path(name + ".trace"));
}

std::vector<nlohmann::json> SnakeclimbRunTest::ScriptedFrames(const std::string& name) const {
    return FrameLines(ReadFile(dir / (name + ".trace")));
}

/// A key line of an input script.
std::string KeyLine(int frame, const char* key, bool down) {
    return nlohmann::json{{"frame", frame}, {"type", "key"}, {"key", key}, {"down", down}}.dump() + "\n";
}

/// A key pressed at `frame` and let go at the next.
std::string KeyTap(int frame, const char* key) { return KeyLine(frame, key, true) + KeyLine(frame + 1, key, false); }

// The keyboard alone plays a run: Space starts it, Right steers, Escape and P pause and resume it and never
// end it; before the first tap Escape goes back to the menu, and there it quits.
TEST_F(SnakeclimbRunTest, KeysPlayARunAndEscapeQuitsOnlyFromTheMenu) {
    const Outcome play = PlayScript("play",
                                    KeyTap(5, "Space") + KeyLine(10, "Right", true) + KeyLine(15, "Right", false) +
                                        KeyTap(20, "Escape") + KeyTap(30, "Escape") + KeyTap(40, "P") + KeyTap(50, "p"),
                                    60);
    ASSERT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(nlohmann::json::parse(play.out)["frames"], 60) << "Escape in play does not quit";
    const std::vector<nlohmann::json> frames = ScriptedFrames("play");
    ASSERT_EQ(frames.size(), 61u);
    auto state = [&](int frame) { return frames[static_cast<std::size_t>(frame)]["gameState"].get<std::string>(); };
    auto x = [&](int frame) { return frames[static_cast<std::size_t>(frame)]["snake"]["x"].get<float>(); };
    EXPECT_EQ(state(4), "Pause");
    EXPECT_EQ(state(5), "Play");
    EXPECT_NEAR(x(14) - x(9), 1.0f, 1e-4f) << "five frames at the steady speed";
    EXPECT_EQ(x(19), x(14));
    EXPECT_EQ(state(20), "Pause");
    EXPECT_EQ(state(29), "Pause");
    EXPECT_EQ(state(30), "Play");
    EXPECT_EQ(state(40), "Pause");
    EXPECT_EQ(state(50), "Play");
    for (const nlohmann::json& frame : frames) {
        if (frame.is_null()) continue;
        EXPECT_EQ(frame["scene"], "ScenePlay") << "frame " << frame["frame"];
    }

    const Outcome leave = PlayScript("leave", KeyTap(5, "Escape") + KeyTap(20, "Escape"), 600);
    ASSERT_EQ(leave.status, 0) << leave.err;
    EXPECT_EQ(nlohmann::json::parse(leave.out)["frames"], 20) << "the menu's Escape ends the program in its frame";
    const std::vector<nlohmann::json> left = ScriptedFrames("leave");
    ASSERT_GE(left.size(), 20u);
    EXPECT_EQ(left[4]["scene"], "ScenePlay");
    EXPECT_EQ(left[10]["scene"], "SceneMenu");
}

// A bad settings file costs a line per problem on stderr; the game starts all the same.
TEST_F(SnakeclimbRunTest, BadSettingsAreReportedAndPlayGoesOn) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.json") << R"({"AD_FILL_RATE": 2, "NO_SUCH_KEY": 1})";
    Outcome run = Run("--headless --frames 2 --data-dir " + Path("data"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("AD_FILL_RATE"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("NO_SUCH_KEY"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;

    run = Run("--headless --frames 2 --data-dir " + Path("data") + " --config " + Path("missing.json"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("missing.json"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// A FIFO, a folder or a device named as a file the game reads is refused at once with one line: the
// settings cost their file, a script the run.
TEST_F(SnakeclimbRunTest, FilesThatAreNoFilesAreRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const std::string& config : {Path("fifo"), Path(""), std::string("/dev/zero")}) {
        const Outcome run = Run("--headless --frames 2 --data-dir " + Path("data") + " --config " + config);
        EXPECT_EQ(run.status, 0) << config << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    }
    const Outcome script = Run("--headless --frames 2 --data-dir " + Path("data") + " --input " + Path("fifo"));
    EXPECT_EQ(script.status, 2) << script.err;
    EXPECT_EQ(std::count(script.err.begin(), script.err.end(), '\n'), 1) << script.err;
    EXPECT_NE(script.err.find("FIFO"), std::string::npos) << script.err;
}

// A screenshot whose write fails (here the file-size limit stands for a full disk) leaves what the path
// held, and no temporary file beside it.
TEST_F(SnakeclimbRunTest, AScreenshotThatFailsLeavesNoPartOfItself) {
    std::ofstream(dir / "shot.png") << "an earlier screenshot";
    const Outcome run = Run("--headless --frames 2 --data-dir " + Path("data") + " --screenshot " + Path("shot.png"),
                            "trap '' XFSZ; ulimit -f 64;");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(ReadFile(dir / "shot.png"), "an earlier screenshot");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// SIGTERM ends the game whenever it comes, while it starts as well as while it plays, and the saves
// it leaves open cleanly.
TEST_F(SnakeclimbRunTest, SigtermEndsTheGameAtAnyMoment) {
    const std::string data = (dir / "data").string();
    for (const int delayMs : {0, 1, 5, 20, 80, 300, 1000}) {
        SCOPED_TRACE(delayMs);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execl(SNAKECLIMB_BINARY, SNAKECLIMB_BINARY, "--headless", "--data-dir", data.c_str(), nullptr);
            ::_exit(127);
        }
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(pid, SIGTERM);
        int status = 0;
        // A guard against a game that never ends, not a measure: a minute under the sanitizers on a loaded machine.
        pid_t ended = 0;
        for (int tries = 0; tries < 6000 && (ended = ::waitpid(pid, &status, WNOHANG)) == 0; ++tries) ::usleep(10000);
        if (ended == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "SIGTERM did not end the game";
            continue;
        }
        EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << status;
    }
    testing::internal::CaptureStderr();
    engine::PrefsStore::Open(data);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Ten minutes of bot play: it continues a run by video and meets the interstitial of the third game over.
TEST_F(SnakeclimbRunTest, TheBotContinuesByVideoAndMeetsEveryThirdGameOversInterstitial) {
    const Outcome run = Run("--headless --bot --seed 7 --frames 36000 --scene ScenePlay --data-dir " + Path("data") +
                            " --trace " + Path("t.jsonl"));
    ASSERT_EQ(run.status, 0) << run.err;
    int gamesOver = 0;
    int finishedVideos = 0;
    std::vector<int> interstitialsAt;
    std::ifstream trace(dir / "t.jsonl");
    for (std::string text; std::getline(trace, text);) {
        const auto line = nlohmann::json::parse(text);
        const std::string event = line.value("event", "");
        // Each game over logs its running count followed by a row of '='.
        if (event == "log" && line["text"] == std::to_string(gamesOver + 1) + std::string(42, '=')) ++gamesOver;
        if (event != "ad") continue;
        if (line.value("hook", "") == "reward" && line.value("isFinish", false)) ++finishedVideos;
        if (line.value("format", "") == "interstitial" && line.value("what", "") == "shown")
            interstitialsAt.push_back(gamesOver);
    }
    ASSERT_GE(gamesOver, 3);
    EXPECT_GE(finishedVideos, 1);
    EXPECT_EQ(run.err.find("=="), std::string::npos) << run.err;
    std::vector<int> expected;
    for (int n = 3; n <= gamesOver; n += 3) expected.push_back(n);
    EXPECT_EQ(interstitialsAt, expected);
}

TEST_F(SnakeclimbRunTest, WindowRunStopsAfterItsFrames) {
    // SDL's dummy drivers stand in for a display and a sound card.
    const Outcome run = Run("--frames 20 --screen 270x480 --data-dir " + Path("data") + " --screenshot " + Path("w.png"),
                            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["frames"], 20);
    EXPECT_TRUE(fs::exists(dir / "w.png"));
}

// A machine without a sound card: the sound library's complaints go to the log, and the terminal gets one
// line of the game's own. An empty ALSA configuration fails the same way on any machine, card or not.
TEST_F(SnakeclimbRunTest, WithoutASoundCardTheTerminalGetsOneLine) {
    std::ofstream(dir / "alsa.conf").flush();
    const Outcome run = Run("--frames 5 --screen 270x480 --data-dir " + Path("data") + " --trace " + Path("t.jsonl"),
                            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" + Path("alsa.conf"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.rfind("snakeclimb: playing without sound: ", 0), 0u) << run.err;
    int libraryLines = 0;
    std::ifstream trace(dir / "t.jsonl");
    for (std::string text; std::getline(trace, text);) {
        const auto line = nlohmann::json::parse(text);
        libraryLines += line.value("event", "") == "log" && line.value("text", "").rfind("sound: ALSA lib", 0) == 0;
    }
    EXPECT_GE(libraryLines, 1);
}

TEST_F(SnakeclimbRunTest, WithoutADisplayItSaysHowToRunHeadless) {
    const Outcome run = Run("--frames 5 --data-dir " + Path("data"), "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST_F(SnakeclimbRunTest, HelpListsTheOptionsAndVersionPrintsOneLine) {
    const Outcome run = Run("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--headless"), std::string::npos);
    EXPECT_NE(run.out.find("--trace-segments"), std::string::npos);
    EXPECT_NE(run.out.find("--version"), std::string::npos);

    const Outcome version = Run("--version --frames 0");
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, std::string("snakeclimb ") + game::kVersion + "\n");
    EXPECT_TRUE(version.err.empty()) << version.err;
}

struct Refusal {
    std::string args;
    int status;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.args; }

class SnakeclimbRefusalTest : public SnakeclimbRunTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SnakeclimbRefusalTest, SaysWhyInOneLine) {
    std::ofstream(dir / "bad.jsonl") << "{\"frame\": 1, \"type\": \"jump\", \"x\": 0, \"y\": 0}\n";
    std::ofstream(dir / "huge.jsonl") << "{\"frame\": 1, \"type\": \"down\", \"x\": 1e400, \"y\": 2}\n";
    std::string args = GetParam().args;
    for (std::size_t at; (at = args.find("@")) != std::string::npos;) args.replace(at, 1, dir.string() + "/");
    const Outcome run = Run(args);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    BadRuns, SnakeclimbRefusalTest,
    ::testing::Values(Refusal{"--frames 0", 2}, Refusal{"--no-such-option", 2}, Refusal{"--input @bad.jsonl", 2},
                      Refusal{"--headless --frames 1 --data-dir @data --input @bad.jsonl", 2},
                      Refusal{"--headless --frames 10 --data-dir @data --input @huge.jsonl", 2},
                      Refusal{"--headless --frames 1 --data-dir @data --scene NoSuchScene", 2},
                      Refusal{"--headless --frames 1 --data-dir @data --trace @missing/t.jsonl", 2},
                      Refusal{"--headless --frames 1 --data-dir @data --screenshot @missing/s.png", 2},
                      Refusal{"--headless --frames 1 --data-dir @data --screenshot @", 2},
                      Refusal{"--frames '1\n2'", 2}, Refusal{"'--fra\nmes'", 2},
                      Refusal{"--headless --frames 1 --data-dir @data --scene 'Scene\nPlay'", 2},
                      Refusal{"--headless --frames 1 --data-dir @data --input '@bad\n.jsonl'", 2},
                      Refusal{"--headless --data-dir @data --replay @bad.jsonl", 2},
                      Refusal{"--headless --data-dir @data --replay @missing.screplay", 2},
                      Refusal{"--headless --bot --replay @bad.jsonl", 2}));

// Output options never write over the saves or over a file the run reads; the save keeps its best.
TEST_F(SnakeclimbRunTest, OutputOverTheGamesOwnFilesIsRefused) {
    const fs::path data = dir / "data";
    engine::PrefsStore::Open(data.string())->SetInt(game::Common::STR_HIGHTSCORE, 77);
    const std::string taps = "{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2}\n";
    std::ofstream(dir / "taps.jsonl") << taps;
    std::ofstream(dir / "config.json") << "{}";
    fs::create_symlink(data / "prefs.sqlite3", dir / "link");
    const std::string run = "--headless --frames 2 --data-dir " + Path("data") + " --input " + Path("taps.jsonl");
    for (const std::string& output :
         {"--trace " + Path("data/prefs.sqlite3"), "--screenshot " + Path("data/prefs.sqlite3-journal"),
          "--trace " + Path("link"), "--trace " + Path("data/../data/prefs.lock"), "--screenshot " + Path("taps.jsonl"),
          "--trace " + Path("config.json") + " --config " + Path("config.json")}) {
        const Outcome refused = Run(run + " " + output);
        EXPECT_EQ(refused.status, 2) << output;
        EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1) << refused.err;
        EXPECT_NE(refused.err.find("own files"), std::string::npos) << refused.err;
    }
    EXPECT_EQ(engine::PrefsStore::Open(data.string())->GetInt(game::Common::STR_HIGHTSCORE), 77);
    EXPECT_EQ(ReadFile(dir / "taps.jsonl"), taps);
}

// A write that fails once the run is under way is still reported, with a failing status.
TEST_F(SnakeclimbRunTest, OutputThatFailsLaterIsReported) {
    for (const std::string option : {"--trace", "--screenshot"}) {
        const Outcome run = Run("--headless --frames 2 --data-dir " + Path("data") + " " + option + " /dev/full");
        EXPECT_EQ(run.status, 1) << option;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find("/dev/full"), std::string::npos) << run.err;
    }
}

}  // namespace
