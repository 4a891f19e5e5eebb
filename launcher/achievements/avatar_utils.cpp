/*
 * Exports an avatar's picture as a TGA file and opens share pages for an avatar in the browser.
 * The picture is cut out of the avatar's texture, which comes from the avatar manager. Share
 * addresses are built from the shared settings object, and an empty setting turns the matching
 * share call into a no-op.
 */
#include "launcher/achievements/avatar_utils.h"

#include <cstdio>

#include "engine/core/log_fail.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/storage/save_file.h"
#include "engine/storage/root.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/core/launcher_utils.h"

using Vyr::LOG_ERROR;
using Vyr::LOG_INFO;
using Vyr::Root;

OrvAvatarShareSettings& GetOrvAvatarShareSettings() {
  static OrvAvatarShareSettings settings;
  return settings;
}

namespace OrvUtils {

bool StoreAvatarImage(int32_t avatarId, const std::string& path) {
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  // Without a manager the pair is default-made, so found is false. The record is a copy with its
  // own texture reference, which keeps the texture alive until this function returns.
  auto [found, avatar] = manager ? manager->GetAvatar(avatarId) : std::pair<bool, OrvAvatarInfo>{};
  if (!found) return Vyr::Fail("Cannot store avatar image (%d): no avatar", avatarId);
  Vyr::Texture* texture = avatar.texture;
  if (!texture || texture == Vyr::Texture::PeekNullTexture() || !texture->GetDeviceTexture() || avatar.sprite < 0 ||
      static_cast<uint32_t>(avatar.sprite) >= texture->GetSpriteCount()) {
    return Vyr::Fail("Cannot store avatar image (%d): missing texture", avatarId);
  }
  const Vyr::SpriteRecord& sprite = texture->GetSprite(static_cast<uint32_t>(avatar.sprite));
  // The sprite's left and top are fractions of the texture, while its width and height are in
  // pixels. A left of 0.25 in a texture 512 wide starts at pixel 128.
  auto left = static_cast<int32_t>(static_cast<float>(texture->GetWidth()) * sprite.left);
  auto top = static_cast<int32_t>(static_cast<float>(texture->GetHeight()) * sprite.top);
  Vyr::RgbaImage image(sprite.width, sprite.height);
  if (!DX8::CopyImageFromTexture(image, texture->GetDeviceTexture(), left, top, sprite.width, sprite.height)) {
    return Vyr::Fail("Cannot store avatar image (%d): failed to copy from texture", avatarId);
  }
  // Through a temporary file, so a failed write never leaves half a picture at the path.
  auto* file = new Vyr::SaveFile(path, "wb");
  file->AddRef();
  // The chain stops at the first failure, and Close counts too: the picture is stored only once
  // closing has succeeded.
  bool stored = file->IsOpen() && image.SaveTGA(file) && file->Close();
  file->Release();
  if (!stored) return Vyr::Fail("Cannot store avatar image (%d): cannot write to path %s", avatarId, path.c_str());
  Vyr::Log(LOG_INFO, "Stored avatar %d image to %s", avatarId, path.c_str());
  return true;
}

std::string AvatarShareAddress(const std::string& dialog, int32_t avatarId) {
  const std::string& page = GetOrvAvatarShareSettings().avatarPage;
  if (dialog.empty() || page.empty()) return std::string();
  std::string link = page + std::to_string(avatarId);
  std::string address = dialog;
  // The page link becomes a value inside the dialog address, so characters outside the plain set
  // are escaped: page "a/" with avatar 7 gives "a%2F7". The dialog text itself is added unchanged.
  // Unsigned characters keep bytes above 127 to two hex digits, which the four-byte buffer needs.
  for (unsigned char c : link) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '.' || c == '~';
    if (plain) {
      address += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      address += escaped;
    }
  }
  return address;
}

bool AvatarSharingConfigured() {
  const OrvAvatarShareSettings& settings = GetOrvAvatarShareSettings();
  // One dialog is enough, so this can be true while the other service's share call still does
  // nothing.
  return !settings.avatarPage.empty() && (!settings.facebookDialog.empty() || !settings.twitterDialog.empty());
}

namespace {
void Share(const std::string& dialog, int32_t avatarId) {
  std::string address = AvatarShareAddress(dialog, avatarId);
  if (address.empty()) return;
  OpenURL(OrvTrackingTags{}, address);
}
}  // namespace

void ShareAvatarOnFacebook(int32_t avatarId) { Share(GetOrvAvatarShareSettings().facebookDialog, avatarId); }
void ShareAvatarOnTwitter(int32_t avatarId) { Share(GetOrvAvatarShareSettings().twitterDialog, avatarId); }

}  // namespace OrvUtils
