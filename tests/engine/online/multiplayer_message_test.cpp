/*
 * Checks that a received message exposes its bytes, receive time and sender, and that an outgoing
 * one built from a type holds just that byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/online/multiplayer.h"

namespace {

using Vyr::MultiplayerMessage;
using Vyr::VariantId;

TEST(MultiplayerMessageTest, AReceivedMessageIsReadFromItsTypeByteAndCopiesShareThePayload) {
  const uint8_t bytes[] = {0x05, 0x01, 0x02};
  MultiplayerMessage message(bytes, sizeof(bytes), 1234, VariantId(uint64_t{77}));
  EXPECT_EQ(message.GetBytes(), (std::vector<uint8_t>{5, 1, 2}));
  // GetBytes must leave the position at 0, or the read below would miss the type byte.
  EXPECT_EQ(message.GetStream()->Seek(0, Vyr::File::SEEK_FROM_CURRENT), 0);
  uint8_t type = 0;
  ASSERT_EQ(message.GetStream()->Read(&type, 1), 1);
  EXPECT_EQ(type, 5);
  EXPECT_EQ(message.GetReceiveTime(), 1234);
  EXPECT_EQ(message.GetSenderPing(), 0);
  EXPECT_EQ(message.GetSender(), VariantId(uint64_t{77}));

  const MultiplayerMessage copy = message;
  // Compares the streams themselves, not their contents: copying a message does not duplicate the
  // payload.
  EXPECT_EQ(copy.GetStream(), message.GetStream());
  EXPECT_EQ(copy.GetSender(), message.GetSender());

  // An outgoing message starts with its type; the pool's fields stay 0.
  MultiplayerMessage outgoing(9, VariantId(uint64_t{3}));
  EXPECT_EQ(outgoing.GetBytes(), std::vector<uint8_t>{9});
  EXPECT_EQ(outgoing.GetReceiveTime(), 0);
}

}  // namespace
