// XML documents read from disk through the one bounded reader.
#include "engine/storage/xml_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/file.h"
#include "tests/engine/storage/storage_fixture.h"

namespace {

namespace fs = std::filesystem;
using XmlFileTest = StorageTest::StorageTest;

TEST_F(XmlFileTest, LineEndsAreReadAsTheParserItselfReadsThem) {
  WriteBytes("lines.xml", "<?xml version=\"1.0\"?>\r\n<root a=\"x\r\ny\">one\r\ntwo\rthree</root>\r\n");
  TiXmlDocument document;
  ASSERT_TRUE(Vyr::LoadXmlFile(document, Path("lines.xml"), TIXML_ENCODING_UNKNOWN)) << document.ErrorDesc();
  const TiXmlElement* root = document.RootElement();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->Attribute("a"), "x\ny");
  EXPECT_STREQ(root->GetText(), "one two three");

  // A second load replaces what the document held.
  WriteBytes("other.xml", "<other/>");
  ASSERT_TRUE(Vyr::LoadXmlFile(document, Path("other.xml"), TIXML_ENCODING_UNKNOWN));
  EXPECT_STREQ(document.RootElement()->Value(), "other");
  EXPECT_EQ(document.RootElement()->NextSiblingElement(), nullptr);
}

TEST_F(XmlFileTest, AFileEndingInsideACharacterParsesNoFurtherThanItsEnd) {
  // The parser steps a whole UTF-8 sequence at once; each of these ends one or two bytes into a
  // sequence that claims more, in a name, an attribute, a text and a comment.
  const std::string cases[] = {
      "<r\xF0",
      "<r a=\"x\xF0",
      "<r>x\xE1\xE1",
      "<r><a>t</a>\xE1\xE1\x17\x17\xE1\xE1",
      "<r><!--\xF4\x80",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r b='\xF3",
  };
  for (TiXmlEncoding encoding : {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8}) {
    for (const std::string& text : cases) {
      SCOPED_TRACE(text);
      WriteBytes("cut.xml", text);
      TiXmlDocument document;
      EXPECT_FALSE(Vyr::LoadXmlFile(document, Path("cut.xml"), encoding));
      EXPECT_TRUE(document.Error());
    }
  }
}

TEST_F(XmlFileTest, FilesThatCannotBeReadAreErrorsAndLargeOnesAreNotRead) {
  TiXmlDocument document;
  EXPECT_FALSE(Vyr::LoadXmlFile(document, Path("missing.xml"), TIXML_ENCODING_UNKNOWN));
  EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);

  fs::create_directories(dir / "folder.xml");
  EXPECT_FALSE(Vyr::LoadXmlFile(document, Path("folder.xml"), TIXML_ENCODING_UNKNOWN));
  EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);

  WriteBytes("empty.xml", "");
  EXPECT_FALSE(Vyr::LoadXmlFile(document, Path("empty.xml"), TIXML_ENCODING_UNKNOWN));
  EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY);

  // Large to the reader, nothing on the disk: a sparse file.
  WriteBytes("huge.xml", "<");
  fs::resize_file(dir / "huge.xml", static_cast<uintmax_t>(Vyr::kMaxTextFileBytes) + 1);
  EXPECT_FALSE(Vyr::LoadXmlFile(document, Path("huge.xml"), TIXML_ENCODING_UNKNOWN));
  EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
  EXPECT_TRUE(log->Contains("holds " + std::to_string(Vyr::kMaxTextFileBytes + 1) + " bytes, more than the " +
                            std::to_string(Vyr::kMaxTextFileBytes) + " read whole; not read"));
}

}  // namespace
