// IPageCallWatcher: a view of the sheet's calls to one page (CDlgCustum::SetCallWatcher),
// used by the widget tests to record the page protocol and to refuse a step in the page's
// place. The program itself sets none. User-interface thread only.
#pragma once

// The sheet's calls to a page.
enum PageCall : int {
  PAGE_CALL_ENTERED = 0,  // OnPageEntered
  PAGE_CALL_LEAVE = 1,    // OnLeavePage
  PAGE_CALL_COMMIT = 2,   // OnCommitPage
};

class IPageCallWatcher {
 public:
  virtual ~IPageCallWatcher() = default;
  // Called before the sheet makes `call`; `newFile` is OnPageEntered's argument (false for the
  // others). True answers a leave or commit call with 1 (the wizard stays) and the page is not
  // called; for an entry it only means the page does not hear it.
  virtual bool OnPageCall(PageCall call, bool newFile) = 0;
};
