// The reward choice window's layouts and the card upgrade window's frames, written where the
// windows load them. Both are laid out on the 1920 x 1080 design screen the game scales to the
// window.
#include "tools/content_builder/dsk_reward_frames.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/vector_file.h"
#include "game/screens/battle_gui/cards/card_standard_renderers.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/run_screens/artifact_reward_widget.h"
#include "game/screens/run_screens/reward_layout.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

constexpr float kDesignWidth = 1920, kDesignHeight = 1080;
// Text flags: centred across (2) and down (4), wrapped (16).
constexpr uint32_t kCentred = 2 | 4, kCentredWrapped = 2 | 4 | 16;
// Light inks on the dark veil and on the offers' dark paper, under which the rarity colours read.
constexpr uint32_t kTitleInk = 0xFFF2E2B8u, kMessageInk = 0xFFCDBA92u, kPaperInk = 0xFFE8DCC0u;

constexpr SampleString kTexts[] = {
    {"rewards_spec_title_artifact", "Choose an Artifact"},
    {"rewards_back", "Skip"},
    {"adventure_location_snatch_confirm_msg", "Take one of the artifacts, or leave them all behind."},
    {"adventure_location_dont_take", "Leave Them"},
    {"artifact_type0", "Innate"},
    {"artifact_type1", "Common"},
    {"artifact_type2", "Rare"},
    {"artifact_type3", "Legendary"},
    {"artifact_type6", "Special"},
    {"cost_ttip", "Cost"},
    {"card_upgrade_title", "Choose an Upgrade"},
    {"almanac_upgrade_frame", "Upgrades"},
    {"almanac_close", "Close"},
};

GUIButton* Button(const char* name, const char* label, Point3D<float> at, Point2D<float> size) {
  auto* button = new GUIButton(name, at, 0, 1.0f, true, true, size);
  button->SetLabel(label);
  return button;
}

// ---- the upgrade window

struct UpgradeMetrics {
  float cardWidth, cardHeight, gap, margin, top, arrowRoom, bottom;
};

// The cards as the window scales them: 190 wide, 220 with the large interface.
UpgradeMetrics UpgradeMetricsFor(bool large) {
  UpgradeMetrics m{};
  m.cardWidth = large ? 220.0f : 190.0f;
  m.cardHeight = m.cardWidth * CardStandardRendererBase::kCardHeight / CardStandardRendererBase::kCardWidth;
  // A hovered card grows by 7 %: the gaps keep neighbours apart.
  m.gap = large ? 70.0f : 60.0f;
  m.margin = 70;
  // Below the frame's title and its rules, with room for the cost badge above the card.
  m.top = large ? 140.0f : 128.0f;
  m.arrowRoom = 70;
  m.bottom = 100;
  return m;
}

}  // namespace

void AddCardUpgradeArt(std::map<uint32_t, SpriteArt>& art) {
  // A warm halo a little larger than a card.
  art[kCardUpgradeHoverSprite] = {64, 88, -1, -1, [](Canvas& c) { c.Glow(32, 44, 32, 44, 0xFFFFD27Au); }};
  // A gold arrow pointing up, dark edged so it reads on the paper.
  art[kCardUpgradeArrowSprite] = {60, 72, -1, -1, [](Canvas& c) {
                                    const std::vector<std::pair<float, float>> outline = {
                                        {30, 1}, {59, 33}, {42, 33}, {42, 71}, {18, 71}, {18, 33}, {1, 33}};
                                    c.FillPolygon(outline, 0xFF3A2A1Au);
                                    const std::vector<std::pair<float, float>> inner = {
                                        {30, 7}, {52, 30}, {38, 30}, {38, 67}, {22, 67}, {22, 30}, {8, 30}};
                                    c.FillPolygon(inner, 0xFFE8B84Au);
                                  }};
}

bool BuildRewardBackground(std::vector<uint8_t>& out) {
  // A dark veil over the screen behind the offers; the window gives it its own size.
  StrongRef<DskPaperWidget> veil(new DskPaperWidget("rewards_background"));
  veil->SetSize({kDesignWidth, kDesignHeight});
  veil->style = 3;
  veil->innerColour = Color(0xD8181410u);
  veil->borderColour = Color(0x00000000u);
  return TreeBytes(veil.Get(), out);
}

bool BuildRewardCommon(bool large, std::vector<uint8_t>& out) {
  const float s = large ? 1.2f : 1.0f;
  StrongRef<GUIWidget> common(new GUIWidget("rewards_common", {0, 0, 0}));
  common->SetSize({kDesignWidth, kDesignHeight});
  const float textWidth = 1200;
  const float left = (kDesignWidth - textWidth) / 2;
  common->InsertObject(
      ScaledLabel("title", "", {left, 90, 0}, kTitleInk, kCentred, {textWidth, 80 * s}, 2.2f * s));
  common->InsertObject(
      ScaledLabel("message", "", {left, 100 + 80 * s, 0}, kMessageInk, kCentredWrapped, {textWidth, 70 * s}, 1.4f * s));
  const Point2D<float> back{320 * s, 56 * s};
  common->InsertObject(Button("back_btn", "rewards_back", {(kDesignWidth - back.x) / 2, 880, 0}, back));
  GameFonts(common.Get());
  return TreeBytes(common.Get(), out);
}

bool BuildRewardArtifact(std::vector<uint8_t>& out) {
  constexpr float w = 320, h = 460, pad = 26;
  StrongRef<DskPaperWidget> card(new DskPaperWidget("artifact"));
  card->SetSize({w, h});
  card->innerColour = Color(0xFF3A342Cu);
  // The window sets the picture: the name keeps the atlas the sample artifacts draw from.
  auto* icon = NamedTextureSprite("icon", 1, {w / 2, 100, 0});
  icon->SetSize({3, 3});
  card->InsertObject(icon, DskPaperWidget::BELOW_TREATMENT);
  card->InsertObject(ScaledLabel("rarity_label", "", {pad, 180, 0}, kPaperInk, kCentred, {w - 2 * pad, 30}, 1.15f),
                     DskPaperWidget::ABOVE_TREATMENT);
  card->InsertObject(ScaledLabel("name_label", "", {pad, 214, 0}, kTitleInk, kCentredWrapped, {w - 2 * pad, 60}, 1.5f),
                     DskPaperWidget::ABOVE_TREATMENT);
  constexpr float top = 282;
  card->InsertObject(
      ScaledLabel("description", "", {pad, top, 0}, kPaperInk, kCentredWrapped, {w - 2 * pad, h - top - pad - 6},
                  1.15f),
      DskPaperWidget::ABOVE_TREATMENT);
  GameFonts(card.Get());
  return TreeBytes(card.Get(), out);
}

bool BuildCardUpgradeFrame(size_t slots, bool large, std::vector<uint8_t>& out) {
  slots = std::clamp<size_t>(slots, 1, DskCardUpgradeFrame::kMaxSlots);
  const UpgradeMetrics m = UpgradeMetricsFor(large);
  const float n = static_cast<float>(slots);
  const float row = n * m.cardWidth + (n - 1) * m.gap;
  const float width = std::max(row + 2 * m.margin, large ? 640.0f : 560.0f);
  const float baseY = m.top + m.cardHeight / 2;
  const float slotY = m.top + m.cardHeight + m.arrowRoom + m.cardHeight / 2;
  const float height = slotY + m.cardHeight / 2 + 30 + m.bottom;

  StrongRef<GUIFrame> frame(new GUIFrame("card_upgrade_wnd", {0, 0, 0}, true, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("card_upgrade_title");
  // The anchors are the cards' centres.
  auto* base = new GUIWidget("UpgradedAnchor", {width / 2, baseY, 0});
  frame->InsertObject(base, GUIWidget::WIDGETS);
  // The halo reaches well past the card: its glow fades from the centre.
  const float hoverScaleX = (m.cardWidth + 130) / 64, hoverScaleY = (m.cardHeight + 150) / 88;
  for (size_t i = 0; i < slots; ++i) {
    const float x = (width - row) / 2 + m.cardWidth / 2 + static_cast<float>(i) * (m.cardWidth + m.gap);
    auto* slot = new GUIWidget("Upgrade" + std::to_string(i), {x, slotY, 0});
    slot->InsertObject(new GUIWidget("Anchor", {0, 0, 0}));
    // Shown while the card is hovered; the window fades it in.
    auto* hover = NamedTextureSprite("Hover", kCardUpgradeHoverSprite, {0, 0, 0}, 0x00FFFFFFu);
    hover->SetSize({hoverScaleX, hoverScaleY});
    slot->InsertObject(hover);
    // Between the candidate and the base card; the window grows it in.
    auto* arrow = NamedTextureSprite("Arrow", kCardUpgradeArrowSprite, {0, -(m.cardHeight + m.arrowRoom) / 2, 0});
    arrow->SetSize({0, 0});
    slot->InsertObject(arrow);
    frame->InsertObject(slot, GUIWidget::WIDGETS);
  }
  const Point2D<float> cancel{large ? 300.0f : 260.0f, large ? 60.0f : 52.0f};
  auto* bottom = new GUIWidget("Bottom", {0, height - m.bottom + 10, 0});
  bottom->SetSize({width, m.bottom - 10});
  bottom->InsertObject(Button("Cancel", "retire_cancel_label", {(width - cancel.x) / 2, 0, 0}, cancel));
  frame->InsertObject(bottom, GUIWidget::WIDGETS);
  GameFonts(frame.Get());
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

std::string DskRewardFrameTexts() {
  return SampleTextLines("# The reward choice window and the card upgrade window.\n", kTexts);
}

bool BuildDskRewardFrames(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  auto write = [&](const std::string& name, bool built, const std::vector<uint8_t>& bytes) {
    return WriteBuiltFile(folder, name, built, bytes, error);
  };
  std::vector<uint8_t> bytes;
  if (!write(DskRewardLayout::kBackgroundFile, BuildRewardBackground(bytes), bytes)) return false;
  if (!write(DskRewardLayout::kCommonFile, BuildRewardCommon(false, bytes), bytes)) return false;
  if (!write(BigVariantName(DskRewardLayout::kCommonFile, ".vyr"), BuildRewardCommon(true, bytes), bytes))
    return false;
  if (!write(DskArtifactRewardWidget::kLayoutFile, BuildRewardArtifact(bytes), bytes)) return false;
  for (size_t slots = 1; slots <= DskCardUpgradeFrame::kMaxSlots; ++slots) {
    const std::string name = DskCardUpgradeFrame::LayoutFor(slots);
    if (!write(name, BuildCardUpgradeFrame(slots, false, bytes), bytes)) return false;
    const std::string big = BigVariantName(name, GUIFrame::kFileExtension);
    if (!write(big, BuildCardUpgradeFrame(slots, true, bytes), bytes)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
