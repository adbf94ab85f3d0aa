#pragma once
// Runs draw commands through an SDL renderer (kept opaque here): tile batches as one
// geometry call each, vector runs as cached textures, clips, colour multipliers and blend
// modes. Keeps one texture per BitmapData, refreshed only when the bitmap's version changed.
#include "kit/internal/KitOnly.h"

#include <cstdint>
#include <memory>
#include <string>

#include "kit/Memory.h"
#include "kit/Render.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace kit {

class Stage;

class Renderer {
public:
    // The SDL renderer stays the caller's; destroy this object before it. A software renderer
    // made on a surface of the caller's names it, so the kit may copy some pictures into it
    // itself (a window's software renderer is found to draw into the window's surface).
    explicit Renderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the target to the stage colour and draws the stage through rootMatrix (null:
    // identity). The caller presents.
    void renderStage(const Stage& stage, const Matrix* rootMatrix = nullptr);
    // Draws the commands over what the target holds.
    void draw(const DrawList& commands);

    // Whether screen blending runs on the renderer itself (else on the CPU).
    bool hasNativeScreenBlend() const;
    // Whether the renderer is SDL's software renderer.
    bool isSoftware() const;
    // Number of draw calls made by the last draw (tile batches and bitmaps): SDL geometry
    // calls, and batches the kit copied itself. Clears are not counted.
    int lastGeometryCalls() const;
    // Textures currently cached.
    std::size_t cachedTextures() const;
    // What this renderer holds derived from pictures, and dropping all of it (textures,
    // recoloured copies, layers); what is drawn next is derived again.
    Memory::DerivedGraphics derived() const;
    void dropDerived();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// A drawing surface with its renderer, for tools, tests and benchmarks: an off-screen
// software surface (needs no video device), or a hidden window of a given render driver.
class RenderTarget {
public:
    // Null when it cannot be made; *error says why.
    static std::unique_ptr<RenderTarget> software(int width, int height, std::string* error = nullptr);
    // driver: an SDL render driver name such as "opengl"; needs a display.
    static std::unique_ptr<RenderTarget> window(int width, int height, const std::string& driver,
                                                std::string* error = nullptr);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    Renderer& renderer() { return *_renderer; }
    // Reads one pixel back (straight ARGB); waits for the drawing to finish.
    uint32_t pixel(int x, int y);

private:
    RenderTarget() = default;
    struct Handles;
    std::unique_ptr<Handles> _handles;
    std::unique_ptr<Renderer> _renderer;
};

}  // namespace kit
