// WizardState: what the wizard's pages share, in one value owned by the sheet and reached
// through IWizardHost::State(). Each page writes its own part and reads the others', so no
// page calls another.
//
// The source page sets sourceSize when a file is chosen, and on Next the source path and
// treeFilled = false (a new source makes the tree stale); for a file in Notes' own format
// also realSource, what was read of it (the window splits it no further than its preview). The
// operation page publishes its tree, keeps treeFilled and on Next fills the rest of the options.
// The status page splits with the options over the tree; a running split borrows the options, which
// stay until the page has heard that the split ended. User-interface thread only.
#pragma once

#include "manager/engine/split_options.h"
#include "manager/engine/split_request.h"
#include "manager/notes/real_source.h"

#include <cstdint>
#include <memory>

class IFolderTree;

struct WizardState {
  ST_SPLIT_OPTIONS options;
  // Bytes of the file chosen on the source page, read when it was chosen.
  std::int64_t sourceSize = 0;
  // The operation page's tree holds the folders of the committed source with the user's
  // marks: coming back from the status page keeps them, a new source fills it again.
  bool treeFilled = false;
  // The operation page's folder tree; not owned, it lives as long as the page.
  IFolderTree* folderTree = nullptr;
  // The committed source when it is in Notes' own format; null for a database of ours.
  std::shared_ptr<const RealSource> realSource;
};

// What a split of `options` over the ticked items of `tree` reads, for the run and for its
// preview alike. On the tree's thread.
SplitRequest MakeSplitRequest(const ST_SPLIT_OPTIONS& options, const IFolderTree& tree);
