// Screen data read from files packed into the program, and the catalog that holds only the
// first screen until it is completed (the browser draws the title before reading the rest).
#include "platform/data_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "child.hpp"
#include "platform/screen_data.hpp"

namespace cy {
namespace {

// This title needs two more files, the intro text and the "back" fragment, so loading it alone
// also tests that they are followed. It begins with its number, which the first-screen load
// depends on.
const char kTitle[] = R"({"number": 0, "class": "T", "texts": {"intro": "story/intro.txt"},
  "elements": [{"use": "back"}]})";
const char kDorm[] =
    R"({"number": 4, "class": "D", "elements": [{"name": "Sleep", "kind": "button", "rect": [0, 0, 10, 10]}]})";
const char kBack[] = R"({"elements": [{"name": "Back", "kind": "button", "rect": [0, 0, 10, 10]}]})";
const char kIntro[] = "从前……";

// The length stops before the terminating zero, so the packed size counts the text's bytes alone.
PackedFile file(const char* path, const char* text) {
  return {path, text, std::char_traits<char>::length(text)};
}

TEST(PackedFiles, ListAndReadAsTheDiskDoes) {
  // Given out of order: listing sorts, as the disk's listing does.
  const PackedFile files[] = {file("screens/04_dorm.json", kDorm), file("screens/fragments/back.json", kBack),
                              file("screens/00_title.json", kTitle), file("story/intro.txt", kIntro),
                              file("screens/notes.txt", "x")};
  auto packed = std::make_shared<PackedFiles>(files, std::size(files));
  std::string error, why;
  // The listing takes the .json files directly in the folder: notes.txt and the back fragment one
  // level down stay out.
  EXPECT_EQ(packed->jsonFiles("screens", error),
            (std::vector<std::string>{"screens/00_title.json", "screens/04_dorm.json"}));
  EXPECT_EQ(packed->jsonFiles("screens/fragments", error),
            std::vector<std::string>{"screens/fragments/back.json"});
  // A folder that no packed path lies under gives no value and sets the error, rather than an
  // empty list.
  EXPECT_FALSE(packed->jsonFiles("art", error));
  EXPECT_EQ(error, "art: no such folder");
  EXPECT_EQ(packed->named("story/intro.txt", why), kIntro);
  struct Refused {
    const char* path;
    const char* why;
  };
  // The last two paths would reach a packed file if their prefix were dropped. They are refused
  // for their form, each with its own reason.
  for (auto [path, reason] :
       {Refused{"story/none.txt", "no such file"},
        Refused{"../story/intro.txt", "\"..\" climbs out of the data folder"},
        Refused{"/story/intro.txt", "an absolute path: name a file inside the data folder"}}) {
    EXPECT_FALSE(packed->named(path, why)) << path;
    EXPECT_EQ(why, reason) << path;
  }
}

TEST(ScreenCatalog, TheFirstScreenAloneUntilCompleted) {
  const PackedFile files[] = {file("screens/00_title.json", kTitle), file("screens/04_dorm.json", kDorm),
                              file("screens/fragments/back.json", kBack), file("story/intro.txt", kIntro)};
  // The last argument is the number of the screen to load first, not a count.
  ScreenCatalog cat = ScreenCatalog::loadFirst(std::make_shared<PackedFiles>(files, std::size(files)), 0);
  EXPECT_FALSE(cat.completed());
  ASSERT_EQ(cat.all().size(), 1u);
  const ScreenData* title = cat.find(0);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text("intro"), kIntro);
  // The "use" entry has been replaced by the fragment's own element, which therefore sits at index
  // 0.
  EXPECT_EQ(title->elements.at(0).name, "Back");  // its blocks are there
  EXPECT_FALSE(cat.find(4));
  cat.complete();
  EXPECT_TRUE(cat.completed());
  EXPECT_EQ(cat.all().size(), 2u);
  // Completing must neither reload nor move the title, because a screen that is already open may
  // hold this pointer.
  EXPECT_EQ(cat.find(0), title);  // what pointed to the title still does
  ASSERT_TRUE(cat.find(4));
  EXPECT_EQ(cat.find(4)->className, "D");
}

TEST(ScreenCatalog, WithoutAFileThatBeginsWithTheNumberEveryFileIsRead) {
  // The class stands before the number here, so the start of the file does not tell which screen
  // it is. The load then falls back to reading all the files and is complete at once.
  const char reordered[] = R"({"class": "T", "number": 0, "elements": []})";
  const PackedFile files[] = {file("screens/00_title.json", reordered), file("screens/04_dorm.json", kDorm)};
  ScreenCatalog cat = ScreenCatalog::loadFirst(std::make_shared<PackedFiles>(files, std::size(files)), 0);
  EXPECT_TRUE(cat.completed());
  EXPECT_EQ(cat.all().size(), 2u);
}

TEST(ScreenCatalog, CompletingFindsTheFaultsALoadFinds) {
  const char twin[] = R"({"number": 0, "class": "Other", "elements": []})";
  const char broken[] = R"({"number": 5, "class": "B", "elements": [{"name": "X", "kind": "lamp"}]})";
  struct Case {
    PackedFile second;
    const char* fault;
  };
  // The twin's file name sorts after the title's, so the message blames the twin and names the
  // title as the earlier holder of number 0.
  for (const auto& c :
       {Case{file("screens/zz_twin.json", twin),
             "screens/zz_twin.json: number: screen 0 is also in "
             "screens/00_title.json"},
        Case{file("screens/05_broken.json", broken), "screens/05_broken.json: elements[0]"}}) {
    const PackedFile files[] = {
        file("screens/00_title.json", R"({"number": 0, "class": "T", "elements": []})"), c.second};
    ScreenCatalog cat = ScreenCatalog::loadFirst(std::make_shared<PackedFiles>(files, std::size(files)), 0);
    // The first load succeeds although the second file is faulty, so the fault first surfaces in
    // complete().
    ASSERT_TRUE(cat.find(0));
    try {
      cat.complete();
      ADD_FAILURE() << "no fault for " << c.second.path;
    } catch (const ScreenDataError& e) {
      // Finding the text at position 0 is a prefix test, so the wording after "elements[0]" is
      // left free.
      EXPECT_EQ(std::string(e.what()).rfind(c.fault, 0), 0u) << e.what();
    }
  }
}

// The browser's screens after the title arrive as one pack, added to what the program holds.
TEST(PackedFiles, APackAddsItsFilesOrNoneWithTheFault) {
  const PackedFile first[] = {
      file("screens/00_title.json", R"({"number": 0, "class": "T", "elements": []})")};
  // The test and the catalog share this one object, so files added to it later are visible to the
  // catalog.
  auto files = std::make_shared<PackedFiles>(first, std::size(first));
  ScreenCatalog cat = ScreenCatalog::loadFirst(files, 0);
  struct Bad {
    std::string pack, fault;
  };
  // A record is the path, a newline, the size in decimal, a newline, then that many bytes. No
  // separator follows the bytes, so the next path starts right after them. The -1 drops the
  // array's terminating zero.
  const std::string dorm =
      std::string("screens/04_dorm.json\n") + std::to_string(sizeof kDorm - 1) + "\n" + kDorm;
  // Each pack opens with a sound dorm record and goes wrong in the second one. In the last case
  // the path has no newline to end it, so it does not count as a path.
  for (const auto& c :
       {Bad{dorm + "story/x.txt\n5\nabc", "story/x.txt in the pack: 5 bytes announced, 3 left"},
        Bad{dorm + "story/x.txt\nfive\nabcde", "story/x.txt in the pack: expected its size in bytes"},
        Bad{dorm + "../x.txt\n1\na", "file 2 of the pack: expected a path inside the data folder"},
        Bad{dorm + "story/x.txt", "file 2 of the pack: expected a path inside the data folder"}}) {
    EXPECT_EQ(files->addPack(c.pack), c.fault);
    std::string why;
    // The dorm record was readable, yet it must not be kept. This also means the next case starts
    // from the same files.
    EXPECT_FALSE(files->named("screens/04_dorm.json", why)) << c.fault;
  }
  // An empty string means success. A size of 0 at the very end of the pack is valid and gives an
  // empty file, which the read below tells apart from a missing one.
  EXPECT_EQ(files->addPack(dorm + "story/x.txt\n0\n"), "");
  std::string why;
  EXPECT_EQ(files->named("story/x.txt", why), "");
  // The pack has to be added before this call, since completing is what reads the remaining
  // screens.
  cat.complete();
  ASSERT_TRUE(cat.find(4));
  EXPECT_EQ(cat.find(4)->elements.at(0).name, "Sleep");
}

// A data file that is not a regular file (a FIFO waited for ever, a link to /dev/zero read until
// memory ran out) or that holds more than any data file is refused with its name and what it is.
TEST(DiskFiles, OnlyRegularFilesOfABoundedSizeAreRead) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("cy-data-" + std::to_string(::getpid()));
  const std::string title =
      R"({"number": 0, "class": "T", "texts": {"intro": "story/intro.txt"}, "elements": []})";
  struct Case {
    const char* file;
    std::function<void(const fs::path&)> make;
    const char* said;
  } cases[] = {
      {"screens/00_title.json", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "screens/00_title.json: cannot be read: a FIFO, not a regular file"},
      {"screens/00_title.json", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "screens/00_title.json: cannot be read: a device, not a regular file"},
      {"screens/00_title.json",
       [](const fs::path& p) {
         std::ofstream(p) << "{";
         fs::resize_file(p, kLargestDataFile + 1);
       },
       "screens/00_title.json: cannot be read: larger than the 4 MiB a data file may hold"},
      {"screens/fragments/back.json", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "screens/fragments/back.json: cannot be read: a FIFO"},
      {"story/intro.txt", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "texts.intro: cannot read story/intro.txt: not a regular file"},
      {"story/intro.txt", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "texts.intro: cannot read story/intro.txt: not a regular file"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all(dir);
    fs::create_directories(dir / "screens" / "fragments");
    fs::create_directories(dir / "story");
    std::ofstream(dir / "screens" / "00_title.json") << title;
    std::ofstream(dir / "story" / "intro.txt") << kIntro;
    fs::remove(dir / c.file);
    c.make(dir / c.file);
    std::string said = testchild::saidByAChild([&] {
      try {
        ScreenCatalog::load(dir.string());
        return std::string("loaded");
      } catch (const ScreenDataError& e) {
        return std::string(e.what());
      }
    });
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
  fs::remove_all(dir);
}

TEST(PackedFiles, APackLargerThanAnyIsRefusedWhole) {
  PackedFiles files(nullptr, 0);
  std::string pack(kLargestPack + 1, 'x');
  EXPECT_EQ(files.addPack(pack),
            "the pack holds " + std::to_string(pack.size()) + " bytes, more than the 32 MiB a pack may hold");
}

}  // namespace
}  // namespace cy
