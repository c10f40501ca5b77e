/*
 * Chooses the programs' language and installs its translators. The calls build on each other: the
 * language is taken from the arguments, settled to German or English, and then installed, which
 * also sets the default locale.
 */
#include "manager/notes/translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString TakeLanguageArgument(QStringList& args) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& word = args.at(i);
    if (word.startsWith(QLatin1String("--lang="))) {
      // Copied before the removal, which ends the life of what `word` refers to. The 7 is the
      // length of "--lang=".
      const QString language = word.mid(7);
      args.removeAt(i);
      return language;
    }
    // A "--lang" at the very end has no value and stays in the arguments.
    if (word == QLatin1String("--lang") && i + 1 < args.size()) {
      const QString language = args.at(i + 1);
      args.remove(i, 2);
      return language;
    }
  }
  return {};
}

QString ChosenLanguage(const QString& asked) {
  // The match is exact: "DE" or "fr" falls through to the system's language.
  if (asked == kLanguageGerman || asked == kLanguageEnglish) return asked;
  return QLocale::system().language() == QLocale::German ? QString(kLanguageGerman)
                                                         : QString(kLanguageEnglish);
}

QString TranslationFolder() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

bool InstallTranslation(QCoreApplication& app, const QString& language, const QString& folder) {
  // Dates and numbers follow the language too (a date picker's format).
  if (language != kLanguageGerman) {
    // On a system that is not German the default locale stays as it is.
    if (QLocale::system().language() == QLocale::German)
      QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return true;
  }
  auto* own = new QTranslator(&app);
  if (!own->load(QStringLiteral("velmora_de"), folder)) {
    delete own;
    return false;
  }
  QCoreApplication::installTranslator(own);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Qt's own texts (the Yes and No of a question) from the Qt translations, where installed.
  auto* qt = new QTranslator(&app);
  // Qt's own translation is optional: without it the function still returns true.
  if (qt->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  return true;
}
