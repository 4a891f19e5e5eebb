/*
 * Declares the interface through which callers measure and draw text without knowing the concrete
 * font. The operations have do-nothing defaults instead of being pure virtual, so FontAlias, which
 * overrides none of them, can still be created and loaded. The metrics and the colour escape
 * switch live in the base class as plain per-font state. FontManager hands the same font object to
 * everyone who asks for its name, so a change to that state is seen by all its users.
 */
#pragma once
// The text interface every font offers: text rectangles, layout flags and the font base class.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"

namespace Vyr {

// A forward declaration is enough, because the sprite table is passed only as a pointer with a
// separate count.
struct SpriteInfo;

// A layout rectangle: left, top, right, bottom.
struct TextRect {
  // The zero initialisers matter to the measuring calls: a default GetTextRect leaves its output
  // alone, so a freshly declared rectangle then reads as empty and not as garbage.
  float left = 0, top = 0, right = 0, bottom = 0;
};

// Layout flags of the rectangle operations.
enum TextFlags : uint32_t {
  // Each flag is a separate bit, so they combine with OR: TEXT_CENTER | TEXT_BOTTOM is 0x2 | 0x8 =
  // 0xA. The value 0x80 is not assigned, and TEXT_JUSTIFY_ALL needs a ninth bit, so a set of flags
  // does not fit in a byte.
  TEXT_RIGHT = 0x1,
  TEXT_CENTER = 0x2,
  TEXT_VCENTER = 0x4,
  TEXT_BOTTOM = 0x8,
  TEXT_WRAP = 0x10,
  TEXT_JUSTIFY = 0x20,
  TEXT_CLIP = 0x40,
  TEXT_JUSTIFY_ALL = 0x100,
};

// A named font: four metrics and the text operations. This class draws nothing; the glyph
// fonts implement the operations. Texts are zero-terminated UTF-8 with backslash markup; a
// maxChars of 0 means no limit; spriteCount and sprites are the inline-sprite table.
class Font : public Object {
  VYR_DECLARE_CLASS(Font)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit Font(std::string name);

  // Covers the four metrics only. A subclass with more data must write it itself, and one that
  // does not call this version, such as FontAlias, stores no metrics.
  bool Serialize(ObjectSerializator* serializator) override;

  // A subclass should mark its version with override: if its parameters differ by even one type,
  // it would otherwise hide this function, and calls through a Font pointer would silently draw
  // nothing.
  virtual void RenderText(float x, float y, float z, const char* text, uint32_t colour, uint32_t maxChars,
                          uint32_t spriteCount, const SpriteInfo* sprites) {}
  // The result goes through the out parameter. This default does not write it, so the caller's
  // previous values remain.
  virtual void GetTextRect(TextRect& out, float x, float y, const char* text, uint32_t maxChars,
                           uint32_t spriteCount, const SpriteInfo* sprites) {}
  virtual void RenderTextScaled(float x, float y, float z, const char* text, float scale, uint32_t colour,
                                uint32_t maxChars, uint32_t spriteCount, const SpriteInfo* sprites) {}
  virtual void GetTextRectScaled(TextRect& out, float x, float y, const char* text, float scale, uint32_t maxChars,
                                 uint32_t spriteCount, const SpriteInfo* sprites) {}
  virtual void RenderTextInRect(const TextRect& rect, float z, uint32_t flags, const char* text, uint32_t colour,
                                float lineSpacing, uint32_t spriteCount, const SpriteInfo* sprites) {}
  virtual void RenderTextInRectReveal(const TextRect& rect, float z, uint32_t flags, const char* text, float progress,
                                      uint32_t fadeLength, uint32_t colour, float lineSpacing, uint32_t spriteCount,
                                      const SpriteInfo* sprites) {}
  virtual void RenderTextInRectScaled(const TextRect& rect, float z, uint32_t flags, const char* text, float scale,
                                      uint32_t colour, float lineSpacing, uint32_t spriteCount,
                                      const SpriteInfo* sprites) {}
  virtual void RenderTextInRectScaledReveal(const TextRect& rect, float z, uint32_t flags, const char* text,
                                            float progress, uint32_t fadeLength, float scale, uint32_t colour,
                                            float lineSpacing, uint32_t spriteCount, const SpriteInfo* sprites) {}
  // Returns the height and leaves the rectangle unchanged, since it is taken by const reference. A
  // font without an override reports 0, which a caller cannot tell from a text that has no height.
  virtual float GetTextHeightInRect(const TextRect& rect, float z, uint32_t flags, const char* text,
                                    float lineSpacing, uint32_t spriteCount, const SpriteInfo* sprites) {
    return 0;
  }
  virtual float GetTextHeightInRectScaled(const TextRect& rect, float z, uint32_t flags, const char* text,
                                          float scale, float lineSpacing, uint32_t spriteCount,
                                          const SpriteInfo* sprites) {
    return 0;
  }
  virtual Point2D<float> GetTextEndInRect(const TextRect& rect, const char* text, float lineSpacing,
                                          uint32_t spriteCount, const SpriteInfo* sprites) {
    return {};
  }
  virtual Point2D<float> GetTextEndInRectScaled(const TextRect& rect, const char* text, float scale,
                                                float lineSpacing, uint32_t spriteCount, const SpriteInfo* sprites) {
    return {};
  }
  // The circular drawing calls take neither a sprite table nor a maxChars limit, unlike
  // RenderText; the table appears only in the circular sprite position queries below.
  virtual void RenderCircularText(float x, float y, float z, float radius, const char* text, uint32_t colour,
                                  float letterSpacing) {}
  virtual void GetCircularTextRect(TextRect& out, float x, float y, float radius, const char* text,
                                   float letterSpacing) {}
  virtual void RenderCurvedTextScale(float x, float y, float z, float radius, const char* text, float scale,
                                     uint32_t colour, float letterSpacing, float bend) {}
  virtual void GetCircularTextRectScaled(TextRect& out, float x, float y, float radius, const char* text, float scale,
                                         float letterSpacing) {}
  // The default is an empty vector, so callers must check the size before they take a first
  // position.
  virtual std::vector<Point2D<float>> GetSpritePositions(float x, float y, const char* text, uint32_t spriteCount,
                                                         const SpriteInfo* sprites, uint32_t spriteEntry,
                                                         uint32_t maxChars) {
    return {};
  }
  virtual std::vector<Point2D<float>> GetSpritePositionsScaled(float x, float y, const char* text, float scale,
                                                               uint32_t spriteCount, const SpriteInfo* sprites,
                                                               uint32_t spriteEntry, uint32_t maxChars) {
    return {};
  }
  virtual std::vector<Point2D<float>> GetCircularSpritePositions(float x, float y, float radius, const char* text,
                                                                 float letterSpacing, uint32_t spriteCount,
                                                                 const SpriteInfo* sprites, uint32_t spriteEntry) {
    return {};
  }
  virtual std::vector<Point2D<float>> GetCircularSpritePositionsScaled(float x, float y, float radius,
                                                                       const char* text, float scale,
                                                                       float letterSpacing, uint32_t spriteCount,
                                                                       const SpriteInfo* sprites,
                                                                       uint32_t spriteEntry) {
    return {};
  }
  // A default of 0 reads as a text that fits the width.
  virtual int CountCharsBeyondWidth(float width, const char* text, float scale, float letterSpacing,
                                    uint32_t spriteCount, const SpriteInfo* sprites) {
    return 0;
  }
  // The one virtual setter among the metrics, so a subclass can do further work when the height
  // changes. Loading through Font::Serialize writes the field without coming here.
  virtual void SetFontHeight(uint32_t height) { fontHeight_ = height; }

  // Lets a caller remember the current setting and put it back after a temporary change, which
  // matters because the font is shared.
  bool GetColorEscapesEnabled() const { return colorEscapesEnabled_; }
  // GUI drawers switch colour escapes off while they draw a text's shadow.
  void SetColorEscapesEnabled(bool enabled) { colorEscapesEnabled_ = enabled; }
  int32_t GetSpaceSize() const { return spaceSize_; }
  void SetSpaceSize(int32_t size) { spaceSize_ = size; }
  int32_t GetMaxBearingY() const { return maxBearingY_; }
  void SetMaxBearingY(int32_t value) { maxBearingY_ = value; }
  int32_t GetMaxBearingYDown() const { return maxBearingYDown_; }
  void SetMaxBearingYDown(int32_t value) { maxBearingYDown_ = value; }
  uint32_t GetFontHeight() const { return fontHeight_; }

 protected:
  // Not part of the serialized data: a newly constructed font starts with escapes enabled, and
  // loading does not touch the flag.
  bool colorEscapesEnabled_ = true;
  // Signed, like both bearings, so negative values survive saving and loading; only the height is
  // unsigned. All four stay 0 until a load or a setter fills them.
  int32_t spaceSize_ = 0;
  int32_t maxBearingY_ = 0;
  int32_t maxBearingYDown_ = 0;
  uint32_t fontHeight_ = 0;
};

namespace FontShared {

// Declared here so that other font classes can pass its address when they register, as FontAlias
// does.
Object* FontManagerAccessor();

}  // namespace FontShared

}  // namespace Vyr
