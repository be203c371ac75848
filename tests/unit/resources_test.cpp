// Where the data folder is and which files a resource path may name.
#include "platform/resources.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace cy {
namespace {
namespace fs = std::filesystem;

// A folder of its own for each test, removed with everything in it when the test ends.
struct TempDir {
  TempDir() {
    // The counter keeps two folders of one process apart, the process id those of tests running
    // side by side.
    static int n = 0;
    path = fs::temp_directory_path() / ("cy_res_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::create_directories(path);
  }
  ~TempDir() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  void file(const std::string& rel) {
    // An ofstream creates the file but not the folders above it.
    fs::create_directories((path / rel).parent_path());
    std::ofstream(path / rel) << rel;
  }
  fs::path path;
};

TEST(Resources, PathsStayInsideTheirFolder) {
  TempDir t;
  t.file("data/art/a.svg");
  t.file("data/art/b.png");
  t.file("gen/data/17.svg");
  t.file("outside.svg");
  fs::create_symlink(t.path / "outside.svg", t.path / "data/art/out.svg");
  // This link leads to the temp folder itself, so "art/up/outside.svg" has no ".." in it and still
  // ends outside the data folder.
  fs::create_symlink(t.path, t.path / "data/art/up");
  // A relative target counts from the link's own folder, so this is data/art/a.svg.
  fs::create_symlink("a.svg", t.path / "data/art/alias.svg");
  // Two roots: the "art/" paths are found under the first, "data/17" as data/17.svg under the
  // second.
  DataPaths paths{(t.path / "data").string(), (t.path / "gen").string()};
  struct Case {
    std::string path, file;  // file relative to the temp folder, "" for none
  } cases[] = {
      {"art/a.svg", "data/art/a.svg"},
      {"art/a", "data/art/a.svg"},
      {"art/b", "data/art/b.png"},
      {"data/17", "gen/data/17.svg"},
      {"art/alias.svg", "data/art/alias.svg"},  // a link inside the folder is fine
      {"art/out.svg", ""},                      // a link out of it is not
      {"art/up/outside.svg", ""},
      {"../outside.svg", ""},
      {"art/../../outside", ""},
      {(t.path / "outside.svg").string(), ""},  // absolute
      {"", ""},
      {"art", ""},  // a folder
      {"art/none.svg", ""},
  };
  for (auto& c : cases)
    EXPECT_EQ(resolveResource(paths, c.path), c.file.empty() ? "" : (t.path / c.file).string()) << c.path;
  std::string why;
  // Here the refusal also gives its reason, which the empty result alone does not tell.
  EXPECT_EQ(fileInside(paths.data, "art/out.svg", why), "");
  EXPECT_EQ(why, "a link that leads out of the data folder");
}

TEST(Resources, TheFirstDataFolderThereDecides) {
  TempDir t;
  t.file("full/screens/00_title.json");
  t.file("other/screens/00_title.json");
  // "empty" exists but has no screens/ folder, while "none" is never created: the first stops the
  // search with an error, the second is passed over.
  fs::create_directories(t.path / "empty");
  std::string full = (t.path / "full").string(), other = (t.path / "other").string(),
              empty = (t.path / "empty").string(), none = (t.path / "none").string();
  struct Case {
    std::vector<std::string> candidates;
    std::string chosen, error;
  } cases[] = {
      {{full, other}, full, ""},
      {{none, other}, other, ""},
      // No silent fallback past a data folder that lacks its screens.
      {{empty, full}, "", "the data folder " + empty + " is not complete: it has no screens/ folder"},
      {{none, none + "2"}, "", "no data folder: looked for " + none + ", " + none + "2"},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_EQ(chooseDataFolder(c.candidates, error), c.chosen);
    EXPECT_EQ(error, c.error);
  }
}

// Where a program finds its data: a build folder, a program installed under a prefix (moved
// anywhere), and the source tree as the last resort.
TEST(Resources, AProgramFindsItsDataFromItsOwnPlace) {
  TempDir t;
  t.file("src/data/screens/00_title.json");
  t.file("src/build/gen/music/a.mid");
  t.file("moved/share/campus-years/screens/00_title.json");
  t.file("moved/share/campus-years/gen/music/a.mid");
  fs::create_directories(t.path / "moved/bin");
  fs::create_directories(t.path / "bare/bin");
  std::string root = t.path.string(), source = root + "/src/data", sourceGen = root + "/src/build/gen";
  struct Case {
    std::string exeDir, data, gen;
  } cases[] = {
      {root + "/src/build", source, sourceGen},  // the build folder: ../data and its gen/
      {root + "/moved/bin", root + "/moved/share/campus-years", root + "/moved/share/campus-years/gen"},
      {root + "/bare/bin", source, sourceGen},  // nothing beside it: the source tree
  };
  for (auto& c : cases) {
    std::string error;
    std::optional<DataPaths> p = dataPathsFor(c.exeDir, source, sourceGen, error);
    ASSERT_TRUE(p) << c.exeDir << ": " << error;
    EXPECT_EQ(p->data, c.data) << c.exeDir;
    EXPECT_EQ(p->gen, c.gen) << c.exeDir;
  }
}

}  // namespace
}  // namespace cy
