// Battle messages of a co-op battle over arbitrary bytes, through each peer's real battle dispatcher
// and its channels: a server and a client battle on recording pools, each with its arena and two rats, made
// anew for every input. The input's first byte says whether the battle is past its start; then comes a
// run of messages, each a route byte (bit 0: the receiver, server or client; bits 1-2: the sender,
// 0 the other peer, 1 the receiver itself, 2 a stranger to the battle), a length byte and that many
// message bytes (the type byte first). Both battles step a frame after each message and relay what
// they sent, as the network would.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/battle_messages_support.h"
#include "fuzz/fuzz_support.h"

namespace {

class Battle : public VyrFuzz::CoopBattle {
 public:
  void Play(const uint8_t* data, size_t size) {
    if (size < 1) return;
    Begin(static_cast<Start>(data[0] % kStarts));
    const Vyr::VariantId stranger = Id(9);
    size_t at = 1;
    while (at + 2 <= size) {
      const uint8_t route = data[at];
      const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
      at += 2;
      CoopTest::PeerBattle& to = *peers[route & 1];
      CoopTest::PeerBattle& other = *peers[(route & 1) ^ 1];
      const int from = (route >> 1) & 3;
      const Vyr::VariantId sender = from == 1 ? to.id : from == 2 ? stranger : other.id;
      to.Pool().Deliver(std::vector<uint8_t>(data + at, data + at + length), sender);
      at += length;
      Frame();
    }
    for (int i = 0; i < 3; ++i) Frame();
    End();
  }
};

Battle* g_battle = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  ::setenv("VYR_TEST_TMP", VyrFuzz::ScratchFolder().c_str(), 1);
  g_battle = new Battle();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_battle->Play(data, size);
  return 0;
}
