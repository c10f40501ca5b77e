#include "manager/wizard/operationpage.h"

CDlgOperationPage::CDlgOperationPage(CVSMainSheet* sheet) : CDlgCustum(sheet) {
  setObjectName(QStringLiteral("operationPage"));
  setAccessibleName(QStringLiteral("Select NSF File Folders"));
}
