// Loads the skin engine library by its full path and calls SkinH_AttachRes.
#pragma once

#include <map>
#include <string>

#include "platform/services.h"

namespace pavolin {

// The library is opened by the full path it is given, never through the
// system's library search path, so no other folder can slip in a library of
// the same name. Only a regular file owned by the running user or by root,
// that neither group nor others may write, is loaded; it is never followed as
// a link. Anything else, a path that is not absolute, a library that can't be
// loaded or one without SkinH_AttachRes gives -1; nothing else happens.
//
// A library once loaded stays loaded for the life of the process and its
// entry point, or the lack of one, is kept per path: the engine leaves
// styling objects inside the running application, so unloading it would pull
// code out from under them. A file that is refused or fails to load is not
// remembered, so a later call can still succeed.
class LibrarySkinKit : public SkinKit {
 public:
  std::int32_t AttachRes(const std::string& library_path, const std::uint8_t* skin,
                         std::int32_t length, const char* text, std::int32_t reserved1,
                         std::int32_t reserved2, std::int32_t reserved3) override;

 private:
  using AttachFunction = std::int32_t (*)(const std::uint8_t*, std::int32_t, const char*,
                                          std::int32_t, std::int32_t, std::int32_t);
  std::map<std::string, AttachFunction> loaded_;
};

}  // namespace pavolin
