/*
 * Sets up a headless engine for service tests, with preferences and data files under one folder,
 * and keeps pointers to the parts that tests inspect.
 */
#include "services/ServiceLaunch.h"

#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiModule.h"
#include "platform/storage/PrefsModule.h"
#include "platform/system/DataFolderModule.h"

namespace testsupport {

ServiceLaunch::ServiceLaunch(const std::string& dataDir, int width, int height) {
    auto* render = engine.AddModule(std::make_unique<engine::RenderModule>(engine::Renderer::CreateHeadless(width, height)));
    render->drawing = false;
    // Needs the render module, which must therefore be added first.
    engine.AddModule(std::make_unique<engine::UiModule>(*render));
    prefs = &engine.AddModule(std::make_unique<engine::PrefsModule>(engine::PrefsStore::Open(dataDir)))->Store();
    engine.AddModule(std::make_unique<engine::DataFolderModule>(dataDir + "/"));
    engine::HttpClient::Settings settings;
    // Short limits let tests of slow servers end quickly; a 1500 ms answer already fails.
    settings.connectTimeoutSeconds = 1;
    settings.totalTimeoutSeconds = 1;
    http = engine.AddModule(std::make_unique<engine::HttpModule>(settings));
    work = engine.AddModule(std::make_unique<engine::BackgroundWork>());
    // The response is not looked at, so failures count like successes.
    http->onCompleted = [this](const std::string&, const engine::HttpResponse&) { ++finished; };
    level = engine.CreateObject("LevelGame")->AddComponent<game::LevelGame>();
}

ServiceLaunch::~ServiceLaunch() = default;

}  // namespace testsupport
