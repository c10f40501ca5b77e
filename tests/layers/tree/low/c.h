#include "shared/s.h"
#include "shared/other.h"
#include "beside.h"
