#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/render/BatchRenderer.h"

namespace engine {

class Image;

// OpenGL ES 2.0 renderer over the current context. Textures are premultiplied and vertex colours
// are premultiplied in the shader, so normal blending is (ONE, ONE_MINUS_SRC_ALPHA) and additive
// blending is (ONE, ONE); linear filtering then never shows dark fringes around sprites.
// The design space (y up) is stretched over the whole viewport: the exact-fit policy.
class GLRenderer : public BatchRenderer {
public:
    GLRenderer() = default;
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Compiles the shaders and creates the buffers; needs a current GLES 2 context. False (and a
    // logged error) when the driver refuses them.
    bool init();
    // The window's drawable size and the shape the picture keeps (the window's as it opened): the
    // design area is drawn in the largest rectangle of that shape centred in the drawable, with
    // black bars beside or above and below (letterboxing).
    void setViewport(int pixelWidth, int pixelHeight, const Size& shape);
    // That rectangle for a drawable of width x height: x, y from the lower-left corner, size.
    static Rect letterbox(int width, int height, const Size& shape);
    void setDesignSize(const Size& designSize);

    // Reads the viewport's pixels as drawn so far (call before swapping buffers), opaque, top row first.
    bool capture(Image& out) const;

protected:
    void onBeginFrame() override;
    void submit(const std::vector<Vertex>& vertices, const Texture2D* texture) override;
    void submitMarking(const std::vector<Vertex>& vertices, const Texture2D* texture) override;
    void applyClip(const std::vector<ClipLevel>& levels, bool maskStarted) override;
    void applyScissor(bool cut, const Vec2& low, const Vec2& high) override;
    void fillScreen(const Color4B& colour) override;

private:
    struct Program {
        unsigned id = 0;
        int projection = -1;
        int alphaThreshold = -1;
    };

    bool buildProgram(Program& program, const char* fragmentSource);
    void useProgram(const Program& program);

    Program _plain;
    Program _alphaTest;
    const Program* _current = nullptr;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _whiteTexture = 0;
    int _windowWidth = 0;
    int _windowHeight = 0;
    Size _shape{720.0f, 1280.0f};
    Rect _viewport;
    Size _designSize{720.0f, 1280.0f};
    float _maskThreshold = 1.0f;
    bool _projectionSet = false;
};

} // namespace engine
