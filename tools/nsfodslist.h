// quendra-nsf list on a file in Notes' own format: one line per note (ID, class, UNID,
// modified, form, subject or title, sender, date, size), or JSON with every summary item
// and its typed value. Read without writing to the file; called on the main thread.
#pragma once

#include "platform/odsfile/ods_database.h"

#include <QJsonObject>
#include <QString>

// Reads the notes of `which` in `path`, each block of the file once; false with `error`
// (the file and the reason) when the file or a structure in it was refused. `notNotesFormat`,
// when given, is set when the file does not even start like a Notes database.
bool ReadOdsNoteList(const QString& path, vq::ods::OdsNoteSet which, vq::ods::OdsNotes* notes,
                     QString* error, bool* notNotesFormat = nullptr);

QJsonObject OdsNoteToJson(const vq::ods::OdsNote& note);

// The column names, then one tab-separated line per note (control characters removed).
QString OdsNoteListHeader();
QString OdsNoteToLine(const vq::ods::OdsNote& note);

// A text from the file made safe for a terminal: control characters become spaces.
QString OdsPrintable(const std::string& text);
