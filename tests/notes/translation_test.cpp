// The language a program speaks: "--lang" taken out of its arguments, the choice between
// German and English, and the command line's usage in each.
#include "manager/notes/translation.h"
#include "tests/support/program_run.h"
#include "tests/support/qstring_print.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// args goes in, language is the value expected back, and rest is what the list must hold
// afterwards, in its old order.
struct LanguageCase {
  QStringList args;
  QString language;
  QStringList rest;
};

TEST(TranslationTest, TheLanguageArgumentIsTakenOut) {
  const LanguageCase cases[] = {
      {{"--tree", "a.nsf"}, "", {"--tree", "a.nsf"}},
      {{"--lang", "de", "--tree", "a.nsf"}, "de", {"--tree", "a.nsf"}},
      {{"a.nsf", "out", "--lang=en", "--by", "single"}, "en", {"a.nsf", "out", "--by", "single"}},
      // Without its value the word stays for the program to refuse.
      {{"a.nsf", "--lang"}, "", {"a.nsf", "--lang"}},
  };
  for (const LanguageCase& c : cases) {
    // TakeLanguageArgument changes the list it is given, so it works on a copy and c.args stays
    // whole for the failure message.
    QStringList args = c.args;
    EXPECT_EQ(TakeLanguageArgument(args), c.language) << c.args.join(' ').toStdString();
    EXPECT_EQ(args, c.rest) << c.args.join(' ').toStdString();
  }
}

TEST(TranslationTest, OnlyGermanAndEnglishAreChosen) {
  EXPECT_EQ(ChosenLanguage("de"), "de");
  EXPECT_EQ(ChosenLanguage("en"), "en");
  // Languages other than de and en fall back to the system's, so the expected value depends on the
  // machine: de on a German one, en elsewhere. The unknown fr and the empty string must end there
  // alike.
  const QString system = QLocale::system().language() == QLocale::German ? "de" : "en";
  EXPECT_EQ(ChosenLanguage("fr"), system);
  EXPECT_EQ(ChosenLanguage(""), system);
}

TEST(TranslationTest, TheCommandLineSpeaksTheLanguageAsked) {
  // VQ_BIN_DIR must name the folder of the built programs; unset, it reads as empty and the path
  // becomes /quendra-split.
  const QString split = qEnvironmentVariable("VQ_BIN_DIR") + "/quendra-split";
  const ProgramRun german = RunProgram(split, {"--lang", "de", "--help"});
  EXPECT_EQ(german.exitCode, 0);
  EXPECT_TRUE(german.out.startsWith("Aufruf: quendra-split --tree QUELLE.nsf"))
      << german.out.toStdString();
  // With --help in front, the language still has to be taken out before the usage is printed.
  const ProgramRun english = RunProgram(split, {"--help", "--lang=en"});
  EXPECT_EQ(english.exitCode, 0);
  EXPECT_TRUE(english.out.startsWith("usage: quendra-split --tree SOURCE.nsf"))
      << english.out.toStdString();
  // quendra-nsf too, its refusals of the arguments included.
  const QString nsf = qEnvironmentVariable("VQ_BIN_DIR") + "/quendra-nsf";
  const ProgramRun nsfHelp = RunProgram(nsf, {"--lang", "de", "--help"});
  EXPECT_TRUE(nsfHelp.out.startsWith("Aufruf: quendra-nsf BEFEHL")) << nsfHelp.out.toStdString();
  // An unknown command must fail with its message on the error stream, already in German.
  const ProgramRun nsfWrong = RunProgram(nsf, {"--lang", "de", "bogus"});
  EXPECT_NE(nsfWrong.exitCode, 0);
  EXPECT_TRUE(nsfWrong.err.contains(
      QString::fromUtf8("unbekannter Befehl „bogus“ (siehe quendra-nsf --help)")))
      << nsfWrong.err.toStdString();
}

}  // namespace
