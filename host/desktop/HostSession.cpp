/*
 * Carries the options into the engine and then drives it one frame at a time. configure() comes
 * first, then launch(), then runFrame() until done(), and shutdown() last. Scenes and the total
 * frame number live in the shared director; the session holds its copy of the options, the input
 * script and its own frame count.
 */
#include "HostSession.h"

#include "AssetList.h"
#include "HostPaths.h"

#include "engine/event/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"

#include <cstdio>
#include <unistd.h>

namespace {

void printTrace(const std::string& text) {
    std::printf("frame %u %s\n", engine::Director::getInstance().getTotalFrames(), text.c_str());
    // Flushed per line, so a reader on a pipe sees it at once and a later crash does not lose it.
    std::fflush(stdout);
}

} // namespace

bool HostSession::configure(std::string& error) {
    if (_options.seed) {
        engine::Random::seed(*_options.seed);
        engine::Application::setFixedSeed(*_options.seed);
    }
    // A bad script ends the start here, before the settings store is opened or the assets are
    // looked at.
    if (!_options.inputFile.empty() && !_input.load(_options.inputFile, error)) return false;
    configureDataDir();
    return configureAssets(error);
}

void HostSession::configureDataDir() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!_options.dataDir.empty()) files.setWritablePath(_options.dataDir);
    // Opened now, whether --data-dir or the default folder names it, so a store that cannot be used
    // is said in the same one line at start either way; the game then runs on (see SettingsStore).
    engine::SettingsStore::getInstance().open(files.getWritablePath() + "settings.db");
}

bool HostSession::configureAssets(std::string& error) {
    const std::string dir =
        _options.assetsDir.empty() ? HostPaths::findAssetsNearExecutable() : _options.assetsDir;
    if (dir.empty()) {
        error = "no assets folder found near the executable; use --assets DIR";
        return false;
    }
    // Checked before it is added, so a refused tree does not become a search path.
    if (!AssetList::check(dir, error)) return false;
    engine::FileUtils::getInstance().addSearchPath(dir, true);
    return true;
}

bool HostSession::launch(engine::Application& app) {
    engine::Director& director = engine::Director::getInstance();
    // The listeners go in before the launch hook, so that what the hook starts can be traced too.
    if (_options.trace) {
        director.setSceneChangeListener(
            [](engine::Scene* scene) { printTrace("scene " + scene->getDisplayName()); });
        director.setTraceListener(printTrace);
    }
    if (!app.applicationDidFinishLaunching()) {
        engine::log("gleamseeker: the application did not start");
        return false;
    }
    return true;
}

void HostSession::runFrame(float dt) {
    engine::Director& director = engine::Director::getInstance();
    // Input goes first, so the step that follows runs with it already delivered.
    _input.dispatchFrame(director.getTotalFrames(), director.getEventDispatcher());
    director.step(dt);
    ++_framesRun;
}

bool HostSession::done() const {
    // With --frames 3 this turns true after the third runFrame(). The limit uses the session's own
    // count, not the director's.
    return (_options.frames && _framesRun >= *_options.frames) || engine::Director::getInstance().isEnding();
}

void HostSession::shutdown() {
    engine::Director::getInstance().reset();
}
