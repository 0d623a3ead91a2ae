#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class PropertyList;

// Emits and animates particles from a particle file (see docs/formats.md): gravity or radial
// emitters with life, size, spin and colour ranges. Particles are emitted at the node's origin;
// the node's displayed colour and opacity tint them all. It runs while the node is in the running
// scene and not paused.
class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity = 0, Radius = 1 };
    // Free: particles stay where they were emitted when the node moves; Relative/Grouped: they move with it.
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };
    static constexpr float DURATION_INFINITY = -1.0f;
    // More than this in one system is a broken file, not an effect.
    static constexpr int kMostParticles = 10000;

    // Null (and a logged error) when the file does not parse or its texture does not load.
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Drops every particle and starts emitting again from the beginning of the duration.
    void resetSystem();
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    bool isActive() const { return _active; }
    int getParticleCount() const { return int(_particles.size()); }
    // When set, the system leaves its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // The picture by name, found as a particle file's texture is (a loaded sheet's frame first, so
    // the particles batch with that sheet); false, keeping the old one, when there is none.
    bool setPicture(const std::string& name);
    SpriteFrame* getPicture() const { return _frame.get(); }
    Texture2D* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }
    void setBlendMode(BlendMode mode) { _blend = mode; }
    BlendMode getBlendMode() const { return _blend; }
    void setDuration(float seconds) { _duration = seconds; }
    // The life of the particles emitted from now on, in seconds, without variance.
    void setLife(float seconds) { _life = {seconds, 0.0f}; }
    float getDuration() const { return _duration; }
    EmitterMode getEmitterMode() const { return _mode; }
    void setPositionType(PositionType type) { _positionType = type; }
    // Radial emitters: turning speed around the centre in degrees per second (counter-clockwise).
    void setRotatePerSecond(float degrees) { _radial.rotatePerSecond = degrees; }
    // Gravity emitters: each particle's picture turns to face the way it moves.
    void setRotationIsDir(bool facesMotion) { _rotationIsDir = facesMotion; }
    int getTotalParticles() const { return _maxParticles; }

protected:
    ParticleSystem() = default;

private:
    struct Range {
        float base = 0.0f;
        float variance = 0.0f;
        float pick() const;
    };
    struct ColorRange {
        Range channel[4];
    };
    struct Particle {
        Vec2 position; // from the emission point, node units
        Vec2 origin;   // emission point: world for free particles, node space otherwise
        float color[4], deltaColor[4];
        float size, deltaSize;
        float rotation, deltaRotation;
        float life;
        Vec2 velocity; // gravity
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius; // radial
    };

    bool initWithDictionary(const PropertyList& dict, const std::string& folder, const std::string& name);
    void emit();
    void advance(Particle& p, float dt) const;

    EmitterMode _mode = EmitterMode::Gravity;
    PositionType _positionType = PositionType::Free;
    int _maxParticles = 0;
    float _duration = DURATION_INFINITY;
    float _emissionRate = 0.0f;
    Range _life, _angle, _startSize, _endSize, _startSpin, _endSpin;
    Vec2 _sourceVariance;
    ColorRange _startColor, _endColor;
    struct {
        Vec2 gravity;
        Range speed, radialAccel, tangentialAccel;
    } _gravity;
    struct {
        Range startRadius, endRadius;
        float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;
    } _radial;
    bool _rotationIsDir = false;
    bool _endSizeEqualsStart = false;
    BlendMode _blend = BlendMode::Normal;
    RefPtr<SpriteFrame> _frame;

    std::vector<Particle> _particles;
    bool _active = true;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;
    bool _autoRemoveOnFinish = false;
    bool _removalPosted = false;
};

} // namespace engine
