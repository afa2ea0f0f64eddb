/*
 * Checks that pressing the main window's logo opens a file dialog, takes the dialog's FileName,
 * reads that file and sets its bytes as the logo picture. The fixture fills the in-memory file
 * store with a built-in picture, user files of distinct sizes and one empty file. Press installs
 * an on_file_dialog hook that writes the chosen name into the dialog, or writes nothing to model a
 * cancel. A cancel leaves the previous FileName in place, so the same file is read again.
 */
#include <gtest/gtest.h>

#include "tests/support/fakes.h"

namespace pavolin::testing {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;
constexpr char kBuiltIn[] = ":/pictures/logo.jpg";

class LogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each file has a different length (4, 7, 6, 2, 0 bytes), so the "N bytes" in the log shows
    // which file was read.
    program_.files.files[kBuiltIn] = {0xff, 0xd8, 0xff, 0xd9};
    program_.files.files["/home/kid/cat.jpg"] = {0xff, 0xd8, 1, 2, 3, 0xff, 0xd9};
    program_.files.files["/home/kid/dog.png"] = {0x89, 'P', 'N', 'G', 4, 5};
    program_.files.files["/home/kid/notes.txt"] = {'h', 'i'};
    program_.files.files["/home/kid/empty"] = {};
    program_.runtime.LoadWindow(kMain);
    program_.runtime.log.clear();
  }
  // One press on the logo; the dialog chooses `choice`, or is cancelled.
  void Press(const std::optional<std::string>& choice) {
    // The hook captures choice by reference; it only runs inside PressPicture, while choice is
    // still alive.
    program_.runtime.on_file_dialog = [&](WindowId window, const std::string& dialog) {
      if (choice) program_.runtime.SetProperty(window, dialog, Property::FileName, *choice);
    };
    ASSERT_TRUE(program_.runtime.PressPicture(kMain, "LogoPicture"));
  }
  Bytes FileBytes(const std::string& name) {
    auto it = program_.files.files.find(name);
    // A name not in the store gives empty bytes, which is what a missing or empty file becomes as
    // the picture.
    return it == program_.files.files.end() ? Bytes{} : it->second;
  }
  Bytes Picture() {
    return AsBytes(program_.runtime.GetProperty(kMain, "LogoPicture", Property::Picture));
  }
  MemoryProgram program_;
};

TEST_F(LogoTest, DialogThenNameThenReadThenPicture) {
  Press("/home/kid/cat.jpg");
  EXPECT_EQ(program_.runtime.log,
            (std::vector<std::string>{
                "dialog LogoFileDialog", "set MainWindow.LogoFileDialog.FileName=/home/kid/cat.jpg",
                "read /home/kid/cat.jpg", "set MainWindow.LogoPicture.Picture=7 bytes"}));
  EXPECT_EQ(Picture(), program_.files.files["/home/kid/cat.jpg"]);
  EXPECT_TRUE(program_.runtime.messages.empty());
}

TEST_F(LogoTest, WhateverTheReadGivesBecomesThePictureWithoutAMessage) {
  struct Case {
    const char* name;
    std::size_t size;
  };
  for (const Case& c : {Case{"/home/kid/notes.txt", 2}, Case{"/home/kid/empty", 0},
                        Case{"/home/kid/missing.jpg", 0}, Case{"", 0}}) {
    // Pressing with a non-empty file first makes each empty result visibly replace a real picture.
    Press("/home/kid/cat.jpg");
    Press(std::string(c.name));
    EXPECT_EQ(program_.runtime.log.back(),
              "set MainWindow.LogoPicture.Picture=" + std::to_string(c.size) + " bytes")
        << c.name;
    EXPECT_EQ(Picture(), FileBytes(c.name)) << c.name;
  }
  EXPECT_TRUE(program_.runtime.messages.empty());
}

TEST_F(LogoTest, EachPressOpensTheDialogAndTheLastChoiceStays) {
  Press("/home/kid/cat.jpg");
  Press("/home/kid/dog.png");
  EXPECT_EQ(
      std::count(program_.runtime.log.begin(), program_.runtime.log.end(), "dialog LogoFileDialog"),
      2);
  EXPECT_EQ(Picture(), program_.files.files["/home/kid/dog.png"]);
}

TEST_F(LogoTest, CancelReadsTheSamePictureAgain) {
  // Before any choice the dialog names the built-in picture.
  Press(std::nullopt);
  // log[0] is the dialog line and a cancel writes no FileName, so log[1] is the read of the name
  // the dialog starts with.
  EXPECT_EQ(program_.runtime.log[1], std::string("read ") + kBuiltIn);
  EXPECT_EQ(Picture(), program_.files.files[kBuiltIn]);

  Press("/home/kid/dog.png");
  Press(std::nullopt);
  // 6 bytes is dog.png, so the cancelled dialog kept the last choice.
  EXPECT_EQ(program_.runtime.log.back(), "set MainWindow.LogoPicture.Picture=6 bytes");
  EXPECT_EQ(Picture(), program_.files.files["/home/kid/dog.png"]);
}

}  // namespace
}  // namespace pavolin::testing
