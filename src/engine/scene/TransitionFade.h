#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// Fades the shown scene to a colour over the first half of the duration, swaps in the new scene
// in the step where half the time has passed, and fades it in over the second half. Give it to
// Director::replaceScene or pushScene. The leaving scene hears no input; the new one does from
// the swap on.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    // Called by the Director when the transition starts; cleanupOut says whether the old scene
    // is dropped at the swap (replace) or kept below (push).
    void begin(Scene* outScene, bool cleanupOut);
    // Advances by dt; returns true once the whole duration has passed.
    bool advance(float dt);
    // Swaps at once if it has not yet happened (when the transition is cut short).
    void completeSwap();

    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    bool hasSwapped() const { return _swapped; }
    float getDuration() const { return _duration; }
    // The current veil opacity, 0..255.
    uint8_t getVeilOpacity() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void walkInDrawOrder(const std::function<void(Node*)>& fn) override;

protected:
    TransitionFade() = default;

private:
    void swap();

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    Color3B _color = Color3B::BLACK;
    float _duration = 0.0f;
    double _elapsed = 0.0;
    bool _cleanupOut = true;
    bool _swapped = false;
};

} // namespace engine
