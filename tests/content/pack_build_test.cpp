/*
 * Runs BuildPacks over a small source tree in a temporary folder and checks the packs, the
 * catalogue and the returned result. The fixture's constructor lays down the sources and a shell
 * script that converts sounds, Build runs the builder, and Unpack mounts a finished pack to read
 * it back through Content. Most tests build once for a baseline, change the sources and build
 * again into the same folder, because what gets rewritten depends on the output already there.
 */
#include "content/pack_build.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "content/system.h"
#include "engine/assets/content.h"
#include "platform/core/digest.h"

namespace tolv::content {
namespace {

namespace fs = std::filesystem;
using engine::Content;
using platform::Sha256;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class PackBuildTest : public testing::Test {
 protected:
  PackBuildTest() {
    // The script copies a sound in capitals, so "tone" becomes "TONE" in the pack. On input
    // without "tone" grep fails and so does the script, which is how a test makes a sound
    // unconvertible.
    WriteFile(root_ / "tool", "#!/bin/sh\ngrep -q tone \"$1\" && tr a-z A-Z <\"$1\" >\"$2\"\n");
    fs::permissions(root_ / "tool", fs::perms::owner_all);
    Write("settings.yaml", "a: 1");
    Write("kit/README.md", "not packed");
    Write("kit/sounds/tap.sfx", "tone");
    for (const char* level : {"961", "1091"}) {
      Write(fmt::format("levels/{}/level.yaml", level), "rooms: []");
      Write(fmt::format("levels/{}/text.csv", level), "key,English");
    }
    Write("levels/961/text.de.csv", "KEY,FROM,GERMAN");
  }
  ~PackBuildTest() override { fs::remove_all(root_); }

  void Write(const std::string& name, std::string_view text) { WriteFile(root_ / "source" / name, text); }
  BuildResult Build(const char* output = "out") {
    return BuildPacks({root_ / "source", root_ / output, root_ / "tool"});
  }

  // "name=content" of each file in a pack.
  std::vector<std::string> Unpack(const char* pack) {
    // Find("") lists whatever is mounted, so the pack has to be unmounted again before the next
    // one is unpacked.
    EXPECT_TRUE(Content::Mount(root_ / "out" / pack));
    std::vector<std::string> files;
    for (const std::string& name : Content::Find("")) files.push_back(name + '=' + *Content::Read(name));
    Content::Unmount(root_ / "out" / pack);
    return files;
  }

  // The process id keeps test programs that run side by side apart. Tests within one process share
  // the name, so the destructor must clear the folder for the next one.
  const fs::path root_ = fs::temp_directory_path() / fmt::format("tolv-packs-{}", getpid());
};

TEST_F(PackBuildTest, SortsFilesIntoPacksAndListsThem) {
  ASSERT_THAT(Build().errors, IsEmpty());
  // The index is in numeric order, since as text 1091 would come before 961. It names level 961
  // too, although that level's files lie in packs of their own.
  EXPECT_THAT(Unpack("share/tolv/builtin.zip"),
              ElementsAre("kit/sounds/tap.ogg=TONE", "levels/1091/level.yaml=rooms: []",
                          "levels/1091/text.csv=key,English", "levels/index.txt=961\n1091\n", "settings.yaml=a: 1"));
  EXPECT_THAT(Unpack("packs/tolv1level961_scenes.zip"), ElementsAre("levels/961/level.yaml=rooms: []"));
  EXPECT_THAT(Unpack("packs/localization_contentpack_level_961.zip"),
              UnorderedElementsAre("levels/961/text.csv=key,English", "levels/961/text.de.csv=KEY,FROM,GERMAN"));

  const std::string pack = ReadFile(root_ / "out/packs/tolv1level961_scenes.zip");
  EXPECT_THAT(
      ReadFile(root_ / "out/packs/catalogue.json"),
      HasSubstr(fmt::format(R"("level_961": {{"file": "tolv1level961_scenes.zip", "size": {}, "sha256": "{}"}})",
                            pack.size(), Sha256(pack))));
}

TEST_F(PackBuildTest, RepacksOnlyWhatChangedAndForgetsWhatIsGone) {
  Build();
  EXPECT_THAT(Build().written, IsEmpty());
  Write("levels/961/level.yaml", "rooms: {}");
  EXPECT_THAT(Build().written, ElementsAre("level_961"));
  EXPECT_THAT(Unpack("packs/tolv1level961_scenes.zip"), ElementsAre("levels/961/level.yaml=rooms: {}"));

  // Losing a level also changes levels/index.txt, which is why the builtin pack is written again
  // here.
  fs::remove_all(root_ / "source/levels/961");
  EXPECT_THAT(Build().written, ElementsAre("builtin"));
  EXPECT_FALSE(fs::exists(root_ / "out/packs/tolv1level961_scenes.zip"));
}

// The two date bytes are 0x2821 with the low byte first: 20 years in the top seven bits, then
// month 1, then day 1.
TEST_F(PackBuildTest, PacksBearNoTimeOfTheirMaking) {
  Build();
  // The date of the first local header, in the zip format's own count from 1980: 1 January 2000.
  EXPECT_EQ(ReadFile(root_ / "out/share/tolv/builtin.zip").substr(12, 2), "\x21\x28");
  // An empty output folder forces a full build, so equal bytes show that nothing varies from run
  // to run.
  Build("again");
  EXPECT_EQ(ReadFile(root_ / "out/share/tolv/builtin.zip"), ReadFile(root_ / "again/share/tolv/builtin.zip"));
}

TEST_F(PackBuildTest, BadSourcesAreNamedEveryTimeAndLeaveThePacksAlone) {
  Build();
  const std::string before = ReadFile(root_ / "out/share/tolv/builtin.zip");
  Write("kit/props/box.svg", "<svg viewBox='0 0 9 9'>\n<g id='lid' data-pivot='1'/></svg>");
  Write("kit/sounds/tap.sfx", "noise");
  // The second attempt proves that a failed source is not taken for unchanged and passed over in
  // silence.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THAT(Build().errors, ElementsAre(HasSubstr("box.svg:2: data-pivot"), HasSubstr("tap.sfx")));
  }
  EXPECT_EQ(ReadFile(root_ / "out/share/tolv/builtin.zip"), before);
}

}  // namespace
}  // namespace tolv::content
