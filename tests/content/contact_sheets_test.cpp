/*
 * Writes a small kit of SVG pictures and a cast file to a temporary folder, draws contact sheets
 * from it, and checks their names, some pixels and the errors. The fixture's constructor writes
 * the kit anew for each test and its destructor removes it, so a test may overwrite a file without
 * affecting the next. Draw must come before Sheet, which reads back what was drawn.
 */
#include "content/contact_sheets.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "content/system.h"
#include "engine/assets/bitmap.h"

namespace tolv::content {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Alpha is the top byte, then red, green and blue, so both colours are opaque.
constexpr std::uint32_t kRed = 0xffff0000;
constexpr std::uint32_t kGreen = 0xff00ff00;

// A human layer whose eyes are a square: red when neutral, green when happy, with no other expression.
constexpr const char* kEyes = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 480 900">
  <g id="eyes_neutral"><rect x="200" y="90" width="80" height="80" fill="#ff0000"/></g>
  <g id="eyes_happy" display="none"><rect x="200" y="90" width="80" height="80" fill="#00ff00"/></g>
</svg>)";
// The body starts at y 250, below the eyes, which end at y 170, so it cannot cover the colour that
// the faces test looks for.
constexpr const char* kBody =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 480 900" data-colors="top:#3050a0">
  <rect x="140" y="250" width="200" height="600" fill="#3050a0"/>
</svg>)";

class ContactSheetsTest : public testing::Test {
 protected:
  ContactSheetsTest() {
    Write("kit/items/key.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200"><circle cx="100" cy="100" r="60"/></svg>)");
    Write(
        "kit/props/box.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 200"><g id="lid"><rect width="300" height="40"/></g></svg>)");
    // The frames have no fill, only an outline, so they put no colour of their own in the middle
    // of a portrait.
    for (const char* frame : {"slot", "portrait_back", "portrait_rim"}) {
      Write(
          fmt::format("kit/ui/{}.svg", frame),
          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128"><rect width="128" height="128" fill="none" stroke="#000" stroke-width="4"/></svg>)");
    }
    Write("kit/people/body/coat.svg", kBody);
    Write("kit/people/eyes/square.svg", kEyes);
    Write("kit/people/cast.yaml", "ada:\n  layers: [body/coat, eyes/square]\n  colors: {top: \"#a03030\"}\n");
  }
  ~ContactSheetsTest() override { fs::remove_all(root_); }

  void Write(const std::string& name, std::string_view text) { WriteFile(root_ / "content" / name, text); }
  std::vector<std::string> Draw(const std::string& folder = "") {
    return DrawContactSheets(root_ / "content", folder, root_ / "sheets");
  }
  engine::Bitmap Sheet(const char* name) {
    // A PNG that cannot be decoded gives an empty bitmap, so a test checks the width before it
    // reads a pixel.
    return engine::Bitmap::FromPng(ReadFile(root_ / "sheets" / name)).value_or(engine::Bitmap{});
  }

  // The process id keeps test programs that run at the same time apart. Though declared last, the
  // path is set before the constructor's body uses it.
  const fs::path root_ = fs::temp_directory_path() / fmt::format("tolv-sheets-{}", getpid());
};

TEST_F(ContactSheetsTest, DrawsEachFolderAndTheKitInUse) {
  ASSERT_THAT(Draw(), IsEmpty());
  std::vector<std::string> files;
  for (const fs::directory_entry& file : fs::directory_iterator(root_ / "sheets")) {
    files.push_back(file.path().filename().string());
  }
  // A directory is listed in no particular order, while ElementsAre compares in order.
  std::ranges::sort(files);
  EXPECT_THAT(files,
              ElementsAre("kit-items-1.png", "kit-items-in-slots.png", "kit-people-body-1.png", "kit-people-cast-1.png",
                          "kit-people-eyes-1.png", "kit-people-faces-1.png", "kit-people-poses.png", "kit-props-1.png",
                          "kit-props-close-up-1.png", "kit-ui-1.png", "times.txt"));
  EXPECT_THAT(ReadFile(root_ / "sheets/times.txt"), HasSubstr("kit/props/box.svg"));
}

TEST_F(ContactSheetsTest, FacesShowTheExpressionOrElseTheNeutralFace) {
  ASSERT_THAT(Draw("kit/people"), IsEmpty());
  const engine::Bitmap faces = Sheet("kit-people-faces-1.png");
  ASSERT_GT(faces.width, 0);
  // Portraits of 150 pixels in columns 166 apart from x 130; the first row starts at y 25. The eyes are in the middle.
  const auto middleOf = [&](int column) { return faces.At(130 + 75 + column * 166, 25 + 75); };
  // The three samples are at y 100 and at x 205, 371 and 537.
  EXPECT_EQ(middleOf(0), kRed);
  EXPECT_EQ(middleOf(1), kGreen);  // happy
  EXPECT_EQ(middleOf(2), kRed);    // worried, which this face lacks
}

TEST_F(ContactSheetsTest, ACastThatNamesAMissingLayerIsReported) {
  Write("kit/people/cast.yaml", "ada:\n  layers: [body/coat, hair/none]\n");
  const std::vector<std::string> errors = Draw("kit/people");
  // The layer that exists adds no error, and the message names the missing one with the ".svg"
  // that the cast leaves out.
  ASSERT_EQ(errors.size(), 1);
  EXPECT_THAT(errors[0], HasSubstr("hair/none.svg"));
}

}  // namespace
}  // namespace tolv::content
