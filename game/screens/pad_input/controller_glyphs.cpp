/*
 * Keeps the origins bound to each pad action and writes matching glyphs into a block of a sprite
 * table. RefreshOrigins polls the bindings and advances a timer, from which CurrentOrigin picks
 * one origin per action. FillPlatformInputGlyphs uses that pick as a sprite index, while
 * FillPadGlyphs writes fixed sprites to the same entries and needs no polling. LoadGlyphPNG stands
 * apart and turns a picture file into a one-sprite texture.
 */
#include "game/screens/pad_input/controller_glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/steam_controller.h"
#include "engine/app/steam_input_source.h"
#include "engine/core/log_fail.h"
#include "engine/render/device_texture.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "platform/xinput/steam_input.h"

namespace {

constexpr auto& kEntryActions = DskControllerGlyphSet::kEntryActions;
constexpr auto& kFixedSprites = DskControllerGlyphSet::kFixedSprites;

// The field order matters to the braced lists below: {0, 2, 0, 5} means no padding before, 2
// after, no horizontal offset and 5 vertical.
struct Placement {
  float padBefore, padAfter, offsetX, offsetY;
};

void Place(Vyr::SpriteInfo& entry, Placement p) {
  entry.padBefore = p.padBefore;
  entry.padAfter = p.padAfter;
  entry.offsetX = p.offsetX;
  entry.offsetY = p.offsetY;
}

}  // namespace

DskControllerGlyphSet::DskControllerGlyphSet() {
  if (Steam::ISteamInput* input = Steam::SteamInput()) actionSet_ = input->GetActionSetHandle(kActionSet);
  if (Vyr::TextureManager* textures = Vyr::TextureManager::Get()) {
    fixed_ = Vyr::AdoptRef(textures->GetTexture("textures\\gui_emw.tex", true));
    stored_ = Vyr::AdoptRef(textures->GetTexture("textures\\controller_glyphs.tex", true));
  }
  // Pixels only when the initializer builds the glyphs: with the shipped texture complete it never does.
  generated_ = new Vyr::Texture("z_controller_glyphs");
}

DskControllerGlyphSet::~DskControllerGlyphSet() = default;

// An unknown action is ignored and the count is clamped, so the copy stays inside the action's
// row. Entries past the new count keep old values, but CurrentOrigin never reads them.
void DskControllerGlyphSet::SetOrigins(int action, const int32_t* origins, int count) {
  if (action < 0 || action >= kActionCount) return;
  count = std::clamp(count, 0, kMaxOrigins);
  std::memcpy(origins_[action], origins, sizeof(int32_t) * static_cast<size_t>(count));
  originCounts_[action] = count;
}

void DskControllerGlyphSet::RefreshOrigins(float dt) {
  Steam::ISteamInput* input = Steam::SteamInput();
  const Vyr::InputState& state = Vyr::Root::Get()->GetInputState();
  // A handle of 0 means the action set was not found yet, so it is asked for again while a pad is
  // in use.
  if (input && actionSet_ == 0 && state.padMode) actionSet_ = input->GetActionSetHandle(kActionSet);
  // With any other kind of pad, or none, the origins of the last poll stay in place.
  if (auto* pad = Vyr::Cast<Vyr::VyrSteamController>(state.activePad); pad && input) {
    int32_t found[Steam::STEAM_INPUT_MAX_ORIGINS] = {};
    constexpr int kDigital = Vyr::SteamInputSource::kDigitalCount;
    for (int action = 0; action < kDigital; ++action) {
      const uint64_t handle = input->GetDigitalActionHandle(Steam::kDigitalActionNames[action]);
      const int count = input->GetDigitalActionOrigins(pad->handle, actionSet_, handle, found);
      SetOrigins(action, found, std::min(count, kMaxOrigins));
    }
    for (int analog = 0; analog < kActionCount - kDigital; ++analog) {
      const uint64_t handle = input->GetAnalogActionHandle(Steam::kAnalogActionNames[analog]);
      const int count = input->GetAnalogActionOrigins(pad->handle, actionSet_, handle, found);
      // Analog actions follow the digital ones in the same array, so analog 0 is stored at index
      // kDigital.
      SetOrigins(kDigital + analog, found, std::min(count, kMaxOrigins));
    }
  }
  timer_ += dt;
  // A float loses precision as it grows, and small steps would in the end stop adding up.
  if (timer_ > 100000.0f) timer_ -= 100000.0f;
}

uint32_t DskControllerGlyphSet::CurrentOrigin(int action) const {
  int count = action >= 0 && action < kActionCount ? originCounts_[action] : 0;
  if (count <= 0) return kNoOrigin;
  // All origins of an action share a cycle of 6 timer units. With 3 origins and the timer at 9,
  // the cycle is 1.5, its fraction 0.5 and the index floor(1.5) = 1. The clamp below catches a
  // product rounded up to the count.
  float cycle = timer_ / 6.0f;
  int index = static_cast<int>(std::floor((cycle - std::floor(cycle)) * static_cast<float>(count)));
  return static_cast<uint32_t>(origins_[action][std::clamp(index, 0, count - 1)]);
}

void DskControllerGlyphSet::FillPlatformInputGlyphs(Vyr::SpriteInfoArray& table) {
  if (table.GetCount() < kFirstEntry + kEntryCount) return;
  // Sprite 0 is the whole texture, so two sprites are the least that shows a generated glyph;
  // until then the stored texture serves.
  Vyr::Texture* texture = generated_ && generated_->GetSpriteCount() >= 2 ? generated_.Get() : stored_.Get();
  for (uint32_t k = 0; k < kEntryCount; ++k) {
    Vyr::SpriteInfo& entry = table[kFirstEntry + k];
    entry.SetTexture(texture);
    entry.sprite = CurrentOrigin(kEntryActions[k]);
    // Only the first 14 entries have their colour reset. Entries 14 to 30 get just a texture and a
    // sprite, and keep their scale and placement.
    if (k <= 13) entry.colour = 0xFFFFFFFFu;
    if (k == 0) {
      entry.scale = 0.625f;
      Place(entry, {0, 2, 0, 5});
    } else if (k == 1) {
      entry.scale = 0.625f;
      entry.padBefore = entry.padAfter = 0;
      entry.offsetY = 4;
    } else if (k == 2) {
      entry.scale = 1.0f;
      entry.padBefore = entry.padAfter = 2;
      entry.offsetY = 5;
    } else if (k <= 13) {
      entry.scale = 0.625f;
      Place(entry, {0, 0, 0, 4});
    } else if (k >= 31) {
      entry.scale = 0.625f;
    }
  }
}

void DskControllerGlyphSet::FillPadGlyphs(Vyr::SpriteInfoArray& table) {
  if (table.GetCount() < kFirstEntry + kEntryCount) return;
  for (uint32_t k = 0; k < kEntryCount; ++k) {
    Vyr::SpriteInfo& entry = table[kFirstEntry + k];
    entry.SetTexture(fixed_.Get());
    entry.sprite = kFixedSprites[k];
    if (k <= 13) entry.colour = 0xFFFFFFFFu;
    if (k == 0) {
      Place(entry, {0, 2, 0, 3});
    } else if (k == 7 || k == 11) {
      Place(entry, {0, 0, 0, 2});
    } else if (k <= 13) {
      entry.padBefore = entry.padAfter = 0;
      entry.offsetY = 4;
      // Entries 1 and 2 keep the horizontal offset they have, as they do in
      // FillPlatformInputGlyphs.
      if (k >= 3) entry.offsetX = 0;
    }
  }
}

// Returns null on any failure; otherwise the caller owns one reference and must release it.
Vyr::Texture* LoadGlyphPNG(const std::string& path) {
  if (path.empty()) return nullptr;
  Vyr::StrongRef<Vyr::DiskFile> file(new Vyr::DiskFile(path, "rb"));
  if (!file->IsOpen()) return nullptr;
  // The platform names the file: its header is checked before anything decodes it. The signature,
  // then the IHDR chunk (length, type, width and height, big-endian).
  static const uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  uint8_t head[24] = {};
  if (file->Read(head, 24) != 24 || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return nullptr;
  auto bigEndian = [&](int at) {
    // The bytes 00 00 01 00 give 256. Each is widened before its shift, since a top byte of 0x80
    // or more would not fit a signed int.
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
  };
  const uint32_t width = bigEndian(16), height = bigEndian(20);
  // A sprite holds a 15-bit width and a 16-bit height; a size that does not fit would wrap.
  if (width == 0 || height == 0 || width > 0x7FFF || height > 0xFFFF) return nullptr;
  // The header check consumed 24 bytes, and the decoder needs the file from its signature on.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture("glyph"));
  if (!texture->Load(file.Get())) return nullptr;
  if (texture->GetSpriteCount() == 0) texture->AddSprite(0, 0, 1, 1);
  Vyr::SpriteRecord& whole = texture->GetSprite(0);
  // Sprite 0 is made to span the picture's size from the header; the glyph initializer reads it to
  // work out the scale.
  whole.width = width;
  whole.height = height;
  whole.hotX = 0;
  whole.hotY = 0;
  // The local strong reference lets go on return, so this extra one is what the caller receives.
  texture->AddRef();
  return texture.Get();
}
