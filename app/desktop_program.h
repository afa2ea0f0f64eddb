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

// What a test or a benchmark puts in the place of the program's own; null
// leaves the program's own service in place.
struct DesktopOptions {
  QtRuntimeOptions runtime;
  FileService* files = nullptr;
  SmtpClient* smtp = nullptr;
  SkinKit* skin_kit = nullptr;
  const BuildSettings* settings = nullptr;
};

// A normal start says nothing on the terminal: the web engine's account of
// its set-up and the pages' console messages stay out of it, unless
// QT_LOGGING_RULES asks for them.
void KeepTerminalQuiet();

struct DesktopProgram {
  explicit DesktopProgram(const DesktopOptions& options = {});
  DesktopProgram(const DesktopProgram&) = delete;
  DesktopProgram& operator=(const DesktopProgram&) = delete;

  QtWindowRuntime runtime;
  LocalFileService files;
  QtWebCache web_cache;
  CurlSmtpClient smtp;
  LibrarySkinKit skin_kit;
  // The services the handlers work in: the ones above, or those of the options.
  Context context;
  const HandlerTable handlers;
};

}  // namespace pavolin
