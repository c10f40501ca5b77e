// Files in Notes' own on-disk format where a database of ours is expected: recognised from
// their first bytes (read-only, never handed to the Notes layer) and refused with a text
// that names the file, its ODS version and its title.
//
// Thread: any; needs no Notes session and shares nothing between calls.
#pragma once

#include "platform/odsfile/ods_file.h"

#include <QString>

// True when `path` is in Notes' own format; `errorText` then says so and why it is refused.
bool RefuseNotesOwnFormat(const QString& path, QString& errorText);

// The reason for a refusal of the reader, as the user reads it.
QString OdsRefusalText(vq::ods::OdsRefusal refusal, const vq::ods::OdsFile& file);

// Why the notes of `path` were not read, as the user reads it: a refusal of the header
// (`refusal`, `file`) as RefuseNotesOwnFormat words it, one of a later structure with
// the reader's `reason`.
QString OdsNotesUnreadText(const QString& path, vq::ods::OdsRefusal refusal,
                           const vq::ods::OdsFile& file, const std::string& reason);
