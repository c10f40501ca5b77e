#include "sheet/sheet.h"
#include "sheet/page.h"
