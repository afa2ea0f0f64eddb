/*
 * Builds the parents' notice window: one fixed-size, read-only, multi-line edit box holding a
 * preset notice, with no other controls and no bindings.
 */
#include "ui/controls.h"
#include "ui/definitions.h"

namespace pavolin {

WindowDefinition ParentsNoticeWindowDefinition() {
  WindowDefinition window =
      Window(WindowId::ParentsNoticeWindow, "家长须知", 368, 206, FrameKind::FixedClose);

  ControlDefinition notice = EditBox("EditBox1", {8, 0, 344, 168});
  notice.multi_line = true;
  notice.read_only = true;
  // The text is a compile-time literal whose lines end in \r\n, so the content is the same every
  // time the window is built.
  notice.text =
      "本软件适合6—14岁儿童使用\r\n"
      "为保证这一年龄段正在使用电脑的孩子们的生长发育需要，我们应该督促他们养成好的习惯：\r\n"
      "(1) 在电脑前学习或游戏后，要外出呼吸一下新鲜空气；\r\n"
      "(2) 保证每天至少1小时的日光浴；\r\n"
      "(3) 每次使用电脑后必须认真地洗手洗脸；\r\n"
      "另外，在饮食方面还要特别注意：吃好早餐，保证身体摄取足够的维生素、碳水化合物和蛋白质；"
      "午餐以鱼、瘦肉、蘑菇和豆类制品等高蛋白食物为主；晚餐以低脂食品为佳，如新鲜水果和青菜。"
      "由于受荧光屏照射，皮肤极易干燥，还需要为他们补充比一般孩子更多的额外水分，以及蛋黄、鱼头、"
      "果仁等富含磷脂的食品，多吃胡萝卜、鱼肝油、牛奶和西红柿等护眼食品。\r\n";
  window.controls.push_back(notice);
  return window;
}

}  // namespace pavolin
