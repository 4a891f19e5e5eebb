#pragma once
// What the widgets that show avatars share: an avatar's name, quote and origin texts, their colours
// and states, and the loading of avatar textures.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "launcher/achievements/avatar_manager.h"

namespace Vyr {
class Texture;
}  // namespace Vyr

namespace OrvAvatarTexts {
// "launcher" for game id 0, else the game's code.
std::string GameName(int32_t gameId);
// "avatar_origin" with the product name of the game filled in.
std::string Origin(int32_t gameId);
std::string Name(int32_t avatarId);
// The quote in double quotes.
std::string Quote(int32_t avatarId);
}  // namespace OrvAvatarTexts

namespace OrvAvatarWidgetsShared {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGreyText = 0xFFB4B4B4u;
constexpr const char* kDefaultImage = "textures\\avatar_00.tex";
constexpr int32_t kUnlocked = static_cast<int32_t>(OrvAvatarState::Unlocked);
constexpr int32_t kLocked = static_cast<int32_t>(OrvAvatarState::Locked);
constexpr int32_t kNone = static_cast<int32_t>(OrvAvatarState::None);
template <class T>
void Hold(T*& slot, T* value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}
Vyr::Texture* LoadTexture(const char* name);
bool UsableTexture(Vyr::Texture* texture);
std::string Numbered(const char* format, int32_t value);

// After the widget base's record: a version byte and the flag as one byte.
bool SerializeFlagRecord(bool baseRead, Vyr::ObjectSerializator* s, uint8_t recordVersion, bool* flag);

}  // namespace OrvAvatarWidgetsShared
