#include "sheet/page.h"
#include "sheet/sheet.h"
