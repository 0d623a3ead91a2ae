#pragma once

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/TimelineData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// The animation of a layout file, run on a node as an action: a playhead moves over the file's
// frames (60 x file speed x time speed per second) and sets the key-framed properties of the
// nodes below that node. It never finishes by itself, so it can be played again; it stays until
// the node stops it or is cleaned up.
//
// Playing a range starts at its first frame and applies it at once; at the last frame the end
// values are applied and the callbacks run (then a looping play goes on from the first frame,
// carrying the overshoot). Callbacks may start another play.
class Timeline : public Action {
public:
    using Callback = std::function<void()>;

    static Timeline* create(std::shared_ptr<const TimelineData> data);
    // How many steps of dt a play of data's frames start to end takes, the step that reaches the
    // end included, counted exactly as step() counts them (at time speed 1).
    static int stepsToPlay(const TimelineData& data, int start, int end, float dt);
    // The same play as a wait in seconds for a timer fed the same steps: it ends on that step.
    static float secondsToPlay(const TimelineData& data, int start, int end, float dt) {
        return (float(stepsToPlay(data, start, end, dt)) - 0.5f) * dt;
    }
    // A whole play of the timeline of a layout file (0 without one).
    static float secondsToPlay(const std::string& file, float dt);

    // The whole timeline, 0 .. duration.
    void playAll(bool loop);
    // An animation of the file by name; false (and nothing changes) when the file has none of that name.
    bool playAnimation(const std::string& name, bool loop);
    void playRange(int start, int end, bool loop);
    // Moves the playhead to frame, applies it and holds it there.
    void stopAt(int frame);
    void pause() { _playing = false; }
    void resume();
    bool isPlaying() const { return _playing; }

    bool hasAnimation(const std::string& name) const { return _data->findAnimation(name) != nullptr; }
    const TimelineData::Animation* findAnimation(const std::string& name) const {
        return _data->findAnimation(name);
    }
    // The animation being played ("" for the whole timeline or a range).
    const std::string& getCurrentAnimation() const { return _animation; }
    float getCurrentFrame() const { return _frame; }
    int getStartFrame() const { return _start; }
    int getEndFrame() const { return _end; }
    int getDuration() const { return _data->duration; }
    // The file's own speed factor.
    float getSpeed() const { return _data->speed; }
    // A factor on top of the file's speed (0.3 plays at 0.3 of the authored speed).
    void setTimeSpeed(float factor) { _timeSpeed = factor > 0.0f ? factor : 0.0f; }
    float getTimeSpeed() const { return _timeSpeed; }

    // Called each time the playhead reaches the end of what is played.
    void setLastFrameCallback(Callback callback) { _lastFrameCallback = std::move(callback); }
    // Called when the named animation reaches its end (after the last-frame callback).
    void setAnimationEndCallback(const std::string& name, Callback callback);
    void clearAnimationEndCallbacks() { _animationEndCallbacks.clear(); }

    const std::shared_ptr<const TimelineData>& getData() const { return _data; }

    Timeline* clone() const override;
    Action* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    explicit Timeline(std::shared_ptr<const TimelineData> data);

    void begin(int start, int end, bool loop, const std::string& animation);
    void resolveTargets();
    void apply(float frame);
    void reachEnd();

    std::shared_ptr<const TimelineData> _data;
    std::vector<RefPtr<Node>> _targets;
    std::vector<size_t> _heldKeys;
    float _frame = 0.0f;
    int _start = 0;
    int _end = 0;
    bool _loop = false;
    bool _playing = false;
    bool _placed = false; // the playhead has been put somewhere by a play or stopAt
    float _timeSpeed = 1.0f;
    std::string _animation;
    unsigned _generation = 0;
    Callback _lastFrameCallback;
    std::map<std::string, Callback> _animationEndCallbacks;
};

} // namespace engine
