#include "page.h"
#include "sheet/other.h"
