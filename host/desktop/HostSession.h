#pragma once

#include "HostOptions.h"
#include "InputScript.h"

namespace engine {
class Application;
}

// What every host loop shares: the options, the scripted input and the frame limit. A loop
// makes its drawing surface (or none), calls launch(), then runFrame() until done().
class HostSession {
public:
    explicit HostSession(const HostOptions& options) : _options(options) {}

    const HostOptions& options() const { return _options; }

    // Applies --seed, --data-dir and --assets. False, with a one-line error, when they cannot be used;
    // a data folder where the settings store cannot live is not such an error (the store says so and
    // the game runs on defaults).
    bool configure(std::string& error);

    // Installs the --trace output and runs the application's launch hook.
    bool launch(engine::Application& app);
    // Delivers the input due now, then steps the director by dt.
    void runFrame(float dt);
    // True once --frames frames have run or the game has asked to end (Director::end).
    bool done() const;
    unsigned framesRun() const { return _framesRun; }
    // Runs the scenes' exit hooks before the process ends.
    void shutdown();

private:
    void configureDataDir();
    bool configureAssets(std::string& error);

    HostOptions _options;
    InputScript _input;
    unsigned _framesRun = 0;
};
