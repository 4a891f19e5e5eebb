#pragma once
// Exporting an avatar's picture and sharing it on the web.
#include <cstdint>
#include <string>

// Share addresses; none is built in and an empty one means sharing is off. A dialog address ends
// where the shared link goes (for example with "u="); the link is the avatar page and the id.
struct OrvAvatarShareSettings {
  std::string avatarPage;
  std::string facebookDialog;
  std::string twitterDialog;
};

OrvAvatarShareSettings& GetOrvAvatarShareSettings();

namespace OrvUtils {
// Writes the avatar's sprite as an uncompressed 32-bit TGA file; false, after a log line, when the
// avatar, its texture or the file is missing.
bool StoreAvatarImage(int32_t avatarId, const std::string& path);
void ShareAvatarOnFacebook(int32_t avatarId);
void ShareAvatarOnTwitter(int32_t avatarId);
// The dialog address with the avatar's page link appended, percent-encoded; empty when either
// address is not configured.
std::string AvatarShareAddress(const std::string& dialog, int32_t avatarId);
// True when the avatar page and at least one network's dialog are configured: only then do the
// avatar windows offer sharing.
bool AvatarSharingConfigured();
}  // namespace OrvUtils
