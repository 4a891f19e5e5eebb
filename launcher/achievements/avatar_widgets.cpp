/*
 * Supplies the helpers that the avatar widgets have in common: texture loading and checking, a
 * small versioned record for one flag, and the texts of an avatar. The texts are built by making a
 * string-table key from a number and looking it up, so a new avatar needs its numbered entries in
 * the table.
 */
#include "launcher/achievements/avatar_widgets.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/gui/tooltip_system.h"
#include "engine/gui/widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/achievements/achieve_list_widgets.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/game_info.h"
#include "launcher/core/meta_share.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/settings.h"
#include "launcher/services/launcher_config_manager.h"

using namespace OrvAvatarWidgetsShared;

namespace OrvAvatarWidgetsShared {

// The caller receives a reference and has to release it.
Vyr::Texture* LoadTexture(const char* name) { return Vyr::TextureManager::Get()->GetTexture(name, true); }

// The manager's null texture is a real object, so a test for null alone would let it through.
bool UsableTexture(Vyr::Texture* texture) { return texture && texture != Vyr::Texture::PeekNullTexture(); }

// The format must take exactly one int. "avatar_%d" with 7 gives "avatar_7"; results over 63
// characters are cut off.
std::string Numbered(const char* format, int32_t value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// `baseRead` is the result of the base class's record; when that failed, nothing more is read or
// written, as the stream position could not be relied on.
bool SerializeFlagRecord(bool baseRead, Vyr::ObjectSerializator* s, uint8_t recordVersion, bool* flag) {
  if (!baseRead) return false;
  uint8_t version = recordVersion;
  // When writing, the byte keeps its value and the comparison passes; when reading, it is replaced
  // by the stored version, which must match exactly.
  if (!s->SerializeBytes(&version, 1) || version != recordVersion) return false;
  // A null flag means the record ends after the version byte.
  return !flag || s->SerializeBools(flag, 1);
}

}  // namespace OrvAvatarWidgetsShared

namespace OrvAvatarTexts {

std::string GameName(int32_t gameId) { return gameId == 0 ? std::string("launcher") : OrvGameInfo::GetGameName(gameId); }

// Game id 0 is the launcher itself, whose name comes from the string table and not from the
// configuration.
std::string Origin(int32_t gameId) {
  const std::string product =
      gameId == 0 ? OrvLocalizedText("product_launcher") : OrvLauncherConfigManager::ProductName(gameId);
  return Vyr::FormatString(OrvLocalizedText("avatar_origin"), 1, product);
}

std::string Name(int32_t avatarId) { return OrvLocalizedText(Numbered("avatar_%d", avatarId)); }

std::string Quote(int32_t avatarId) { return "\"" + OrvLocalizedText(Numbered("avatar_quote_%d", avatarId)) + "\""; }

}  // namespace OrvAvatarTexts

// ---------------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------------
