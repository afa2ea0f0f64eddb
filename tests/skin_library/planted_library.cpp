/*
 * When a program loads this library, it appends a line to the file named by the marker variable,
 * if that variable is set and the file opens. Its SkinH_AttachRes ignores its arguments and
 * returns kPlantedAnswer.
 */
#include "tests/skin_library/planted_library.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// A load-time constructor, so the marker shows the library's code ran even if none of its
// functions is ever called.
__attribute__((constructor)) void LeaveMarker() {
  const char* marker = std::getenv(pavolin::testing::kPlantedMarkerVariable);
  if (marker == nullptr) return;
  const int fd = ::open(marker, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return;
  constexpr char kLine[] = "loaded\n";
  [[maybe_unused]] const ssize_t written = ::write(fd, kLine, sizeof kLine - 1);
  ::close(fd);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t SkinH_AttachRes(
    const std::uint8_t*, std::int32_t, const char*, std::int32_t, std::int32_t, std::int32_t) {
  return pavolin::testing::kPlantedAnswer;
}
