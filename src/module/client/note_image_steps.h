// The image steps of note calls, as the Steps of a call list line:
//
//   UploadImagesFirst<TheNote>       before sending, the images of request.note's
//                                    content; a failure answers "UploadImageFailed"
//                                    and nothing is sent
//   UploadImagesFirst<EachNote>      the same over request.notes, stopping at the
//                                    first note that fails
//   DownloadImagesAfter<Log>         after an "OperationSuccess" list, the images of
//                                    every response.notes element not deleted
//                                    ("delete_at" 0 where it has one); a failure is
//                                    logged with Log::kDownloadFailed and the note_id
//
// The selectors (TheRequest, TheNote, EachNote) walk records with a `content`
// member; a kind whose content sits elsewhere adds a selector of its own. The
// request carries `image_folder` (never sent).
//
// Thread: the Service thread (inside the call task).
#pragma once

#include <string>

#include "kit/base/log.h"
#include "kit/ui/core/language_table.h"
#include "src/module/client/api_client.h"
#include "src/module/client/base_api_define.h"

namespace zettrapad {

// Selectors: call |visit| on each record holding a content; stop when it answers false.
struct TheRequest {
  template <class R, class F>
  static bool All(const R& record, F&& visit) {
    return visit(record);
  }
};
struct TheNote {
  template <class R, class F>
  static bool All(const R& record, F&& visit) {
    return visit(record.note);
  }
};
struct EachNote {
  template <class R, class F>
  static bool All(const R& record, F&& visit) {
    for (const auto& note : record.notes) {
      if (!visit(note)) return false;
    }
    return true;
  }
};

inline void SetUploadImageFailed(BaseResponse& response) {
  response.code = std::u16string(kCodeUploadImageFailed);
  response.msg = ui::LanguageTable::GetText(u"STRID_REQUEST_UPLOAD_IMAGES_FAILED");
}

template <class Where>
struct UploadImagesFirst {
  template <class Request, class Response>
  static bool Before(const Request& request, Response& response) {
    const bool uploaded = Where::All(request, [&request](const auto& record) {
      return ApiClient::GetInstance().UploadNoteImages(record.content, request.image_folder);
    });
    if (!uploaded) SetUploadImageFailed(response);
    return uploaded;
  }
  template <class Request, class Response>
  static void After(const Request&, Response&) {}
};

template <class Log, class Where = EachNote>
struct DownloadImagesAfter {
  template <class Request, class Response>
  static bool Before(const Request&, Response&) {
    return true;
  }
  template <class Request, class Response>
  static void After(const Request& request, Response& response) {
    if (response.code != kCodeOperationSuccess) return;
    Where::All(response, [&request](const auto& record) {
      if constexpr (requires { record.delete_at; }) {
        if (record.delete_at != 0) return true;
      }
      if (!ApiClient::GetInstance().DownloadNoteImages(record.content, request.image_folder)) {
        ZLOG_ERR(Log::kDownloadFailed) << record.note_id;
      }
      return true;
    });
  }
};

}  // namespace zettrapad
