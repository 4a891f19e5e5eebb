#pragma once
// The game's content package "dsk" with its card art and English texts: the sample hero's cards and
// the cards every hero shares, written through the content managers' own "Save All".
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/font_raster.h"

class DskArtifactBehaviour;
class DskArtifactClass;
class DskArtifactManager;
class DskCardManager;
class DskCharacterLookManager;
class DskCharacterManager;
class DskCompanionManager;
class DskMonsterManager;

namespace Vyr {
class GUIButton;
class GUIFrame;
class GUISpriteWidget;
class GUITextWidget;
class GUIWidget;
class Object;
class Texture;
}

namespace Vyr::Content {

// The game's English string file, read from the language package.
inline constexpr const char* kDskStrings = "emw_dsk_main.utf8";
// The development texts read after it.
inline constexpr const char* kDskDevStrings = "dev_emw_dsk_main.utf8";
// The package of small game files read whole into memory: the card textures.
inline constexpr const char* kDskMemoryPackage = "dsk_memstr";
// Card art: sprite n is the picture of the sample card whose "SpriteID" is n.
inline constexpr const char* kCardArtTexture = "textures\\dsk_card_icons.tex";
inline constexpr const char* kCardArtImage = "textures\\dsk_card_icons.tga";
inline constexpr const char* kCardArtTable = "textures\\dsk_card_icons.tga_ex";
// The marks of the card icons: sprite 1 fire, sprite 2 swift.
inline constexpr const char* kCardMarkTexture = "textures\\dsk_card_marks.tex";
inline constexpr const char* kCardMarkImage = "textures\\dsk_card_marks.tga";
inline constexpr const char* kCardMarkTable = "textures\\dsk_card_marks.tga_ex";
// The hero class whose card group the sample holds.
inline constexpr const char* kSampleHeroClass = "wayfarer";

// The pictures of the sample cards, by the art id each card names.
enum class CardArt : uint32_t {
  kLanternStrike = 1,
  kLanternStrikeHoned,
  kShutter,
  kShutterBarred,
  kWickFlare,
  kQuickStep,
  kBonfire,
  kCinder,
  kPowderKeg,
  kEmberBolt,
  kSparkJab,
  kHookSwing,
  kSweepingGlow,
  kBrace,
  kSidestep,
  kLanternSmash,
  kGuardedSwing,
  kHush,
  kBastion,
  kEmberWard,
  kDawnBlaze,
  kToll,
  kMuffle,
  kPeal,
  kKnell,
};
// Ids run from 1 without a gap, so the last picture's id is their count.
inline constexpr uint32_t kCardArtCount = static_cast<uint32_t>(CardArt::kKnell);
bool BuildCardArt(AtlasFiles& out, std::string& error);
// The card sheet the card renderers load (CardStandardRendererBase::kSheet): frames, back, banners, gems, badges, corners and plaques.
inline constexpr const char* kCardSheetImage = "textures\\dsk_cards.tga";
inline constexpr const char* kCardSheetTable = "textures\\dsk_cards.tga_ex";
bool BuildCardSheet(AtlasFiles& out, std::string& error);
bool BuildCardMarks(AtlasFiles& out, std::string& error);

// The sample hero's companion, look and artifacts.
inline constexpr const char* kSampleCompanion = "wayfarer_moth_squire";
inline constexpr const char* kSampleStarterLook = "wayfarer_lamplighter";
// A visible sample artifact class of `type` drawn with sprite `spriteId`, with `behaviour` unless it is
// null, put into the manager.
DskArtifactClass* AddSampleArtifact(DskArtifactManager* artifacts, const char* name, DskArtifactBehaviour* behaviour,
                                    int32_t type = 1, uint32_t spriteId = 2);
// The "<name>_name" and "<name>_desc" lines of a sample artifact's texts.
std::string SampleArtifactTexts(const std::string& name, const char* title, const char* description);
inline constexpr const char* kSampleInnateArtifact = "wayfarer_lantern_oil";
inline constexpr const char* kSampleRewardArtifact = "ember_charm";
inline constexpr const char* kSampleAddCardsArtifact = "pilgrim_satchel";
inline constexpr const char* kSampleChangeParamArtifact = "hearth_stew";
// The sample artifacts that change the battle rewards and the starting deck, one per behaviour.
inline constexpr const char* kSampleExtraGemsArtifact = "gilded_purse";
inline constexpr const char* kSampleExtraGemsTooltip = "gilded_purse_reward_tooltip";
inline constexpr const char* kSampleCardChoiceArtifact = "seers_lens";
inline constexpr const char* kSampleCantSkipArtifact = "binding_oath";
inline constexpr const char* kSampleSkipParamArtifact = "hungry_idol";
inline constexpr const char* kSampleChooseParamArtifact = "sated_idol";
inline constexpr const char* kSampleDeckChangeArtifact = "pilgrims_bundle";
inline constexpr const char* kSampleNewDeckArtifact = "wanderers_lot";
void AddDskRewardArtifacts(DskArtifactManager* artifacts);
std::string DskRewardArtifactTexts();
// The English texts of the sample hero, its companion and its artifacts.
std::string DskHeroTexts();
// The artifacts that act when gained, one per pick-up behaviour, and their English texts.
void AddDskPickupArtifacts(DskArtifactManager* artifacts);
std::string DskPickupArtifactTexts();
// The sample artifacts that act at the battle start, one for each of their behaviours and
// battle-deck operations, put into the artifact manager; and their English texts.
inline constexpr const char* kSampleInfluenceArtifact = "quilted_vest";
inline constexpr const char* kSampleTinkerArtifact = "tinkers_cog";
inline constexpr const char* kSampleDeckAddCardsArtifact = "spare_wicks";
inline constexpr const char* kSampleRemoveCardsArtifact = "broken_latch";
inline constexpr const char* kSampleReplaceCardArtifact = "whetstone";
inline constexpr const char* kSampleReplaceDeckArtifact = "sealed_orders";
void AddDskBattleStartArtifacts(DskArtifactManager* artifacts);
std::string DskBattleStartArtifactTexts();
// The sample lancet, which pays a location's missing gemstones in HP, and its English texts.
inline constexpr const char* kSampleLancetArtifact = "thumb_lancet";
void AddDskLancetArtifacts(DskArtifactManager* artifacts);
std::string DskLancetArtifactTexts();
// The sample artifacts adventure locations give by name, and their English texts.
inline constexpr const char* kSampleGlowingCrystalArtifact = "glowing_crystal_self";
inline constexpr const char* kSampleCrackedHelmetArtifact = "cracked_helmet";
inline constexpr const char* kSampleArtOfWarArtifact = "the_art_of_war";
inline constexpr const char* kSampleLocationTinkerArtifact = "tinker";
// Binds the deck card its parameter names to the opening hand; the Plan action gives it.
inline constexpr const char* kSampleFannyPackArtifact = "fanny_pack";
void AddDskLocationArtifacts(DskArtifactManager* artifacts);
std::string DskLocationArtifactTexts();
// The sample artifacts that change the offered locations' usable options and prices, one per
// behaviour, put into the artifact manager; and their English texts.
inline constexpr const char* kSampleUsableOptionsArtifact = "folding_cot";
inline constexpr const char* kSampleFixedPriceArtifact = "hagglers_coin";
inline constexpr const char* kSamplePriceClampArtifact = "fair_scales";
inline constexpr const char* kSampleCanOfBeansArtifact = "can_of_beans";
void AddDskPriceArtifacts(DskArtifactManager* artifacts);
std::string DskPriceArtifactTexts();
// The sample hero's managers as the game reads them: the hero class, its look, the companion and the
// artifacts. Each is the published manager of its kind while it lives.
struct DskHeroSample {
  StrongRef<DskCharacterManager> characters;
  StrongRef<DskCharacterLookManager> looks;
  StrongRef<DskArtifactManager> artifacts;
  StrongRef<DskCompanionManager> companions;
};
DskHeroSample BuildDskHeroSample();
// Writes the sample hero's managers through their "Save All", below the working folder. False with
// a message in `error` on any failure.
bool SaveDskHeroContent(std::string& error);

// The sample monsters: two families of two, each with a boss, and the balance data of floors 1 to
// 12, written through the monster manager's "Save All" below the working folder.
inline constexpr const char* kSampleFamilyVermin = "crypt_vermin";
inline constexpr const char* kSampleFamilyDead = "restless_dead";
inline constexpr const char* kSampleFamilyAshen = "ashen_court";
inline constexpr const char* kSampleMonsterRat = "crypt_rat";
inline constexpr const char* kSampleMonsterRatKing = "rat_king";
inline constexpr const char* kSampleMonsterGhoul = "ghoul";
inline constexpr const char* kSampleMonsterBarrowLord = "barrow_lord";
bool SaveDskMonsters(std::string& error);
// The English texts of the sample monsters, their actions and features, and the monster tooltip's labels.
std::string DskMonsterTexts();
// A sample tutorial: its name, its manager group (DskTutorialManager::FULL or CONTEXTUAL) and its
// English texts (a full one's title and text, a popup's text alone).
struct SampleTutorial {
  const char* name;
  int group;
  const char* title;
  const char* text;
};
// One tutorial for every name the game queues.
std::span<const SampleTutorial> SampleTutorials();
// The sample tutorials, written through the tutorial manager's "Save All".
bool SaveDskTutorials(std::string& error);
// The string ids the sample tutorials' frames show, with their English texts.
std::string DskTutorialTexts();
// The narrator's sample lines, written through their manager's "Save All", and their sounds below `dskFolder`.
bool SaveDskOctopusVoicelines(const std::string& dskFolder, std::string& error);
// What the narrator's lines say.
std::string DskOctopusTexts();
// Writes the whole file through a temporary one, creating its folders.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// Writes the file that packages know by `name` (backslashes between folders) below `folder`. False with
// "cannot write <path>" in `error`.
bool WriteNamedFile(const std::filesystem::path& folder, const std::string& name, const std::vector<uint8_t>& bytes,
                    std::string& error);
// Writes built bytes as WriteNamedFile does; a build that failed gives "cannot build <name>" instead.
bool WriteBuiltFile(const std::filesystem::path& folder, const std::string& name, bool built,
                    const std::vector<uint8_t>& bytes, std::string& error);
// A file that packages know by `name` and the function that builds its bytes.
struct NamedFileBuilder {
  const char* name;
  bool (*build)(std::vector<uint8_t>&);
};
// Builds and writes each file in order; stops at the first that fails.
bool WriteBuiltFiles(const std::filesystem::path& folder, const std::vector<NamedFileBuilder>& files,
                     std::string& error);
// The large-interface variant of a file name: "_big" before the extension.
std::string BigVariantName(const std::string& name, const std::string& extension);
// Writes the object tree under `root` to the file with the engine's object-tree writer, creating its
// folders. False with "cannot write <path>" in `error`.
bool SaveObjectTree(const std::filesystem::path& path, Object* root, std::string& error);
// Widgets made here take the builder's font; written without one, each takes the font the game's
// drawer gives its kind when the game loads it.
void GameFonts(Object* object);
// One English sample text by its string id, and the string-file lines of a table of them under a comment.
struct SampleString {
  const char* id;
  const char* english;
};
std::string SampleTextLines(const char* comment, std::span<const SampleString> texts);
// A text whose label is a string id unless empty, at a font scale.
GUITextWidget* ScaledLabel(const char* name, const char* label, Point3D<float> at, uint32_t colour, uint32_t flags,
                           Point2D<float> size, float scale);
// The light ink of texts on the game's dark frames.
inline constexpr uint32_t kFrameInk = 0xFFE8DCC0u;
// Parts of the parchment frames in their light ink, each taking the game's font for its kind: a text
// (centred unless told), a button with a string-table label and an empty group of a size.
GUITextWidget* FrameText(const std::string& name, const std::string& label, bool table, Point3D<float> at,
                         float width, float height, uint32_t flags = 0x6);
GUIButton* FrameButton(const std::string& name, const std::string& label, Point3D<float> at, Point2D<float> size);
GUIWidget* FrameGroup(const std::string& name, Point3D<float> at, Point2D<float> size);
// The object tree under `root` as the engine's object-tree writer writes it.
bool TreeBytes(Object* root, std::vector<uint8_t>& bytes);
// The frame as a frame file holds it.
bool FrameBytes(GUIFrame* frame, std::vector<uint8_t>& bytes);
// The base package "dsk.pac" (with "dsk.res" and the town) and the English language packages.
bool BuildDskLoadingPackages(const std::string& outputFolder, std::string& error);
// Removes the base package of an earlier build: while it is there the managers take the content for
// packed and refuse to write their folders.
void RemoveDskBasePackage(const std::string& outputFolder);
void AddAshenSampleMonsters(DskMonsterManager* manager);

// The sample bolt card: a fire bolt flies at the aimed foe and deals the card's damage where it
// lands. Its missile kind draws from the dungeon scene's sprites, and plays the fire bolt's launch
// and magic-hit sounds, written below the "dsk" folder.
inline constexpr const char* kBoltCard = "wayfarer_ember_bolt";
inline constexpr int32_t kBoltMissileKind = 7;
inline constexpr const char* kBoltLaunchSound = "sound_emw\\missile_fire_bolt.ogg";
inline constexpr const char* kBoltHitSound = "sound_emw\\missile_magic_hit.ogg";
void AddBoltCardBlocks(DskCardManager* cards);
// The battle's common effects under the names the code spawns them by, written through their
// manager's "Save All" below the working folder.
const std::vector<std::string>& CommonEffectNames();
bool SaveDskCommonEffects(std::string& error);

// The sample tileset of the crypt, in the "dsk" folder, with its textures in the memory package and
// the looped sound of its braziers in the "dsk" folder.
inline constexpr const char* kSampleTileset = "tilesets\\crypt.vyr";
inline constexpr const char* kCryptTileTexture = "textures\\crypt_tiles.tex";
inline constexpr const char* kCryptTileImage = "textures\\crypt_tiles.tga";
inline constexpr const char* kCryptTileTable = "textures\\crypt_tiles.tga_ex";
inline constexpr const char* kCryptPropTexture = "textures\\crypt_props.tex";
inline constexpr const char* kCryptPropImage = "textures\\crypt_props.tga";
inline constexpr const char* kCryptPropTable = "textures\\crypt_props.tga_ex";
inline constexpr const char* kCryptBackdropTexture = "textures\\crypt_backdrop.tex";
inline constexpr const char* kCryptBackdropImage = "textures\\crypt_backdrop.tga";
inline constexpr const char* kCryptBrazierSound = "sounds\\crypt_brazier.ogg";
bool BuildCryptTextures(AtlasFiles& tiles, AtlasFiles& props, AtlasFiles& backdrop, std::string& error);
// The dungeon scene's sprites: light sprites 5 and 6, footprints 66 to 68.
// The board's interface sprites: the status bar heart, the block indicator and the intent icons.
inline constexpr const char* kGuiTexture = "textures\\dsk_gui.tex";
inline constexpr const char* kGuiImage = "textures\\dsk_gui.tga";
inline constexpr const char* kGuiTable = "textures\\dsk_gui.tga_ex";
bool BuildGuiTexture(AtlasFiles& out, std::string& error);
// A sprite widget showing sprite `id` of `texture` with its centre at `at`. The texture is only
// named: a texture loaded here would be the builder's null texture, and that name is what the frame
// file would keep.
GUISpriteWidget* NamedTextureSprite(const std::string& name, uint32_t id, Point3D<float> at,
                                    uint32_t colour = 0xFFFFFFFFu, const char* texture = kGuiTexture);
// The interface sheet only named, as NamedTextureSprite's, with blank `size` square records up to
// `spriteEnd`: a style that checks its sprite id against the sheet's table can then keep the id.
Texture* NamedGuiSheet(uint32_t spriteEnd, int size);
inline constexpr const char* kDungeonSceneTexture = "textures\\dungeon.tex";
inline constexpr const char* kDungeonSceneImage = "textures\\dungeon.tga";
inline constexpr const char* kDungeonSceneTable = "textures\\dungeon.tga_ex";
// Sprite ids 0 to 557: the decals' ids run highest.
inline constexpr uint32_t kDungeonSceneSpriteCount = 558;
bool BuildDungeonSceneTexture(AtlasFiles& out, std::string& error);
// The paper the arena's floor shapes are textured with: one picture.
inline constexpr const char* kPaperTexture = "textures\\paper_przetr.tex";
inline constexpr const char* kPaperImage = "textures\\paper_przetr.tga";
bool BuildPaperTexture(AtlasFiles& out, std::string& error);
// The board figures of the sample hero and monsters: their sprites in the memory package and one
// hierarchy per figure, "hier\\<figure>.hier" below the "dsk" folder.
inline constexpr const char* kFigureTexture = "textures\\dsk_figures.tex";
inline constexpr const char* kFigureImage = "textures\\dsk_figures.tga";
inline constexpr const char* kFigureTable = "textures\\dsk_figures.tga_ex";
std::string FigureHierarchyFile(const std::string& figure);
// The hero class's and each sample monster's name, whose figures are built.
std::vector<std::string> SampleFigures();
bool BuildFigureTexture(AtlasFiles& out, std::string& error);
bool BuildFigureHierarchies(const std::string& dskFolder, std::string& error);
// The visual script of each sample monster family, "scripts\\monsters\\<family>.as" below the "dsk"
// folder: the family's figures (the boss's own), its appear and its death.
std::string MonsterScriptFile(const std::string& family);
// The "Bar offset" of the standing sample figures (the ghoul's and the barrow lord's): the status
// bar stands this far above the foot point, clear of the head (negative is up).
inline constexpr float kSampleBarOffset = -75.0f, kSampleBossBarOffset = -110.0f;
bool BuildMonsterScripts(const std::string& dskFolder, std::string& error);
// The sample hero's portrait: its sprites in the memory package and the animation object
// "animations\\<figure>.anim" below the "dsk" folder, with the layers "Character", "eyes" and "shadow".
inline constexpr const char* kPortraitTexture = "textures\\dsk_portrait.tex";
inline constexpr const char* kPortraitImage = "textures\\dsk_portrait.tga";
inline constexpr const char* kPortraitTable = "textures\\dsk_portrait.tga_ex";
std::string PortraitAnimFile(const std::string& figure);
bool BuildPortraitTexture(AtlasFiles& out, std::string& error);
bool BuildPortraitAnimObj(const std::string& dskFolder, std::string& error);
// Writes "tilesets/crypt.vyr" below the "dsk" folder, and the first maze tileset: the crypt with an arena
// larger than the view.
bool BuildSampleTileset(const std::string& dskFolder, std::string& error);
// Writes the tilesets of a whole run's floors 2 to 12 below the "dsk" folder, after the sample tileset.
bool BuildRunFloorTilesets(const std::string& dskFolder, std::string& error);
// Writes the hierarchies of the props that sample influences place on the board below the "dsk"
// folder.
bool BuildPropHierarchies(const std::string& dskFolder, std::string& error);

// Writes the "dsk" folder (through "Save All" of the card icon, card and influence managers, with
// the output folder as working folder for the time), the card textures' package and the English texts into the
// "lang_en" folder of `outputFolder`, lettering pictures in the font at `ttfPath`. False with a
// message in `error` on any failure.
bool BuildDskContent(const std::string& outputFolder, std::string& error,
                     const std::string& ttfPath = kDefaultContentFont);

}  // namespace Vyr::Content
