#include "low/c.h"
#include "shared/s.h"
#include "high/b.h"
#include "../high/b.h"
#include <vector>
#include "ui_generated.h"
