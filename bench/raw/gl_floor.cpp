// The floor of OpenGL on this machine for the reference workload: N sprites of SIZE x SIZE
// scaled by SCALE, placed at random in 1920 x 1080, drawn by raw OpenGL with no engine at all
// (one vertex buffer, indexed quads, the simplest shader), through a chosen pixel pipeline:
//   blend          straight alpha, as the reference draws it
//   premultiplied  a premultiplied picture, blended with one and one minus source alpha
//   discard        clear texels discarded, no blending (the same pixels for a picture whose
//                  texels are either opaque or clear, as the reference's are)
//   opaque         no blending at all: not the same pixels, only how fast filling alone can go
// Prints the per-frame median (clear, vertices, upload, draw, present; warm-up frames skipped).
//   gl_floor N SIZE SCALE MODE      env FRAMES (60)
// Build: g++ -O2 gl_floor.cpp -o gl_floor $(sdl2-config --cflags --libs) -lGL
#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

const char* VERTEX = R"(#version 120
attribute vec2 position;
attribute vec2 texel;
varying vec2 uv;
uniform vec2 toClip;
void main() {
    uv = texel;
    gl_Position = vec4(position.x * toClip.x - 1.0, 1.0 - position.y * toClip.y, 0.0, 1.0);
})";
const char* FRAGMENT = R"(#version 120
varying vec2 uv;
uniform sampler2D picture;
void main() { gl_FragColor = texture2D(picture, uv); })";
const char* FRAGMENT_DISCARD = R"(#version 120
varying vec2 uv;
uniform sampler2D picture;
void main() {
    vec4 c = texture2D(picture, uv);
    if (c.a < 0.5) discard;
    gl_FragColor = c;
})";

GLuint shader(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::fprintf(stderr, "gl_floor: a shader did not compile\n");
        std::exit(1);
    }
    return s;
}

struct Vertex {
    float x, y, u, v;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: gl_floor N SIZE SCALE blend|premultiplied|discard|opaque\n");
        return 2;
    }
    const int n = std::atoi(argv[1]), size = std::atoi(argv[2]);
    const float scale = static_cast<float>(std::atof(argv[3]));
    const std::string mode = argv[4];
    if (n <= 0 || size <= 0 || !(scale > 0) ||
        (mode != "blend" && mode != "premultiplied" && mode != "discard" && mode != "opaque")) {
        std::fprintf(stderr, "gl_floor: bad arguments\n");
        return 2;
    }
    const char* framesEnv = std::getenv("FRAMES");
    const int frames = framesEnv ? std::max(1, std::atoi(framesEnv)) : 60;
    constexpr int W = 1920, H = 1080, WARM = 5;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("gl_floor", 0, 0, W, H, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "gl_floor: no OpenGL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);

    const GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER, VERTEX));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER, mode == "discard" ? FRAGMENT_DISCARD : FRAGMENT));
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "texel");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "toClip"), 2.0f / W, 2.0f / H);

    // The reference's picture: every texel with (x + y) % 4 == 0 clear, the others 0xFFCC8844.
    std::vector<uint32_t> texels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) texels[static_cast<std::size_t>(y) * size + x] = (x + y) % 4 == 0 ? 0 : 0xFFCC8844u;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());

    if (mode == "blend") {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (mode == "premultiplied") {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the clear texels are 0, premultiplied already
    }

    std::mt19937 rng(1);
    std::vector<float> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        xs[static_cast<std::size_t>(i)] = static_cast<float>(rng() % 1801);
        ys[static_cast<std::size_t>(i)] = static_cast<float>(rng() % 1001);
    }
    std::vector<uint32_t> indices(static_cast<std::size_t>(n) * 6);
    for (uint32_t q = 0; q < static_cast<uint32_t>(n); ++q) {
        const uint32_t b = q * 4, pattern[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::memcpy(&indices[q * 6], pattern, sizeof pattern);
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glViewport(0, 0, W, H);

    std::vector<Vertex> vertices(static_cast<std::size_t>(n) * 4);
    std::vector<double> times;
    const float side = static_cast<float>(size) * scale;
    for (int f = 0; f < frames + WARM; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const float x = xs[i], y = ys[i];
            Vertex* v = &vertices[i * 4];
            v[0] = {x, y, 0, 0};
            v[1] = {x + side, y, 1, 0};
            v[2] = {x + side, y + side, 1, 1};
            v[3] = {x, y + side, 0, 1};
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        SDL_GL_SwapWindow(window);
        if (f >= WARM) times.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                                       static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    std::sort(times.begin(), times.end());
    std::printf("gltimed n=%d size=%d scale=%.3f mode=%s renderer=%s median=%.2f\n", n, size, scale, mode.c_str(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), times[times.size() / 2]);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
