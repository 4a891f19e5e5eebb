/*
 * Builds a tooltip of up to three texts through the shared tooltip system, and shows nothing when
 * the system or the tooltip is not available.
 */
#include "game/battle_gui/battle/battle_tooltip.h"

#include "engine/gui/tooltip_system.h"
#include "game/screens/gui_frame.h"

namespace DskBattleTooltip {

namespace {
constexpr int kDefault = Vyr::ToolTipContainer::kDefaultMargin;
constexpr int kTitleFont = 8, kBodyFont = 0, kWrapCentred = 22;
constexpr uint32_t kGold = 0xFFFCDA92u, kWhite = 0xFFFFFFFFu;
constexpr float kScale = 1.2f;
constexpr uint8_t kPriority = 128;
}  // namespace

void ShowTitled(const std::string& title, const std::string& body, const std::string& footer, uint8_t placement,
                int x, int y) {
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  if (!system) return;
  const int width = DskGUIHelpers::IsLargeTextInterface() ? 400 : 300;
  Vyr::ToolTip* tooltip = system->BeginTooltip(x, y, width, 0, nullptr, 0, placement, kPriority);
  if (!tooltip) return;
  // Fixes wrapping, margins and scale for all texts; only font and colour differ between them.
  auto line = [tooltip](const std::string& text, int font, uint32_t colour) {
    tooltip->AddText(text, font, kWrapCentred, colour, nullptr, kDefault, kDefault, kDefault, kDefault, kScale);
  };
  if (!title.empty()) line(title, kTitleFont, kGold);
  if (!body.empty()) {
    // This gap separates body from title, so a body without a title starts at the top. The
    // footer's larger gap is added whenever there is a footer.
    if (!title.empty()) tooltip->AddEmpty(5);
    line(body, kBodyFont, kWhite);
  }
  if (!footer.empty()) {
    tooltip->AddEmpty(10);
    line(footer, kBodyFont, kWhite);
  }
}

}  // namespace DskBattleTooltip
