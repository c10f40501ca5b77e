// MapSystemName: the Notes names of system views and folders that the folder
// tree shows, with their pictures.
//
// Thread: any (a constant table).
#pragma once

#include <QString>

// True when `name` equals (case-sensitively) a known system name; `image`
// then holds its picture, otherwise the folder picture.
bool MapSystemName(const QString& name, int& image);
