/*
 * Decides whether a widget's label fits with a given font and, where it does not, searches for a
 * smaller size of the same family. EmwAutoFontCache::GetFont compares the widget and font with
 * remembered values through HasChanged, and a difference starts EmwFindFittingFont. That search
 * splits the font's name once, then composes names with a falling size, asks the font manager for
 * each and measures the label again. The cache holds the chosen font by one reference until
 * another choice or its own end replaces it.
 */
#include "dungeon/gui/widgets/auto_font.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "dungeon/gui/widgets/gui_frame_param.h"
#include "engine/core/property.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace {
// Room a button keeps beside its caption, and a frame beside its title when corner ornaments frame it.
constexpr float kButtonCaptionMargin = 40.0f;
constexpr float kCornerDecorationMargin = 108.0f;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removes the first occurrence of `word`; false when there is none.
bool RemoveFirst(std::string& text, const char* word) {
  size_t at = text.find(word);
  if (at == std::string::npos) return false;
  text.erase(at, std::char_traits<char>::length(word));
  return true;
}

// The label as shown and the widget's inline-image table, for measuring.
struct ShownText {
  // Label and image table are fetched anew for each measurement. A widget without a table leaves
  // the count at 0 and the pointer null.
  explicit ShownText(Vyr::GUIWidget* widget) : text(widget->GetDisplayLabel()) {
    if (Vyr::SpriteInfoArray* icons = widget->GetTextIcons()) {
      iconCount = icons->GetCount();
      icons_ = icons->GetElements();
    }
  }
  std::string text;
  uint32_t iconCount = 0;
  const Vyr::SpriteInfo* icons_ = nullptr;
};

bool FitsWidth(Vyr::GUIWidget* widget, Vyr::Font* font, float width) {
  ShownText shown(widget);
  return font->CountCharsBeyondWidth(width, shown.text.c_str(), 1.0f, 0, shown.iconCount, shown.icons_) <= 0;
}

// The manager's answer for a font that cannot be found.
Vyr::Font* FallbackFont() { return Vyr::FontManager::Get()->GetFont(Vyr::FontManager::kDebugFontName, false); }
}  // namespace

// "fontinsc15ptbold.vyr_fnt" becomes base "fontin", size 15 and suffix "pt.vyr_fnt". A name
// without digits, or ending in them, returns early with base and suffix empty and size 0.
EmwFontSizeName::EmwFontSizeName(const std::string& name) {
  const size_t d = name.find_first_of("0123456789");
  if (d == std::string::npos) return;
  size_t e = d;
  while (e < name.size() && IsDigit(name[e])) ++e;
  if (e >= name.size()) return;
  base = name.substr(0, d);
  const size_t sc = base.find("fontinsc");
  // Steps over the six letters of "fontin" and cuts the two of "sc".
  if (sc != std::string::npos) base.erase(sc + 6, 2);
  int64_t value = 0;
  // The sum is 64 bits wide and the loop stops once it passes the 32-bit maximum, so a long row of
  // digits cannot overflow it; size then stays 0.
  for (size_t i = d; i < e && value <= std::numeric_limits<int32_t>::max(); ++i) value = value * 10 + (name[i] - '0');
  if (value <= std::numeric_limits<int32_t>::max()) size = static_cast<int32_t>(value);
  suffix = name.substr(e);
  // One word at most is removed: "ptbolditalic" becomes "ptitalic".
  if (!RemoveFirst(suffix, "bold")) RemoveFirst(suffix, "italic");
}

EmwFontSizeKey::EmwFontSizeKey(std::string base_, std::string suffix_, int32_t size_)
    : base(std::move(base_)), suffix(std::move(suffix_)) {
  SetSize(size_);
}

void EmwFontSizeKey::SetSize(int32_t newSize) {
  // Every negative size becomes -1, so counting down past 0 gives one clear end value.
  size = newSize < 0 ? -1 : newSize;
  if (size < 0) {
    name.clear();
    return;
  }
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", size);
  name = base + digits + suffix;
}

bool EmwTextFitsTextWidget(Vyr::GUITextWidget* widget, Vyr::Font* font) {
  ShownText shown(widget);
  const Vyr::GUIRect r = widget->GetRect({});
  const Vyr::TextRect rect{r.left, r.top, r.right, r.bottom};
  const uint32_t flags = widget->GetTextFlags();
  const float height = font->GetTextHeightInRect(rect, 0, flags, shown.text.c_str(), widget->GetLineSpacing(),
                                                 shown.iconCount, shown.icons_);
  // Height is tested for wrapped and unwrapped text alike; the width matters only for text that
  // may not break into further lines.
  if (height > r.bottom - r.top) return false;
  if (flags & Vyr::TEXT_WRAP) return true;
  return font->CountCharsBeyondWidth(r.right - r.left, shown.text.c_str(), 1.0f, 0, shown.iconCount,
                                     shown.icons_) <= 0;
}

bool EmwTextFitsWidget(Vyr::GUIWidget* widget, Vyr::Font* font) {
  if (!widget) return true;
  if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(widget)) return EmwTextFitsTextWidget(text, font);
  // A button 200 wide leaves 160 for its caption.
  if (Vyr::Cast<Vyr::GUIButton>(widget)) return FitsWidth(widget, font, widget->GetSize().x - kButtonCaptionMargin);
  if (Vyr::Cast<Vyr::GUIFrame>(widget)) {
    const Vyr::GUIRect r = widget->GetRect({});
    float width = r.right - r.left;
    EmwGUIFrameParam* param = EmwGUIFrameParam::Of(widget);
    // A decorated frame 300 wide leaves 192 for its title.
    if (param && param->cornerDecoration) width -= kCornerDecorationMargin;
    return FitsWidth(widget, font, width);
  }
  return true;
}

Vyr::Font* EmwFindFittingFont(Vyr::GUIWidget* widget, Vyr::Font* font, uint8_t skipMissingSizes) {
  if (!font || EmwTextFitsWidget(widget, font)) return font;
  const EmwFontSizeName parts(font->GetName());
  Vyr::Font* best = font;
  // The manager may answer a missing size with this font, so a candidate equal to it counts as
  // missing.
  Vyr::Font* fallback = FallbackFont();
  // Size 100 tries 99 down to 36, size 15 tries 14 down to 0. Size 0 starts at -1, so the loop
  // never runs and the original font is returned.
  const int32_t lowest = std::max(parts.size - kEmwMaxFontSizeSteps, 0);
  EmwFontSizeKey current(parts.base, parts.suffix, parts.size - 1);
  while (current.size >= lowest) {
    Vyr::Font* candidate = Vyr::FontManager::Get()->GetFont(current.name, false);
    if (candidate && candidate != fallback) {
      // Kept even when the text still does not fit, so the smallest size found is the answer if
      // none fits.
      best = candidate;
      if (EmwTextFitsWidget(widget, best)) return best;
    } else if (!skipMissingSizes) {
      return best;
    }
    current.SetSize(current.size - 1);
  }
  return best;
}

void EmwAutoFontCache::SetChosen(Vyr::Font* font) {
  // The new reference is taken before the old one is dropped, so choosing the same font again
  // cannot free it in between.
  if (font) font->AddRef();
  if (chosen_) chosen_->Release();
  chosen_ = font;
}

// A true answer also stores the new values, so a second call with the same state returns false.
// Calling this directly therefore uses up the change that GetFont would have acted on.
bool EmwAutoFontCache::HasChanged(Vyr::GUIWidget* widget, Vyr::Font* font) {
  if (!widget || !font) return false;
  const std::string& label = widget->GetLabel();
  const auto length = static_cast<uint32_t>(label.size());
  const Vyr::Point2D<float> size = widget->GetSize();
  // Sizes are compared as whole numbers: going from 100.2 to 100.9 starts no new search.
  const auto width = static_cast<int32_t>(size.x), height = static_cast<int32_t>(size.y);
  auto* text = Vyr::Cast<Vyr::GUITextWidget>(widget);
  bool changed = length != textLength_ || widget->GetUseTable() != useTable_ || width != width_ ||
                 height != height_ || font->GetName() != fontName_;
  uint32_t hash = textHash_;
  // The label is hashed only when the cheaper comparisons found no difference; it catches a new
  // text of the same length.
  if (!changed) {
    hash = Vyr::MurmurHash3(label.data(), label.size());
    changed = hash != textHash_;
  }
  if (!changed && text) changed = text->GetTextFlags() != textFlags_ || text->GetLineSpacing() != lineSpacing_;
  if (!changed) return false;
  textLength_ = length;
  useTable_ = widget->GetUseTable();
  width_ = width;
  height_ = height;
  fontName_ = font->GetName();
  textHash_ = Vyr::MurmurHash3(label.data(), label.size());
  if (text) {
    textFlags_ = text->GetTextFlags();
    lineSpacing_ = text->GetLineSpacing();
  }
  return true;
}

Vyr::Font* EmwAutoFontCache::GetFont(Vyr::GUIWidget* widget, Vyr::Font* font) {
  // With a null widget or font nothing is searched and the earlier choice is returned, which is
  // null before the first search.
  if (HasChanged(widget, font)) SetChosen(EmwFindFittingFont(widget, font, skipMissingSizes));
  return chosen_;
}
