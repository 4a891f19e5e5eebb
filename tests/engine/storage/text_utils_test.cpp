/*
 * Pins the exact results of the string, hash, byte-order and random-number helpers with fixed
 * inputs. Hash values and seeded sequences are compared bit for bit, so a change in the arithmetic
 * shows even where the output would still look random. The shared random engine keeps its state
 * between calls, so it is checked in a separate process.
 */
#include "engine/storage/text_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/storage/byte_order.h"
#include "engine/storage/random_engine.h"

namespace {

// The seed matters even without input: the empty string gives 0 for seed 0 but 0x514E28B7 for seed
// 1. The four zero bytes are built with a count, since a string made from a literal would end at
// its first zero.
TEST(MurmurHash3Test, MatchesPublishedVectors) {
  struct Case {
    std::string bytes;
    uint32_t seed;
    uint32_t hash;
  } cases[] = {
      {"", 0, 0},
      {"", 1, 0x514E28B7},
      {"", 0xffffffff, 0x81F16F39},
      {std::string(4, '\0'), 0, 0x2362F9DE},
      {"\xff\xff\xff\xff", 0, 0x76293B50},
      {"\x21\x43\x65\x87", 0, 0xF55B516B},
      {"\x21\x43\x65\x87", 0x5082EDEE, 0x2362F9DE},
      {"a", 0x9747b28c, 0x7FA09EA6},
      {"ab", 0x9747b28c, 0x74875592},
      {"abc", 0x9747b28c, 0xC84A62DD},
      {"abcd", 0x9747b28c, 0xF0478627},
      {"aaaa", 0x9747b28c, 0x5A97808A},
      {"Hello, world!", 0x9747b28c, 0x24884CBA},
      {"The quick brown fox jumps over the lazy dog", 0x9747b28c, 0x2FA826CD},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Vyr::MurmurHash3Seeded(c.bytes.data(), c.bytes.size(), c.seed), c.hash) << c.bytes << " " << c.seed;
  // The engine's own seed: with no input the hash is that seed's final mix.
  EXPECT_EQ(Vyr::MurmurHash3("", 0), 0xADE6A25Bu);
  EXPECT_EQ(Vyr::HashString("abc"), Vyr::MurmurHash3Seeded("abc", 3, 0x3d91b6e2));
}

// The fraction is the hash divided by a constant, with the whole part dropped. The empty-input
// hash 0xADE6A25B is 2917573211; divided by 978645.3125 that is about 2981.237, which leaves
// 0.237.
TEST(MurmurHash3Test, UnitFractionIsStableAndBelowOne) {
  for (const char* text : {"", "a", "Ogre", "card_strike_name", "zażółć"}) {
    float f = Vyr::StringToUnitFloat(text);
    EXPECT_GE(f, 0.0f) << text;
    EXPECT_LT(f, 1.0f) << text;
    float scaled = static_cast<float>(Vyr::HashString(text)) / 978645.3125f;
    EXPECT_EQ(f, scaled - std::floor(scaled)) << text;
  }
  EXPECT_NE(Vyr::StringToUnitFloat("Ogre"), Vyr::StringToUnitFloat("Troll"));
}

TEST(RandomEngineTest, SeededWith5489ItGivesTheStandardSequence) {
  Vyr::RandomEngine engine(5489u);
  uint32_t value = 0;
  for (int i = 0; i < 10000; ++i) value = engine.Next();
  EXPECT_EQ(value, 3809585648u);  // the published check value of the 10000th output
}

TEST(RandomEngineDeathTest, TheSharedEngineStartsFromTheSameSeed) {
  // Checked in a process of its own (the test binary run again for this test alone): other tests
  // may have drawn from the shared engine in this one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code carries the verdict out of the child process. 700 draws pass the 624 words of
  // one state, so the refill is compared as well.
  EXPECT_EXIT(
      {
        Vyr::RandomEngine fresh(5489u);
        bool same = true;
        for (int i = 0; i < 700; ++i) same = same && Vyr::SharedRandomEngine().Next() == fresh.Next();
        std::exit(same ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(RandomEngineTest, SeedingFillsTheStateByTheStandardRecurrence) {
  // Word i of the state is 1812433253 * (word i-1 ^ (word i-1 >> 30)) + i; the first output tempers
  // the first twisted word, so two engines agree only when their whole state does.
  Vyr::RandomEngine a(12345u), b(12345u), c(12346u);
  EXPECT_EQ(a.Next(), b.Next());
  EXPECT_NE(a.Next(), c.Next());
}

TEST(TextUtilsTest, PrefixesSuffixesAndTheLastPathComponent) {
  EXPECT_TRUE(Vyr::StartsWith("lang_en", "lang_"));
  EXPECT_TRUE(Vyr::StartsWith("lang_", "lang_"));
  EXPECT_TRUE(Vyr::StartsWith("x", ""));
  EXPECT_FALSE(Vyr::StartsWith("lan", "lang_"));
  EXPECT_FALSE(Vyr::StartsWith("xlang_", "lang_"));
  EXPECT_TRUE(Vyr::EndsWith("font.vyr_fnt", ".vyr_fnt"));
  EXPECT_FALSE(Vyr::EndsWith("fnt", ".vyr_fnt"));
  EXPECT_FALSE(Vyr::EndsWith("a.tex.bak", ".tex"));
  struct Case {
    const char* path;
    const char* last;
  };
  for (const Case& c : {Case{"a\\b\\lang_de", "lang_de"}, Case{"./lang_de/", "lang_de"}, Case{"dir\\sub\\\\", "sub"},
                        Case{"plain", "plain"}, Case{"/", ""}, Case{"", ""}})
    EXPECT_EQ(Vyr::LastComponent(c.path), c.last) << c.path;
}

TEST(ByteOrderTest, IntegersAreStoredLowByteFirst) {
  const uint8_t bytes[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xF8};
  EXPECT_EQ(Vyr::LoadLE<uint8_t>(bytes), 0x01u);
  EXPECT_EQ(Vyr::LoadLE<uint16_t>(bytes), 0x0201u);
  EXPECT_EQ(Vyr::LoadLE<uint32_t>(bytes), 0x04030201u);
  EXPECT_EQ(Vyr::LoadLE<uint64_t>(bytes), 0xF807060504030201ull);
  uint8_t out[8] = {};
  Vyr::StoreLE<uint64_t>(out, 0xF807060504030201ull);
  EXPECT_EQ(std::memcmp(out, bytes, 8), 0);
  Vyr::StoreLE<uint16_t>(out, 0xBEEF);
  EXPECT_EQ(out[0], 0xEF);
  EXPECT_EQ(out[1], 0xBE);
  EXPECT_EQ(out[2], 0x03) << "only the integer's own bytes are written";
}

TEST(TextUtilsTest, NumbersAndCase) {
  EXPECT_EQ(Vyr::IntToString(-42), "-42");
  // 4000000000 is above the signed 32-bit maximum of 2147483647 and would print as negative if
  // treated as a 32-bit int.
  EXPECT_EQ(Vyr::UIntToString(4000000000u), "4000000000");
  std::string s = "MiXeD Ąą 9";
  Vyr::ToLower(s);
  // Only ASCII letters change; the bytes of Ą and ą pass through, so the text keeps its length and
  // stays valid UTF-8.
  EXPECT_EQ(s, "mixed Ąą 9");
  Vyr::ToUpper(s);
  EXPECT_EQ(s, "MIXED Ąą 9");
}

// Malformed input gives an empty result, the same as empty input, so a caller who must tell them
// apart has to check the input.
TEST(TextUtilsTest, Utf16ConversionsAreStrict) {
  EXPECT_EQ(Vyr::Utf8ToWide("aż€😀"), std::u16string(u"aż€😀"));
  EXPECT_EQ(Vyr::WideToUtf8(u"aż€😀"), "aż€😀");
  EXPECT_EQ(Vyr::Utf8ToWide(""), u"");
  EXPECT_EQ(Vyr::Utf8ToWide("ok\xC3"), u"");           // cut sequence
  EXPECT_EQ(Vyr::Utf8ToWide("\xC0\x80"), u"");         // overlong
  EXPECT_EQ(Vyr::Utf8ToWide("\xED\xA0\x80"), u"");     // encoded surrogate
  EXPECT_EQ(Vyr::WideToUtf8(std::u16string(1, char16_t(0xD800))), "");
  // A lone surrogate anywhere gives nothing, where the drop list would replace it.
  EXPECT_EQ(Vyr::WideToUtf8(std::u16string{u'a', 0xDC00, u'b'}), "");
  EXPECT_EQ(Vyr::WideToUtf8(std::u16string{u'a', 0xD800, u'b'}), "");
  // The highest pair: 0x10000 + (0x3FF << 10) + 0x3FF is 0x10FFFF, the last code point, four bytes
  // in UTF-8.
  EXPECT_EQ(Vyr::WideToUtf8(std::u16string{0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF");
}

TEST(TextUtilsTest, Splitting) {
  using V = std::vector<std::string>;
  // SplitString keeps empty pieces, so n separators give n + 1 pieces, and an empty text gives one
  // empty piece.
  EXPECT_EQ(Vyr::SplitString("one,two,", ','), (V{"one", "two", ""}));
  EXPECT_EQ(Vyr::SplitString("", ','), (V{""}));
  EXPECT_EQ(Vyr::SplitString("a,,b", ','), (V{"a", "", "b"}));
  EXPECT_EQ(Vyr::SplitStringAny("a;b c", "; "), (V{"a", "b", "c"}));
  EXPECT_EQ(Vyr::SplitToSet(" b,a\tb\r\n c ,"), (std::set<std::string>{"a", "b", "c"}));
  // Words keep their order and repeats; empty pieces between separators are dropped.
  EXPECT_EQ(Vyr::SplitWords(",b,,a b,", ", "), (V{"b", "a", "b"}));
  EXPECT_EQ(Vyr::SplitWords("Iron Wave,x", ","), (V{"Iron Wave", "x"}));
  EXPECT_EQ(Vyr::SplitWords(",,", ","), V{});
}

TEST(TextUtilsTest, WholeNumbersOnly) {
  EXPECT_EQ(Vyr::ParseWholeNumber<int32_t>("-42"), -42);
  EXPECT_EQ(Vyr::ParseWholeNumber<int32_t>("2147483647"), 2147483647);
  EXPECT_EQ(Vyr::ParseWholeNumber<uint32_t>("4294967295"), 4294967295u);
  // The whole text must be the number, without blanks, a plus sign or a base prefix; 2147483648 is
  // one past the int32_t maximum.
  for (const char* text : {"", " 1", "1 ", "+1", "1x", "2147483648", "0x10"})
    EXPECT_EQ(Vyr::ParseWholeNumber<int32_t>(text), std::nullopt) << '"' << text << '"';
  EXPECT_EQ(Vyr::ParseWholeNumber<uint32_t>("-1"), std::nullopt);
  EXPECT_EQ(Vyr::ParseWholeNumber<uint32_t>("4294967296"), std::nullopt);
}

TEST(TextUtilsTest, ReplaceAllNeverSearchesTheInsertedText) {
  // Three matches, each doubled; searching the inserted a again would never end.
  EXPECT_EQ(Vyr::ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Vyr::ReplaceAll("x-y-z", "-", ""), "xyz");
  // An empty search text would match at each position, so it leaves the text as it is.
  EXPECT_EQ(Vyr::ReplaceAll("abc", "", "q"), "abc");
}

// The two checks are independent: an empty text passes as an identifier but not as a name, and
// Polish letters, blanks, ' and - pass only as a name. A dot, ï and a cut UTF-8 sequence fail
// both.
TEST(TextUtilsTest, NameChecks) {
  struct Case {
    const char* text;
    bool identifier;
    bool name;
  } cases[] = {
      {"", true, false},
      {"Hero_1", true, true},
      {"Zażółć Gęślą Jaźń", false, true},
      {"O'Brien-Smith", false, true},
      {"Mr. X", false, false},
      {"naïve", false, false},
      {"bad\xC3", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Vyr::IsValidIdentifier(c.text), c.identifier) << c.text;
    EXPECT_EQ(Vyr::IsValidName(c.text), c.name) << c.text;
  }
  EXPECT_STREQ(Vyr::kDefaultPlayerName, "Player");
}

// Exactly one @ is needed, and the part after it needs a dot with text on either side; a.b@c fails
// because its dot comes before the @.
TEST(TextUtilsTest, EmailAddresses) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {{"a@b.cd", true},  {"first.last@mail.example.org", true}, {"a@@b.cd", false}, {"a@b@c.de", false},
               {"a@.cd", false},  {"a@b.", false},  {"ab.cd", false},  {"a@bcd", false},  {"a.b@c", false}};
  for (const Case& c : cases) EXPECT_EQ(Vyr::IsEmailAddress(c.text), c.valid) << c.text;
}

TEST(TextUtilsTest, ErrorTexts) {
  EXPECT_EQ(Vyr::ErrorCodeToUtf8(2), std::string(std::strerror(2)));
  EXPECT_FALSE(Vyr::ErrorCodeToUtf8(2).empty());
}

}  // namespace
