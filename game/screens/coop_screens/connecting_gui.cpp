/*
 * Draws a black screen with one centred tip. Font and tip are fixed in the constructor, while the
 * sprite table, screen size and icon enlargement are looked up afresh in each Render.
 */
#include "game/screens/coop_screens/connecting_gui.h"

#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/app/app_hooks.h"
#include "engine/core/class_registry.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/input_state.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/coop_screens/connecting_screen.h"
#include "launcher/app/app.h"

namespace {
// The drawer's font kinds: the normal one and the large interface's.
constexpr int kNormalFontKind = 0;
constexpr int kLargeFontKind = 2;

// A std::string cannot be built from a null pointer, so a null name becomes "unnamed".
Vyr::Object* MakeNamed(const char* name) { return new DskConnectingGUI(name ? name : "unnamed"); }

Vyr::RefObj* MakeDefault() { return new DskConnectingGUI(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskConnectingGUI, "DskConnectingGUI", &MakeNamed, &MakeDefault, nullptr, nullptr,
                    VYR_BASE(DskConnectingGUI, Vyr::AppObject))

DskConnectingGUI::DskConnectingGUI(std::string name) : Vyr::AppObject(std::move(name)), tip_(DskPickGameTip()) {
  // With no current drawer font_ stays empty, and Render then stops after the black fill.
  if (Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::GetCurrent())
    font_ = drawer->GetFont(DskGUIHelpers::IsLargeTextInterface() ? kLargeFontKind : kNormalFontKind);
}

DskConnectingGUI::~DskConnectingGUI() = default;

int DskConnectingGUI::Render(Vyr::VyrTime) {
  // Filled before the font check, so whatever lies behind stays covered even when no tip can be
  // drawn.
  Vyr::GetAppRenderer().FillScreen(false, 0, 0xFF000000u);
  if (!font_) return 1;
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  Vyr::SpriteInfoArray* icons = sprites ? sprites->GetSpriteTable() : nullptr;
  // Declared at function level so the enlargement is still in force when the text is drawn below;
  // inside the if it would end too early.
  ScopedSpriteInfoScale larger(icons);
  if (icons && DskGUIHelpers::IsLargeTextInterface())
    larger.Scale(std::vector<std::string_view>(std::begin(kLargeIcons), std::end(kLargeIcons)), kLargeIconScale);
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  const Vyr::TextRect screen{0, 0, static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight())};
  // Without a sprite table the icon count and pointer go in as 0 and null together.
  font_->RenderTextInRectScaled(screen, 0, Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER | Vyr::TEXT_WRAP, tip_.c_str(), 1.2f,
                                0xFFFFFFFFu, 1.2f, icons ? icons->GetCount() : 0, icons ? icons->GetElements() : nullptr);
  return 1;
}
