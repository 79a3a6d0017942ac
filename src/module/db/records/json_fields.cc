/*
 * Walks field tables to write a struct into a JSON object and to read it back. A table is prepared
 * once, by AppendField and then ResolveRules; afterwards both directions follow the same entries
 * and call the functions stored in them. Reading uses one cursor per object level, which
 * base-class fields share, while nested objects come back in through ReadFields. Outcomes travel
 * upwards as Status and Take, and ReadContext keeps the path and the first problem.
 */
#include "src/module/db/records/json_fields.h"

#include <cstdlib>
#include <set>

#include "kit/base/log.h"

namespace zettrapad {
namespace json_internal {
namespace {

// Finds the members of one object in table order. While the object's members
// come in exactly the order of the lookups (as the writer leaves them), each
// lookup is one comparison; after the first deviation it falls back to the
// search of the accessors, where the first member of a name wins. The shortcut
// is exact: while in order, the members passed over carry the earlier keys,
// and keys are unique within a level.
class MemberCursor {
 public:
  // For a value that is no object, object_ stays null and each Find gives nullptr, so its members
  // read as missing.
  explicit MemberCursor(const JsonValue& object)
      : object_(object.IsObject() ? &object : nullptr),
        next_(object_ ? object.MemberBegin() : JsonValue::ConstMemberIterator()) {}

  const JsonValue* Find(std::u16string_view key) {
    if (object_ == nullptr) return nullptr;
    // With lookups a, b, c on an object holding a, c, b: a matches and next_ moves to c; b does
    // not match, so it and the later c are searched for by name. A left-out or unknown member ends
    // the shortcut in the same way.
    if (in_order_ && next_ != object_->MemberEnd()) {
      if (IsJsonName(next_->name, key)) {
        const JsonValue* value = &next_->value;
        ++next_;
        return value;
      }
    }
    in_order_ = false;
    return FindJsonMember(*object_, key);
  }

 private:
  // Must stay declared before next_, whose initialiser tests it: members are initialised in
  // declaration order.
  const JsonValue* object_;
  JsonValue::ConstMemberIterator next_;
  bool in_order_ = true;
};

// Keys of one object level, a base class's included.
void CheckUniqueKeys(const std::vector<FieldSpec>& fields, std::set<std::u16string_view>& keys) {
  // Base fields share the set because they land in the same JSON object. An inline group is a
  // level of its own and gets a fresh set when ResolveRules recurses into it.
  for (const FieldSpec& field : fields) {
    if (field.to_base != nullptr) {
      CheckUniqueKeys(field.BaseFields(), keys);
    } else if (!keys.insert(field.key).second) {
      ZLOG_ERR(u"JSON field table: key \"{0}\" appears twice") << field.key;
      std::abort();
    }
  }
}

Status ReadWithCursor(const std::vector<FieldSpec>& fields, MemberCursor& cursor, void* owner,
                      ReadContext& context);

}  // namespace

void ReadContext::Problem(std::u16string_view key, std::u16string_view what) {
  if (has_problem_) return;
  has_problem_ = true;
  // For the path "items", index 2 and the key "sort", this builds "items[2].sort: missing".
  for (const Step& step : path_) {
    if (step.index >= 0) {
      problem_ += u'[';
      for (char c : std::to_string(step.index)) problem_ += static_cast<char16_t>(c);
      problem_ += u']';
    } else {
      if (!problem_.empty()) problem_ += u'.';
      problem_ += step.key;
    }
  }
  if (!problem_.empty()) problem_ += u'.';
  problem_ += key;
  problem_ += u": ";
  problem_ += what;
}

std::u16string_view UpToNul(std::u16string_view text) {
  size_t nul = FindNul(text);
  return nul == std::u16string_view::npos ? text : text.substr(0, nul);
}

void SetText(JsonValue& out, const std::u16string& text, JsonAllocator& allocator) {
  std::u16string_view kept = UpToNul(text);
  // Passing the allocator makes the document copy the characters, so |text| may go away before the
  // document does.
  out.SetString(kept.data(), static_cast<rapidjson::SizeType>(kept.size()), allocator);
}

void AppendField(std::vector<FieldSpec>& fields, const FieldSpec& spec) {
  if (!spec.splice) {
    fields.push_back(spec);
    return;
  }
  for (const FieldSpec& member : spec.group) AppendField(fields, member);
}

void ResolveRules(std::vector<FieldSpec>& fields, JsonRule inherited) {
  std::set<std::u16string_view> keys;
  CheckUniqueKeys(fields, keys);
  for (FieldSpec& field : fields) {
    if (field.rule == JsonRule::kInherit) field.rule = inherited;
    // Only a member of its own can fall back to its default.
    if (field.rule == JsonRule::kDefault && field.reset == nullptr)
      field.rule = JsonRule::kOptional;
    // Passes on the table's rule, not this entry's: a Group marked Gate() in a lenient table still
    // has optional members unless they name a rule.
    ResolveRules(field.group, inherited);
  }
}

void WriteFields(const std::vector<FieldSpec>& fields, const void* owner, JsonValue& object,
                 JsonAllocator& allocator) {
  for (const FieldSpec& field : fields) {
    if (field.to_base != nullptr) {
      // The cast only lets to_base adjust the address to the base part; nothing is written through
      // it.
      WriteFields(field.BaseFields(), field.to_base(const_cast<void*>(owner)), object, allocator);
      continue;
    }
    if (field.written_if != nullptr && !field.written_if(owner)) continue;
    if (field.omitted_when != nullptr && field.omitted_when(owner)) continue;
    JsonValue value;
    field.write(field, owner, value, allocator);
    // AddMember does not look for an existing member of that name, so unique keys rest on the
    // check in ResolveRules.
    object.AddMember(JsonValue(rapidjson::StringRef(field.key.data(), field.key.size())), value,
                     allocator);
  }
}

Take ToTake(Status status) {
  switch (status) {
    case Status::kComplete:
      return Take::kTaken;
    case Status::kIncomplete:
      return Take::kPartial;
    case Status::kStopped:
      break;
  }
  return Take::kStopped;
}

Status ReadFields(const std::vector<FieldSpec>& fields, const JsonValue& object, void* owner,
                  ReadContext& context) {
  MemberCursor cursor(object);
  return ReadWithCursor(fields, cursor, owner, context);
}

namespace {

Status ReadWithCursor(const std::vector<FieldSpec>& fields, MemberCursor& cursor, void* owner,
                      ReadContext& context) {
  bool incomplete = false;
  for (const FieldSpec& field : fields) {
    if (field.to_base != nullptr) {
      // A gate that stops inside the base stops the owner too, since both are read from one
      // object.
      Status status = ReadWithCursor(field.BaseFields(), cursor, field.to_base(owner), context);
      if (status == Status::kStopped) return Status::kStopped;
      incomplete = incomplete || status == Status::kIncomplete;
      continue;
    }
    // Tests the flag as read so far, so its member must stand earlier in the table. Entries with
    // |presence| are exempt: their flag is set from the JSON below, and a flag still false would
    // keep them from being read.
    if (field.presence == nullptr && field.written_if != nullptr && !field.written_if(owner)) {
      continue;
    }
    const JsonValue* value = cursor.Find(field.key);
    // Comes before the rules, so absence is accepted even for a gate; a member of the wrong type
    // is still rejected.
    if (value == nullptr && field.omitted_when != nullptr) continue;
    if (field.presence != nullptr) {
      const bool present = value != nullptr && value->IsObject();
      field.presence(owner, present);
      if (!present) continue;
    }
    Take take = value != nullptr ? field.read(field, *value, owner, context) : Take::kRejected;
    switch (take) {
      case Take::kTaken:
        break;
      case Take::kRejected:
        // Covers both a missing and a mistyped member, and the read still counts as complete.
        // |reset| is set here, because ResolveRules made the entries without one optional.
        if (field.rule == JsonRule::kDefault) {
          field.reset(owner);
          break;
        }
        if (value == nullptr) {
          context.Problem(field.key, u"missing");
        } else {
          context.Problem(field.key, std::u16string(u"not ") + field.expects);
        }
        incomplete = true;
        if (field.rule == JsonRule::kGate) return Status::kStopped;
        break;
      case Take::kPartial:
        incomplete = true;
        break;
      case Take::kStopped:
        incomplete = true;
        // Without the gate rule the stop ends at this member: what was read of it stays, and the
        // next field follows.
        if (field.rule == JsonRule::kGate) return Status::kStopped;
        break;
    }
  }
  return incomplete ? Status::kIncomplete : Status::kComplete;
}

}  // namespace
}  // namespace json_internal
}  // namespace zettrapad
