// the sheet
