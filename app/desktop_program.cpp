/*
 * Builds the desktop program; members start in their declared order, so the runtime exists before
 * the web cache takes its profile, and the context takes each service from the options or else the
 * program's own.
 */
#include "app/desktop_program.h"

#include <QLoggingCategory>

#include "ui/definitions.h"

namespace pavolin {

void KeepTerminalQuiet() {
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext=false\njs=false"));
}

DesktopProgram::DesktopProgram(const DesktopOptions& options)
    : runtime(AllWindowDefinitions(), options.runtime),
      web_cache(runtime.Profile()),
      context{runtime,
              options.files ? *options.files : files,
              web_cache,
              options.smtp ? *options.smtp : smtp,
              options.skin_kit ? *options.skin_kit : skin_kit,
              options.settings ? *options.settings : DefaultBuildSettings()},
      handlers(AllHandlers()) {
  runtime.Attach(&handlers, &context);
}

}  // namespace pavolin
