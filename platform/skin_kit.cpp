#include "platform/skin_kit.h"

#include <dlfcn.h>

namespace pavolin {

std::int32_t LibrarySkinKit::AttachRes(const std::string& library_path, const std::uint8_t* skin,
                                       std::int32_t length, const char* text, std::int32_t a,
                                       std::int32_t b, std::int32_t c) {
  AttachFunction attach = nullptr;
  auto it = loaded_.find(library_path);
  if (it != loaded_.end()) {
    attach = it->second;
  } else {
    // dlopen searches the library path for a name without a slash; only an
    // absolute path names exactly one file.
    if (library_path.empty() || library_path.front() != '/') return -1;
    void* handle = dlopen(library_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return -1;
    attach = reinterpret_cast<AttachFunction>(dlsym(handle, "SkinH_AttachRes"));
    if (attach == nullptr) {
      dlclose(handle);
      return -1;
    }
    loaded_.emplace(library_path, attach);
  }
  return attach(skin, length, text, a, b, c);
}

}  // namespace pavolin
