/*
 * Describes how a normal team note, with the folder it goes into, maps to JSON keys. The shared
 * base's members, the bundle's own and the common look, times and window groups are combined into
 * one static table, built on the first JsonFields() call. Descriptors written for the base or for
 * the folder record are adapted to the bundle type, so their keys are set down once.
 */
#include "src/module/data/note_data/note_bundles.h"

#include <utility>

namespace zettrapad {
namespace {

using Shared = TeamNoteBundleBase;

// A member of the part every team bundle shares, at this point of a table.
template <class T>
JsonField<T> SharedField(JsonField<Shared> field) {
  return jf::BaseFields<T, Shared>(std::move(field));
}

// The folder of a team snapshot names its ids as the service's.
const JsonTable<NoteExtraInfo>& TeamFolderFields() {
  using F = NoteExtraInfo;
  // The value held in local_folder_id goes under "remote_folder_id", and the parent id likewise.
  static const JsonTable<F> table = JsonTable<F>::Lenient({
      jf::Text<&F::local_folder_id>(u"remote_folder_id"),
      jf::Text<&F::parent_local_folder_id>(u"parent_remote_folder_id"),
      jf::Text<&F::folder_name>(u"folder_name"),
      jf::Text<&F::folder_icon>(u"folder_icon"),
      jf::Int<&F::create_at>(u"create_at"),
      jf::Int<&F::fold_at>(u"fold_at"),
      jf::Text<&F::expand_onoff>(u"expand_onoff"),
  });
  return table;
}

// "folder", by the team keys, written and read only while has_folder.
template <class T>
JsonField<T> TeamFolderObject() {
  json_internal::FieldSpec members;
  // A pointer into the other table: it stays valid because that table is a function static.
  members.base_fields = &TeamFolderFields().fields();
  // The folder descriptors expect a NoteExtraInfo, so the bundle's pointer is turned into one to
  // its folder member.
  members.to_base = [](void* owner) -> void* { return &static_cast<T*>(owner)->folder; };
  json_internal::FieldSpec spec = jf::Group<T>(u"folder", {JsonField<T>(std::move(members))}).spec();
  spec.written_if = [](const void* owner) { return static_cast<const T*>(owner)->has_folder; };
  return JsonField<T>(std::move(spec));
}

}  // namespace

const JsonTable<TeamNormalNoteBundle>& TeamNormalNoteBundle::JsonFields() {
  using D = TeamNormalNoteBundle;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      SharedField<D>(jf::Text<&Shared::remote_note_id>(u"remote_note_id")),
      jf::Text<&D::content>(u"content"),
      jf::Int<&D::local_at>(u"local_at"),
      SharedField<D>(jf::Text<&Shared::team_id>(u"team_id")),
      NoteLookFields<D>(),
      NoteTimesFields<D>(),
      SharedField<D>(jf::Int<&Shared::delete_at>(u"delete_at")),
      NoteWindowFields<D>(),
      SharedField<D>(jf::Splice<Shared>({
          jf::Text<&Shared::single_show>(u"single_show"),
          jf::Int<&Shared::local_sort>(u"local_sort"),
      })),
      jf::Int<&D::vscroll_pos>(u"vscroll_pos").OrDefault(),
      SharedField<D>(jf::Bool<&Shared::has_folder>(u"has_folder")),
      TeamFolderObject<D>(),
  });
  return table;
}

}  // namespace zettrapad
