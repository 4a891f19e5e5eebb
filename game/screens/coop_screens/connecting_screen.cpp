#include "game/screens/coop_screens/connecting_screen.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <string_view>
#include <vector>

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/app/app_hooks.h"
#include "engine/core/class_registry.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/app/app.h"

namespace {

constexpr const char* kFallbackTip = "NO TOOLTIPS DEFINED CORRECTLY :(";
// The drawer's font kinds: the normal one and the large interface's.
constexpr int kNormalFontKind = 0;
constexpr int kLargeFontKind = 2;

Vyr::Object* MakeNamed(const char* name) { return new DskConnectingGUI(name ? name : "unnamed"); }
Vyr::RefObj* MakeDefault() { return new DskConnectingGUI(); }

std::string Format(const char* pattern, int32_t a, int32_t b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// A base-10 count from the whole text; nothing for an empty, partly numeric or non-positive one.
std::optional<uint32_t> ParseTipTotal(const std::string& text) {
  const std::optional<uint32_t> value = Vyr::ParseWholeNumber<uint32_t>(text);
  return value && *value > 0 ? value : std::nullopt;
}

// The screens of the battle starts that want one, by start. Kept to process end: a start destroyed at
// exit may still let go of its screen.
std::map<const void*, Vyr::StrongRef<DskConnectingGUI>>& Held() {
  static auto* held = new std::map<const void*, Vyr::StrongRef<DskConnectingGUI>>;
  return *held;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskConnectingGUI, "DskConnectingGUI", &MakeNamed, &MakeDefault, nullptr, nullptr,
                    VYR_BASE(DskConnectingGUI, Vyr::AppObject))

DskConnectingGUI::DskConnectingGUI(std::string name) : Vyr::AppObject(std::move(name)), tip_(DskPickGameTip()) {
  if (Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::GetCurrent())
    font_ = drawer->GetFont(DskGUIHelpers::IsLargeTextInterface() ? kLargeFontKind : kNormalFontKind);
}

DskConnectingGUI::~DskConnectingGUI() = default;

int DskConnectingGUI::Render(Vyr::VyrTime) {
  Vyr::GetAppRenderer().FillScreen(false, 0, 0xFF000000u);
  if (!font_) return 1;
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  Vyr::SpriteInfoArray* icons = sprites ? sprites->GetSpriteTable() : nullptr;
  ScopedSpriteInfoScale larger(icons);
  if (icons && DskGUIHelpers::IsLargeTextInterface())
    larger.Scale(std::vector<std::string_view>(std::begin(kLargeIcons), std::end(kLargeIcons)), kLargeIconScale);
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  const Vyr::TextRect screen{0, 0, static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight())};
  font_->RenderTextInRectScaled(screen, 0, Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER | Vyr::TEXT_WRAP, tip_.c_str(), 1.2f,
                                0xFFFFFFFFu, 1.2f, icons ? icons->GetCount() : 0, icons ? icons->GetElements() : nullptr);
  return 1;
}

std::string DskPickGameTip() {
  Vyr::Root* root = Vyr::Root::Get();
  if (!root) return kFallbackTip;
  Vyr::StringTable& strings = root->GetStringTable();
  if (!strings.HasString("game_tip_total")) return kFallbackTip;
  const std::optional<uint32_t> total = ParseTipTotal(strings.GetString("game_tip_total"));
  if (!total) return kFallbackTip;
  const int32_t index = static_cast<int32_t>(Vyr::VisualRandomEngine().Next() % *total);
  if (root->GetInputState().padMode != 0) {
    const std::string pad = Format("game_tip_%03d_pad", index);
    if (strings.HasString(pad)) return strings.GetString(pad);
  }
  return strings.GetString(Format("game_tip_%03d", index));
}

void DskShowConnectingScreen(const DskConnectingScreenNotice& notice) {
  std::map<const void*, Vyr::StrongRef<DskConnectingGUI>>& held = Held();
  OrvApp* app = OrvApp::Instance();
  if (notice.wanted) {
    Vyr::StrongRef<DskConnectingGUI>& screen = held[notice.start];
    screen = new DskConnectingGUI("Connecting GUI");
    if (notice.shown && app) app->InsertObject(screen.Get());
    return;
  }
  auto found = held.find(notice.start);
  if (found == held.end()) return;
  const Vyr::StrongRef<DskConnectingGUI> screen = std::move(found->second);
  held.erase(found);
  if (notice.shown && app) app->RemoveObject(screen.Get());
}
