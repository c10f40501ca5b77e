// quendra-nsf info on a file in Notes' own on-disk format: what its header holds, as text
// or JSON, read without writing to the file.
#pragma once

#include <QJsonObject>
#include <QString>

// True when `path` starts like a file in Notes' own format.
bool IsOdsInfoFile(const QString& path);

// Reads the header of `path` into `info` (JSON); false with `error` when it was refused.
bool ReadOdsInfo(const QString& path, QJsonObject* info, QString* error);

// The text form of what ReadOdsInfo gave.
QString OdsInfoToText(const QJsonObject& info);
