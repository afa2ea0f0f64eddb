// Whole-file reads through QFile, so the program's own resource paths read too.
#include <QFile>
#include <QFileInfo>
#include <new>

#include "platform/files.h"

#if defined(__unix__)
#include <unistd.h>
#endif

namespace pavolin {
namespace {

// A file larger than the machine's memory can never be held, however the
// allocator answers; asking would only wake the out-of-memory killer.
bool TooLargeToHold(qint64 size) {
#if defined(__unix__)
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages > 0 && page_size > 0 && size / page_size >= pages) return true;
#endif
  return static_cast<quint64>(size) > Bytes().max_size();
}

}  // namespace

Bytes LocalFileService::ReadFileBytes(const std::string& path) {
  if (path.empty()) return {};
  const QString name = QString::fromStdString(path);
  // Only regular files: a folder has no bytes, and a device or a pipe may
  // never come to an end.
  if (!QFileInfo(name).isFile()) return {};
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly) || file.isSequential()) return {};
  const qint64 size = file.size();
  if (size < 0 || TooLargeToHold(size)) return {};
  try {
    Bytes bytes(static_cast<std::size_t>(size));
    qint64 done = 0;
    while (done < size) {
      const qint64 read = file.read(reinterpret_cast<char*>(bytes.data()) + done, size - done);
      if (read < 0) return {};
      if (read == 0) break;  // it shrank while being read
      done += read;
    }
    bytes.resize(static_cast<std::size_t>(done));
    // Whatever was added since the size was taken belongs to the file too.
    char chunk[64 * 1024];
    qint64 read = 0;
    while ((read = file.read(chunk, sizeof chunk)) > 0) {
      if (TooLargeToHold(static_cast<qint64>(bytes.size()) + read)) return {};
      bytes.insert(bytes.end(), chunk, chunk + read);
    }
    if (read < 0) return {};
    return bytes;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace pavolin
