#pragma once
// The text operations shared by every glyph font: markup, measuring, line breaking, drawing, and
// circular and curved text. A font supplies its glyphs through one lookup; the template binds a
// glyph provider to it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/text_markup.h"

namespace DX8 {
struct PixelMapping2D;
}

namespace Vyr {

class Texture;

// What a glyph provider answers for a code point.
struct GlyphInfo {
  uint16_t sprite = 0;   // sprite index of the glyph image in the font's texture
  int16_t offsetX = 0;   // from the pen position to the sprite's drawing position
  int16_t offsetY = 0;   // from the pen line to the sprite's drawing position
  int16_t advance = 0;   // how far the pen moves right after the glyph
};

class GlyphRendererFontHelperBase : public Font {
 public:
  // No limit on the characters taken.
  static constexpr uint32_t kNoLimit = 100000;

  explicit GlyphRendererFontHelperBase(std::string name) : Font(std::move(name)) {}

  void RenderText(float x, float y, float z, const char* text, uint32_t colour, uint32_t maxChars,
                  uint32_t spriteCount, const SpriteInfo* sprites) override;
  void GetTextRect(TextRect& out, float x, float y, const char* text, uint32_t maxChars, uint32_t spriteCount,
                   const SpriteInfo* sprites) override;
  void RenderTextScaled(float x, float y, float z, const char* text, float scale, uint32_t colour, uint32_t maxChars,
                        uint32_t spriteCount, const SpriteInfo* sprites) override;
  void GetTextRectScaled(TextRect& out, float x, float y, const char* text, float scale, uint32_t maxChars,
                         uint32_t spriteCount, const SpriteInfo* sprites) override;
  void RenderTextInRect(const TextRect& rect, float z, uint32_t flags, const char* text, uint32_t colour,
                        float lineSpacing, uint32_t spriteCount, const SpriteInfo* sprites) override;
  void RenderTextInRectReveal(const TextRect& rect, float z, uint32_t flags, const char* text, float progress,
                              uint32_t fadeLength, uint32_t colour, float lineSpacing, uint32_t spriteCount,
                              const SpriteInfo* sprites) override;
  void RenderTextInRectScaled(const TextRect& rect, float z, uint32_t flags, const char* text, float scale,
                              uint32_t colour, float lineSpacing, uint32_t spriteCount,
                              const SpriteInfo* sprites) override;
  void RenderTextInRectScaledReveal(const TextRect& rect, float z, uint32_t flags, const char* text, float progress,
                                    uint32_t fadeLength, float scale, uint32_t colour, float lineSpacing,
                                    uint32_t spriteCount, const SpriteInfo* sprites) override;
  float GetTextHeightInRect(const TextRect& rect, float z, uint32_t flags, const char* text, float lineSpacing,
                            uint32_t spriteCount, const SpriteInfo* sprites) override;
  float GetTextHeightInRectScaled(const TextRect& rect, float z, uint32_t flags, const char* text, float scale,
                                  float lineSpacing, uint32_t spriteCount, const SpriteInfo* sprites) override;
  Point2D<float> GetTextEndInRect(const TextRect& rect, const char* text, float lineSpacing, uint32_t spriteCount,
                                  const SpriteInfo* sprites) override;
  Point2D<float> GetTextEndInRectScaled(const TextRect& rect, const char* text, float scale, float lineSpacing,
                                        uint32_t spriteCount, const SpriteInfo* sprites) override;
  void RenderCircularText(float x, float y, float z, float radius, const char* text, uint32_t colour,
                          float letterSpacing) override;
  void GetCircularTextRect(TextRect& out, float x, float y, float radius, const char* text,
                           float letterSpacing) override;
  void RenderCurvedTextScale(float x, float y, float z, float radius, const char* text, float scale, uint32_t colour,
                             float letterSpacing, float bend) override;
  void GetCircularTextRectScaled(TextRect& out, float x, float y, float radius, const char* text, float scale,
                                 float letterSpacing) override;
  std::vector<Point2D<float>> GetSpritePositions(float x, float y, const char* text, uint32_t spriteCount,
                                                 const SpriteInfo* sprites, uint32_t spriteEntry,
                                                 uint32_t maxChars) override;
  std::vector<Point2D<float>> GetSpritePositionsScaled(float x, float y, const char* text, float scale,
                                                       uint32_t spriteCount, const SpriteInfo* sprites,
                                                       uint32_t spriteEntry, uint32_t maxChars) override;
  std::vector<Point2D<float>> GetCircularSpritePositions(float x, float y, float radius, const char* text,
                                                         float letterSpacing, uint32_t spriteCount,
                                                         const SpriteInfo* sprites, uint32_t spriteEntry) override;
  std::vector<Point2D<float>> GetCircularSpritePositionsScaled(float x, float y, float radius, const char* text,
                                                               float scale, float letterSpacing,
                                                               uint32_t spriteCount, const SpriteInfo* sprites,
                                                               uint32_t spriteEntry) override;
  int CountCharsBeyondWidth(float width, const char* text, float scale, float letterSpacing, uint32_t spriteCount,
                            const SpriteInfo* sprites) override;

  // One line of a text laid out at a width.
  struct LineBreak {
    const char* next = nullptr;  // where the next line starts
    float width = 0;             // the line's width, trailing blanks excluded when it was cut
    int32_t blanks = 0;          // blanks inside the line
    bool endedByBreak = false;   // ended by a line feed, \n or \m
    float lineFactor = 1;        // 1, or the \m escape's value
  };
  LineBreak BreakLine(const char* start, const char* end, float width, bool wrap, uint32_t spriteCount,
                      const SpriteInfo* sprites, float scale = 1.0f);
  // Glyphs, blanks, escaped backslashes and sprite escapes (valid or not) of a text.
  uint32_t CountVisibleChars(const char* text);

  // The glyph texture while it exists: one that its manager destroyed at shutdown reads as none.
  Texture* GetGlyphTexture() const { return glyphTextureAlive_.IsAlive() ? glyphTexture_ : nullptr; }

 protected:
  // The glyph of a code point, or null for a blank. `forDrawing` is set right before the glyph is
  // drawn, so that a provider may make its image only then.
  virtual const GlyphInfo* LookupGlyph(uint32_t codePoint, bool forDrawing) = 0;

  // Points the font at its glyph images; the concrete font holds the texture's reference.
  void SetGlyphTexturePointer(Texture* texture);

 private:
  Texture* glyphTexture_ = nullptr;
  WeakRef glyphTextureAlive_;

  struct Table {
    uint32_t count;
    const SpriteInfo* entries;
  };
  struct Reveal {
    bool on = false;
    float front = 0;
    float fade = 0;
    uint32_t index = 0;
    float Next();
  };

  static const SpriteInfo* ValidSprite(uint32_t id, const Table& table);
  static float SpriteRoom(const SpriteInfo& entry);
  // `grid` is the target's pixel grid, read once per text (CurrentPixelMapping2D).
  void DrawGlyph(const GlyphInfo& glyph, float penX, float penY, float z, uint32_t colour, float scale, bool scaled,
                 const DX8::PixelMapping2D& grid);
  static void DrawInlineSprite(const SpriteInfo& entry, float penX, float penY, float z, uint32_t currentColour,
                               float revealFactor, bool rounded);
  void PointText(float x, float y, float z, const char* text, float scale, bool scaled, uint32_t colour,
                 uint32_t maxChars, const Table& table);
  void PointRect(TextRect& out, float x, float y, const char* text, float scale, uint32_t maxChars,
                 const Table& table);
  std::vector<Point2D<float>> PointSprites(float x, float y, const char* text, float scale, const Table& table,
                                           uint32_t entry, uint32_t maxChars);
  void DrawInRect(const TextRect& rect, float z, uint32_t flags, const char* text, float scale, bool scaled,
                  uint32_t colour, float lineSpacing, const Table& table, bool reveal, float progress,
                  uint32_t fadeLength);
  float HeightInRect(const TextRect& rect, uint32_t flags, const char* text, float scale, float lineSpacing,
                     const Table& table);
  Point2D<float> EndInRect(const TextRect& rect, const char* text, float scale, float lineSpacing,
                           const Table& table);

  // Circular layout: the first pass fits the text on the circle.
  struct Fit {
    int32_t count = 0;
    float arc = 0;
  };
  Fit FitOnCircle(const char* text, const char* end, float radius, float scale, float spacing, const Table* table);
  enum class CircleOp { Draw, Curve, Rect, Sprites };
  struct CircleJob;
  void LayOnCircle(CircleJob& job);
};

// Binds a glyph provider to the shared text operations. The provider offers
// FindGlyph(code point, for drawing) -> pointer to a GlyphInfo (or a type derived from it), or null.
template <class GlyphProvider>
class GlyphRendererFontHelper : public GlyphRendererFontHelperBase {
 public:
  explicit GlyphRendererFontHelper(std::string name) : GlyphRendererFontHelperBase(std::move(name)) {}
  GlyphProvider& GetGlyphProvider() { return provider_; }
  const GlyphProvider& GetGlyphProvider() const { return provider_; }

 protected:
  const GlyphInfo* LookupGlyph(uint32_t codePoint, bool forDrawing) override {
    return provider_.FindGlyph(codePoint, forDrawing);
  }
  GlyphProvider provider_;
};

}  // namespace Vyr
