#pragma once
// Shows a BitmapData with its top-left corner at the object's origin.
#include <memory>
#include <string>

#include "kit/DisplayObject.h"

namespace kit {

class BitmapData;

namespace PixelSnapping {
inline constexpr const char* NEVER = "never";
inline constexpr const char* AUTO = "auto";
inline constexpr const char* ALWAYS = "always";
}  // namespace PixelSnapping

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, const std::string& pixelSnapping = "auto",
                    bool smoothing = false);

    const std::shared_ptr<BitmapData>& get_bitmapData() const { return _bitmapData; }
    void set_bitmapData(std::shared_ptr<BitmapData> v) { _bitmapData = std::move(v); }
    // Linear filtering when scaled or turned; nearest pixel otherwise.
    bool get_smoothing() const { return _smoothing; }
    void set_smoothing(bool v) { _smoothing = v; }
    // "auto" and "always" put an unrotated bitmap on whole target pixels.
    const std::string& get_pixelSnapping() const { return _pixelSnapping; }
    void set_pixelSnapping(const std::string& v) { _pixelSnapping = v; }

    void collectContent(RenderCollector& out, const RenderState& state) const override;
    bool contentBounds(Rectangle& out) const override;
    bool hitTestContent(double localX, double localY) const override;

private:
    std::shared_ptr<BitmapData> _bitmapData;
    std::string _pixelSnapping;
    bool _smoothing;
};

}  // namespace kit
