// IWizardHost: what a wizard page may ask of the sheet that holds it. The sheet implements
// it and hands it to each page (CDlgCustum::Host()); a page reaches the other pages only
// through the wizard state, and the window around the sheet only through this interface, so
// no page includes the sheet, another page or the frame. User-interface thread only.
#pragma once

#include "manager/wizard/wizard_state.h"

#include <memory>

class CNotesSessionContext;
class CVelmoraNSFFileManager;
class IRememberedPaths;

namespace vq::kit {
class IDialogs;
}

class IWizardHost {
 public:
  virtual ~IWizardHost() = default;

  // What the pages share; null once the sheet has released its pages.
  virtual WizardState* State() const = 0;
  // The options in State(); null with it.
  ST_SPLIT_OPTIONS* Options() const {
    WizardState* state = State();
    return state != nullptr ? &state->options : nullptr;
  }
  // Every dialog and message box of a page goes through it.
  virtual vq::kit::IDialogs& Dialogs() const = 0;
  // Where the pages' dialogs start; null remembers nothing.
  virtual IRememberedPaths* RememberedPaths() const = 0;

  // The process's Notes session and the source database object opened in it (null while none).
  virtual CNotesSessionContext& SessionContext() = 0;
  virtual CVelmoraNSFFileManager* Source() const = 0;
  virtual void SetSource(std::unique_ptr<CVelmoraNSFFileManager> source) = 0;
  // Closes and deletes the source object, then ends the Notes session.
  virtual void ReleaseSourceAndSession() = 0;

  // Takes the window's input away (false) while a page shows something the next step reads,
  // and gives it back (true): the frame's menu bar, tool bar and panes, or the sheet alone.
  virtual void SetWindowInputEnabled(bool enabled) = 0;
  // The status page's split started or ended, or its stop state changed: the buttons follow.
  virtual void SplitStateChanged() = 0;
};
