/*
 * Makes and recycles candies, effect nodes and score labels. A spawn call takes an idle object
 * from its pool or creates one, and a return call pushes it back for the next request. Pooled
 * objects carry one extra reference, recorded in _kept, so they outlive their removal from the
 * scene whether idle or in use. _effectIndex remembers which pool an effect node belongs to.
 * Callers return an object once, after detaching it; reclaimAbandoned collects those nobody
 * returned, and clear lets go of the idle ones.
 */
#include "candy/SpawnManager.h"

#include <cstdio>
#include <type_traits>

#include "candy/BearCandySprite.h"
#include "candy/BigcupCandySprite.h"
#include "candy/BombCandySprite.h"
#include "candy/BookCandySprite.h"
#include "candy/BookshelfCandySprite.h"
#include "candy/ButtonCandySprite.h"
#include "candy/CandySprite.h"
#include "candy/ColorBoxCandySprite.h"
#include "candy/ColorCandySprite.h"
#include "candy/CompassCandySprite.h"
#include "candy/CrownCandySprite.h"
#include "candy/CrystalCandySprite.h"
#include "candy/DropCandySprite.h"
#include "candy/FireplaceCandySprite.h"
#include "candy/FrozenCandySprite.h"
#include "candy/GoldbarCandySprite.h"
#include "candy/GroundCandySprite.h"
#include "candy/HorizontalCandySprite.h"
#include "candy/IceCookieCandySprite.h"
#include "candy/IronBoxCandySprite.h"
#include "candy/JarCandySprite.h"
#include "candy/JellyCandySprite.h"
#include "candy/KeyCandySprite.h"
#include "candy/KeybagCandySprite.h"
#include "candy/LampCandySprite.h"
#include "candy/LavaCandySprite.h"
#include "candy/LetterCandySprite.h"
#include "candy/MirrorCandySprite.h"
#include "candy/PadlockCandySprite.h"
#include "candy/PadlockChainCandySprite.h"
#include "candy/RainbowCandySprite.h"
#include "candy/StoneCandySprite.h"
#include "candy/TiedCandySprite.h"
#include "candy/TileCandySprite.h"
#include "candy/TimebombCandySprite.h"
#include "candy/UmbrellaCandySprite.h"
#include "candy/VaultCandySprite.h"
#include "candy/VerticalCandySprite.h"
#include "candy/WoodenBoxCandySprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "pro/Util.h"

SpawnManager* SpawnManager::_instance = nullptr;

namespace {

// What fills the %d of a picture name.
enum class Arg { None, Color, Level, MasterOnly };

// A picture name with at most one %d, and the part of a CandyKind that fills it.
struct Picture {
    const char* name;
    Arg arg;
};

// Indexed by CandyType. The parts of a multi-cell candy other than its master (level 1) show nothing.
constexpr Picture kPictures[SpawnManager::kCandyPoolCount] = {
    {"", Arg::None},
    {"images/plist/img_candy/block_%d.png", Arg::Color},
    {"effect/hori_%d.csb", Arg::Color},
    {"effect/vert_%d.csb", Arg::Color},
    {"effect/bomb_new.csb", Arg::None},
    {"images/plist/img_candy/pot-%d.png", Arg::Color}, // colour 0: pot-normal, below
    {"images/plist/img_candy/box_1-color_%d.png", Arg::Color},
    {"images/plist/img_candy/padlock_%d.png", Arg::Color},
    {"effect/timeBomb_%d.csb", Arg::Color},
    {"effect/rainbow.csb", Arg::None},
    {"images/plist/img_candy/mbox_4.png", Arg::None},
    {"images/plist/img_candy/drop_%d.png", Arg::Level},
    {"images/plist/img_candy/box_%d.png", Arg::Level},
    {"effect/fireplace.csb", Arg::None},
    {"effect/keybag.csb", Arg::None},
    {"images/plist/img_candy/nachimpan.png", Arg::None},
    {"effect/crown.csb", Arg::None},
    {"images/plist/img_candy/letter%d.png", Arg::Level},
    {"effect/crystal.csb", Arg::None},
    {"images/plist/img_candy/box_4.png", Arg::None},
    {"images/plist/img_candy/lava.png", Arg::None},
    {"images/plist/img_candy/mirror.png", Arg::None},
    {"images/plist/img_candy/bear_%d.png", Arg::Level},
    {"effect/lamp.csb", Arg::None},
    {"images/plist/img_candy/button_%d.png", Arg::Level},
    {"images/plist/img_candy/key.png", Arg::None},
    {"images/plist/img_candy/glod_bar.png", Arg::None},
    {"images/plist/img_candy/book_%d.png", Arg::Color},
    {"effect/vault.csb", Arg::MasterOnly},
    {"images/plist/img_candy/block_escape-big.png", Arg::MasterOnly},
    {"effect/bookshelf.csb", Arg::MasterOnly},
    {"effect/umbrella.csb", Arg::MasterOnly},
    {"images/plist/img_candy/ground_1.png", Arg::None},
    {"images/plist/img_candy/mbox_3.png", Arg::None},
    {"images/plist/img_candy/jelly_%d.png", Arg::Level},
    {"images/plist/img_candy/ice_cookie_%d.png", Arg::Level},
    {"images/plist/img_candy/ice_%d.png", Arg::Level},
    {"images/plist/img_candy/prison_%d.png", Arg::Level},
    {"effect/padlock_chain.csb", Arg::None},
};

constexpr const char* kJarNoColor = "images/plist/img_candy/pot-normal.png";
constexpr const char* kBombBlastCandy = "images/plist/img_candy/block_bomb_%d.png";
constexpr const char* kScoreFont = "Font/fnt_common.fnt";
// Three digits fit inside one cell; a longer number is drawn smaller to fit, so the labels of a
// run read as separate numbers and never run into one.
constexpr float kScoreLabelScale = 0.85f;
constexpr float kScoreLabelFit = 0.92f; // of a cell's width
// A dark border around the font's own rim (a tint can only darken a glyph, so a light one cannot
// be drawn) and a soft shadow under it: the number reads on a candy of its own colour and on the
// board alike.
const engine::Color4B kScoreOutline{40, 12, 40, 255};
constexpr int kScoreOutlineSize = 3;
const engine::Color4B kScoreShadow{20, 4, 20, 110};
const engine::Vec2 kScoreShadowOffset{0.0f, -6.0f};
constexpr const char* kBoardSheets[] = {"images/img_game_board.plist", "images/img_game_candy.plist"};

std::string format(const char* pattern, int value) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The string must be longer than the suffix: "a.csb" ends with ".csb", but ".csb" alone does not.
bool endsWith(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Guards the tables and pools against casts of out-of-range values; type 0 is refused too, as it
// has no maker.
bool isValidType(int t) {
    return t >= 1 && t < SpawnManager::kCandyPoolCount;
}

// The pool of a request: LineH and LineV of a colour use their coloured variant.
int effectIndex(EffectType e, CandyColor color) {
    return int(getEffectType(e, color));
}

// Relies on the enum order: everything from LineH up to, but not including, BombBlast is treated
// as a line, so an effect inserted there would have its particles restarted as well.
bool isLineEffect(int index) {
    return index >= int(EffectType::LineH) && index < int(EffectType::BombBlast);
}

// The class of each type, indexed by CandyType.
using Maker = CandySprite* (*)();
// Wraps each create(), whose return type is the concrete class, in a function returning
// CandySprite*, since function pointers with different return types cannot share one table.
template <typename T> CandySprite* make() {
    return T::create();
}
// Must keep the order of CandyType and kPictures: a type inserted in the enum but not here shifts
// the later classes, and a row left off the end becomes a null pointer that createCandySprite
// would call.
constexpr Maker kMakers[SpawnManager::kCandyPoolCount] = {
    nullptr,
    make<ColorCandySprite>,
    make<HorizontalCandySprite>,
    make<VerticalCandySprite>,
    make<BombCandySprite>,
    make<JarCandySprite>,
    make<ColorBoxCandySprite>,
    make<PadlockCandySprite>,
    make<TimebombCandySprite>,
    make<RainbowCandySprite>,
    make<StoneCandySprite>,
    make<DropCandySprite>,
    make<WoodenBoxCandySprite>,
    make<FireplaceCandySprite>,
    make<KeybagCandySprite>,
    make<CompassCandySprite>,
    make<CrownCandySprite>,
    make<LetterCandySprite>,
    make<CrystalCandySprite>,
    make<IronBoxCandySprite>,
    make<LavaCandySprite>,
    make<MirrorCandySprite>,
    make<BearCandySprite>,
    make<LampCandySprite>,
    make<ButtonCandySprite>,
    make<KeyCandySprite>,
    make<GoldbarCandySprite>,
    make<BookCandySprite>,
    make<VaultCandySprite>,
    make<BigcupCandySprite>,
    make<BookshelfCandySprite>,
    make<UmbrellaCandySprite>,
    make<GroundCandySprite>,
    make<TileCandySprite>,
    make<JellyCandySprite>,
    make<IceCookieCandySprite>,
    make<FrozenCandySprite>,
    make<TiedCandySprite>,
    make<PadlockChainCandySprite>,
};

// A colour outside 0 to kCandyColorCount falls back to entry 0 instead of reading past the table.
const engine::Color3B& tintOf(CandyColor color) {
    const int c = int(color);
    return gCandyColors[c >= 0 && c <= kCandyColorCount ? c : 0];
}

} // namespace

SpawnManager* SpawnManager::getInstance() {
    if (!_instance) _instance = new SpawnManager();
    return _instance;
}

// Pointers to the old factory, such as the one stored in each spawned candy, dangle after this;
// the next getInstance builds a new one with empty pools.
void SpawnManager::destroyInstance() {
    delete _instance;
    _instance = nullptr;
}

SpawnManager::SpawnManager() {
    for (auto& pool : _candies)
        pool.setSize(kPoolStartSize);
    for (auto& pool : _effects)
        pool.setSize(kPoolStartSize);
    _labels.setSize(kPoolStartSize);
}

// clear releases the idle objects and takes them out of _kept, so the loop releases only those
// still in use and each object loses the factory's reference exactly once.
SpawnManager::~SpawnManager() {
    clear();
    for (engine::Ref* object : _kept)
        object->release();
}

// Call it once per object: a second call would retain again while the set still holds one entry,
// and that reference would never be released.
void SpawnManager::keep(engine::Ref* object) {
    object->retain();
    _kept.insert(object);
}

// Grows the list by a fixed step when full. It does not look for duplicates, so an object pushed
// twice would be handed to two users.
template <typename T> void SpawnManager::push(pro::List<T*>& pool, T* object) {
    if (pool.count >= pool.capacity) pool.setSize(pool.capacity + kPoolGrowth);
    pool.add(object);
}

// Takes the last entry, the one returned most recently, so nothing has to shift; null tells the
// caller to create an object.
template <typename T> T* SpawnManager::pop(pro::List<T*>& pool) {
    if (pool.count == 0) return nullptr;
    T* object = pool[pool.count - 1];
    pool.removeAt(pool.count - 1);
    return object;
}

// The name may be a sprite frame or a .csb layout, depending on the type's row; an invalid type
// gives an empty name.
std::string SpawnManager::getCandySpriteFrameName(const CandyKind& kind) {
    const int t = int(kind.type);
    if (!isValidType(t)) return "";
    // Without this case, colour 0 would go through the pattern as -1 and ask for "pot--1.png".
    if (kind.type == CandyType::Jar && kind.color == CandyColor::None) return kJarNoColor;
    const Picture& picture = kPictures[t];
    switch (picture.arg) {
    case Arg::Color:
        // Colours count from 1 but picture files from 0: a plain candy of colour 1 uses
        // block_0.png.
        return format(picture.name, int(kind.color) - 1);
    case Arg::Level:
        return format(picture.name, kind.level);
    case Arg::MasterOnly:
        // Only the cell with level 0 carries the picture of a multi-cell candy; the others get an
        // empty name.
        return kind.level == 0 ? picture.name : "";
    default:
        return picture.name;
    }
}

// Loads the sheets before filling the pools, so frames can be found by name when objects are
// built. The sizes are targets, so a second call only replaces what is missing.
void SpawnManager::preloadResources() {
    for (const char* sheet : kBoardSheets)
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    for (CandyType t : {CandyType::Horizontal, CandyType::Vertical, CandyType::Bomb})
        topUpCandies(t, 20);
    topUpEffects(int(EffectType::CandyDie), 90);
    topUpEffects(int(EffectType::BonusCoin), 30);
    // The plain line effects (no colour) are rare enough to make on demand.
    for (int c = 1; c <= kCandyColorCount; ++c) {
        // Slot LineH + c holds colour c; c starts at 1 because LineH itself is the plain effect.
        topUpEffects(int(EffectType::LineH) + c, 30);
        topUpEffects(int(EffectType::LineV) + c, 30);
    }
    topUpEffects(int(EffectType::BombBlast), 90);
}

// Fills the pool up to size idle candies: with 5 idle and size 20, it makes 15. Candies in use do
// not count.
void SpawnManager::topUpCandies(CandyType t, int size) {
    auto& pool = _candies[int(t)];
    while (pool.count < size) {
        CandySprite* candy = createCandySprite(t);
        // Stops on a failed creation, as the count would never reach size and the loop would not
        // end.
        if (!candy) return;
        keep(candy);
        // The candy has not been through initWithKind, so the pool is chosen by t and not by its
        // kind, as returnCandySprite would do.
        push(pool, candy);
    }
}

void SpawnManager::topUpEffects(int index, int size) {
    auto& pool = _effects[index];
    while (pool.count < size) {
        // createEffect already keeps and registers a pooled node; calling keep here too would
        // retain it twice.
        engine::Node* node = createEffect(EffectType(index), true);
        if (!node) return;
        push(pool, node);
    }
}

CandySprite* SpawnManager::createCandySprite(CandyType t) {
    return isValidType(int(t)) ? kMakers[int(t)]() : nullptr;
}

// New and reused candies take the same path through initWithKind, so a candy from the pool starts
// from the requested kind. Null means an invalid type or a failed creation.
CandySprite* SpawnManager::spawnCandySprite(const CandyKind& kind, Board* board) {
    const int t = int(kind.type);
    if (!isValidType(t)) return nullptr;
    CandySprite* candy = pop(_candies[t]);
    if (!candy) {
        candy = createCandySprite(kind.type);
        if (!candy) return nullptr;
        keep(candy);
    }
    candy->factory = this;
    candy->initWithKind(kind, board);
    // A reused candy may still be turned or hidden from its last use.
    candy->setRotation(0.0f);
    candy->setVisible(true);
    return candy;
}

// The pool is chosen by the candy's present kind.type, which must still match its class; otherwise
// a later spawn would get an object of the wrong class. The reference taken by keep stays, so
// nothing is retained or released here.
void SpawnManager::returnCandySprite(CandySprite* candy) {
    if (!candy || !isValidType(int(candy->kind.type))) return;
    push(_candies[int(candy->kind.type)], candy);
}

// Picks the loader by file extension, and gives null for an effect without a file or with another
// extension. A node made with pooled false is neither retained nor registered, so returnEffect
// ignores it.
engine::Node* SpawnManager::createEffect(EffectType e, bool pooled) {
    const char* file = getEffectFile(e);
    if (!file) return nullptr;
    engine::Node* node = nullptr;
    if (endsWith(file, ".csb"))
        node = engine::LayoutReader::createNode(file);
    else if (endsWith(file, ".plist"))
        node = engine::ParticleSystem::create(file);
    if (node && pooled) {
        // e is the final pool index with the colour worked in, so the node comes back to its
        // coloured pool.
        _effectIndex[node] = int(e);
        keep(node);
    }
    return node;
}

// Returns a node that is not yet on the scene. The index depends on the colour, so both the pool
// and the file of a new node are those of the coloured variant.
engine::Node* SpawnManager::spawnEffect(EffectType e, CandyColor color) {
    if (!getEffectFile(e)) return nullptr;
    const int index = effectIndex(e, color);
    engine::Node* node = pop(_effects[index]);
    if (!node) node = createEffect(EffectType(index), true);
    if (!node) return nullptr;
    if (index == int(EffectType::BombBlast)) {
        // The blast shows the bomb's own colour; a bomb without one keeps the default picture.
        auto* candy = dynamic_cast<engine::Sprite*>(pro::Util::getChildByName(node, "candy"));
        if (candy && color != CandyColor::None)
            candy->setSpriteFrame(format(kBombBlastCandy, int(color) - 1));
    } else if (isLineEffect(index)) {
        // The particle systems of a reused node may have run out during its last use, so they are
        // started again.
        pro::List<engine::Node*> particles;
        pro::Util::getAllChildrenByName(node, "Particle_1", particles);
        for (engine::Node* p : particles)
            if (auto* system = dynamic_cast<engine::ParticleSystem*>(p)) system->resetSystem();
    }
    return node;
}

// Adds playback to the plain spawn: the node plays once, then detaches and returns itself to its
// pool. The caller must not return it as well, or it would be pooled twice.
engine::Node* SpawnManager::spawnEffect(EffectType e, CandyColor color, const char* animation,
                                        std::function<void(engine::Node*)> onFinished) {
    engine::Node* node = spawnEffect(e, color);
    if (!node) return nullptr;
    // The timeline must come from the same coloured file as the node, not from the plain effect's.
    const char* file = getEffectFile(EffectType(effectIndex(e, color)));
    // Particle effects run by themselves; only layout effects have a timeline.
    if (!endsWith(file, ".csb")) return node;
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(file);
    timeline->stopAt(0);
    timeline->pause();
    // With no animation name, or one the timeline does not know, the whole timeline plays, so the
    // last-frame callback still comes.
    if (!animation || !timeline->playAnimation(animation, false)) timeline->playAll(false);
    timeline->setLastFrameCallback([this, node, timeline, onFinished] {
        // onFinished runs while the node is still in the scene, so it can read its parent and
        // position. The node is detached before it is pooled, because the next user will add it
        // under a parent of its own.
        if (onFinished) onFinished(node);
        timeline->stopAt(0);
        timeline->pause();
        node->removeFromParent();
        returnEffect(node);
    });
    node->runAction(timeline);
    return node;
}

// Ignores null and nodes that createEffect did not register. It does not detach the node; the
// caller does that first.
void SpawnManager::returnEffect(engine::Node* node) {
    if (!node) return;
    auto it = _effectIndex.find(node);
    if (it == _effectIndex.end() || it->second < 0 || it->second >= kEffectPoolCount) return;
    push(_effects[it->second], node);
}

// Outline and shadow stay on a label from its creation, so a reused one needs only new text, tint,
// opacity and scale.
engine::Label* SpawnManager::spawnScoreLabel(int score, CandyColor color) {
    engine::Label* label = pop(_labels);
    if (!label) return createScoreLabel(score, color);
    label->setString(pro::Util::getCommaString(score, ","));
    label->setColor(tintOf(color));
    label->setOpacity(255);
    // Comes after setString, as the fit depends on the width of the new text.
    fitScoreLabel(label);
    return label;
}

// Picks the smaller of the standard scale and the one that fits the cell. In a cell 100 wide, a
// label 184 wide gets 92 / 184 = 0.5, while one 90 wide would get 1.02 and is held at 0.85. Zero
// width takes the standard scale and avoids a division by zero.
void SpawnManager::fitScoreLabel(engine::Label* label) {
    const float width = label->getContentSize().width;
    const float fit = width > 0.0f ? kScoreLabelFit * gMatchDefCellSize.width / width : kScoreLabelScale;
    label->setScale(std::min(kScoreLabelScale, fit));
}

engine::Label* SpawnManager::createScoreLabel(int score, CandyColor color) {
    engine::Label* label = engine::Label::createWithBMFont(kScoreFont, pro::Util::getCommaString(score, ","),
                                                           engine::TextHAlignment::Center);
    if (!label) return nullptr;
    label->setColor(tintOf(color));
    label->enableOutline(kScoreOutline, kScoreOutlineSize);
    label->enableShadow(kScoreShadow, kScoreShadowOffset);
    fitScoreLabel(label);
    keep(label);
    return label;
}

void SpawnManager::returnScoreLabel(engine::Label* label) {
    if (label) push(_labels, label);
}

// Puts back objects that were dropped without a return call and gives their number. Idle objects
// are gathered first because they too have a reference count of 1, and would otherwise be pushed a
// second time.
int SpawnManager::reclaimAbandoned() {
    std::unordered_set<const engine::Ref*> pooled;
    auto gather = [&pooled](const auto& pool) {
        for (const auto* object : pool)
            pooled.insert(object);
    };
    for (const auto& pool : _candies)
        gather(pool);
    for (const auto& pool : _effects)
        gather(pool);
    gather(_labels);
    int reclaimed = 0;
    // The return calls below only push to pools and leave _kept unchanged, so the iteration stays
    // valid.
    for (engine::Ref* object : _kept) {
        // The factory's own reference is the only one left: no parent, no action, no caller.
        if (object->getReferenceCount() != 1 || pooled.count(object)) continue;
        // Candies and labels are tested first; what remains came from createEffect, so the cast to
        // Node holds.
        if (auto* candy = dynamic_cast<CandySprite*>(object))
            returnCandySprite(candy);
        else if (auto* label = dynamic_cast<engine::Label*>(object))
            returnScoreLabel(label);
        else
            returnEffect(static_cast<engine::Node*>(object));
        ++reclaimed;
    }
    return reclaimed;
}

// Drops the records before the reference, since release may free the object and its address must
// not stay behind as a key. Only effect nodes have an entry in _effectIndex.
template <typename T> void SpawnManager::releasePool(pro::List<T*>& pool) {
    for (T* object : pool) {
        if constexpr (std::is_same_v<T, engine::Node>) _effectIndex.erase(object);
        _kept.erase(object);
        object->release();
    }
    pool.clear();
}

// Empties the pools but leaves objects in use alone: they stay in _kept and can still be returned
// later.
void SpawnManager::clear() {
    for (auto& pool : _candies)
        releasePool(pool);
    for (auto& pool : _effects)
        releasePool(pool);
    releasePool(_labels);
}

// Counts idle candies only, not those on the board; an invalid type gives 0.
int SpawnManager::getCandyPoolSize(CandyType t) const {
    return isValidType(int(t)) ? _candies[int(t)].count : 0;
}

int SpawnManager::getEffectPoolSize(int index) const {
    return index >= 0 && index < kEffectPoolCount ? _effects[index].count : 0;
}
