// The browser host: the game as a WebAssembly page (see docs/web.md). page.js has mounted the
// progress folder and passes the page address's query as the one argument.
#include "PageLoop.h"
#include "PageOptions.h"
#include "PageStorage.h"

#include "bridge/GGBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "shell/GameApp.h"

#include <emscripten.h>

#include <string>

namespace {

// page.js preloads the asset tree here.
constexpr const char* kAssets = "/assets";

void applyOptions(GameApp& app, const PageOptions& options) {
    if (options.seed) {
        engine::Random::seed(*options.seed);
        engine::Application::setFixedSeed(*options.seed);
    }
    if (options.level) {
        std::string error;
        if (GameApp::checkLevel(int(*options.level), error))
            app.setStartLevel(int(*options.level));
        else
            engine::log("gleamseeker: %s; starting at the start screen", error.c_str());
    }
    GameApp::setAutoplay(options.autoplay, options.seed.value_or(0));
}

} // namespace

// For the page's automation (scripts/web --check): the highest level the kept progress opens, as
// the Java host asks it on Android.
extern "C" EMSCRIPTEN_KEEPALIVE int gsTopLevel() {
    return GGBridge::getTopLevel();
}

int main(int argc, char** argv) {
    PageOptions options;
    for (const std::string& line : options.parse(argc > 1 ? argv[1] : ""))
        engine::log("gleamseeker: %s", line.c_str());
    std::string error;
    if (!PageStorage::open(error)) engine::log("gleamseeker: %s", error.c_str());
    engine::FileUtils::getInstance().addSearchPath(kAssets, true);

    // The page runs until the tab closes: the application outlives main.
    static GameApp app;
    applyOptions(app, options);
    app.initGLContextAttrs();
    static PageLoop loop(app, options);
    return loop.run();
}
