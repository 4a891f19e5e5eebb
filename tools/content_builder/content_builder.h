#pragma once
// The program's own sample data for the launcher's start-up: packages, textures, fonts, frames and
// English string tables, all drawn and written in code through the engine's writers.
#include <string>
#include <vector>

namespace Vyr::Content {

// Names the start-up reads; the loading code names them the same way.
inline constexpr const char* kLauncherAtlas = "textures\\launcher_gui.tex";
inline constexpr const char* kLauncherAtlasImage = "textures\\launcher_gui.tga";
inline constexpr const char* kLauncherAtlasTable = "textures\\launcher_gui.tga_ex";
inline constexpr const char* kResourceList = "launcher.res";
inline constexpr const char* kLogoSequence = "logo_seq.def";
// Each logo fades in and out over 0.8 s: 1.8 s holds it whole for a moment, and a returning player reaches the menu
// without waiting on them.
inline constexpr float kLogoScreenSeconds = 1.8f;
inline constexpr const char* kMessageBoxFrame = "frames\\msgbox.proto_frm";
inline constexpr const char* kSelectLanguageFrame = "frames\\select_language.proto_frm";
// The settings windows' frames (launcher_settings_frames.cpp).
inline constexpr const char* kOptionsFrame = "frames\\options_menu_launcher.proto_frm";
inline constexpr const char* kResolutionFrame = "frames\\resolution.proto_frm";
inline constexpr const char* kDisplayModeFrame = "frames\\graphics_mode_dialog.proto_frm";
inline constexpr const char* kConfirmResolutionFrame = "frames\\confirm_resolution.proto_frm";
inline constexpr const char* kExtrasFrame = "frames\\wnd_extras.proto_frm";
// The profiles windows and the beta builds' windows (launcher/app/profile_windows.h, beta_windows.h).
inline constexpr const char* kManageProfilesFrame = "frames\\manage_profiles.proto_frm";
inline constexpr const char* kProfileFrame = "frames\\profile.proto_frm";
inline constexpr const char* kBetaProfileFrame = "frames\\beta_profile.proto_frm";
inline constexpr const char* kNoBetaFrame = "frames\\no_beta.proto_frm";
inline constexpr const char* kBetaWarningFrame = "frames\\beta_warning.proto_frm";
inline constexpr const char* kLanguagesFrame = "frames\\window_languages_steam.proto_frm";
// The achievement manager's icon texture: sprite n is the icon of achievement n.
inline constexpr const char* kAchievementTexture = "achiev\\achiev_dsk.tex";
inline constexpr const char* kAchievementImage = "achiev\\achiev_dsk.tga";
inline constexpr const char* kAchievementTable = "achiev\\achiev_dsk.tga_ex";
// The English achievement texts, read by every language load.
inline constexpr const char* kAchievementStrings = "achievements_dsk_en.utf8";
// The avatar manager's table of avatars.
inline constexpr const char* kAvatarTable = "data\\launcher_avatars.csv";
// The launcher drawer's fonts, index 0 to 2.
inline constexpr const char* kLauncherFonts[3] = {"fonts\\tiresias12pt.vyr_fnt", "fonts\\tiresias18pt.vyr_fnt",
                                                  "fonts\\tiresias24pt.vyr_fnt"};

// The voice sample the options window plays while its voice volume changes.
inline constexpr const char* kOptionsVoiceSample = "sound\\wa_030.ogg";
// The interface sounds the launcher's drawer plays for GUI events.
inline constexpr const char* kInterfaceSounds[6] = {"sound\\btn_click.ogg",   "sound\\frm_open.ogg",
                                                    "sound\\frm_closing.ogg", "sound\\frm_swap.ogg",
                                                    "sound\\ttip_show.ogg",   "sound\\side_menu_open.ogg"};

// One package of the start-up and how it is shipped: a .pac archive (read whole into memory when
// `inMemory`) or a plain folder.
struct PackagePlan {
  std::string name;
  bool archive = true;
  bool inMemory = false;
  // The files it holds, by the names the program asks for.
  std::vector<std::string> files;
};

// The packages the build writes, in the order the start-up mounts them.
std::vector<PackagePlan> StartupPackages();

// Files installed loose in the program's folder, read from there by name.
std::vector<std::string> StartupLooseFiles();

struct BuildOptions {
  // The folder the packages are written into: the program's own folder.
  std::string outputFolder;
  // The TrueType font the bitmap fonts and the art's labels are rasterised from.
  std::string fontPath;
  // resources/content of the source tree: the English string-table sources and the loose files.
  std::string sourceFolder;
};

// Writes every start-up package into the output folder, then the game's content (dsk_content.h).
// False with a message in `error` when a source cannot be read, a file fails to build or a package
// cannot be written; packages already written stay (each is replaced whole, never left
// half-written).
bool BuildStartupContent(const BuildOptions& options, std::string& error);

}  // namespace Vyr::Content
