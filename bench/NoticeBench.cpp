#include <benchmark/benchmark.h>

#include <string>

#include "Floors.h"
#include "GameFrames.h"
#include "app/BuildEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiText.h"
#include "services/DialogManager.h"

namespace {

using bench::kFrameSeconds;

/// The menu with the update notice showing `text`, a few frames after it opened.
class Notice {
public:
    explicit Notice(const std::string& text) {
        modules = game::BuildEngine(engine, bench::GameDef("SceneMenu"));
        for (int i = 0; i < 10; ++i) engine.RunFrame(kFrameSeconds);
        game::DialogManager& manager = *game::DialogManager::Instance();
        manager.dialogPBM->SetActive(true);
        manager.textDialogPBM->text = text;
        for (int i = 0; i < 3; ++i) engine.RunFrame(kFrameSeconds);
    }

    double Frame() { return bench::TimedFrame(engine); }

private:
    engine::Engine engine;
    game::GameModules modules;
};

std::string ManyWords(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? " word" : "word") + std::to_string(i);
    return out;
}

/// One drawn menu frame under the notice. `xShort` is its time over the short notice's frame and `xCopy` over a
/// memcpy of the frame, both measured in this run: a long notice should cost what a short one does.
void BM_NoticeFrame(benchmark::State& state, const std::string& text) {
    const double shortFrame = [] {
        Notice notice("Version 2 is out");
        return bench::MedianSeconds([&] { notice.Frame(); });
    }();
    Notice notice(text);
    double seconds = 0.0;
    for (auto _ : state) seconds += notice.Frame();
    const double perFrame = seconds / static_cast<double>(state.iterations());
    state.counters["xShort"] = perFrame / shortFrame;
    state.counters["xCopy"] = perFrame / bench::FrameCopySeconds();
}

}  // namespace

BENCHMARK_CAPTURE(BM_NoticeFrame, OneWordOf60000Letters, std::string(60000, 'W'))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NoticeFrame, ThreeThousandWords, ManyWords(3000))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NoticeFrame, ShortNotice, std::string("Version 2 is out"))->Unit(benchmark::kMicrosecond);
