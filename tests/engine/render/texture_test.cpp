// Textures: the descriptor, sprite tables, loading with companions, and the texture manager.
#include <cstring>

#include "engine/core/property.h"

#include "engine/render/device_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_descriptor.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/missing_resources.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using TextureTest::Bytes;
using TextureTest::MakeTga;
using Vyr::SpriteRecord;
using Vyr::StrongRef;
using Vyr::Texture;
using Vyr::TextureDescriptor;
using Vyr::VectorFile;

// Adds nothing to the base; it gives these tests a suite name of their own.
class TextureFixture : public TextureTest::RenderFixture {};

// A colour function for MakeTga that ignores the position. In memory the pixel is the bytes 99 66
// 33 FF, blue first and alpha last, which is what the checks on `pixels` index into.
uint32_t Opaque(int, int) { return 0xFF336699u; }

// Builds a record that is not a composite. The fields without a parameter keep their defaults,
// which is what the loader is expected to give for the older forms. The texture coordinates come
// as left, right, top, bottom, the order in which the file stores them.
SpriteRecord Plain(uint16_t w, uint16_t h, int16_t hx, int16_t hy, float l, float r, float t, float b) {
  SpriteRecord s;
  s.width = w;
  s.height = h;
  s.hotX = hx;
  s.hotY = hy;
  s.left = l;
  s.right = r;
  s.top = t;
  s.bottom = b;
  return s;
}

// Leaves out the four texture coordinates, so a test that depends on them has to check them
// itself.
void ExpectSameRecord(const SpriteRecord& a, const SpriteRecord& b) {
  EXPECT_EQ(a.composite, b.composite);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.hotX, b.hotX);
  EXPECT_EQ(a.hotY, b.hotY);
  EXPECT_EQ(a.firstPart, b.firstPart);
  EXPECT_EQ(a.lastPart, b.lastPart);
  EXPECT_EQ(a.unusedTop, b.unusedTop);
  EXPECT_EQ(a.unusedBottom, b.unusedBottom);
}

// Writes the low byte first whatever the byte order of the host: 0x00000102 becomes 02 01 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// Stores the bit pattern of the float. Copying it with memcpy avoids reading a float through an
// integer pointer, which the language does not allow.
void PutF(std::vector<uint8_t>& out, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutU32(out, bits);
}

// A sprite-table file of the older form (no magic, 24-byte records) or of version 0.
std::vector<uint8_t> OldTable(bool withVersion0, uint32_t width, uint32_t height, const std::vector<SpriteRecord>& r) {
  // The header is count, width and height, 12 bytes in all, or 16 with the four-byte tag in front.
  // Three records therefore make a file of 12 + 3 * 24 = 84 bytes, or 88 with the tag.
  std::vector<uint8_t> out;
  if (withVersion0) out = {'v', 't', 'x', 0};
  PutU32(out, static_cast<uint32_t>(r.size()));
  PutU32(out, width);
  PutU32(out, height);
  for (const SpriteRecord& s : r) {
    // A width of 64 is stored as 0x8040 and has to come back as 64.
    PutU16(out, static_cast<uint16_t>(s.width | 0x8000));  // the top bit is ignored on reading
    PutU16(out, s.height);
    PutU16(out, static_cast<uint16_t>(s.hotX));
    PutU16(out, static_cast<uint16_t>(s.hotY));
    PutF(out, s.left);
    PutF(out, s.right);
    PutF(out, s.top);
    PutF(out, s.bottom);
  }
  return out;
}

TEST(TextureDescriptorTest, LinesTagsCommentsAndTheMipSetting) {
  // The lines of a case go into one fresh descriptor in order, so a case can also show how a later
  // line acts on an earlier one.
  struct Case {
    std::vector<const char*> lines;
    std::vector<std::string> colours;
    std::string alpha;
    std::string table;
    int mips;  // -99: no setting
  };
  // An empty tag "[]" lets the line through, while a line tagged "[editor]" or with an unclosed
  // bracket is skipped. A `#` cuts off the rest but keeps the blank before it, hence "a.png ".
  // Colour paths add up, whereas a second alpha path replaces the first. A mip value of -1 or an
  // empty one leaves no setting, but text that is not a number gives 0.
  const Case cases[] = {
      {{"c:a.png", "a:alpha.png", "s:a.tga_ex", "mipmaps:2"}, {"a.png"}, "alpha.png", "a.tga_ex", 2},
      {{"mip maps : 2"}, {}, "", "", 2},
      {{"mipmaps:-1"}, {}, "", "", -99},
      {{"mipmaps: many"}, {}, "", "", 0},
      {{"[]mipmaps:3"}, {}, "", "", 3},
      {{"[editor]mipmaps:3", "[editor]c:x.png"}, {}, "", "", -99},
      {{"c:a.png # the first", "c:b.png#"}, {"a.png ", "b.png"}, "", "", -99},
      {{"[c:odd.png"}, {}, "", "", -99},
      {{"a:one.png", "a:two.png", "x:ignored", "mipmaps:"}, {}, "two.png", "", -99},
      {{"mipmaps 4"}, {}, "", "", -99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    TextureDescriptor d;
    for (const char* line : c.lines) d.ParseLine(line);
    EXPECT_EQ(d.colourPaths, c.colours);
    EXPECT_EQ(d.alphaPath, c.alpha);
    EXPECT_EQ(d.spriteTablePath, c.table);
    EXPECT_EQ(d.mipSetting.value_or(-99), c.mips);
  }
}

TEST(TextureDescriptorTest, ParseReadsEveryLineOfAFile) {
  StrongRef<VectorFile> file(new VectorFile());
  // Mixes both line endings, an empty line and a last line without an ending; none of them may
  // lose an entry or leave a carriage return in a path.
  std::string text = "# header\r\nc:first.png\r\n\r\n[]s:table.tga_ex\nmipmaps:1";
  file->Write(text.data(), static_cast<int>(text.size()));
  // The write leaves the position behind the text, and parsing starts from the current position.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  TextureDescriptor d = TextureDescriptor::Parse(*file);
  EXPECT_EQ(d.colourPaths, std::vector<std::string>{"first.png"});
  EXPECT_EQ(d.spriteTablePath, "table.tga_ex");
  EXPECT_EQ(d.mipSetting.value_or(-99), 1);
}

// The one record a texture starts with is 128 x 128 with its hot spot in the centre and covers the
// full texture. These are fixed defaults, not taken from an image: the texture's own width is
// still 0.
TEST_F(TextureFixture, ANewTextureHasOneRecordAndNoImage) {
  StrongRef<Texture> t(new Texture("plain"));
  ASSERT_EQ(t->GetSpriteCount(), 1u);
  const SpriteRecord& s = t->GetSprite(0);
  EXPECT_EQ(s.width, 128);
  EXPECT_EQ(s.height, 128);
  EXPECT_EQ(s.hotX, 64);
  EXPECT_EQ(s.hotY, 64);
  EXPECT_FLOAT_EQ(s.right, 1.f);
  EXPECT_FLOAT_EQ(s.bottom, 1.f);
  EXPECT_EQ(t->GetWidth(), 0u);
  EXPECT_EQ(t->GetDeviceTexture(), nullptr);
  EXPECT_TRUE(t->IsFullQuality());
  EXPECT_EQ(t->GetClass()->GetName(), "Texture");
  // The same count read as text through the class's property table.
  EXPECT_EQ(t->GetClass()->FindValueProperty("Sprite Count")->GetText(t.Get()), "1");
}

TEST_F(TextureFixture, SpriteTableRoundTripsThroughItsWriter) {
  StrongRef<Texture> t(new Texture("sheet.tga"));
  // The size set here goes into the header of the saved table and is the one the sprites' pixel
  // rectangles are measured against.
  ASSERT_TRUE(t->CreateEmpty(64, 32));
  t->AddSpriteEx(0, 0, 16, 16, 3, -4);
  t->AddSprite(16, 0, 48, 32);
  // A composite names other records by index instead of having a rectangle of its own. Parts 1 to
  // 2 are the two sprites added just above, so this record has to come after them.
  SpriteRecord composite;
  composite.composite = 1;
  composite.width = 48;
  composite.height = 32;
  composite.hotX = 8;
  composite.hotY = 9;
  composite.firstPart = 1;
  composite.lastPart = 2;
  t->Sprites().push_back(composite);

  StrongRef<VectorFile> file(new VectorFile());
  ASSERT_TRUE(t->SaveTextureExData(file.Get()));
  EXPECT_TRUE(log->Contains("Texture::SaveTextureExData -> Saved 4 sprites"));
  const std::vector<uint8_t>& bytes = file->Bytes();
  // A 16-byte header and 25 bytes for each record, 116 in all. That is the 24 bytes of the older
  // form plus the composite flag, and the texture's first record is written as well.
  ASSERT_EQ(bytes.size(), 16u + 25u * 4);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "vtx");
  EXPECT_EQ(bytes[3], 1);
  // Count, width and height are four-byte numbers with the low byte first. The values here are
  // below 256, so checking the first byte of each is enough.
  EXPECT_EQ(bytes[4], 4);
  EXPECT_EQ(bytes[8], 64);
  EXPECT_EQ(bytes[12], 32);
  // Record 3 starts at 16 + 75 = 91, and the flag is its first byte.
  EXPECT_EQ(bytes[16 + 25 * 3], 1);  // the composite flag byte

  StrongRef<Texture> back(new Texture("sheet.tga"));
  ASSERT_TRUE(back->CreateEmpty(64, 32));
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  ASSERT_TRUE(back->LoadTextureExData(file.Get()));
  ASSERT_EQ(back->GetSpriteCount(), 4u);
  // Starts at 1 because record 0 was there before any sprite was added and is not part of what the
  // test put in.
  for (uint32_t i = 1; i < 4; ++i) ExpectSameRecord(back->GetSprite(i), t->GetSprite(i));
}

TEST_F(TextureFixture, OlderRecordFormsAreRead) {
  std::vector<SpriteRecord> records = {Plain(64, 64, 32, 32, 0, 1, 0, 1), Plain(10, 12, 5, 6, 0.25f, 0.5f, 0, 0.75f),
                                       Plain(7, 8, -1, 2, 0.5f, 1, 0.5f, 1)};
  // The same records are read twice, without and with the four-byte tag, and must give the same
  // sprites.
  for (bool version0 : {false, true}) {
    SCOPED_TRACE(version0);
    StrongRef<Texture> t(new Texture("old.tga"));
    ASSERT_TRUE(t->CreateEmpty(64, 64));
    StrongRef<VectorFile> file(new VectorFile());
    std::vector<uint8_t> bytes = OldTable(version0, 64, 64, records);
    file->Write(bytes.data(), static_cast<int>(bytes.size()));
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    ASSERT_TRUE(t->LoadTextureExData(file.Get()));
    ASSERT_EQ(t->GetSpriteCount(), 3u);
    ExpectSameRecord(t->GetSprite(1), records[1]);
    // The hot spot of -1 is stored as 0xFFFF, so this record also shows that the sign survives the
    // trip through an unsigned number.
    ExpectSameRecord(t->GetSprite(2), records[2]);
    EXPECT_FALSE(log->Contains("Texture size does not match"));
  }
}

TEST_F(TextureFixture, SpriteTableWarningsAndDamagedCounts) {
  StrongRef<Texture> t(new Texture("t.tga"));
  ASSERT_TRUE(t->CreateEmpty(32, 32));
  // Each call reads a new file into the same texture `t`. Sprites left by one load are still there
  // for the next, so the counts below depend on the order of the cases.
  auto load = [&](const std::vector<uint8_t>& bytes) {
    StrongRef<VectorFile> file(new VectorFile());
    file->Write(bytes.data(), static_cast<int>(bytes.size()));
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    return t->LoadTextureExData(file.Get());
  };
  // One record only.
  EXPECT_FALSE(load(OldTable(false, 32, 32, {Plain(32, 32, 16, 16, 0, 1, 0, 1)})));
  // The first record of a table does not count as a sprite, so a table with that record alone is
  // refused and the texture keeps the one it had.
  EXPECT_TRUE(log->Contains("Texture::LoadTextureExData(t.tga) -> No sprites in file->.."));
  EXPECT_EQ(t->GetSpriteCount(), 1u);
  // Fewer than four bytes: false without a word.
  log->Clear();
  EXPECT_FALSE(load({1, 0}));
  EXPECT_TRUE(log->lines.empty());
  // A table saved for another size still loads, with the warning.
  EXPECT_TRUE(load(OldTable(false, 64, 64, {Plain(1, 1, 0, 0, 0, 0, 0, 0), Plain(2, 2, 1, 1, 0, 1, 0, 1)})));
  EXPECT_TRUE(log->Contains("Texture size does not match"));
  EXPECT_EQ(t->GetSpriteCount(), 2u);
  // A count far beyond the records in the file takes only what is there.
  std::vector<uint8_t> damaged = OldTable(false, 32, 32, {Plain(1, 1, 0, 0, 0, 0, 0, 0), Plain(3, 3, 1, 1, 0, 1, 0, 1)});
  // Without a tag the file starts with the count, low byte first. These four bytes turn it into
  // 0x7FFFFFFF while the file still holds two records.
  damaged[0] = 0xFF;
  damaged[1] = 0xFF;
  damaged[2] = 0xFF;
  damaged[3] = 0x7F;
  EXPECT_TRUE(load(damaged));
  // The texture already had two records from the load before. The damaged file adds the one that
  // follows its first, at index 2, and reading stops at the end of the data.
  EXPECT_EQ(t->GetSpriteCount(), 3u);
  EXPECT_EQ(t->GetSprite(2).width, 3);
}

TEST_F(TextureFixture, AnImageWithItsCompanionFiles) {
  package->files["gfx\\icons.tga"] = MakeTga(64, 32, Opaque);
  package->files["gfx\\icons.tga_a"] = MakeTga(64, 32, [](int x, int) { return x < 32 ? 0xFF000000u : 0xFFFFFFFFu; });
  // Serves only to produce the bytes of a sprite table; the texture under test is loaded from the
  // package further down.
  StrongRef<Texture> table(new Texture("x"));
  ASSERT_TRUE(table->CreateEmpty(64, 32));
  table->AddSpriteEx(0, 0, 32, 32, 16, 16);
  StrongRef<VectorFile> ex(new VectorFile());
  table->SaveTextureExData(ex.Get());
  package->files["gfx\\icons.tga_ex"] = ex->Bytes();
  package->files["gfx\\icons.tga_lq"] = Bytes("");

  Vyr::TextureManager* manager = Vyr::TextureManager::Get();
  Texture* t = manager->GetTexture("gfx\\icons.tga", true);
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t, Texture::PeekNullTexture());
  EXPECT_NE(t->GetDeviceTexture(), nullptr);
  EXPECT_EQ(t->GetWidth(), 64u);
  EXPECT_EQ(t->GetHeight(), 32u);
  // The `_lq` companion marks the texture as low quality.
  EXPECT_FALSE(t->IsFullQuality());
  EXPECT_TRUE(log->Contains("Loading gfx\\icons.tga in low quality"));
  // Record 0 with the size of the whole image, and the one sprite from the `_ex` table.
  ASSERT_EQ(t->GetSpriteCount(), 2u);
  EXPECT_EQ(t->GetSprite(0).width, 64);
  EXPECT_EQ(t->GetSprite(1).hotX, 16);
  // The alpha image's brightness became the alpha.
  Vyr::RgbaImage pixel(2, 1);
  // Reads columns 31 and 32, the two sides of the mask's edge. The black side gives alpha 0 and
  // the white side 255. Byte 4 is the blue of the second pixel, still 0x99 from the main image, so
  // the mask changed the alpha and not the colour.
  ASSERT_TRUE(DX8::CopyImageFromTexture(pixel, t->GetDeviceTexture(), 31, 0, 2, 1));
  EXPECT_EQ(pixel.pixels[3], 0);
  EXPECT_EQ(pixel.pixels[7], 255);
  EXPECT_EQ(pixel.pixels[4], 0x99);
  t->Release();
}

TEST_F(TextureFixture, DescriptorLoadsItsFirstColourImageWithAlphaTableAndMips) {
  package->files["tex\\b.tga"] = MakeTga(16, 16, Opaque);
  package->files["tex\\b_alpha.tga"] = MakeTga(16, 16, [](int, int y) { return y < 8 ? 0xFF808080u : 0xFF000000u; });
  // As above, a helper texture that only writes the table the descriptor names.
  StrongRef<Texture> table(new Texture("x"));
  ASSERT_TRUE(table->CreateEmpty(16, 16));
  table->AddSprite(0, 0, 8, 8);
  table->AddSprite(8, 8, 16, 16);
  StrongRef<VectorFile> ex(new VectorFile());
  table->SaveTextureExData(ex.Get());
  package->files["tex\\b.tga_ex"] = ex->Bytes();
  package->files["tex\\b.tex"] =
      Bytes("c:tex\\missing.png\nc:tex\\b.tga\nc:tex\\never.tga\na:tex\\b_alpha.tga\ns:tex\\b.tga_ex\nmipmaps:2\n");

  Texture* t = Vyr::TextureManager::Get()->GetTexture("tex\\b.tex", true);
  // The first colour path has no file, so the second is taken. The third has no file either, and
  // the load succeeds without it.
  ASSERT_NE(t, Texture::PeekNullTexture());
  ASSERT_NE(t->GetDeviceTexture(), nullptr);
  EXPECT_EQ(t->GetMipSetting(), 2);
  // The setting counts the levels below the full image: 2 gives three levels, 16, 8 and 4 pixels a
  // side.
  EXPECT_EQ(t->GetDeviceTexture()->GetLevelCount(), 3u);
  EXPECT_EQ(t->GetSpriteCount(), 3u);
  Vyr::RgbaImage pixel(1, 1);
  // Row 12 lies in the lower half of the mask, which is black, so the alpha has to be 0.
  ASSERT_TRUE(DX8::CopyImageFromTexture(pixel, t->GetDeviceTexture(), 0, 12, 1, 1));
  EXPECT_EQ(pixel.pixels[3], 0);
  t->Release();
}

TEST_F(TextureFixture, ManagerSharesTexturesAndHandsOutTheNullTexture) {
  package->files["a.tga"] = MakeTga(8, 8, Opaque);
  Vyr::TextureManager* manager = Vyr::TextureManager::Get();
  EXPECT_EQ(manager->GetName(), "TextureManager");
  Texture* first = manager->GetTexture("a.tga", true);
  // Counts are compared with this value rather than with a fixed number, so the test does not
  // depend on references held elsewhere. Each GetTexture adds one that the caller has to release.
  int32_t count = first->GetRefCount();
  Texture* second = manager->GetTexture("a.tga", true);
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->GetRefCount(), count + 1);
  second->Release();
  first->Release();

  log->Clear();
  Texture* missing = manager->GetTexture("nothing.tga", false);
  // A missing file gives the shared null texture instead of a null pointer, so callers can use the
  // result without a check. It is counted like any other result, hence a Release for each request.
  EXPECT_EQ(missing, Texture::PeekNullTexture());
  EXPECT_EQ(missing->GetName(), "null_texture");
  EXPECT_TRUE(log->Contains("Could not open file nothing.tga in any package"));
  EXPECT_TRUE(log->Contains("Resource <nothing.tga> not found..."));
  log->Clear();
  // The log was cleared in between, so the line below shows that a second request for the same
  // name is reported again.
  EXPECT_EQ(manager->GetTexture("nothing.tga", false), Texture::PeekNullTexture());
  EXPECT_TRUE(log->Contains("Resource <nothing.tga> not found..."));
  missing->Release();
  missing->Release();
  // The null texture outlives every release.
  EXPECT_GT(Texture::PeekNullTexture()->GetRefCount(), 0);

  package->files["bad.tex"] = Bytes("c:gone.png\n");
  Texture* bad = manager->GetTexture("bad.tex", false);
  // The descriptor itself exists, but the only image it names does not, and that counts as a
  // failed load and not as a missing resource.
  EXPECT_EQ(bad, Texture::PeekNullTexture());
  EXPECT_TRUE(log->Contains("Could not load resource <bad.tex>..."));
  bad->Release();
}

TEST_F(TextureFixture, AKeptTextureOutlivesItsUsersAndIsNotDecodedAgain) {
  package->files["atlas.tga"] = MakeTga(8, 8, Opaque);
  package->files["plain.tga"] = MakeTga(8, 8, Opaque);
  Vyr::TextureManager* manager = Vyr::TextureManager::Get();
  Texture* kept = manager->GetKeptTexture("atlas.tga");
  ASSERT_NE(kept, Texture::PeekNullTexture());
  kept->AddSprite(0, 0, 4, 4);  // marks this decoded copy
  // The sprite added by hand is not in the file. If the texture were decoded again, this count
  // would fall back and give it away.
  const size_t sprites = kept->GetSpriteCount();
  kept->Release();  // the battle that loaded it ends
  Texture* again = manager->GetKeptTexture("atlas.tga");
  EXPECT_EQ(again, kept);
  EXPECT_EQ(again->GetSpriteCount(), sprites);
  // The manager's one reference and the caller's, however often it was asked for.
  EXPECT_EQ(again->GetRefCount(), 2);
  again->Release();

  // A texture first loaded by a plain user is kept once asked for as a kept one.
  Texture* plain = manager->GetTexture("plain.tga", true);
  // Taken while the plain user still holds the texture; the same number after both users have let
  // go shows that the manager kept it.
  const size_t loaded = manager->GetResourceCount();
  Texture* keptLater = manager->GetKeptTexture("plain.tga");
  EXPECT_EQ(keptLater, plain);
  keptLater->Release();
  plain->Release();
  EXPECT_EQ(manager->GetResourceCount(), loaded);

  Texture* missing = manager->GetKeptTexture("nothing.tga");
  EXPECT_EQ(missing, Texture::PeekNullTexture());
  // The null texture comes back from GetKeptTexture with a reference too, and it is released in
  // the same way.
  missing->Release();
}

// A texture a user loaded is kept past its last user once; the null texture and a texture the manager did not load
// (one of that name may be loaded later) are not kept.
TEST_F(TextureFixture, KeepingALoadedTextureKeepsOnlyWhatTheManagerLoaded) {
  package->files["figure.tga"] = MakeTga(8, 8, Opaque);
  Vyr::TextureManager* manager = Vyr::TextureManager::Get();
  const size_t before = manager->GetResourceCount();
  Texture* figure = manager->GetTexture("figure.tga", true);
  manager->KeepLoaded(figure);
  manager->KeepLoaded(figure);
  // One reference of the user and one of the manager: the second KeepLoaded adds nothing.
  EXPECT_EQ(figure->GetRefCount(), 2);
  figure->Release();
  EXPECT_EQ(manager->GetTexture("figure.tga", false), figure);
  EXPECT_EQ(manager->GetResourceCount(), before + 1);

  // Unlike PeekNullTexture, which the tests use for plain comparisons, this hands out a reference,
  // given back by the Release below.
  Texture* null = Texture::GetNullTexture();
  const int nullReferences = null->GetRefCount();
  manager->KeepLoaded(null);
  manager->KeepLoaded(nullptr);
  EXPECT_EQ(null->GetRefCount(), nullReferences);
  null->Release();

  // Made directly and never requested from the manager, so KeepLoaded must leave both its count
  // and the manager's list alone.
  Vyr::StrongRef<Texture> stranger(new Texture("stranger.tga"));
  const int strangerReferences = stranger->GetRefCount();
  manager->KeepLoaded(stranger.Get());
  EXPECT_EQ(stranger->GetRefCount(), strangerReferences);
  EXPECT_EQ(manager->GetResourceCount(), before + 1);
}

TEST_F(TextureFixture, ReloadKeepsTheTextureWhenItsFileIsGone) {
  package->files["r.tga"] = MakeTga(8, 8, Opaque);
  Texture* t = Vyr::TextureManager::Get()->GetTexture("r.tga", true);
  // Added by hand to show that a reload starts the sprite table afresh.
  t->AddSprite(0, 0, 4, 4);
  package->files["r.tga"] = MakeTga(4, 4, Opaque);
  // The texture object stays the same and gets new content: the width goes from 8 to 4 and the
  // added sprite is gone. Pointers held by users therefore remain valid across a reload.
  ASSERT_TRUE(Vyr::TextureManager::Get()->ReloadResource(t));
  EXPECT_EQ(t->GetWidth(), 4u);
  EXPECT_EQ(t->GetSpriteCount(), 1u);
  package->files.erase("r.tga");
  // With the file gone the reload reports failure and leaves the old image in place, so whoever
  // uses the texture can go on drawing.
  EXPECT_FALSE(Vyr::TextureManager::Get()->ReloadResource(t));
  EXPECT_TRUE(log->Contains("Reload resource failed for Texture r.tga (file not found)"));
  EXPECT_NE(t->GetDeviceTexture(), nullptr);
  t->Release();
}

TEST_F(TextureFixture, AnUndecodableImageIsCountedOnceAndStandsInAsASolidPlaceholder) {
  // `texture` is the name asked for and `image` the file that cannot be decoded. They differ when
  // a descriptor stands between the two, and the log line names both.
  struct Case {
    const char* texture;
    const char* image;
  };
  // An image of its own, and one a descriptor names, each with its sprite table.
  package->files["junk.tga"] = Bytes("not an image at all");
  package->files["junk.tga_ex"] = OldTable(false, 32, 32, {Plain(32, 32, 0, 0, 0, 1, 0, 1), Plain(12, 6, 1, 1, 0, .5f, 0, .5f)});
  package->files["described.tex"] = Bytes("c:described_junk.tga\ns:described.tga_ex\n");
  package->files["described_junk.tga"] = Bytes("no pixels either");
  package->files["described.tga_ex"] = package->files["junk.tga_ex"];
  for (const Case& c : {Case{"junk.tga", "junk.tga"}, Case{"described.tex", "described_junk.tga"}}) {
    SCOPED_TRACE(c.texture);
    const std::string line =
        std::string("Texture ") + c.texture + ": image " + c.image + " could not be decoded, drawn as a placeholder";
    // The count covers the whole program and grows from case to case, so only the difference is
    // checked.
    const size_t damaged = Vyr::DamagedResources::Count();
    Texture* t = Vyr::TextureManager::Get()->GetTexture(c.texture, true);
    ASSERT_NE(t, Texture::PeekNullTexture());
    ASSERT_NE(t->GetDeviceTexture(), nullptr) << "nothing draws through an empty texture";
    EXPECT_TRUE(t->IsPlaceholder());
    Vyr::RgbaImage pixel(1, 1);
    ASSERT_TRUE(DX8::CopyImageFromTexture(pixel, t->GetDeviceTexture(), 3, 3, 1, 1));
    // Opaque magenta.
    EXPECT_EQ(pixel.Pixel(0, 0), 0xFFFF00FFu);
    // The table's sprites keep their sizes, so each shows where the picture would have been.
    ASSERT_EQ(t->GetSpriteCount(), 2u);
    EXPECT_EQ(t->GetSprite(1).width, 12);
    // The table was saved for 32 x 32, and the placeholder must not set off the warning about a
    // different size.
    EXPECT_FALSE(log->Contains("Texture size does not match"));
    EXPECT_EQ(log->Count(line), 1u);
    EXPECT_EQ(Vyr::DamagedResources::Count(), damaged + 1);

    // The same image failing again is neither logged nor counted twice.
    ASSERT_TRUE(Vyr::TextureManager::Get()->ReloadResource(t));
    // The reload counts as a success here because the file is present, unlike the reload of a
    // missing file; the texture just stays a placeholder.
    EXPECT_TRUE(t->IsPlaceholder());
    EXPECT_EQ(log->Count(line), 1u);
    EXPECT_EQ(Vyr::DamagedResources::Count(), damaged + 1);
    t->Release();
  }
}

}  // namespace
