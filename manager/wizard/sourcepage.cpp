#include "manager/wizard/sourcepage.h"

CDlgSourcePage::CDlgSourcePage(CVSMainSheet* sheet) : CDlgCustum(sheet) {
  setObjectName(QStringLiteral("sourcePage"));
  setAccessibleName(QStringLiteral("Select NSF File"));
}
