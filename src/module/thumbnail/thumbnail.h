// The background thumbnail job of the thumbnail thread (thread 8).
#pragma once

#include <string>

namespace zettrapad {

// The thread that runs thumbnail jobs, one after another.
inline constexpr int kThumbnailThreadNumber = 8;

// Posts MakeThumbnail for these paths to the thumbnail thread; false when the
// thread is not running (the job is then dropped). Any thread.
bool PostMakeThumbnail(const std::u16string& source_path, const std::u16string& thumbnail_path,
                       bool elliptical);

// RunImageTool into a temporary file beside |output| (same extension, so the
// tool writes the same format) that is then renamed over |output|. Two makers
// of one thumbnail never leave a damaged file, and a reader sees either no
// file or a whole one. False, leaving no temporary file, when the tool fails.
// Blocks like RunImageTool; any thread.
bool RunImageToolIntoPlace(const std::u16string& source, const std::u16string& output,
                           int max_width, int max_height, bool is_gif, bool elliptical);

// Makes a thumbnail of at most the constants' thumbnail size, unless one exists
// already or the source is not an accepted, readable picture. Never reports to
// a caller: the outcome is a log line. Runs on the thumbnail thread.
void MakeThumbnail(const std::u16string& source_path, const std::u16string& thumbnail_path,
                   bool elliptical);

}  // namespace zettrapad
