// CDlgSourcePage: page 0 of the wizard, where the user picks the source NSF file.
#pragma once

#include "manager/wizard/dlgcustum.h"

class CDlgSourcePage : public CDlgCustum {
  Q_OBJECT

 public:
  explicit CDlgSourcePage(CVSMainSheet* sheet);
};
