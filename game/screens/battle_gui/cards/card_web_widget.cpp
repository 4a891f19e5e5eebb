/*
 * Loads a web from a widget file, keeps references to its numbered sprite parts and drives their
 * size and opacity from one progress value. Init replaces the content, and the Appear and
 * Disappear properties then call the two setters, which both end in ShowParts.
 */
#include "game/screens/battle_gui/cards/card_web_widget.h"

#include <algorithm>

#include "engine/anim/easing.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

void DskCardWebWidget::RegisterProperties(Vyr::CppClass* cls) {
  using W = DskCardWebWidget;
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Appear", 0, [](W& w) { return w.GetProgress(); }, [](W& w, const float& v) { w.SetAppearProgress(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Disappear", 0, [](W& w) { return w.GetProgress(); }, [](W& w, const float& v) { w.SetDisappearProgress(v); }));
}

namespace {

// Clamped before the cast, since a float outside the byte's range has no defined conversion. The
// fraction is cut off, so 0.5 gives 127.
uint8_t Alpha(float opacity) { return static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f); }

}  // namespace

VYR_CLASS(DskCardWebWidget, Vyr::GUIWidget)

DskCardWebWidget::DskCardWebWidget(std::string name) : Vyr::GUIWidget(std::move(name), {0, 0, 0}) { Init(0); }

DskCardWebWidget::~DskCardWebWidget() = default;

void DskCardWebWidget::DropContent() {
  parts_.clear();
  // The content must leave the widget list before the reference is reset, because its pointer is
  // needed to find it.
  if (content_) RemoveObject(content_.Get(), WIDGETS);
  content_.Reset();
}

void DskCardWebWidget::Init(int32_t variant) {
  // The widget is made with the first variant and then asked for the card's: the earlier web goes,
  // or a card would show both.
  DropContent();
  Vyr::StrongRef<Vyr::GUIWidget> loaded(DskGUIHelpers::OpenWidgetFile(variant == 1 ? kOtherWebFile : kWebFile));
  if (!loaded) {
    return Vyr::Fail<void>("DskCardWebWidget::Init -> Failed to load content");
  }
  loaded->Release();  // the loader's reference; `loaded` holds one of its own
  content_ = loaded;
  InsertObject(loaded.Get(), WIDGETS);
  for (int n = 1;; ++n) {
    const std::string name = "part" + std::to_string(n);
    auto* part = Vyr::Cast<Vyr::GUISpriteWidget>(
        loaded->FindObject(name.c_str(), Vyr::GUISpriteWidget::StaticClass(), WIDGETS));
    if (!part) break;
    parts_.emplace_back(part);
  }
}

void DskCardWebWidget::ShowParts(float scale, uint8_t alpha) {
  const Vyr::Color colour((uint32_t(alpha) << 24) | 0x00FFFFFFu);
  for (const auto& part : parts_) {
    part->SetSize({scale, scale});
    part->SetColor(colour);
  }
}

void DskCardWebWidget::SetAppearProgress(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  progress_ = t;
  ShowParts(Vyr::Ease(Vyr::EASE_ELASTIC, t), Alpha(std::min(3 * t, 1.0f)));
}

void DskCardWebWidget::SetDisappearProgress(float t) {
  const float c = std::clamp(1 - t, 0.0f, 1.0f);
  // Progress tells how much of the web is present, so disappearing at t = 0.25 stores 0.75.
  progress_ = c;
  const float u = 1 - c;
  // At t = 0.25 the scale is 1 + 0.5 - 0.0625 = 1.4375 and the opacity 0.5. Past half way the
  // opacity turns negative and Alpha clamps it to 0.
  ShowParts(1 + 2 * u - u * u, Alpha(2 * c - 1));
}
