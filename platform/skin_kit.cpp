#include "platform/skin_kit.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pavolin {
namespace {

// The library's descriptor, or -1. Whoever may write the file may run code as
// us through it, so only a regular file of ours or root's that no one else
// may write is taken. The name is not followed as a link, and a FIFO or a
// device under it can't hold the program up: opening doesn't block.
int OpenTrustedLibrary(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  const bool trusted = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                       (info.st_uid == ::geteuid() || info.st_uid == 0) &&
                       (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
  if (!trusted) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::int32_t LibrarySkinKit::AttachRes(const std::string& library_path, const std::uint8_t* skin,
                                       std::int32_t length, const char* text,
                                       std::int32_t reserved1, std::int32_t reserved2,
                                       std::int32_t reserved3) {
  auto it = loaded_.find(library_path);
  if (it == loaded_.end()) {
    // dlopen searches the library path for a name without a slash; only an
    // absolute path names exactly one file.
    if (library_path.empty() || library_path.front() != '/') return -1;
    const int fd = OpenTrustedLibrary(library_path);
    if (fd < 0) return -1;
    // Through the descriptor, the file loaded is the file checked, whatever
    // has been put under its name since.
    void* handle = dlopen(("/proc/self/fd/" + std::to_string(fd)).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      ::close(fd);
      return -1;
    }
    // The loader now knows the library by that name, also when it was loaded
    // already under another one. Were the number given to another file, a
    // later load of that file would be handed this library instead; so the
    // descriptor stays open for good, as the library stays loaded.
    it = loaded_
             .emplace(library_path,
                      reinterpret_cast<AttachFunction>(dlsym(handle, "SkinH_AttachRes")))
             .first;
  }
  if (it->second == nullptr) return -1;
  return it->second(skin, length, text, reserved1, reserved2, reserved3);
}

}  // namespace pavolin
