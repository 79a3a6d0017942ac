/*
 * Decides whether adding text or images to a note or list item stays within its limit, and words
 * the refusal when it does not. The Make functions fill a request for either a normal note or an
 * item kind, and FitsContentLimit looks up the matching rule and compares the present count plus
 * the addition against it. Limits come from gAppConstants, which must be set before any check,
 * except the normal note's character limit, which travels in the request.
 */
#include "src/core/content_limits.h"

#include "kit/base/format.h"
#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

struct ContentRule {
  const char16_t* name;
  const char16_t* unit;  // "每条" for items, "每张" for notes
  int64_t char_limit;
  int64_t image_limit;
};

// Leaves rule untouched when it returns false, which happens when note_kind matches none of the
// three item kinds.
bool FindRule(const ContentLimitRequest& request, ContentRule* rule) {
  const AppConstants& c = *gAppConstants;
  // Tested first, so note_kind is ignored for normal notes; their builders never fill it.
  if (request.is_normal_note) {
    *rule = {u"普通便签", u"每张", request.normal_note_char_limit, c.max_normal_note_images};
    return true;
  }
  const struct {
    const std::u16string& kind;
    ContentRule rule;
  } items[] = {
      {c.note_type_todo,
       {u"待办事项", u"每条", c.max_todo_item_text_length, c.max_todo_item_images}},
      {c.note_type_remind,
       {u"提醒事项", u"每条", c.max_remind_item_text_length, c.max_remind_item_images}},
      {c.note_type_timeaxis,
       {u"时间轴事项", u"每条", c.max_timeaxis_item_text_length, c.max_timeaxis_item_images}},
  };
  for (const auto& item : items) {
    if (item.kind == request.note_kind) {
      *rule = item.rule;
      return true;
    }
  }
  return false;
}

}  // namespace

ContentLimitRequest MakeTextLimitRequest(const std::u16string& note_kind, uint32_t added_chars) {
  ContentLimitRequest request;
  request.note_kind = note_kind;
  request.check_text = true;
  request.added_chars = added_chars;
  return request;
}

ContentLimitRequest MakeImageLimitRequest(const std::u16string& note_kind, uint32_t added_images) {
  ContentLimitRequest request;
  request.note_kind = note_kind;
  request.added_images = added_images;
  return request;
}

// The caller supplies the limit here because FindRule has no constant to fall back on for normal
// note text.
ContentLimitRequest MakeNormalNoteTextRequest(uint32_t char_limit, uint32_t added_chars) {
  ContentLimitRequest request;
  request.is_normal_note = true;
  request.normal_note_char_limit = char_limit;
  request.check_text = true;
  request.added_chars = added_chars;
  return request;
}

ContentLimitRequest MakeNormalNoteImageRequest(uint32_t added_images) {
  ContentLimitRequest request;
  request.is_normal_note = true;
  request.added_images = added_images;
  return request;
}

// Writes refusal only when returning false; on success the string keeps its earlier content.
bool FitsContentLimit(const ContentLimitRequest& request, int64_t present,
                      std::u16string* refusal) {
  ContentRule rule{};
  if (!FindRule(request, &rule)) {
    *refusal = u"内部错误";
    return false;
  }
  if (request.check_text) {
    // The limit is inclusive: with a limit of 100 and 90 present, adding 10 fits and adding 11 is
    // refused. The sum is 64-bit because present is.
    if (present + request.added_chars <= rule.char_limit) return true;
    // A paste refused left nothing to delete: it says that nothing went in.
    *refusal =
        nbase::FormatWideString(request.pasted ? u"%s中的内容不能超过%d字符，粘贴的内容未插入"
                                               : u"%s中的内容不能超过%d字符，请删除多余的字符",
                                rule.name, rule.char_limit);
    return false;
  }
  if (present + request.added_images <= rule.image_limit) return true;
  *refusal =
      nbase::FormatWideString(u"%s%s最多上传%d张图片", rule.unit, rule.name, rule.image_limit);
  return false;
}

}  // namespace zettrapad
