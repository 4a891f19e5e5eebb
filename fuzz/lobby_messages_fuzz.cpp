// Lobby messages of a co-op party over arbitrary bytes, through each member's real lobby connection:
// a party of three stand-in users of one process (a host, a stranger who joined by id and the
// host's friend) is formed once; each input is a run of messages, each a byte naming the sender
// (low two bits: a member, or 3 for an account outside the party) and the receiver (next two bits),
// a length byte and that many message bytes. Every connection steps a frame after each message.
// Whatever a member sends, no connection crashes, and the party stays formed.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tests/game/rules/coop_net/party_fixture.h"

namespace {

class Party : public CoopTest::PartyFixture {
 public:
  void TestBody() override {}
  void Form() {
    SetUp();
    FormParty(true);
    if (members.size() != 3 || !Settled()) std::abort();
  }
  void Play(const uint8_t* data, size_t size) {
    // The fixture keeps every log line for its checks; a long run would only pile them up.
    log->Clear();
    VyrTest::StandInLog().clear();
    const Vyr::VariantId stranger(uint64_t{0x0110000100099999ull});
    size_t at = 0;
    while (at + 2 <= size) {
      const uint8_t route = data[at];
      const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
      at += 2;
      Member& to = members[((route >> 2) & 3) % 3];
      const Vyr::VariantId sender = (route & 3) == 3 ? stranger : members[route & 3].Id();
      Deliver(to, sender, std::vector<uint8_t>(data + at, data + at + length));
      at += length;
      Frame();
    }
    for (int i = 0; i < 3; ++i) Frame();
    for (Member& member : members)
      if (!member.connection) std::abort();
  }
};

Party* g_party = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  ::setenv("VYR_TEST_TMP", VyrFuzz::ScratchFolder().c_str(), 1);
  g_party = new Party();
  g_party->Form();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_party->Play(data, size);
  return 0;
}
