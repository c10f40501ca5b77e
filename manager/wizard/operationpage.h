// CDlgOperationPage: page 1 of the wizard, the folders to split, the target folder and the
// operation.
#pragma once

#include "manager/wizard/dlgcustum.h"

class CDlgOperationPage : public CDlgCustum {
  Q_OBJECT

 public:
  explicit CDlgOperationPage(CVSMainSheet* sheet);
};
