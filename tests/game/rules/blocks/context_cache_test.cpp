// The context cache and the byte forms of contexts and caches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/storage/vector_file.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "tests/game/rules/blocks/blocks_fixture.h"

namespace BlocksTest {
namespace {

using Bytes = std::vector<uint8_t>;

// This machine's copy of another player's hero.
class RemoteHero : public BattleTest::TestHero {
 public:
  RemoteHero() : TestHero("remote") {}
  // With this false, GetParams(false) hands back the cache's own copy rather than the played
  // card's block, which ARemotePlayersCardUsesTheCachedCopy depends on.
  bool HoldsLocalPiles() override { return false; }
};

// Adds to the blocks fixture a card manager that holds the card class, so that a name read from a
// record can be turned back into a class, and a second hero with a figure to aim at. The fixture's
// own figure has id 1 and the second one gets id 2; the expected id lists below spell these
// numbers out, so creating another figure earlier would break them.
class ContextCacheTest : public BlocksFixture {
 protected:
  void SetUp() override {
    BlocksFixture::SetUp();
    cards = new DskCardManager("Cards");
    auto* group = new DskCardGroup("basic");
    cards->InsertObject(group, 0, 1);
    group->InsertObject(cardClass.Get(), 0, 1);
    second = new BattleTest::TestHero("second");
    other = arena->CreateCharacterObj(second.Get());
  }
  void TearDown() override {
    // Let go in the reverse order of SetUp: the figure before the hero it was created from, and
    // all three before the base fixture's own teardown.
    other.Reset();
    second.Reset();
    cards.Reset();
    BlocksFixture::TearDown();
  }

  // Each call makes a new file, so no decode starts where an earlier read or write stopped.
  // Without an argument the file is empty, ready to be encoded into.
  Vyr::StrongRef<Vyr::VectorFile> Stream(const Bytes& bytes = {}) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes() = bytes;
    return file;
  }
  Bytes Encode(const DskCardContext& context) {
    auto file = Stream();
    DskCardContextSerialiator::EncodeContext(file.Get(), context);
    return file->Bytes();
  }
  // What goes out depends on the ids in the cache: when they lead to no live card, the cache's own
  // copy of the block is encoded. The corruption test forces this case with an id that has no
  // figure.
  Bytes Encode(DskCardContextCache& cache) {
    auto file = Stream();
    DskCardContextSerialiator::EncodeCache(file.Get(), cache);
    return file->Bytes();
  }
  // The played card's channels, one cache entry and one memo list: a block of fixed bytes.
  DskCardContext PlayedContext() {
    // The params pointer leads to the played card's own block, so the writes below change the card
    // itself and later Context() calls in the same test see them.
    DskCardContext context = Context();
    // Nine 16-bit channels, 18 bytes in a record. The -4 checks that the sign survives the trip.
    const int16_t values[9] = {6, 5, 1, 2, 3, -4, 0, 9, 7};
    std::copy(values, values + 9, context.params->values);
    // One entry in each container keeps the bytes fixed: an unordered_map promises no iteration
    // order, so a second entry could swap places and upset the golden files. Encoded, this entry
    // takes 6 bytes (4 for the key, 2 for the value) and the memo below takes 16 (key, length and
    // two 4-byte numbers).
    context.params->SetCachedValue(3, -2);
    context.params->GetMemo(4) = {1001, 6};
    context.targetPosition = Vyr::Point2D<float>{250.5f, -12.0f};
    return context;
  }

  Vyr::StrongRef<DskCardManager> cards;
  Vyr::StrongRef<BattleTest::TestHero> second;
  Vyr::StrongRef<DskCharacterObj> other;
};

TEST_F(ContextCacheTest, ADecodedContextNamesItsTargetsCharactersFirstThenMonstersInIdOrder) {
  auto m205 = AddMonster(205);
  auto m201 = AddMonster(201);
  DskCardContext context = PlayedContext();
  // The ids here run 205, 2, 201. A decoder that kept the order of the list would fail the check
  // below, which wants 2, 201, 205.
  context.targets = {m205.Get(), other.Get(), m201.Get()};
  auto file = Stream(Encode(context));

  DskCardParams received;
  // Key 9 is not in the record. Decoding merges by key, so this entry has to survive beside the
  // decoded entry 3.
  received.cache[9] = 1;
  DskCardContext decoded;
  // The caller provides the block that is decoded into; it must be set before the call, since
  // DecodeContext refuses a context without one.
  decoded.params = &received;
  ASSERT_TRUE(DskCardContextSerialiator::DecodeContext(arena.Get(), file.Get(), decoded));
  EXPECT_EQ(decoded.targets, (std::vector<DskMultiplayerObj*>{other.Get(), m201.Get(), m205.Get()}));
  EXPECT_EQ(decoded.cardClass, cardClass.Get());
  EXPECT_EQ(decoded.targetPosition, context.targetPosition);
  EXPECT_TRUE(std::equal(received.values, received.values + 9, context.params->values));
  EXPECT_EQ(received.cache, (std::unordered_map<int32_t, int16_t>{{3, -2}, {9, 1}}));
  EXPECT_EQ(received.memo.at(4), (std::vector<int32_t>{1001, 6}));
  EXPECT_EQ(decoded.character, nullptr);  // the receiver supplies the player
}

TEST_F(ContextCacheTest, AnUnknownCardClassIsLoggedAndDecodingGoesOn) {
  auto m200 = AddMonster(200);
  DskCardContext context = PlayedContext();
  context.targets = {m200.Get()};
  // The class carries this name only while the record is written. Once "Strike" is back, the name
  // in the bytes matches no class, which is what makes the lookup fail.
  cardClass->SetName("Renamed");
  Bytes bytes = Encode(context);
  cardClass->SetName("Strike");
  DskCardParams received;
  DskCardContext decoded;
  decoded.params = &received;
  // Filled in beforehand, so the null expected below shows that a failed lookup clears the field
  // and does not leave the earlier class in place.
  decoded.cardClass = cardClass.Get();
  VyrTest::LogCapture log;
  ASSERT_TRUE(DskCardContextSerialiator::DecodeContext(arena.Get(), Stream(bytes).Get(), decoded));
  EXPECT_TRUE(log.Contains("DskCardContextSerialiator::DecodeContext -> card 'Renamed' not found"));
  EXPECT_EQ(decoded.cardClass, nullptr);
  // The targets come after the name in the record, so finding monster 200 shows that the reader
  // was still in step after the failed lookup.
  EXPECT_EQ(decoded.targets, std::vector<DskMultiplayerObj*>{m200.Get()});
}

TEST_F(ContextCacheTest, AnAbsentPointIsOneByteAndDecodingMergesEntriesByKey) {
  DskCardContext context = Context();
  context.params->cache.clear();
  context.params->memo.clear();
  context.params->SetCachedValue(3, 11);
  // Without a value the point is written as a zero flag with no coordinates after it, which saves
  // the 8 bytes of the two floats.
  context.targetPosition.reset();
  // With the six letters of "Strike" the sum checked below is 18 + 1 + 4 + 6 + 4 + 4 + 6 + 1 + 4 =
  // 48 bytes.
  const Bytes bytes = Encode(context);
  // 18 values, webbed, cache count and one entry, memo count, name, point flag, target count.
  EXPECT_EQ(bytes.size(), 18u + 1 + 4 + 6 + 4 + 4 + cardClass->GetName().size() + 1 + 4);
  // The target count fills the last 4 bytes, so the fifth byte from the end, index 43 of 48, is
  // the point flag.
  EXPECT_EQ(bytes[bytes.size() - 5], 0);

  DskCardParams received;
  // Key 3 is in the record and is overwritten, 7 becoming 11; key 1 is not and stays. The memo
  // list under key 2 stays as well, because the record's memo count is zero.
  received.cache = {{1, 5}, {3, 7}};
  received.memo[2] = {8, 9};
  // Unlike the two maps, this flag is written in each record and simply replaced, so true must
  // turn into false.
  received.webbed = true;
  DskCardContext decoded;
  decoded.params = &received;
  ASSERT_TRUE(DskCardContextSerialiator::DecodeContext(arena.Get(), Stream(bytes).Get(), decoded));
  EXPECT_EQ(received.cache, (std::unordered_map<int32_t, int16_t>{{1, 5}, {3, 11}}));
  EXPECT_EQ(received.memo.at(2), (std::vector<int32_t>{8, 9}));
  EXPECT_FALSE(received.webbed);
  EXPECT_FALSE(decoded.targetPosition);
}

TEST_F(ContextCacheTest, ACacheRebuildsItsContextWithoutTheTargetsThatLeft) {
  auto m205 = AddMonster(205);
  DskCardContext context = PlayedContext();
  context.targets = {other.Get(), m205.Get()};
  {
    // This monster exists only inside the block: the reference is dropped further down, after the
    // cache has noted its id.
    Vyr::StrongRef<DskMonsterObj> m207 = DskMonsterObj::CreateOn(*arena, 0, 207);
    context.targets.push_back(m207.Get());
    DskCardContextCache cache;
    cache.Assign(context);
    // A cache stores ids in the order of the context's targets, not pointers, so it can outlive
    // the objects it names.
    EXPECT_EQ(cache.targetIds, (std::vector<int32_t>{2, 205, 207}));
    EXPECT_EQ(cache.cardInstanceId, 7);
    EXPECT_EQ(cache.characterId, 1);
    EXPECT_EQ(cache.cardClassName, "Strike");
    // The context holds plain pointers, so the entry goes before the monster does. What remains,
    // figure 2 and monster 205, is also the list the rebuilt context is compared with.
    context.targets.pop_back();
    m207.Reset();
    // The cache still lists 207, but the arena no longer has it: the id is skipped and does not
    // become a null target. Passing true asks for the cached copy of the block.
    std::optional<DskCardContext> rebuilt = cache.CreateContext(true);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->targets, context.targets);
    // The rebuilt context borrows the block that the cache owns, so it must not be used after the
    // cache is gone.
    EXPECT_EQ(rebuilt->params, cache.params.get());
    EXPECT_EQ(rebuilt->character, figure.Get());
    EXPECT_EQ(rebuilt->cardClass, cardClass.Get());
    EXPECT_EQ(rebuilt->dungeon, arena.Get());
    EXPECT_EQ(rebuilt->targetPosition, context.targetPosition);
  }
}

TEST_F(ContextCacheTest, TheLiveCardTakesTheCachedMemoAndCacheButKeepsItsChannels) {
  DskCardContextCache cache;
  cache.Assign(PlayedContext());
  // From here the copy and the live card differ: channel 0 is 40 in the copy and 2 in the card, so
  // the checks can tell which of them a value came from.
  cache.params->values[0] = 40;
  cache.params->SetCachedValue(8, 1);
  played->Params().values[0] = 2;
  // CreateContext(false) replaces the live card's map as a whole, where decoding would merge. Key
  // 5 is therefore gone afterwards, and only keys 3 and 8 of the copy are left.
  played->Params().cache = {{5, 5}};
  std::optional<DskCardContext> live = cache.CreateContext(false);
  ASSERT_TRUE(live);
  EXPECT_EQ(live->params, &played->Params());
  EXPECT_EQ(played->Params().values[0], 2);
  EXPECT_EQ(played->Params().cache, (std::unordered_map<int32_t, int16_t>{{3, -2}, {8, 1}}));
  EXPECT_EQ(played->Params().memo, cache.params->memo);
  EXPECT_EQ(cache.GetParams(true), cache.params.get());
}

TEST_F(ContextCacheTest, ARemotePlayersCardUsesTheCachedCopy) {
  Vyr::StrongRef<RemoteHero> remote(new RemoteHero());
  Vyr::StrongRef<DskCharacterObj> remoteFigure = arena->CreateCharacterObj(remote.Get());
  DskCardContext context = PlayedContext();
  // Only the character changes; the block is still the one of the local played card. The cache
  // therefore keeps the remote figure's id next to a copy of these channels.
  context.character = remoteFigure.Get();
  DskCardContextCache cache;
  cache.Assign(context);
  EXPECT_EQ(cache.GetParams(false), cache.params.get());
  std::optional<DskCardContext> rebuilt = cache.CreateContext(false);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->params, cache.params.get());
  EXPECT_EQ(rebuilt->character, remoteFigure.Get());
}

TEST_F(ContextCacheTest, ACardThatLeftThePilesGivesNoBlockNoContextAndIsSentFromItsCopy) {
  DskCardContextCache cache;
  cache.Assign(PlayedContext());
  // The cache still holds the instance id 7, but the hero's piles no longer have a card with it.
  // Asking for the live block now gives null and a log line, while asking for the copy still
  // works.
  hero->piles->RemoveObject(played.Get());
  VyrTest::LogCapture log;
  EXPECT_EQ(cache.GetParams(false), nullptr);
  EXPECT_TRUE(log.Contains("DskCardContextCache::GetParams -> No card with the given id"));
  EXPECT_FALSE(cache.CreateContext(false));
  EXPECT_TRUE(cache.CreateContext(true));

  DskCardContextCache decoded;
  ASSERT_TRUE(DskCardContextSerialiator::DecodeCache(Stream(Encode(cache)).Get(), decoded));
  EXPECT_TRUE(std::equal(decoded.params->values, decoded.params->values + 9, cache.params->values));
  EXPECT_EQ(decoded.params->cache, cache.params->cache);
}

TEST_F(ContextCacheTest, MissingArenaOrCharacterGiveNothingWithTheirErrorLines) {
  DskCardContextCache cache;
  cache.Assign(PlayedContext());
  cache.characterId = 200;  // a monster is no character
  VyrTest::LogCapture log;
  EXPECT_FALSE(cache.CreateContext(true));
  EXPECT_EQ(cache.GetParams(false), nullptr);
  EXPECT_TRUE(log.Contains("DskCardContextCache::CreateContext -> nullptr character"));
  EXPECT_TRUE(log.Contains("DskCardContextCache::GetParams -> nullptr character"));
  // Without a ready arena neither call finds a dungeon. This is tested before the character, so
  // the second pair of log lines differs from the first although the character id is still wrong.
  arena->SetArenaReady(false);
  EXPECT_FALSE(cache.CreateContext(true));
  EXPECT_EQ(cache.GetParams(false), nullptr);
  EXPECT_TRUE(log.Contains("DskCardContextCache::CreateContext -> nullptr dungeon"));
  EXPECT_TRUE(log.Contains("DskCardContextCache::GetParams -> nullptr dungeon"));
  // The cached copy is returned without looking up arena, character or card, so it is there even
  // when all of these fail.
  EXPECT_EQ(cache.GetParams(true), cache.params.get());
}

TEST_F(ContextCacheTest, ACacheRoundTripsAndMovesTakeEveryField) {
  auto m205 = AddMonster(205);
  DskCardContext context = PlayedContext();
  context.targets = {m205.Get(), other.Get()};
  DskCardContextCache cache;
  cache.Assign(context);
  DskCardContextCache decoded;
  // Key 40 is not in the record and must remain, since decoding a cache merges entries by key just
  // as decoding a context does.
  decoded.params->cache[40] = 4;
  ASSERT_TRUE(DskCardContextSerialiator::DecodeCache(Stream(Encode(cache)).Get(), decoded));
  EXPECT_EQ(decoded.characterId, 1);
  EXPECT_EQ(decoded.cardInstanceId, 7);
  EXPECT_EQ(decoded.cardClassName, "Strike");
  EXPECT_EQ(decoded.targetIds, (std::vector<int32_t>{205, 2}));  // kept as sent
  EXPECT_EQ(decoded.targetPosition, context.targetPosition);
  EXPECT_EQ(decoded.params->cache, (std::unordered_map<int32_t, int16_t>{{3, -2}, {40, 4}}));

  DskCardContextCache moved;
  moved = std::move(decoded);
  EXPECT_EQ(moved.cardClassName, "Strike");
  // The standard leaves a moved-from string valid but unspecified; the cache's move is held to
  // more than that and must leave the name empty.
  EXPECT_TRUE(decoded.cardClassName.empty());
  EXPECT_EQ(moved.targetIds.size(), 2u);
}

// Every prefix of a good record is refused and leaves what it decodes into as it was.
TEST_F(ContextCacheTest, CutOrOversizedRecordsAreRefusedWithNothingChanged) {
  auto m205 = AddMonster(205);
  DskCardContext context = PlayedContext();
  context.targets = {m205.Get()};
  DskCardContextCache cache;
  cache.Assign(context);
  const Bytes contextBytes = Encode(context);
  const Bytes cacheBytes = Encode(cache);
  VyrTest::LogCapture log;
  // The loop stops one short of the full length, because the complete record is a good one and
  // would be accepted.
  for (size_t length = 0; length < contextBytes.size(); ++length) {
    DskCardParams received;
    received.values[0] = 77;
    DskCardContext decoded;
    decoded.params = &received;
    EXPECT_FALSE(DskCardContextSerialiator::DecodeContext(
        arena.Get(), Stream(Bytes(contextBytes.begin(), contextBytes.begin() + length)).Get(), decoded))
        << length;
    // The channels are the first bytes of the record, so a decoder that stored values while
    // reading would have turned 77 into 6 from a prefix of two bytes on. Everything has to be read
    // and checked before anything is stored.
    EXPECT_EQ(received.values[0], 77);
    EXPECT_TRUE(received.cache.empty() && received.memo.empty());
    EXPECT_TRUE(decoded.targets.empty());
  }
  for (size_t length = 0; length < cacheBytes.size(); ++length) {
    DskCardContextCache decoded;
    decoded.cardClassName = "before";
    EXPECT_FALSE(DskCardContextSerialiator::DecodeCache(
        Stream(Bytes(cacheBytes.begin(), cacheBytes.begin() + length)).Get(), decoded))
        << length;
    EXPECT_EQ(decoded.cardClassName, "before");
    EXPECT_TRUE(decoded.params->cache.empty());
  }
  EXPECT_TRUE(log.Contains("DskCardContextSerialiator::DecodeContext -> malformed card context"));

  // Counts and lengths that the bytes left could not hold, and a point flag that is neither 0 nor 1.
  auto patched = [&](size_t at, uint32_t value) {
    // Works on a fresh copy and overwrites four bytes, lowest byte first: 3 becomes 03 00 00 00.
    Bytes bytes = contextBytes;
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
    return bytes;
  };
  // Offsets in contextBytes: 18 bytes of channels and the webbed byte put the cache count at 19.
  // Its 4 bytes and one 6-byte entry put the memo count at 29, count and key put the list length
  // at 37, and length and two numbers put the name length at 49.
  const size_t cacheCount = 19, memoCount = 19 + 4 + 6, memoLength = memoCount + 8, nameLength = memoLength + 4 + 8;
  // The name length and the six letters of "Strike" lead to offset 59. A change to the card's name
  // or to PlayedContext's entries moves all these places.
  const size_t pointFlag = nameLength + 4 + 6;
  Bytes badPoint = contextBytes;
  badPoint[pointFlag] = 2;
  // Some values are chosen at the edge of 32-bit arithmetic: 0x40000000 list items of 4 bytes come
  // to exactly 2^32, which would wrap to 0 in a 32-bit size check. The last patch claims 3 targets
  // where 4 bytes, one id, are left.
  for (const Bytes& bad : {patched(cacheCount, 0xFFFFFFFFu), patched(memoCount, 0x10000000u),
                           patched(memoLength, 0x40000000u), patched(nameLength, 0xFFFFFFF0u),
                           patched(contextBytes.size() - 8, 3u), badPoint}) {
    DskCardParams received;
    DskCardContext decoded;
    decoded.params = &received;
    EXPECT_FALSE(DskCardContextSerialiator::DecodeContext(arena.Get(), Stream(bad).Get(), decoded));
  }
  // The context's block is the caller's: without one nothing is decoded.
  DskCardContext noBlock;
  EXPECT_FALSE(DskCardContextSerialiator::DecodeContext(arena.Get(), Stream(contextBytes).Get(), noBlock));
}

// Every byte of a good record set to each of a few values: decoding refuses or succeeds, and a cache
// that decodes encodes again to what it was.
TEST_F(ContextCacheTest, CorruptedRecordsDecodeSafely) {
  auto m205 = AddMonster(205);
  DskCardContext context = PlayedContext();
  context.targets = {m205.Get(), other.Get()};
  DskCardContextCache cache;
  cache.Assign(context);
  // Both records go through both decoders below, so each decoder also meets well-formed bytes of
  // the other kind. The context record is 80 bytes long here, which gives 400 altered versions.
  const Bytes goodBytes[] = {Encode(context), Encode(cache)};
  VyrTest::LogCapture log;
  for (const Bytes& good : goodBytes)
    for (size_t at = 0; at < good.size(); ++at)
      for (uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        Bytes bytes = good;
        bytes[at] = value;
        DskCardParams received;
        DskCardContext decoded;
        decoded.params = &received;
        // The result is ignored because either answer is allowed. What counts is that no null
        // target comes out, even when an altered id names nobody.
        DskCardContextSerialiator::DecodeContext(arena.Get(), Stream(bytes).Get(), decoded);
        for (DskMultiplayerObj* target : decoded.targets) EXPECT_NE(target, nullptr);
        DskCardContextCache fromBytes;
        if (!DskCardContextSerialiator::DecodeCache(Stream(bytes).Get(), fromBytes)) continue;
        fromBytes.characterId = 99;  // no figure: the copy is what is encoded
        DskCardContextCache again;
        // Whatever DecodeCache accepted must encode to a record it accepts again. Fields are
        // compared and not bytes, so the order in which a map writes its entries does not matter.
        ASSERT_TRUE(DskCardContextSerialiator::DecodeCache(Stream(Encode(fromBytes)).Get(), again)) << at;
        EXPECT_EQ(again.cardClassName, fromBytes.cardClassName);
        EXPECT_EQ(again.targetIds, fromBytes.targetIds);
        EXPECT_EQ(again.params->cache, fromBytes.params->cache);
        EXPECT_EQ(again.params->memo, fromBytes.params->memo);
      }
}

// The byte forms are what peers and saved controllers exchange: they are pinned by golden files
// (VYR_UPDATE_GOLDEN=1 rewrites them).
TEST_F(ContextCacheTest, EncodingsMatchTheGoldenFiles) {
  auto m205 = AddMonster(205);
  DskCardContext context = PlayedContext();
  context.targets = {m205.Get(), other.Get()};
  DskCardContextCache cache;
  cache.Assign(context);
  struct Golden {
    const char* file;
    Bytes bytes;
  } goldens[] = {{"context.bin", Encode(context)}, {"cache.bin", Encode(cache)}};
  for (const Golden& golden : goldens) {
    const std::string path = std::string(VYR_BLOCKS_GOLDEN_DIR) + "/" + golden.file;
    // Being set is enough: an empty value or 0 also rewrites the files. The comparison below then
    // reads back what was just written, so such a run says nothing about a changed format.
    if (std::getenv("VYR_UPDATE_GOLDEN")) {
      // The stream lives only inside this block, so the file is flushed and closed before it is
      // opened again for reading.
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(golden.bytes.data()), std::streamsize(golden.bytes.size()));
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, golden.bytes) << golden.file;
  }
}

}  // namespace
}  // namespace BlocksTest
