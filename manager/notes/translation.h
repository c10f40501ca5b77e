// The programs' language: the English texts are the source texts; a German translator
// (translations/velmora_de.qm beside the programs) shows them in German. "--lang de|en"
// overrides the system locale. Main thread, before the first text is shown.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The two languages the programs speak.
inline constexpr QLatin1String kLanguageGerman{"de"};
inline constexpr QLatin1String kLanguageEnglish{"en"};

// Takes "--lang X" (or "--lang=X") out of args and returns X; empty when not given.
QString TakeLanguageArgument(QStringList& args);

// "de" or "en": the asked one when it is one of them, else the system locale's.
QString ChosenLanguage(const QString& asked);

// Where the programs find velmora_de.qm: translations/ beside the running program.
QString TranslationFolder();

// Installs the translators of language from folder into app (owned by app); English needs
// none. The default QLocale follows (German, or English where the system's is German).
// False when the German translation file is missing or unreadable.
bool InstallTranslation(QCoreApplication& app, const QString& language,
                        const QString& folder = TranslationFolder());
