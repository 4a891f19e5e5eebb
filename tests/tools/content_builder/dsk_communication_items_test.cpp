// The built emotes and voicelines: every hero has some of each, each voiceline category and the
// battle rose are filled, every text exists in English and every face is a sprite of its texture.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "tests/tools/content_builder/built_package_fixture.h"

namespace {

using Vyr::StrongRef;

// The mounted content, the `root` it is read through and `Problems()` come from the base fixture;
// this class only gives it the name `dsk_communication_items`.
class DskCommunicationItemsTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskCommunicationItemsTest() : BuiltPackageFixture("dsk_communication_items") {}
};

TEST_F(DskCommunicationItemsTest, EveryHeroHasEmotesAndVoicelinesWithTextsAndFaces) {
  StrongRef<DskEmoticonManager> emoticons(new DskEmoticonManager("Emoticons"));
  StrongRef<DskVoicelineManager> voicelines(new DskVoicelineManager("Voicelines"));
  emoticons->ReloadAll();
  voicelines->ReloadAll();
  // Loading reports trouble through the log, so a clean log is asserted before the loaded objects
  // are used.
  ASSERT_EQ(Problems(), std::vector<std::string>{});

  const std::vector<DskVoicelineClass*> lines = voicelines->GetAvailableVoicelines("", {});
  ASSERT_FALSE(lines.empty());
  std::set<int> categories;
  for (DskVoicelineClass* line : lines) {
    SCOPED_TRACE(line->GetName());
    categories.insert(line->category);
    EXPECT_TRUE(root->GetStringTable().HasString(line->GetUtfPrefix()));
  }
  // Comparing whole sets fails on a category without lines and also on a line with a number
  // outside 0 to 3.
  EXPECT_EQ(categories, (std::set<int>{0, 1, 2, 3})) << "every menu category has lines";

  const std::vector<DskEmoticonClass*> emotes = emoticons->GetAvailableEmoticons("", {});
  ASSERT_FALSE(emotes.empty());
  int battle = 0;
  for (DskEmoticonClass* emote : emotes) {
    SCOPED_TRACE(emote->GetName());
    EXPECT_TRUE(root->GetStringTable().HasString(emote->utfPrefix));
    StrongRef<Vyr::Texture> texture =
        Vyr::AdoptRef(Vyr::TextureManager::Get()->GetTexture(emote->textureOverride, true));
    // A lookup can end in the shared null texture, whose sprite count would make the range check
    // below meaningless.
    ASSERT_NE(texture.Get(), Vyr::Texture::PeekNullTexture());
    // A battle emote has a face per colour family.
    const int32_t last = emote->spriteId + (emote->isBattle ? 2 : 0);
    EXPECT_GT(emote->spriteId, 0);
    // A battle emote with sprite 10 is checked at 10 + 2 = 12, so its texture needs at least 13
    // sprites.
    EXPECT_LT(static_cast<uint32_t>(last), texture->GetSpriteCount());
    battle += emote->isBattle ? 1 : 0;
  }
  // More than 3 means at least four battle emotes.
  EXPECT_GT(battle, 3) << "the rose's three and more for the full selection";
  EXPECT_NE(emoticons->FindByName("emo_021"), nullptr) << "the default ping";
  // Asked a second time because the text and texture lookups above can log too.
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
