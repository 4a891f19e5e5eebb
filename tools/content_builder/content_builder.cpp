#include "tools/content_builder/content_builder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "dungeon/gui/gui_drawer_base.h"
#include "game/screens/battle_gui/cards/card_standard_renderers.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/font_raster.h"
#include "tools/content_builder/large_variant.h"
#include "tools/content_builder/launcher_achievement_windows.h"
#include "tools/content_builder/launcher_menu_content.h"
#include "tools/content_builder/launcher_pedestal_content.h"
#include "tools/content_builder/launcher_service_content.h"
#include "tools/pac_packer/pac_writer.h"

namespace Vyr::Content {

namespace {

// The bitmap fonts: file stem, pixel size (the point sizes at 96 dots per inch) and the extension
// of the font's file. The launcher's three, then the board's floating text, the figures' status
// numbers and the damage numbers.
struct FontSize {
  const char* stem;
  int pixels;
  const char* extension = ".vyr_fnt";
};
constexpr FontSize kFonts[] = {{"fonts\\tiresias12pt", 16},
                               {"fonts\\tiresias18pt", 24},
                               {"fonts\\tiresias24pt", 32},
                               // The large interface's title and text fonts of the achievement windows.
                               {"fonts\\tiresias20pt", 27, ".vyr"},
                               {"fonts\\tiresias17pt", 23, ".vyr"},
                               // The large interface's pedestal titles.
                               {"fonts\\tiresias22pt", 29, ".vyr"},
                               {"fonts\\fontin14pt", 19},
                               // The large interface's button and balloon font.
                               {"fonts\\fontin17pt", 23, ".vyr"},
                               {"fonts\\dungeon_character_gui", 18, ".vyr"},
                               {"fonts\\damage", 30, ".vyr"},
                               {"fonts\\round_big", 56, ".vyr"},
                               {"fonts\\round_small", 30, ".vyr"}};

// The card renderers' fonts, by the names they load (".vyr"), and their pixel sizes. Their plaque
// font is the 14-point font of the table above, stored once more under the name they ask for.
struct CardFont {
  const char* name;
  int pixels;
};
constexpr CardFont kCardFonts[] = {{CardStandardRendererBase::kTitleFont, 30},
                                   {CardStandardRendererBase::kCostFont, 44},
                                   {CardStandardRendererBase::kDescriptionFont, 20},
                                   {CardStandardRendererBase::kLargePlaqueFont, 24}};
constexpr const char* kCardPlaqueFontSource = "fonts\\fontin14pt.vyr_fnt";

std::string FontStem(const std::string& name) { return name.substr(0, name.rfind('.')); }
// The dungeon drawer's fonts by index, normal set then big set, in pixels.
constexpr int kDrawerFontPixels[2][EmwGUIDrawerBase::kFontCount] = {{15, 37, 19, 15, 16, 22, 14, 20, 19, 48, 37},
                                                                    {23, 37, 27, 15, 16, 22, 14, 28, 27, 48, 37}};

struct BitmapFont {
  std::string stem;
  int pixels;
  std::string extension;
};

// The fonts above, then every drawer font they do not name already.
std::vector<BitmapFont> AllFonts() {
  std::vector<BitmapFont> fonts;
  auto add = [&fonts](const std::string& stem, int pixels, const std::string& extension) {
    for (const BitmapFont& font : fonts)
      if (font.stem == stem) return;
    fonts.push_back({stem, pixels, extension});
  };
  for (const FontSize& size : kFonts) add(size.stem, size.pixels, size.extension);
  const std::string extension = ".vyr_fnt";
  for (int big = 0; big < 2; ++big)
    for (int index = 0; index < EmwGUIDrawerBase::kFontCount; ++index) {
      const std::string file = EmwGUIDrawerBase::FontFileOf(index, big != 0);
      add(file.substr(0, file.size() - extension.size()), kDrawerFontPixels[big][index], extension);
    }
  return fonts;
}

constexpr const char* kLanguageFiles[] = {"international.utf8", "launcher.utf8",          "config.utf8",
                                          "credits_dsk.utf8",   "credits_trans_dsk.utf8", "dsk_intro.utf8",
                                          kAchievementStrings};

constexpr const char* kLogoFiles[2] = {"logos\\orvenhall.tga", "logos\\duskvane.tga"};

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// The avatar portraits: the stand-in picture 0, then every avatar of the table.
std::vector<int32_t> PortraitIds() {
  std::vector<int32_t> ids = {0};
  for (int32_t id : AvatarIds()) ids.push_back(id);
  return ids;
}

std::string ResourceList() {
  std::string list = std::string("Texture: ") + kLauncherAtlas + "\n";
  for (const char* font : kLauncherFonts) list += std::string("Font: ") + font + "\n";
  return list;
}

std::string LogoSequence() {
  return "# Start-up logos: the maker's, then the game's.\n"
         "screen_count = 2\n"
         "screen_time = " +
         std::to_string(kLogoScreenSeconds) + "\nscreen_back = 0 0 0\nscreen_file_1 = " + kLogoFiles[0] +
         "\nscreen_file_2 = " + kLogoFiles[1] + "\n";
}

bool ReadWhole(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes through a temporary file, so that a failed build never leaves half a file.
bool WriteWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

// Every file of every package by its name in the package.
bool BuildFiles(const BuildOptions& options, std::map<std::string, std::vector<uint8_t>>& files, std::string& error) {
  for (const BitmapFont& size : AllFonts()) {
    const std::string& stem = size.stem;
    BitmapFontFiles font;
    if (!BuildBitmapFont(options.fontPath, size.pixels, stem + ".vyr", stem + ".tga", font, error)) return false;
    // Screens name a font by either extension; the manager reads a ".vyr_fnt" name as ".vyr" too, but
    // not the other way, so each font is stored under both.
    if (size.extension != ".vyr") files[stem + ".vyr"] = font.fontTree;
    files[stem + size.extension] = std::move(font.fontTree);
    files[stem + ".tga"] = std::move(font.image);
    files[stem + ".tga_ex"] = std::move(font.spriteTable);
  }

  for (const CardFont& card : kCardFonts) {
    const std::string stem = FontStem(card.name);
    BitmapFontFiles font;
    if (!BuildBitmapFont(options.fontPath, card.pixels, card.name, stem + ".tga", font, error)) return false;
    files[card.name] = std::move(font.fontTree);
    files[stem + ".tga"] = std::move(font.image);
    files[stem + ".tga_ex"] = std::move(font.spriteTable);
  }
  files[CardStandardRendererBase::kPlaqueFont] = files[kCardPlaqueFontSource];

  AtlasFiles atlas;
  if (!BuildLauncherAtlas(options.fontPath, atlas, error)) return false;
  files[kLauncherAtlas] = std::move(atlas.descriptor);
  files[kLauncherAtlasImage] = std::move(atlas.image);
  files[kLauncherAtlasTable] = std::move(atlas.spriteTable);

  AtlasFiles icons;
  if (!BuildAchievementIcons(icons, error)) return false;
  files[kAchievementTexture] = std::move(icons.descriptor);
  files[kAchievementImage] = std::move(icons.image);
  files[kAchievementTable] = std::move(icons.spriteTable);

  files[kAvatarTable] = Text(BuildAvatarTable());
  for (int32_t id : PortraitIds()) {
    AtlasFiles portrait;
    if (!BuildAvatarPortrait(options.fontPath, id, portrait, error)) return false;
    files[AvatarTexture(id)] = std::move(portrait.descriptor);
    files[AvatarImage(id)] = std::move(portrait.image);
  }

  if (!BuildMessageBoxFrame(files[kMessageBoxFrame]) ||
      !BuildMessageBoxFrame(files[BigVariantName(kMessageBoxFrame)], true)) {
    error = std::string("cannot write ") + kMessageBoxFrame;
    return false;
  }
  if (!BuildSelectLanguageFrame(files[kSelectLanguageFrame]) ||
      !BuildSelectLanguageFrame(files[BigVariantName(kSelectLanguageFrame)], true)) {
    error = std::string("cannot write ") + kSelectLanguageFrame;
    return false;
  }
  if (!BuildLauncherSettingsFrames(files, error)) return false;
  if (!BuildAchievementWindowFiles(options.fontPath, files, error)) return false;
  if (!BuildServiceFrames(files, error) || !BuildServiceTextures(options.fontPath, files, error)) return false;
  if (!BuildMenuContent(files, error)) return false;
  if (!BuildPedestalTextures(options.fontPath, files, error) || !BuildPedestalSounds(files, error) ||
      !BuildPedestalEffects(files, error) || !BuildLogoGates(files, error))
    return false;
  files[kResourceList] = Text(ResourceList());

  files[kLogoSequence] = Text(LogoSequence());
  if (!BuildLogoPicture(options.fontPath, LogoStyle::kMaker, "ORVENHALL", "presents", files[kLogoFiles[0]], error) ||
      !BuildLogoPicture(options.fontPath, LogoStyle::kGame, "DUSKVANE", "a deck-building card battler",
                        files[kLogoFiles[1]], error))
    return false;

  // Click, frame open, close and swap, tooltip, side menu: in the order of kInterfaceSounds.
  const Tone tones[6] = {{0.07f, 1400, 1100, 0.5f, 40}, {0.35f, 330, 660, 0.35f, 6},    {0.3f, 620, 310, 0.35f, 7},
                             {0.25f, 480, 820, 0.3f, 8},    {0.08f, 1700, 1900, 0.25f, 30}, {0.3f, 260, 520, 0.3f, 7}};
  for (size_t i = 0; i < 6; ++i)
    if (!BuildTone(tones[i], files[kInterfaceSounds[i]], error)) return false;
  // The voice the options window plays while its voice volume slider moves: a short hummed line.
  if (!BuildTone({0.8f, 240, 200, 0.35f, 3}, files[kOptionsVoiceSample], error)) return false;

  std::filesystem::path source = std::filesystem::path(options.sourceFolder) / "lang_en";
  for (const char* name : kLanguageFiles)
    if (!ReadWhole(source / name, files[name])) {
      error = "cannot read " + (source / name).string();
      return false;
    }
  for (const std::string& name : StartupLooseFiles()) {
    std::filesystem::path path = std::filesystem::path(options.sourceFolder) / name;
    if (!ReadWhole(path, files[name])) {
      error = "cannot read " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace

// The installed copies of the supporters' string file, read at the end of every language load when
// no downloaded list exists, and of the launcher configuration, read when none was downloaded; the
// changelog the main menu shows.
std::vector<std::string> StartupLooseFiles() { return {"supporters.utf8", "orv_launcher_2.xml", kChangelogFile}; }

std::vector<PackagePlan> StartupPackages() {
  std::vector<std::string> fontImages, languageFiles(std::begin(kLanguageFiles), std::end(kLanguageFiles));
  std::vector<std::string> commonMemory(std::begin(kInterfaceSounds), std::end(kInterfaceSounds));
  for (const BitmapFont& size : AllFonts()) {
    fontImages.push_back(size.stem + ".tga");
    commonMemory.push_back(size.stem + size.extension);
    if (size.extension != ".vyr") commonMemory.push_back(size.stem + ".vyr");
    commonMemory.push_back(size.stem + ".tga_ex");
  }
  for (const CardFont& card : kCardFonts) {
    fontImages.push_back(FontStem(card.name) + ".tga");
    commonMemory.push_back(card.name);
    commonMemory.push_back(FontStem(card.name) + ".tga_ex");
  }
  commonMemory.push_back(CardStandardRendererBase::kPlaqueFont);
  // The service windows (feedback, newsletter), the settings windows and the language choice open in
  // the launcher and in the game, which unmounts the launcher's packages: they live in the common ones.
  for (const std::string& frame : ServiceFrameNames()) commonMemory.push_back(frame);
  for (const std::string& frame : LauncherSettingsFrameNames()) commonMemory.push_back(frame);
  commonMemory.push_back(kSelectLanguageFrame);
  commonMemory.push_back(BigVariantName(kSelectLanguageFrame));
  commonMemory.push_back(kOptionsVoiceSample);
  for (const std::string& texture : ServiceTextureNames()) commonMemory.push_back(texture);
  for (const std::string& image : ServiceTextureImages()) fontImages.push_back(image);
  // So do the avatar portraits: the game's heroes, the pause window and the launcher's avatar widgets
  // over the game show them.
  for (int32_t id : PortraitIds()) {
    fontImages.push_back(AvatarImage(id));
    commonMemory.push_back(AvatarTexture(id));
  }
  // The maker's logo atlas: the avatar widgets show it over the game too, which unmounts the
  // launcher's packages.
  for (const char* name : {"textures\\orv_logo.tex", "textures\\orv_logo.tga_ex"}) commonMemory.push_back(name);
  fontImages.push_back("textures\\orv_logo.tga");
  const auto shared = [](const std::string& name) { return name.rfind("textures\\orv_logo.", 0) == 0; };
  // The resource list stays in the package that the launcher keeps mounted while the game runs:
  // coming back from the game it is read before the launcher's other packages are mounted again.
  std::vector<std::string> launcherImages = {kResourceList, kLauncherAtlasImage, kAchievementImage};
  std::vector<std::string> launcherMemory = {kMessageBoxFrame, BigVariantName(kMessageBoxFrame)};
  // The awards and avatar windows open from the game's pause window and statistics too, which
  // unmounts the launcher's packages: they and what they draw live in the common ones.
  for (const char* name : {kLauncherAtlas, kLauncherAtlasTable, kAchievementTexture, kAchievementTable, kAvatarTable})
    commonMemory.push_back(name);
  for (const std::string& name : AchievementWindowFileNames())
    if (!shared(name)) commonMemory.push_back(name);
  for (const std::string& sound : MenuSoundNames()) launcherImages.push_back(sound);
  for (const std::string& frame : MenuFrameNames()) launcherMemory.push_back(frame);
  for (const std::string& name : PedestalTextureNames())
    if (!shared(name)) launcherMemory.push_back(name);
  for (const std::string& name : PedestalSoundNames()) launcherMemory.push_back(name);
  for (const std::string& name : PedestalEffectNames()) launcherMemory.push_back(name);
  for (const std::string& name : LogoGateNames()) launcherMemory.push_back(name);
  for (const std::string& image : PedestalTextureImages())
    if (!shared(image)) launcherImages.push_back(image);
  std::vector<std::string> launcherMovies = MenuMovieNames();
  for (const std::string& clip : LogoClipNames()) launcherMovies.push_back(clip);
  // Small files that are read often or at once go into the in-memory packages; large images are
  // streamed from disk.
  return {
      {"common", true, false, fontImages},
      {"common_shared_dsk", true, false, {}},
      {"common_memstr", true, true, commonMemory},
      {"launcher", true, false, launcherImages},
      {"launcher_movies", true, false, launcherMovies},
      {"launcher_memstr", true, true, launcherMemory},
      // A folder, because the language set-up mounts "lang_" packages a second time as folders.
      {"lang_en", false, false, languageFiles},
      {"langdata2", true, false, {}},
      {"logo_seq", true, false, {kLogoSequence, kLogoFiles[0], kLogoFiles[1]}},
  };
}

bool BuildStartupContent(const BuildOptions& options, std::string& error) {
  std::map<std::string, std::vector<uint8_t>> files;
  if (!BuildFiles(options, files, error)) return false;

  std::filesystem::path folder(options.outputFolder);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder.string();
    return false;
  }
  for (const std::string& name : StartupLooseFiles())
    if (!WriteWhole(folder / name, files.at(name))) {
      error = "cannot write " + (folder / name).string();
      return false;
    }
  for (const PackagePlan& package : StartupPackages()) {
    if (package.archive) {
      PacWriter writer;
      for (const std::string& name : package.files)
        if (!writer.AddEntry(name, files.at(name))) {
          error = "cannot pack " + name;
          return false;
        }
      std::string path = (folder / (package.name + ".pac")).string();
      if (!writer.WriteToPath(path)) {
        error = "cannot write " + path;
        return false;
      }
      continue;
    }
    std::filesystem::path packageFolder = folder / package.name;
    std::filesystem::create_directories(packageFolder, ec);
    for (const std::string& name : package.files)
      if (ec || !WriteWhole(packageFolder / name, files.at(name))) {
        error = "cannot write " + (packageFolder / name).string();
        return false;
      }
  }
  return BuildDskContent(options.outputFolder, error, options.fontPath);
}

}  // namespace Vyr::Content
