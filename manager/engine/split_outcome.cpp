/*
 * Turns the counts a split run ends with into text for the user. The SplitEndText overloads build
 * on each other: the end message comes first, then a line for documents copied nowhere, then one
 * about a continued run. FileStatusText separately words the state of one file.
 */
#include "manager/engine/split_outcome.h"

#include "manager/engine/split_request.h"

#include "manager/notes/messages.h"

namespace {

QString WithCount(QLatin1String text, std::int64_t count) {
  return Translated(text).replace(kMsgCountPlaceholder, QString::number(count));
}

}  // namespace

bool HasFailures(const SplitRunOutcome& outcome) {
  return outcome.failedItems > 0 || outcome.targetsNotMade > 0 || outcome.foldersNotCopied > 0;
}

QString SplitEndMessage(bool stopped, const SplitRunOutcome& outcome) {
  if (stopped) return Translated(kMsgStopped);
  // Only the first nonzero count is named: with failedItems 3 and targetsNotMade 1 the message
  // tells of the 3 alone.
  if (outcome.failedItems > 0) return WithCount(kMsgCompletedWithFailures, outcome.failedItems);
  if (outcome.targetsNotMade > 0)
    return WithCount(kMsgCompletedTargetsNotCreated, outcome.targetsNotMade);
  if (outcome.foldersNotCopied > 0)
    return WithCount(kMsgCompletedFoldersNotCopied, outcome.foldersNotCopied);
  return Translated(kMsgCompleted);
}

QString NotInAnyTargetText(const SplitRunOutcome& outcome) {
  return outcome.notInAnyTarget < 0 ? QString() : WithCount(kMsgNotInAnyTarget, outcome.notInAnyTarget);
}

QString SplitEndText(bool stopped, const SplitRunOutcome& outcome) {
  if (outcome.firstTargetFailed) return {};
  QString text = SplitEndMessage(stopped, outcome);
  // Zero adds no line here, although NotInAnyTargetText has a text for it; -1 means unknown.
  if (outcome.notInAnyTarget > 0) text += u'\n' + NotInAnyTargetText(outcome);
  return text;
}

QString SplitEndText(const SplitResult& result) {
  QString text = SplitEndText(result.stopped, result.outcome);
  const QString continuation = ContinuationText(result.continuation);
  // An empty text stays empty, so a failed first target gets no continuation line either.
  if (!text.isEmpty() && !continuation.isEmpty()) text += u'\n' + continuation;
  return text;
}

QLatin1String FileStatusText(const SplitFileSummary& file) {
  if (file.kept) return kFileKept;
  if (!file.complete) return kFileStopped;
  return file.continued ? kFileFinished : kFileCompleted;
}

QString ContinuationText(const SplitContinuation& continuation) {
  if (continuation.continued) {
    return WithCount(kMsgRunContinued, continuation.kept);
  }
  if (continuation.setAside) return Translated(kMsgRunRecordSetAside);
  return {};
}
