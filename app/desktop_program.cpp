#include "app/desktop_program.h"

#include "ui/definitions.h"

namespace pavolin {

DesktopProgram::DesktopProgram(QtRuntimeOptions options)
    : runtime(AllWindowDefinitions(), std::move(options)),
      web_cache(runtime.Profile()),
      context{runtime, files, web_cache, smtp, skin_kit, DefaultBuildSettings()},
      handlers(AllHandlers()) {
  runtime.Attach(&handlers, &context);
}

}  // namespace pavolin
