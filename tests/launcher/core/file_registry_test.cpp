/*
 * Runs a FileRegistry against a real XML file in a scratch folder and checks both the values it
 * returns and the exact bytes it leaves on disk. A changed value is saved inside the SetValue call
 * itself, so the file can be read straight after it. Where a test builds a second registry on the
 * same path, that one knows only what reached the file, which is how a restart is imitated. The
 * log inherited from the fixture shows whether loading fell back to an empty registry.
 */
#include "launcher/core/file_registry.h"

#include <tinyxml.h>

#include "tests/launcher/core/launcher_fixture.h"

namespace LauncherTest {
namespace {

class FileRegistryTest : public LauncherTest {
 protected:
  // The same file name is written out in the calls to Exists, ReadBytes and WriteBytes, which take
  // paths relative to the scratch folder; a change here must be made there too.
  std::string RegistryPath() const { return Path("registry_dsk.xml"); }
};

TEST_F(FileRegistryTest, WritesTheExactDocumentForASmallSetOfKeys) {
  FileRegistry registry(RegistryPath());
  EXPECT_FALSE(Exists("registry_dsk.xml")) << "nothing is written before the first change";
  // The arguments are key, value and section. The expected document below shows sections and keys
  // in the order they were first set, not sorted.
  EXPECT_TRUE(registry.SetValue("ScreenResolution", "1920x1080", "global"));
  EXPECT_TRUE(registry.SetValue("VSync", "1", "global"));
  EXPECT_TRUE(registry.SetValue("dsk", "en", "locale"));
  // The value mixes angle brackets, an ampersand and double quotes to exercise the escaping.
  EXPECT_TRUE(registry.SetValue("viewer_name", "A<b>&\"c\"", "network"));
  EXPECT_EQ(ReadBytes("registry_dsk.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
            "<Orvenhall>\n"
            "    <global>\n"
            "        <ScreenResolution val=\"1920x1080\" />\n"
            "        <VSync val=\"1\" />\n"
            "    </global>\n"
            "    <locale>\n"
            "        <dsk val=\"en\" />\n"
            "    </locale>\n"
            "    <network>\n"
            // The XML printer quotes a value holding a double quote with single quotes.
            "        <viewer_name val='A&lt;b&gt;&amp;&quot;c&quot;' />\n"
            "    </network>\n"
            "</Orvenhall>\n");
  EXPECT_FALSE(Exists("registry_dsk.xml.tmp"));
}

TEST_F(FileRegistryTest, ValuesSurviveARestart) {
  {
    // The inner scope destroys this registry before the next one loads, so nothing can be carried
    // over in memory.
    FileRegistry registry(RegistryPath());
    std::vector<std::string> keys = {"SfxVolume", "MusicVolume", "MainLanguage"};
    // Keys and values pair up by position, so MusicVolume gets 55. The result is 0 when the whole
    // batch is stored.
    EXPECT_EQ(registry.SetValues(keys, {"80", "55", "pl"}, "global"), 0);
    EXPECT_TRUE(registry.SetValue("viewer_influence", "2", "network"));
    // Backslashes nest: this makes an element key inside er inside deep, below network.
    EXPECT_TRUE(registry.SetValue("deep\\er\\key", "x", "network"));
  }
  // The first registry logged its own creation message, which would otherwise satisfy the search
  // below.
  log->Clear();
  FileRegistry registry(RegistryPath());
  EXPECT_FALSE(log->Contains("Loading registry: creating"));
  EXPECT_EQ(registry.GetValues({"SfxVolume", "MusicVolume", "MainLanguage", "VSync"}, "global", "-"),
            (std::vector<std::string>{"80", "55", "pl", "-"}));
  // ListKeys names the direct children whether or not they hold a value, so deep is listed but er
  // is not. ListValues leaves deep out because it has no value of its own. The path may be given
  // in either argument.
  EXPECT_EQ(registry.ListKeys("network", ""), (std::vector<std::string>{"viewer_influence", "deep"}));
  EXPECT_EQ(registry.ListValues("", "network"),
            (std::vector<std::pair<std::string, std::string>>{{"viewer_influence", "2"}}));
  EXPECT_EQ(registry.GetValue("deep", "network", "none"), "none") << "an inner element carries no value";
  EXPECT_EQ(registry.GetValue("deep\\er\\key", "network", "none"), "x");
}

TEST_F(FileRegistryTest, MissingOrUnusableFilesFallBackToDefaultsWithAWarning) {
  struct Case {
    const char* name;
    const char* content;  // null: no file
  };
  // The truncated and foreign rows carry VSync 0 on purpose: a lookup that still returns the
  // default 1 proves that nothing was kept from a rejected document.
  const Case cases[] = {
      {"missing", nullptr},
      {"not xml", "this is not a registry"},
      {"truncated", "<?xml version=\"1.0\" ?>\n<Orvenhall>\n    <global>\n        <VSync val=\"0\" />"},
      {"foreign root", "<?xml version=\"1.0\" ?>\n<Other>\n    <global>\n        <VSync val=\"0\" />\n    </global>\n</Other>\n"},
      {"declaration only", "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The preceding round ended with a save, so its file must go or a row with null content would
    // find one.
    std::filesystem::remove(RegistryPath());
    if (c.content) WriteBytes("registry_dsk.xml", c.content);
    log->Clear();
    FileRegistry registry(RegistryPath());
    EXPECT_EQ(log->Count("Loading registry: creating"), 1u);
    // An empty log is let through here because the count above has already reported it, and
    // indexing the first line would then be out of bounds.
    EXPECT_TRUE(log->lines.empty() || log->lines[0].find(" W. ") != std::string::npos);
    EXPECT_EQ(registry.GetValue("VSync", "global", "1"), "1");
    EXPECT_TRUE(registry.ListKeys("global", "").empty());
    if (c.content) {
      EXPECT_EQ(ReadBytes("registry_dsk.xml"), c.content) << "the old file stays until the first change";
    } else {
      EXPECT_FALSE(Exists("registry_dsk.xml"));
    }
    // The first change replaces it with a document holding only that value.
    EXPECT_TRUE(registry.SetValue("Fullscreen", "1", "global"));
    EXPECT_EQ(ReadBytes("registry_dsk.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Orvenhall>\n    <global>\n"
              "        <Fullscreen val=\"1\" />\n    </global>\n</Orvenhall>\n");
  }
}

TEST_F(FileRegistryTest, AFolderWhereTheFileShouldBeReadsAsMissing) {
  std::filesystem::remove(RegistryPath());
  // Occupies the registry's name with a folder, so the path exists but cannot be read as a file.
  std::filesystem::create_directory(RegistryPath());
  log->Clear();
  FileRegistry registry(RegistryPath());
  EXPECT_EQ(log->Count("Loading registry: creating"), 1u);
  EXPECT_EQ(registry.GetValue("VSync", "global", "1"), "1");
  // This call throws on a folder that is not empty, so it also shows that loading put nothing
  // inside.
  std::filesystem::remove(RegistryPath());
}

TEST_F(FileRegistryTest, AnUnchangedValueIsNotWritten) {
  FileRegistry registry(RegistryPath());
  ASSERT_TRUE(registry.SetValue("VSync", "1", "global"));
  // With the file deleted behind the registry's back, a write would show itself by bringing it
  // back. The new value is compared with the one in memory, not with the file.
  std::filesystem::remove(RegistryPath());
  EXPECT_TRUE(registry.SetValue("VSync", "1", "global"));
  EXPECT_FALSE(Exists("registry_dsk.xml")) << "the same value costs no write";
  EXPECT_TRUE(registry.SetValue("VSync", "0", "global"));
  EXPECT_TRUE(Exists("registry_dsk.xml"));
}

TEST_F(FileRegistryTest, KeyPathsIgnoreOuterBackslashesAndUseTheFirstOfTwins) {
  // Outer backslashes are stripped from both parts, however many there are, and one is put between
  // them only if both are non-empty. Two parts made of nothing but backslashes therefore join to
  // an empty path.
  EXPECT_EQ(FileRegistry::JoinKeyPath("\\\\global\\", "\\VSync\\\\"), "global\\VSync");
  EXPECT_EQ(FileRegistry::JoinKeyPath("", "\\locale"), "locale");
  EXPECT_EQ(FileRegistry::JoinKeyPath("global", ""), "global");
  EXPECT_EQ(FileRegistry::JoinKeyPath("\\", "\\"), "");

  // Two VSync siblings, an extra attribute and inner text: reading and writing must pick the first
  // twin, and a rewrite must carry the rest through unchanged.
  WriteBytes("registry_dsk.xml",
             "<Orvenhall>\n<global><VSync val=\"a\" other=\"kept\">text</VSync><VSync val=\"b\" /></global>\n</Orvenhall>");
  FileRegistry registry(RegistryPath());
  EXPECT_EQ(registry.GetValue("VSync\\", "\\global\\", ""), "a");
  EXPECT_TRUE(registry.SetValue("VSync", "c", "global"));
  std::string text = ReadBytes("registry_dsk.xml");
  EXPECT_NE(text.find("<VSync val=\"c\" other=\"kept\">text</VSync>"), std::string::npos) << text;
  EXPECT_NE(text.find("<VSync val=\"b\" />"), std::string::npos) << text;
  // An empty path names no element, so reading gives the default and writing is refused.
  EXPECT_EQ(registry.GetValue("", "", "d"), "d");
  EXPECT_FALSE(registry.SetValue("", "x", ""));
}

TEST_F(FileRegistryTest, AByteOrderMarkIsKeptOnEveryRewrite) {
  WriteBytes("registry_dsk.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Orvenhall />\n");
  FileRegistry registry(RegistryPath());
  ASSERT_TRUE(registry.SetValue("VSync", "1", "global"));
  // The second change forces another rewrite, since a mark could survive the first save and be
  // lost in the next.
  ASSERT_TRUE(registry.SetValue("VSync", "0", "global"));
  // Three bytes of mark and then the opening bracket: a doubled mark would put another 0xEF in
  // fourth place.
  EXPECT_EQ(ReadBytes("registry_dsk.xml").substr(0, 4), "\xEF\xBB\xBF<");
}

TEST_F(FileRegistryTest, RemovingDropsTheWholeSubtree) {
  FileRegistry registry(RegistryPath());
  ASSERT_TRUE(registry.SetValue("a\\b", "1", "network"));
  ASSERT_TRUE(registry.SetValue("c", "2", "network"));
  // The key a has no value itself but contains b, and both go together. The result is 1 because
  // missing matches nothing.
  EXPECT_EQ(registry.RemoveValues({"a", "missing"}, "network"), 1);
  EXPECT_EQ(registry.ListKeys("network", ""), std::vector<std::string>{"c"});
  FileRegistry reread(RegistryPath());
  EXPECT_EQ(reread.ListKeys("network", ""), std::vector<std::string>{"c"});
}

TEST_F(FileRegistryTest, KeysTheFileCouldNotHoldAreRefused) {
  FileRegistry registry(RegistryPath());
  ASSERT_TRUE(registry.SetValue("good", "1", "network"));
  std::string before = ReadBytes("registry_dsk.xml");
  // None of these can be an XML element name: a blank, a leading digit, an empty part between two
  // backslashes, brackets, a quote. Storing one would leave a file that cannot be loaded again.
  for (const char* key : {"two words", "1st", "a\\\\b", "<x>", "q\"uote"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(registry.SetValue(key, "1", "network"));
  }
  EXPECT_EQ(ReadBytes("registry_dsk.xml"), before);
  FileRegistry reread(RegistryPath());
  EXPECT_EQ(reread.GetValue("good", "network", ""), "1");
}

TEST_F(FileRegistryTest, AWriteThatFailsPartWayLeavesThePreviousFileWhole) {
  FileRegistry registry(RegistryPath());
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(registry.SetValue("key" + std::to_string(i), "value", "network"));
  std::string before = ReadBytes("registry_dsk.xml");
  // The file must be well above the 100 bytes allowed below, or the save might fit and the failure
  // would not occur.
  ASSERT_GT(before.size(), 200u);
  log->Clear();
  {
    // The limit ends with this scope, so the later save can succeed.
    FileSizeLimit limit(100);
    EXPECT_FALSE(registry.SetValue("key0", "changed", "network"));
  }
  EXPECT_TRUE(log->Contains("FileRegistry::Save() failed"));
  EXPECT_EQ(ReadBytes("registry_dsk.xml"), before);
  // The value stays in memory and reaches the file with the next successful save.
  EXPECT_EQ(registry.GetValue("key0", "network", ""), "changed");
  // A save writes the whole registry, so changing key1 also brings the pending key0 to disk.
  EXPECT_TRUE(registry.SetValue("key1", "changed", "network"));
  FileRegistry reread(RegistryPath());
  EXPECT_EQ(reread.GetValue("key0", "network", ""), "changed");
}

TEST_F(FileRegistryTest, AFolderInThePathIsCreated) {
  // Neither folder exists yet. Backslashes in the given path act as folder separators, as the
  // check with forward slashes shows.
  FileRegistry registry(Path("sub\\dir\\registry_dsk.xml"));
  EXPECT_TRUE(registry.SetValue("VSync", "1", "global"));
  EXPECT_TRUE(Exists("sub/dir/registry_dsk.xml"));
}

}  // namespace
}  // namespace LauncherTest
