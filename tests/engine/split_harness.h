// A split run in-process on its worker, as quendra-split and the status page
// run one, then an event loop until the notify object hears
// kSplitFinishedEvent.
//
// The front ends record what the engine shows into one event log (status
// texts, progress positions, messages, status cell writes) and call hooks on
// the worker thread, so a test can pause, answer or stop at a chosen point; a
// test answers the stop question with AnswerLater, which runs on the test's
// thread as the wizard's Stop command does.
#pragma once

#include "manager/engine/split_request.h"
#include "manager/engine/split_outcome.h"
#include "manager/engine/status_grid_model.h"
#include "manager/engine/status_rows.h"
#include "tests/support/qstring_print.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/status_row_seen.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class CVelmoraNSFFileManager;
class IFolderTree;

// The in-memory grid, logging "status:<folder>=<value>" for status writes and
// calling onSet after every cell write.
class HookedStatusGrid : public CStatusGridModel {
 public:
  explicit HookedStatusGrid(SplitEventLog& log);
  void SetCellValue(StatusRow row, int cell, const QVariant& value) override;
  QList<StatusRowSeen> Rows() const;
  std::function<void(StatusRow row, int cell, const QVariant& value)> onSet;

 private:
  SplitEventLog& log_;
};

class SplitHarness {
 public:
  SplitHarness(CVelmoraNSFFileManager& source, IFolderTree& tree, ST_SPLIT_OPTIONS& options);

  // Starts the run and waits for its end. False when it did not end in time
  // (the run is then stopped and waited for).
  bool Run();

  // Sets the run state now (from a hook: the user has answered at once).
  void SetState(std::int32_t state);
  // Sets the run state from the test's thread a moment later, as the answer
  // to the stop question arrives from the user-interface thread; `before`
  // runs there first.
  void AnswerLater(std::int32_t state, std::function<void()> before = {});
  std::int32_t State() const;

  QString samplePath;  // the built sample by default
  // Runs on the worker at its first pause after the walk's last progress
  // step: while the run waits at its end in the stop question.
  std::function<void()> whileFinishing;

  SplitEventLog log;
  RecordingFrontEnd frontEnd{&log};
  HookedStatusGrid grid{log};
  int notifications = 0;              // end events at the notify object
  bool runEndedAtNotify = false;      // the worker's run had ended at the first
  QStringList logAtNotify;            // what had happened by then
  SplitRunOutcome outcome;            // as the engine reported it with its end

 private:
  CVelmoraNSFFileManager& source_;
  IFolderTree& tree_;
  ST_SPLIT_OPTIONS& options_;
  std::shared_ptr<std::atomic<std::int32_t>> state_;
};
