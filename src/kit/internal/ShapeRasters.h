#pragma once
// Vector runs of a Graphics rasterised at the target's resolution, kept with the Graphics
// (its RendererMemo) and reused while the same commands are drawn through the same matrix;
// whole-pixel moves reuse the raster.
#include "kit/internal/KitOnly.h"

#include <memory>

#include "kit/BitmapData.h"
#include "kit/Matrix.h"
#include "kit/Render.h"

namespace kit::render {

// The vector run of a SHAPE command rasterised for a w x h target; m becomes the placement of
// the raster (a whole-pixel translation). Null when nothing of it shows.
std::shared_ptr<BitmapData> rasterShape(const DrawCommand& cmd, int w, int h, Matrix& m);

}  // namespace kit::render
