/*
 * Builds a small document node by node, prints it with PrintXml, compares the text byte for byte,
 * then parses that text and expects a second print to match it. LinkEndChild takes over each node
 * made with new, so nothing is deleted here.
 */
#include "engine/storage/xml_text.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

namespace {

TEST(XmlTextTest, PrintsTheDocumentAsItSavesAndReadsBackTheSame) {
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
  auto* root = static_cast<TiXmlElement*>(document.LinkEndChild(new TiXmlElement("meta")));
  auto* entry = static_cast<TiXmlElement*>(root->LinkEndChild(new TiXmlElement("a")));
  // A value holding a double quote is printed between single quotes, and the quote inside is still
  // escaped.
  entry->SetAttribute("name", "x<\"y\">");
  entry->LinkEndChild(new TiXmlText("caf\xC3\xA9 & co"));
  root->LinkEndChild(new TiXmlElement("empty"));
  const std::string text = Vyr::PrintXml(document);
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
            "<meta>\n"
            "    <a name='x&lt;&quot;y&quot;&gt;'>caf\xC3\xA9 &amp; co</a>\n"
            "    <empty />\n"
            "</meta>\n");
  TiXmlDocument back;
  back.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  ASSERT_FALSE(back.Error()) << back.ErrorDesc();
  EXPECT_EQ(Vyr::PrintXml(back), text);
  // A document without children gives an empty text, with no declaration added.
  EXPECT_EQ(Vyr::PrintXml(TiXmlDocument()), "");
}

}  // namespace
