// The logo picture that a left click replaces with a file of the user's choice.
#include "platform/services.h"
#include "shell/handlers.h"

namespace pavolin {
namespace {

constexpr WindowId kMain = WindowId::MainWindow;

// Nothing is checked here: an empty, unreadable or too large choice gives no
// bytes, and the picture box shows bytes that are no picture as an empty box.
// The bytes move into the picture box; a picture may be as large as
// kLargestPicture, too much to hold twice.
void Pressed(Context& context) {
  context.runtime.OpenFileDialog(kMain, "LogoFileDialog");
  const std::string name = context.runtime.GetText(kMain, "LogoFileDialog", Property::FileName);
  context.runtime.SetProperty(kMain, "LogoPicture", Property::Picture,
                              context.files.ReadFileBytes(name));
}

}  // namespace

void RegisterLogoHandlers(HandlerTable& table) { table.Add("Logo.Pressed", Pressed); }

}  // namespace pavolin
