// Pictures of the disk too large to decode where they are shown: the UI
// thread asks, a worker thread the program names decodes, and the picture
// comes back to the asking thread. A 10000x10000 PNG takes most of a second
// to read even scaled down; a thumbnail or an emoji takes a millisecond and
// is still decoded at once.
//
// Thread: the asking thread must have a loop (the UI thread); the decode runs
// on the picture thread. Failure: the callback gets nullptr.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "kit/base/thread_manager.h"
#include "kit/ui/render/image.h"

namespace ui {

// What still decodes in place: a picture whose header declares at most this
// many pixels, in a file of at most this many bytes.
inline constexpr uint64_t kMaxInPlaceDecodePixels = 1ull << 20;
inline constexpr int64_t kMaxInPlaceDecodeBytes = 1 << 20;

// The thread larger pictures decode on; -1 (the default) decodes every
// picture in place.
void SetPictureDecodeThread(int thread_number);
int PictureDecodeThread();

// Whether the file at |path| is decoded where it is asked for: no picture
// thread, or a small picture by its size and header (read here, at most
// 64 KiB of it).
bool DecodesInPlace(const std::string& path);

// Reads the file at |path| and decodes it (DecodeImage); nullptr when it
// cannot be read or is no picture.
cairo_surface_t* DecodeImageFile(const std::u16string& path);

// Runs |work| on the picture thread and |done| with its answer back on the
// calling thread (R{} when |work| threw: nothing leaves the task). Bind
// |done| weakly to its owner. False (and nothing runs) when no picture
// thread takes the task, or the calling thread has no number to answer to.
template <typename R>
bool RunOnPictureThread(std::function<R()> work, std::function<void(R)> done) {
  const int picture_thread = PictureDecodeThread();
  const int asking_thread = nbase::ThreadManager::QueryThreadId();
  if (picture_thread < 0 || asking_thread < 0) return false;
  return nbase::PostTaskToThread(
      picture_thread, [work = std::move(work), done = std::move(done), asking_thread]() mutable {
        R answer{};
        try {
          answer = work();
        } catch (...) {
          // |answer| stays R{}: nothing leaves the task.
        }
        nbase::PostTaskToThread(asking_thread,
                                [done = std::move(done), answer = std::move(answer)]() mutable {
                                  done(std::move(answer));
                                });
      });
}

using FileDecoder = cairo_surface_t* (*)(const std::u16string& path);
using DecodedPictureCallback = std::function<void(std::shared_ptr<ImageData>)>;

// Decodes |path| by |decode| on the picture thread and runs |done| on the
// calling thread with the picture (nullptr when it could not be decoded).
// Bind |done| weakly to its owner: a closure whose window is gone meanwhile
// is dropped, and the picture with it. False (and nothing runs) when no
// picture thread takes the task.
bool DecodeOnPictureThread(const std::u16string& path, FileDecoder decode,
                           DecodedPictureCallback done);

}  // namespace ui
