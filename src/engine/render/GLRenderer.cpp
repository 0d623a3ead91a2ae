/*
 * Turns batches of quads into OpenGL ES 2.0 draw calls, with nested clips kept in the stencil
 * buffer and the picture letterboxed in the window. init() builds two programs, a fixed index
 * buffer and the vertex layout, and has to succeed before anything is drawn. Every frame then
 * starts in onBeginFrame(), which puts the GL state and buffer bindings where submit() expects
 * them. applyClip() sets the stencil state and leaves the mask's threshold in _maskThreshold, from
 * which submit() picks the program. _viewport, computed by setViewport(), places the drawing, the
 * scissor boxes and the screen fill alike.
 */
#include "engine/render/GLRenderer.h"

#include "engine/platform/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include <cstddef>
#include <cstring>

namespace engine {

namespace {

static_assert(sizeof(Vertex) == 28, "the vertex layout below assumes packed 28-byte vertices");

// Attribute locations, bound by number in both programs, so the vertex pointers init() sets once
// serve whichever program is in use.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2, kDepth = 3, kAdditive = 4 };

// u_projection holds scale in xy and offset in zw. For a design width of 720, x = 540 gives 540 *
// 2 / 720 - 1 = 0.5; with a_w = 2 the shader outputs 1.0 with w = 2, and the GPU's division brings
// back 0.5. So a_w leaves the position alone and alters only how the varyings are interpolated.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute float a_w;
attribute float a_additive;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
varying float v_alpha;
void main() {
    // w from a perspective camera (1 when flat) makes the texture follow the tilted plane.
    gl_Position = vec4((a_position * u_projection.xy + u_projection.zw) * a_w, 0.0, a_w);
    v_texCoord = a_texCoord;
    // Premultiplied colour; an additive quad writes alpha 0, so the one blend function
    // (ONE, ONE_MINUS_SRC_ALPHA) adds it to what is under it.
    v_color = vec4(a_color.rgb * a_color.a, a_color.a * (1.0 - a_additive));
    v_alpha = a_color.a;
}
)";

// Texel and colour are both premultiplied, so their product is too and needs no further
// multiplication by alpha.
const char* kPlainFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Used only while drawing a clip mask with a threshold: transparent pixels must not mark the stencil.
const char* kAlphaTestFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
varying float v_alpha;
void main() {
    // The picture's own coverage decides, additive or not.
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a * v_alpha <= u_alphaThreshold) discard;
    gl_FragColor = texel * v_color;
}
)";

// Returns 0 on failure, after logging the driver's message and deleting the shader; buildProgram()
// tests for that 0.
GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log("GLRenderer: shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Needs the GL context still current. Without a plain program no GL call is made, so a renderer
// that was never initialised can be destroyed without a context. Names still 0 after a partial
// init() are ignored by the glDelete calls.
GLRenderer::~GLRenderer() {
    if (!_plain.id) return;
    glDeleteProgram(_plain.id);
    glDeleteProgram(_alphaTest.id);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteTextures(1, &_whiteTexture);
    Texture2D::setUploadEnabled(false);
}

// Both programs share the vertex shader and differ in the fragment shader. Attribute locations
// take effect at link time, so they must be bound before glLinkProgram. The shaders can be deleted
// once attached: GL keeps them as long as the program holds them.
bool GLRenderer::buildProgram(Program& program, const char* fragmentSource) {
    GLuint vs = compileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) return false;
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glBindAttribLocation(program.id, kPosition, "a_position");
    glBindAttribLocation(program.id, kTexCoord, "a_texCoord");
    glBindAttribLocation(program.id, kColor, "a_color");
    glBindAttribLocation(program.id, kDepth, "a_w");
    glBindAttribLocation(program.id, kAdditive, "a_additive");
    glLinkProgram(program.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("GLRenderer: shader program does not link");
        return false;
    }
    // A uniform the program lacks yields -1, as u_alphaThreshold does in the plain program;
    // submit() sets it only on the alpha-test one.
    program.projection = glGetUniformLocation(program.id, "u_projection");
    program.alphaThreshold = glGetUniformLocation(program.id, "u_alphaThreshold");
    // glUniform calls act on the program in use, hence glUseProgram first. The sampler stays on
    // unit 0, the unit onBeginFrame() makes active.
    glUseProgram(program.id);
    glUniform1i(glGetUniformLocation(program.id, "u_texture"), 0);
    return true;
}

bool GLRenderer::init() {
    if (!buildProgram(_plain, kPlainFragmentShader) || !buildProgram(_alphaTest, kAlphaTestFragmentShader))
        return false;

    // Indices never change: quad i is corners 4i..4i+3 as two triangles.
    std::vector<GLushort> indices(kMaxQuadsPerBatch * 6);
    // For q = 1 the base is 4 and the indices are 4, 5, 6, 6, 5, 7. The corners go lower left,
    // lower right, upper left, upper right or any order with the same diagonal. Indices are
    // 16-bit, so kMaxQuadsPerBatch * 4 must not exceed 65536.
    for (int q = 0; q < kMaxQuadsPerBatch; ++q) {
        const GLushort base = GLushort(q * 4);
        const GLushort quad[6] = {base,
                                  GLushort(base + 1),
                                  GLushort(base + 2),
                                  GLushort(base + 2),
                                  GLushort(base + 1),
                                  GLushort(base + 3)};
        std::memcpy(&indices[q * 6], quad, sizeof quad);
    }
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Each pointer remembers the buffer bound to GL_ARRAY_BUFFER at this moment, so _vertexBuffer
    // has to be bound first. submit() later refills that same buffer, which keeps the pointers
    // valid. Colour bytes are normalised, 255 becoming 1.0.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(kDepth, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, w)));
    glVertexAttribPointer(kAdditive, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, additive)));
    for (GLuint a : {kPosition, kTexCoord, kColor, kDepth, kAdditive})
        glEnableVertexAttribArray(a);

    // Solid quads sample this, so they share the textured shader.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    // The default minifying filter wants mipmaps; without this line the single-level texture would
    // be incomplete and solid quads would not come out white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Until the host calls setViewport(), the context's current viewport serves as both window
    // size and shape, so there are no bars.
    setViewport(viewport[2], viewport[3], Size(float(viewport[2]), float(viewport[3])));
    // The size is unchanged, but _projectionSet is still false, so this call does upload the
    // projection to both new programs.
    setDesignSize(_designSize);
    Texture2D::setUploadEnabled(true);
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        log("GLRenderer: GL error 0x%x during set-up", error);
        return false;
    }
    return true;
}

// The smaller of the two scales makes the whole shape fit. A 1001 x 1280 drawable with a 720 x
// 1280 shape gives scale 1 and x = floor(281 / 2) = 140, leaving bars of 140 and 141 pixels. A
// size that is zero or negative gives an empty rectangle.
Rect GLRenderer::letterbox(int width, int height, const Size& shape) {
    if (width <= 0 || height <= 0 || shape.width <= 0 || shape.height <= 0) return {};
    const float scale = std::min(float(width) / shape.width, float(height) / shape.height);
    const float w = std::round(shape.width * scale), h = std::round(shape.height * scale);
    return Rect(std::floor((float(width) - w) / 2), std::floor((float(height) - h) / 2), w, h);
}

// Only stores the values; GL sees the new rectangle at the next onBeginFrame().
void GLRenderer::setViewport(int pixelWidth, int pixelHeight, const Size& shape) {
    _windowWidth = pixelWidth;
    _windowHeight = pixelHeight;
    _shape = shape;
    _viewport = letterbox(pixelWidth, pixelHeight, shape);
}

void GLRenderer::setDesignSize(const Size& designSize) {
    // Hosts pass the director's size every frame; the uniforms change only when it does.
    if (designSize == _designSize && _projectionSet) return;
    _designSize = designSize;
    // Stays false while there are no programs, so a size set before init() is still uploaded by
    // it.
    _projectionSet = _plain.id != 0;
    for (const Program* p : {&_plain, &_alphaTest}) {
        if (!p->id) continue;
        glUseProgram(p->id);
        glUniform4f(p->projection, 2.0f / designSize.width, 2.0f / designSize.height, -1.0f, -1.0f);
    }
    // The loop switched programs behind useProgram()'s back; forgetting the current one makes the
    // next batch bind its own.
    _current = nullptr;
}

// glClear obeys the scissor box and the colour and stencil masks, so these are reset before it:
// applyClip() may have left the stencil mask at 0 or colour writes off. It ignores the viewport,
// which is why the bars are cleared to black too.
void GLRenderer::onBeginFrame() {
    glViewport(GLint(_viewport.getMinX()), GLint(_viewport.getMinY()), GLsizei(_viewport.size.width),
               GLsizei(_viewport.size.height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The only blend function: vertices make additive quads write alpha 0 (see the shaders).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // Opaque black behind everything: scenes cover the screen, and screenshots come out opaque.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glActiveTexture(GL_TEXTURE0);
    _current = nullptr;
}

void GLRenderer::useProgram(const Program& program) {
    if (_current == &program) return;
    glUseProgram(program.id);
    _current = &program;
}

// Expects applyClip() to have run for the current levels, since _maskThreshold comes from there. A
// threshold of 1 means no alpha test, and the whole quad marks the stencil. At 0.5, a texel alpha
// of 0.8 under a vertex alpha of 0.5 gives 0.4 and is discarded. A null texture, or one without a
// GL name, draws with the white pixel.
void GLRenderer::submit(const std::vector<Vertex>& vertices, const Texture2D* texture) {
    const std::vector<ClipLevel>& clips = getClipLevels();
    const bool alphaTest = !clips.empty() && clips.back().drawingMask && _maskThreshold < 1.0f;
    useProgram(alphaTest ? _alphaTest : _plain);
    if (alphaTest) glUniform1f(_alphaTest.alphaThreshold, _maskThreshold);
    glBindTexture(GL_TEXTURE_2D, texture && texture->getName() ? texture->getName() : _whiteTexture);
    // Orphan then fill: the driver need not wait for the previous batch to finish reading.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // Four vertices make six indices: 8 vertices draw 12. The count relies on whole quads and on a
    // batch no larger than the index buffer.
    glDrawElements(GL_TRIANGLES, GLsizei(vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
}

void GLRenderer::submitMarking(const std::vector<Vertex>& vertices, const Texture2D* texture) {
    // The mask's stencil state with colour writes on, then back to the outer levels' state.
    std::vector<ClipLevel> levels = getClipLevels();
    applyClip(levels, true);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    submit(vertices, texture);
    levels.pop_back();
    applyClip(levels, false);
}

// Walks the levels up to the first disabled one, collecting the bits to test and their wanted
// values. With level 0 normal and level 1 inverted, content is tested with mask 3 and reference 1.
// While level 1 is drawing its mask, only bit 0 is tested; the reference becomes 3 and the write
// mask 2, so passing pixels gain bit 1 and keep the rest.
void GLRenderer::applyClip(const std::vector<ClipLevel>& levels, bool maskStarted) {
    // Level i owns stencil bit i. Content of a level is drawn where every enabled level's bit
    // matches: set for normal clips, clear for inverted ones.
    GLuint outerMask = 0, outerRef = 0;
    int top = -1;
    for (size_t i = 0; i < levels.size() && levels[i].enabled; ++i) {
        const GLuint bit = 1u << i;
        if (i + 1 < levels.size() || !levels[i].drawingMask) {
            outerMask |= bit;
            if (!levels[i].inverted) outerRef |= bit;
        }
        top = int(i);
    }
    // No clip is in force. Colour writes are restored because a mask pass may have switched them
    // off.
    if (top < 0) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    const ClipLevel& level = levels[top];
    const GLuint bit = 1u << top;
    if (level.drawingMask && level.enabled && top + 1 == int(levels.size())) {
        // Clearing is limited by the stencil mask to this level's bit, so the outer levels' marks
        // survive. It happens only when a mask begins.
        if (maskStarted) {
            glStencilMask(bit);
            glClear(GL_STENCIL_BUFFER_BIT);
        }
        _maskThreshold = level.alphaThreshold;
        // Marks the shape only where the outer clips let drawing through.
        glStencilFunc(GL_EQUAL, GLint(outerRef | bit), outerMask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glStencilMask(bit);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    glStencilFunc(GL_EQUAL, GLint(outerRef), outerMask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // Content must not alter the marks it is tested against.
    glStencilMask(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GLRenderer::fillScreen(const Color4B& colour) {
    // Only the design area: the letterbox bars stay black.
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(_viewport.getMinX()), GLint(_viewport.getMinY()), GLsizei(_viewport.size.width),
              GLsizei(_viewport.size.height));
    // The colour's alpha is ignored and the fill is opaque. glClear ignores the viewport, hence
    // the scissor box; it also ignores the stencil test, so clips do not limit the fill.
    glClearColor(float(colour.r) / 255.0f, float(colour.g) / 255.0f, float(colour.b) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void GLRenderer::applyScissor(bool cut, const Vec2& low, const Vec2& high) {
    if (!cut) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Design units to viewport pixels, rounded outward so an edge pixel is never lost.
    const float sx = _viewport.size.width / _designSize.width,
                sy = _viewport.size.height / _designSize.height;
    const float left = _viewport.getMinX(), bottom = _viewport.getMinY();
    // With the viewport at x = 140 and a scale of 1, a span from 10.4 to 20.2 becomes pixels 150
    // to 161. A reversed span is held to zero size, as glScissor rejects negative ones.
    const int x0 = int(std::floor(left + low.x * sx)), y0 = int(std::floor(bottom + low.y * sy));
    const int x1 = int(std::ceil(left + high.x * sx)), y1 = int(std::ceil(bottom + high.y * sy));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Reads the whole window, bars included, not just _viewport. False when the window size is unset
// or GL reports an error; out is then left untouched.
bool GLRenderer::capture(Image& out) const {
    if (_windowWidth <= 0 || _windowHeight <= 0) return false;
    const size_t rowBytes = size_t(_windowWidth) * 4;
    PixelBuffer pixels(rowBytes * _windowHeight), flipped(pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _windowWidth, _windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        log("GLRenderer: reading the frame failed (GL error 0x%x)", error);
        return false;
    }
    // GL rows run bottom-up; pictures top-down. The screen is opaque, whatever alpha blending left.
    for (int y = 0; y < _windowHeight; ++y) {
        // In a picture of 3 rows, GL row 0 lands in row 2.
        uint8_t* row = &flipped[(size_t(_windowHeight) - 1 - y) * rowBytes];
        std::memcpy(row, &pixels[size_t(y) * rowBytes], rowBytes);
        for (size_t x = 3; x < rowBytes; x += 4)
            row[x] = 255;
    }
    out.initWithPixels(_windowWidth, _windowHeight, std::move(flipped));
    return true;
}

} // namespace engine
