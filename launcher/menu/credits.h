#pragma once
// The launcher's scrolling credits over the main menu. Every text comes from the string tables:
// sections and entries are numbered ids, read until the first missing one, so the credits grow
// with the language files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"

namespace Vyr {
class Font;
class GUIScrollbar;
}  // namespace Vyr

class OrvCredits : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvCredits)
 public:
  static constexpr const char* kGameName = "dsk";
  static constexpr float kRevealMax = 3.0f;
  static constexpr float kAutoScrollSpeed = 50.0f;  // pixels per second
  static constexpr float kWheelStep = 200.0f;       // pixels per notch
  static constexpr float kStickSpeed = 5200.0f;     // pixels per second at full deflection
  static constexpr float kTouchMinSpeed = 25.0f;    // slower drags are a finger at rest
  static constexpr uint32_t kOwnNickColour = 0xFF00FF7Fu;
  static constexpr int kSupporterSection = 7;

  enum LineKind : int32_t { HEADER = 0, NAMES = 1, DESCRIPTIONS = 2 };
  struct Entry {
    std::vector<std::string> texts;  // one per column, already localized
    LineKind kind = HEADER;
    int32_t section = 0;
    float y = 0;
    float height = 0;
  };

  explicit OrvCredits(std::string name = "unnamed");
  ~OrvCredits() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  // A new supporters list builds the entries again (not while they are shown).
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Reads the sections again; kept while the credits are shown.
  void BuildEntries();
  void Show();
  void Hide() { shown_ = false; }
  bool IsShown() const { return shown_; }
  // Shown, or still fading out.
  bool IsVisible() const { return reveal_ > 0.0f; }
  float GetReveal() const { return reveal_; }
  float GetAutoPosition() const { return autoPosition_; }
  const std::vector<Entry>& GetEntries() const { return entries_; }
  Vyr::GUIScrollbar* GetScrollbar() const { return scrollbar_; }
  // The credits hold a request for the background's desaturating pass.
  bool HoldsPostProcess() const { return postProcessRequested_; }

  // Sections 5 to 7 list their names in three columns.
  static int ColumnsOf(int section) { return section >= 5 && section <= 7 ? 3 : 1; }

 private:
  Vyr::Font* FontOf(LineKind kind) const;
  float MeasureHeight(LineKind kind, const std::vector<std::string>& texts) const;
  float ScreenWidth() const;
  bool OutsideScrollbar(float x, float y) const;

  std::vector<Entry> entries_;
  Vyr::GUIScrollbar* scrollbar_ = nullptr;  // one reference, made on first show
  float reveal_ = 0.0f;
  float autoPosition_ = 0.0f;
  bool shown_ = false;
  bool postProcessRequested_ = false;
  // The large interface's own fonts (held), else null and the drawer's fonts serve.
  Vyr::Font* bigFonts_[3] = {nullptr, nullptr, nullptr};
};
