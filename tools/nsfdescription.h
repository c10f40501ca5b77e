// NsfDescription: the description of a database that `quendra-nsf build` makes: title,
// ACL, views and folders, documents. ParseNsfDescription reads it from JSON and
// checks it completely before anything is written, so that a bad description
// never leaves a half-made file behind. Every folder a document names is a
// folder of the same description.
#pragma once

#include "platform/lcppn/lcppn.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct NsfAttachmentDescription {
  std::string name;
  std::int64_t bytes = 0;  // of deterministic filler
};

struct NsfDocumentDescription {
  std::string fixtureId;  // stored as item FixtureId when not empty
  std::string form = "Memo";
  std::optional<std::string> subject;
  // Parts as given; zone and dst below are applied to it. Without it the
  // layer's creation date-time stays (with zone and dst applied).
  std::optional<LNDatetime> created;
  LNINT zone = 0;
  bool dst = false;
  std::int64_t bodyBytes = -1;  // < 0: no Body item
  std::vector<NsfAttachmentDescription> attachments;
  std::vector<LNItem> items;  // further items, never Form/Subject/FixtureId/Body
  std::vector<std::string> folders;
  std::string unid;                 // empty: the layer picks one
  std::uint64_t fillerVariant = 0;  // picks where the filler text starts
};

struct NsfDescription {
  std::string title;
  std::vector<LNAclEntry> acl;
  std::vector<LNViewDesign> views;
  std::vector<NsfDocumentDescription> documents;
};

// Largest body or attachment the tools make (keeps a typo from eating memory).
constexpr std::int64_t kNsfMaxFillerBytes = std::int64_t{1} << 30;

// Parses `json`; on failure returns false with one line in `error` naming the
// place (e.g. "documents[2].created.hour: expected an integer").
bool ParseNsfDescription(const QByteArray& json, NsfDescription* description, QString* error);
