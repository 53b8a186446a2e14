/*
 * Answers sign-in, score and achievement requests against a ScoreBook and shows its contents on a
 * service screen. Each request does its work at once, but Finish only queues the completion in
 * due, and BeginFrame runs the queue later. Requests succeed only after Initialize, Activate and
 * an accepted Authenticate, in that order.
 */
#include "platform/games/GamesClient.h"

#include <cstdio>
#include <iostream>
#include <utility>

#include "platform/games/ScoreBook.h"
#include "platform/games/ServiceScreen.h"
#include "platform/system/Os.h"

namespace engine {

namespace {
constexpr int kBoardRows = 10;

std::string DateText(std::int64_t ticks) {
    const LocalDateTime d = DateTimeFromTicks(ticks);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}
}  // namespace

GamesClient::GamesClient(Engine& e, GamesClientDef definition)
    : engine(e), def(std::move(definition)), book(ScoreBook::Open(def.storePath)) {
    // ReportScore calls the clock without testing it, so it must be set here.
    if (!def.clock) def.clock = LocalTicks;
}

GamesClient::~GamesClient() = default;

void GamesClient::Initialize(const GamesClientConfig& config) {
    initialised = true;
    debugLogging = config.debugLogging;
}

void GamesClient::SetDebugLogging(bool on) { debugLogging = on; }

// Without an earlier Initialize this leaves the client inactive, and the call has to be repeated
// after it.
void GamesClient::Activate() { active = initialised; }

void GamesClient::Debug(const std::string& line) const {
    if (debugLogging) std::cerr << "games: " << line << '\n';
}

// The result is fixed now and captured by value; an empty done is allowed and queues nothing.
void GamesClient::Finish(Done done, bool success, const std::string& what) {
    Debug(what + (success ? ": ok" : ": failed"));
    if (done) due.push_back([done = std::move(done), success] { done(success); });
}

void GamesClient::Authenticate(Done done) {
    if (!active) return Finish(std::move(done), false, "sign-in before activation");
    const bool accepted = def.signIn != "refuse" && def.signIn != "cancel";
    // A sign-in is never undone here: once one was accepted, a later refused attempt still reports
    // true.
    authenticated = authenticated || accepted;
    Finish(std::move(done), authenticated, "sign-in (" + def.signIn + ")");
}

void GamesClient::ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) {
    // The tests run left to right, so neither the clock nor the book is touched before sign-in.
    const bool ok = active && authenticated && book->Report(leaderboardId, score, def.clock());
    // A score below the best also counts as recorded, so it too selects the board that
    // ShowLeaderboardUI opens.
    if (ok) lastBoard = leaderboardId;
    Finish(std::move(done), ok, "score " + std::to_string(score) + " to " + leaderboardId);
}

void GamesClient::ReportProgress(const std::string& achievementId, double percent, Done done) {
    // Both range ends are allowed, and NaN fails the comparisons, so it never reaches the book.
    const bool ok = active && authenticated && percent >= 0.0 && percent <= 100.0 &&
                    book->Progress(achievementId, percent);
    Finish(std::move(done), ok, "progress on " + achievementId);
}

void GamesClient::ShowLeaderboardUI() {
    if (!active || !authenticated) return;
    std::vector<std::vector<std::string>> rows;
    for (const ScoreEntry& entry : book->Top(lastBoard, kBoardRows))
        rows.push_back({std::to_string(rows.size() + 1), std::to_string(entry.score), DateText(entry.localTicks)});
    // The board keeps the player's bests, so the first row is the player's own best.
    Show("LEADERBOARD", {"RANK", "SCORE", "DATE"}, std::move(rows), 0);
}

void GamesClient::ShowAchievementsUI() {
    if (!active || !authenticated) return;
    std::vector<std::vector<std::string>> rows;
    // The cast drops the fraction: 99.9 shows as 99%, and 100% appears only at full progress.
    for (const auto& [id, percent] : book->Achievements())
        rows.push_back({id, std::to_string(static_cast<int>(percent)) + "%", ""});
    Show("ACHIEVEMENTS", {"ACHIEVEMENT", "DONE", ""}, std::move(rows), -1);
}

void GamesClient::Show(const std::string& title, const std::vector<std::string>& headings,
                       std::vector<std::vector<std::string>> rows, int highlight) {
    // Only one screen is tracked, so the old one must go before screen is overwritten.
    CloseScreen();
    screen = BuildServiceScreen(engine, title, headings, rows, highlight, [this] { CloseScreen(); })->GetRef();
}

void GamesClient::CloseScreen() {
    // Get returns null when the screen's object is already gone, so it is not destroyed a second
    // time.
    if (GameObject* shown = screen.Get()) engine.Destroy(shown);
    screen = {};
}

void GamesClient::BeginFrame() {
    // The queue is emptied before the calls, because a completion may make a new request that
    // appends to due. That one waits for the next BeginFrame, and the loop's iterators stay valid.
    std::vector<std::function<void()>> now = std::move(due);
    due.clear();
    for (const auto& call : now) call();
}

}  // namespace engine
