// The skin engine's library file in a folder that other users may write: what
// they put under its name, before the program starts or while it installs its
// own, is never replaced and never run unless it passes the loader's checks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/skin_kit.h"
#include "skins/skins.h"
#include "tests/skin_library/planted_library.h"
#include "tests/support/common/files_in.h"
#include "tests/support/fakes.h"

namespace pavolin::testing {
namespace {

// Runs just before a written file is renamed to its name.
std::function<void()> before_rename;
// The rename then fails as on a file system that can't refuse to replace.
bool rename_cannot_refuse = false;
// Runs just before a library is loaded.
std::function<void()> before_load;

}  // namespace
}  // namespace pavolin::testing

// The program's renameat2 and dlopen come here first (see CMakeLists.txt).
extern "C" void* __real_dlopen(const char*, int);
extern "C" void* __wrap_dlopen(const char* file, int mode) {
  if (pavolin::testing::before_load) pavolin::testing::before_load();
  return __real_dlopen(file, mode);
}
extern "C" int __real_renameat2(int, const char*, int, const char*, unsigned);
extern "C" int __wrap_renameat2(int old_dir, const char* old_path, int new_dir,
                                const char* new_path, unsigned flags) {
  if (pavolin::testing::before_rename) pavolin::testing::before_rename();
  if (pavolin::testing::rename_cannot_refuse && (flags & RENAME_NOREPLACE) != 0) {
    errno = EINVAL;
    return -1;
  }
  return __real_renameat2(old_dir, old_path, new_dir, new_path, flags);
}

namespace pavolin::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;
const std::string kPlanted = PAVOLIN_PLANTED_LIBRARY;

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Everything that touching a name could change, read without opening it.
std::string Describe(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "missing";
  char mark[64] = "";
  const ssize_t marked = ::lgetxattr(path.c_str(), "user.DOSATTRIB", mark, sizeof mark - 1);
  char text[256];
  std::snprintf(
      text, sizeof text, "inode %lu mode %o owner %u links %lu size %ld mtime %ld.%09ld %s",
      static_cast<unsigned long>(info.st_ino), info.st_mode, info.st_uid,
      static_cast<unsigned long>(info.st_nlink), static_cast<long>(info.st_size),
      static_cast<long>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec, marked < 0 ? "unmarked" : mark);
  return text;
}

std::string Octal(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04o", value);
  return text;
}

void PlantCopy(const std::string& to, uid_t owner, mode_t mode) {
  ASSERT_TRUE(fs::copy_file(kPlanted, to)) << to;
  ASSERT_EQ(::chown(to.c_str(), owner, owner), 0) << to;
  ASSERT_EQ(::chmod(to.c_str(), mode), 0) << to;
}

// A program folder that every user may write, as a shared one is, and apart
// from it a folder where the planted library notes that it ran. One per case.
class SharedFolder {
 public:
  SharedFolder() {
    std::string name = (fs::temp_directory_path() / "pavolin-shared-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    root_ = name;
    folder_ = root_ + "/program";
    library_ = folder_ + "/SkinH_EL.dll";
    marker_ = root_ + "/marks/ran";
    for (const std::string& dir : {folder_, root_ + "/marks"}) {
      if (::mkdir(dir.c_str(), 0700) != 0 || ::chmod(dir.c_str(), 01777) != 0) ADD_FAILURE() << dir;
    }
    ::chmod(root_.c_str(), 0755);
    ::setenv(kPlantedMarkerVariable, marker_.c_str(), 1);
  }
  ~SharedFolder() {
    ::unsetenv(kPlantedMarkerVariable);
    fs::remove_all(root_);
  }

  const std::string& Library() const { return library_; }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  bool PlantedCodeRan() const { return ::access(marker_.c_str(), F_OK) == 0; }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  // ApplySkin on real files with the real loader; the rest of the program is
  // the in-memory one.
  void ApplySkinHere() const {
    FilesIn files(folder_);
    LibrarySkinKit kit;
    MemoryOptions options;
    options.files = &files;
    options.skin_kit = &kit;
    MemoryProgram program(options);
    ApplySkin(program.context, 6);
  }

 private:
  std::string root_, folder_, library_, marker_;
};

// The stand-ins go back to the real calls whatever a test leaves.
class SkinLibraryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    before_rename = nullptr;
    rename_cannot_refuse = false;
    before_load = nullptr;
  }
};

TEST_F(SkinLibraryTest, OnlyARegularFileThatNoOtherUserMayWriteIsRun) {
  struct Case {
    const char* what;
    std::function<void(const std::string& name, const std::string& elsewhere)> plant;
    bool runs;
  };
  const auto link_to = [](uid_t owner) {
    return [owner](const std::string& name, const std::string& elsewhere) {
      PlantCopy(elsewhere, owner, 0755);
      ASSERT_EQ(::symlink(elsewhere.c_str(), name.c_str()), 0);
      ASSERT_EQ(::lchown(name.c_str(), kOtherUser, kOtherUser), 0);
    };
  };
  const auto fifo_of = [](uid_t owner) {
    return [owner](const std::string& name, const std::string&) {
      ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
      ASSERT_EQ(::chown(name.c_str(), owner, owner), 0);
    };
  };
  const std::vector<Case> cases = {
      {"another user's library",
       [](const std::string& name, const std::string&) { PlantCopy(name, kOtherUser, 0755); },
       false},
      {"root's library that its group may write",
       [](const std::string& name, const std::string&) { PlantCopy(name, 0, 0775); }, false},
      {"root's library that anyone may write",
       [](const std::string& name, const std::string&) { PlantCopy(name, 0, 0757); }, false},
      {"link to another user's library", link_to(kOtherUser), false},
      {"link to a library that would pass", link_to(0), false},
      {"another user's FIFO", fifo_of(kOtherUser), false},
      {"FIFO of our own, that only we may write", fifo_of(0), false},
      {"folder",
       [](const std::string& name, const std::string&) {
         ASSERT_EQ(::mkdir(name.c_str(), 0755), 0);
       },
       false},
      {"the device /dev/zero, that only root may write",
       [](const std::string& name, const std::string&) {
         ASSERT_EQ(::mknod(name.c_str(), S_IFCHR | 0644, makedev(1, 5)), 0);
       },
       false},
      {"root's library that only root may write",
       [](const std::string& name, const std::string&) { PlantCopy(name, 0, 0755); }, true},
  };
  for (const Case& c : cases) {
    SharedFolder folder;
    c.plant(folder.Library(), folder.Path("elsewhere.so"));
    if (HasFatalFailure()) return;
    const std::string before = Describe(folder.Library());
    const std::set<std::string> names = folder.Names();
    folder.ApplySkinHere();
    EXPECT_EQ(folder.PlantedCodeRan(), c.runs) << c.what;
    EXPECT_EQ(Describe(folder.Library()), before) << c.what;
    EXPECT_EQ(folder.Names(), names) << c.what;
  }
}

TEST_F(SkinLibraryTest, FileLoadedIsTheFileChecked) {
  SharedFolder folder;
  PlantCopy(folder.Library(), 0, 0755);
  // Between the check and the load, another user puts a file of their own
  // under the name; loaded by name, it would be that file, which is no library.
  const std::string theirs = folder.Path("theirs");
  std::ofstream(theirs) << "not a library";
  ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
  int loads = 0;
  before_load = [&] {
    if (loads++ == 0) ASSERT_EQ(::rename(theirs.c_str(), folder.Library().c_str()), 0);
  };
  EXPECT_EQ(LibrarySkinKit().AttachRes(folder.Library(), nullptr, 0, "", 0, 0, 0), kPlantedAnswer);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(folder.PlantedCodeRan());
}

TEST_F(SkinLibraryTest, FileThatAppearsDuringTheInstallIsNeitherReplacedNorRunUnlessItPasses) {
  struct Case {
    const char* what;
    uid_t owner;
    mode_t mode;
    bool rename_cannot_refuse;
    bool runs;
  };
  const Bytes planted = ReadAll(kPlanted);
  for (const Case& c : {
           Case{"another user's library", kOtherUser, 0755, false, false},
           Case{"another user's library, file system without a refusing rename", kOtherUser, 0755,
                true, false},
           Case{"root's library that only root may write", 0, 0755, false, true},
       }) {
    SharedFolder folder;
    int renames = 0;
    before_rename = [&] {
      if (renames++ == 0) PlantCopy(folder.Library(), c.owner, c.mode);
    };
    rename_cannot_refuse = c.rename_cannot_refuse;
    folder.ApplySkinHere();
    before_rename = nullptr;
    EXPECT_EQ(renames, 1) << c.what;
    EXPECT_TRUE(ReadAll(folder.Library()) == planted) << "replaced: " << c.what;
    struct stat info {};
    ASSERT_EQ(::lstat(folder.Library().c_str(), &info), 0) << c.what;
    EXPECT_EQ(info.st_uid, c.owner) << c.what;
    EXPECT_EQ(info.st_nlink, 1u) << c.what;
    EXPECT_EQ(folder.Names(), std::set<std::string>{"SkinH_EL.dll"}) << c.what;
    EXPECT_EQ(folder.PlantedCodeRan(), c.runs) << c.what;
  }
}

TEST_F(SkinLibraryTest, OwnLibraryIsWrittenWithMode0644WhateverTheUmaskAndRuns) {
  const Bytes library = ReadAll(kPlanted);
  for (const bool cannot_refuse : {false, true}) {
    for (const mode_t mask : {0000, 0022, 0077, 0277, 0777}) {
      const std::string what =
          "umask " + Octal(mask) + (cannot_refuse ? ", file system without a refusing rename" : "");
      SharedFolder folder;
      rename_cannot_refuse = cannot_refuse;
      const mode_t old_mask = ::umask(mask);
      const bool written = LocalFileService().WriteFileBytes(folder.Library(), library);
      ::umask(old_mask);
      EXPECT_TRUE(written) << what;
      struct stat info {};
      ASSERT_EQ(::lstat(folder.Library().c_str(), &info), 0) << what;
      EXPECT_EQ(Octal(info.st_mode & 07777), "0644") << what;
      EXPECT_TRUE(ReadAll(folder.Library()) == library) << what;
      EXPECT_EQ(folder.Names(), std::set<std::string>{"SkinH_EL.dll"}) << what;
      EXPECT_EQ(LibrarySkinKit().AttachRes(folder.Library(), nullptr, 0, "", 0, 0, 0),
                kPlantedAnswer)
          << what;
      EXPECT_TRUE(folder.PlantedCodeRan()) << what;
    }
  }
}

// Bits of the exit status of the child below.
constexpr int kOwnRefused = 1, kRootsRefused = 2, kOtherUsersRun = 4, kNotWritten = 8;

TEST_F(SkinLibraryTest, AnyUserRunsTheLibraryItWroteItself) {
  SharedFolder folder;
  const std::string roots = folder.Path("roots.dll"), others = folder.Path("others.dll");
  PlantCopy(roots, 0, 0755);
  PlantCopy(others, 1000, 0755);
  const Bytes library = ReadAll(kPlanted);
  // A child of its own, since the user can't be changed back; this test
  // process has no other threads, so the child may use the loader.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(127);
    ::umask(0077);
    int status = 0;
    if (!LocalFileService().WriteFileBytes(folder.Library(), library)) status |= kNotWritten;
    const auto attach = [](const std::string& path) {
      return LibrarySkinKit().AttachRes(path, nullptr, 0, "", 0, 0, 0);
    };
    if (attach(folder.Library()) != kPlantedAnswer) status |= kOwnRefused;
    if (attach(roots) != kPlantedAnswer) status |= kRootsRefused;
    if (attach(others) != -1) status |= kOtherUsersRun;
    ::_exit(status);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "own library not written 8, refused 1; root's refused 2; "
                                       "another user's run 4";
  EXPECT_TRUE(folder.PlantedCodeRan());
}

}  // namespace
}  // namespace pavolin::testing
