#pragma once
// Automatic font size: a text that does not fit its widget is drawn with a smaller font of the same
// family, found by composing the family's file name around a smaller point size
// ("fonts\\fontin15ptbold.vyr_fnt" -> "fonts\\fontin14pt.vyr_fnt"). The choice is cached per widget
// and searched again only when the widget's text, size or font changed.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Font;
class GUITextWidget;
}  // namespace Vyr

// A font name taken apart into base, point size and suffix; the small capitals ("fontinsc") and the
// first style word ("bold", else "italic") are dropped, so smaller candidates are plain.
struct EmwFontSizeName {
  explicit EmwFontSizeName(const std::string& name);
  std::string base;
  std::string suffix;
  int32_t size = 0;  // 0 without digits, without anything after them, or on overflow
};

// One candidate name; size -1 marks the end of the candidates and has an empty name.
struct EmwFontSizeKey {
  EmwFontSizeKey(std::string base, std::string suffix, int32_t size);
  void SetSize(int32_t size);
  std::string base;
  std::string suffix;
  int32_t size = -1;
  std::string name;
};

// What the last choice was made for, and the font it chose.
class EmwAutoFontCache {
 public:
  EmwAutoFontCache() = default;
  EmwAutoFontCache(const EmwAutoFontCache&) = delete;
  EmwAutoFontCache& operator=(const EmwAutoFontCache&) = delete;
  ~EmwAutoFontCache() { SetChosen(nullptr); }

  // The chosen font, searched again first when the widget or font changed since the last call.
  Vyr::Font* GetFont(Vyr::GUIWidget* widget, Vyr::Font* font);
  // Whether anything remembered differs; when so, remembers the current values. False for a null
  // widget or font.
  bool HasChanged(Vyr::GUIWidget* widget, Vyr::Font* font);
  Vyr::Font* GetChosen() const { return chosen_; }

  uint8_t skipMissingSizes = 0;  // frames go on past sizes that do not exist; text widgets stop

 private:
  void SetChosen(Vyr::Font* font);

  std::string fontName_;
  uint32_t textHash_ = 0;
  uint32_t textLength_ = 0;
  int32_t width_ = 0, height_ = 0;
  bool useTable_ = false;
  uint32_t textFlags_ = 0;
  float lineSpacing_ = 1.0f;
  Vyr::Font* chosen_ = nullptr;  // one reference held
};

// Candidates tried below a font's own size. Point sizes of real fonts are small; a name with a huge
// number would otherwise ask the font manager for every size down to 0.
constexpr int32_t kEmwMaxFontSizeSteps = 64;

// The font to draw the widget's text with: `font` when the text fits, else the largest smaller
// size that fits, else the smallest existing size tried. A missing size ends the search unless
// `skipMissingSizes` is set.
Vyr::Font* EmwFindFittingFont(Vyr::GUIWidget* widget, Vyr::Font* font, uint8_t skipMissingSizes);
// Whether the widget's text fits it with the font (text widgets, buttons and frame titles; every
// other widget fits).
bool EmwTextFitsWidget(Vyr::GUIWidget* widget, Vyr::Font* font);
bool EmwTextFitsTextWidget(Vyr::GUITextWidget* widget, Vyr::Font* font);
