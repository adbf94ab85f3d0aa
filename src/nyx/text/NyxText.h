#pragma once
// A sprite that shows text: a kit text field lays the text out and paints it into the
// sprite's own bitmap, which then travels through the cameras like any sprite graphic.
// Changes only mark the sprite dirty; the next draw renders it once (calcFrame).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/TextField.h"
#include "kit/TextFormat.h"
#include "nyx/NyxSprite.h"
#include "nyx/text/NyxTextFormat.h"

namespace kit {
class BitmapFilter;
}

namespace nyx::text {

class NyxText : public NyxSprite {
public:
    static constexpr int32_t BORDER_NONE = 0;
    static constexpr int32_t BORDER_SHADOW = 1;
    static constexpr int32_t BORDER_OUTLINE = 2;
    static constexpr int32_t BORDER_OUTLINE_FAST = 3;

    // One of the BORDER_ constants; write through set_borderStyle.
    int32_t borderStyle = BORDER_NONE;
    // 0xRRGGBB of the border passes; write through set_borderColor.
    int32_t borderColor = 0x000000;
    // Border distance in pixels; write through set_borderSize.
    double borderSize = 1;
    // 0..1: border passes per pixel of borderSize; write through set_borderQuality.
    double borderQuality = 1;
    // Null after destroy.
    std::shared_ptr<kit::TextField> _textField;
    // The format of the whole text.
    std::shared_ptr<kit::TextFormat> _defaultFormat;
    // Scratch format of the render passes.
    std::shared_ptr<kit::TextFormat> _formatAdjusted;
    // Range formats, ascending by start after every addFormat.
    std::vector<std::shared_ptr<NyxTextFormat>> _formats;
    // Handed to the text field before every render.
    std::vector<std::shared_ptr<kit::BitmapFilter>> _filters;
    // Extra bitmap size; the text is drawn int(_widthInc / 2) right and int(_heightInc / 2) lower.
    int32_t _widthInc = 0;
    int32_t _heightInc = 0;

    // A text FieldWidth pixels wide (0 draws nothing) in the built-in font at Size, white.
    explicit NyxText(double X = 0, double Y = 0, int32_t FieldWidth = 0, const std::string& Text = "",
                     double Size = 8, bool EmbeddedFont = true);
    ~NyxText() override = default;

    // Applies Format to the whole present text.
    virtual void updateFormat(const kit::TextFormat& Format);
    // The kit's own alignment names are used as they are.
    virtual std::optional<std::string> convertTextAlignmentFromString(const std::optional<std::string>& Alignment);
    // A copy of the text field's default format (font, size, colour, bold, italic, underline, url,
    // target, align).
    virtual std::shared_ptr<kit::TextFormat> dtfCopy();
    // Sizes the bitmap to the text: re-made only when its size changes, else cleared.
    virtual void regenGraphics();
    virtual std::shared_ptr<kit::TextField> get_textField() const;
    // Clamped to 0..1.
    virtual double set_borderQuality(double Value);
    virtual double set_borderSize(double Value);
    // Masked to 0xRRGGBB.
    virtual int32_t set_borderColor(int32_t Color);
    virtual int32_t set_borderStyle(int32_t Style);
    virtual std::string set_alignment(const std::string& Alignment);
    // Empty while the default format has no alignment.
    virtual std::string get_alignment() const;
    virtual bool set_wordWrap(bool Value);
    virtual bool get_wordWrap() const;
    virtual bool set_italic(bool Value);
    virtual bool get_italic() const;
    virtual bool set_bold(bool Value);
    virtual bool get_bold() const;
    virtual std::string set_systemFont(const std::string& FontName);
    virtual std::string get_systemFont() const;
    // Whether the text field draws with registered fonts.
    virtual bool get_embedded() const;
    // The name of a registered font; an unknown one keeps the name (the kit draws it with the
    // default font).
    virtual std::string set_font(const std::string& FontName);
    virtual std::string get_font() const;
    // Marks dirty even when the size is unchanged.
    virtual double set_size(double Size);
    virtual double get_size() const;
    // Marks dirty only when the text changed.
    virtual std::string set_text(const std::string& Text);
    virtual std::string get_text() const;
    // Colours the text field for one pass: the default members, then each range format in order
    // up to the first that starts beyond the text.
    virtual void applyFormats(kit::TextFormat& FormatAdjusted, bool UseBorderColor = false);
    virtual void clearFilters();
    virtual void removeFilter(const std::shared_ptr<kit::BitmapFilter>& Filter);
    // The increments are accepted and not used.
    virtual void addFilter(const std::shared_ptr<kit::BitmapFilter>& Filter, int32_t WidthInc = 0,
                           int32_t HeightInc = 0);
    virtual std::shared_ptr<NyxText> setBorderStyle(int32_t Style, int32_t Color = 0x000000, double Size = 1,
                                                    double Quality = 1);
    // A null FontName keeps the built-in font (embedded) or the present one (not embedded).
    virtual std::shared_ptr<NyxText> setFormat(const std::optional<std::string>& FontName = std::nullopt,
                                               double Size = 8, int32_t Color = 0xffffff,
                                               const std::optional<std::string>& Alignment = std::nullopt,
                                               int32_t BorderStyle = BORDER_NONE, int32_t BorderColor = 0x000000,
                                               bool Embedded = true);
    virtual void clearFormats();
    // The last format moves into the removed one's place.
    virtual void removeFormat(const std::shared_ptr<NyxTextFormat>& Format);
    // Start and End above -1 replace the format's own; the list stays sorted by start (stable).
    virtual void addFormat(const std::shared_ptr<NyxTextFormat>& Format, int32_t Start = -1, int32_t End = -1);

    void destroy() override;
    // Also resizes the text field.
    double set_width(double Width) override;
    // The text's bitmap leaves the cache once no sprite uses it.
    std::shared_ptr<util::loaders::CachedGraphics> set_cachedGraphics(
        const std::shared_ptr<util::loaders::CachedGraphics>& Value) override;
    // Stores the colour in the default format; the sprite is not tinted.
    int32_t set_color(int32_t Color) override;
    // One frame, the whole bitmap; none while the bitmap is empty.
    void updateFrameData() override;
    // Renders the text with its borders into the bitmap and clears dirty.
    void calcFrame(bool CopyToFramePixels = false) override;
    // Only the alpha: the text colour lives in the formats.
    void updateColorTransform() override;

    static void registerClass();

private:
    void pushDefaultFormat();
    // Bold or italic of the default format; nothing happens when it already has that value.
    bool setStyle(std::optional<bool> kit::TextFormat::*member, bool Value);
    // Draws the text field at the matrix's place into the bitmap.
    void drawField(kit::BitmapData& target);
    void drawBorders(kit::BitmapData& target);
};

}  // namespace nyx::text
