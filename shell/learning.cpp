#include <string>

#include "platform/services.h"
#include "shell/handlers.h"

namespace pavolin {
namespace {

constexpr char kLearningGamesHost[] = "www.hongen.com";  // learning games for pupils
constexpr char kAppPlatformHost[] = "app.baidu.com";     // outside web-app platform

constexpr WindowId kLearning = WindowId::LearningWindow;
constexpr char kView[] = "LearningBrowserView";

struct Member {
  const char* key;
  // Scheme, host, path and the fixed part of the query; a signed member's
  // ends in the "?" or "&" that leads its pair.
  std::string fixed;
  int token = -1;  // which PageToken the address carries; -1: none
  const char* message = nullptr;
};

// The platform's pair is added only when both the account number and the
// member's token are set: a build without them opens the plain page rather
// than one with a broken signature, and drops the "?" or "&" that would have
// led the pair, so own-host pages then have no query at all.
std::string AddressOf(const Member& member, const BuildSettings& settings) {
  if (member.token < 0) return member.fixed;
  const std::string& user = settings.platform_account_number;
  const std::string& sig = settings.page_tokens[static_cast<std::size_t>(member.token)];
  if (user.empty() || sig.empty()) return member.fixed.substr(0, member.fixed.size() - 1);
  return member.fixed + "bd_user=" + user + "&bd_sig=" + sig;
}

std::string Games(const std::string& query) {
  return std::string("http://") + kLearningGamesHost + "/index.php?" + query;
}

std::string Platform(const std::string& path) {
  return std::string("http://") + kAppPlatformHost + path;
}

void Open(Context& context) { context.runtime.LoadWindow(kLearning); }

}  // namespace

void RegisterLearningHandlers(HandlerTable& table) {
  table.Add("Learning.Open", Open);
  const Member members[] = {
      {"Learning.1", Games("c=List&a=GameIframe&cateId=60&baidu=1&"), 0},
      {"Learning.2", Games("c=Sai&a=Iframe&gameId=103&"), 1},
      {"Learning.3", Games("c=Sai&a=Iframe&gameId=100&"), 2},
      {"Learning.4", Games("c=Sai&a=Iframe&gameId=105&"), 3},
      {"Learning.5", "http://www.zuowen.com/zuowen/?", 4},
      {"Learning.6", Games("c=Sai&a=Iframe&gameId=87&"), 5},
      {"Learning.7", Platform("/165197?canvas_pos=platform"), -1,
       "根据所给单词，选出正确答案。如果错误，动物不会动"},
      {"Learning.8", "http://www.hjenglish.com/eac/baidu2?", 6},
      {"Learning.9", Platform("/ebook?appid=190868")},
      {"Learning.10", Platform("/173892?canvas_pos=platform")},
  };
  for (const Member& member : members) {
    table.Add(member.key, [member](Context& context) {
      // The view changes only once the message box is closed.
      if (member.message != nullptr) context.runtime.ShowMessage(member.message);
      context.runtime.SetProperty(kLearning, kView, Property::Address,
                                  AddressOf(member, context.settings));
      return false;
    });
  }
}

}  // namespace pavolin
