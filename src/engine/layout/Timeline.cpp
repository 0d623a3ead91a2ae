/*
 * Moves a playhead over a layout file's frames and writes the key values ruling there to the
 * nodes. Each play goes through begin, which sets the range and applies its first frame; step then
 * advances until reachEnd applies the last values and runs the callbacks. Nodes are looked up in
 * startWithTarget and dropped in stop, so a play begun outside that span only places the playhead,
 * and startWithTarget applies it later.
 */
#include "engine/layout/Timeline.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutSprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kFramesPerSecond = 60.0f;
// Marks a track with no value set yet; it differs from any real key index, so the next apply sets
// the value.
constexpr size_t kNoKey = std::numeric_limits<size_t>::max();

uint8_t toByte(float v) {
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

void setPicture(Node* node, const std::string& name) {
    // LayoutSprite must be tested before its base Sprite: a plain Sprite gets just what
    // Picture::find returns now and cannot wait for a sheet.
    if (auto* image = dynamic_cast<ImageView*>(node))
        image->setPicture(name);
    else if (auto* layoutSprite = dynamic_cast<LayoutSprite*>(node))
        layoutSprite->setPicture(name);
    else if (auto* sprite = dynamic_cast<Sprite*>(node))
        sprite->setSpriteFrame(Picture::find(name));
}

void setValue(Node* node, const TimelineData::Track& track, size_t key, const std::array<float, 3>& v) {
    using P = TimelineData::Property;
    switch (track.property) {
    case P::Position:
        node->setPosition(v[0], v[1]);
        break;
    case P::Scale:
        node->setScale(v[0], v[1]);
        break;
    case P::Rotation:
        node->setRotation(v[0]);
        break;
    case P::Opacity:
        node->setOpacity(toByte(v[0]));
        break;
    case P::Color:
        node->setColor(Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2])));
        break;
    case P::Visible:
        node->setVisible(v[0] != 0.0f);
        break;
    case P::Frame:
        setPicture(node, track.keys[key].picture);
        break;
    }
}

} // namespace

Timeline::Timeline(std::shared_ptr<const TimelineData> data) : _data(std::move(data)) {}

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    if (!data) data = std::make_shared<TimelineData>();
    return autoreleaseIf(new Timeline(std::move(data)), true);
}

// Shares the data and copies the time speed alone; the copy has no callbacks and stands still
// until played.
Timeline* Timeline::clone() const {
    Timeline* copy = create(_data);
    copy->_timeSpeed = _timeSpeed;
    return copy;
}

void Timeline::playAll(bool loop) {
    begin(0, _data->duration, loop, "");
}

bool Timeline::playAnimation(const std::string& name, bool loop) {
    const TimelineData::Animation* animation = _data->findAnimation(name);
    if (!animation) return false;
    begin(animation->start, animation->end, loop, name);
    return true;
}

void Timeline::playRange(int start, int end, bool loop) {
    // Clamping start first keeps the bounds of the second clamp in order. With duration 100, -5 to
    // 300 becomes 0 to 100, and 50 to 20 becomes 50 to 50, which ends on its first step.
    start = std::clamp(start, 0, _data->duration);
    begin(start, std::clamp(end, start, _data->duration), loop, "");
}

// Range, loop flag and animation name stay, so resume goes on from this frame towards the end of
// the last play.
void Timeline::stopAt(int frame) {
    ++_generation;
    _playing = false;
    _placed = true;
    _frame = float(std::clamp(frame, 0, _data->duration));
    std::fill(_heldKeys.begin(), _heldKeys.end(), kNoKey);
    apply(_frame);
}

void Timeline::resume() {
    if (_placed) _playing = true;
}

void Timeline::setAnimationEndCallback(const std::string& name, Callback callback) {
    // An empty function removes the entry, so reachEnd finds only callbacks it can call.
    if (callback)
        _animationEndCallbacks[name] = std::move(callback);
    else
        _animationEndCallbacks.erase(name);
}

void Timeline::begin(int start, int end, bool loop, const std::string& animation) {
    // Lets a reachEnd still running its callbacks notice that another play took over.
    ++_generation;
    _start = start;
    _end = end;
    _loop = loop;
    _animation = animation;
    _playing = true;
    _placed = true;
    _frame = float(start);
    std::fill(_heldKeys.begin(), _heldKeys.end(), kNoKey);
    apply(_frame);
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    resolveTargets();
    if (_placed) apply(_frame);
}

void Timeline::stop() {
    _targets.clear();
    _heldKeys.clear();
    Action::stop();
}

void Timeline::resolveTargets() {
    _targets.assign(_data->tracks.size(), nullptr);
    _heldKeys.assign(_data->tracks.size(), kNoKey);
    for (size_t i = 0; i < _data->tracks.size(); ++i)
        _targets[i] = LayoutReader::findByPath(_target, _data->tracks[i].path);
}

void Timeline::apply(float frame) {
    // A timeline only sets how its nodes look; unseen, its playhead, ends and callbacks still run.
    if (Director::getInstance().isUnseen()) return;
    for (size_t i = 0; i < _targets.size(); ++i) {
        Node* node = _targets[i].get();
        if (!node) continue;
        const TimelineData::Track& track = _data->tracks[i];
        const size_t key = track.keyAt(frame);
        // Held values are set when their key changes, so a picture is not looked up every frame.
        if (track.holds() && _heldKeys[i] == key) continue;
        _heldKeys[i] = key;
        setValue(node, track, key, track.valueAt(frame, key));
    }
}

int Timeline::stepsToPlay(const TimelineData& data, int start, int end, float dt) {
    // Multiplied in step's order, with 1.0f as the time speed, so float rounding agrees. At dt
    // 0.05 and speed 1 a step is 3 frames: 0 to 10 passes 3, 6, 9 and 12, so 4 steps.
    const float perStep = dt * kFramesPerSecond * data.speed * 1.0f;
    if (start >= end || perStep <= 0.0f) return 1;
    float frame = float(start);
    int steps = 0;
    do {
        frame += perStep;
        ++steps;
    } while (frame < float(end));
    return steps;
}

float Timeline::secondsToPlay(const std::string& file, float dt) {
    const auto data = LayoutReader::getTimelineData(file);
    return data ? secondsToPlay(*data, 0, data->duration, dt) : 0.0f;
}

void Timeline::step(float dt) {
    if (!_playing) return;
    _frame += dt * kFramesPerSecond * _data->speed * _timeSpeed;
    if (_frame < float(_end) && _start < _end) {
        apply(_frame);
        return;
    }
    reachEnd();
}

void Timeline::reachEnd() {
    const float overshoot = _frame - float(_end);
    apply(float(_end));
    if (_loop) {
        // In a range of 10 to 20, a playhead at 23 goes on from 13. At 45 the overshoot of 25
        // leaves 5, so it goes on from 15, and the callbacks still run once.
        const float length = float(_end - _start);
        _frame = length > 0.0f ? float(_start) + std::fmod(std::max(0.0f, overshoot), length) : float(_start);
    } else {
        _playing = false;
        _frame = float(_end);
    }
    // Keep this timeline alive and notice when a callback starts another play.
    RefPtr<Timeline> keep(this);
    const unsigned generation = _generation;
    if (_lastFrameCallback) {
        // Called through a copy, since the callback may replace or clear the member while it runs.
        Callback callback = _lastFrameCallback;
        callback();
    }
    // After a new play or stopAt, _animation may already name something else, whose end has not
    // been reached.
    if (generation != _generation || _animation.empty()) return;
    auto it = _animationEndCallbacks.find(_animation);
    if (it == _animationEndCallbacks.end()) return;
    Callback callback = it->second;
    callback();
}

} // namespace engine
