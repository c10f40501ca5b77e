// A source in Notes' own format, read without writing: the title, each document's
// summary (note ID, the date it is filed under, its stored bytes) and the views and
// folders. What a split of it could use before folder membership, attachments and
// bodies are read.
//
// Thread: any; reads the file and shares nothing between calls.
#pragma once

#include "platform/lcppn/lntypes.h"
#include "platform/odsfile/ods_views.h"

#include <QString>

#include <vector>

struct RealSource {
  QString title;
  std::vector<LNNoteSummary> documents;  // by note ID
  std::vector<vq::ods::OdsView> views;   // views and folders, by name
};

// False with `error` (naming the file and the reason) when the file or a structure in
// it was refused.
bool ReadRealSource(const QString& path, RealSource* source, QString* error);

// A UTC date of the file as the layer's date-time (zone 0); kind null when it is no date.
LNDatetime RealDatetime(const vq::ods::OdsTimedate& value);
