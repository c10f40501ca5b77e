// The NSF file search's walk over a folder tree, with no widget: it reports each folder it
// enters and each NSF file it finds to a sink, and ends before its next entry, at every
// level, once the stop flag is set. The search dialog runs it on a worker thread; its sink
// collects the reports under a lock and the user-interface thread takes them in batches, so
// the walk never waits for the window.
//
// Symbolic links to folders are not followed (a link loop would never end); a link to a
// file counts as the file. A folder that cannot be read is skipped.
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>

class INsfSearchSink {
 public:
  virtual ~INsfSearchSink() = default;
  // The walk has entered `folder`.
  virtual void SetStatusText(const QString& folder) = 0;
  // A file whose name ends in NSF; `size` is -1 when it could not be read. The sink lists
  // it unless it is listed already.
  virtual void AddFile(const QString& path, std::int64_t size) = 0;
};

// True when the text after the last "." of `path` (that "." not being its first
// character), without leading white space, is "NSF" in any letter case.
bool IsNsfFile(const QString& path);

// Walks `folder` (into sub-folders when `subFolders`) and reports to `sink`.
void SearchFolder(const QString& folder, bool subFolders, const std::atomic<bool>& stop,
                  INsfSearchSink& sink);
