// quendra-layer-copy SOURCE.nsf TARGET.nsf VIEW [--plain]: copies the
// documents of one view into a new database through the Notes layer alone,
// making the calls a split makes per document (read the entry's document,
// open it, measure the target, copy, save, file). Without --plain the
// source is read in bulk and the target written in bulk; with it every call
// is a transaction of its own. Prints the documents copied and the time.
#include "platform/lcppn/lcppn.h"

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fputs("usage: quendra-layer-copy SOURCE.nsf TARGET.nsf VIEW [--plain]\n", stderr);
    return 2;
  }
  const bool bulk = !(argc > 4 && std::strcmp(argv[4], "--plain") == 0);
  LNNotesSession session;
  session.Init();
  const auto start = std::chrono::steady_clock::now();

  LNDatabase source, target;
  session.GetDatabase(argv[1], &source);
  if (LNSTATUS status = source.Open()) {
    std::fprintf(stderr, "cannot open %s: %u\n", argv[1], status);
    return 1;
  }
  LNCreateDatabaseOptions options;
  options.SetCopyDesignOnly(true);
  if (LNSTATUS status = session.CreateDatabaseCopyOrReplica(source, argv[2], "", options, &target)) {
    std::fprintf(stderr, "cannot create %s: %u\n", argv[2], status);
    return 1;
  }
  if (bulk) {
    source.SetBulkMode(LNBulkMode::Read);
    target.SetBulkMode(LNBulkMode::Write);
  }
  LNViewFolder view, folder;
  source.GetViewFolder(argv[3], &view);
  view.Open();
  target.CreateFolder("Copied", &folder);
  folder.Save();

  long copied = 0;
  LNINT64 size = 0;
  LNVFEntry entry;
  for (LNSTATUS s = view.Goto(LNVFNAVIGATE_FIRST, &entry); s == LNNOERROR; s = view.Goto(LNVFNAVIGATE_NEXT, &entry)) {
    LNDocument doc, copy;
    if (entry.GetDocument(&doc) || doc.Open()) continue;
    target.GetFileSize(&size);
    if (target.CreateDocument(doc, &copy)) continue;
    const bool saved = copy.Save() == LNNOERROR;
    if (folder.FolderAddDocument(copy) == LNNOERROR || saved) ++copied;
  }
  target.Close();
  source.Close();
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  std::printf("%s: %ld documents in %.2f s (%.0f/s), target %lld bytes\n", bulk ? "bulk" : "plain", copied,
              wall.count(), copied / wall.count(), static_cast<long long>(size));
  session.Term();
  return 0;
}
