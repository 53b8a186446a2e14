/*
 * Turns ad requests into answers and events that arrive in a later frame. Fetch queues a load
 * through Later, stamped with a due time on an unscaled clock; BeginFrame runs what is due, then
 * advances the screen and takes the keys. Answer draws the result only when the delivery runs,
 * from the seeded random source, and a filled one points into the house ad list. Each delivery
 * holds a weak life token, so work for an ad that is gone is dropped.
 */
#include "platform/ads/AdsModule.h"

#include <algorithm>
#include <utility>

#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "platform/input/Input.h"
#include "platform/render/RenderModule.h"

namespace engine {

AdsModule::AdsModule(Engine& e, RenderModule& r, AdNetworkSettings s, std::uint32_t seed)
    : engine(e), render(r), settings(s), screen(e.GetTime()) {
    random.Seed(seed);
    primary = std::make_unique<MobileAds>(*this);
    video = std::make_unique<VideoAds>(*this);
    render.overlays.push_back({[this](Renderer& renderer) {
                                   screen.SetScreenSize(renderer.Width(), renderer.Height());
                                   screen.Draw(renderer);
                               },
                               [this] { return screen.HidesScreen(); }});
}

// Defaulted here because the unique_ptr members need MobileAds and VideoAds as complete types to
// delete them.
AdsModule::~AdsModule() = default;

// Answers point at elements of this vector, so growing it after one was given can move them and
// leave those pointers dangling.
void AdsModule::AddHouseAd(AdCreative creative) { houseAds.push_back(std::move(creative)); }

int AdsModule::ScreenWidth() const { return render.Width(); }
int AdsModule::ScreenHeight() const { return render.Height(); }

float AdsModule::PixelsPerDp() const { return render.Dpi() / RenderModule::kDpDpi; }

void AdsModule::Later(float seconds, std::weak_ptr<const void> life, std::function<void()> work) {
    deliveries.push_back({clock + seconds, std::move(life), std::move(work)});
}

AdAnswer AdsModule::Answer(const AdRequest& request, const std::string& unitId) {
    AdAnswer answer;
    answer.test = !request.testDevices.empty();
    // The first check that decides ends the chain, so an empty id uses up no random draw. With a
    // fillRate of 0.8, a second draw of 0.9 leaves a live request unfilled; a test request skips
    // that draw but can still meet a network error.
    if (unitId.empty()) {
        answer.error = "invalid request";
    } else if (random.Value() < settings.failRate) {
        answer.error = "network error";
    } else if (!answer.test && random.Value() >= settings.fillRate) {
        answer.error = "no fill";
    } else {
        answer.filled = true;
        if (!houseAds.empty())
            answer.creative = &houseAds[static_cast<std::size_t>(random.Range(0, static_cast<int>(houseAds.size())))];
    }
    return answer;
}

void AdsModule::Fetch(const AdRequest& request, std::string unitId, std::weak_ptr<const void> life,
                      std::function<void(const AdAnswer&)> done) {
    paintHouseAds = true;
    Later(settings.loadSeconds, life, [this, request, unitId = std::move(unitId), done = std::move(done)] {
        done(Answer(request, unitId));
    });
}

FullScreenAd AdsModule::FullScreen(const AdAnswer& answer, const char* network) {
    FullScreenAd ad;
    ad.creative = answer.creative;
    ad.network = network;
    ad.test = answer.test;
    return ad;
}

void AdsModule::BeginFrame() {
    const float step = engine.GetTime().unscaledDeltaTime;
    clock += step;
    screen.SetScreenSize(render.Width(), render.Height());
    if (paintHouseAds && render.drawing) {
        paintHouseAds = false;
        for (const AdCreative& ad : houseAds) ad.picture.Prepare();
    }
    // Work may schedule more; only what was due at the start of the step runs now, earliest first.
    std::vector<Delivery> due;
    std::vector<Delivery> waiting;
    for (Delivery& d : deliveries) (d.due <= clock ? due : waiting).push_back(std::move(d));
    // Swapped in before any work runs, so a Later with 0 seconds called from that work waits for
    // the next frame.
    deliveries = std::move(waiting);
    // The stable sort keeps deliveries with equal due times in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) { return a.due < b.due; });
    // Life is tested right before each call, so work that ends an ad also cancels its later
    // deliveries in this batch.
    for (Delivery& d : due)
        if (!d.life.expired()) d.work();
    screen.Tick(step);
    // A full-screen ad answers the keys and pads itself: back (Escape, the pad's B or Back) closes it once
    // it may be closed, and nothing reaches the game behind it.
    if (auto* input = engine.GetModule<Input>(); input && screen.Showing()) {
        if (input->KeyPressed(Input::kKeyEscape) || input->GamepadButtonPressed(GamepadButton::B) ||
            input->GamepadButtonPressed(GamepadButton::Back))
            screen.Back();
        input->SwallowPresses();
    }
}

}  // namespace engine
