#pragma once
// A spider web laid over a card: sprite parts from a small widget file that pop in with an elastic
// scale and fade in when the web comes, and grow and fade out when it goes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskCardWebWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCardWebWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // Variant 1 is the web of the cards drawn without the attack, influence and skill frames.
  static constexpr const char* kWebFile = "frames\\misc\\card_web1.vyr";
  static constexpr const char* kOtherWebFile = "frames\\misc\\card_web2.vyr";

  explicit DskCardWebWidget(std::string name = "unnamed");
  ~DskCardWebWidget() override;

  // Loads the web of that variant in place of what an earlier call loaded, and collects its parts
  // "part1", "part2", ... up to the first missing number. A file that does not load leaves the
  // widget empty.
  void Init(int32_t variant);
  // t from 0 to 1: the parts pop in with an elastic scale, fully opaque from a third of the way.
  void SetAppearProgress(float t);
  // t from 0 to 1: the parts grow to twice their size, gone from half way.
  void SetDisappearProgress(float t);

  float GetProgress() const { return progress_; }
  const std::vector<Vyr::StrongRef<Vyr::GUISpriteWidget>>& GetParts() const { return parts_; }
  Vyr::GUIWidget* GetContent() const { return content_.Get(); }

 private:
  void ShowParts(float scale, uint8_t alpha);
  void DropContent();

  std::vector<Vyr::StrongRef<Vyr::GUISpriteWidget>> parts_;
  Vyr::StrongRef<Vyr::GUIWidget> content_;
  float progress_ = 1.0f;
};
