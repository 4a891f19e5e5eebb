#pragma once
// The content of the launcher's achievement, avatar and share windows: their frames, the atlas
// sprites they name (chalices, podium, badges, icon and avatar frames), the logo atlas of the game
// marks, the unlock burst and the unlock sounds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

inline constexpr const char* kAchievementsFrame = "frames\\achievement.proto_frm";
inline constexpr const char* kAvatarsFrame = "frames\\avatars.proto_frm";
inline constexpr const char* kAvatarUnlockedFrame = "frames\\avatar_unlocked.proto_frm";
inline constexpr const char* kShareDialogFrame = "frames\\share_dialog.proto_frm";
inline constexpr const char* kWindowShareFrame = "frames\\window_share.proto_frm";
// The marks of the launcher's games: tab logos 40 (the first game), 44 (this game) and 42 (any
// other), and the origin badges of avatars.
inline constexpr const char* kLogoAtlas = "textures\\orv_logo.tex";
inline constexpr const char* kLogoAtlasImage = "textures\\orv_logo.tga";
inline constexpr const char* kLogoAtlasTable = "textures\\orv_logo.tga_ex";
inline constexpr const char* kAvatarBurstEffect = "effects\\avatar_blam_fx.vyr";
inline constexpr const char* kAvatarUnlockSounds[4] = {
    "sound\\avt_unlock.ogg", "sound_emw\\card_fuse_upgrade\\card_join_swoosh.ogg",
    "sound_emw\\card_fuse_upgrade\\card_join_impact.ogg", "sound_emw\\lock_break.ogg"};
// Launcher atlas sprites of these windows besides the chalices, frames and badges the code names.
inline constexpr uint32_t kBurstSparkSprite = 112;
inline constexpr uint32_t kTabSprite = 123;
inline constexpr uint32_t kPodiumSprite = 124;

class Canvas;

// A medal of badge n (0 a round seal, 1 a shield, 2 a star) in a level's metal; level 0 is dim.
void DrawMedal(Canvas& c, int badge, int level);
// Adds the windows' sprites to the launcher atlas's art.
void AddAchievementWindowArt(std::map<uint32_t, SpriteArt>& art);
// The frames, logo atlas, burst effect and sounds, by file name.
bool BuildAchievementWindowFiles(const std::string& ttfPath, std::map<std::string, std::vector<uint8_t>>& files,
                                 std::string& error);
// Their names, for the package they go into.
std::vector<std::string> AchievementWindowFileNames();

}  // namespace Vyr::Content
