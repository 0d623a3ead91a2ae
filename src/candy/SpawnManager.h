#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "level/CandyKind.h"
#include "pro/List.h"

namespace engine {
class Label;
class Node;
class Ref;
} // namespace engine

class Board;
class CandySprite;

// The factory of everything the board shows briefly or in great numbers: candies, explosion effects
// and score labels. Each has a pool (a stack: the last object returned is the next handed out), so
// a cascade reuses objects instead of building nodes. The factory keeps one reference on every
// object it made for pooling; handing out and returning never change that count.
class SpawnManager {
public:
    static constexpr int kCandyPoolCount = 39;
    static constexpr int kEffectPoolCount = kEffectFileCount;
    static constexpr int kPoolStartSize = 64;
    static constexpr int kPoolGrowth = 16;

    // The app's factory, which its games share; the board and candies reach theirs through their
    // game's context, so a test or a second game may have its own.
    static SpawnManager* getInstance();
    // Deletes the singleton (tests, and the application's exit).
    static void destroyInstance();
    // An empty factory of its own (a game that shares no pools with the app's).
    SpawnManager();
    ~SpawnManager();
    SpawnManager(const SpawnManager&) = delete;
    SpawnManager& operator=(const SpawnManager&) = delete;

    // The picture of a kind: a sprite frame name, a layout file (".csb") or "" for none.
    static std::string getCandySpriteFrameName(const CandyKind& kind);

    // Loads the board sheets and fills the pools the first cascades need.
    void preloadResources();

    // A new object of the class of type t, not pooled; null for None and values above 38.
    CandySprite* createCandySprite(CandyType t);
    // A pooled candy, freshly initialised with kind; null for types without a class.
    CandySprite* spawnCandySprite(const CandyKind& kind, Board* board);
    void returnCandySprite(CandySprite* candy);

    // The node of effect e (a layout tree or a particle system); null for values above 16.
    engine::Node* createEffect(EffectType e, bool pooled);
    // A pooled effect, ready to show; LineH and LineV pick their coloured variant.
    engine::Node* spawnEffect(EffectType e, CandyColor color);
    // The same, with its timeline playing animation (or the whole timeline) once; at the end
    // onFinished(node) runs and the effect leaves its parent and goes back to its pool.
    engine::Node* spawnEffect(EffectType e, CandyColor color, const char* animation,
                              std::function<void(engine::Node*)> onFinished);
    void returnEffect(engine::Node* node);

    // A score label with thousands separated by ",", tinted by the colour, with a dark border and
    // shadow and never wider than a cell; null when the font is missing.
    engine::Label* spawnScoreLabel(int score, CandyColor color);
    engine::Label* createScoreLabel(int score, CandyColor color);
    void returnScoreLabel(engine::Label* label);

    // Takes back into their pools the objects handed out that nobody else holds any more: those of a
    // scene that went away while they were still out (a label rising, an effect playing), whose
    // return never ran. Only while no board is alive, since a board holds its candies without
    // retaining them. Returns how many came back.
    int reclaimAbandoned();

    // Releases the factory's reference on every pooled object and empties the pools. The destructor
    // also releases the objects still handed out.
    void clear();

    // Pool sizes, for the splash screen's progress and for tests.
    int getCandyPoolSize(CandyType t) const;
    int getEffectPoolSize(int index) const;
    int getLabelPoolSize() const { return _labels.count; }

private:
    template <typename T> static void push(pro::List<T*>& pool, T* object);
    template <typename T> static T* pop(pro::List<T*>& pool);
    void topUpCandies(CandyType t, int size);
    static void fitScoreLabel(engine::Label* label);
    void topUpEffects(int index, int size);
    // Takes the factory's reference on a new object made for a pool.
    void keep(engine::Ref* object);
    template <typename T> void releasePool(pro::List<T*>& pool);

    pro::List<CandySprite*> _candies[kCandyPoolCount];
    pro::List<engine::Node*> _effects[kEffectPoolCount];
    pro::List<engine::Label*> _labels;
    // The effect index each pooled effect node was made for.
    std::unordered_map<const engine::Node*, int> _effectIndex;
    // Every object holding the factory's reference, pooled or handed out; those still out when the
    // factory goes are released by its destructor.
    std::unordered_set<engine::Ref*> _kept;

    static SpawnManager* _instance;
};
