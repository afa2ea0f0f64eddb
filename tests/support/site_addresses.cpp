/*
 * Holds the expected address for each site shortcut, keyed by window, control kind and caption.
 * Some rows also carry a signed address with account and token parameters, and one carries an
 * extra text. The table is built once and scanned linearly by FindSiteShortcut. SignedAddress
 * picks which address a test should expect, and SteeredView names the browser view that shortcut
 * is expected to drive.
 */
#include "tests/support/site_addresses.h"

namespace pavolin::testing {
namespace {

// Short aliases keep most table rows on one or two lines.
constexpr WindowId kMain = WindowId::MainWindow;
constexpr WindowId kGames = WindowId::GamesWindow;
constexpr WindowId kLearning = WindowId::LearningWindow;
constexpr ControlKind kButton = ControlKind::Button;
constexpr ControlKind kItem = ControlKind::MenuItem;
constexpr ControlKind kPicture = ControlKind::PictureBox;

}  // namespace

// Built on the first call and kept for the process, so pointers from FindSiteShortcut stay valid.
const std::vector<SiteShortcut>& SiteShortcuts() {
  // The learning pages carry account 1234567890 and their own token, the
  // tokens given in the order of the learning column.
  static const std::vector<SiteShortcut> table = {
      {kMain, kButton, "洛克王国", "17roco.qq.com"},
      {kMain, kButton, "奥拉星", "http://aola.100bt.com/"},
      {kMain, kButton, "奥比岛", "www.aobi.com"},
      {kMain, kButton, "摩尔庄园", "http://mole.61.com/"},
      {kMain, kButton, "卡布西游", "http://www.4399.com/flash/48399.htm"},
      {kMain, kButton, "儿童影院", "http://www.61ertong.com/ertongyingyuan/"},
      {kMain, kButton, "优秀作文", "http://www.61ertong.com/youxiuzuowen/"},
      {kMain, kButton, "儿童歌曲", "http://www.61ertong.com/ertonggequ/"},
      {kMain, kButton, "儿童故事", "http://www.61ertong.com/youshengduwu/"},
      {kMain, kButton, "少儿书库", "http://www.61ertong.com/ertongwenxue/"},
      {kMain, kButton, "儿童学习", "http://www.61ertong.com/"},
      {kMain, kButton, "动漫世界", "http://donghua.cntv.cn/"},
      {kMain, kButton, "多特软件下载", "www.duote.com"},
      {kMain, kItem, "洛克王国", "17roco.qq.com"},
      // Ours: the portal's home page beside its page of children's games.
      {kMain, kItem, "X4399小游戏", "http://www.4399.com/"},
      {kMain, kItem, "X4399儿童游戏", "http://www.4399.com/flash_fl/13_1.htm"},

      {kGames, kButton, "4399", "www.4399.com"},
      {kGames, kButton, "7K7K", "www.7k7k.com"},
      {kGames, kButton, "3366", "www.3366.com"},
      {kGames, kButton, "洛克王国", "17roco.qq.com"},
      {kGames, kButton, "网页游戏", "http://www.37.com/"},
      {kGames, kPicture, "", "17roco.qq.com"},

      {kLearning, kButton, "儿童学习小游戏",
       "http://www.hongen.com/index.php?c=List&a=GameIframe&cateId=60&baidu=1",
       "http://www.hongen.com/index.php?c=List&a=GameIframe&cateId=60&baidu=1"
       "&bd_user=1234567890&bd_sig=0123456789abcdef0123456789abcde1"},
      {kLearning, kButton, "减法游戏", "http://www.hongen.com/index.php?c=Sai&a=Iframe&gameId=103",
       "http://www.hongen.com/index.php?c=Sai&a=Iframe&gameId=103"
       "&bd_user=1234567890&bd_sig=0123456789abcdef0123456789abcde2"},
      {kLearning, kButton, "加法游戏", "http://www.hongen.com/index.php?c=Sai&a=Iframe&gameId=100",
       "http://www.hongen.com/index.php?c=Sai&a=Iframe&gameId=100"
       "&bd_user=1234567890&bd_sig=0123456789abcdef0123456789abcde3"},
      {kLearning, kButton, "乘法游戏", "http://www.hongen.com/index.php?c=Sai&a=Iframe&gameId=105",
       "http://www.hongen.com/index.php?c=Sai&a=Iframe&gameId=105"
       "&bd_user=1234567890&bd_sig=0123456789abcdef0123456789abcde4"},
      {kLearning, kButton, "作文大全", "http://www.zuowen.com/zuowen/",
       "http://www.zuowen.com/zuowen/?bd_user=1234567890&bd_sig=0123456789abcdef0123456789abcde5"},
      {kLearning, kButton, "拼音学习", "http://www.hongen.com/index.php?c=Sai&a=Iframe&gameId=87",
       "http://www.hongen.com/index.php?c=Sai&a=Iframe&gameId=87"
       "&bd_user=1234567890&bd_sig=0123456789abcdef0123456789abcde6"},
      {kLearning, kButton, "英语单词练习", "http://app.baidu.com/165197?canvas_pos=platform",
       nullptr, "根据所给单词，选出正确答案。如果错误，动物不会动"},
      {kLearning, kButton, "英语作文", "http://www.hjenglish.com/eac/baidu2",
       "http://www.hjenglish.com/eac/baidu2"
       "?bd_user=1234567890&bd_sig=0123456789abcdef0123456789abcde7"},
      {kLearning, kButton, "小学生作文（高年级）", "http://app.baidu.com/ebook?appid=190868"},
      {kLearning, kButton, "拼音声母表", "http://app.baidu.com/173892?canvas_pos=platform"},
  };
  return table;
}

const SiteShortcut* FindSiteShortcut(WindowId window, const std::string& caption,
                                     ControlKind kind) {
  // The first row matching all three keys wins. The kind separates a button from a menu item with
  // the same caption on the main window. The picture box has an empty caption, so it is found with
  // "".
  for (const SiteShortcut& shortcut : SiteShortcuts()) {
    if (shortcut.window == window && shortcut.kind == kind && shortcut.caption == caption) {
      return &shortcut;
    }
  }
  return nullptr;
}

std::string SignedAddress(const SiteShortcut& shortcut) {
  // Rows without a signed address fall back to the plain one. For example, every games-window row
  // gives its plain address.
  return shortcut.signed_address ? shortcut.signed_address : shortcut.address;
}

std::string SteeredView(const SiteShortcut& shortcut) {
  // Only learning-window shortcuts steer the learning view. Main-window and games-window shortcuts
  // both map to the main window's browser view.
  return shortcut.window == kLearning ? "LearningWindow.LearningBrowserView"
                                      : "MainWindow.BrowserView";
}

}  // namespace pavolin::testing
