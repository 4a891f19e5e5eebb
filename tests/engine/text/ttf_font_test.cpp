// TrueType fonts: set-up and its refusals, shared file bytes, the font record, and the glyph cache
// with its least-recently-used cells, effects and the batch flush on eviction.
#include <cmath>
#include <cstring>

#include "engine/core/property.h"
#include "engine/render/device_texture.h"
#include "engine/render/render_state.h"
#include "engine/storage/basic_serializator.h"
#include "engine/text/ttf_font.h"
#include "engine/text/ttf_free_type_font.h"
#include "tests/engine/text/text_fixture.h"

namespace {

using Vyr::TTFFreeTypeFont;
using Vyr::VyrFreeType;

// One spelling serves both as the key in the package's file map and as the name given to Init, and
// the saved record is expected to give it back unchanged, backslash included.
constexpr const char* kFile = "fonts\\DejaVuSans.ttf";

// Serves a real font file from memory: SetUp copies its bytes from disk into the fixture's
// package, and the tests open it by its package name. Every font made through NewFont is kept in
// fonts_, so a test that stops at a failed ASSERT still gives its references back.
class TTFTest : public TextTest::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    package->files[kFile] = TextTest::ReadDiskFile(TextTest::kDejaVuPath);
    // A font file that was not read would make each test below fail for an unrelated reason. A
    // fatal failure here keeps the test body from running at all.
    ASSERT_GT(package->files[kFile].size(), 10000u);
  }
  void TearDown() override {
    // The fonts go first, while the package, log and device of the base fixture still stand.
    for (auto* f : fonts_) f->Release();
    TextFixture::TearDown();
  }
  TTFFreeTypeFont* NewFont(const char* name = "ttf") {
    auto* f = new TTFFreeTypeFont(name);
    // This is the reference that TearDown gives back, so a test must not release the font itself.
    f->AddRef();
    fonts_.push_back(f);
    return f;
  }
  // A font of size 16 whose cache is `cells` × `cells` cells of 20 × 20 pixels.
  TTFFreeTypeFont* CachedFont(int cells) {
    TTFFreeTypeFont* f = NewFont();
    // With 4 cells a side the texture is 80 × 80 pixels and holds 16 glyphs. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(f->Init(kFile, 16, 20 * cells, 20 * cells, 20, 20));
    f->SetSpaceSize(5);
    f->SetFontHeight(24);
    return f;
  }
  // Gives -2 for a character without an entry, -1 for an entry that holds no cell, otherwise the
  // cell index. It searches with find because operator[] would add an entry and change what is
  // being checked.
  static int16_t CellOf(TTFFreeTypeFont* f, uint32_t c) {
    auto it = f->Provider().glyphs.find(c);
    return it == f->Provider().glyphs.end() ? -2 : it->second->cell;
  }
  std::vector<TTFFreeTypeFont*> fonts_;
};

TEST_F(TTFTest, SettingsThatCannotWorkAreRefusedAndChangeNothing) {
  TTFFreeTypeFont* f = NewFont();
  // A working font comes first, so that the refusals below have a texture, a size and a face they
  // could damage.
  ASSERT_TRUE(f->Init(kFile, 16, 512, 512, 0, 0));
  auto* texture = f->GetGlyphTexture();
  // Each row spoils one setting and leaves the rest valid. A cell of 0 × 0 asks for an automatic
  // size and is accepted, so the last two rows set just one side to 0.
  struct Case {
    int32_t w, h;
    uint32_t size;
    const char* name;
    uint16_t cw, ch;
    const char* message;
  } cases[] = {
      {3, 512, 16, kFile, 0, 0, "TTFFreeTypeFont: Texture cache is too small"},
      {512, 3, 16, kFile, 0, 0, "TTFFreeTypeFont: Texture cache is too small"},
      {512, 512, 0, kFile, 0, 0, "TTFFreeTypeFont: Texture size cannot be 0"},
      {512, 512, 16, "", 0, 0, "TTFFreeTypeFont: font file must be selected"},
      {512, 512, 16, kFile, 0, 20, "TTFFreeTypeFont: Cell size cannot be 0"},
      {512, 512, 16, kFile, 20, 0, "TTFFreeTypeFont: Cell size cannot be 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Some rows expect the same message, so a line left from the row before would hide a missing
    // one.
    log->Clear();
    EXPECT_FALSE(f->Init(c.name, c.size, c.w, c.h, c.cw, c.ch));
    EXPECT_TRUE(log->Contains(c.message));
    // The same texture pointer, not merely an equal one, shows that the refusal came before
    // anything was rebuilt.
    EXPECT_EQ(f->GetGlyphTexture(), texture);
    EXPECT_EQ(f->GetFontSize(), 16u);
    EXPECT_NE(f->Provider().face, nullptr);
  }
  // A cache smaller than one cell could never place a glyph.
  EXPECT_FALSE(f->Init(kFile, 16, 8, 8, 0, 0));
  // Here 8 × 8 gets past the check that stopped a side of 3, but the automatic cell for size 16 is
  // wider than 16 pixels. Unlike the refusals in the table, this one is followed by a font that
  // gives no glyphs.
  EXPECT_TRUE(log->Contains("TTFFreeTypeFont: Texture cache is smaller than one cell"));
  EXPECT_EQ(f->Provider().FindGlyph('a', true), nullptr);
  // A missing or broken file.
  EXPECT_FALSE(f->Init("fonts\\none.ttf", 16, 512, 512, 0, 0));
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file fonts\\none.ttf in any package"));
  package->files["short.ttf"] = {1, 2, 3, 4, 5};
  // Five bytes and then 64 equal bytes: a file can be refused for being very short or for not
  // being a font, and neither may crash.
  EXPECT_FALSE(f->Init("short.ttf", 16, 512, 512, 0, 0));
  package->files["junk.ttf"] = std::vector<uint8_t>(64, 7);
  EXPECT_FALSE(f->Init("junk.ttf", 16, 512, 512, 0, 0));
  EXPECT_TRUE(log->Contains("Invalid font file... junk.ttf"));
}

TEST_F(TTFTest, FontsOfOneFileShareItsBytes) {
  VyrFreeType* ft = VyrFreeType::Get();
  TTFFreeTypeFont* a = NewFont("a");
  TTFFreeTypeFont* b = NewFont("b");
  ASSERT_TRUE(a->Init(kFile, 16, 512, 512, 0, 0));
  ASSERT_TRUE(b->Init(kFile, 20, 512, 512, 0, 0));
  // The fonts differ in size but not in file, so one block of bytes carries two references.
  EXPECT_EQ(ft->GetSharedRefCount(kFile), 2);
  size_t n1 = 0, n2 = 0;
  // Looking the data up takes no reference: the count is still 2 after both calls and the second
  // Init.
  EXPECT_EQ(ft->GetSharedData(kFile, &n1, true), ft->GetSharedData(kFile, &n2, true));
  EXPECT_EQ(n1, package->files[kFile].size());
  // Initialising again with the same file takes no second reference.
  ASSERT_TRUE(a->Init(kFile, 18, 512, 512, 0, 0));
  EXPECT_EQ(ft->GetSharedRefCount(kFile), 2);
  a->Reset(false);
  EXPECT_EQ(ft->GetSharedRefCount(kFile), 1);
  b->Reset(false);
  EXPECT_EQ(ft->GetSharedRefCount(kFile), 0);
  // Releasing a name that nobody holds is reported in the log and otherwise does nothing.
  ft->ReleaseSharedData("never.ttf");
  EXPECT_TRUE(log->Contains("Someone tried to release SharedTTFData that was not present: never.ttf"));
}

TEST_F(TTFTest, AutomaticCellsGrowWithOutlineAndShadow) {
  TTFFreeTypeFont* f = NewFont();
  ASSERT_TRUE(f->Init(kFile, 16, 512, 512, 0, 0));
  auto plain = f->GetCellSize();
  // The automatic cell leaves room around the nominal size; plain is the base that the sums below
  // add to.
  EXPECT_GT(plain.x, 16);
  f->SetOutline(1.5f);
  // An outline of 1.5 takes 4 pixels on each side, hence 8 in both directions.
  EXPECT_EQ(f->GetCellSize().x, plain.x + 8);
  EXPECT_EQ(f->GetCellSize().y, plain.y + 8);
  f->SetShadowOffset({-3, 2});
  // The shadow adds the absolute value of its offset to the outline's 8: 8 + 3 = 11 across and 8 +
  // 2 = 10 down. A negative offset needs as much room as a positive one.
  EXPECT_EQ(f->GetCellSize().x, plain.x + 11);
  EXPECT_EQ(f->GetCellSize().y, plain.y + 10);
  // Colour changes keep a hand-set cell.
  f->SetCellSize({30, 31});
  f->SetPrimaryColor(0xFF00FF00u);
  EXPECT_EQ(f->GetCellSize(), (Vyr::Point2D<uint16_t>(30, 31)));
  // The property reads and writes the same cell as the setter, as text in the form "x, y".
  Vyr::ValueProperty* cell = TTFFreeTypeFont::StaticClass()->FindValueProperty("Cell size");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetText(f), "30, 31");
  EXPECT_TRUE(cell->SetText(f, "24, 25"));
  EXPECT_EQ(f->GetCellSize(), (Vyr::Point2D<uint16_t>(24, 25)));
}

TEST_F(TTFTest, DefaultsFromTheSize) {
  TTFFreeTypeFont* f = NewFont();
  ASSERT_TRUE(f->Init(kFile, 16, 512, 512, 0, 0));
  // The defaults are behind a function property, found by its name and invoked on the font. For
  // size 16 they come to a space of 8 and a line height of 24.
  const auto& defaults = TTFFreeTypeFont::StaticClass()->FunctionProperties();
  Vyr::FunctionPropertyBase* button = nullptr;
  for (auto* p : defaults)
    if (p->GetName() == "Init TTF defaults") button = p;
  ASSERT_NE(button, nullptr);
  button->Invoke(f);
  EXPECT_EQ(f->GetSpaceSize(), 8);
  EXPECT_EQ(f->GetFontHeight(), 24u);
  EXPECT_LT(f->GetMaxBearingY(), 0);
}

TEST_F(TTFTest, FontRecordsOfEveryVersion) {
  TTFFreeTypeFont* f = NewFont("ttf.vyr");
  ASSERT_TRUE(f->Init(kFile, 16, 256, 128, 0, 0));
  f->SetSecondaryColor(0xFF102030u);
  f->SetShadowColor(0x40506070u);
  f->SetOutline(1.0f);
  f->SetSpaceSize(6);
  // The font is saved into a memory file whose bytes become a package file, so loading goes
  // through the font manager as it would for a shipped font.
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  {
    Vyr::BasicSerializator writer(file.Get());
    ASSERT_TRUE(writer.SaveHierarchy(f));
  }
  package->files["ttf.vyr"] = file->Bytes();
  auto* copy = Vyr::Cast<TTFFreeTypeFont>(Vyr::FontManager::Get()->GetFont("ttf.vyr", true));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetFileName(), kFile);
  EXPECT_EQ(copy->GetFontSize(), 16u);
  EXPECT_EQ(copy->GetCacheSize(), (Vyr::Point2D<int32_t>(256, 128)));
  EXPECT_EQ(copy->Provider().secondaryColor, 0xFF102030u);
  EXPECT_EQ(copy->Provider().shadowColor, 0x40506070u);
  EXPECT_EQ(copy->Provider().outlineWidth, 1.0f);
  EXPECT_EQ(copy->GetCellSize(), f->GetCellSize());
  EXPECT_EQ(copy->GetSpaceSize(), 6);
  EXPECT_NE(copy->Provider().face, nullptr);
  // GetFont handed out a reference; this font is not in fonts_, so the test must release it here.
  copy->Release();

  // Older records, written by hand: version 1 computes the cell, version 2 adds 2 to the stored one.
  auto record = [&](uint8_t version) {
    // Builds the bytes of a whole file: first the font's own record in data, then the tree around
    // it. The order of the writes is the format, so moving one line shifts every field after it.
    Vyr::StrongRef<Vyr::VectorFile> data(new Vyr::VectorFile());
    uint8_t fontVersion = 1;
    uint32_t metrics[4] = {5, uint32_t(-10), 0, 20};
    std::string name = kFile;
    uint32_t size = 12, cache[2] = {256, 256}, primary = 0xFFFFFFFFu, outline = 0xFF000000u, offset[2] = {0, 0};
    float power = 2.0f;
    uint32_t powerBits;
    // The float is copied bit by bit because it is written through the 32-bit integer array; a
    // cast would store the number 2 instead of the bits of 2.0.
    std::memcpy(&powerBits, &power, 4);
    bool hasOutline = true;
    uint16_t cell[2] = {18, 19};
    Vyr::File& out = *data;
    out.Write(&version, 1);
    out.Write(&fontVersion, 1);
    out.WriteU32Array(metrics, 4);
    out.WriteString(name);
    out.WriteU32Array(&size, 1);
    out.WriteU32Array(cache, 2);
    out.WriteU32Array(&primary, 1);
    out.WriteU32Array(&outline, 1);
    out.WriteU32Array(offset, 2);
    out.WriteU32Array(&powerBits, 1);
    out.WriteBoolArray(&hasOutline, 1);
    // Version 1 ends before the cell, so the reader has to compute one.
    if (version == 2) out.WriteU16Array(cell, 2);
    std::vector<uint8_t> tree = {'v', 'Y', 'r', 1};
    // Writes the lowest byte first: 256 becomes 0, 1, 0, 0.
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) tree.push_back(uint8_t(v >> (8 * i)));
    };
    auto str = [&](const std::string& s) {
      u32(uint32_t(s.size()));
      tree.insert(tree.end(), s.begin(), s.end());
    };
    str("TTFFreeTypeFont");
    u32(1);
    str("old.vyr");
    // The stored length is four more than the number of record bytes.
    u32(uint32_t(data->Bytes().size() + 4));
    tree.insert(tree.end(), data->Bytes().begin(), data->Bytes().end());
    u32(0);
    return tree;
  };
  for (uint8_t version : {1, 2}) {
    SCOPED_TRACE(int(version));
    package->files["old.vyr"] = record(version);
    auto* old = Vyr::Cast<TTFFreeTypeFont>(Vyr::FontManager::Get()->GetFont("old.vyr", true));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetFontSize(), 12u);
    // The old fields are converted on loading: the stored power 2.0 arrives as 0.5, and the
    // outline flag as a width of 1.0.
    EXPECT_EQ(old->Provider().aliasingPower, 0.5f);
    EXPECT_EQ(old->Provider().outlineWidth, 1.0f);
    if (version == 2) {
      // The stored cell 18 × 19 grows by 2 each way to 20 × 21.
      EXPECT_EQ(old->GetCellSize(), (Vyr::Point2D<uint16_t>(20, 21)));
    } else {
      EXPECT_GT(old->GetCellSize().x, 12);
      // A width of 20 would mean that 18 + 2 had been used, although version 1 stores no cell.
      EXPECT_NE(old->GetCellSize().x, 20);
    }
    old->Release();
  }
}

TEST_F(TTFTest, GlyphsAreMadeLazilyAndSpacesAreBlanks) {
  TTFFreeTypeFont* f = CachedFont(4);
  auto& p = f->Provider();
  // A space has no glyph, whichever flag is passed, so it can never take up a cell.
  EXPECT_EQ(p.FindGlyph(' ', true), nullptr);
  EXPECT_EQ(p.FindGlyph(' ', false), nullptr);
  // Measuring makes an entry with a sprite record but no cell.
  Vyr::TextRect r;
  f->GetTextRect(r, 0, 0, "z", 0, 0, nullptr);
  ASSERT_EQ(p.glyphs.count('z'), 1u);
  EXPECT_EQ(p.glyphs['z']->cell, -1);
  uint16_t sprite = p.glyphs['z']->sprite;
  EXPECT_NE(sprite, 0);
  EXPECT_GT(r.right, 4);
  // All 4 × 4 cells are still free: measuring needs the metrics but no pixels.
  EXPECT_EQ(p.freeCells, 16);
  // Drawing places it.
  f->RenderText(0, 30, 0, "z z", 0xFFFFFFFFu, 0, 0, nullptr);
  EXPECT_EQ(p.glyphs['z']->cell, 0);
  EXPECT_EQ(p.glyphs['z']->sprite, sprite);
  // The two z share one cell, and the space between them adds no quad: one cell used, two quads
  // queued.
  EXPECT_EQ(p.freeCells, 15);
  EXPECT_EQ(Quads().size(), 2u);
}

TEST_F(TTFTest, TheCacheFillsAndEvictsTheLeastRecentlyUsedCell) {
  TTFFreeTypeFont* f = CachedFont(4);
  const std::string sixteen = "abcdefghijklmnop";
  f->RenderText(0, 30, 0, sixteen.c_str(), 0xFFFFFFFFu, 0, 0, nullptr);
  // Free cells are handed out in order, which lets the checks below name cells by number.
  for (size_t i = 0; i < sixteen.size(); ++i) EXPECT_EQ(CellOf(f, sixteen[i]), static_cast<int16_t>(i));
  EXPECT_EQ(f->Provider().freeCells, 0);
  // The seventeenth glyph takes the first one's cell.
  f->RenderText(0, 60, 0, "q", 0xFFFFFFFFu, 0, 0, nullptr);
  EXPECT_EQ(CellOf(f, 'q'), 0);
  // The evicted glyph keeps its entry and loses only its cell, so it reads -1 and not -2.
  EXPECT_EQ(CellOf(f, 'a'), -1);
  // Drawing the first again rasterises it into the cell of the second.
  f->RenderText(0, 60, 0, "a", 0xFFFFFFFFu, 0, 0, nullptr);
  EXPECT_EQ(CellOf(f, 'a'), 1);
  EXPECT_EQ(CellOf(f, 'b'), -1);
  // A glyph that was only measured recently still counts as used: using 'c' keeps it.
  Vyr::TextRect r;
  // At this point 'c' is the oldest. Measuring it moves it behind the others, which leaves 'd' in
  // cell 3 as the next to go.
  f->GetTextRect(r, 0, 0, "c", 0, 0, nullptr);
  f->RenderText(0, 60, 0, "r", 0xFFFFFFFFu, 0, 0, nullptr);
  EXPECT_EQ(CellOf(f, 'r'), 3) << "'d' was the least recently used";
  EXPECT_EQ(CellOf(f, 'c'), 2);
  // The sprite of a glyph points into its current cell.
  const Vyr::SpriteRecord& s = f->GetGlyphTexture()->GetSprite(f->Provider().glyphs['a']->sprite);
  // 'a' now sits in cell 1, column 1 of row 0: 20 pixels into a texture 80 wide gives 0.25.
  EXPECT_FLOAT_EQ(s.left, 20.0f / 80);
  EXPECT_FLOAT_EQ(s.top, 0);
}

TEST_F(TTFTest, QuadsOfAnEvictedCellAreDrawnBeforeItIsOverwritten) {
  TTFFreeTypeFont* f = CachedFont(4);
  f->RenderText(0, 30, 0, "abcdefghijklmnop", 0xFFFFFFFFu, 0, 0, nullptr);
  // Sixteen glyphs fill the cache without evicting, so their quads only wait in the batch.
  EXPECT_EQ(DX8::GraphicsState.queuedCount, 16u);
  EXPECT_TRUE(device->Draws().empty());
  // 'q' evicts 'a', whose quad still waits: the batch is drawn first, then the cell is written.
  f->RenderText(0, 60, 0, "q", 0xFFFFFFFFu, 0, 0, nullptr);
  ASSERT_EQ(device->Draws().size(), 1u);
  // Four vertices for each of the 16 waiting quads; 'q' is queued after the flush and is not among
  // them.
  EXPECT_EQ(device->Draws()[0]->vertices.size(), 16u * 4);
  EXPECT_EQ(DX8::GraphicsState.queuedCount, 1u);
  // Without eviction nothing is flushed.
  device->ClearLog();
  f->RenderText(0, 60, 0, "qrs", 0xFFFFFFFFu, 0, 0, nullptr);
  // 'q' still has its cell and evicts nothing. The quads of 'b' and 'c' were drawn long before,
  // yet evicting them flushes too: the first draw carries the waiting 'q' quads, the second 'r',
  // and 's' stays queued.
  EXPECT_EQ(device->Draws().size(), 2u) << "'r' and 's' each evict a cell";
}

TEST_F(TTFTest, OutlinedGlyphsHaveTheHotSpotOfTheirPadding) {
  TTFFreeTypeFont* f = NewFont();
  // The width is set before Init, so the first glyphs are already made with the outline.
  f->Provider().outlineWidth = 1.5f;
  ASSERT_TRUE(f->Init(kFile, 16, 512, 512, 0, 0));
  f->RenderText(0, 30, 0, "Hog", 0xFFFFFFFFu, 0, 0, nullptr);
  for (uint32_t c : {'H', 'o', 'g'}) {
    const Vyr::SpriteRecord& s = f->GetGlyphTexture()->GetSprite(f->Provider().glyphs[c]->sprite);
    // The hot spot is the glyph's origin inside its padded image, so it moves in by the outline's
    // 4 pixels.
    EXPECT_EQ(s.hotX, 4);
    EXPECT_EQ(s.hotY, 4);
  }
  f->SetShadowOffset({-3, 2});
  f->RenderText(0, 30, 0, "H", 0xFFFFFFFFu, 0, 0, nullptr);
  const Vyr::SpriteRecord& s = f->GetGlyphTexture()->GetSprite(f->Provider().glyphs['H']->sprite);
  // A shadow to the left needs 3 more pixels before the glyph, 4 + 3 = 7. Downward it needs room
  // only below, so the upper padding stays 4.
  EXPECT_EQ(s.hotX, 7);
  EXPECT_EQ(s.hotY, 4);
}

TEST_F(TTFTest, GlyphPixelsNeverLeaveTheGlyphImage) {
  // A hand-set cell far smaller than the glyphs: they are cut at the cell, nothing is written past.
  TTFFreeTypeFont* f = NewFont();
  f->Provider().outlineWidth = 2;
  f->Provider().shadowX = 5;
  f->Provider().shadowY = 5;
  // Size 64 glyphs with an outline and a shadow are many times larger than a 6 × 6 cell, so the
  // glyph, outline and shadow all have to be cut.
  ASSERT_TRUE(f->Init(kFile, 64, 64, 64, 6, 6));
  f->RenderText(0, 60, 0, "W@g", 0xFFFFFFFFu, 0, 0, nullptr);
  for (uint32_t c : {'W', '@', 'g'}) {
    const Vyr::SpriteRecord& s = f->GetGlyphTexture()->GetSprite(f->Provider().glyphs[c]->sprite);
    EXPECT_LE(s.width, 6);
    EXPECT_LE(s.height, 6);
  }
}

TEST_F(TTFTest, LayoutsBeyondSignedCellIndicesAreCapped) {
  TTFFreeTypeFont* f = NewFont();
  ASSERT_TRUE(f->Init(kFile, 8, 2048, 2048, 8, 8));  // 65536 cells in the layout
  // 2048 / 8 = 256 cells a side would make 65536, but a cell index is a signed 16-bit number with
  // -1 for none. The largest index is 32767, which leaves 32768 cells.
  EXPECT_EQ(f->Provider().freeCells, 32768);
  EXPECT_EQ(f->Provider().cellCount, 32768);
}

// Reads the cell of a glyph back from the cache texture.
Vyr::RgbaImage CellImage(TTFFreeTypeFont* f, uint32_t c) {
  // The glyph must have been drawn and still hold a cell; with -1 the origin would be negative.
  // Cells run row by row: in a cache of 4 columns, cell 5 is column 1 of row 1.
  auto& p = f->Provider();
  int cell = p.glyphs[c]->cell;
  Vyr::RgbaImage image(p.cellWidth, p.cellHeight);
  image.Fill(0);
  DX8::CopyImageFromTexture(image, f->GetGlyphTexture()->GetDeviceTexture(), (cell % p.columns) * p.cellWidth,
                            (cell / p.columns) * p.cellHeight, p.cellWidth, p.cellHeight);
  return image;
}

TEST_F(TTFTest, TheBodyIsFlatOrAVerticalGradient) {
  TTFFreeTypeFont* f = NewFont();
  f->Provider().primaryColor = 0xFFFF0000u;
  // Equal primary and secondary colours turn the gradient into a flat fill.
  f->Provider().secondaryColor = 0xFFFF0000u;
  ASSERT_TRUE(f->Init(kFile, 32, 512, 512, 0, 0));
  f->RenderText(0, 40, 0, "I", 0xFFFFFFFFu, 0, 0, nullptr);
  Vyr::RgbaImage flat = CellImage(f, 'I');
  // Solid pixels of the flat body are pure red.
  int solid = 0;
  for (uint32_t y = 0; y < flat.height; ++y)
    for (uint32_t x = 0; x < flat.width; ++x)
      if ((flat.Pixel(x, y) >> 24) == 255) {
        ++solid;
        EXPECT_EQ(flat.Pixel(x, y), 0xFFFF0000u);
      }
  // Without this a blank cell would pass, as the loop would compare nothing. Pixels with partial
  // alpha are left out because they belong to the smoothed edge.
  EXPECT_GT(solid, 50);

  f->SetSecondaryColor(0xFF0000FFu);
  // Drawn again because the setter changes the glyph's pixels, and CellImage needs a glyph that
  // has a cell.
  f->RenderText(0, 40, 0, "I", 0xFFFFFFFFu, 0, 0, nullptr);
  Vyr::RgbaImage gradient = CellImage(f, 'I');
  // The first and last rows that hold a fully opaque pixel, found in one pass from top to bottom.
  int top = -1, bottom = -1;
  for (uint32_t y = 0; y < gradient.height; ++y)
    for (uint32_t x = 0; x < gradient.width; ++x)
      if ((gradient.Pixel(x, y) >> 24) == 255) {
        if (top < 0) top = static_cast<int>(y);
        bottom = static_cast<int>(y);
      }
  ASSERT_GE(top, 0);
  auto blueOf = [&](int y) {
    // Blue is the low byte of a pixel. The row's first opaque pixel is enough, as the colour
    // changes only from row to row; top and bottom each have one.
    for (uint32_t x = 0; x < gradient.width; ++x)
      if ((gradient.Pixel(x, y) >> 24) == 255) return gradient.Pixel(x, y) & 0xFF;
    return 0u;
  };
  EXPECT_LT(blueOf(top), blueOf(bottom)) << "the lower rows move toward the secondary colour";
  EXPECT_LT(blueOf(top), 40u);
}

TEST(BlendColorOver, MovesTowardTheColourByItsAlpha) {
  // The rows cover a blank pixel under a full and a half colour, a mix over a half-opaque pixel,
  // and a colour of alpha 0, which changes nothing. In the third, the alphas 128 + 128 = 256 stop
  // at 255.
  struct Case {
    uint32_t pixel, colour, expected;
  } cases[] = {
      {0x00000000u, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {0x00000000u, 0x80FF0000u, 0x80800000u},  // 255 × 128 / 255 = 128
      {0x80FFFFFFu, 0x80000000u, 0xFF7F7F7Fu},  // (0 - 255) × 128 / 255 + 255 = 127, alphas add
      {0x20102030u, 0x00FFFFFFu, 0x20102030u},
  };
  for (const Case& c : cases) {
    // The function works on bytes in the order blue, green, red, alpha, so the value is taken
    // apart from its lowest byte and put together the same way.
    uint8_t pixel[4] = {uint8_t(c.pixel), uint8_t(c.pixel >> 8), uint8_t(c.pixel >> 16), uint8_t(c.pixel >> 24)};
    Vyr::BlendColorOver(pixel, c.colour);
    uint32_t result = uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16 | uint32_t(pixel[3]) << 24;
    EXPECT_EQ(result, c.expected) << std::hex << c.pixel << " " << c.colour;
  }
}

}  // namespace
