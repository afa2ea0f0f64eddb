// The program as it runs on the desktop: the Qt runtime, the real services
// and every handler, wired together.
#pragma once

#include "app/program.h"
#include "platform/files.h"
#include "platform/qt/qt_window_runtime.h"
#include "platform/skin_kit.h"
#include "platform/smtp_client.h"
#include "platform/web_cache.h"

namespace pavolin {

struct DesktopProgram {
  explicit DesktopProgram(QtRuntimeOptions options = {});
  DesktopProgram(const DesktopProgram&) = delete;
  DesktopProgram& operator=(const DesktopProgram&) = delete;

  QtWindowRuntime runtime;
  LocalFileService files;
  QtWebCache web_cache;
  CurlSmtpClient smtp;
  LibrarySkinKit skin_kit;
  Context context;
  const HandlerTable handlers;
};

}  // namespace pavolin
