// The compact binary encoding of what a note row holds: items, string lists
// (a view's form list) and the creation date-time. Decoding checks every
// length against the blob, so a damaged blob yields false, never a crash.
//
// Thread: any (no state).
#pragma once

#include "platform/lcppn/lndatetime.h"
#include "platform/lcppn/lntypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace lncodec {

std::string EncodeItems(const std::vector<LNItem>& items);
bool DecodeItems(std::string_view blob, std::vector<LNItem>* items);
// Accepts exactly the blobs DecodeItems accepts, without building the items;
// gives the value views select by (see LNFormOf).
bool CheckItems(std::string_view blob, std::string* form);

std::string EncodeStringList(const std::vector<std::string>& list);
bool DecodeStringList(std::string_view blob, std::vector<std::string>* list);

std::string EncodeDatetime(const LNDatetime& value);
bool DecodeDatetime(std::string_view blob, LNDatetime* value);

}  // namespace lncodec
