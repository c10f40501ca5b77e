// Finding a view or folder by name: an exact (case-sensitive) match wins,
// else the first case-insensitive match in creation order.
#pragma once

#include "platform/lcppn/lnstorage.h"

#include <string>

LNSTATUS LNFindDesign(LNStorage& storage, const std::string& name, LNDesignRecord* found);
