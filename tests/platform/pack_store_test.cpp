/*
 * Takes a pack through download, mounting, replacement and deletion. Publish puts a zip and a
 * matching catalogue where the fixture's host serves them, and scripted servers stand in where a
 * reply must be bad or come from elsewhere. The store checks what arrives against the catalogue's
 * size and hash, and Mount makes the pack's files readable through Content. Restart drops the
 * mounts and the catalogue in hand but keeps the stored packs.
 */
#include "platform/packs/pack_store.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/assets/content.h"
#include "engine/core/files.h"
#include "platform/core/digest.h"
#include "platform/platform_fixture.h"
#include "platform/scripted_server.h"
#include "platform/tiny_zip.h"
#include "platform/web/web_client.h"

namespace tolv::platform {
namespace {

namespace fs = std::filesystem;
using engine::Content;
using testing::ElementsAre;
using Script = ScriptedServer::Script;

constexpr PackSource kFirst = PackSource::kFirst, kSecond = PackSource::kSecond;
const std::string kPack = "level_961", kFile = "levels/961/level.yaml";

// Size and hash are taken from the given bytes, so a case goes wrong only where it serves other
// bytes or names another file. Doubled braces print as single ones.
std::string CatalogueOf(const std::string& zip, const std::string& file = "level_961.zip") {
  return fmt::format(R"({{"packs": {{"{}": {{"file": "{}", "size": {}, "sha256": "{}"}}}}}})", kPack, file, zip.size(),
                     Sha256(zip));
}

class PackTest : public PlatformTest {
 protected:
  std::string Publish(const std::string& text) {
    const std::string zip = Zip(kFile, text);
    engine::ReplaceFile(folder_ / "packs/level_961.zip", zip);
    engine::ReplaceFile(folder_ / "packs/catalogue.json", CatalogueOf(zip));
    return zip;
  }

  PackStore& Packs() { return platform_->GetPacks(); }

  std::vector<fs::path> StoredPackFiles() const {
    std::vector<fs::path> files;
    // Files directly in the data folder are the platform's own and are skipped. Everything deeper
    // counts, including remains of a broken download and the save file that a later test adds.
    for (const auto& entry : fs::recursive_directory_iterator(options_.data)) {
      if (entry.is_regular_file() && entry.path().parent_path() != options_.data) files.push_back(entry.path());
    }
    return files;
  }
};

TEST_F(PackTest, DownloadsMountsPlaysOfflineAndDeletes) {
  const std::string zip = Publish("one");
  EXPECT_EQ(Await(Packs().DownloadSize(kPack, kFirst)).value, std::ssize(zip));
  // One unknown pack fails the whole sum instead of counting as zero.
  EXPECT_EQ(Await(Packs().TotalDownloadSize({kPack, "level_962"}, kFirst)).failure, Failure::kNotFound);
  EXPECT_EQ(Packs().Mount(kPack).failure, Failure::kNotFound);

  // The second call comes while the first is under way and joins it: both are done once the first
  // has been awaited.
  const auto download = Packs().Download(kPack, kFirst), joined = Packs().Download(kPack, kFirst);
  while (download.Progress() == 0) Frame();
  EXPECT_FLOAT_EQ(download.Progress(), PackStore::kProgressStart);
  Frame();
  EXPECT_FLOAT_EQ(download.Progress(), PackStore::kProgressEnd);
  const std::string folder = Await(download).value;
  EXPECT_TRUE(joined.IsDone());
  EXPECT_THAT(Packs().Folders(), ElementsAre(folder));

  options_.offline = true;
  Restart();
  const auto size = Await(Packs().DownloadSize(kPack, kFirst));
  // Zero with success means the pack is already here, and that needs no network. Once it is
  // deleted the same question needs the catalogue and fails offline.
  EXPECT_TRUE(size.Ok() && size.value == 0);
  ASSERT_TRUE(Packs().Mount(kPack).Ok());
  EXPECT_EQ(Content::Read(kFile), "one");

  // Deleting a mounted pack also unmounts it, so its file is gone from Content at once.
  EXPECT_TRUE(Packs().Delete(folder));
  EXPECT_FALSE(Content::Exists(kFile));
  EXPECT_EQ(Await(Packs().DownloadSize(kPack, kFirst)).failure, Failure::kConnection);
}

TEST_F(PackTest, ABadFirstAddressLeavesNothingBehindAndTheSecondServes) {
  const std::string good = Publish("sound");
  const auto ok = ScriptedServer::Ok;
  // Keeps the whole header but only about half of the body, so the reply ends before the pack is
  // complete.
  const std::string half = ok(good).bytes.substr(0, ok(good).bytes.size() - good.size() / 2);
  // The mode 0120777 marks a symbolic link in Unix terms, and the entry's text is its target.
  const std::string escaping = Zip("levels/../../evil", "x"), link = Zip("levels/link", "/etc", 0120777);
  const std::string nameless = Zip("levels//x", "x");  // Listing it would never end.
  // The first size is 1,073,741,824 bytes for a nine-letter text. The second is the zip format's
  // sign that the real size stands in another field.
  const std::string bomb = Zip(kFile, "rooms: []", 0100644, size_t{1} << 30),
                    big = Zip(kFile, "x", 0100644, 0xffffffff);
  // Most rows get past the earlier checks so that a later one must catch them. "wrong" has as many
  // letters as "sound", so only the hash can differ, and the zips with bad entries come with a
  // catalogue that matches them, so the entries themselves must be refused. An empty script stands
  // for a server that sends nothing.
  const struct {
    const char* name;
    Script catalogue, pack;
    Failure failure;
  } cases[] = {
      {"down", {}, {}, Failure::kConnection},
      {"not HTTP", {"\x01\x02 hello"}, {}, Failure::kConnection},
      {"nonsense catalogue", ok("<html>Welcome to the hotel</html>"), {}, Failure::kBadReply},
      {"catalogue leads elsewhere", ok(CatalogueOf(good, "../x.zip")), ok(good), Failure::kNotFound},
      {"cut", ok(CatalogueOf(good)), {half}, Failure::kConnection},
      {"stalled", ok(CatalogueOf(good)), {half, true}, Failure::kTimeout},
      {"wrong hash", ok(CatalogueOf(good)), ok(Zip(kFile, "wrong")), Failure::kBadReply},
      {"too long", ok(CatalogueOf(good)), ok(good + good), Failure::kBadReply},
      {"not a zip", ok(CatalogueOf("text")), ok("text"), Failure::kBadReply},
      {"escaping entry", ok(CatalogueOf(escaping)), ok(escaping), Failure::kBadReply},
      {"nameless folder", ok(CatalogueOf(nameless)), ok(nameless), Failure::kBadReply},
      {"link entry", ok(CatalogueOf(link)), ok(link), Failure::kBadReply},
      {"unpacks to a gigabyte", ok(CatalogueOf(bomb)), ok(bomb), Failure::kBadReply},
      {"unpacks to a size held elsewhere", ok(CatalogueOf(big)), ok(big), Failure::kBadReply},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    ScriptedServer server(
        [&](const std::string& request) { return request.starts_with("GET /catalogue") ? bad.catalogue : bad.pack; });
    options_.firstPacks = server.Address();
    // Only the stalled case waits for the limit, so it gets one second. The others get thirty, so
    // that a slow machine does not turn their failure into a timeout.
    options_.stallSeconds = bad.pack.stall ? 1 : 30;
    Restart();

    EXPECT_EQ(Await(Packs().Download(kPack, kFirst)).failure, bad.failure);
    EXPECT_THAT(StoredPackFiles(), ElementsAre());
    EXPECT_THAT(Packs().Folders(), ElementsAre());
    EXPECT_TRUE(Await(Packs().Download(kPack, kSecond)).Ok());
    // The data folder lasts through the loop. A pack left here would be found by the next case,
    // which expects an empty store.
    Packs().DeleteAll();
  }
}

TEST_F(PackTest, ANewerPackReplacesTheMountedOneAndADamagedOneIsFetchedAgain) {
  Publish("old");
  Await(Packs().Download(kPack, kFirst));
  Publish("promised");
  Restart();
  ASSERT_TRUE(Packs().Mount(kPack).Ok());
  // The old pack is mounted, but the catalogue now names another, so there is something to
  // download.
  EXPECT_GT(Await(Packs().DownloadSize(kPack, kFirst)).value, 0);

  // The catalogue in hand is now stale: that attempt fails and keeps the old pack, and the next one knows better.
  Publish("new");
  EXPECT_FALSE(Await(Packs().Download(kPack, kFirst)).Ok());
  EXPECT_EQ(Content::Read(kFile), "old");
  EXPECT_TRUE(Await(Packs().Download(kPack, kFirst)).Ok());
  // The new text is read without another call to Mount: the replacement takes over the mount, and
  // the single stored file shows that the old pack is gone.
  EXPECT_EQ(Content::Read(kFile), "new");
  ASSERT_EQ(StoredPackFiles().size(), 1u);

  Restart();
  EXPECT_FALSE(Content::Exists(kFile));
  // This is a sound zip, and "rot" is as long as "new", so the size gives no sign of the damage
  // and the content has to be checked.
  engine::ReplaceFile(StoredPackFiles()[0], Zip(kFile, "rot"));
  EXPECT_TRUE(Await(Packs().Download(kPack, kFirst)).Ok());
  ASSERT_TRUE(Packs().Mount(kPack).Ok());
  EXPECT_EQ(Content::Read(kFile), "new");
}

TEST_F(PackTest, TheRegionalAddressServesOnceTheRegionIsKnown) {
  const std::string home = Publish("from the usual host");
  const std::string away = Zip(kFile, "regional");
  ScriptedServer regional([&](const std::string& request) {
    return ScriptedServer::Ok(request.starts_with("GET /catalogue") ? CatalogueOf(away) : away);
  });
  options_.firstPacksRegional = regional.Address();
  Restart();
  // The texts have 19 and 8 letters, so the size alone tells which host answered. Setting the
  // regional address changes nothing until the region is reported.
  EXPECT_EQ(Await(Packs().DownloadSize(kPack, kFirst)).value, std::ssize(home));

  platform_->UseRegionalPacks();
  // Only the first source moves; the second still asks the usual host.
  EXPECT_EQ(Await(Packs().DownloadSize(kPack, kSecond)).value, std::ssize(home));
  ASSERT_TRUE(Await(Packs().Download(kPack, kFirst)).Ok());
  ASSERT_TRUE(Packs().Mount(kPack).Ok());
  EXPECT_EQ(Content::Read(kFile), "regional");
}

TEST_F(PackTest, DeletesOnlyAPlainFolderOfTheCache) {
  Publish("one");
  Await(Packs().Download(kPack, kFirst));
  engine::ReplaceFile(options_.data / "Saves/GameData.json", "progress");
  // The empty name and the dot would mean the cache itself, and the others lead out of it. An
  // absolute path joined to a folder replaces that folder altogether.
  for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("../Saves"),
                                  kPack + "/../../Saves", (options_.data / "Saves").string()}) {
    EXPECT_FALSE(Packs().Delete(name)) << name;
  }
  EXPECT_FALSE(Packs().Delete("level_962"));
  // The two files are the pack and the saved progress, both untouched.
  EXPECT_EQ(StoredPackFiles().size(), 2u);
}

}  // namespace
}  // namespace tolv::platform
