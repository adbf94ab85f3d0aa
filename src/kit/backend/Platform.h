#pragma once
// What the kit needs from a platform, and where the one it has (SDL2 with cairo, FreeType,
// libpng, pugixml and nlohmann-json) supplies it. Everything here is implemented in
// src/kit/backend; nothing else in the kit calls a library.
//
//   window and frame loop      Lib                          SdlWindow.cpp
//   reaching a display         startVideo, watchWindow, ... SdlDisplay.h/.cpp
//   the "Error" page           showErrorPage                ErrorPage.h/.cpp
//   input translation          Input, InputInjector         SdlInput.cpp, SdlInputInjector.cpp
//   drawing the commands       Renderer, RenderTarget       SdlRenderer.h/.cpp, SdlRenderTarget.cpp,
//                                                           TextureCache.h/.cpp, drawToBitmap below
//   what renderers derived     derivedGraphics, ... below   SdlRenderer.cpp
//   vector raster              render::rasterize, ...       CairoRaster.cpp (internal/RenderInternal.h)
//   audio device               openAudioDevice below        SdlAudio.cpp
//   WAV conversion             Wav                          SdlWav.h/.cpp
//   glyphs                     GlyphCache                   FreeTypeGlyphs.h/.cpp
//   PNG codec                  BitmapData::fromPNG/encode   PngCodec.cpp
//   XML, JSON                  parseXml, Value::parseJSON   PugiXml.cpp, NlohmannJson.cpp
//   cursor, touch, data folder the functions below          SdlSystem.cpp
#include "kit/internal/KitOnly.h"

#include <string>

#include "kit/Memory.h"
#include "kit/Render.h"

namespace kit {

class BitmapData;

namespace backend {

// Runs draw commands over a straight ARGB bitmap: only the pixels the drawing changes are
// written back, and drawing never makes a pixel more transparent.
void drawToBitmap(const DrawList& commands, BitmapData& target);

// What the renderers alive hold derived from pictures (Memory::derivedGraphics), and dropping
// all of it.
Memory::DerivedGraphics derivedGraphics();
void dropDerivedGraphics();

// Opens the sound output, fed from the audio thread by pull(out, frames) with interleaved
// float frames of `channels` values at `rate` Hz. False when there is no device worth
// feeding (none, or one that discards the sound): the caller then keeps its own clock.
bool openAudioDevice(int rate, int channels, void (*pull)(float* out, int frames));

// Shows or hides the pointer over the window (kept for the window when it has none yet).
void setCursorVisible(bool visible);
// Whether a touch device is present.
bool hasTouchDevice();
// The per-user folder for saved data of (company, application), ending in a separator;
// "" and a reason in *error when the platform has none.
std::string userDataFolder(const std::string& company, const std::string& application, std::string* error);

}  // namespace backend
}  // namespace kit
