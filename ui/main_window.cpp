/*
 * Builds the main browser window as a flat list of control definitions. The list holds a logo with
 * its file dialog, navigation and notice buttons, an address box, two rows of shortcut buttons,
 * the browser view, a timer, and six menus with their items. Each interactive control carries a
 * string key such as Navigation.Go rather than code. The window binds its created and moved events
 * the same way.
 */
#include "ui/controls.h"
#include "ui/definitions.h"

namespace pavolin {

WindowDefinition MainWindowDefinition() {
  WindowDefinition window =
      Window(WindowId::MainWindow, "Pavolin（测试版）", 885, 519, FrameKind::Sizable);
  window.bindings = {{Event::Created, "MainWindow.Created"},
                     {Event::PositionChanged, "MainWindow.PositionChanged"}};

  auto& c = window.controls;

  ControlDefinition logo =
      PictureBox("LogoPicture", {8, 0, 80, 72}, ":/pictures/logo.jpg", "Logo.Pressed");
  logo.cursor = Cursor::Hand;
  c.push_back(logo);

  // The dialog has no rect; its parent is the logo picture, which ties it to the control keyed
  // Logo.Pressed.
  ControlDefinition dialog = Control(ControlKind::FileDialog, "LogoFileDialog");
  dialog.parent = "LogoPicture";
  c.push_back(dialog);

  c.push_back(Button("Button1", "←后退", {88, 0, 64, 32}, "Navigation.Back"));
  c.push_back(Button("Button2", "刷新", {152, 0, 48, 32}, "Navigation.Refresh"));
  c.push_back(Button("Button3", "前进→", {200, 0, 56, 32}, "Navigation.Forward"));
  c.push_back(Button("Button4", "说明", {256, 0, 56, 32}, "Notices.About"));

  // The address box starts on kStartAddressHost, the same host the browser view starts on, so the
  // two agree before any navigation. kMakersHost is also offered in the drop-down list.
  ControlDefinition address =
      Control(ControlKind::ComboBox, "AddressBox", {320, 0, 232, 20}, kStartAddressHost);
  address.items = {"baidu.com", "hao123.com", "4399.com", kMakersHost};
  c.push_back(address);

  c.push_back(Button("Button5", "GO", {552, 0, 48, 24}, "Navigation.Go"));
  c.push_back(Button("Button6", "加速", {600, 0, 32, 24}, "Notices.Speed"));
  c.push_back(Button("Button7", "安全系统", {640, 0, 80, 32}, "Notices.Security"));
  c.push_back(Button("Button8", "白屏刷新", {720, 0, 80, 32}, "MainWindow.WhiteScreenRefresh"));

  // At 64 pixels high, this button spans both top rows, unlike its 32-pixel neighbours.
  ControlDefinition learning = Button("Button9", "学习 百宝箱", {800, 0, 72, 64}, "Learning.Open");
  learning.font = FontSpec{"楷体_GB2312", 21, 400};
  c.push_back(learning);

  c.push_back(Label("Label1", "游戏：", {320, 24, 32, 24}));
  // Shortcut numbers do not follow screen order. The game row holds 1 to 5 and the children row 6
  // to 10, while 11 to 15 sit on other buttons and menu items.
  c.push_back(Button("Button10", "洛克王国", {352, 24, 56, 24}, "Shortcut.1"));
  c.push_back(Button("Button11", "奥拉星", {408, 24, 56, 24}, "Shortcut.2"));
  c.push_back(Button("Button12", "奥比岛", {464, 24, 56, 24}, "Shortcut.3"));
  c.push_back(Button("Button13", "摩尔庄园", {520, 24, 56, 24}, "Shortcut.4"));
  c.push_back(Button("Button14", "卡布西游", {576, 24, 56, 24}, "Shortcut.5"));
  c.push_back(Button("Button15", "多特软件下载", {640, 32, 80, 32}, "Shortcut.13"));
  c.push_back(Button("Button16", "游戏 挂机", {720, 32, 40, 32}, "Navigation.IdleOn"));
  c.push_back(Button("Button17", "取消 挂机", {760, 32, 40, 32}, "Navigation.IdleOff"));
  c.push_back(Button("Button18", "儿童学习", {88, 40, 72, 32}, "Shortcut.11"));
  c.push_back(Button("Button19", "推荐游戏", {160, 40, 72, 32}, "Games.Open"));
  c.push_back(Button("Button20", "动漫世界", {232, 40, 80, 32}, "Shortcut.12"));
  c.push_back(Label("Label2", "儿童：", {320, 48, 32, 24}));
  c.push_back(Button("Button21", "儿童影院", {352, 48, 56, 24}, "Shortcut.6"));
  c.push_back(Button("Button22", "优秀作文", {408, 48, 56, 24}, "Shortcut.7"));
  c.push_back(Button("Button23", "儿童歌曲", {464, 48, 56, 24}, "Shortcut.8"));
  c.push_back(Button("Button24", "儿童故事", {520, 48, 56, 24}, "Shortcut.9"));
  c.push_back(Button("Button25", "少儿书库", {576, 48, 56, 24}, "Shortcut.10"));

  // The view's top of 72 is where the children row ends (48 + 24) and matches the logo's height,
  // so the view sits just below the controls. This is the only control that binds NewWindow.
  ControlDefinition view = Control(ControlKind::Browser, "BrowserView", {8, 72, 856, 368});
  view.start_address = kStartAddressHost;
  view.bindings = {{Event::NewWindow, "Navigation.NewWindow"}};
  c.push_back(view);

  c.push_back(Timer("PlayTimer", "PlayTimer.Tick"));

  c.push_back(Menu("Menu1", "游戏"));
  // Each item's second argument repeats the name of a Menu pushed just above it.
  c.push_back(MenuItem("MenuItem1", "Menu1", "洛克王国", "Shortcut.14"));
  c.push_back(MenuItem("MenuItem2", "Menu1", "X4399小游戏", "Shortcut.PortalHome"));
  c.push_back(MenuItem("MenuItem3", "Menu1", "X4399儿童游戏", "Shortcut.15"));
  c.push_back(Menu("Menu2", "设置"));
  c.push_back(MenuItem("MenuItem4", "Menu2", "基本设置", "Settings.Open"));
  c.push_back(Menu("Menu3", "游戏优化"));
  c.push_back(MenuItem("MenuItem5", "Menu3", "优化", "TuneUp.Open"));
  c.push_back(Menu("Menu4", "家长"));
  c.push_back(MenuItem("MenuItem6", "Menu4", "家长须知", "ParentsNotice.Open"));
  c.push_back(Menu("Menu5", "皮肤"));
  // Skin keys are numbers chosen per skin, not positions in the menu; the third entry, for
  // example, uses Skin.18.
  c.push_back(MenuItem("MenuItem7", "Menu5", "默认皮肤", "Skin.6"));
  c.push_back(MenuItem("MenuItem8", "Menu5", "绿色森林", "Skin.7"));
  c.push_back(MenuItem("MenuItem9", "Menu5", "白色简洁", "Skin.18"));
  c.push_back(MenuItem("MenuItem10", "Menu5", "中国风", "Skin.13"));
  c.push_back(MenuItem("MenuItem11", "Menu5", "黑色炫酷", "Skin.25"));
  c.push_back(MenuItem("MenuItem12", "Menu5", "蓝色简洁", "Skin.20"));
  c.push_back(MenuItem("MenuItem13", "Menu5", "蓝色水晶", "Skin.21"));
  c.push_back(Menu("Menu6", "说明"));
  c.push_back(MenuItem("MenuItem14", "Menu6", "请不要进入会弹窗的网站_本浏览器是不支持弹窗网站的",
                       "Notices.PopUps"));
  c.push_back(MenuItem("MenuItem15", "Menu6", "有问题_请点击反馈", "Feedback.Open"));
  return window;
}

}  // namespace pavolin
