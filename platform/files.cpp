#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace pavolin {
namespace {

// The DOS attributes as Samba and Wine keep them in an extended attribute:
// the attribute bits as a hexadecimal text, NUL-ended.
constexpr char kDosAttributeName[] = "user.DOSATTRIB";

bool WriteAll(int fd, const Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A name next to the target that no other writer, in this or another
// process, picks at the same time.
std::string TemporaryNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Gives the finished temporary file its name, unless something lies there by
// now, perhaps put there by someone else since the caller looked: that is
// never replaced. The temporary name is gone afterwards either way.
bool Publish(const std::string& temporary, const std::string& path) {
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  // NFS, for one, can't rename that way; a hard link refuses a name that is
  // taken just the same.
  const bool linked =
      (errno == EINVAL || errno == ENOSYS) && ::link(temporary.c_str(), path.c_str()) == 0;
  ::unlink(temporary.c_str());
  return linked;
}

}  // namespace

std::string LocalFileService::RunDirectory() {
  std::string buffer(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
  buffer.resize(static_cast<std::size_t>(n));
  const auto slash = buffer.rfind('/');
  if (slash == std::string::npos) return {};
  return buffer.substr(0, slash);
}

// Anything under that name counts, a dangling link included: what is there is
// never replaced.
bool LocalFileService::FileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

// The bytes go to a temporary file in the same folder that is then renamed
// into place, so another process never sees (or loads) a half-written file.
// A name that is taken is never written.
bool LocalFileService::WriteFileBytes(const std::string& path, const Bytes& bytes) {
  if (path.empty()) return false;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temporary = TemporaryNameFor(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // Writable by its owner alone and readable by all, whatever the umask: the
  // loader takes no library that others may write, and one that root wrote
  // serves every user who starts the program from this folder. A file system
  // with modes of its own may refuse; then its modes decide.
  ::fchmod(fd, 0644);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(temporary.c_str());
    return false;
  }
  return Publish(temporary, path);
}

// A file system without user extended attributes refuses them and the file
// simply stays unmarked. A link is never followed: the mark goes on the name
// itself or nowhere.
bool LocalFileService::SetFileAttributes(const std::string& path, int attributes) {
  if (path.empty() || attributes < 0) return false;
  char value[16];
  const int length = std::snprintf(value, sizeof value, "0x%x", static_cast<unsigned>(attributes));
  if (length <= 0) return false;
  return ::lsetxattr(path.c_str(), kDosAttributeName, value, static_cast<std::size_t>(length) + 1,
                     0) == 0;
}

}  // namespace pavolin
