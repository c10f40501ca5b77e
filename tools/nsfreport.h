// How `quendra-nsf info` and `docs` present what NsfInspector read: a JSON
// object per database or document, or a plain readable text layout.
#pragma once

#include "tools/nsfinspect.h"

#include <QJsonObject>
#include <QString>

QJsonObject NsfInfoToJson(const NsfDatabaseInfo& info);
QString NsfInfoToText(const NsfDatabaseInfo& info);

QJsonObject NsfDocumentToJson(const NsfDocumentInfo& doc);
QString NsfDocumentToText(const NsfDocumentInfo& doc);
