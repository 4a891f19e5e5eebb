/*
 * Update copies the origins bound to each launcher action while the current pad is read through
 * Steam Input, and advances a clock. Glyph uses that clock to choose among an action's origins, so
 * an action with several of them cycles through their glyphs. ApplyInputIcons writes the icons for
 * the device in use into an array; its Steam Input sprites come from Glyph, so it has to be called
 * again for the next glyph to appear.
 */
#include "launcher/gui/icon_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/app/steam_controller.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/root.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_hooks.h"
#include "platform/xinput/steam_input.h"

namespace {

// The span in which an action's origins are each shown once, however many there are.
constexpr float kGlyphCycle = 6.0f;
// Bounds the clock, since a float that keeps growing would in time no longer change when a small
// dt is added.
constexpr float kClockWrap = 100000.0f;
// Digital action handle of launcher action 0 in the Steam Input source's numbering.
constexpr int kFirstLauncherAction = 6;
// The origin set the glyph sprites are drawn for.
constexpr int32_t kGlyphInputType = 1;

// Pad mode: the last input came from a pad and no frame has given the pad up as a mouse.
bool InPadMode() {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return false;
  const Vyr::InputState& input = root->GetInputState();
  return input.padMode && input.cursorUsers >= 0;
}

// The root's current pad when it is read through Steam Input.
const Vyr::VyrSteamController* CurrentSteamController() {
  Vyr::Root* root = Vyr::Root::Instance();
  return root ? Vyr::Cast<Vyr::VyrSteamController>(root->GetInputState().activePad) : nullptr;
}

}  // namespace

OrvIconHelper::OrvIconHelper() {
  if (Steam::ISteamInput* input = Steam::SteamInput()) actionSet_ = input->GetActionSetHandle("Launcher");
}

OrvIconHelper* OrvIconHelper::Instance() {
  OrvIconHelper* helper = Vyr::Singleton<OrvIconHelper>::Instance();
  return helper ? helper : new OrvIconHelper();
}

void OrvIconHelper::SetOrigins(int n, const int32_t* origins, int count) {
  if (n < 0 || n >= kActionCount) return;
  // Keeps the copy inside the action's row: of 12 origins the first 8 are stored, and a negative
  // count leaves the action with none.
  count = std::clamp(count, 0, kMaxOrigins);
  std::copy(origins, origins + count, origins_[n]);
  originCount_[n] = count;
}

void OrvIconHelper::Update(float dt) {
  Steam::ISteamInput* input = Steam::SteamInput();
  const Vyr::VyrSteamController* controller = CurrentSteamController();
  // Otherwise the origins read last stay in place, while the clock runs on.
  if (input && controller) {
    for (int n = 0; n < kActionCount; ++n) {
      int32_t origins[Steam::STEAM_INPUT_MAX_ORIGINS];
      int count = input->GetDigitalActionOrigins(controller->handle, actionSet_, kFirstLauncherAction + n, origins);
      SetOrigins(n, origins, count);
    }
  }
  clock_ += dt;
  if (clock_ > kClockWrap) clock_ -= kClockWrap;
}

int32_t OrvIconHelper::Glyph(int n) const {
  // An action without origins has to leave here, because the division and the clamp below need a
  // count of at least 1.
  if (n < 0 || n >= kActionCount || originCount_[n] == 0) return 0;
  int count = originCount_[n];
  // With 3 origins and the clock at 15, fmod gives 3 and each origin lasts 6 / 3 = 2, so 3 / 2 is
  // cut to index 1.
  int index = static_cast<int>(std::fmod(clock_, kGlyphCycle) / (kGlyphCycle / static_cast<float>(count)));
  // Guards against rounding at the end of the cycle and against a negative clock from SetClock.
  index = std::clamp(index, 0, count - 1);
  Steam::ISteamInput* input = Steam::SteamInput();
  return input ? input->TranslateActionOrigin(kGlyphInputType, origins_[n][index]) : 0;
}

void OrvIconHelper::ApplyInputIcons(Vyr::SpriteInfoArray* inlineIcons, bool flag) {
  // Record 5 is the highest one written; a shorter array is left as it is.
  if (!inlineIcons || inlineIcons->GetCount() < 6) return;
  enum Set { KEYBOARD, XINPUT, STEAM } set = KEYBOARD;
  // The flag asks for pad icons even outside pad mode.
  if (flag || InPadMode()) {
    set = GetOrvGuiHooks().lastPadWasSteamInput() ? STEAM : XINPUT;
  }
  struct Record {
    int sprite;
    float spaceAfter, yOffset;
  };
  Record records[4];  // records 0, 1, 4 and 5
  switch (set) {
    case KEYBOARD:
      records[0] = {170, 2.0f, 3.0f};
      records[1] = {169, 0, 4.0f};
      records[2] = {247, 0, 0};
      records[3] = {247, 0, 0};
      break;
    case XINPUT:
      records[0] = {173, 2.0f, 3.0f};
      records[1] = {246, 0, 4.0f};
      records[2] = {245, 1.0f, 3.0f};
      records[3] = {246, 1.0f, 3.0f};
      break;
    case STEAM:
      records[0] = {kGlyphSpriteBase + Glyph(2), 2.0f, 3.0f};
      records[1] = {kGlyphSpriteBase + Glyph(1), 0, 4.0f};
      records[2] = {kGlyphSpriteBase + Glyph(0), 1.0f, 5.0f};
      records[3] = {kGlyphSpriteBase + Glyph(1), 1.0f, 5.0f};
      break;
  }
  // Maps records[2] to array record 4 and records[3] to 5; array records 2 and 3 are not touched.
  const int indices[4] = {0, 1, 4, 5};
  OrvGUIDrawer* drawer = OrvGUIDrawer::Instance();
  for (int i = 0; i < 4; ++i) {
    Vyr::SpriteInfo& record = (*inlineIcons)[static_cast<uint32_t>(indices[i])];
    // Without an atlas the old texture stays, but sprite and spacing are still replaced.
    if (drawer && drawer->GetAtlas()) record.SetTexture(drawer->GetAtlas());
    record.sprite = static_cast<uint32_t>(records[i].sprite);
    record.colour = 0xFFFFFFFFu;
    record.padBefore = 0;
    record.padAfter = records[i].spaceAfter;
    record.offsetX = 0;
    record.offsetY = records[i].yOffset;
  }
}
