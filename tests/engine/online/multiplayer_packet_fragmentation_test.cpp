#include "engine/online/multiplayer_packet_fragmentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/steam/lobby_directory.h"
#include "platform/steam/steam_api.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

using Vyr::MultiplayerPacketFragmentation;
using Vyr::VariantId;
// The size cases further down pin this at 4090: a 4096-byte entry less its six-byte head.
constexpr size_t kPayload = MultiplayerPacketFragmentation::kChunkPayloadBytes;
// Has to match the logged text letter for letter, spelling included.
const char* const kWrongSequence =
    "MultiplayerPacketFragmentation::MergeMessageChunks-> Wrong sequence, erasing all assiociated chunks";

// The number is written low byte first: 1000 (0x3E8) becomes E8 03 00 00. Index and count are not
// checked, so that tests can build malformed entries too.
std::vector<uint8_t> Entry(uint8_t index, uint8_t count, uint32_t number, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> entry(6 + payload.size());
  entry[0] = index;
  entry[1] = count;
  for (int b = 0; b < 4; ++b) entry[2 + b] = static_cast<uint8_t>(number >> (8 * b));
  std::copy(payload.begin(), payload.end(), entry.begin() + 6);
  return entry;
}

// The values repeat every 256 bytes, which does not divide the payload size: with seed 0, byte 0
// is 0 but byte 4090 is 214. Chunks merged in the wrong order therefore show up as a mismatch.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed = 0) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + seed);
  return bytes;
}

// The result is null until the entry that completes its message arrives.
Vyr::StrongRef<Vyr::VectorFile> Receive(MultiplayerPacketFragmentation& f, const std::vector<uint8_t>& entry,
                                        const VariantId& sender) {
  return f.ReceiveChunk(entry.data(), entry.size(), sender);
}

const VariantId kAda(uint64_t{0x0110000100000001ull});
const VariantId kBo(uint64_t{0x0110000100000002ull});

class FragmentationTest : public VyrTest::FreshRootTest {};

TEST_F(FragmentationTest, ChunksArriveInAnyOrderAndSendersAreKeptApart) {
  MultiplayerPacketFragmentation f;
  // Ten bytes more than one payload, so the message takes two chunks, of 4090 and 10 bytes.
  const std::vector<uint8_t> message = Pattern(kPayload + 10);
  const std::vector<uint8_t> first(message.begin(), message.begin() + kPayload), rest(message.begin() + kPayload,
                                                                                      message.end());
  // Both senders use number 3; index 1 comes first.
  EXPECT_FALSE(Receive(f, Entry(1, 2, 3, rest), kAda));
  EXPECT_FALSE(Receive(f, Entry(0, 2, 3, Pattern(5, 9)), kBo));
  auto whole = Receive(f, Entry(0, 2, 3, first), kAda);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Bytes(), message);
  EXPECT_EQ(whole->Seek(0, Vyr::File::SEEK_FROM_CURRENT), 0);
  EXPECT_EQ(f.GetStoredChunkCount(), 1u);  // Bo's chunk waits
  auto other = Receive(f, Entry(1, 2, 3, Pattern(2, 1)), kBo);
  ASSERT_TRUE(other);
  // Bo's own 5 and 2 bytes; had the senders been mixed up by their shared number, the size would
  // differ.
  EXPECT_EQ(other->Bytes().size(), 7u);
  // A single-chunk entry is its payload, whatever is stored.
  auto single = Receive(f, Entry(0, 1, 9, {5, 1, 2}), kAda);
  ASSERT_TRUE(single);
  EXPECT_EQ(single->Bytes(), (std::vector<uint8_t>{5, 1, 2}));
}

TEST_F(FragmentationTest, AWrongIndexSetDropsTheMessageWithItsLine) {
  MultiplayerPacketFragmentation f;
  EXPECT_FALSE(Receive(f, Entry(0, 3, 4, {1}), kAda));
  EXPECT_FALSE(Receive(f, Entry(1, 3, 4, {2}), kAda));
  EXPECT_FALSE(Receive(f, Entry(1, 3, 4, {2}), kAda));
  // The second index 1 discards the whole message, the two good chunks included, and logs a single
  // line.
  EXPECT_EQ(log->Count(kWrongSequence), 1u);
  EXPECT_EQ(f.GetStoredChunkCount(), 0u);
  // The index that never came arriving late starts over alone.
  EXPECT_FALSE(Receive(f, Entry(2, 3, 4, {3}), kAda));
  // Chunks 0 and 1 are gone, so index 2 waits as the only chunk of an incomplete message.
  EXPECT_EQ(f.GetStoredChunkCount(), 1u);
}

TEST_F(FragmentationTest, ChunksThatCanNeverMakeTheirMessageWholeAreNotKept) {
  // A peer repeating an index, or giving one message two counts, is stopped at once: such chunks
  // never complete the message, and chunks of one message do not age each other.
  struct Case {
    const char* what;
    uint8_t index[2];
    uint8_t count[2];
  };
  for (const Case& c : {Case{"two counts", {0, 1}, {255, 2}}, Case{"a repeated index", {3, 3}, {200, 200}}}) {
    MultiplayerPacketFragmentation f;
    size_t most = 0;
    for (int i = 0; i < 600; ++i) {
      // Each odd round clashes with the chunk stored in the round before and drops the message, so
      // 600 entries give 300 log lines and never more than one stored chunk.
      EXPECT_FALSE(Receive(f, Entry(c.index[i % 2], c.count[i % 2], 4, Pattern(kPayload)), kAda)) << c.what;
      most = std::max(most, f.GetStoredChunkCount());
    }
    EXPECT_LE(most, 1u) << c.what;
    EXPECT_EQ(log->Count(kWrongSequence), 300u) << c.what;
    // The log is shared by both cases; without clearing it the second would count 600.
    log->Clear();
  }
}

TEST_F(FragmentationTest, StoredChunksAgeOutAfterAHundredMultiChunkEntries) {
  // With 98 others, the closing chunk is the 99th multi-chunk entry after the stored one and still
  // merges. With 99 it is the hundredth, and the stored chunk is already gone.
  for (int others : {98, 99}) {
    MultiplayerPacketFragmentation f;
    EXPECT_FALSE(Receive(f, Entry(0, 2, 7, {1}), kAda));
    // Every entry has a new number, so none completes another, and they come from Bo, which shows
    // that ageing counts across senders.
    for (int i = 0; i < others; ++i) Receive(f, Entry(0, 2, 1000 + i, {0}), kBo);
    // Single-chunk entries do not age anything.
    for (int i = 0; i < 50; ++i) Receive(f, Entry(0, 1, 5000 + i, {0}), kBo);
    auto whole = Receive(f, Entry(1, 2, 7, {2}), kAda);
    if (others == 98) {
      ASSERT_TRUE(whole) << others;
      EXPECT_EQ(whole->Bytes(), (std::vector<uint8_t>{1, 2}));
    } else {
      EXPECT_FALSE(whole) << others;
    }
  }
}

TEST_F(FragmentationTest, MalformedEntriesAreDroppedUnstored) {
  MultiplayerPacketFragmentation f;
  // A valid chunk is stored first, so a count of 1 after each case shows that the bad entry was
  // neither kept nor pushed the good one out.
  EXPECT_FALSE(Receive(f, Entry(0, 2, 1, {9}), kAda));
  struct Case {
    const char* name;
    std::vector<uint8_t> entry;
  };
  const Case cases[] = {
      {"empty", {}},
      {"five bytes", {0, 1, 0, 0, 0}},
      {"count 0", Entry(0, 0, 1, {1})},
      {"index at the count", Entry(2, 2, 1, {1})},
      {"index past the count", Entry(200, 3, 1, {1})},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(f.ReceiveChunk(c.entry.data(), c.entry.size(), kAda)) << c.name;
    EXPECT_EQ(f.GetStoredChunkCount(), 1u) << c.name;
  }
  // The stored chunk is still whole-able: nothing above merged with or disturbed it.
  auto whole = Receive(f, Entry(1, 2, 1, {8}), kAda);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Bytes(), (std::vector<uint8_t>{9, 8}));
  EXPECT_EQ(log->Count(kWrongSequence), 0u);
}

// Two stand-in users in one lobby: what one sends, the other reads from the lobby chat.
class FragmentationOverLobbyTest : public FragmentationTest {
 protected:
  void SetUp() override {
    FragmentationTest::SetUp();
    store_ = VyrTest::MakeScratchFolder("fragmentation");
    ::setenv("VYR_STEAM_STORE", store_.c_str(), 1);
    auto directory = std::make_shared<Steam::LobbyDirectory>();
    // User 0 creates the lobby, user 1 joins it and user 2 stays outside for the refused send.
    // They share one directory, through which user 1 finds the lobby of user 0.
    for (int i = 0; i < 3; ++i) {
      users_.push_back(std::make_unique<Steam::Client>());
      users_.back()->SetLobbyDirectory(directory);
      ::setenv("VYR_STEAM_ACCOUNT", std::to_string(501 + i).c_str(), 1);
      // Steam calls act for the client whose scope is open, so each user is initialised inside its
      // own.
      Steam::ClientScope scope(*users_.back());
      Steam::SteamAPI_Init();
    }
    ::unsetenv("VYR_STEAM_ACCOUNT");
    {
      Steam::ClientScope scope(*users_[0]);
      Steam::SteamMatchmaking()->CreateLobby(Steam::k_ELobbyTypePublic, 4);
    }
    // Written out instead of taken from the creation result: it is the id of the first lobby in a
    // fresh directory. The member count below fails if that stops holding.
    lobby_ = 0x0186000000000001ull;
    Steam::ClientScope scope(*users_[1]);
    Steam::SteamMatchmaking()->JoinLobby(Steam::CSteamID(lobby_));
    ASSERT_EQ(Steam::SteamMatchmaking()->GetNumLobbyMembers(Steam::CSteamID(lobby_)), 2);
  }
  void TearDown() override {
    // The clients go first, while the store variable they were started with is still set.
    users_.clear();
    ::unsetenv("VYR_STEAM_STORE");
    FragmentationTest::TearDown();
  }

  // The entries the receiving user has seen since the last call.
  std::vector<std::vector<uint8_t>> Entries() {
    struct Chat {
      std::vector<Steam::LobbyChatMsg_t> seen;
      void On(Steam::LobbyChatMsg_t* m) { seen.push_back(*m); }
    };
    Steam::ClientScope scope(*users_[1]);
    Chat chat;
    // The callback is registered under user 1's scope and lives only for this call, so it has to
    // exist before the callbacks are run.
    Steam::CCallback<Chat, Steam::LobbyChatMsg_t> cb(&chat, &Chat::On);
    Steam::SteamAPI_RunCallbacks();
    std::vector<std::vector<uint8_t>> entries;
    for (const auto& m : chat.seen) {
      std::vector<uint8_t> buffer(4096);
      // The chat id in the callback picks the entry to fetch; the return value is its length, to
      // which the buffer is then cut.
      const int n = Steam::SteamMatchmaking()->GetLobbyChatEntry(Steam::CSteamID(lobby_), static_cast<int>(m.m_iChatID),
                                                                 nullptr, buffer.data(), 4096, nullptr);
      buffer.resize(static_cast<size_t>(n));
      entries.push_back(buffer);
    }
    return entries;
  }

  std::filesystem::path store_;
  std::vector<std::unique_ptr<Steam::Client>> users_;
  uint64_t lobby_ = 0;
};

TEST_F(FragmentationOverLobbyTest, MessagesAreCutToEntriesAndPutBackTogether) {
  Entries();  // what the join brought
  struct Case {
    size_t bytes;
    std::vector<size_t> entrySizes;
  };
  // Every entry adds six bytes: 4091 bytes split into 4090 + 1 and travel as 4096 and 7. The last
  // case fills all 255 chunks that the one-byte count can express.
  const Case cases[] = {
      {0, {}},
      {1, {7}},
      {4090, {4096}},
      {4091, {4096, 7}},
      {3 * kPayload + 100, {4096, 4096, 4096, 106}},
      {255 * kPayload, std::vector<size_t>(255, 4096)},
  };
  // Both live through all cases, so numbers keep rising and chunks left over from one message
  // could disturb the next.
  MultiplayerPacketFragmentation sender, receiver;
  uint32_t number = 0;
  for (const Case& c : cases) {
    // Seeding by size gives the messages different bytes, so one cannot pass for another.
    const std::vector<uint8_t> message = Pattern(c.bytes, static_cast<uint8_t>(c.bytes));
    {
      Steam::ClientScope scope(*users_[0]);
      EXPECT_TRUE(sender.Send(lobby_, message.data(), message.size())) << c.bytes;
    }
    // The empty message also uses a number, although it sends no entry.
    EXPECT_EQ(sender.GetNextMessageNumber(), ++number);
    const auto entries = Entries();
    std::vector<size_t> sizes;
    Vyr::StrongRef<Vyr::VectorFile> whole;
    for (const auto& entry : entries) {
      sizes.push_back(entry.size());
      EXPECT_FALSE(whole) << "a message completed before its last entry";
      // Any sender id would do here, as long as all the chunks of a message carry the same one.
      whole = Receive(receiver, entry, kAda);
    }
    EXPECT_EQ(sizes, c.entrySizes) << c.bytes;
    if (c.bytes > 0) {
      ASSERT_TRUE(whole) << c.bytes;
      EXPECT_EQ(whole->Bytes(), message) << c.bytes;
    }
  }
  // One byte more than 255 chunks hold is refused unsent and uses no number.
  const std::vector<uint8_t> tooLong(255 * kPayload + 1, 1);
  {
    Steam::ClientScope scope(*users_[0]);
    EXPECT_FALSE(sender.Send(lobby_, tooLong.data(), tooLong.size()));
  }
  EXPECT_EQ(sender.GetNextMessageNumber(), number);
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(log->Count("more than 255 chunks"), 1u);
}

TEST_F(FragmentationOverLobbyTest, ARefusedChunkFailsTheSendAndStillUsesANumber) {
  MultiplayerPacketFragmentation outsider;
  const std::vector<uint8_t> message = Pattern(5000);
  Steam::ClientScope scope(*users_[2]);  // in no lobby
  // 5000 bytes need two chunks, and the lobby refuses a user who is not a member.
  EXPECT_FALSE(outsider.Send(lobby_, message.data(), message.size()));
  EXPECT_EQ(outsider.GetNextMessageNumber(), 1u);
  // An empty message has no chunk to be refused, so it succeeds even outside the lobby.
  EXPECT_TRUE(outsider.Send(lobby_, nullptr, 0));
  EXPECT_EQ(outsider.GetNextMessageNumber(), 2u);
}

}  // namespace
