/*
 * Draws a list of meshes in a few GL calls. Prepare has the batcher turn the list into quads and
 * atlas pictures, then sends the GPU what has changed; Draw issues one call per batch of what was
 * last prepared. Start binds the program, the buffers and the texture once and nothing here
 * unbinds them, so the later methods work on those bindings without naming them. Start must
 * succeed before Prepare, and Prepare must come before Draw or Capture.
 */
#include "engine/render/batching/renderer.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>

namespace tsr::engine {
namespace {

// Pixel 0 lands on -1 and the pixel at the full width on 1, so with a width of 540, x = 270 gives
// 0, the centre. `box` and `add` are flat: one vertex of each triangle decides them, so a quad's
// four vertices have to agree on them.
constexpr const char* kVertexShader = R"(#version 300 es
// x and y: clip space to a pixel. z and w: texture space to a texel.
uniform vec4 units;
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 texelAndPoint;
layout(location = 2) in vec4 box;
layout(location = 3) in float sharpness;
layout(location = 4) in vec4 color;
layout(location = 5) in vec4 add;
out vec4 vUvAndPoint;
out vec4 vColor;
flat out vec4 vBox;
flat out vec4 vAdd;

void main() {
    gl_Position = vec4(position * units.xy - 1.0, 0.0, 1.0);
    // Measured in widths of the edge's fade, the shape costs the fragment shader no scaling.
    vUvAndPoint = vec4(texelAndPoint.xy * units.zw, texelAndPoint.zw * sharpness);
    vBox = box * sharpness;
    vColor = color;
    vAdd = add;
})";

// `depth` is the distance inside the rounded box plus one half, so the edge itself gives 0.5 and
// half coverage. `inside.x` covers the outer shape and `inside.y` the part deeper than `vBox.w`;
// their difference leaves a ring. With vBox = (10, 10, 0, 5) the point (8, 0) has depth 2.5 and is
// painted, while (0, 0) has 10.5 and stays hollow. Colour is capped at alpha to remain a valid
// premultiplied value. `vAdd.a` scales only the alpha that blending sees: at 0, a blend of One and
// OneMinusSrcAlpha becomes additive.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D atlas;
in vec4 vUvAndPoint;
in vec4 vColor;
flat in vec4 vBox;
flat in vec4 vAdd;
out vec4 result;

void main() {
    vec2 q = abs(vUvAndPoint.zw) - vBox.xy;
    float depth = vBox.z + 0.5 - length(max(q, 0.0)) - min(max(q.x, q.y), 0.0);
    vec2 inside = clamp(vec2(depth, depth - vBox.w), 0.0, 1.0);
    inside *= inside * (3.0 - 2.0 * inside);
    vec4 texel = texture(atlas, vUvAndPoint.xy) * ((inside.x - inside.y) * vColor.a);
    result = vec4(min(texel.rgb * vColor.rgb + vAdd.rgb * texel.a, texel.a), texel.a * vAdd.a);
})";

// In the order of BlendFactor.
constexpr GLenum kBlendFactors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};

// GLES 3 promises at least 2048, which also stands in when the query leaves 0. The upper bound
// limits the texture to 256 MiB, at 8192 x 8192 pixels of 4 bytes.
int LargestAtlas() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return std::clamp(size, 2048, 8192);
}

// Compilation is not checked here: a shader that failed to compile makes the link fail, and Start
// tests that. Deleting only marks the shader, which lives on while it is attached to the program.
void AttachShader(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

// Attributes that are not floats are normalised, so a colour byte of 255 reaches the shader as
// 1.0. The call records the array buffer bound at that moment, so the vertex buffer must be bound
// first.
void SetAttribute(GLuint location, GLint count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

}  // namespace

// The atlas limit is asked of the driver, so a context must already be current when a Renderer is
// constructed, not just when it is started.
Renderer::Renderer() : batcher(LargestAtlas()) {}

Result<> Renderer::Start() {
    const GLuint program = glCreateProgram();
    AttachShader(program, GL_VERTEX_SHADER, kVertexShader);
    AttachShader(program, GL_FRAGMENT_SHADER, kFragmentShader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char reason[256] = "";
        glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
        return Failure{fmt::format("The graphics driver refused the game's shader ({}).", reason)};
    }
    glUseProgram(program);
    unitsUniform = glGetUniformLocation(program, "units");

    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    // These locations and component counts must match the layout declarations in the vertex
    // shader.
    SetAttribute(0, 2, GL_FLOAT, offsetof(Vertex, x));
    SetAttribute(1, 4, GL_FLOAT, offsetof(Vertex, u));
    SetAttribute(2, 4, GL_FLOAT, offsetof(Vertex, shape));
    SetAttribute(3, 1, GL_FLOAT, offsetof(Vertex, shape) + offsetof(VertexShape, sharpness));
    SetAttribute(4, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    SetAttribute(5, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, add));

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Without a filter that ignores mipmaps the texture would count as incomplete, since only
    // level 0 is ever filled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glEnable(GL_BLEND);
    return {};
}

bool Renderer::Prepare(const DrawList& list, Vec2 size, Batcher::Quality quality) {
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    background = list.background;
    // The width is 0 only until the first upload, so the atlas is fitted to the display once,
    // before it has a texture.
    if (textureWidth == 0) {
        batcher.FitAtlasTo(size);
    }
    // Build comes before both uploads, because they read the atlas and the quads that it leaves
    // behind.
    const bool changed = batcher.Build(list, size, quality);
    UploadPictures();
    UploadQuads();
    return changed;
}

void Renderer::UploadPictures() {
    Atlas& atlas = batcher.Pictures();
    if (textureWidth != atlas.Width() || textureHeight != atlas.Height()) {
        textureWidth = atlas.Width();
        textureHeight = atlas.Height();
        // Allocating anew discards the old texels, so every picture still in use has to be among
        // the uploads that follow.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, textureWidth, textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    for (const auto& [x, y, bitmap] : atlas.TakeUploads()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        bitmap.pixels.data());
    }
}

void Renderer::UploadQuads() {
    const std::span<const Quad> quads = batcher.Quads();
    auto [begin, end] = batcher.Rewritten();
    if (quads.size() > quadCapacity) {
        // Capacity grows in powers of two and never shrinks: 5 quads reserve 1024, and 1500
        // reserve 2048. This keeps a slowly growing picture from reallocating each frame.
        quadCapacity = std::bit_ceil(std::max<size_t>(quads.size(), 1024));
        std::vector<GLuint> indices;
        for (GLuint first = 0; first < quadCapacity * 4; first += 4) {
            // Two triangles share the diagonal of each quad: the second quad gets 4, 5, 6, 6, 7,
            // 4. The indices depend on capacity alone, so they are rewritten only when it grows.
            indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLuint), indices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ARRAY_BUFFER, quadCapacity * sizeof(Quad), nullptr, GL_DYNAMIC_DRAW);
        // The new vertex buffer is empty, so all the quads must be sent, not just the range that
        // the batcher rewrote.
        begin = 0;
        end = quads.size();
    }
    if (end > begin) {
        glBufferSubData(GL_ARRAY_BUFFER, begin * sizeof(Quad), (end - begin) * sizeof(Quad), &quads[begin]);
    }
}

void Renderer::Draw() {
    glViewport(0, 0, width, height);
    glUniform4f(unitsUniform, 2.0f / width, 2.0f / height, 1.0f / textureWidth, 1.0f / textureHeight);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Batcher::Batch& batch : batcher.Batches()) {
        // The frame stays opaque, whatever the blend does to its colours.
        glBlendFuncSeparate(kBlendFactors[static_cast<size_t>(batch.blend.source)],
                            kBlendFactors[static_cast<size_t>(batch.blend.destination)], GL_ZERO, GL_ONE);
        // The offset is in bytes: a batch that starts at quad 10 skips 60 indices, or 240 bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstQuad * 6 * sizeof(GLuint)));
    }
}

Bitmap Renderer::Capture() {
    GLuint frame = 0;
    GLuint colors = 0;
    glGenFramebuffers(1, &frame);
    glGenRenderbuffers(1, &colors);
    // Draw renders into whichever framebuffer is bound, so binding this one redirects it from the
    // window.
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glBindRenderbuffer(GL_RENDERBUFFER, colors);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colors);

    Draw();
    Bitmap picture(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    // GL returns the bottom row first and a Bitmap starts at the top, so rows are swapped in
    // pairs. With a height of 5, rows 0 and 4 and rows 1 and 3 change places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(&picture.At(0, y), &picture.At(0, y) + width, &picture.At(0, height - 1 - y));
    }

    // Deleting the bound framebuffer makes GL return to the window's, so the next Draw lands there
    // again.
    glDeleteFramebuffers(1, &frame);
    glDeleteRenderbuffers(1, &colors);
    return picture;
}

}  // namespace tsr::engine
