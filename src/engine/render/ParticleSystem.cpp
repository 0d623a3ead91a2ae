/*
 * Loads an emitter's settings from a particle file, then emits, ages, moves and draws its
 * particles as textured quads. initWithFile() finds the file and takes its parsed dictionary from
 * a cache shared between systems; initWithDictionary() copies the values into ranges from which
 * emit() picks random ones. Each update() emits what is due, ages and advances the particles,
 * erases the dead and, if asked to, queues the node's removal from its parent. emit() stores
 * per-second rates of change in each particle, and advance() multiplies them by the time step.
 * draw() leaves the simulation as it is and makes one quad per particle.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Scheduler.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr int kGLOne = 1; // GL_ONE as a destination factor: additive blending

// Endings that complete keys such as "startColorRed". Their order fixes the channel indices:
// draw() relies on 0 to 2 being red, green and blue and 3 being alpha.
const char* const kChannels[4] = {"Red", "Green", "Blue", "Alpha"};

float num(const PropertyList& dict, const std::string& key, float fallback = 0.0f) {
    return float(dict[key].asNumber(fallback));
}

// The key of the first value that reads as a number but is no finite float (NaN, an infinity, or
// out of float range), or null. Texts count only when they are a number whole ("inf.png" is a name).
const std::string* nonFiniteKey(const PropertyList& d) {
    // Keys and items run in parallel, so the index of a bad value also finds its key. Only values
    // directly in d are tested, not those inside nested ones.
    for (size_t i = 0; i < d.items().size(); ++i) {
        const PropertyList& item = d.items()[i];
        const std::string& text = item.asString();
        char* end = nullptr;
        const bool isNumber = item.getType() == PropertyList::Type::Number ||
                              (item.getType() == PropertyList::Type::String && !text.empty() &&
                               (std::strtod(text.c_str(), &end), *end == '\0'));
        if (isNumber && !std::isfinite(float(item.asNumber()))) return &d.keys()[i];
    }
    return nullptr;
}

// A picture named in a particle file: a frame of the cache by that name or by its asset path beside
// the particle file (a sheet holding the file's picture), then a file beside the particle file (in
// folder, where the file was found), then a file in the asset search paths.
SpriteFrame* textureFrameFor(const std::string& name, const std::string& folder,
                             const std::string& assetFolder) {
    if (name.empty()) return nullptr;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    const std::string asset = assetFolder + name;
    // Loaded frames are tried before any file, so a picture packed in a sheet is drawn from that
    // sheet's texture.
    for (const std::string* key : {&name, &asset})
        if (frames.hasSpriteFrame(*key)) return frames.getSpriteFrameByName(*key);
    FileUtils& files = FileUtils::getInstance();
    const std::string beside = folder + name;
    Texture2D* texture = TextureCache::getInstance().addImage(files.isFileExist(beside) ? beside : name);
    return SpriteFrame::createWithTexture(texture);
}

} // namespace

// Uniform around base: base 10 with variance 2 gives values from 8 to 12. Callers clamp the result
// where a negative one makes no sense.
float ParticleSystem::Range::pick() const {
    return base + variance * Random::randomFloat(-1.0f, 1.0f);
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    return autoreleaseIf(system, system->initWithFile(plistFile));
}

namespace {

// Parsed particle files by path, each with the text it was parsed from: the candy factory's pools
// make hundreds of systems from a dozen files, and parsing is most of a system's cost. A file whose
// text has changed is parsed again.
struct ParsedFile {
    std::string text;
    std::shared_ptr<const PropertyList> dict;
};

// The file is read on every call, since its text decides whether the cached dictionary still
// holds; only the parsing is saved. A malformed file is not stored, so it is parsed and logged
// again the next time. The shared pointer keeps a dictionary alive for its caller even if a newer
// parse replaces the cache entry.
std::shared_ptr<const PropertyList> parseParticleFile(const std::string& path, const std::string& name) {
    static std::map<std::string, ParsedFile> parsed;
    std::string text = FileUtils::getInstance().getStringFromFile(path);
    if (auto it = parsed.find(path); it != parsed.end() && it->second.text == text) return it->second.dict;
    auto dict = std::make_shared<PropertyList>();
    std::string error;
    if (!dict->parse(text, error) || !dict->isDict()) {
        log("ParticleSystem: particle file '%s' is malformed: %s", name.c_str(),
            error.empty() ? "not a dictionary" : error.c_str());
        return nullptr;
    }
    parsed[path] = {std::move(text), dict};
    return dict;
}

} // namespace

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
    if (path.empty()) {
        log("ParticleSystem: no particle file named '%s'", plistFile.c_str());
        return false;
    }
    const std::shared_ptr<const PropertyList> dict = parseParticleFile(path, plistFile);
    // The folder keeps its trailing slash, so a picture's name can be appended directly:
    // "a/b/fire.plist" gives "a/b/". Without a slash, find_last_of() returns npos, npos + 1 wraps
    // to 0 and the folder is empty.
    return dict && initWithDictionary(*dict, path.substr(0, path.find_last_of('/') + 1), plistFile);
}

bool ParticleSystem::initWithDictionary(const PropertyList& d, const std::string& folder,
                                        const std::string& name) {
    if (!Node::init()) return false;
    if (const std::string* key = nonFiniteKey(d)) {
        log("ParticleSystem: particle file '%s' is malformed: '%s' is not a finite number", name.c_str(),
            key->c_str());
        return false;
    }
    // Clamped as a float, before the conversion, because a huge value would not fit an int. The
    // upper bound is one above the limit so that an excess can still be noticed below: 50000
    // becomes 10001, is logged and then set to 10000.
    _maxParticles = int(std::clamp(num(d, "maxParticles"), 0.0f, float(kMostParticles) + 1.0f));
    if (_maxParticles < 1) {
        log("ParticleSystem: particle file '%s' has no maxParticles", name.c_str());
        return false;
    }
    if (_maxParticles > kMostParticles) {
        log("ParticleSystem: particle file '%s' asks for more than %d particles; using %d", name.c_str(),
            kMostParticles, kMostParticles);
        _maxParticles = kMostParticles;
    }
    _frame =
        textureFrameFor(d["textureFileName"].asString(), folder, name.substr(0, name.find_last_of('/') + 1));
    if (!_frame) {
        log("ParticleSystem: the texture of particle file '%s' does not load", name.c_str());
        return false;
    }
    // Only the value 1 selects the radial mode; anything else, or a missing key, means gravity.
    _mode = int(num(d, "emitterType")) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    _positionType = PositionType(std::clamp(int(num(d, "positionType")), 0, 2));
    _duration = num(d, "duration", DURATION_INFINITY);
    _life = {num(d, "particleLifespan"), num(d, "particleLifespanVariance")};
    _angle = {num(d, "angle"), num(d, "angleVariance")};
    _sourceVariance = Vec2(num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey"));
    _startSize = {num(d, "startParticleSize"), num(d, "startParticleSizeVariance")};
    _endSize = {num(d, "finishParticleSize", -1.0f), num(d, "finishParticleSizeVariance")};
    // A finish size of -1, which is also the fallback for a missing key, means that particles keep
    // their start size; emit() then gives them no size change.
    _endSizeEqualsStart = _endSize.base == -1.0f;
    _startSpin = {num(d, "rotationStart"), num(d, "rotationStartVariance")};
    _endSpin = {num(d, "rotationEnd"), num(d, "rotationEndVariance")};
    for (int c = 0; c < 4; ++c) {
        const std::string channel = kChannels[c];
        _startColor.channel[c] = {num(d, "startColor" + channel), num(d, "startColorVariance" + channel)};
        _endColor.channel[c] = {num(d, "finishColor" + channel), num(d, "finishColorVariance" + channel)};
    }
    _gravity.gravity = Vec2(num(d, "gravityx"), num(d, "gravityy"));
    _gravity.speed = {num(d, "speed"), num(d, "speedVariance")};
    _gravity.radialAccel = {num(d, "radialAcceleration"), num(d, "radialAccelVariance")};
    _gravity.tangentialAccel = {num(d, "tangentialAcceleration"), num(d, "tangentialAccelVariance")};
    // Particles start at maxRadius and end at minRadius, so they move inwards when the maximum is
    // the larger.
    _radial.startRadius = {num(d, "maxRadius"), num(d, "maxRadiusVariance")};
    _radial.endRadius = {num(d, "minRadius"), num(d, "minRadiusVariance")};
    _radial.rotatePerSecond = num(d, "rotatePerSecond");
    _radial.rotatePerSecondVariance = num(d, "rotatePerSecondVariance");
    _blend = int(num(d, "blendFuncDestination")) == kGLOne ? BlendMode::Additive : BlendMode::Normal;
    // The rate that keeps a full system steady: 100 particles living 2 seconds each need 50 a
    // second. Without a positive life the maximum itself serves as the rate, which avoids dividing
    // by zero. It is worked out only here; setLife() leaves it alone.
    _emissionRate = _life.base > 0.0f ? float(_maxParticles) / _life.base : float(_maxParticles);
    // update() never lets the count pass the maximum, so emitting does not reallocate.
    _particles.reserve(_maxParticles);
    resetSystem();
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Entering again after a cleanup (pooled effects) must bring the per-frame update back.
    scheduleUpdate();
}

// Clearing _removalPosted also calls off a removal that is queued but has not run yet, so a
// restarted system stays with its parent.
void ParticleSystem::resetSystem() {
    _particles.clear();
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    _removalPosted = false;
}

void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0.0f;
}

// With both folders empty, the name is looked up as it stands, in the frame cache and then among
// the files.
bool ParticleSystem::setPicture(const std::string& name) {
    SpriteFrame* frame = textureFrameFor(name, "", "");
    if (!frame) return false;
    _frame = frame;
    return true;
}

// Adds one particle with its values picked at random and its rates of change set so that size,
// colour and spin reach their end values just as its life runs out. Value initialisation leaves
// the fields of the other mode at zero.
void ParticleSystem::emit() {
    Particle p{};
    p.life = std::max(0.0f, _life.pick());
    // Only a divisor for the rates below, so that a life of zero does not divide by zero; p.life
    // itself keeps its picked value.
    const float life = std::max(p.life, 1e-4f);
    p.position = Vec2(_sourceVariance.x * Random::randomFloat(-1.0f, 1.0f),
                      _sourceVariance.y * Random::randomFloat(-1.0f, 1.0f));
    // A free particle remembers the node's world position at this moment, and draw() maps it back
    // into node space. For the other types the origin is the node itself, so they follow it.
    p.origin = _positionType == PositionType::Free ? getNodeToWorldTransform().apply(Vec2::ZERO) : Vec2::ZERO;
    for (int c = 0; c < 4; ++c) {
        p.color[c] = std::clamp(_startColor.channel[c].pick(), 0.0f, 1.0f);
        p.deltaColor[c] = (std::clamp(_endColor.channel[c].pick(), 0.0f, 1.0f) - p.color[c]) / life;
    }
    p.size = std::max(0.0f, _startSize.pick());
    p.deltaSize = _endSizeEqualsStart ? 0.0f : (std::max(0.0f, _endSize.pick()) - p.size) / life;
    p.rotation = _startSpin.pick();
    p.deltaRotation = (_endSpin.pick() - p.rotation) / life;
    const float angle = _angle.pick() * kDegToRad;
    if (_mode == EmitterMode::Gravity) {
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * _gravity.speed.pick();
        p.radialAccel = _gravity.radialAccel.pick();
        p.tangentialAccel = _gravity.tangentialAccel.pick();
        // atan2 measures counter-clockwise in radians, while rotation is clockwise in degrees,
        // hence the minus sign and the division.
        if (_rotationIsDir) p.rotation = -std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
    } else {
        p.radius = _radial.startRadius.pick();
        p.deltaRadius = (_radial.endRadius.pick() - p.radius) / life;
        p.angle = angle;
        // Held in radians per second, whatever the unit in the file, because advance() adds it to
        // p.angle, which is in radians.
        p.degreesPerSecond =
            (_radial.rotatePerSecond + _radial.rotatePerSecondVariance * Random::randomFloat(-1.0f, 1.0f)) *
            kDegToRad;
    }
    _particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (_mode == EmitterMode::Gravity) {
        const Vec2 radial = p.position.normalized();
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1). A
        // positive tangential acceleration thus pushes counter-clockwise around the emission
        // point.
        const Vec2 tangential(-radial.y, radial.x);
        // The velocity changes first and the new velocity moves the particle; swapping the two
        // steps would alter the paths.
        p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + _gravity.gravity) * dt;
        p.position += p.velocity * dt;
        if (_rotationIsDir) p.rotation = -std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Computed afresh from angle and radius, so in radial mode the position picked by emit()
        // is replaced at the first advance.
        p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    for (int c = 0; c < 4; ++c)
        p.color[c] = std::clamp(p.color[c] + p.deltaColor[c] * dt, 0.0f, 1.0f);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    if (!_rotationIsDir) p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (_active && _emissionRate > 0.0f) {
        const float interval = 1.0f / _emissionRate;
        // Time is banked until it exceeds one interval. At 50 particles a second the interval is
        // 0.02, so a step of 0.05 emits two and carries about 0.01 over to the next step.
        _emitCounter += dt;
        while (int(_particles.size()) < _maxParticles && _emitCounter > interval) {
            emit();
            _emitCounter -= interval;
        }
        // A full system does not bank emissions for later.
        _emitCounter = std::min(_emitCounter, interval);
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _elapsed >= _duration) stopSystem();
    }
    // Unseen particles only age: their motion changes nothing but the picture.
    const bool moving = !Director::getInstance().isUnseen();
    // Particles emitted in this step are aged by the whole step too, so one whose life is no
    // longer than dt is erased before it is drawn.
    for (Particle& p : _particles) {
        p.life -= dt;
        if (moving && p.life > 0.0f) advance(p, dt);
    }
    std::erase_if(_particles, [](const Particle& p) { return p.life <= 0.0f; });

    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent() && !_removalPosted) {
        // Leaving the parent from inside our own update would pull the node out from under the
        // scheduler's loop; the next frame's queue does it safely.
        _removalPosted = true;
        // The reference held by the queued function keeps the system alive until it has run.
        RefPtr<ParticleSystem> self(this);
        Director::getInstance().getScheduler().performFunctionInMainThread([self] {
            // Checked again when the function runs, as resetSystem() may have restarted the system
            // in between.
            if (self->_removalPosted && !self->_active) self->removeFromParent();
        });
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_particles.empty() || !_frame) return;
    // Takes the world origin of free particles into node space. Applying nodeToWorld to the
    // corners later cancels this for the origin, which stays put in the world, while the
    // particle's offset from it still turns and scales with the node.
    const AffineTransform worldToNode = nodeToWorld.inverted();
    const std::array<Vec2, 4>& uv = _frame->getCornerTexCoords();
    const Color3B& tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const float tintScale[4] = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, opacity};
    // A particle is the whole picture; a trimmed frame covers only its stored part of it.
    const Rect trim = _frame->getTrimmedRect();
    const Size& whole = _frame->getOriginalSize();
    const auto edge = [](float at, float length, float sizeless) {
        return length > 0.0f ? at / length - 0.5f : sizeless;
    };
    // Edges as fractions of the whole picture, measured from its centre: a part from 20 to 60 in a
    // picture 100 wide gives -0.3 and 0.1. A picture without a size falls back to the full square
    // from -0.5 to 0.5.
    const float x0 = edge(trim.getMinX(), whole.width, -0.5f), x1 = edge(trim.getMaxX(), whole.width, 0.5f);
    const float y0 = edge(trim.getMinY(), whole.height, -0.5f), y1 = edge(trim.getMaxY(), whole.height, 0.5f);
    // Must be in the same order as the frame's texture coordinates, since corner i is paired with
    // uv[i].
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (const Particle& p : _particles) {
        const Vec2 centre =
            p.position + (_positionType == PositionType::Free ? worldToNode.apply(p.origin) : p.origin);
        // Spin is clockwise, like node rotation.
        const float r = p.rotation * kDegToRad, c = std::cos(r) * p.size, s = std::sin(r) * p.size;
        uint8_t rgba[4];
        // Particle colours are clamped to 0..1 and the scales do not exceed 1, so the rounded
        // result fits a byte.
        for (int k = 0; k < 4; ++k)
            rgba[k] = uint8_t(std::lround(p.color[k] * tintScale[k] * 255.0f));
        Quad quad;
        for (int i = 0; i < 4; ++i) {
            const Vec2& k = corners[i];
            // The size is already in c and s, and it serves as both width and height. At 90
            // degrees c is 0 and s is the size, so the corner offset (0.5, 0) turns to (0, -0.5 *
            // size), which is clockwise with y pointing up.
            const Vec2 local = centre + Vec2(k.x * c + k.y * s, -k.x * s + k.y * c);
            quad.corners[i] = Vertex{nodeToWorld.apply(local), uv[i].x, uv[i].y,
                                     Color4B(rgba[0], rgba[1], rgba[2], rgba[3])};
        }
        renderer.drawQuad(quad, _frame->getTexture(), _blend);
    }
}

} // namespace engine
