// The font manager: lookups by file name, the .vyr_fnt to .vyr fallback, aliases, the debug font
// fallback, type checks and removal; bitmap fonts in both file forms.
#include <cstring>

#include "engine/core/property.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/folder_package.h"
#include "engine/text/font_alias.h"
#include "tests/engine/text/text_fixture.h"
#include "tests/support/byte_builder.h"

namespace Vyr::DebugFontFiles {
// The bytes of the built-in debug font, declared here so that a test can take the font away and
// register the same bytes again.
extern const unsigned char kFontTree[];
extern const size_t kFontTreeSize;
}  // namespace Vyr::DebugFontFiles

namespace {

using Vyr::Font;
using Vyr::FontManager;
using Vyr::FreeTypeFont;

// Saves the object and what hangs below it into a file in memory and returns a copy of its bytes,
// ready to be put into package->files. A failed save is reported but does not stop the test, so
// the bytes may then be incomplete.
std::vector<uint8_t> TreeOf(Vyr::Object* object) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::BasicSerializator writer(file.Get());
  EXPECT_TRUE(writer.SaveHierarchy(object));
  return file->Bytes();
}

using Bytes = VyrTest::ByteBuilder;

// Gives the tests font and alias files to serve from the fixture's package. A test stores bytes
// under a resource name, asks the manager for that name and looks at the font, the reference count
// and the log. The trees are well formed when built; tests of failures then cut or patch them.
class FontManagerTest : public TextTest::TextFixture {
 protected:
  FontManager* manager() { return FontManager::Get(); }
  // A bitmap font object tree with the given space size.
  std::vector<uint8_t> FontTree(const std::string& name, int32_t space) {
    // This name goes into the tree but does not decide what the loaded font is called: a tree
    // saved as "whatever" comes back below under the name of its file.
    Vyr::StrongRef<FreeTypeFont> f(new FreeTypeFont(name));
    f->SetSpaceSize(space);
    f->SetFontHeight(12);
    return TreeOf(f.Get());
  }
  // An alias tree holds the name of the font it leads to. The name is not looked up when the tree
  // is built, so a test can link to a file that comes later, or in a circle.
  std::vector<uint8_t> AliasTree(const std::string& name, const std::string& linked) {
    Vyr::StrongRef<Vyr::FontAlias> a(new Vyr::FontAlias(name));
    a->SetLinkedFont(linked);
    return TreeOf(a.Get());
  }
  // The offset of the first byte of a record's data in a one-record tree.
  static size_t DataOffset(const std::vector<uint8_t>& tree) {
    // Puts a 32-bit number together from four bytes, lowest first. There is no bounds check, so
    // the tree must be a complete one.
    auto u32 = [&](size_t at) { return uint32_t(tree[at]) | uint32_t(tree[at + 1]) << 8 | uint32_t(tree[at + 2]) << 16 |
                                       uint32_t(tree[at + 3]) << 24; };
    // Both names are a 32-bit length followed by that many bytes, so the offset depends on them.
    // With a class name of 9 bytes and an object name of 2, the position goes 4, 17, 21, 27 and
    // the result is 31.
    size_t at = 4;
    at += 4 + u32(at);  // class name
    at += 4;            // id
    at += 4 + u32(at);  // object name
    return at + 4;      // record size
  }
};

TEST_F(FontManagerTest, AVyrFntNameFindsTheVyrFileSilently) {
  package->files["fonts\\title.vyr"] = FontTree("whatever", 7);
  // With true the caller gets a reference of its own and must release it. The lookups with false
  // further down return the bare pointer and leave the count alone.
  Font* font = manager()->GetFont("fonts\\title.vyr_fnt", true);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetName(), "fonts\\title.vyr");
  EXPECT_EQ(font->GetSpaceSize(), 7);
  EXPECT_FALSE(log->Contains("title.vyr_fnt")) << "the first miss is not logged";
  EXPECT_EQ(manager()->GetFont("fonts\\title.vyr", false), font);
  EXPECT_EQ(manager()->GetFont("fonts\\title.vyr_fnt", false), font);
  // The single reference is the caller's. The manager lists a plain font without holding it, which
  // is why the release below also ends the entry.
  EXPECT_EQ(font->GetRefCount(), 1);
  font->Release();
  EXPECT_EQ(manager()->FindObject("fonts\\title.vyr"), nullptr) << "the last release removes it";
}

TEST_F(FontManagerTest, AKeptFontOutlivesItsUsersUntilRemovedReloadedOrReleased) {
  package->files["fonts\\kept.vyr"] = FontTree("whatever", 7);
  // A kept font carries one reference for the manager besides the caller's. The count goes 2 here,
  // 1 after the release, 2 for the next user and 1 again after that one lets go.
  Font* font = manager()->GetKeptFont("fonts\\kept.vyr_fnt");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetName(), "fonts\\kept.vyr");
  EXPECT_EQ(manager()->GetFont("fonts\\kept.vyr", false), font) << "the same font as a plain lookup";
  Vyr::WeakRef alive(font);
  font->Release();
  // An assertion that ends the test, because the lines below go on using the raw pointer and would
  // touch a destroyed font.
  ASSERT_TRUE(alive.IsAlive()) << "the manager keeps it when its last user lets go";
  EXPECT_EQ(manager()->FindObject("fonts\\kept.vyr"), font);

  // The next user gets the kept font, not a new read of the changed file; a reload reads it anew in
  // place, so every holder sees the new metrics.
  package->files["fonts\\kept.vyr"] = FontTree("whatever", 9);
  Font* again = manager()->GetKeptFont("fonts\\kept.vyr");
  EXPECT_EQ(again, font);
  EXPECT_EQ(again->GetSpaceSize(), 7);
  EXPECT_TRUE(manager()->ReloadResource(again));
  EXPECT_EQ(again->GetSpaceSize(), 9);
  again->Release();
  EXPECT_EQ(font->GetRefCount(), 1) << "kept once however often it is asked for";

  // Removed from the manager, it goes with the manager's reference; the next user reads the file.
  EXPECT_EQ(manager()->RemoveObject(font), 1);
  // From here on the old pointer dangles and is not used again. The new font is told by its space
  // size of 4 and not by its address, which could happen to be the same.
  EXPECT_FALSE(alive.IsAlive());
  package->files["fonts\\kept.vyr"] = FontTree("whatever", 4);
  Font* fresh = manager()->GetKeptFont("fonts\\kept.vyr");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetSpaceSize(), 4);
  fresh->Release();

  // A missing name is still looked up and reported each time; the debug font answering it is kept.
  Font* debug = manager()->GetKeptFont("fonts\\missing.vyr");
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(debug->GetName(), "debugfont.vyr");
  debug->Release();
  // The returned pointer is only compared, but the call still hands out a reference, which the
  // release below gives back.
  EXPECT_EQ(manager()->GetKeptFont("fonts\\missing.vyr"), debug);
  debug->Release();
  EXPECT_EQ(log->Count("Font Resource <fonts\\missing.vyr> not found..."), 2u);
  // Two requests and two releases leave the manager's own reference, so the second request did not
  // keep the debug font twice.
  EXPECT_EQ(debug->GetRefCount(), 1);

  // Released, the manager destroys what it kept without reporting it as still referenced.
  Vyr::WeakRef keptDebug(debug), keptFresh(fresh);
  // Both fonts are held by nothing but the manager at this point, so removing it from the root is
  // what ends them. The weak references can be asked afterwards, the plain pointers cannot.
  EXPECT_EQ(Vyr::Root::Get()->RemoveObject(manager(), Vyr::Root::RESOURCE_MANAGERS), 1);
  EXPECT_TRUE(log->Contains("Releasing resource manager for class: Font"));
  EXPECT_FALSE(keptDebug.IsAlive());
  EXPECT_FALSE(keptFresh.IsAlive());
  EXPECT_FALSE(log->Contains("resources still referenced"));
}

TEST_F(FontManagerTest, AKeptFontMeasuresAndDrawsAsAFreshRead) {
  package->files["boxes"] = TextureTest::MakeTga(8, 8, [](int, int) { return 0xFFFFFFFFu; });
  package->files["copy.vyr"] = TreeOf(font);
  // Returns the four edges as a vector, so that two measurements compare in one step. The text
  // mixes a blank and letters that reach below the line.
  auto measure = [](Font* f) {
    Vyr::TextRect r;
    f->GetTextRect(r, 0, 0, "Kept Wg", 0, 0, nullptr);
    return std::vector<float>{r.left, r.top, r.right, r.bottom};
  };
  Font* fresh = manager()->GetFont("copy.vyr", true);
  ASSERT_NE(fresh, nullptr);
  const std::vector<float> freshRect = measure(fresh);
  fresh->Release();
  // The first font has to be gone, or the next request would be answered with it and there would
  // be no second read to compare.
  ASSERT_EQ(manager()->FindObject("copy.vyr"), nullptr);
  auto* kept = Vyr::Cast<FreeTypeFont>(manager()->GetKeptFont("copy.vyr"));
  ASSERT_NE(kept, nullptr);
  // Releasing before the second request leaves the manager as the only holder, so what comes back
  // next has been through the kept state. The pointer stays valid for the comparison.
  kept->Release();
  auto* served = Vyr::Cast<FreeTypeFont>(manager()->GetKeptFont("copy.vyr"));
  ASSERT_EQ(served, kept);
  EXPECT_EQ(measure(served), freshRect);
  // The loop walks the glyphs of the source font, so an extra glyph in the loaded one would go
  // unnoticed without this check of the sizes.
  ASSERT_EQ(served->Glyphs().size(), font->Glyphs().size());
  for (auto& [c, g] : font->Glyphs()) {
    EXPECT_EQ(served->Glyphs()[c].sprite, g.sprite);
    EXPECT_EQ(served->Glyphs()[c].advance, g.advance);
  }
  served->Release();
}

TEST_F(FontManagerTest, AliasesResolveToTheFinalFont) {
  package->files["outer.vyr"] = AliasTree("x", "inner.vyr");
  package->files["inner.vyr"] = AliasTree("y", "real.vyr");
  package->files["real.vyr"] = FontTree("z", 9);
  Font* font = manager()->GetFont("outer.vyr", true);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetName(), "real.vyr");
  // Each name on the way, not just the first, leads straight to the final font once the chain has
  // been followed.
  EXPECT_EQ(manager()->FindObject("outer.vyr"), font);
  EXPECT_EQ(manager()->FindObject("inner.vyr"), font);
  EXPECT_TRUE(manager()->IsAliasName("outer.vyr"));
  EXPECT_FALSE(manager()->IsAliasName("real.vyr"));
  EXPECT_TRUE(log->Contains("Loading font alias: outer.vyr -> inner.vyr"));
  // Three names lead to the font, yet the count is the caller's one: names hold no reference.
  EXPECT_EQ(font->GetRefCount(), 1);
  std::vector<Vyr::Object*> fonts;
  // The font is listed once, however many names it has.
  EXPECT_EQ(manager()->EnumObjects(0, fonts), 1u);

  // Removing the font removes every name that leads to it.
  EXPECT_EQ(manager()->RemoveObject(font), 1);
  EXPECT_EQ(manager()->GetMappedNameCount(), 0u);
  EXPECT_EQ(font->GetParentCount(), 0u);
  // The font outlived its removal because the caller still held it; this release ends it.
  font->Release();
}

TEST_F(FontManagerTest, AnAliasChainThatComesBackFailsInsteadOfLoopingForever) {
  package->files["a.vyr"] = AliasTree("a", "b.vyr");
  package->files["b.vyr"] = AliasTree("b", "a.vyr");
  package->files["self.vyr"] = AliasTree("s", "self.vyr");
  // A circle gives null, where a missing file gives the debug font. The chain runs from a to b and
  // back to a; the second case links to itself at the first step.
  EXPECT_EQ(manager()->GetFont("a.vyr", true), nullptr);
  EXPECT_EQ(manager()->GetFont("self.vyr", true), nullptr);
  EXPECT_TRUE(log->Contains("Loading font alias failed..."));
  // The names passed on the way must not stay mapped after the failure.
  EXPECT_EQ(manager()->GetMappedNameCount(), 0u);
}

TEST_F(FontManagerTest, FailuresFallBackToTheBuiltInDebugFont) {
  // This reference keeps the debug font alive to the end of the test, so the lookups with false
  // below can be compared with the pointer and need no release of their own.
  Font* debug = manager()->GetFont("missing.vyr", true);
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(debug->GetName(), "debugfont.vyr");
  EXPECT_TRUE(log->Contains("Font Resource <missing.vyr> not found..."));
  EXPECT_EQ(debug->GetRefCount(), 1);

  // An object tree of another class is refused before anything is made of it.
  Vyr::StrongRef<Vyr::FolderPackage> other(new Vyr::FolderPackage("data"));
  package->files["notafont.vyr"] = TreeOf(other.Get());
  EXPECT_EQ(manager()->GetFont("notafont.vyr", false), debug);
  EXPECT_TRUE(log->Contains("Loaded object (notafont.vyr) is not a font (FolderPackage)"));

  // A damaged object tree is not read as a bitmap font of random metrics.
  std::vector<uint8_t> broken = FontTree("b", 3);
  // What is left begins like a good tree and ends too soon, so the damage shows only while the
  // tree is being read.
  broken.resize(broken.size() - 8);
  package->files["broken.vyr"] = broken;
  EXPECT_EQ(manager()->GetFont("broken.vyr", false), debug);
  EXPECT_TRUE(log->Contains("Font - Could not load resource <broken.vyr>..."));

  // Stored versions the reader does not know make the read fail.
  std::vector<uint8_t> newer = FontTree("v", 3);
  // The Font part's version is the second byte of the data; in an alias tree, patched further
  // down, the version is the first.
  newer[DataOffset(newer) + 1] = 2;  // the Font part's version byte
  package->files["newer.vyr"] = newer;
  EXPECT_EQ(manager()->GetFont("newer.vyr", false), debug);
  for (uint8_t version : {0, 2}) {
    std::vector<uint8_t> alias = AliasTree("al", "real.vyr");
    alias[DataOffset(alias)] = version;
    package->files["alias.vyr"] = alias;
    EXPECT_EQ(manager()->GetFont("alias.vyr", false), debug) << int(version);
  }
  debug->Release();
}

TEST_F(FontManagerTest, WithoutTheDebugFontTheFallbackEndsAtOnce) {
  Vyr::SetBuiltInFile("debugfont.vyr", nullptr, 0);
  EXPECT_EQ(manager()->GetFont("missing.vyr", true), nullptr);
  // The fallback asks for the debug font by name and misses too. A count of one shows that this
  // second miss does not start another fallback, which would repeat without end.
  EXPECT_EQ(log->Count("Font Resource <debugfont.vyr> not found..."), 1u);
  EXPECT_EQ(manager()->GetDefaultResource(), nullptr);
  // The registration is put back before the test ends. The next lookup succeeds at once, so the
  // earlier failure has not been remembered.
  Vyr::SetBuiltInFile("debugfont.vyr", Vyr::DebugFontFiles::kFontTree, Vyr::DebugFontFiles::kFontTreeSize);
  EXPECT_NE(manager()->GetFont("missing.vyr", false), nullptr);
}

TEST_F(FontManagerTest, TheDebugFontIsABitmapFontOfDejaVuGlyphs) {
  Font* font = manager()->GetFont("debugfont.vyr", true);
  auto* bitmap = Vyr::Cast<FreeTypeFont>(font);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bitmap->GetTexture(), nullptr);
  EXPECT_EQ(bitmap->GetTexture()->GetName(), "debugfont.png");
  EXPECT_NE(bitmap->GetTexture()->GetDeviceTexture(), nullptr);
  // The texture has one sprite more than the font has glyphs, so the two counts are not
  // interchangeable.
  EXPECT_EQ(bitmap->GetTexture()->GetSpriteCount(), bitmap->Glyphs().size() + 1);
  EXPECT_EQ(bitmap->Glyphs().count(' '), 0u) << "spaces are blanks, so lines break there";
  // 0xE9 is an accented e, which shows that the glyphs reach beyond ASCII.
  for (uint32_t c : {uint32_t('A'), uint32_t('g'), uint32_t('~'), 0xE9u}) EXPECT_EQ(bitmap->Glyphs().count(c), 1u) << c;
  EXPECT_GT(font->GetFontHeight(), 10u);
  // y grows downwards, so a glyph that rises above the pen line has a negative bearing.
  EXPECT_LT(font->GetMaxBearingY(), 0);
  Vyr::TextRect r;
  font->GetTextRect(r, 0, 0, "Hello", 0, 0, nullptr);
  EXPECT_GT(r.right, 20);
  font->RenderTextInRect(Rect(0, 0, 200, 50), 0, 0, "Hi", 0xFFFFFFFFu, 1, 0, nullptr);
  EXPECT_EQ(Quads().size(), 2u);
  font->Release();
}

// ---- bitmap fonts ----

TEST_F(FontManagerTest, LegacyFontFiles) {
  package->files["tiny.vyr_fnt"] = {1, 2, 3};
  Font* font = manager()->GetFont("tiny.vyr_fnt", false);
  EXPECT_EQ(font->GetName(), "debugfont.vyr");
  EXPECT_TRUE(log->Contains("Font - Could not load resource <tiny.vyr_fnt>..."));

  // 28 bytes: zero metrics, no texture name, no glyphs. The texture is the null texture; every
  // character measures as a blank of width 0.
  package->files["empty.vyr_fnt"] = Bytes().U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).data;
  auto* empty = Vyr::Cast<FreeTypeFont>(manager()->GetFont("empty.vyr_fnt", false));
  ASSERT_NE(empty, nullptr);
  // The font goes by the .vyr name although the file was stored, and asked for, as .vyr_fnt.
  EXPECT_EQ(empty->GetName(), "empty.vyr");
  EXPECT_EQ(empty->GetTexture(), Vyr::Texture::PeekNullTexture());
  Vyr::TextRect r;
  empty->GetTextRect(r, 5, 0, "abc", 0, 0, nullptr);
  // The right edge stays at the starting x: 5 plus three blanks of width 0.
  EXPECT_EQ(r.right, 5);
  empty->RenderText(0, 0, 0, "abc", 0xFFFFFFFFu, 0, 0, nullptr);
  EXPECT_TRUE(Quads().empty());

  // A full file: metrics, texture, glyphs (the later of two records wins) and the offset.
  package->files["gl.tga"] = TextureTest::MakeTga(16, 16, [](int, int) { return 0xFFFFFFFFu; });
  package->files["full.vyr_fnt"] = Bytes()
                                       .U32(4).U32(uint32_t(-9)).U32(3).U32(14)
                                       .Str("gl.tga")
                                       .U32(3)
                                       .U32('a').U16(1).U16(0).U16(uint16_t(-9)).U16(8)
                                       .U32('b').U16(2).U16(1).U16(uint16_t(-9)).U16(7)
                                       .U32('a').U16(3).U16(0).U16(uint16_t(-7)).U16(6)
                                       .U32(10)
                                       .data;
  // The numbers at the front are space size, bearing up, bearing down and height. Each glyph
  // record is a 32-bit character followed by 16-bit sprite, x offset, y offset and advance.
  auto* full = Vyr::Cast<FreeTypeFont>(manager()->GetFont("full.vyr_fnt", false));
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->GetSpaceSize(), 4);
  // Written as an unsigned number and read back as a signed one, so -9 survives.
  EXPECT_EQ(full->GetMaxBearingY(), -9);
  EXPECT_EQ(full->GetMaxBearingYDown(), 3);
  EXPECT_EQ(full->GetFontHeight(), 14u);
  EXPECT_EQ(full->GetTexture()->GetName(), "gl.tga");
  EXPECT_EQ(full->Glyphs().size(), 2u);
  EXPECT_EQ(full->Glyphs()['a'].sprite, 3);
  EXPECT_EQ(full->Glyphs()['a'].advance, 6);
  // The offset in the file is recorded and not applied: the 'a' above has sprite 3 as its record
  // says, not 13.
  EXPECT_EQ(full->GetSpriteIdOffset(), 10);
}

TEST_F(FontManagerTest, SpriteIdOffsetShiftsEveryGlyph) {
  font->SetSpriteIdOffset(10);
  // Taken after the offset is set to 10, so these are the sprites that belong to that offset.
  uint16_t a = font->Glyphs()['a'].sprite, z = font->Glyphs()['z'].sprite;
  Vyr::ValueProperty* property = FreeTypeFont::StaticClass()->FindValueProperty("Sprite ID offset on texture");
  ASSERT_NE(property, nullptr);
  // Setting the property moves the glyphs by the difference to the old offset, 14 - 10 = 4, and
  // not by the new value. Going back to 10 moves them by -4 and restores them.
  EXPECT_TRUE(property->SetText(font, "14"));
  EXPECT_EQ(font->Glyphs()['a'].sprite, a + 4);
  EXPECT_EQ(font->Glyphs()['z'].sprite, z + 4);
  EXPECT_EQ(property->GetText(font), "14");
  EXPECT_TRUE(property->SetText(font, "10"));
  EXPECT_EQ(font->Glyphs()['a'].sprite, a);
}

TEST_F(FontManagerTest, ABitmapFontRoundTripsAsAnObjectTree) {
  // The texture is found again by its name.
  package->files["boxes"] = TextureTest::MakeTga(8, 8, [](int, int) { return 0xFFFFFFFFu; });
  // A value other than 0, so that an offset lost on the way would show in the copy.
  font->SetSpriteIdOffset(3);
  package->files["copy.vyr"] = TreeOf(font);
  // The debug font that stands in for failed loads is a FreeTypeFont as well and would pass this
  // cast. It is the values below that show the saved tree itself was read.
  auto* copy = Vyr::Cast<FreeTypeFont>(manager()->GetFont("copy.vyr", true));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetSpaceSize(), kSpace);
  EXPECT_EQ(copy->GetMaxBearingY(), kBearing);
  EXPECT_EQ(copy->GetMaxBearingYDown(), 2);
  EXPECT_EQ(copy->GetFontHeight(), static_cast<uint32_t>(kHeight));
  EXPECT_EQ(copy->GetSpriteIdOffset(), 3);
  ASSERT_NE(copy->GetTexture(), nullptr);
  // The tree names its texture, and the package must hold a file of that name for the copy to find
  // it.
  EXPECT_EQ(copy->GetTexture()->GetName(), "boxes");
  ASSERT_EQ(copy->Glyphs().size(), font->Glyphs().size());
  for (auto& [c, g] : font->Glyphs()) {
    EXPECT_EQ(copy->Glyphs()[c].sprite, g.sprite);
    EXPECT_EQ(copy->Glyphs()[c].offsetY, g.offsetY);
    EXPECT_EQ(copy->Glyphs()[c].advance, g.advance);
  }
  copy->Release();
}

}  // namespace
