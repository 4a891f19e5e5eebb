// Hero classes, looks and their managers: defaults, textures, resources and the looks of a class.
#include <gtest/gtest.h>

#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/manager_helper.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;
using Names = std::vector<std::string>;

// Checks hero classes and looks first as single objects, then through their managers, and last on
// disk. The fixture adds nothing to its base, so a test starts with a new root and scratch folder
// and creates the managers it needs. Objects are compared by their fields, by the text of their
// properties and by the resources they collect. The disk test depends on its order: folder, mount,
// reload, insert, save, reload.
class HeroClassTest : public ContentFixture {};

TEST_F(HeroClassTest, ClassesAndLooksHaveTheirDefaultsTexturesAndResources) {
  StrongRef<DskCharacterClass> knight(new DskCharacterClass("knight"));
  EXPECT_EQ(knight->startHp, 10u);
  EXPECT_EQ(knight->startGemstones, 10u);
  EXPECT_EQ(knight->portraitSpriteId, 0u);
  EXPECT_EQ(knight->classIconSpriteId, 246u);
  EXPECT_EQ(knight->classIconBigSpriteId, 232u);
  EXPECT_TRUE(knight->reservedFlag);
  EXPECT_FALSE(knight->IsUnlockedFromStart());
  EXPECT_EQ(knight->GetTextureName(), "textures\\dsk_gui.tex");
  DskResourceList list;
  knight->CollectResources(list);
  // The default texture is used but not collected; only an override adds an entry to the list.
  EXPECT_TRUE(list.empty());
  knight->textureOverride = "textures\\knight.tex";
  EXPECT_EQ(knight->GetTextureName(), "textures\\knight.tex");
  knight->CollectResources(list);
  EXPECT_EQ(list, DskResourceList{"Texture: textures\\knight.tex"});
  // The display name is looked up under the prefix followed by "_disp_name". If the key is
  // missing, the result is a text that names it, not an empty string.
  LoadStrings(root, "kn_disp_name = \"Knight\"\n");
  knight->utfPrefix = "kn";
  EXPECT_EQ(knight->GetDisplayName(), "Knight");
  knight->utfPrefix = "none";
  EXPECT_EQ(knight->GetDisplayName(), "String not found:none_disp_name");

  StrongRef<DskCharacterLook> look(new DskCharacterLook("knight_plain"));
  const std::pair<const char*, const char*> expected[] = {
      {"Rarity", "1"},          {"Anim Obj offset", "-100.00, 100.00"}, {"Anim Obj reference size", "500.00, 700.00"},
      {"Dungeon shield offset", "0.00, -40.00"}, {"Collider size", "70.00, 200.00, 50.00"},
      {"Collider center offset", "0.000"}, {"Default Avatar", "0"}, {"Class", ""}};
  for (const auto& [name, text] : expected) EXPECT_EQ(PropertyOf(look.Get(), name)->GetText(look.Get()), text) << name;
  EXPECT_EQ(look->GetAvatarTextureName(), "textures\\avatar_00.tex");
  // Emptied because the class's texture is still in it, so the next check sees only what the look
  // adds.
  list.clear();
  look->CollectResources(list);
  EXPECT_TRUE(list.empty());
  look->dungHierarchy = "hier\\knight.hier";
  look->animObj = "anim\\knight.anim";
  look->textureOverride = "textures\\avatar_01.tex";
  look->CollectResources(list);
  // The order counts in this comparison: hierarchy, anim object, then texture.
  EXPECT_EQ(list, (DskResourceList{"HierHierarchy: hier\\knight.hier", "AnimObj: anim\\knight.anim",
                                   "Texture: textures\\avatar_01.tex"}));
  EXPECT_EQ(look->GetAvatarTextureName(), "textures\\avatar_01.tex");
}

TEST_F(HeroClassTest, LooksOfAClassMatchItsNameByteForByteInGroupOrder) {
  StrongRef<DskCharacterLookManager> looks(new DskCharacterLookManager("Outfits"));
  EXPECT_EQ(DskCharacterLookManager::Instance(), looks.Get());
  // The names differ by one detail each: a capital letter, a trailing space, nothing at all. A
  // comparison that ignores case or trims would find too many looks for "knight".
  const std::pair<const char*, const char*> items[] = {
      {"plain", "knight"}, {"caps", "Knight"}, {"longer", "knight "}, {"none", ""}, {"gold", "knight"}};
  for (const auto& [name, cls] : items) {
    auto* look = new DskCharacterLook(name);
    look->className = cls;
    looks->InsertObject(look, 0, 1);
  }
  auto names = [](const std::vector<DskCharacterLook*>& found) {
    Names out;
    for (DskCharacterLook* look : found) out.push_back(look->GetName());
    return out;
  };
  EXPECT_EQ(names(looks->GetLooksOfClass("knight")), (Names{"plain", "gold"}));
  EXPECT_EQ(names(looks->GetLooksOfClass("Knight")), (Names{"caps"}));
  EXPECT_EQ(names(looks->GetLooksOfClass("rogue")), Names{});
  // This string is seven bytes long, "knight" and a zero byte. It would match if the comparison
  // stopped at the zero as C strings do.
  EXPECT_EQ(names(looks->GetLooksOfClass(std::string("knight\0", 7))), Names{});
  EXPECT_EQ(looks->FindByName("gold")->className, "knight");
  EXPECT_EQ(looks->FindByName("Gold"), nullptr);
}

TEST_F(HeroClassTest, AnEmptyCharactersFolderCountsNoClassAndSavedClassesLoadInReverse) {
  StrongRef<DskCharacterManager> characters(new DskCharacterManager("Characters"));
  // The folder exists but is empty when the package is mounted, so the first reload has a place to
  // read and finds no class in it.
  fs::create_directories("dsk/characters");
  MountContent();
  characters->ReloadAll();
  EXPECT_EQ(characters->GetCharacterClassCount(), 0u);
  for (const char* name : {"knight", "rogue"}) characters->InsertObject(new DskCharacterClass(name), 0, 1);
  ASSERT_TRUE(characters->SaveAll());
  characters->ReloadAll();
  // Two, not four: the reload replaces the inserted classes with the saved ones instead of adding
  // to them.
  EXPECT_EQ(characters->GetCharacterClassCount(), 2u);
  EXPECT_NE(DskCharacterManager::FindByName("rogue"), nullptr);
  EXPECT_EQ(DskCharacterManager::FindByName("mage"), nullptr);
  // Covers the whole test, so the failed lookup of "mage" and the reload of the empty folder must
  // not log a warning or error either.
  EXPECT_EQ(Problems(), Names{});
}

}  // namespace
}  // namespace ContentTest
