// Whole-file reads through QFile, so the program's own resource paths read too.
#include <QFile>
#include <QFileInfo>
#include <new>

#include "platform/files.h"

namespace pavolin {

// Files are read only to be shown as pictures, so a file larger than any
// picture is not read at all, and a file that doesn't say its size (those
// under /proc say 0 and may never end) only until it has outgrown one.
Bytes LocalFileService::ReadFileBytes(const std::string& path) {
  if (path.empty()) return {};
  const QString name = QString::fromStdString(path);
  // Only regular files: a folder has no bytes, and a device or a pipe may
  // never come to an end.
  if (!QFileInfo(name).isFile()) return {};
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly) || file.isSequential()) return {};
  const qint64 size = file.size();
  if (size < 0 || static_cast<quint64>(size) > kLargestPicture) return {};
  try {
    Bytes bytes;
    // Room that is never written costs address space only; growing instead
    // would hold the old and the new copy at once.
    bytes.reserve(size > 0 ? static_cast<std::size_t>(size) : kLargestPicture);
    char chunk[64 * 1024];
    qint64 read = 0;
    // Reading on past the size takes in what was added meanwhile.
    while ((read = file.read(chunk, sizeof chunk)) > 0) {
      if (bytes.size() + static_cast<std::size_t>(read) > kLargestPicture) return {};
      bytes.insert(bytes.end(), chunk, chunk + read);
    }
    if (read < 0) return {};
    return bytes;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace pavolin
