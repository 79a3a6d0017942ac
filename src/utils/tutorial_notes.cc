/*
 * Builds the tutorial texts and wraps them as content JSON. The normal note's lines are joined
 * into a single run with a font size and colour, while a list item's line becomes a run of its own
 * without either.
 */
#include "src/utils/tutorial_notes.h"

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/utils/note_content.h"

namespace zettrapad {

namespace {

// Host of |website| ("https://www.example.com/" gives "www.example.com").
std::u16string HostName(const std::u16string& website) {
  std::u16string host = website;
  size_t scheme = host.find(u"://");
  if (scheme != std::u16string::npos) host.erase(0, scheme + 3);
  size_t path = host.find(u'/');
  if (path != std::u16string::npos) host.erase(path);
  return host;
}

}  // namespace

// Returned by value, since the last line depends on the argument.
std::vector<std::u16string> GetTutorialNormalNoteLines(const std::u16string& website) {
  std::vector<std::u16string> lines = {
      u"1.编辑：直接单击",
      u"2.插入图片：鼠标右键插入或直接粘贴",
      u"3.新建1张便签：点侧边的\"+\"",
      u"4.贴边隐藏：拖动到桌面边缘（仅经典模式生效）",
      u"5.切换宽屏 / 经典模式：点顶部\"切换\"图标",
      u"6.重命名：双击底部标题或侧边小书签",
      u"7.窗口置顶：点顶部\"图钉\"图标",
      u"8.换肤或透明模式：点顶部\"衣服\"图标",
      u"9.当前便签独立显示：侧边小书签鼠标右键",
      u"10.侧边小书签排序：按住上下拖动",
      u"12.私密便签解锁后再上锁：点\"锁\"图标",
      u"13.多端云同步：登录即可",
      u"14.团队协作：邀请好友加入团队或网页分享",
      u"官网：" + HostName(website),
  };
  // The last line gets its line end too, so callers can join the lines without separators.
  for (std::u16string& line : lines) line += u"\r\n";
  return lines;
}

const std::vector<std::u16string>& GetTutorialTodoNoteLines() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::u16string> lines = {
      u"编辑：直接单击",
      u"新增：点击某条事项后按Enter键，或点底部的\"+\"",
      u"完成：点击左侧小方框",
      u"插入图片：鼠标右键插入或截图粘贴",
      u"设定重复 / 提醒：鼠标右键单击",
      u"鼠标右键：放弃、移动、置顶、排序、删除",
      u"批量操作：按住Ctrl键可多选后鼠标右键",
      u"更多说明：请看另一张初始普通类便签",
  };
  return lines;
}

const std::vector<std::u16string>& GetTutorialTimeAxisNoteLines() {
  static const std::vector<std::u16string> lines = {
      u"时间轴：按时间线，记录过去，规划未来", u"新增：双击空白处、或鼠标右键、或点击底部的\"+\"",
      u"编辑：双击进入，可插入 / 粘贴图片",    u"鼠标右键：可移动、删除、复制内容",
      u"批量操作：按住Ctrl键可多选后鼠标右键", u"更多说明：请看另一张初始普通类便签",
  };
  return lines;
}

// Reads the host and the colour through gAppConstants, which must be set before the call.
std::u16string MakeTutorialNormalNoteContent(int64_t font_size) {
  std::u16string text;
  for (const std::u16string& line : GetTutorialNormalNoteLines(gAppConstants->website_host)) {
    text += line;
  }
  return MakeTextRunContentJson(text, &font_size, &gAppConstants->default_content_text_color);
}

std::u16string MakeTutorialItemContent(const std::u16string& line) {
  return MakeTextRunContentJson(line);
}

}  // namespace zettrapad
