// Fixed notices, the tune-up window and its cache clearing.
#include <string>

#include "platform/services.h"
#include "shell/handlers.h"
#include "ui/definitions.h"

namespace pavolin {
namespace {

// The makers' own contacts; none of them is a build setting, since anyone
// may read the about box.
constexpr char kMessengerAccount[] = "2468013579";
constexpr char kReportMailbox[] = "bugs";

std::string AboutText() {
  const std::string host = kMakersHost;
  const std::string lines[] = {
      "Pavolin儿童浏览器，由Tesmar软件小组制作",
      "官方网站：" + host,
      std::string("QQ：") + kMessengerAccount,
      std::string("问题反馈：") + kReportMailbox + "@" + host,
      "     【本浏览器版权归Tesmar软件小组所有】",
  };
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

void About(Context& context) { context.runtime.ShowMessage(AboutText()); }

void Speed(Context& context) {
  context.runtime.ShowMessage("加速模块已经开启，是否成功，请刷新页面");
}

void Security(Context& context) {
  context.runtime.ShowMessage(
      "安全系统已经启动，可能有些网站无法进入\r\n"
      "不允许进入的网站将变成空白页\r\n"
      "说明：只对Tesmar软件小组所知道的恶意网站禁止");
}

void PopUps(Context& context) {
  context.runtime.ShowMessage(
      "请不要进入会弹窗的网站，本浏览器是不支持弹窗网站的\r\n"
      "如真的需要进入，请配合广告弹窗隐蔽器使用\r\n"
      "隐蔽器多特软件站可以下载。");
}

void OpenTuneUp(Context& context) { context.runtime.LoadWindow(WindowId::TuneUpWindow); }

// The box warns of the pause before the clearing holds the windows.
void ClearCache(Context& context) {
  context.runtime.ShowMessage("正在清理，可能会卡几秒中，请等待");
  context.web_cache.ClearWebCache(1);
}

void StartSpeedUp(Context& context) { context.runtime.ShowMessage("系统已启动，请刷新页面"); }

void NetSpeed(Context& context) { context.runtime.ShowMessage("更新功能中..."); }

}  // namespace

void RegisterNoticeHandlers(HandlerTable& table) {
  table.Add("Notices.About", About);
  table.Add("Notices.Speed", Speed);
  table.Add("Notices.Security", Security);
  table.Add("Notices.PopUps", PopUps);
  table.Add("TuneUp.Open", OpenTuneUp);
  table.Add("TuneUp.ClearCache", ClearCache);
  table.Add("TuneUp.StartSpeedUp", StartSpeedUp);
  table.Add("TuneUp.NetSpeed", NetSpeed);
}

}  // namespace pavolin
