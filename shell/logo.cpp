// The logo picture that a left click replaces with a file of the user's choice.
#include "platform/services.h"
#include "shell/handlers.h"

namespace pavolin {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;

// Nothing is checked here: an empty or unreadable choice gives no bytes, and
// the picture box shows bytes that are no picture as an empty box.
void Pressed(Context& context) {
  context.runtime.OpenFileDialog(kMain, "LogoFileDialog");
  const std::string name = context.runtime.GetText(kMain, "LogoFileDialog", Property::FileName);
  const Bytes content = context.files.ReadFileBytes(name);
  context.runtime.SetProperty(kMain, "LogoPicture", Property::Picture, content);
}

}  // namespace

void RegisterLogoHandlers(HandlerTable& table) { table.Add("Logo.Pressed", Pressed); }

}  // namespace pavolin
